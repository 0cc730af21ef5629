/*
 * Runs the alias list against command, user-command and alias tables loaded from small files, and
 * edits it through key presses in the cell editor. The fixture writes the files, loads the tables
 * and then fills the list. The tests change a cell and look for the same result in the list, in
 * the alias table and in what the parent or the reporter received.
 */
#include "ui/AliasListCtrl.h"

#include "core/CommandAliases.h"
#include "core/CommandCategories.h"
#include "core/UserCommandTable.h"
#include "platform/Reporter.h"

#include "ListTestSupport.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Message = RecordingListParent::Message;

class AliasListCtrlTest : public WidgetTest {
protected:
    void SetUp() override
    {
        const std::string root = folder.path() + "/";
        std::filesystem::create_directories(root + "UserCommands");
        // Five commands in the categories 1, 1, 2, 3 and 3, the last number of each line. The one
        // with a blank in its word is loaded but not expected in the list.
        WriteBytes(root + "CadComm.cmd", "\"LINE\",\"Draw a line\",0,1\n"
                                         "\"ARC\",\"Draw an arc\",0,1\n"
                                         "\"ERASE\",\"Erase objects\",0,2\n"
                                         "\"AI_SELALL\",\"Select all\",0,3\n"
                                         "\"SEL ALL\",\"Two words\",0,3\n");
        WriteBytes(root + "Graviel.als", "\"LINE\",\"L\"\n\"ERASE\",\"E\"\n");
        WriteBytes(root + "UserCommands/m_go.vbs", "Sub Go()\n");
        WriteBytes(root + "UserCommands/M_GO.ucm",
                   "[Settings]\nScriptFileName=m_go.vbs\nFunction=Go\nMenuName=Go now\n");
        // User commands load first, as LoadAliases takes their table. The list gets its tables and
        // columns before Fill.
        userCommands.LoadUserCommands(CString(root + "UserCommands/"));
        commands.Load(CString(root));
        aliases.LoadAliases(CString(root), userCommands);
        list.Create(&parent, 1850, CRect{0, 0, 640, 300});
        list.SetTables(commands, userCommands, aliases);
        list.SetupColumns();
        list.Fill(CAliasListCtrl::kAllCommands);
    }

    // Rows are sorted and filtered, so tests look a row up by its word; -1 means it is not listed.
    int RowOf(const char* word) const
    {
        const std::vector<std::string> words = ColumnTexts(list, CAliasListCtrl::kCommand);
        const auto at = std::find(words.begin(), words.end(), word);
        return at == words.end() ? -1 : static_cast<int>(at - words.begin());
    }

    // Types into the alias cell of the command's row and presses the key.
    void TypeAlias(const char* word, const char* typed, Qt::Key key = Qt::Key_Return)
    {
        const int row = RowOf(word);
        // Drops the selection of an earlier call, so that the clicked row is the one selected and
        // focused.
        list.SetAllRowsState(kRowsAny, kRowNotSelected);
        list.SetRowState(row, kRowSelected | kRowFocused);
        ClickCell(list, row, CAliasListCtrl::kAlias);
        QLineEdit* editor = ShownEditor(list);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, typed);
        // Read before the key is pressed, as the key ends the edit.
        shown = editor->text().toStdString();
        QTest::keyClick(editor, key);
    }

    CString CommandOf(const char* alias) const
    {
        CString command("<none>");
        aliases.LookupAlias(alias, command);
        return command;
    }

    TestFolder folder;
    CRecordingReporter recorder;
    CScopedReporter scope{recorder};
    // The tables and the parent are declared before the list that uses them, so the list is
    // destroyed first.
    CCommandCategories commands;
    CUserCommandTable userCommands;
    CCommandAliases aliases;
    RecordingListParent parent;
    CAliasListCtrl list;
    std::string shown;
};

