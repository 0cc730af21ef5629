/*
 * Tests the copying of an Access airfoil library into a new SQLite library, by two routes. In the
 * first, an SQLite file behind a narrow query filter is read through COdbcAccessTables; in the
 * second, ImportAccessFile turns to a shell script found through PATH. Each fixture builds its
 * source in a folder of its own before the test body runs, and the tests then open the finished
 * library and read it back. A recording reporter collects the messages, so a refusal is checked by
 * its text and by the files it leaves. Loops that damage the source put its bytes back after each
 * case.
 */
#include "airfoils/AccessLibraryImport.h"
#include "airfoils/AirfoilDatabase.h"
#include "airfoils/Profilo.h"
#include "airfoils/TableVariabili.h"

#include "core/Globals.h"

#include "platform/Reporter.h"
#include "platform/db/DBException.h"
#include "platform/db/DBRowReader.h"
#include "platform/db/Database.h"

#include "AirfoilFixtures.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// An SQLite file standing for an Access library, read as the MDB Tools
// driver reads: plain SELECTs of named columns, nothing else. No Access file
// can be made on this system.
class CMdbToolsLikeSource : public IDatabase {
public:
    // The file must exist already; the fixture's constructor has made it by the time a test gets
    // here.
    explicit CMdbToolsLikeSource(const std::string& path)
    {
        m_file.OpenFile(path.c_str(), CDatabase::FileMode::OpenExisting);
    }

protected:
    // Refusing every prepared statement means that an import can only pass by way of DoQuery.
    std::unique_ptr<IDBStatement> DoPrepare(const CSqlText&) override { throw CDBException("Couldn't parse SQL"); }
    std::unique_ptr<CDBRowReader> DoQuery(const CSqlText& sql, const DBValues& values) override
    {
        const std::string text = sql.Text();
        // A plain search of the whole text, case-sensitive and blind to quotes: a '?' inside a
        // string literal is refused too, and COUNT(*) fails on its star. WHERE, LIMIT and OFFSET
        // pass. Bound values are refused even when the text has no placeholder.
        const bool plain = text.starts_with("SELECT ") && text.find_first_of("[]*?") == std::string::npos &&
                           text.find("ORDER") == std::string::npos && text.find("JOIN") == std::string::npos &&
                           text.find("GROUP") == std::string::npos && values.empty();
        if (!plain)
            throw CDBException("Couldn't parse SQL");
        return m_file.Query(sql, values);
    }
    // An import that opened a transaction on its source, and not just on the library it writes,
    // would fail here.
    void DoBeginTrans() override { throw CDBException("the Access file is read-only"); }
    void DoEndTrans(bool) override { throw CDBException("the Access file is read-only"); }

private:
    CDatabase m_file;
};

