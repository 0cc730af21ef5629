/*
 * Checks that the recording database can take the place of a real connection: statements go into
 * one calls list in the order they run, results come from replies queued beforehand, and misuse
 * throws. Each test makes its own CRecordingDatabase, so no script or record carries over. Replies
 * have to be queued before the statements that use them.
 */
#include "platform/db/DBException.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/RecordingDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingDatabase, RecordsStatementsValuesAndTransactionSteps)
{
    CRecordingDatabase database;
    {
        CDBTransaction transaction(database);
        // Preparing leaves no entry in calls; each Execute adds one with the full text and its own
        // values, so one prepared insert gives two entries.
        const auto insert = database.Prepare("INSERT INTO [Coordinate] VALUES (?, ?, ?, ?)");
        insert->Execute({7, 0, 0.5, 0.25});
        insert->Execute({7, 1, 0.5, CDBValue::Null()});
        transaction.Commit();
    }
    {
        // Not committed, so leaving the block is what records the ROLLBACK.
        CDBTransaction abandoned(database);
        database.ExecuteSQL("DELETE FROM [Curvane] WHERE [Id] = ?", {7});
    }
    const std::vector<CRecordingDatabase::Call> expected = {
        {"BEGIN", {}},
        {"INSERT INTO [Coordinate] VALUES (?, ?, ?, ?)", {7, 0, 0.5, 0.25}},
        {"INSERT INTO [Coordinate] VALUES (?, ?, ?, ?)", {7, 1, 0.5, CDBValue::Null()}},
        {"COMMIT", {}},
        {"BEGIN", {}},
        {"DELETE FROM [Curvane] WHERE [Id] = ?", {7}},
        {"ROLLBACK", {}},
    };
    // ASSERT, since the loop below indexes calls by the expected size.
    ASSERT_EQ(database.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(database.calls[i].sql, expected[i].sql) << i;
        EXPECT_EQ(database.calls[i].values, expected[i].values) << i;
    }
}

TEST(RecordingDatabase, AnswersWithScriptedRowsCountsAndErrors)
{
    CRecordingDatabase database;
    // Replies are taken in the order queued, one per statement: the Query gets the rows, the first
    // ExecuteSQL the 3, the second the error.
    database.ReplyRows({{12, "NACA 2412", 12.0}, {13, "O'Hare", CDBValue::Null()}});
    database.ReplyRowsChanged(3);
    database.ReplyError("disk I/O error");

    const auto rows = database.Query("SELECT [Id], [Nome], [MaxWidth] FROM [Curvane] WHERE [Nome] LIKE ?", {"%a%"});
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetInt(0), 12);
    EXPECT_EQ(rows->GetText(1), "NACA 2412");
    EXPECT_EQ(rows->GetDouble(2), 12.0);
    ASSERT_TRUE(rows->MoveNext());
    EXPECT_EQ(rows->GetText(1), "O'Hare");
    EXPECT_TRUE(rows->IsNull(2));
    EXPECT_FALSE(rows->MoveNext());

    EXPECT_EQ(database.ExecuteSQL("DELETE FROM [Coordinate] WHERE [Fk_Id_Profilo] = ?", {12}), 3);
    try {
        database.ExecuteSQL("DELETE FROM [Curvane] WHERE [Id] = ?", {12});
        FAIL() << "the scripted error was not thrown";
    } catch (const CDBException& error) {
        EXPECT_EQ(error.m_strError, "disk I/O error");
    }
    // Once the script is used up: no rows, one row changed.
    EXPECT_FALSE(database.Query("SELECT 1")->MoveNext());
    EXPECT_EQ(database.ExecuteSQL("DELETE FROM t"), 1);
    // Two queries and three ExecuteSQL calls; the one that threw is counted too.
    EXPECT_EQ(database.calls.size(), 5u);
}

TEST(RecordingDatabase, RefusesValuesTheRealConnectionRefuses)
{
    CRecordingDatabase database;
    EXPECT_THROW(database.ExecuteSQL("DELETE FROM t WHERE a = ? AND b = ?", {1}), CDBException);
    // The explicit length 3 keeps the zero byte inside the value; built from the bare literal, the
    // string would end at "a".
    EXPECT_THROW(database.Query("SELECT a FROM t WHERE b = ?", {std::string("a\0b", 3)}), CDBException);
    EXPECT_THROW(database.CommitTrans(), CDBException);
    database.BeginTrans();
    EXPECT_THROW(database.BeginTrans(), CDBException);
    // Only the first BeginTrans left an entry: refused calls are not recorded.
    EXPECT_TRUE(database.calls.size() == 1 && database.calls[0].sql == "BEGIN");
}

}  // namespace
