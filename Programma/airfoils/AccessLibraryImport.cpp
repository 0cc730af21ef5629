/*
 * Copies an Access airfoil library table by table into a fresh SQLite file, giving up the whole
 * copy at the first value that fails its check. ImportAccessFile tests the path and hands a table
 * source to ImportAccessLibrary, which reads rows through IAccessTables and checks them with
 * CCheckedRow before they are bound to an insert. Refusals travel as CDBException up to
 * ImportAccessLibrary, which turns them into one message and a false result. Airfoils must be
 * copied before coordinates, since the airfoil ids decide which coordinate rows are kept.
 */
#include "airfoils/AccessLibraryImport.h"

#include "airfoils/AirfoilLibrarySchema.h"
#include "airfoils/MdbExportTables.h"
#include "airfoils/Profilo.h"
#include "airfoils/TableCurvane.h"

#include "platform/Reporter.h"
#include "platform/TextCodec.h"
#include "platform/db/DBException.h"
#include "platform/db/DBRowReader.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/Database.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>

namespace {

using Table = IAccessTables::Table;

// Coordinate rows written by one statement.
constexpr size_t kBlockRows = 100;

// Reads one row's values, naming the table, row and column of a refusal.
class CCheckedRow {
public:
    // Refers to the reader and the table name without owning them, so one is made for each row
    // inside a MoveNext loop. The number counts rows from 1 in reading order and serves only the
    // text of a refusal.
    CCheckedRow(const CDBRowReader& row, const char* table, long number) : m_row(row), m_table(table), m_number(number)
    {
    }

    // A null is refused unless the caller marks the column nullable; then whenNull stands in for
    // it, as -1 does for CodiceLibreria in CopyAirfoils. Text that ToInt rejects is refused too,
    // so the initial 0 is not passed on as if it had been read.
    int Int(int column, const char* name, bool nullable = false, int whenNull = 0) const
    {
        if (m_row.IsNull(column)) {
            if (!nullable)
                Refuse(name, "nothing");
            return whenNull;
        }
        int value = 0;
        const std::string text = m_row.GetText(column).str();
        if (!CDBValue(text).ToInt(value))
            Refuse(name, Quoted(text).c_str());
        return value;
    }

    // A finite real, at most single precision's range when `single`.
    double Real(int column, const char* name, bool single) const
    {
        // The single switch also decides what a null means: a coordinate without a value is
        // refused, while a missing width or camber figure becomes 0.
        if (m_row.IsNull(column)) {
            if (single)
                Refuse(name, "nothing");
            return 0.0;
        }
        double value = 0;
        const std::string text = m_row.GetText(column).str();
        // The second test works on the narrowed value: 1e39 is finite as a double but too large
        // for a float, so it is refused as a coordinate and accepted as a width.
        if (!CDBValue(text).ToDouble(value) || !std::isfinite(value) ||
            (single && !std::isfinite(static_cast<float>(value))))
            Refuse(name, Quoted(text).c_str());
        // Narrowing and widening again leaves the value a float would hold, so 0.1 is returned as
        // about 0.1000000015.
        return single ? double(static_cast<float>(value)) : value;
    }

    bool Flag(int column, const char* name) const
    {
        if (m_row.IsNull(column))
            Refuse(name, "nothing");
        // Lower-casing lets "True" and "TRUE" match. Access keeps a true Yes/No value as -1, hence
        // that spelling beside "1"; anything else is refused rather than taken as false, which
        // would move a point to the other side of the airfoil.
        std::string text = m_row.GetText(column).str();
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (text == "0" || text == "false")
            return false;
        if (text == "1" || text == "-1" || text == "true")
            return true;
        Refuse(name, Quoted(text).c_str());
    }

    // UTF-8 as the driver gives it, else taken as Windows-1252; at most
    // 255 characters.
    CString Text(int column) const
    {
        if (m_row.IsNull(column))
            return {};
        const CString text = m_row.GetText(column);
        // A Windows-1252 accented letter rarely forms a UTF-8 sequence: a text ending in byte E8
        // announces three bytes where one is left, so it is converted. Plain ASCII passes the test
        // unchanged. The cut to the maximum length comes after conversion, so it counts characters
        // of the final text.
        const CString utf8 = IsUtf8(text.str()) ? text : Cp1252ToUtf8(text.str());
        return FirstCharacters(utf8, CTableCurvane::kMaxTextCharacters);
    }

