/*
 * Checks how messages and progress reach the current reporter, and how message texts are looked up
 * by id. The reporter tests install a recording reporter through a scope object, call
 * AfxMessageBox or Reporter(), then read back what was recorded. The string tests add rows to a
 * table that outlives a single test, so each test that registers rows uses ids of its own.
 */
#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Reporter, RecordingReporterRecordsAndAnswersInOrder)
{
    CRecordingReporter rec;
    // Answers are taken from the front: the first box gets No, the second Cancel, and the third
    // finds the queue empty.
    rec.answers = {Answer::No, Answer::Cancel};
    {
        CScopedReporter scope(rec);
        EXPECT_EQ(&Reporter(), &rec);
        EXPECT_EQ(AfxMessageBox("first?", MessageKind::Question), Answer::No);
        EXPECT_EQ(Reporter().ShowMessage("second", MessageKind::Error, "Caption"), Answer::Cancel);
        EXPECT_EQ(AfxMessageBox("third"), Answer::Ok) << "an empty queue answers Ok";
        EXPECT_TRUE(Reporter().Progress(50, "Loading in progress..."));
        // Progress hands keepGoing back to its caller as the sign to go on or stop. The refused
        // call is still recorded, which makes two entries below.
        rec.keepGoing = false;
        EXPECT_FALSE(Reporter().Progress(60, "Loading in progress..."));
    }
    EXPECT_NE(&Reporter(), &rec) << "the scope puts the previous reporter back";

    ASSERT_EQ(rec.messages.size(), 3u);
    EXPECT_EQ(rec.messages[0].text.str(), "first?");
    EXPECT_EQ(rec.messages[0].kind, MessageKind::Question);
    EXPECT_EQ(rec.messages[1].caption.str(), "Caption");
    // The third box named no kind, so this is the default kind of AfxMessageBox.
    EXPECT_EQ(rec.messages[2].kind, MessageKind::Warning);
    ASSERT_EQ(rec.progress.size(), 2u);
    EXPECT_EQ(rec.progress[1].first, 60);
}

TEST(Reporter, ScopesNest)
{
    CRecordingReporter outer, inner;
    CScopedReporter a(outer);
    {
        CScopedReporter b(inner);
        AfxMessageBox("to inner");
    }
    AfxMessageBox("to outer");
    EXPECT_EQ(inner.messages.size(), 1u);
    EXPECT_EQ(outer.messages.size(), 1u);
}

TEST(Reporter, DefaultAnswersYesToQuestions)
{
    // A null reporter selects the built-in default, which answers without a user: Yes to a
    // question, Ok to plain information.
    SetReporter(nullptr);
    // The default reporter writes its texts to stderr, so the capture must start before the first
    // message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Reporter().ShowMessage("Overwrite?", MessageKind::Question), Answer::Yes);
    EXPECT_EQ(Reporter().ShowMessage("Done", MessageKind::Info), Answer::Ok);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Overwrite?"), std::string::npos);
    EXPECT_TRUE(Reporter().Progress(10, "x"));
}

TEST(StringTable, FileErrorTexts)
{
    EXPECT_EQ(LoadResString(61456).str(), "Failure on %s\n");
    EXPECT_EQ(LoadResString(61462).str(), "Invalid file handle ");
    EXPECT_EQ(LoadResString(61467).str(), "This file is probably locked by another application, I cannot write it");
    EXPECT_EQ(LoadResString(62458).str(), "Unhandled error");
    EXPECT_TRUE(LoadResString(1).IsEmpty());
    EXPECT_FALSE(HasResString(1));
}

TEST(StringTable, EnglishRowsAreSortedAndUnique)
{
    size_t n = 0;
    const StringRow* rows = EnglishStringRows(n);
    ASSERT_GT(n, 0u);
    // Strictly rising ids prove order and uniqueness in one pass. Starting at 1 keeps rows[i - 1]
    // in range.
    for (size_t i = 1; i < n; ++i)
        EXPECT_LT(rows[i - 1].id, rows[i].id) << "row " << i;
}

TEST(StringTable, RegisteredRowsAreFoundAndMessageBoxLoadsThem)
{
    // Static storage keeps the rows valid after the test ends, whether or not the table holds on
    // to the pointer.
    static const StringRow extra[] = {{4000001, "Hello %s"}, {4000002, "Bye"}};
    RegisterStrings(extra, 2);
    EXPECT_TRUE(HasResString(4000002));
    EXPECT_EQ(LoadResString(4000001).str(), "Hello %s");

    CRecordingReporter rec;
    CScopedReporter scope(rec);
    // The unsigned id selects the overload that loads its text from the table, here "Bye".
    AfxMessageBox(4000002u, MessageKind::Info);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text.str(), "Bye");
    EXPECT_EQ(rec.messages[0].kind, MessageKind::Info);
}

TEST(StringTable, DefaultRowsNeverReplaceRowsAlreadyThere)
{
    static const StringRow translated[] = {{4000011, "Ciao"}};
    static const StringRow defaults[] = {{4000011, "Hello"}, {4000012, "Bye"}};
    // The translation goes in first: id 4000011 keeps "Ciao", while 4000012 was still free and
    // takes the default "Bye".
    RegisterStrings(translated, 1);
    RegisterDefaultStrings(defaults, 2);
    EXPECT_EQ(LoadResString(4000011).str(), "Ciao");
    EXPECT_EQ(LoadResString(4000012).str(), "Bye");
}

}  // namespace

namespace {

// A worker's own reporter takes what the worker says, scoped reporters on
// the worker included, and the other threads' reporter hears none of it.
TEST(Reporter, AThreadReporterKeepsTheWorkersMessagesToItself)
{
    CRecordingReporter shared;
    CScopedReporter sharedScope(shared);
    CRecordingReporter own;
    CRecordingReporter inner;
    std::thread worker([&] {
        const CThreadReporter scope(own);
        AfxMessageBox("from the worker");
        {
            CScopedReporter nested(inner);
            AfxMessageBox("nested");
        }
        AfxMessageBox("after the nested scope");
    });
    // Joining first makes the worker's writes visible here, so the recorded messages can be read
    // without a lock.
    worker.join();
    AfxMessageBox("from the main thread");
    ASSERT_EQ(own.messages.size(), 2u);
    EXPECT_EQ(own.messages[1].text.str(), "after the nested scope");
    ASSERT_EQ(inner.messages.size(), 1u);
    ASSERT_EQ(shared.messages.size(), 1u);
    EXPECT_EQ(shared.messages[0].text.str(), "from the main thread");
}

}  // namespace
