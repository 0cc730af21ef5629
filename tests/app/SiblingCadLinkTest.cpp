/*
 * Follows a drawing on its way to the sibling CAD program. OpenInCad hands the path to a running
 * instance that listens, starts the program named in the settings, or leaves the file to xdg-open.
 * Shell scripts at the front of PATH take the place of the two programs and record their arguments
 * under m_root, where Heard waits for them.
 */
#include "app/SiblingCadLink.h"
#include "platform/HandOverChannel.h"
#include "platform/SettingsStore.h"

#include "ShellFixture.h"

#include <poll.h>
#include <thread>

namespace {

class SiblingCadLinkTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        std::filesystem::create_directories(bin);
        for (const char* name : {"xdg-open", "graviel-pro"}) {
            WriteBytes(bin + "/" + name, std::string("#!/bin/sh\nprintf '%s\\n' \"$@\" > '") + (m_root / name).string() + "'\n");
            std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
        }
    }

    // The stand-in writes its arguments a line each; the file shows up before
    // the line is complete, so wait for the line's end.
    std::string Heard(const char* name)
    {
        const auto file = m_root / name;
        std::string heard;
        // At most 500 waits of 10 ms, about five seconds; after that whatever has been read is
        // returned and the comparison in the test fails.
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(file) && !(heard = ReadBytes(file)).empty() && heard.back() == '\n')
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return heard;
    }

    // Must stay declared before path, whose initialiser reads it; members are initialised in the
    // order of declaration.
    std::string bin = (m_root / "bin").string();
    ScopedEnv path{"PATH", bin + ":/usr/bin:/bin"};
};

TEST_F(SiblingCadLinkTest, WithoutTheProgramTheDesktopOpensTheFile)
{
    CSiblingCadLink link;
    EXPECT_FALSE(link.IsAvailable());
    const std::string drawing = (m_root / "part.dxf").string();
    WriteBytes(drawing, "0\nEOF\n");
    link.OpenInCad(drawing.c_str());
    EXPECT_EQ(Heard("xdg-open"), drawing + "\n");
}

TEST_F(SiblingCadLinkTest, InstalledProgramIsStartedWithTheFile)
{
    CSettingsStore("GravielPro").WriteProfileString("Installazione", "ExeFileName", (bin + "/graviel-pro").c_str());
    CSiblingCadLink link;
    EXPECT_TRUE(link.IsAvailable());
    EXPECT_EQ(link.GetInstalledPath(), (bin + "/graviel-pro").c_str());
    // Blanks, a semicolon and $(...) must arrive as one argument on one line; a shell on the way
    // would split or expand them.
    link.OpenInCad("/tmp/with blanks; and $(marks).dxf");
    EXPECT_EQ(Heard("graviel-pro"), "/tmp/with blanks; and $(marks).dxf\n");
}

TEST_F(SiblingCadLinkTest, FirstEditionWithAProgramWins)
{
    // Stored first, yet the other edition wins, so the link's own order decides.
    CSettingsStore("GravielLe").WriteProfileString("Installazione", "ExeFileName", "/opt/le/graviel");
    CSettingsStore("GravielCamPro").WriteProfileString("Installazione", "ExeFileName", "/opt/campro/graviel");
    EXPECT_EQ(CSiblingCadLink().GetInstalledPath(), "/opt/campro/graviel");
}

TEST_F(SiblingCadLinkTest, RunningProgramGetsThePathHandedOver)
{
    CHandOverListener running;
    ASSERT_TRUE(running.Listen(CSiblingCadLink::kHandOverName));
    std::optional<std::string> received;
    std::thread serve([&] {
        // A connection may bring no path, so up to three are accepted, each awaited for at most
        // five seconds. The thread therefore ends even if nobody knocks.
        for (int knocks = 0; knocks < 3 && !received; ++knocks) {
            pollfd waiting{running.Descriptor(), POLLIN, 0};
            if (::poll(&waiting, 1, 5000) == 1)
                received = running.AcceptPath();
        }
    });
    CSiblingCadLink link;
    link.OpenInCad("/tmp/drawing.dxf");
    // Joined before received is read, since the thread writes it.
    serve.join();
    EXPECT_EQ(received, std::optional<std::string>("/tmp/drawing.dxf"));
}

}  // namespace
