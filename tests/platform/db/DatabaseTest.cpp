/*
 * Checks the database layer against real ODBC drivers, mostly on an SQLite file in a temporary
 * folder. Statements take values for their markers, and rows are read by calling MoveNext before
 * the typed getters. Failures arrive as CDBException, which the tests catch through Refusal to
 * compare the text. Transactions and savepoints undo their work on leaving scope unless Commit was
 * called. The last tests cover finding a driver and opening Access files.
 */
#include "platform/db/DBException.h"
#include "platform/db/DBSavepoint.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/Database.h"

#include "support/TestFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using FileMode = CDatabase::FileMode;

// What a refused call threw: its message and the driver's diagnostics.
template <class Call>
CDBException Refusal(Call call)
{
    // Runs the call and hands the exception back as a value. If nothing is thrown the test is
    // marked as failed and an empty exception is returned, so the caller's comparisons can still
    // run.
    try {
        call();
    } catch (const CDBException& error) {
        return error;
    }
    ADD_FAILURE() << "nothing was refused";
    return CDBException("");
}

// Gives each test a new database file with one table. SetUp opens it, and the members' order
// matters: the database is destroyed before the folder that holds its file.
class SqliteFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.OpenFile(path.c_str(), FileMode::CreateIfMissing);
        database.ExecuteSQL("CREATE TABLE [Curvane] ([Id] INTEGER PRIMARY KEY, [Nome] VARCHAR(255), "
                            "[Note] VARCHAR(255), [MaxWidth] FLOAT)");
    }

    // Returns the first column of the first row as an integer. MoveNext has to come first, since a
    // result starts before its first row.
    int Count(const CSqlText& sql, const DBValues& values = {})
    {
        const auto rows = database.Query(sql, values);
        EXPECT_TRUE(rows->MoveNext());
        return rows->GetInt(0);
    }

    TestFolder folder;
    std::string path = folder / "Airfoils.db";
    CDatabase database;
};

TEST_F(SqliteFile, InsertsWithValuesAndReadsThemBackTyped)
{
    const auto insert = database.Prepare("INSERT INTO [Curvane] ([Nome], [Note], [MaxWidth]) VALUES (?, ?, ?)");
    EXPECT_EQ(insert->Execute({"NACA 2412", "", 12.006}), 1);
    // Null and the empty text of the row above are different values; the read below tells them
    // apart with IsNull.
    EXPECT_EQ(insert->Execute({"Clark Y", CDBValue::Null(), 11.7}), 1);
    // An integer put into the FLOAT column reads back as -1.0, and as the integer -1 because
    // nothing is lost.
    EXPECT_EQ(insert->Execute({"E 387", "Eppler", -1}), 1);

    // The value 2 leaves rows 3 and 2, and the descending order brings "E 387" first.
    const auto rows = database.Query("SELECT [Id], [Nome], [Note], [MaxWidth] FROM [Curvane] WHERE [Id] >= ? "
                                     "ORDER BY [Id] DESC",
                                     {2});
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetInt(0), 3);
    EXPECT_EQ(rows->GetText(1), "E 387");
    EXPECT_EQ(rows->GetText(2), "Eppler");
    EXPECT_EQ(rows->GetDouble(3), -1.0);
    EXPECT_EQ(rows->GetInt(3), -1);
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetText(1), "Clark Y");
    EXPECT_TRUE(rows->IsNull(2));
    EXPECT_EQ(rows->GetDouble(3), 11.7);
    EXPECT_EQ(rows->GetText(3), "11.7");
    EXPECT_FALSE(rows->MoveNext());

    EXPECT_EQ(Count("SELECT last_insert_rowid()"), 3);
    // The count is of the rows changed: 12.006 and 11.7 are above 11.0, -1 is not. Changing no
    // row, as in the next line, is a result of 0 and no error.
    EXPECT_EQ(database.ExecuteSQL("UPDATE [Curvane] SET [Note] = ? WHERE [MaxWidth] > ?", {"thick", 11.0}), 2);
    EXPECT_EQ(database.ExecuteSQL("DELETE FROM [Curvane] WHERE [Id] = ?", {99}), 0);
}

