/*
 * Starts real programs and checks what reaches them and what comes back: arguments, descriptors,
 * exit codes and output. The fixture writes two shell scripts, echo-args and xdg-open, into its
 * own folder and puts that folder first on PATH, so they are found before an installed program of
 * the same name. The scripts record their arguments in files, which a test reads at once after
 * SpawnAndWait but has to wait for after a detached start. IsWebAddress is checked separately,
 * without starting anything.
 */
#include "platform/DesktopOpener.h"
#include "platform/ProcessLauncher.h"

#include "support/TestFolder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// A program that writes each argument it gets on a line of its own.
class ProcessLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The quoted $@ keeps each argument whole, so one with blanks or an empty one still gets
        // exactly one line.
        WriteScript("echo-args", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (folder / "args") + "\"\n");
        WriteScript("xdg-open", "printf '%s\\n' \"$@\" > \"" + (folder / "opened") + "\"\n");
    }

    void WriteScript(const std::string& name, const std::string& body)
    {
        WriteBytes(folder / name, "#!/bin/sh\n" + body);
        // Without the execute permission the script could not be started by name.
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
    }

    // What a detached program wrote, once it has written it.
    std::string WaitForFile(const std::string& name)
    {
        // Waits up to 500 times 10 ms, about five seconds. The shell creates the output file
        // before the program writes to it, so the short sleep after the loop leaves time for the
        // contents.
        for (int i = 0; i < 500 && !std::filesystem::exists(folder / name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ReadBytes(folder / name);
    }

    TestFolder folder;
    // Has to come after folder, whose path it uses. The system folders stay on PATH because the
    // tests also run sh, printf, yes and head.
    ScopedEnv path{"PATH", folder.path() + ":/usr/bin:/bin"};
};

TEST_F(ProcessLauncherTest, ArgumentsArriveAsGivenWithoutAShell)
{
    // A shell would split, run, expand or unquote these. The empty last argument shows up as the
    // blank line at the end of the file.
    const std::vector<std::string> args = {"two words", "a;rm -rf x", "$(id)", "'quoted\"", "*", ""};
    ASSERT_EQ(SpawnAndWait("echo-args", args), 0);
    EXPECT_EQ(ReadBytes(folder / "args"), "two words\na;rm -rf x\n$(id)\n'quoted\"\n*\n\n");
}

TEST_F(ProcessLauncherTest, ExitCodeIsReturned)
{
    EXPECT_EQ(SpawnAndWait("sh", {"-c", "exit 3"}), 3);
}

TEST_F(ProcessLauncherTest, OutputIsGatheredWhenTheProgramSucceeds)
{
    EXPECT_EQ(SpawnAndRead("printf", {"%s|%s\\n", "a b", "$(id)"}, 100), "a b|$(id)\n");
    // The limit is inclusive: 200000 bytes pass with a limit of 200000, while one byte less gives
    // nullopt and not a shortened text.
    const auto large = SpawnAndRead("sh", {"-c", "yes x | head -c 200000"}, 200000);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->size(), 200000u);
    EXPECT_EQ(large->substr(199990), "x\nx\nx\nx\nx\n");
    EXPECT_EQ(SpawnAndRead("sh", {"-c", "yes x | head -c 200000"}, 199999), std::nullopt);
    // This program never ends by itself, so the call must give up once the limit is passed instead
    // of waiting for an exit.
    EXPECT_EQ(SpawnAndRead("sh", {"-c", "yes"}, 1 << 20), std::nullopt);
    // Output of a program that exits with an error is dropped, even though it was within the
    // limit.
    EXPECT_EQ(SpawnAndRead("sh", {"-c", "echo partial; exit 2"}, 100), std::nullopt);
    EXPECT_EQ(SpawnAndRead("no-such-program-here", {}, 100), std::nullopt);
}

TEST_F(ProcessLauncherTest, MissingProgramIsNotStarted)
{
    EXPECT_EQ(SpawnAndWait("no-such-program-here", {}), std::nullopt);
    // A failed start must reach the caller even though nobody waits for a detached program.
    EXPECT_FALSE(SpawnDetached(folder / "missing", {}));
    EXPECT_FALSE(SpawnDetached("", {}));
}

TEST_F(ProcessLauncherTest, ChildInheritsNoDescriptorAboveTheStandardThree)
{
    const int leaked = ::open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(leaked, 3);
    const std::string probe = "/proc/self/fd/" + std::to_string(leaked);
    // The exit code 1 means that the descriptor does not exist in the child. The same test on
    // descriptor 2 gives 0, which shows that the probe itself works.
    EXPECT_EQ(SpawnAndWait("sh", {"-c", "test -e " + probe}), 1);
    EXPECT_EQ(SpawnAndWait("sh", {"-c", "test -e /proc/self/fd/2"}), 0);
    ::close(leaked);
}

TEST_F(ProcessLauncherTest, DetachedProgramRuns)
{
    ASSERT_TRUE(SpawnDetached("echo-args", {"detached"}));
    EXPECT_EQ(WaitForFile("args"), "detached\n");
}

struct AddressCase {
    const char* address;
    bool web;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyHttpAndHttps)
{
    EXPECT_EQ(IsWebAddress(GetParam().address), GetParam().web) << GetParam().address;
}

// The scheme may be in either case, but something must follow the slashes. Blanks and line breaks
// are refused anywhere, and so is a leading minus, which a program could take for an option.
INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest,
                         ::testing::Values(AddressCase{"https://www.example.org/help_velmora/AUG.70.htm", true},
                                           AddressCase{"HTTP://example.org", true},
                                           AddressCase{"http://example.org/a?b=c&d=e", true},
                                           AddressCase{"https://", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"ftp://example.org", false},
                                           AddressCase{"mailto:a@example.org", false},
                                           AddressCase{"https://example.org/a b", false},
                                           AddressCase{"https://example.org/\n--help", false},
                                           AddressCase{"-https://example.org", false},
                                           AddressCase{"", false}));

TEST_F(ProcessLauncherTest, OpenerGetsTheAddressAsOneArgument)
{
    ASSERT_TRUE(OpenWithDesktop("https://example.org/a?x=1&y=2"));
    EXPECT_EQ(WaitForFile("opened"), "https://example.org/a?x=1&y=2\n");
}

TEST_F(ProcessLauncherTest, OpenerGetsAnExistingLocalFile)
{
    WriteBytes(folder / "page one.html", "<html></html>");
    ASSERT_TRUE(OpenWithDesktop(folder / "page one.html"));
    EXPECT_EQ(WaitForFile("opened"), folder / "page one.html\n");
}

TEST_F(ProcessLauncherTest, OpenerIsNotStartedForAnythingElse)
{
    // A local target has to be an existing file given by its full path, so a folder, a relative
    // name and a file: address are all refused.
    for (const std::string& target : {std::string("file:///etc/passwd"), folder / "missing.html", folder.path(),
                                     std::string("relative.html"), std::string("--help")})
        EXPECT_FALSE(OpenWithDesktop(target)) << target;
    // Gives a script started by mistake time to leave its file, or the check below could pass too
    // early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(folder / "opened"));
}

}  // namespace