    // "YYYY-MM-DD hh:mm:ss"; nothing for a date that is not there.
    CDBValue Date(int column, const char* name) const
    {
        if (m_row.IsNull(column))
            return CDBValue::Null();
        const std::string text = m_row.GetText(column).str();
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        // Catches a character following the seconds: it raises the field count to 7, which is
        // refused below.
        char end = 0;
        const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour,
                                       &minute, &second, &end);
        // Either a date alone or a date with a full time is accepted. "2003-05-07" fills 3 fields
        // and keeps the zero time, giving "2003-05-07 00:00:00"; "2003-05-07 10:30" fills 5 and is
        // refused.
        if ((fields != 3 && fields != 6) || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
            minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
            Refuse(name, Quoted(text).c_str());
        return CDBValue(CString::Formatted("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second));
    }

    // Being noreturn lets Flag end with this call and no return statement. Callers pass
    // temporaries as `holds`; that works because the text is formatted into the exception before
    // they die.
    [[noreturn]] void Refuse(const char* column, const char* holds) const
    {
        throw CDBException(CString::Formatted("row %ld of table %s holds %s in column %s", m_number, m_table, holds,
                                              column));
    }

private:
    // At most 40 bytes of the value are quoted, which keeps a long note from filling the message
    // box.
    static std::string Quoted(const std::string& text) { return "'" + text.substr(0, 40) + "'"; }

    static bool IsUtf8(const std::string& text)
    {
        for (size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            // The lead byte's high bits give the sequence length, 0 meaning that it cannot start
            // one. For C3 A8, C3 >> 5 is 6, so the length is 2, and A8 passes as a continuation
            // byte because its top two bits are 10.
            const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
            if (length == 0 || i + length > text.size())
                return false;
            for (size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    return false;
            i += length;
        }
        return true;
    }

    const CDBRowReader& m_row;
    const char* m_table;
    long m_number;
};

// The first "VersioneDB" row decides: a known value returns, an unknown one throws, and a table
// without such a row throws at the end.
void CheckVersion(IAccessTables& source)
{
    const auto rows = source.ReadTable(Table::Variabili);
    for (long number = 1; rows->MoveNext(); ++number) {
        const CCheckedRow row(*rows, "Variabili", number);
        if (row.Text(0) == "VersioneDB") {
            if (IsKnownLibraryVersion(row.Text(1)))
                return;
            throw CDBException(CString::Formatted("its version '%s' is not one of an airfoil library",
                                                  row.Text(1).c_str()));
        }
    }
    throw CDBException("it holds no version, so it is no airfoil library");
}

void CopyVariables(IAccessTables& source, IDatabase& target)
{
    // CheckVersion has already read this table through the same source, so ReadTable must give a
    // new reader, starting at the first row, on each call.
    const auto rows = source.ReadTable(Table::Variabili);
    const auto insert = target.Prepare("INSERT INTO [Variabili] ([Nome], [Valore]) VALUES (?, ?)");
    for (long number = 1; rows->MoveNext(); ++number) {
        const CCheckedRow row(*rows, "Variabili", number);
        // CreateAirfoilTables has already written the version row of the new format; copying the
        // old one would leave two "VersioneDB" rows.
        if (row.Text(0) != "VersioneDB")
            insert->Execute({row.Text(0), row.Text(1)});
    }
}

void CopyLibraries(IAccessTables& source, IDatabase& target)
{
    const auto rows = source.ReadTable(Table::Librerie);
    const auto insert = target.Prepare("INSERT INTO [Librerie] ([Codice], [Nome], [DataImportazione]) VALUES (?, ?, ?)");
    for (long number = 1; rows->MoveNext(); ++number) {
        const CCheckedRow row(*rows, "Librerie", number);
        insert->Execute({row.Int(0, "Codice"), row.Text(1), row.Date(2, "DataImportazione")});
    }
}

// Returns the ids it stored, which CopyCoordinates uses to tell live coordinate rows from orphans.
std::unordered_set<int> CopyAirfoils(IAccessTables& source, IDatabase& target)
{
    std::unordered_set<int> ids;
    const auto rows = source.ReadTable(Table::Curvane);
    const auto insert = target.Prepare("INSERT INTO [Curvane] ([Id], [Nome], [Note], [MaxWidth], [MaxWidthSuCorda], "
                                       "[MaxCamber], [MaxCamberSuCorda], [CodiceLibreria], [IdInLibreria]) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (long number = 1; rows->MoveNext(); ++number) {
        const CCheckedRow row(*rows, "Curvane", number);
        const int id = row.Int(0, "Id");
        // The insert into the set doubles as the duplicate test: its second member is false when
        // the id was there already. Ids below 1 are refused before reaching the set.
        if (id <= 0 || !ids.insert(id).second)
            row.Refuse("Id", CString::Formatted("the id %d %s", id, id <= 0 ? "below 1" : "a second time").c_str());
        // The ids are written explicitly instead of being left to AUTOINCREMENT, so that
        // Fk_Id_Profilo in the coordinate rows still points at the right airfoil.
        insert->Execute({id, FirstCharacters(row.Text(1), std::size_t(CProfilo::kMaxNameChars)), row.Text(2),
                         row.Real(3, "MaxWidth", false), row.Real(4, "MaxWidthSuCorda", false),
                         row.Real(5, "MaxCamber", false), row.Real(6, "MaxCamberSuCorda", false),
                         row.Int(7, "CodiceLibreria", true, -1), row.Int(8, "IdInLibreria", true, 0)});
    }
    return ids;
}

// Builds one INSERT with a group of four markers per row: for 3 rows, the first group and two
// appended ones, 12 markers in all. The caller must bind exactly 4 * rows values.
CSqlText CoordinateInsert(size_t rows)
{
    CSqlText sql = "INSERT INTO [Coordinate] ([Fk_Id_Profilo], [FlagSopraSotto], [X], [Y]) VALUES (?, ?, ?, ?)";
    for (size_t row = 1; row < rows; ++row)
        sql += ", (?, ?, ?, ?)";
    return sql;
}

// Rows of airfoils no longer in the library (their deletion left them) are
// not copied.
void CopyCoordinates(IAccessTables& source, IDatabase& target, const std::unordered_set<int>& ids)
{
    const auto rows = source.ReadTable(Table::Coordinate);
    // The full-size statement is prepared once and reused; only the remainder needs a statement of
    // its own. With 250 kept rows it runs twice, and 50 rows are left for the end.
    const auto block = target.Prepare(CoordinateInsert(kBlockRows));
    DBValues values;
    for (long number = 1; rows->MoveNext(); ++number) {
        const CCheckedRow row(*rows, "Coordinate", number);
        const int id = row.Int(0, "Fk_Id_Profilo");
        const bool lower = row.Flag(1, "FlagSopraSotto");
        const double x = row.Real(2, "X", true);
        const double y = row.Real(3, "Y", true);
        // The row's values are checked before this test, so a malformed value ends the import even
        // in a row that would be skipped.
        if (!ids.contains(id))
            continue;
        values.insert(values.end(), {id, lower ? 1 : 0, x, y});
        if (values.size() == 4 * kBlockRows) {
            block->Execute(values);
            values.clear();
        }
    }
    // A count that is an exact multiple of the block size leaves nothing here, and no statement is
    // built for zero rows.
    if (!values.empty())
        target.Prepare(CoordinateInsert(values.size() / 4))->Execute(values);
}

}  // namespace

IAccessTables::~IAccessTables() = default;

std::unique_ptr<CDBRowReader> COdbcAccessTables::ReadTable(Table table)
{
    switch (table) {
    case Table::Curvane:
        return m_source.Query("SELECT Id, Nome, Note, MaxWidth, MaxWidthSuCorda, MaxCamber, MaxCamberSuCorda, "
                              "CodiceLibreria, IdInLibreria FROM Curvane");
    case Table::Coordinate:
        return m_source.Query("SELECT Fk_Id_Profilo, FlagSopraSotto, X, Y FROM Coordinate");
    case Table::Librerie:
        return m_source.Query("SELECT Codice, Nome, DataImportazione FROM Librerie");
    case Table::Variabili:
        return m_source.Query("SELECT Nome, Valore FROM Variabili");
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    throw CDBException("No such table");
}

bool ImportAccessLibrary(IAccessTables& source, const CString& libraryPath)
{
    // Lies beside the final file, so the rename stays within one directory. A leftover from an
    // interrupted run is removed first, as its existing tables would make the CREATE TABLE
    // statements fail.
    const CString part = libraryPath + ".import";
    std::error_code error;
    std::filesystem::remove(part.c_str(), error);
    CString failure;
    try {
        // Checked before the side file is created, so a database of another kind costs no copying.
        CheckVersion(source);
        {
            CDatabase target;
            target.OpenFile(part, CDatabase::FileMode::CreateIfMissing);
            // Runs and commits its own transaction, so it must finish before the copy's
            // transaction begins: SQLite does not nest them on one connection.
            CreateAirfoilTables(target);
            CDBTransaction transaction(target);
            CopyVariables(source, target);
            CopyLibraries(source, target);
            // The inner call is evaluated first, so the airfoils are stored and their ids known
            // before any coordinate is read.
            CopyCoordinates(source, target, CopyAirfoils(source, target));
            transaction.Commit();
        }
        // The inner block has ended by now, destroying the transaction and then the connection, so
        // the file is renamed only after its database object is gone.
        std::filesystem::rename(part.c_str(), libraryPath.c_str());
        return true;
    } catch (const CDBException& refused) {
        failure = refused.m_strError;
    } catch (const std::filesystem::filesystem_error& refused) {
        failure = refused.code().message().c_str();
    } catch (const std::bad_alloc&) {
        failure = "Memory Exception";
    }
    // Shared by the failure paths; the error code overload keeps a failed removal from throwing
    // over the original reason.
    std::filesystem::remove(part.c_str(), error);
    AfxMessageBox(CString::Formatted("The Access library cannot be imported into '%s': %s", libraryPath.c_str(),
                                     failure.c_str()),
                  MessageKind::Warning);
    return false;
}

namespace {

// Each table through the MDB Tools driver, else, when the driver is missing
// or refuses it, through mdb-export.
class CAccessFileTables : public IAccessTables {
public:
    explicit CAccessFileTables(const CString& accessPath) : m_export(accessPath)
    {
        // A failure to open is not reported here: the closed connection makes ReadTable go
        // straight to mdb-export.
        try {
            m_driver.OpenAccessFile(accessPath);
        } catch (const CDBException&) {
            m_driver.Close();
        }
    }

    std::unique_ptr<CDBRowReader> ReadTable(Table table) override
    {
        if (m_driver.IsOpen()) {
            try {
                // The reader comes from a query on m_driver, not from the temporary wrapper, which
                // dies with this statement. Only a failure to start the query leads to the
                // fallback; one met while stepping through rows reaches the caller.
                return COdbcAccessTables(m_driver).ReadTable(table);
            } catch (const CDBException&) {
                // Without mdb-export there is nothing to fall back on, so the driver's own reason
                // is kept for the message.
                if (!HasMdbExport())
                    throw;
            }
        }
        return m_export.ReadTable(table);
    }

private:
    CDatabase m_driver;
    CMdbExportTables m_export;
};

}  // namespace

bool ImportAccessFile(const CString& accessPath, const CString& libraryPath)
{
    std::error_code error;
    // The tests run in order, so the content is examined only for a regular file. A missing path,
    // or one that cannot be queried, counts as "not a file" instead of throwing.
    const char* refusal = !std::filesystem::is_regular_file(accessPath.c_str(), error) ? "it is not a file"
                          : !IsAccessFile(accessPath)                           ? "it is not an Access database"
                                                                                : nullptr;
    if (refusal) {
        AfxMessageBox(CString::Formatted("The Access library '%s' cannot be read: %s", accessPath.c_str(), refusal),
                      MessageKind::Warning);
        return false;
    }
    CAccessFileTables tables(accessPath);
    return ImportAccessLibrary(tables, libraryPath);
}