// The constructor fills the source, Change() spoils it where a test wants that, and Import() reads
// it. GoogleTest makes a new fixture for each test, so no test sees another's changes.
class AccessImportTest : public ::testing::Test {
protected:
    AccessImportTest()
    {
        // Local on purpose: this connection ends with the constructor, before Import() or Change()
        // opens the same file.
        CDatabase access;
        access.OpenFile(source.c_str(), CDatabase::FileMode::CreateIfMissing);
        access.ExecuteSQL("CREATE TABLE Curvane (Id INTEGER, Nome TEXT, Note TEXT, MaxWidth REAL, MaxWidthSuCorda "
                          "REAL, MaxCamber REAL, MaxCamberSuCorda REAL, CodiceLibreria INTEGER, IdInLibreria INTEGER)");
        // FlagSopraSotto has no declared type, so SQLite keeps each value as it was inserted. That
        // lets one column hold 0, -1 and 1 as numbers beside 'False' and 'True' as texts.
        access.ExecuteSQL("CREATE TABLE Coordinate (Fk_Id_Profilo INTEGER, FlagSopraSotto, X REAL, Y REAL)");
        access.ExecuteSQL("CREATE TABLE Librerie (Codice INTEGER, Nome TEXT, DataImportazione)");
        access.ExecuteSQL("CREATE TABLE Variabili (Nome TEXT, Valore TEXT)");
        access.ExecuteSQL("INSERT INTO Variabili VALUES ('VersioneDB', '2.1 Pro'), ('Autore', 'O''Brien')");
        access.ExecuteSQL("INSERT INTO Librerie VALUES (1, 'Selig', '2003-04-05 06:07:08'), (2, 'Eppler', NULL)");
        // The ids 5 and 9 leave gaps, so an import that numbered the airfoils afresh from 1 would
        // be noticed.
        access.ExecuteSQL("INSERT INTO Curvane VALUES (5, 'NACA 2412', NULL, 12.0, 30.0, 2.0, 40.0, 0, 17), "
                          "(9, 'O''Hare', 'mine', 9.0, 31.0, 1.0, 45.0, -1, 0)");
        // Upper (0,0) (50,6) (100,0), lower (0,0) (50,-4) (100,0); Access's
        // true is -1; id 7 was deleted and left its points behind.
        access.ExecuteSQL("INSERT INTO Coordinate VALUES (5, 0, 50.0, 6.0), (5, 0, 0.0, 0.0), (5, 0, 100.0, 0.0), "
                          "(5, -1, 0.0, 0.0), (5, -1, 50.0, -4.0), (5, 1, 100.0, 0.0), (9, 'False', 0.0, 0.0), "
                          "(9, 'True', 0.0, 0.0), (7, 0, 1.0, 1.0)");
    }

    // Opens the source anew at each call, so it sees what Change() has just written.
    bool Import()
    {
        CMdbToolsLikeSource access(source);
        COdbcAccessTables tables(access);
        return ImportAccessLibrary(tables, library.c_str());
    }

    // Runs one statement on the source over its own connection, which is gone when the function
    // returns.
    void Change(const CSqlText& sql)
    {
        CDatabase access;
        access.OpenFile(source.c_str(), CDatabase::FileMode::OpenExisting);
        access.ExecuteSQL(sql);
    }

    // The order of the members matters: source and library are built from folder, and the
    // constructor's body already uses source.
    TestFolder folder;
    std::string source = folder / "Access.sqlite";
    std::string library = folder / "Access.db";
    // Declared before scopedReporter, which takes a reference to it; members go in reverse order,
    // so the recorder outlives its user.
    CRecordingReporter reporter;
    CScopedReporter scopedReporter{reporter};
};

TEST_F(AccessImportTest, SourceStandsInForTheDriverByRefusingWhatItRefuses)
{
    CMdbToolsLikeSource access(source);
    EXPECT_NO_THROW(access.Query("SELECT Id, Nome FROM Curvane WHERE Id = 5 LIMIT 1 OFFSET 0"));
    for (const CSqlText& refused : {CSqlText("SELECT [Id] FROM Curvane"), CSqlText("SELECT * FROM Curvane"),
                                    CSqlText("SELECT Id FROM Curvane ORDER BY Id")})
        EXPECT_THROW(access.Query(refused), CDBException) << refused.Text();
    EXPECT_THROW(access.Query("SELECT Id FROM Curvane WHERE Id = ?", {5}), CDBException);
}