TEST_F(SqliteFile, TextsStayDataWhateverTheyHold)
{
    const std::string texts[] = {
        "O'Brien",
        "x'; DROP TABLE [Curvane]; --",
        "\"quoted\" and [bracketed]",
        "? and ?",
        "100% _under_ \\back",
        "Flügel ∅ 3°",
        "",
        std::string(5000, 'w'),   // longer than a piece the driver hands over
    };
    // One prepared statement takes each text in turn. The texts travel as values beside the SQL,
    // so quotes, question marks and statements inside them are plain data.
    const auto insert = database.Prepare("INSERT INTO [Curvane] ([Nome]) VALUES (?)");
    for (const std::string& text : texts)
        insert->Execute({text});
    for (const std::string& text : texts) {
        const auto rows = database.Query("SELECT [Nome] FROM [Curvane] WHERE [Nome] = ?", {text});
        ASSERT_TRUE(rows->MoveNext()) << text;
        EXPECT_EQ(rows->GetText(0).str(), text);
        EXPECT_FALSE(rows->MoveNext()) << text;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane]"), int(std::size(texts)));
    // The backslash makes both underscores literal, so only the text holding "_under_" matches.
    // Unescaped, an underscore would stand for any one character.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane] WHERE [Nome] LIKE ? ESCAPE '\\'", {"%\\_under\\_%"}), 1);
}

TEST_F(SqliteFile, TextHoldingNulIsRefusedBeforeAnythingIsWritten)
{
    // The length 8 is needed to carry the NUL and what follows it; built from the literal alone,
    // the string would end at "cut".
    const CDBException error = Refusal([&] {
        database.ExecuteSQL("INSERT INTO [Curvane] ([Nome], [Note]) VALUES (?, ?)",
                            {"kept", std::string("cut\0here", 8)});
    });
    // Values are counted from 1 in this message, while the columns of a row are counted from 0.
    EXPECT_EQ(error.m_strError, "Value 2 is a text holding a NUL byte, which cannot be stored");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Curvane]"), 0);
}

TEST_F(SqliteFile, TransactionKeepsWhatCommitsAndRollsBackTheRest)
{
    // Prepared before either transaction begins and used in both.
    const auto insert = database.Prepare("INSERT INTO [Curvane] ([Nome]) VALUES (?)");
    {
        CDBTransaction transaction(database);
        insert->Execute({"kept"});
        transaction.Commit();
    }
    // The unknown table throws before Commit, and the transaction's destructor rolls back
    // "dropped" while the stack unwinds, before the catch is entered.
    try {
        CDBTransaction transaction(database);
        insert->Execute({"dropped"});
        database.ExecuteSQL("INSERT INTO [Nope] VALUES (?)", {1});
        transaction.Commit();
    } catch (const CDBException&) {
    }
    EXPECT_FALSE(database.InTransaction());
    database.Close();

    // A second connection to the closed file shows what was really stored, not what the first one
    // still had in hand.
    CDatabase reopened;
    reopened.OpenFile(path.c_str(), FileMode::OpenExisting);
    const auto rows = reopened.Query("SELECT [Nome] FROM [Curvane]");
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetText(0), "kept");
    EXPECT_FALSE(rows->MoveNext());
}

