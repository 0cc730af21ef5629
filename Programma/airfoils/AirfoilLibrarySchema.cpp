/*
 * Defines the tables of an airfoil library and the versions accepted on reading. New and imported
 * libraries share CreateAirfoilTables, so a column changed here must also be changed in the
 * import's INSERT statements.
 */
#include "airfoils/AirfoilLibrarySchema.h"

#include "platform/db/DBTransaction.h"
#include "platform/db/IDatabase.h"

#include <string_view>

void CreateAirfoilTables(IDatabase& database)
{
    // Groups the tables and the version row: a failure on the way leaves no partly made schema
    // committed.
    CDBTransaction transaction(database);
    // The driver reports the column types it knows; these keep integers,
    // reals and texts apart.
    database.ExecuteSQL("CREATE TABLE [Curvane] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Nome] VARCHAR(255), "
                        "[Note] VARCHAR(255), [MaxWidth] FLOAT, [MaxWidthSuCorda] FLOAT, [MaxCamber] FLOAT, "
                        "[MaxCamberSuCorda] FLOAT, [CodiceLibreria] INTEGER, [IdInLibreria] INTEGER)");
    database.ExecuteSQL("CREATE INDEX [CurvaneNome] ON [Curvane] ([Nome])");
    database.ExecuteSQL("CREATE INDEX [CurvaneLibreria] ON [Curvane] ([CodiceLibreria], [IdInLibreria])");
    database.ExecuteSQL("CREATE TABLE [Coordinate] ([Fk_Id_Profilo] INTEGER, [FlagSopraSotto] BOOLEAN, "
                        "[X] FLOAT, [Y] FLOAT)");
    // Lets one airfoil's points be found without scanning every coordinate row.
    database.ExecuteSQL("CREATE INDEX [CoordinateProfilo] ON [Coordinate] ([Fk_Id_Profilo])");
    database.ExecuteSQL("CREATE TABLE [Librerie] ([Codice] INTEGER, [Nome] VARCHAR(255), [DataImportazione] DATE)");
    database.ExecuteSQL("CREATE TABLE [Variabili] ([Nome] VARCHAR(255), [Valore] VARCHAR(255))");
    database.ExecuteSQL("INSERT INTO [Variabili] ([Nome], [Valore]) VALUES (?, ?)",
                        {"VersioneDB", kAirfoilLibraryVersion});
    transaction.Commit();
}

bool IsKnownLibraryVersion(const char* version)
{
    const std::string_view value(version);
    // The match is exact, including the trailing space: "2.1 " is accepted and "2.1" is not, so
    // callers must not trim the value.
    return value == "2.1 Pro" || value == "2.1 " || value == kAirfoilLibraryVersion;
}