TEST_F(AccessImportTest, CopiesEveryTableIntoANewLibraryKeepingTheIds)
{
    // The rest of the test reads the new library, so a failed import has to stop it here.
    ASSERT_TRUE(Import());
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(library + ".import"));
    EXPECT_EQ(IsValidAirfoilLibrary(library.c_str()), 1);

    CDatabase database;
    database.OpenFile(library.c_str(), CDatabase::FileMode::OpenExisting);
    CString value;
    EXPECT_TRUE(CTableVariabili(database).GetValue("VersioneDB", value));
    // The version is the one text that is not copied: the source says '2.1 Pro', the new library
    // carries its own.
    EXPECT_EQ(value, "velmora 1.0");
    EXPECT_TRUE(CTableVariabili(database).GetValue("Autore", value));
    EXPECT_EQ(value, "O'Brien");

    CProfilo naca;
    ASSERT_EQ(naca.LoadByName("NACA 2412", false, database), 1);
    EXPECT_EQ(naca.m_id, 5);
    EXPECT_TRUE(naca.m_note.IsEmpty());
    EXPECT_EQ(naca.m_maxThickness, 12.0);
    // The upper points went in with X 50, 0, 100 and must come out by rising X.
    EXPECT_EQ(Points(naca.m_upper), (std::vector<XY>{{0, 0}, {50, 6}, {100, 0}}));
    // These rows carry the flags -1, -1 and 1: any of the two non-zero values puts a point on the
    // lower side.
    EXPECT_EQ(Points(naca.m_lower), (std::vector<XY>{{0, 0}, {50, -4}, {100, 0}}));
    CProfilo mine;
    ASSERT_EQ(mine.LoadByName("O'Hare", false, database), 1);
    // The texts 'False' and 'True' sort the points as the numbers do, one to each side.
    EXPECT_EQ(mine.m_upper.GetSize(), 1);
    EXPECT_EQ(mine.m_lower.GetSize(), 1);

    // Gives the first field of the first row as text, so it serves for any query with a single
    // result, not just for counts.
    const auto count = [&](const CSqlText& sql) {
        const auto rows = database.Query(sql);
        EXPECT_TRUE(rows->MoveNext());
        return rows->GetText(0).str();
    };
    // Nine rows went in; the point of id 7 has no airfoil in Curvane and is dropped.
    EXPECT_EQ(count("SELECT COUNT(*) FROM [Coordinate]"), "8");
    // A missing date must stay NULL. Without ifnull the joined text of that row would be NULL as
    // well, and group_concat would skip the row.
    EXPECT_EQ(count("SELECT group_concat([Codice] || ':' || [Nome] || ':' || ifnull([DataImportazione], '-'), ' ') "
                    "FROM [Librerie]"),
              "1:Selig:2003-04-05 06:07:08 2:Eppler:-");
    EXPECT_EQ(count("SELECT [CodiceLibreria] || ':' || [IdInLibreria] FROM [Curvane] WHERE [Id] = 5"), "0:17");

    // New airfoils must fit in after the imported ones: the highest id is 9, so this one gets 10,
    // and as its name is taken it is saved with '~1' added.
    CProfilo added = MakeAirfoil({{0, 0}, {100, 0}}, {{0, 0}, {100, 0}});
    added.m_name = "NACA 2412";
    ASSERT_EQ(added.SaveToDatabase(-1, 0, database), 1);
    EXPECT_EQ(added.m_id, 10);
    EXPECT_EQ(added.m_name, "NACA 2412~1");
}