TEST_F(SqliteFile, SavepointUndoesOnlyItsStepInsideTheCallersTransaction)
{
    const auto insert = database.Prepare("INSERT INTO [Curvane] ([Nome]) VALUES (?)");
    {
        CDBTransaction transaction(database);
        insert->Execute({"before"});
        {
            CDBSavepoint step(database);
            insert->Execute({"kept step"});
            step.Commit();
        }
        // The failure undoes the work since this savepoint. The outer transaction stays open, so
        // "before" and "kept step" survive and "after" can still be added.
        try {
            CDBSavepoint step(database);
            insert->Execute({"failed step"});
            database.ExecuteSQL("INSERT INTO [Nope] VALUES (?)", {1});
            step.Commit();
        } catch (const CDBException&) {
        }
        EXPECT_TRUE(database.InTransaction());
        insert->Execute({"after"});
        transaction.Commit();
    }
    {
        // With no transaction around it, a savepoint starts one of its own. Without Commit,
        // leaving the scope undoes the row and ends that transaction.
        CDBSavepoint alone(database);
        EXPECT_TRUE(database.InTransaction());
        insert->Execute({"undone alone"});
    }
    EXPECT_FALSE(database.InTransaction());
    {
        CDBSavepoint alone(database);
        insert->Execute({"kept alone"});
        alone.Commit();
    }
    const auto rows = database.Query("SELECT [Nome] FROM [Curvane] ORDER BY [Id]");
    std::vector<std::string> names;
    while (rows->MoveNext())
        names.push_back(rows->GetText(0).str());
    EXPECT_EQ(names, (std::vector<std::string>{"before", "kept step", "after", "kept alone"}));
}

// The connection keeps statements prepared for their next use: two at once
// of the same text, and one whose table was made again, still read right.
TEST_F(SqliteFile, StatementsPreparedBeforeReadTheirRowsAgain)
{
    database.ExecuteSQL("INSERT INTO [Curvane] ([Nome]) VALUES (?), (?)", {"a", "b"});
    const CSqlText names = "SELECT [Nome] FROM [Curvane] ORDER BY [Id]";
    {
        // Both results are open at once on the same text and must keep separate positions: the
        // first stands on row "a" while the second has gone on to "b".
        const auto first = database.Query(names);
        const auto second = database.Query(names);
        ASSERT_TRUE(first->MoveNext());
        ASSERT_TRUE(second->MoveNext());
        ASSERT_TRUE(second->MoveNext());
        EXPECT_EQ(first->GetText(0), "a");
        EXPECT_EQ(second->GetText(0), "b");
    }
    // The block above has closed its results by now; SQLite refuses to drop a table that a
    // statement on the connection is still reading.
    database.ExecuteSQL("DROP TABLE [Curvane]");
    // Puts [Extra] before [Nome], which moves [Nome] from the second column to the third. A
    // statement kept from before must be compiled again to read "c" and not a column by its old
    // position.
    database.ExecuteSQL("CREATE TABLE [Curvane] ([Id] INTEGER PRIMARY KEY, [Extra] INTEGER, [Nome] VARCHAR(255))");
    database.ExecuteSQL("INSERT INTO [Curvane] ([Nome], [Extra]) VALUES (?, ?)", {"c", 7});
    const auto rows = database.Query(names);
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetText(0), "c");
    EXPECT_FALSE(rows->MoveNext());
}

TEST_F(SqliteFile, DriverRefusalsCarryTheDriversText)
{
    const struct {
        CSqlText sql;
        const char* text;
    } cases[] = {
        {"SELEC [Nome] FROM [Curvane]", "near \"SELEC\": syntax error"},
        {"SELECT [Nome] FROM [Nope]", "no such table: Nope"},
        {"DELETE * FROM [Curvane]", "syntax error"},
    };
    for (const auto& refused : cases) {
        const CDBException error = Refusal([&] { database.Query(refused.sql); });
        // Find gives -1 when the text is absent, so this asks for the driver's words anywhere in
        // the message. The next check wants 0, meaning the state begins with that text.
        EXPECT_NE(error.m_strError.Find(refused.text), -1) << error.m_strError;
        EXPECT_EQ(error.m_strStateNativeOrigin.Find("State:HY000,Native:1,Origin:[SQLite]"), 0)
            << error.m_strStateNativeOrigin;
    }
    // The number of values is compared with the markers by the layer itself, so there is a message
    // but no driver state.
    const CDBException count = Refusal([&] { database.ExecuteSQL("DELETE FROM [Curvane] WHERE [Id] = ?"); });
    EXPECT_EQ(count.m_strError,
              "The statement's markers take 1 values, 0 were given: DELETE FROM [Curvane] WHERE [Id] = ?");
    EXPECT_TRUE(count.m_strStateNativeOrigin.IsEmpty());
}

