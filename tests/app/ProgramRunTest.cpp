#include "app/MainFrame.h"
#include "core/Globals.h"
#include "platform/HandOverChannel.h"
#include "platform/ProcessLauncher.h"
#include "platform/UserFolders.h"

#include "ShellFixture.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

// The program started as its own process, on Qt's offscreen platform, by a
// user who has not chosen a language yet: the language choice waits for an
// answer, as a message of the start-up may.
class FirstStartTest : public ShellTest {
protected:
    void TearDown() override
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            WaitForProcess(pid);
        }
        ShellTest::TearDown();
    }

    bool Launch()
    {
        const auto started = StartProcess(VELMORA_PROGRAM, {"-platform", "offscreen"});
        if (started)
            pid = *started;
        return started.has_value();
    }

    // Whether the process has its own handler for the signal yet.
    static bool Catches(int pid, int signal)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u;
        return false;
    }

    // The exit code once the process ends within the time; nothing when it
    // ends by a signal or is still running then.
    std::optional<int> EndedWithin(std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = -1;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }

    int pid = -1;
};

// The same program started by a user who chose English before.
class ProgramRunTest : public FirstStartTest {
protected:
    void SetUp() override
    {
        FirstStartTest::SetUp();
        ChooseLanguage(1);
    }

    // Starts the program and waits until it takes hand-overs (its start-up is done).
    bool Run()
    {
        if (!Launch())
            return false;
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

TEST_F(FirstStartTest, TerminationSignalDuringTheLanguageChoiceEndsTheStartUp)
{
    ASSERT_TRUE(Launch());
    for (int i = 0; i < 3000 && !Catches(pid, SIGTERM); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Catches(pid, SIGTERM));
    ::kill(pid, SIGTERM);
    EXPECT_EQ(EndedWithin(std::chrono::seconds(30)), std::optional<int>(0));
    // Nothing was chosen: the next start asks again.
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileInt("Impostazioni", "CodLingua", -1), -1);
    const std::string socket = PrivateRuntimeFolder() + CVelmoraApp::kProfileName + ".sock";
    EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace
