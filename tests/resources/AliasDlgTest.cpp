/*
 * Runs the alias dialog modally against files in a temporary folder and checks the list on screen,
 * the aliases in memory and the files on disk. Run queues the user's steps first and then opens
 * the dialog, whose own event loop carries them out and presses the closing button. Helpers read
 * table columns and type into cells as a user would. The shared folder holds the installed files
 * and the user folder takes the changes.
 */
#include "resources/AliasDlg.h"
#include "resources/AliasDlgIds.h"

#include "core/CommandCategories.h"
#include "core/UserCommandTable.h"

#include "support/TestFolder.h"
#include "ui/ControlsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace AliasDlgIds;

// A file that can't be opened gives an empty string.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a later load reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

QTableView& ListOf(QWidget& window) { return *window.findChild<QTableView*>(); }

// Gives the texts in the order the rows have in the view's model, so tests can compare the sorting
// as well.
std::vector<std::string> Column(QWidget& window, int column)
{
    QTableView& view = ListOf(window);
    std::vector<std::string> texts;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        texts.push_back(view.model()->index(row, column).data().toString().toStdString());
    return texts;
}

// Types the alias into the command's row and ends the edit with Return.
void TypeAlias(QWidget& window, const char* command, const char* alias)
{
    const std::vector<std::string> words = Column(window, CAliasListCtrl::kCommand);
    // When the command isn't listed, row equals the number of words and the check below stops the
    // helper.
    const int row = int(std::find(words.begin(), words.end(), command) - words.begin());
    ASSERT_LT(row, int(words.size())) << command;
    QTableView& view = ListOf(window);
    const QPoint at = view.visualRect(view.model()->index(row, CAliasListCtrl::kAlias)).center();
    // Each click is held back longer than the double-click interval, so Qt takes them as two
    // single clicks. The cell's editor is expected after the second.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    QLineEdit* editor = nullptr;
    for (QLineEdit* edit : view.viewport()->findChildren<QLineEdit*>()) {
        // Hidden line edits are passed over, such as one left from an earlier edit.
        if (edit->isVisible())
            editor = edit;
    }
    // A failure here leaves only this helper; the steps that called it go on, and the dialog is
    // still closed.
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, alias);
    QTest::keyClick(editor, Qt::Key_Return);
}

class AliasDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The last field puts LINE and ARC under 1 and ERASE under 2, which the category filter
        // test relies on.
        Write(shared + "CadComm.cmd", "\"LINE\",\"Draw a line\",0,1\n\"ARC\",\"Draw an arc\",0,1\n"
                                      "\"ERASE\",\"Erase objects\",0,2\n");
        // ARC has no alias, so that a test can give it one.
        Write(shared + "Graviel.als", "\"LINE\",\"L\"\n\"ERASE\",\"E\"\n");
        commands.Load(CString(shared));
        aliases.LoadAliases(CString(shared), userCommands);
    }

    void TearDown() override
    {
        // If a dialog never came up, its steps are still waiting and would act on a later test's
        // window.
        DropModalActions();
        ControlsTest::TearDown();
    }

    // The steps must be queued before DoModal, which doesn't return until the dialog ends. For the
    // same reason they may refer to the caller's locals.
    int Run(std::function<void(QWidget&)> steps, UINT end)
    {
        CAliasDlg dialog(aliases, commands, userCommands, CString(user));
        OnNextModal([steps, end](QWidget& window) {
            steps(window);
            ClickControl(window, end);
        });
        return dialog.DoModal();
    }

    // Must stay ahead of the two paths, which are built from it in the order of declaration. Both
    // end in a slash because file names are appended to them directly.
    TestFolder folder;
    std::string shared = folder / "shared/";
    std::string user = folder / "user/";
    CCommandCategories commands;
    CUserCommandTable userCommands;
    CCommandAliases aliases;
};

TEST_F(AliasDlgTest, AnAliasSetOnOkReachesTheUsersFileAndSurvivesARestart)
{
    std::filesystem::create_directories(user);
    const std::string installed = Bytes(shared + "Graviel.als");
    EXPECT_EQ(Run([](QWidget& window) { TypeAlias(window, "ARC", "ar"); }, IDOK), IDOK);
    CString command;
    // Typed as "ar" and found as "AR", so the case typed doesn't matter.
    EXPECT_TRUE(aliases.LookupAlias("AR", command));
    EXPECT_EQ(command, CString("ARC"));

    // A new table stands for the next start: it loads the installed file and then the user's file
    // over it. L for LINE must survive that second step.
    CCommandAliases restarted;
    restarted.LoadAliases(CString(shared), userCommands);
    restarted.ReadAliasFile(CString(user), userCommands);
    EXPECT_TRUE(restarted.LookupAlias("AR", command));
    EXPECT_EQ(command, CString("ARC"));
    EXPECT_EQ(restarted.AliasOf("LINE"), CString("L"));
    EXPECT_EQ(Bytes(shared + "Graviel.als"), installed) << "the installed file is never written";
}

TEST_F(AliasDlgTest, RemoveAllEmptiesTheListAndCancelPutsEveryAliasBack)
{
    std::vector<std::string> before;
    std::vector<std::string> removed;
    EXPECT_EQ(Run([&](QWidget& window) {
        before = Column(window, CAliasListCtrl::kAlias);
        TypeAlias(window, "ARC", "AR");
        ClickControl(window, kRemoveAll);
        removed = Column(window, CAliasListCtrl::kAlias);
    }, IDCANCEL), IDCANCEL);
    // The rows are ARC, ERASE and LINE, and ARC starts without an alias.
    EXPECT_EQ(before, (std::vector<std::string>{"", "E", "L"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"", "", ""}));
    // Neither the AR typed first nor the removal remains: the two installed aliases are back.
    EXPECT_EQ(aliases.GetCount(), 2);
    EXPECT_EQ(aliases.AliasOf("ERASE"), CString("E"));
    EXPECT_EQ(aliases.AliasOf("ARC"), CString());
    EXPECT_FALSE(std::filesystem::exists(user + "Graviel.als")) << "Cancel writes nothing";
}

TEST_F(AliasDlgTest, TheCategoryFilterListsAllOrOneCategory)
{
    std::vector<std::string> all;
    std::vector<std::string> second;
    QStringList items;
    Run([&](QWidget& window) {
        all = Column(window, CAliasListCtrl::kCommand);
        QComboBox* combo = nullptr;
        for (QComboBox* box : window.findChildren<QComboBox*>()) {
            if (WidgetControlId(box) == kCategory)
                combo = box;
        }
        // This leaves only the steps, so Run still presses Cancel and the dialog doesn't hang.
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        combo->setFocus();
        // Three presses lead from "All" at index 0 to index 3, the category holding only ERASE.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        second = Column(window, CAliasListCtrl::kCommand);
    }, IDCANCEL);
    EXPECT_EQ(all, (std::vector<std::string>{"ARC", "ERASE", "LINE"}));
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items[0], QString("All"));
    EXPECT_EQ(second, (std::vector<std::string>{"ERASE"}));
}

}  // namespace