TEST_F(AccessImportTest, RefusesAnyValueItCannotStoreAndLeavesNoFile)
{
    // Rows are counted from 1 in the order of insertion, and the first bad one is named: clearing
    // Y where X is 100 spoils rows 3 and 6, and row 3 is reported. 1e39 is a finite double but
    // beyond the largest float, about 3.4e38.
    const struct {
        CSqlText change;
        const char* message;
    } cases[] = {
        {"UPDATE Coordinate SET X = 'nan' WHERE X = 50.0 AND Y = 6.0",
         "row 1 of table Coordinate holds 'nan' in column X"},
        {"UPDATE Coordinate SET Y = 1e39 WHERE X = 50.0 AND Y = 6.0", "row 1 of table Coordinate holds '1.0e+39' in column Y"},
        {"UPDATE Coordinate SET Y = NULL WHERE X = 100.0", "row 3 of table Coordinate holds nothing in column Y"},
        {"UPDATE Coordinate SET FlagSopraSotto = 'maybe' WHERE X = 50.0 AND Y = -4.0",
         "row 5 of table Coordinate holds 'maybe' in column FlagSopraSotto"},
        {"UPDATE Coordinate SET Fk_Id_Profilo = 'five' WHERE X = 0.0", "row 2 of table Coordinate holds 'five' in column Fk_Id_Profilo"},
        {"UPDATE Curvane SET Id = 5", "row 2 of table Curvane holds the id 5 a second time in column Id"},
        {"UPDATE Curvane SET Id = 0 WHERE Id = 9", "row 2 of table Curvane holds the id 0 below 1 in column Id"},
        {"UPDATE Curvane SET MaxWidth = 'thick' WHERE Id = 9", "row 2 of table Curvane holds 'thick' in column MaxWidth"},
        {"UPDATE Curvane SET CodiceLibreria = 2.5 WHERE Id = 9", "row 2 of table Curvane holds '2.5' in column CodiceLibreria"},
        {"UPDATE Librerie SET DataImportazione = 'yesterday' WHERE Codice = 1",
         "row 1 of table Librerie holds 'yesterday' in column DataImportazione"},
        {"UPDATE Librerie SET DataImportazione = '2003-13-05 06:07:08' WHERE Codice = 1",
         "row 1 of table Librerie holds '2003-13-05 06:07:08' in column DataImportazione"},
        {"UPDATE Variabili SET Valore = '2.1' WHERE Nome = 'VersioneDB'", "its version '2.1' is not one of an airfoil library"},
        {"DELETE FROM Variabili", "it holds no version, so it is no airfoil library"},
        {"DROP TABLE Coordinate", "no such table: Coordinate"},
    };
    for (const auto& [change, message] : cases) {
        // The whole file is kept and written back at the end of the round, so each case has just
        // its own fault, even after a dropped table.
        const std::string kept = ReadBytes(source);
        Change(change);
        // The recorder keeps adding, so without this the count of one would fail from the second
        // case on.
        reporter.messages.clear();
        EXPECT_FALSE(Import()) << message;
        ASSERT_EQ(reporter.messages.size(), 1u) << message;
        EXPECT_NE(reporter.messages[0].text.Find(message), -1) << reporter.messages[0].text;
        // Position 0 means the message begins with this text, which names the library to be
        // written, not the source.
        EXPECT_EQ(reporter.messages[0].text.Find(("The Access library cannot be imported into '" + library + "': ").c_str()), 0);
        // Neither the library nor the '.import' file beside it may remain, so the next case also
        // starts without a target.
        EXPECT_FALSE(std::filesystem::exists(library)) << message;
        EXPECT_FALSE(std::filesystem::exists(library + ".import")) << message;
        WriteBytes(source, kept);
    }
}

TEST_F(AccessImportTest, TextsThatAreNotUtf8AreReadAsWindows1252)
{
    // Casting a blob to TEXT makes SQLite take the bytes as they are, with no check that they are
    // valid UTF-8.
    Change("UPDATE Curvane SET Nome = CAST(X'466CFC67656C' AS TEXT) WHERE Id = 9");
    ASSERT_TRUE(Import());
    CDatabase database;
    database.OpenFile(library.c_str(), CDatabase::FileMode::OpenExisting);
    EXPECT_EQ(CProfilo().LoadByName("Flügel", true, database), 1);
}

