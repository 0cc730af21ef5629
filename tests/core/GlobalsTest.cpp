/*
 * Checks that the INI path is built from the settings folder and the executable's name, and that
 * the action log drops its oldest lines once it is full.
 */
#include "core/Globals.h"

#include "support/TempHomeFixture.h"

#include "core/ActionLog.h"
#include "platform/UserFolders.h"

#include <string>

namespace {

class GlobalsTest : public TempHomeTest {
protected:
    std::string Data() const { return (m_home / ".local" / "share").string() + "/"; }
};

TEST_F(GlobalsTest, ProgramIniPathNeverDependsOnTheCurrentFolder)
{
    EXPECT_EQ(ProgramIniPath(), (Data() + "VelmoraQE/" + ExecutableName() + ".INI").c_str());
    // The path is worked out on each call, so a changed settings folder shows at once.
    g_SettingsFolder = (m_root / "elsewhere").string() + "/";
    EXPECT_EQ(ProgramIniPath(), ((m_root / "elsewhere").string() + "/" + ExecutableName() + ".INI").c_str());
}

TEST(ActionLog, KeepsTheNewest200Lines)
{
    // The log is global, so it is emptied before and after.
    g_ActionLog.clear();
    for (int i = 0; i < 205; ++i)
        LogAction(CString::Formatted("line %d", i));
    ASSERT_EQ(g_ActionLog.size(), 200u);
    EXPECT_EQ(g_ActionLog.front(), "line 5");
    EXPECT_EQ(g_ActionLog.back(), "line 204");

    LogActionPoint(1.0, -2.5);
    EXPECT_EQ(g_ActionLog.size(), 200u);
    EXPECT_EQ(g_ActionLog.back(), "1.0000000, -2.5000000");
    EXPECT_EQ(g_ActionLog.front(), "line 6");
    g_ActionLog.clear();
}

} // namespace