TEST_F(SqliteFile, TypedReadsRefuseWhatDoesNotConvert)
{
    database.ExecuteSQL("INSERT INTO [Curvane] ([Id], [Nome], [Note], [MaxWidth]) VALUES (?, ?, ?, ?)",
                        {1, "12.5", CDBValue::Null(), 2.5});
    const auto rows = database.Query("SELECT [Id], [Nome], [Note], [MaxWidth] FROM [Curvane]");
    // The row exists but MoveNext has not been called, so reading is refused.
    EXPECT_EQ(Refusal([&] { rows->GetInt(0); }).m_strError, "No row has been read");
    ASSERT_TRUE(rows->MoveNext());
    // A text that is a number converts to double; the first case below shows that the same text is
    // refused as an integer.
    EXPECT_EQ(rows->GetDouble(1), 12.5);
    // Each read is stored and run later, while the result still stands on its row. A value that
    // does not fit is refused and not rounded: 2.5 does not become 2.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { rows->GetInt(1); }, "Column 1 holds '12.5', not a 32-bit integer"},
        {[&] { rows->GetText(2); }, "Column 2 holds NULL, not a text"},
        {[&] { rows->GetDouble(2); }, "Column 2 holds NULL, not a number"},
        {[&] { rows->GetInt(3); }, "Column 3 holds '2.5', not a 32-bit integer"},
        {[&] { rows->GetText(4); }, "There is no column 4: the row has 4"},
    };
    for (const auto& [read, message] : cases)
        EXPECT_EQ(Refusal(read).m_strError, message);

    // 2 to the power 40 is 1099511627776, too large for 32 bits but exact in a double.
    const auto wide = database.Query("SELECT ?", {int64_t(1) << 40});
    ASSERT_TRUE(wide->MoveNext());
    EXPECT_EQ(wide->GetDouble(0), 1099511627776.0);
    EXPECT_EQ(Refusal([&] { wide->GetInt(0); }).m_strError, "Column 0 holds '1099511627776', not a 32-bit integer");
}

TEST(SqliteFileOpen, RefusesWhatItCannotOpenAndCreatesNothing)
{
    TestFolder folder;
    std::filesystem::create_directory(folder / "folder.db");
    // In the expected messages the slash binds tighter than the plus, so the path is joined before
    // the quotes are put around it.
    const struct {
        std::string path;
        FileMode mode;
        std::string message;
    } cases[] = {
        {folder / "missing.db", FileMode::OpenExisting, "The database file '" + folder / "missing.db" + "' does not exist"},
        {folder / "folder.db", FileMode::OpenExisting, "The database file '" + folder / "folder.db" + "' is not a file"},
        {folder / "x;y.db", FileMode::CreateIfMissing,
         "The database path '" + folder / "x;y.db" + "' holds ';', '{' or '}', which a connection text cannot carry"},
        {folder / "{x}.db", FileMode::CreateIfMissing,
         "The database path '" + folder / "{x}.db" + "' holds ';', '{' or '}', which a connection text cannot carry"},
        {"", FileMode::CreateIfMissing, "No database file was given"},
    };
    for (const auto& refused : cases) {
        CDatabase database;
        EXPECT_EQ(Refusal([&] { database.OpenFile(refused.path.c_str(), refused.mode); }).m_strError,
                  refused.message);
        EXPECT_FALSE(database.IsOpen());
    }
    // The parent folder is missing, and CreateIfMissing makes the file but not its folders. The
    // text after the colon is the driver's own, so only the start is compared.
    const CDBException noFolder = Refusal([&] {
        CDatabase database;
        database.OpenFile((folder / "none/new.db").c_str(), FileMode::CreateIfMissing);
    });
    EXPECT_EQ(noFolder.m_strError.Find(("The database file '" + folder / "none/new.db" + "' cannot be opened: ").c_str()), 0)
        << noFolder.m_strError;
    // The one entry is folder.db, made above; none of the refused calls left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(OdbcConnection, OpensAConnectionTextAndReportsTheDriverManager)
{
    TestFolder folder;
    CDatabase database;
    database.OpenEx(("Driver=SQLite3;Database=" + folder / "plain.db" + ";").c_str());
    EXPECT_TRUE(database.IsOpen());
    const auto rows = database.Query("SELECT ? + ?", {40, 2});
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetInt(0), 42);
    database.Close();
    EXPECT_FALSE(database.IsOpen());
    EXPECT_EQ(Refusal([&] { database.Query("SELECT 1"); }).m_strError, "The database is not open");

    // The same object is used again after Close. The driver cannot be loaded, so the error comes
    // from the driver manager and its origin names that instead of SQLite.
    const CDBException unknown = Refusal([&] { database.OpenEx("Driver=No Such Driver;Database=x;"); });
    EXPECT_NE(unknown.m_strError.Find("Can't open lib 'No Such Driver'"), -1) << unknown.m_strError;
    EXPECT_NE(unknown.m_strStateNativeOrigin.Find("Origin:[unixODBC][Driver Manager]"), -1)
        << unknown.m_strStateNativeOrigin;
}