// An Access library is imported once, beside itself, when it is first
// opened; a file that is none is refused and leaves nothing behind.
TEST(AccessLibraryOpen, FileThatIsNoAccessLibraryIsRefusedWithAMessage)
{
    TestFolder folder;
    CRecordingReporter reporter;
    CScopedReporter scoped(reporter);
    // A global that other tests share, hence emptied again below. The slash at the end is part of
    // the value.
    g_AirfoilLibraryFolder = (folder.path() + "/").c_str();
    WriteBytes(folder / "Old.mdb", "not an Access file");
    WriteBytes(folder / "Airfoils.mdb", "not an Access file either");
    EXPECT_EQ(IsValidAirfoilLibrary((folder / "Old.mdb").c_str()), 0);
    EXPECT_EQ(OpenAirfoilDatabase(GetDefaultLibraryPath()), 0);
    CloseAirfoilDatabase();
    g_AirfoilLibraryFolder.Empty();
    // One message for each of the two attempts, the check of Old.mdb first and the opening of the
    // default library second.
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text, CString::Formatted("The Access library '%s' cannot be read: it is not an "
                                                            "Access database",
                                                            (folder / "Old.mdb").c_str()));
    // Counts the entries of the folder: just the two files written above, so no library or
    // half-made file was added.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// The MDB Tools driver refuses what this file holds, as it refuses the
// tables of damaged files; mdb-export (here a script writing what the real
// one writes) reads each table instead.
class MdbExportFallbackTest : public ::testing::Test {
protected:
    MdbExportFallbackTest()
    {
        // The signature of a Jet file stands at offset 4. The 15 characters replace 15 zero bytes,
        // so the size stays 8192, and with nothing but zeros around them there is no table to
        // read.
        std::string jet(8192, '\0');
        jet.replace(4, 15, "Standard Jet DB");
        WriteBytes(access, jet);
        // Quotes inside a quoted field are doubled, so the first name reads Clark "Y". The note of
        // id 4 holds a line break and a tab, which must not end the row or the field, and its last
        // two fields are empty.
        WriteBytes(folder / "Curvane.tsv",
                   "Id\tNome\tNote\tMaxWidth\tMaxWidthSuCorda\tMaxCamber\tMaxCamberSuCorda\tCodiceLibreria\t"
                   "IdInLibreria\n"
                   "3\t\"Clark \"\"Y\"\"\"\t\t11.7\t28\t3.4\t42\t-1\t0\n"
                   "4\t\"E 387\"\t\"two\nlines\tand a tab\"\t9.1\t31\t3.8\t45\t\t\n");
        // The columns stand in another order than in the other fixture's table, so they have to be
        // found by their header names. True is 1 here, not -1.
        WriteBytes(folder / "Coordinate.tsv",
                   "X\tY\tFk_Id_Profilo\tFlagSopraSotto\n"
                   "0\t0\t3\t0\n100\t0\t3\t0\n0\t0\t3\t1\n50\t-4\t3\t1\n100\t0\t3\t1\n");
        WriteBytes(folder / "Librerie.tsv", "Codice\tNome\tDataImportazione\n1\t\"Selig\"\t2003-04-05 06:07:08\n");
        // The blank after 2.1 counts: this version is accepted, while a bare '2.1' is refused in
        // the test of bad values above.
        WriteBytes(folder / "Variabili.tsv", "Nome\tValore\n\"VersioneDB\"\t\"2.1 \"\n");
        // The script adds its arguments to the file calls, each followed by '|', one line per run.
        // The empty loop leaves the last argument in $last, which is the table name, and that
        // table's .tsv file goes to the output.
        WriteBytes(folder / "mdb-export", "#!/bin/sh\nprintf '%s|' \"$@\" >> \"" + folder / "calls" +
                                              "\"\necho >> \"" + folder / "calls" + "\"\nfor last; do :; done\n"
                                              "cat \"" + folder.path() + "/$last.tsv\"\n");
        // Without the right to execute it, the script could not be run as a program.
        std::filesystem::permissions(folder / "mdb-export", std::filesystem::perms::owner_all);
    }

    TestFolder folder;
    std::string access = folder / "Old.mdb";
    std::string library = folder / "Old.db";
    // The test folder comes first, so the script is found before any installed mdb-export; the
    // system folders stay because the script needs cat.
    ScopedEnv path{"PATH", folder.path() + ":/usr/bin:/bin"};
    CRecordingReporter reporter;
    CScopedReporter scopedReporter{reporter};
};

