/*
 * Asks the program for a drawing in the ways a user can, by command line, hand-over from another
 * start, restart after a crash and the recent-file list, while no window can show one. In each
 * case the file is there and the user must get one explanation, except for a recent file that has
 * been deleted, which is dropped without a word. The fixture writes the drawing, and the tests
 * count the messages that the reporter collected.
 */
#include "app/MainFrame.h"
#include "platform/HandOverChannel.h"

#include "platform/widgets/MenuClicks.h"
#include "ShellFixture.h"

#include <QElapsedTimer>

#include <future>

namespace {

// The program as it is shipped now: no document kind is registered, so no
// drawing can be opened yet, however it is asked for.
class NoDocumentWindowsTest : public ShellTest {
protected:
    // The drawing must really exist, or the tests would meet the case of a missing file instead of
    // the missing window.
    void SetUp() override
    {
        ShellTest::SetUp();
        ChooseLanguage(1);
        WriteBytes(drawing, "drawing");
    }

    // Messages that say why the drawing did not open.
    int Explanations() const
    {
        int count = 0;
        for (const auto& message : reporter.messages)
            count += message.text.Find("no window of this version of Velmora opens") >= 0 ? 1 : 0;
        return count;
    }

    // Sends from a second thread while this one keeps processing events, because the program under
    // test lives in this thread and could not answer if it were blocked. The loop gives up after 8
    // seconds; get() then waits for the sender's own result.
    bool HandOver(const std::string& path)
    {
        auto sent = std::async(std::launch::async, [path] { return SendHandOver(CVelmoraApp::kProfileName, path); });
        QElapsedTimer clock;
        clock.start();
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && clock.elapsed() < 8000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ProcessEvents();
        return sent.get();
    }

    // Set while the fixture is constructed, before SetUp runs, so m_root has to be ready by then.
    std::string drawing = (m_root / "rib.kv1").string();
};

// Two files give a single message, which names the first one, and the main window still opens.
TEST_F(NoDocumentWindowsTest, CommandLineFilesAreExplainedOnce)
{
    const std::string second = (m_root / "wing.dxf").string();
    WriteBytes(second, "0\nEOF\n");
    app = std::make_unique<CVelmoraApp>();
    app->SetCommandLine({drawing.c_str(), second.c_str()});
    ASSERT_TRUE(app->InitInstance());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(Explanations(), 1);
    EXPECT_NE(reporter.messages[0].text.Find(drawing.c_str()), -1);
    EXPECT_TRUE(app->GetMainFrame()->IsWindowVisible());
}

TEST_F(NoDocumentWindowsTest, HandedOverFileIsExplained)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(HandOver(drawing));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(Explanations(), 1);
}

// The three answers go to the crash dialogs, with Yes to re-opening the drawings. The explanation
// comes as the fourth message, after that choice.
TEST_F(NoDocumentWindowsTest, CrashCopiesAreExplainedAfterTheCrashReport)
{
    const std::string log = (m_root / "log.txt").string();
    WriteBytes(log, "EXCEPTION code: EXCEPTION_ACCESS_VIOLATION\n");
    reporter.answers = {Answer::Ok, Answer::No, Answer::Yes};
    app = std::make_unique<CVelmoraApp>();
    app->SetCommandLine({"--crashed", log.c_str(), drawing.c_str()});
    ASSERT_TRUE(app->InitInstance());
    ASSERT_EQ(reporter.messages.size(), 4u);
    EXPECT_EQ(Explanations(), 1);
    EXPECT_NE(reporter.messages.back().text.Find(drawing.c_str()), -1);
}

TEST_F(NoDocumentWindowsTest, RecentFileIsExplainedAndStaysInTheList)
{
    ASSERT_TRUE(Start());
    app->AddToRecentFileList(drawing.c_str());
    ClickMenuItem(*app->GetMainFrame(), "File", "&1 rib.kv1");
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(Explanations(), 1);
    ASSERT_EQ(app->GetRecentFileList()->GetSize(), 1);
    // The second click adds no message: the count stays at 1 from the first.
    ClickMenuItem(*app->GetMainFrame(), "File", "&1 rib.kv1");
    EXPECT_EQ(reporter.messages.size(), 1u);
    // The program is ended first, so that the list is read from the settings as the next start
    // would find it.
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileString("Recent File List", "File1"),
              CString(drawing));
}

TEST_F(NoDocumentWindowsTest, RecentFileThatIsGoneLeavesTheListSilently)
{
    ASSERT_TRUE(Start());
    app->AddToRecentFileList(drawing.c_str());
    // Removed after it was added, so the entry is valid at first and its file is missing at the
    // moment of the click.
    std::filesystem::remove(drawing);
    ClickMenuItem(*app->GetMainFrame(), "File", "&1 rib.kv1");
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(app->GetRecentFileList()->GetSize(), 0);
}

}  // namespace
