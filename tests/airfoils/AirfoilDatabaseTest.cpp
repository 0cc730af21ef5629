/*
 * Checks how airfoil library files are made, opened, validated and read, against real database
 * files in a temporary folder. The first fixture points the global library folder at that folder
 * and drives the shared database through open, get and close. Its tests alter libraries with a
 * separate connection, then ask whether they still count as valid. The later tests start from a
 * library that is already open and read its tables through the table classes. A recording reporter
 * stands in for message boxes, so a test can also require silence.
 */
#include "airfoils/AirfoilDatabase.h"
#include "airfoils/AirfoilLibrarySchema.h"
#include "airfoils/LibraryCombo.h"
#include "airfoils/TableLibrerie.h"
#include "airfoils/TableVariabili.h"

#include "core/Globals.h"

#include "platform/Reporter.h"
#include "platform/db/DBRowReader.h"
#include "platform/db/Database.h"

#include "AirfoilLibraryFixture.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The airfoil-library folder in a temporary folder, and the messages shown.
class AirfoilFolderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists by now. The path is handed
    // over with a closing slash.
    AirfoilFolderTest() { g_AirfoilLibraryFolder = (folder.path() + "/").c_str(); }
    ~AirfoilFolderTest() override
    {
        // The destructor body runs before the members are destroyed, so the shared database is
        // closed while its folder and the reporter still exist.
        CloseAirfoilDatabase();
        // The folder name is a global: left set, it would carry this test's path into the next
        // one.
        g_AirfoilLibraryFolder.Empty();
    }

    // A library of the four tables whose version row reads `version`.
    std::string MakeLibrary(const char* name, const char* version)
    {
        const std::string path = folder / name;
        CDatabase database;
        database.OpenFile(path.c_str(), CDatabase::FileMode::CreateIfMissing);
        CreateAirfoilTables(database);
        // UPDATE changes existing rows and adds none, so this relies on CreateAirfoilTables having
        // written the VersioneDB row.
        database.ExecuteSQL("UPDATE [Variabili] SET [Valore] = ? WHERE [Nome] = ?", {version, "VersioneDB"});
        return path;
    }

    // A default-made iterator marks the end of the directory. Subfolders are not entered, and a
    // side file left by the database would be counted too.
    size_t FileCount() const { return size_t(std::distance(std::filesystem::directory_iterator(folder.path()), {})); }

    TestFolder folder;
    CRecordingReporter reporter;
    // Declared after the reporter it refers to, so it is destroyed first.
    CScopedReporter scopedReporter{reporter};
};

TEST_F(AirfoilFolderTest, DefaultLibraryIsMadeOnFirstUseWithItsTablesAndVersion)
{
    EXPECT_EQ(GetDefaultLibraryPath().str(), folder / "Airfoils.db");
    // Asking for the database does not open it: the pointer stays null until OpenAirfoilDatabase
    // has run, and is null again after the close.
    EXPECT_EQ(GetAirfoilDatabase(), nullptr);
    ASSERT_EQ(OpenAirfoilDatabase(GetDefaultLibraryPath()), 1);
    CDatabase* database = GetAirfoilDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->IsOpen());
    // SQLite makes sqlite_sequence by itself for AUTOINCREMENT columns, so it is left out. The
    // ORDER BY fixes the order that the comparison below expects.
    const auto tables = database->Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                                        "'sqlite_sequence' ORDER BY name");
    std::vector<std::string> names;
    while (tables->MoveNext())
        names.push_back(tables->GetText(0).str());
    EXPECT_EQ(names, (std::vector<std::string>{"Coordinate", "Curvane", "Librerie", "Variabili"}));
    CString version;
    EXPECT_TRUE(CTableVariabili(*database).GetValue("VersioneDB", version));
    EXPECT_EQ(version, "velmora 1.0");
    CloseAirfoilDatabase();
    EXPECT_EQ(GetAirfoilDatabase(), nullptr);

    // Validation runs on the closed file, and the count after it shows that neither making nor
    // checking the library left a second file behind.
    EXPECT_EQ(IsValidAirfoilLibrary(GetDefaultLibraryPath()), 1);
    EXPECT_EQ(FileCount(), 1u);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AirfoilFolderTest, ValidLibrariesCarryAKnownVersionAndTheirTables)
{
    // The blank matters: "2.1 " passes and "2.1" does not, while "velmora 1.0" passes and the same
    // text with a trailing blank fails.
    const struct {
        const char* version;
        int valid;
    } versions[] = {{"2.1 Pro", 1}, {"2.1 ", 1}, {"velmora 1.0", 1}, {"2.1", 0}, {"velmora 1.0 ", 0}, {"", 0}};
    int n = 0;
    for (const auto& [version, valid] : versions) {
        // The counter gives each version a file of its own, v0.db onwards, so no case meets the
        // tables of the one before.
        const std::string path = MakeLibrary(("v" + std::to_string(n++) + ".db").c_str(), version);
        EXPECT_EQ(IsValidAirfoilLibrary(path.c_str()), valid) << "'" << version << "'";
    }

    const std::string noVersion = MakeLibrary("noversion.db", "velmora 1.0");
    const std::string noCoordinates = MakeLibrary("nocoordinates.db", "velmora 1.0");
    const std::string oddColumns = MakeLibrary("oddcolumns.db", "velmora 1.0");
    {
        // One connection is pointed at the three files in turn. The block ends its life before the
        // files are checked.
        CDatabase database;
        database.OpenFile(noVersion.c_str(), CDatabase::FileMode::OpenExisting);
        database.ExecuteSQL("DELETE FROM [Variabili]");
        database.OpenFile(noCoordinates.c_str(), CDatabase::FileMode::OpenExisting);
        database.ExecuteSQL("DROP TABLE [Coordinate]");
        database.OpenFile(oddColumns.c_str(), CDatabase::FileMode::OpenExisting);
        // The table comes back under its right name but with two columns, so a check of table
        // names alone would accept this library.
        database.ExecuteSQL("DROP TABLE [Curvane]");
        database.ExecuteSQL("CREATE TABLE [Curvane] ([Id] INTEGER, [Nome] VARCHAR(255))");
    }
    WriteBytes(folder / "text.db", "Not a database, though its name says so.\n");
    WriteBytes(folder / "empty.db", "");
    // Opening and validating answer different questions: the damaged files here open with 1 yet
    // are not valid. A caller that needs a usable library has to ask IsValidAirfoilLibrary as
    // well.
    for (const std::string& path : {noVersion, noCoordinates, oddColumns, folder / "text.db", folder / "empty.db",
                                    folder / "missing.db"}) {
        EXPECT_EQ(IsValidAirfoilLibrary(path.c_str()), 0) << path;
        EXPECT_EQ(OpenAirfoilDatabase(path.c_str()), path.ends_with("missing.db") ? 0 : 1) << path;
    }
    // Unlike the default library, a missing file named by the caller is not created by the attempt
    // to open it.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
    EXPECT_EQ(ReadBytes(folder / "text.db"), "Not a database, though its name says so.\n");
    EXPECT_TRUE(reporter.messages.empty());
}

