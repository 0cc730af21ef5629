/*
 * Writes small command files and scripts into a temporary folder, loads them and checks which
 * commands get registered, under which keys and in which menu slots. A command counts only if its
 * script can be read and defines the named function. Commands load in name order, not in the order
 * they were written, and both the indices and the slot results depend on that. One table serves a
 * whole test, and loading it again starts afresh.
 */
#include "core/UserCommandTable.h"

#include "support/TempHomeFixture.h"
#include "platform/Reporter.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class UserCommandTableTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base prepares the temporary home, so it has to run before a folder is created inside
        // it.
        TempHomeTest::SetUp();
        std::filesystem::create_directories(m_commands);
    }

    // The menu keys are written only for a non-empty menu name. The default position 999 lies
    // outside the slots, so such a command has a menu text but takes no slot.
    void WriteCommand(const std::string& file, const std::string& script, const std::string& function,
                      const std::string& menu = "", int position = 999, int language = 0)
    {
        std::string ini = "[Settings]\r\nScriptFileName=" + script + "\r\nFunction=" + function +
                          "\r\nScriptLanguage=" + std::to_string(language) + "\r\n";
        if (!menu.empty())
            ini += "MenuName=" + menu + "\r\nMenuNamePos=" + std::to_string(position) + "\r\n";
        WriteFile(m_commands / file, ini);
    }

    // Commands a.ucm, b.ucm ... at the positions given, all on one script.
    void MenuCommands(const std::vector<int>& positions)
    {
        WriteFile(m_commands / "menu.vbs", "Sub Go()\n");
        // File names count up from 'a', so the load order equals the order of the positions. This
        // limits a test to 26 commands.
        for (size_t i = 0; i < positions.size(); ++i)
            WriteCommand(std::string(1, char('a' + i)) + ".ucm", "menu.vbs", "Go", "Menu " + std::to_string(i),
                         positions[i]);
        Load();
    }

    // The folder is passed with a trailing separator.
    void Load() { table.LoadUserCommands(CString(m_commands.string() + "/")); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < table.GetCommandCount(); ++i)
            names.push_back(table.Command(i).name.str());
        return names;
    }

    // This is computed while the fixture is constructed, so m_root must already be set by the
    // base's constructor and not first in its SetUp.
    std::filesystem::path m_commands{m_root / "UserCommands"};
    CUserCommandTable table;
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
};

