/*
 * Checks the table that maps commands to their short aliases, and its file, Graviel.als. Lines of
 * quoted pairs are read from a temporary folder into two maps, one for each direction, which need
 * not mirror each other once two commands claim one alias. User commands must be loaded before the
 * aliases, as some names are accepted only if they are registered. Problems with the file are
 * caught by a recording reporter, so the tests can also require silence.
 */
#include "core/CommandAliases.h"
#include "core/UserCommandTable.h"

#include "support/TempHomeFixture.h"
#include "platform/Reporter.h"

#include <fstream>
#include <iterator>
#include <string>


namespace {

class CommandAliasesTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // M_BAR is the one user command that is registered; the tests use M_FOO as the name that
        // is not.
        WriteFile(m_root / "UserCommands" / "m_bar.vbs", "Sub Go()\n");
        WriteFile(m_root / "UserCommands" / "M_BAR.ucm", "[Settings]\nScriptFileName=m_bar.vbs\nFunction=Go\n");
        userCommands.LoadUserCommands(CString((m_root / "UserCommands").string() + "/"));
    }

    // Replaces the alias file with the given text and loads it; the result is that of LoadAliases.
    bool Load(const std::string& contents)
    {
        WriteFile(m_root / "Graviel.als", contents);
        return aliases.LoadAliases(Folder(), userCommands);
    }

    CString Folder() const { return CString(m_root.string() + "/"); }

    // The marker survives when the lookup finds nothing, because a failed lookup leaves the string
    // alone. That tells a missing alias from an empty command.
    CString CommandOf(const char* alias) const
    {
        CString command("<none>");
        aliases.LookupAlias(alias, command);
        return command;
    }

    CUserCommandTable userCommands;
    CCommandAliases aliases;
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

TEST_F(CommandAliasesTest, PairsAreKeptBothWaysALaterLineWinning)
{
    ASSERT_TRUE(Load("\"LINE\",\"L\"\n"
                     "\"CIRCLE\",\"C\"\n"
                     "\"ARC\",\"C\"\n"
                     "\"M_FOO\",\"F\"\n"
                     "\"m_foo\",\"G\"\n"
                     "\"M_BAR\",\"B\"\n"
                     "\"ZOOM\",\"\"\n"
                     "\"PAN\",P\n"));
    EXPECT_EQ(CommandOf("L"), CString("LINE"));
    // ARC comes after CIRCLE and takes C, yet CIRCLE still reports C as its alias.
    EXPECT_EQ(CommandOf("C"), CString("ARC"));
    EXPECT_EQ(aliases.AliasOf("CIRCLE"), CString("C"));
    EXPECT_EQ(aliases.AliasOf("ARC"), CString("C"));
    EXPECT_EQ(CommandOf("F"), CString("<none>")) << "M_FOO.ucm was not registered";
    EXPECT_EQ(CommandOf("G"), CString("m_foo")) << "the prefix test keeps to capitals";
    EXPECT_EQ(CommandOf("B"), CString("M_BAR"));
    EXPECT_EQ(aliases.AliasOf("ZOOM"), CString());
    EXPECT_EQ(aliases.AliasOf("PAN"), CString());
    // The count is of aliases, not commands: L, C, G and B make 4, although five commands have
    // one.
    EXPECT_EQ(aliases.GetCount(), 4);
    EXPECT_TRUE(recorder.messages.empty()) << "empty and unquoted fields are skipped silently";
}