// The driver reads the path up to a ';' and does not understand braces: it
// would open, or make, another file than the one named.
TEST_F(AirfoilFolderTest, PathsTheDriverCannotBeGivenAreRefusedWithAMessage)
{
    // The name is chosen for the first case below: "x;y.db" cut at the semicolon leaves "x", a
    // valid library, so a cut path would open without any error.
    const std::string real = MakeLibrary("x", "velmora 1.0");
    for (const std::string& path : {folder / "x;y.db", folder / "{x}.db", folder / "x}.db"}) {
        reporter.messages.clear();
        EXPECT_EQ(OpenAirfoilDatabase(path.c_str()), 0) << path;
        EXPECT_EQ(IsValidAirfoilLibrary(path.c_str()), 0) << path;
        // One message comes from the open and one from the validation, which is why the list is
        // cleared for each path.
        ASSERT_EQ(reporter.messages.size(), 2u) << path;
        EXPECT_EQ(reporter.messages[0].text,
                  CString::Formatted("The airfoil library '%s' cannot be opened: its path holds ';', '{' or '}'",
                                     path.c_str()));
    }
    // The library made at the start is still the sole file, so no refused path created one under a
    // shortened name.
    EXPECT_EQ(FileCount(), 1u);
}

// Keeps each entry as its text and its item data, in the order added, so a fill can be compared as
// a list of pairs.
class CRecordedCombo : public ILibraryCombo {
public:
    int AddString(const CString& text) override
    {
        // The -1 stays in place if the fill never sets the data, which would show up in the
        // comparison.
        items.push_back({text.str(), -1});
        return int(items.size()) - 1;
    }
    void SetItemData(int index, int data) override { items[size_t(index)].second = data; }

    std::vector<std::pair<std::string, int>> items;
};

TEST_F(AirfoilLibraryTest, LibraryComboListsTheImportedLibrariesByCode)
{
    CRecordedCombo combo;
    // An empty table is a success with nothing listed, as opposed to the dropped table at the end,
    // which returns false.
    EXPECT_TRUE(CTableLibrerie(database).FillLibraryCombo(combo));
    EXPECT_TRUE(combo.items.empty());
    // The codes go in out of order and with two that are not positive. The list must come out as 1
    // then 3, without 0 and -1.
    for (const int code : {3, 0, 1, -1})
        database.ExecuteSQL("INSERT INTO [Librerie] ([Codice], [Nome], [DataImportazione]) VALUES (?, ?, ?)",
                            {code, "lib", "2003-04-05 06:07:08"});
    EXPECT_TRUE(CTableLibrerie(database).FillLibraryCombo(combo));
    EXPECT_EQ(combo.items, (std::vector<std::pair<std::string, int>>{{"the airfoils of the library N.1", 1},
                                                                     {"the airfoils of the library N.3", 3}}));
    database.ExecuteSQL("DROP TABLE [Librerie]");
    EXPECT_FALSE(CTableLibrerie(database).FillLibraryCombo(combo));
    // The failed fill leaves the two earlier entries alone.
    EXPECT_EQ(combo.items.size(), 2u);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AirfoilLibraryTest, VariableOfNoRowLeavesTheValueEmpty)
{
    // Starts non-empty so that the test can tell a cleared value from one that was never touched.
    CString value = "stale";
    EXPECT_FALSE(CTableVariabili(database).GetValue("Nope", value));
    EXPECT_TRUE(value.IsEmpty());
    // Both texts hold a quote. They must pass as bound values, since pasted into the statement
    // they would end its string early.
    database.ExecuteSQL("INSERT INTO [Variabili] ([Nome], [Valore]) VALUES (?, ?)", {"O'Brien", "x'; --"});
    EXPECT_TRUE(CTableVariabili(database).GetValue("O'Brien", value));
    EXPECT_EQ(value, "x'; --");
}

}  // namespace
