/*
 * Holds the program's single airfoil connection and turns a library path into the SQLite file to
 * open. OpenAirfoilDatabase and IsValidAirfoilLibrary both go through ResolveAirfoilLibrary, so
 * even a validity check can import an Access file or create the default library. An empty path
 * from there means failure, and both then return 0.
 */
#include "airfoils/AirfoilDatabase.h"

#include "airfoils/AccessLibraryImport.h"
#include "airfoils/AirfoilLibrarySchema.h"
#include "airfoils/TableVariabili.h"

#include "core/Globals.h"

#include "platform/Reporter.h"
#include "platform/db/DBException.h"
#include "platform/db/Database.h"

#include <filesystem>
#include <memory>
#include <new>
#include <string>

namespace {

std::unique_ptr<CDatabase> g_airfoilDatabase;

// A path that cannot be queried counts as absent, since the error code is dropped.
bool Exists(const CString& path)
{
    std::error_code error;
    return std::filesystem::exists(path.c_str(), error);
}

// Setting bit 0x20 lower-cases an ASCII letter, so ".MDB" and ".Mdb" match as well; the length
// test comes first and guards the indexing.
bool IsAccessPath(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.size() == 4 && extension[0] == '.' && (extension[1] | 0x20) == 'm' &&
           (extension[2] | 0x20) == 'd' && (extension[3] | 0x20) == 'b';
}

CString WithExtension(const CString& path, const char* extension)
{
    return CString(std::filesystem::path(path.str()).replace_extension(extension).string());
}

// The connection text cannot carry these; the driver would open another file.
bool CanBeGivenToDriver(const CString& path)
{
    if (IsUsableAirfoilLibraryPath(path))
        return true;
    AfxMessageBox(CString::Formatted("The airfoil library '%s' cannot be opened: its path holds ';', '{' or '}'",
                                     path.c_str()),
                  MessageKind::Warning);
    return false;
}

bool CreateEmptyLibrary(const CString& path)
{
    // Built under a side name so that a half-made library is not taken for the real one by the
    // Exists tests on a later start.
    const CString part = path + ".new";
    std::error_code error;
    std::filesystem::remove(part.c_str(), error);
    try {
        CDatabase database;
        database.OpenFile(part, CDatabase::FileMode::CreateIfMissing);
        CreateAirfoilTables(database);
        // Closed before the rename, so the file is not moved while its connection is open.
        database.Close();
        std::filesystem::rename(part.c_str(), path.c_str());
        return true;
    } catch (const CDBException& failure) {
        AfxMessageBox(CString::Formatted("The airfoil library '%s' cannot be made: %s", path.c_str(),
                                         failure.m_strError.c_str()),
                      MessageKind::Warning);
    } catch (const std::filesystem::filesystem_error& failure) {
        AfxMessageBox(CString::Formatted("The airfoil library '%s' cannot be made: %s", path.c_str(),
                                         failure.code().message().c_str()),
                      MessageKind::Warning);
    }
    std::filesystem::remove(part.c_str(), error);
    return false;
}

// Opens the library file read and written; throws CDBException.
void OpenLibraryFile(CDatabase& database, const CString& path)
{
    database.OpenFile(path, CDatabase::FileMode::OpenExisting);
}

}  // namespace

bool IsUsableAirfoilLibraryPath(const CString& path)
{
    return path.str().find_first_of(";{}") == std::string::npos;
}

// Applies the tests of ResolveAirfoilLibrary's Access branch without importing anything. It does
// not foresee the import behind the default library: for "Airfoils.db" it returns empty even when
// "Airfoils.mdb" would be used.
CString PendingAirfoilLibraryImport(const CString& path)
{
    if (!IsAccessPath(path.str()) || !Exists(path))
        return {};
    const CString library = WithExtension(path, ".db");
    return Exists(library) ? CString() : library;
}

CString GetDefaultLibraryPath()
{
    return g_AirfoilLibraryFolder + "Airfoils.db";
}

CString ResolveAirfoilLibrary(const CString& path)
{
    if (!CanBeGivenToDriver(path))
        return {};
    if (IsAccessPath(path.str())) {
        const CString library = WithExtension(path, ".db");
        // An existing import wins, so later changes to the Access file are not picked up. With
        // neither file present the ".db" path is returned anyway, and opening it as an existing
        // file is left to fail.
        if (Exists(library) || !Exists(path))
            return library;
        return ImportAccessFile(path, library) ? library : CString();
    }
    // Only the default library is made on demand; another missing path is returned unchanged for
    // the open to refuse. The comparison is of the text, so a different spelling of the default
    // path does not count as the default.
    if (Exists(path) || path != GetDefaultLibraryPath())
        return path;
    const CString access = WithExtension(path, ".mdb");
    if (Exists(access))
        return ImportAccessFile(access, path) ? path : CString();
    return CreateEmptyLibrary(path) ? path : CString();
}

int OpenAirfoilDatabase(const CString& libraryPath)
{
    CloseAirfoilDatabase();
    // Created before the path is resolved, so after a return of 0 GetAirfoilDatabase still gives
    // an object; a non-null pointer alone does not prove that a library is open.
    g_airfoilDatabase = std::make_unique<CDatabase>();
    const CString library = ResolveAirfoilLibrary(libraryPath);
    if (library.IsEmpty())
        return 0;
    try {
        OpenLibraryFile(*g_airfoilDatabase, library);
        return 1;
    } catch (const CDBException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}

void CloseAirfoilDatabase()
{
    g_airfoilDatabase.reset();
}

CDatabase* GetAirfoilDatabase()
{
    return g_airfoilDatabase.get();
}

int IsValidAirfoilLibrary(const CString& path)
{
    const CString library = ResolveAirfoilLibrary(path);
    if (library.IsEmpty())
        return 0;
    try {
        // A local connection, so checking a library leaves the program's current one untouched.
        CDatabase database;
        OpenLibraryFile(database, library);
        CString version;
        CTableVariabili variables(database);
        if (!variables.GetValue("VersioneDB", version) || !IsKnownLibraryVersion(version))
            return 0;
        // LIMIT 0 asks for no rows: the statement only has to compile, which fails when the table
        // or one of the columns is missing.
        database.Query("SELECT [Id], [Nome], [Note], [MaxWidth], [MaxWidthSuCorda], [MaxCamber], "
                       "[MaxCamberSuCorda], [CodiceLibreria], [IdInLibreria] FROM [Curvane] LIMIT 0");
        database.Query("SELECT [Fk_Id_Profilo], [FlagSopraSotto], [X], [Y] FROM [Coordinate] LIMIT 0");
        return 1;
    } catch (const CDBException&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