TEST_F(CommandAliasesTest, WithoutAFileThereAreNoAliasesAndNothingIsTold)
{
    ASSERT_TRUE(Load("\"LINE\",\"L\"\n"));
    std::filesystem::remove(m_root / "Graviel.als");
    EXPECT_FALSE(aliases.LoadAliases(Folder(), userCommands));
    // The aliases loaded before are gone too: loading clears the table even when there is no file
    // to read.
    EXPECT_EQ(aliases.GetCount(), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(CommandAliasesTest, SettingAnAliasReplacesTheCommandsPairBothWays)
{
    ASSERT_TRUE(Load("\"LINE\",\"L\"\n\"ARC\",\"A\"\n"));
    // The command's old alias has to go as well, or L would still start LINE.
    aliases.SetAlias("LINE", "LN");
    EXPECT_EQ(CommandOf("L"), CString("<none>"));
    EXPECT_EQ(CommandOf("LN"), CString("LINE"));
    // An empty alias removes the command's pair in both directions.
    aliases.SetAlias("ARC", "");
    EXPECT_EQ(CommandOf("A"), CString("<none>"));
    EXPECT_EQ(aliases.AliasOf("ARC"), CString());
    EXPECT_EQ(aliases.GetCount(), 1);
}

TEST_F(CommandAliasesTest, MalformedLinesArePassedOverAndToldOnce)
{
    std::string contents = "\"LINE\",\"L\"\n\"ARC\n\"CIRCLE\"\n";
    // The length is given because the text holds a zero character, at which a plain C string would
    // end.
    contents += std::string("\"ZO\0M\",\"Z\"\n", 11);
    contents += "\"PAN\",\"" + std::string(1 << 20, 'P') + "\"\n\"MOVE\",\"M\"\n";
    ASSERT_TRUE(Load(contents));
    EXPECT_EQ(aliases.GetCount(), 2);
    EXPECT_EQ(CommandOf("M"), CString("MOVE"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_GE(recorder.messages[0].text.Find("Graviel.als': 4 malformed lines were passed over (lines 2, 3, 4, 5)"),
              0)
        << recorder.messages[0].text;
}

// Reads in binary mode, so that the line ends are compared exactly as they are stored.
std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The installed file is read first and never written; the user's file is
// read over it and takes the saved aliases, which a restart reads back.
TEST_F(CommandAliasesTest, TheUsersFileOverridesTheInstalledOneAndTakesWhatIsSaved)
{
    const std::filesystem::path shared = m_root / "shared";
    const std::filesystem::path user = m_root / "user";
    WriteFile(shared / "Graviel.als", "\"LINE\",\"L\"\n\"ERASE\",\"E\"\n");
    WriteFile(user / "Graviel.als", "\"PLINE\",\"L\"\n");
    const std::string installed = Bytes(shared / "Graviel.als");
    const CString sharedFolder(shared.string() + "/");
    const CString userFolder(user.string() + "/");
    // Loads as the program starts: the first call clears the table and reads the installed file,
    // the second adds the user's file on top. In the other order the user's pairs would be lost.
    const auto start = [&] {
        aliases.LoadAliases(sharedFolder, userCommands);
        aliases.ReadAliasFile(userFolder, userCommands);
    };
    start();
    EXPECT_EQ(CommandOf("L"), CString("PLINE"));
    EXPECT_EQ(CommandOf("E"), CString("ERASE"));
    EXPECT_EQ(aliases.AliasOf("LINE"), CString("L")) << "both commands map to the alias";

    aliases.SetAlias("CIRCLE", "CI");
    ASSERT_TRUE(aliases.SaveAliases(userFolder));
    // LINE is left out because L now leads to PLINE; written back, it could take L again on the
    // next start. ERASE came from the installed file and is saved as well.
    EXPECT_EQ(Bytes(user / "Graviel.als"), "\"CIRCLE\",\"CI\"\r\n\"ERASE\",\"E\"\r\n\"PLINE\",\"L\"\r\n")
        << "a pair whose alias a later line took is not written";
    // Emptied first, so that what is found afterwards can only have come from the files.
    aliases.RemoveAll();
    start();
    EXPECT_EQ(CommandOf("CI"), CString("CIRCLE"));
    EXPECT_EQ(CommandOf("L"), CString("PLINE"));
    EXPECT_EQ(Bytes(shared / "Graviel.als"), installed);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(CommandAliasesTest, AFileThatCannotBeWrittenIsToldByName)
{
    aliases.SetAlias("ARC", "A");
    // The folder does not exist, so the file cannot be created; the save returns false and one
    // message gives its path.
    EXPECT_FALSE(aliases.SaveAliases(CString((m_root / "missing").string() + "/")));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_GE(recorder.messages[0].text.Find("missing/Graviel.als"), 0) << recorder.messages[0].text;
}

}  // namespace
