#include "app/MainFrame.h"
#include "core/Globals.h"
#include "platform/HandOverChannel.h"
#include "platform/ProcessLauncher.h"
#include "platform/UserFolders.h"

#include "ShellFixture.h"

#include <csignal>
#include <thread>

namespace {

// The program started as its own process, on Qt's offscreen platform, by a
// user who chose English before.
class ProgramRunTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ChooseLanguage(1);
    }

    void TearDown() override
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            WaitForProcess(pid);
        }
        ShellTest::TearDown();
    }

    // Starts the program and waits until it takes hand-overs (its start-up is done).
    bool Run()
    {
        const auto started = StartProcess(VELMORA_PROGRAM, {"-platform", "offscreen"});
        if (!started)
            return false;
        pid = *started;
        for (int i = 0; i < 3000 && !IsHandOverListening(CVelmoraApp::kProfileName); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return IsHandOverListening(CVelmoraApp::kProfileName);
    }

    std::optional<int> End(int signal)
    {
        ::kill(pid, signal);
        const auto code = WaitForProcess(pid);
        pid = -1;
        return code;
    }

    int pid = -1;
};

TEST_F(ProgramRunTest, TerminationSignalEndsAsExitDoes)
{
    ASSERT_TRUE(Run());
    const std::string socket = PrivateRuntimeFolder() + CVelmoraApp::kProfileName + ".sock";
    ASSERT_TRUE(std::filesystem::exists(socket));
    EXPECT_EQ(End(SIGTERM), std::optional<int>(0));
    EXPECT_FALSE(std::filesystem::exists(socket));
    ComposeUserFolders();
    const std::string settings = ReadBytes(g_SettingsFolder.str() + "Velmora.INI");
    EXPECT_NE(settings.find("LIMIT_DIALOG_SIZE"), std::string::npos);
    EXPECT_NE(settings.find("[Options]"), std::string::npos);
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileInt(CMainFrame::kBarStateSection, "Bars", 0), 1);
}

}  // namespace