TEST_F(AliasListCtrlTest, TheFiltersListCommandsOfTheirCategorySortedByWord)
{
    EXPECT_EQ(ColumnTexts(list, CAliasListCtrl::kCommand),
              (std::vector<std::string>{"AI_SELALL", "ARC", "ERASE", "LINE", "M_GO"}));
    EXPECT_EQ(ColumnTexts(list, CAliasListCtrl::kAlias), (std::vector<std::string>{"", "", "E", "L", ""}));
    EXPECT_EQ(list.GetItemText(RowOf("M_GO"), CAliasListCtrl::kDescription), CString("Go now"));
    EXPECT_GE(commands.FindCommand("SEL ALL"), 0) << "a word with a blank stays in the table";
    // Filter 3 and filter 1 are categories of CadComm.cmd; filter 0 shows the user command.
    list.Fill(3);
    EXPECT_EQ(ColumnTexts(list, CAliasListCtrl::kCommand), (std::vector<std::string>{"AI_SELALL"}));
    list.Fill(0);
    EXPECT_EQ(ColumnTexts(list, CAliasListCtrl::kCommand), (std::vector<std::string>{"M_GO"}));
    list.Fill(1);
    EXPECT_EQ(ColumnTexts(list, CAliasListCtrl::kCommand), (std::vector<std::string>{"ARC", "LINE"}));
}

TEST_F(AliasListCtrlTest, ATypedAliasIsTakenInCapitalsBothWays)
{
    TypeAlias("ARC", "ar");
    EXPECT_EQ(shown, "AR") << "typed in capitals";
    EXPECT_EQ(list.GetItemText(RowOf("ARC"), CAliasListCtrl::kAlias), CString("AR"));
    EXPECT_EQ(CommandOf("AR"), CString("ARC"));
    EXPECT_EQ(aliases.AliasOf("ARC"), CString("AR"));
    // The parent is told the row and the column of the committed cell.
    EXPECT_EQ(parent.messages.back(), (Message{kListEditCommitted, WPARAM(RowOf("ARC")), CAliasListCtrl::kAlias}));
    TypeAlias("LINE", "LN");
    EXPECT_EQ(CommandOf("L"), CString("<none>")) << "the old alias is gone";
    EXPECT_EQ(CommandOf("LN"), CString("LINE"));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(AliasListCtrlTest, ACommandWordOrAnotherCommandsAliasIsRefused)
{
    // Typed small, "line" becomes LINE and meets the command word; "l" below becomes L, which the
    // loaded file gives to LINE.
    TypeAlias("ARC", "line");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text,
              CString("You cannot use this Alias, this name is already included in commands list"));
    EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error);
    TypeAlias("ARC", "l");
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[1].text, CString("You cannot use this Alias, it's already use by LINE command"));
    EXPECT_EQ(list.GetItemText(RowOf("ARC"), CAliasListCtrl::kAlias), CString());
    EXPECT_EQ(aliases.AliasOf("ARC"), CString());
    EXPECT_EQ(CommandOf("L"), CString("LINE"));
    // back() needs a non-empty list, hence the first condition.
    EXPECT_TRUE(parent.messages.empty() || parent.messages.back().id != kListEditCommitted);
}

TEST_F(AliasListCtrlTest, ClearingACellRemovesThePairBothWays)
{
    TypeAlias("ERASE", "");
    EXPECT_EQ(list.GetItemText(RowOf("ERASE"), CAliasListCtrl::kAlias), CString());
    EXPECT_EQ(CommandOf("E"), CString("<none>"));
    EXPECT_EQ(aliases.AliasOf("ERASE"), CString());
    // Of the two loaded pairs, L and E, just L is left.
    EXPECT_EQ(aliases.GetCount(), 1);
}

TEST_F(AliasListCtrlTest, OnlyTheAliasColumnIsEditedAndEscapeKeepsIt)
{
    EXPECT_FALSE(list.StartEdit(RowOf("ARC"), CAliasListCtrl::kCommand));
    EXPECT_FALSE(list.StartEdit(RowOf("ARC"), CAliasListCtrl::kDescription));
    // Row 99 lies past the five filled rows.
    EXPECT_FALSE(list.StartEdit(99, CAliasListCtrl::kAlias));
    // Escape drops the typed X, so neither the cell nor the table changes.
    TypeAlias("LINE", "X", Qt::Key_Escape);
    EXPECT_EQ(CommandOf("L"), CString("LINE"));
    EXPECT_EQ(list.GetItemText(RowOf("LINE"), CAliasListCtrl::kAlias), CString("L"));
    EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
