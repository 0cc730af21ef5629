#include "core/CommandAliases.h"
#include "core/CommandCategories.h"
#include "core/CsvValueMap.h"
#include "core/Globals.h"
#include "core/UserCommandTable.h"

#include "ShellFixture.h"

#include <filesystem>

namespace {

using CommandVocabularyTest = ShellTest;

// Started once to make the user's folders, then again over the user's
// command files: the user commands come first, so that the shortcut keys
// and the aliases naming them are kept, and the aliases stay for the run.
TEST_F(CommandVocabularyTest, StartUpLoadsUserCommandsKeysCommandListAndAliases)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    const std::string settings = g_SettingsFolder.str();
    const std::string userCommands = g_UserCommandsFolder.str();
    app->ExitInstance();
    app.reset();
    WriteBytes(userCommands + "m_go.vbs", "Sub Go()\r\nEnd Sub\r\n");
    WriteBytes(userCommands + "M_GO.ucm", "[Settings]\r\nScriptFileName=m_go.vbs\r\nFunction=Go\r\n");
    WriteBytes(settings + "CadKeys.acc", "\"F7\",\"M_GO\"\r\n\"F8\",\"M_NONE\"\r\n");
    WriteBytes(settings + "Graviel.als", "\"M_GO\",\"GO\"\r\n\"MOVE\",\"MV\"\r\n\"M_NONE\",\"NO\"\r\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front().text;

    EXPECT_EQ(g_UserCommands.FindCommand("m_go"), 0);
    CString key;
    EXPECT_TRUE(g_ShortcutKeys.Lookup("F7", key));
    EXPECT_FALSE(g_ShortcutKeys.Lookup("F8", key));
    EXPECT_GE(g_CommandCategories.FindCommand("MOVE"), 0);
    EXPECT_EQ(g_CommandCategories.GetCount(), 15);
    CString command;
    EXPECT_TRUE(g_CommandAliases.LookupAlias("MV", command));
    EXPECT_EQ(command, CString("MOVE"));
    EXPECT_TRUE(g_CommandAliases.LookupAlias("GO", command));
    EXPECT_EQ(command, CString("M_GO"));
    EXPECT_FALSE(g_CommandAliases.LookupAlias("NO", command));
    EXPECT_EQ(g_CommandAliases.GetCount(), 2);
}

}  // namespace