TEST_F(UserCommandTableTest, ACommandWhoseScriptDefinesItsFunctionIsRegisteredAndFound)
{
    WriteFile(m_commands / "abc.vbs", "Sub Main()\nEnd Sub\n");
    WriteCommand("abc.ucm", "abc.vbs", "Main", "Abc entry");
    Load();
    ASSERT_EQ(Names(), (std::vector<std::string>{"ABC"}));
    CString script, function, menu;
    int language = -1;
    // The search ignores case: the command is stored as ABC, from its file name. The result is the
    // index, with -1 for no match.
    EXPECT_EQ(table.FindCommand("abc", &script, &function, &language, &menu), 0);
    EXPECT_EQ(script, CString("abc.vbs"));
    EXPECT_EQ(function, CString("Main"));
    EXPECT_EQ(language, 0);
    EXPECT_EQ(menu, CString("Abc entry"));
    // The key joins the script as named in the command file, not its full path, with the function
    // name.
    EXPECT_EQ(table.GetKeyMap().at(CString("abc.vbs#main")), CString("ABC"));
    EXPECT_EQ(table.GetMenuMap().at(CString("Abc entry")), CString("ABC"));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(UserCommandTableTest, NothingIsRegisteredWithoutItsScriptOrFunction)
{
    WriteFile(m_commands / "s.vbs", "Sub Other()\n");
    WriteFile(m_commands / "js.js", "function Run(a) {}\n");
    // A folder whose name ends in .ucm must not be taken for a command file.
    std::filesystem::create_directories(m_commands / "folder.ucm");
    WriteCommand("missing.ucm", "gone.vbs", "Main");
    WriteCommand("nofunction.ucm", "s.vbs", "Main");
    // The script defines Run but the command asks for run. With language 1 the case has to match,
    // so it is not found.
    WriteCommand("case.ucm", "js.js", "run", "", 999, 1);
    WriteCommand("noscript.ucm", "", "Other");
    Load();
    EXPECT_EQ(table.GetCommandCount(), 0);
    EXPECT_EQ(table.FindCommand("missing"), -1);
    // Commands that do not resolve are passed over silently, unlike the unreadable scripts tested
    // further down.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(UserCommandTableTest, ScriptPathsAreConvertedAndTakenAgainstTheCommandsFolder)
{
    WriteFile(m_commands / "Scripts" / "rel.vbs", "Sub Main()\n");
    WriteFile(m_commands / "Caf\xc3\xa9.vbs", "Sub Main()\n");
    std::string absolute = (m_commands / "Scripts" / "rel.vbs").string();
    // The test turns its own absolute path into Windows form. With "C:" in front, the loader has
    // to drop the drive and turn the backslashes back to find the file.
    std::replace(absolute.begin(), absolute.end(), '/', '\\');
    WriteCommand("rel.ucm", "Scripts\\rel.vbs", "Main");
    WriteCommand("drive.ucm", "C:" + absolute, "Main");
    // The byte E9 is the Windows-1252 form of the accented letter, while the file on disk has the
    // UTF-8 name, so the text must be converted before the script is looked up.
    WriteCommand("latin.ucm", "Caf\xe9.vbs", "Main");
    // Another current folder with a script of that name does not count.
    const std::filesystem::path elsewhere = m_root / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere);
    Load();
    // The current folder belongs to the whole process. It is restored before the assertions,
    // because a failing ASSERT leaves the function at once.
    std::filesystem::current_path(before);
    ASSERT_EQ(Names(), (std::vector<std::string>{"DRIVE", "LATIN", "REL"}));
    EXPECT_EQ(table.Command(2).scriptPath, CString((m_commands / "Scripts" / "rel.vbs").string()));
    // The path is resolved for opening, but the script name keeps its backslash as written.
    EXPECT_EQ(table.Command(2).scriptFile, CString("Scripts\\rel.vbs"));
    EXPECT_EQ(table.Command(1).scriptFile, CString("Caf\xc3\xa9.vbs"));
}

TEST_F(UserCommandTableTest, KeysLowerTheScriptAndTheFirstLanguagesFunction)
{
    // The first argument really contains doubled backslashes, which the key reduces to single
    // ones. Language 0 also lowers the function name; language 1 keeps its case.
    EXPECT_EQ(CUserCommandTable::MakeKey("C:\\\\S\\\\A.vbs", "Main", 0), CString("c:\\s\\a.vbs#main"));
    EXPECT_EQ(CUserCommandTable::MakeKey("C:\\\\S\\\\A.vbs", "Main", 1), CString("c:\\s\\a.vbs#Main"));
}

// The command at index i asks for positions[i] and is named A, B, C in that order. The highest
// slot is -1 when none is taken.
struct SlotCase {
    std::vector<int> positions;
    std::vector<std::pair<int, std::string>> slots;  // slot -> name; all others empty
    int highest;
};

TEST_F(UserCommandTableTest, MenuPositionsTakeSlotsPushingLaterOnesDown)
{
    // An occupied slot is not taken over; the newcomer goes below it and pushes later entries
    // down. For {3, 4, 3}, A holds 3, B holds 4, then C lands on 4 and B moves to 5. Slot 39 is
    // the last one: for {38, 39, 38}, C takes 39 and B falls off the end. Positions such as -1 and
    // 40 are ignored.
    const SlotCase cases[] = {
        {{3, 3}, {{3, "A"}, {4, "B"}}, 4},
        {{3, 4, 3}, {{3, "A"}, {4, "C"}, {5, "B"}}, 5},
        {{999, -1, 40}, {}, -1},
        {{39, 39}, {{39, "A"}}, 39},
        {{38, 39, 38}, {{38, "A"}, {39, "C"}}, 39},
    };
    for (const SlotCase& c : cases) {
        // Files left from the previous case would be loaded again. The folder itself comes back
        // through WriteFile, which has to create missing folders.
        std::filesystem::remove_all(m_commands);
        MenuCommands(c.positions);
        // A command that gets no slot is still registered.
        ASSERT_EQ(table.GetCommandCount(), static_cast<int>(c.positions.size()));
        std::vector<std::string> expected(CUserCommandTable::kMenuSlots);
        for (const auto& [slot, name] : c.slots)
            expected[static_cast<size_t>(slot)] = name;
        std::vector<std::string> slots;
        for (const CString& slot : table.GetMenuSlots())
            slots.push_back(slot.str());
        EXPECT_EQ(slots, expected) << c.positions.size();
        EXPECT_EQ(table.GetHighestSlot(), c.highest) << c.positions.size();
    }
}

TEST_F(UserCommandTableTest, GetCommandOutsideTheTableLeavesItsOutputs)
{
    MenuCommands({999});
    // These are the nearest indices outside the table on either side. Outputs that are not wanted
    // may be null.
    for (const int index : {-1, table.GetCommandCount()}) {
        CString name("kept");
        int language = 7;
        EXPECT_EQ(table.GetCommand(index, &name, nullptr, nullptr, &language), 0);
        EXPECT_EQ(name, CString("kept"));
        EXPECT_EQ(language, 7);
    }
    CString name;
    EXPECT_EQ(table.GetCommand(0, &name), 1);
    EXPECT_EQ(name, CString("A"));
}

TEST_F(UserCommandTableTest, BinaryCommandFilesAndScriptsRegisterNothingAndAreToldOnce)
{
    WriteFile(m_commands / "good.vbs", "Sub Main()\n");
    // The explicit length of 14 is needed because a string built from a plain literal would stop
    // at the first zero byte.
    WriteFile(m_commands / "binary.vbs", std::string("Sub Main()\n\0\xff\x00", 14));
    // The function is defined on the first line, yet the script is refused, as its text exceeds 1
    // MiB.
    WriteFile(m_commands / "long.vbs", "Sub Main()\n" + std::string(1 << 20, 'x'));
    WriteCommand("binary.ucm", "binary.vbs", "Main");
    WriteCommand("long.ucm", "long.vbs", "Main");
    WriteCommand("good.ucm", "good.vbs", "Main");
    WriteFile(m_commands / "noise.ucm", std::string("\0\x01[Settings]\0ScriptFileName=good.vbs\n", 37));
    Load();
    EXPECT_EQ(Names(), (std::vector<std::string>{"GOOD"}));
    // The count of 2 covers the commands of the binary and the long script; the binary command
    // file is not part of it.
    const auto told = std::count_if(recorder.messages.begin(), recorder.messages.end(), [](const auto& m) {
        return m.text.Find("2 user commands were not registered") >= 0;
    });
    EXPECT_EQ(told, 1);
    EXPECT_LE(recorder.messages.size(), 2u) << "the scripts' message and the binary command file's";
}

TEST_F(UserCommandTableTest, ALoadReplacesTheLastOne)
{
    MenuCommands({3, 4});
    std::filesystem::remove(m_commands / "a.ucm");
    Load();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
    // B keeps its own position 4 and does not move up into the slot that A has left.
    EXPECT_EQ(table.GetMenuSlots()[3], CString());
    EXPECT_EQ(table.GetMenuSlots()[4], CString("B"));
    EXPECT_EQ(table.FindCommand("a"), -1);
}

}  // namespace