TEST_F(MdbExportFallbackTest, ReadsEachTableTheDriverRefuses)
{
    ASSERT_TRUE(ImportAccessFile(access.c_str(), library.c_str()));
    EXPECT_TRUE(reporter.messages.empty());
    const std::string calls = ReadBytes(folder / "calls");
    // The first line of calls shows that Variabili, with the version, is read before the other
    // tables. The date formats asked for give the form used in Librerie.tsv, as in 2003-04-05
    // 06:07:08.
    EXPECT_EQ(calls.substr(0, calls.find('\n')),
              "-d|\t|-D|%Y-%m-%d %H:%M:%S|-T|%Y-%m-%d %H:%M:%S|" + access + "|Variabili|");
    EXPECT_EQ(IsValidAirfoilLibrary(library.c_str()), 1);

    CDatabase database;
    database.OpenFile(library.c_str(), CDatabase::FileMode::OpenExisting);
    CProfilo clark;
    ASSERT_EQ(clark.LoadByName("Clark \"Y\"", false, database), 1);
    EXPECT_EQ(clark.m_id, 3);
    EXPECT_EQ(Points(clark.m_upper), (std::vector<XY>{{0, 0}, {100, 0}}));
    EXPECT_EQ(Points(clark.m_lower), (std::vector<XY>{{0, 0}, {50, -4}, {100, 0}}));
    // This airfoil has no rows in Coordinate.tsv and no library code, and is imported all the
    // same.
    CProfilo eppler;
    ASSERT_EQ(eppler.LoadByName("E 387", true, database), 1);
    EXPECT_EQ(eppler.m_note, "two\nlines\tand a tab");
}

TEST_F(MdbExportFallbackTest, DamagedExportIsRefusedWithAMessage)
{
    // Each case replaces one table's file and leaves the others whole, so the message must name
    // the table that was spoiled.
    const struct {
        const char* table;
        const char* text;
        const char* message;
    } cases[] = {
        {"Coordinate.tsv", "X\tY\tFk_Id_Profilo\n0\t0\t3\n", "the table Coordinate has no column FlagSopraSotto"},
        {"Coordinate.tsv", "X\tY\tFk_Id_Profilo\tFlagSopraSotto\n0\t0\n", "row 1 of table Coordinate has 2 fields, its header 4"},
        {"Curvane.tsv", "Id\tNome\n5\t\"open", "mdb-export left a text of table Curvane unclosed"},
        {"Librerie.tsv", "", "mdb-export wrote no header for the table Librerie"},
        {"Variabili.tsv", "Nome\tValore\n\"VersioneDB\"x\t\"2.1 \"\n", "mdb-export wrote text after a quoted field of table Variabili"},
    };
    for (const auto& [table, text, message] : cases) {
        // Kept so that the table can be put back; a later case then fails by its own fault and not
        // by an earlier one.
        const std::string kept = ReadBytes(folder / table);
        WriteBytes(folder / table, text);
        reporter.messages.clear();
        EXPECT_FALSE(ImportAccessFile(access.c_str(), library.c_str())) << message;
        ASSERT_EQ(reporter.messages.size(), 1u) << message;
        EXPECT_NE(reporter.messages[0].text.Find(message), -1) << reporter.messages[0].text;
        EXPECT_FALSE(std::filesystem::exists(library));
        WriteBytes(folder / table, kept);
    }
    // Last case: no mdb-export at all. The script is removed and PATH holds just the test folder,
    // so an installed copy cannot step in. The message then has to carry the driver's own refusal.
    std::filesystem::remove(folder / "mdb-export");
    const ScopedEnv noExport{"PATH", folder.path()};
    reporter.messages.clear();
    EXPECT_FALSE(ImportAccessFile(access.c_str(), library.c_str()));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("Couldn't parse SQL"), -1) << reporter.messages[0].text;
}

}  // namespace