// A driver known by name wins and its library path is not looked at. Otherwise the path is
// returned if the file exists, or an empty text if it does not.
TEST(OdbcDrivers, FoundByNameElseByLibraryPath)
{
    TestFolder folder;
    // An empty file will do, because the lookup does not load the library.
    WriteBytes(folder / "libfake.so", "");
    const struct {
        const char* name;
        std::string library;
        std::string found;
    } cases[] = {
        {"SQLite3", "/nowhere/lib.so", "SQLite3"},
        {"MDBTools", "/nowhere/lib.so", "MDBTools"},
        {"Not Installed", folder / "libfake.so", folder / "libfake.so"},
        {"Not Installed", folder / "missing.so", ""},
    };
    for (const auto& [name, library, found] : cases)
        EXPECT_EQ(FindOdbcDriver(name, library.c_str()).str(), found) << name;
}

// No Access file can be written on this system: what is tested is that files
// that are not one are refused in clear words, and that the driver is reached.
TEST(AccessFile, RefusesMissingAndForeignFilesClearly)
{
    TestFolder folder;
    WriteBytes(folder / "text.mdb", "not a database at all");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder / "missing.mdb", "The Access file '" + folder / "missing.mdb" + "' does not exist"},
        {folder / "text.mdb", "The file '" + folder / "text.mdb" + "' is not an Access database"},
    };
    for (const auto& refused : cases) {
        CDatabase database;
        EXPECT_EQ(Refusal([&] { database.OpenAccessFile(refused.path.c_str()); }).m_strError, refused.message);
        EXPECT_FALSE(database.IsOpen());
    }
}

TEST(AccessFile, DamagedFileReachesTheDriverWhichRefusesItsTables)
{
    TestFolder folder;
    // Zero bytes with the 15 characters "Standard Jet DB" at offset 4 look enough like an Access
    // file to be opened. There are no tables behind them, so the first query fails in the driver.
    std::string empty(8192, '\0');
    empty.replace(4, 15, "Standard Jet DB");
    WriteBytes(folder / "empty.mdb", empty);
    CDatabase database;
    database.OpenAccessFile((folder / "empty.mdb").c_str());
    const CDBException error = Refusal([&] { database.Query("SELECT Nome FROM Curvane"); });
    EXPECT_EQ(error.m_strError, "Couldn't parse SQL");
    // The bytes must be unchanged: opening and querying the file write nothing to it.
    EXPECT_EQ(ReadBytes(folder / "empty.mdb"), empty);
}

}  // namespace
