/*
 * Checks the conversion of program file filters to Qt's form, the message boxes of the reporter,
 * and the file dialog's owner, cancelling and filter choice. The dialog tests share one pattern:
 * OnNextModal is given an action first, then a call that blocks on a modal window is made, and the
 * action plays the user inside that call. The action has to end the window, or the blocking call
 * would not come back. Values needed later are copied out of the action into locals and compared
 * after the call returns.
 */
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/WidgetsReporter.h"

#include "WidgetTestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

namespace {

struct FilterCase {
    const char* filter;
    const char* qt;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, ProgramFiltersBecomeQtFilters)
{
    EXPECT_EQ(FileFilterToQt(GetParam().filter), GetParam().qt);
}

// The program's form alternates names and patterns between bars and ends with two bars. A name
// that already shows its pattern is kept as it is, one without gets it in brackets, and semicolons
// become spaces: "Pictures|*.png;*.jpg||" gives "Pictures (*.png *.jpg)". An empty filter and a
// pattern without a name both give an empty result.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(
        FilterCase{"Backup of Cad file (*.bck1)|*.bck1|Backup of Cam file (*.bck2)|*.bck2||",
                   "Backup of Cad file (*.bck1);;Backup of Cam file (*.bck2)"},
        FilterCase{"Cad Colors file|*.cco||", "Cad Colors file (*.cco)"},
        FilterCase{"Pictures|*.png;*.jpg||", "Pictures (*.png *.jpg)"},
        FilterCase{"", ""},
        FilterCase{"|*.x||", ""}));

using ReporterWindowTest = WidgetTest;

struct BoxCase {
    MessageKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    Answer answer;
};

class MessageBoxTest : public ReporterWindowTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, KindChoosesIconAndButtons)
{
    const BoxCase c = GetParam();
    OnNextModal([c](QWidget& window) {
        auto& box = dynamic_cast<QMessageBox&>(window);
        EXPECT_EQ(box.icon(), c.icon);
        // The text must arrive unchanged: the %s shows that it is not used as a format string, and
        // the line break has to survive.
        EXPECT_EQ(box.text(), "Impossible to select printer\n'%s'");
        // The click also proves that the kind offers this button, and it ends the box, so
        // ShowMessage returns with the matching answer.
        box.button(c.press)->click();
    });
    CWidgetsReporter reporter;
    EXPECT_EQ(reporter.ShowMessage("Impossible to select printer\n'%s'", c.kind), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxTest,
    ::testing::Values(BoxCase{MessageKind::Info, QMessageBox::Information, QMessageBox::Ok, Answer::Ok},
                      BoxCase{MessageKind::Warning, QMessageBox::Warning, QMessageBox::Ok, Answer::Ok},
                      BoxCase{MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, Answer::Ok},
                      BoxCase{MessageKind::Question, QMessageBox::Question, QMessageBox::No, Answer::No},
                      BoxCase{MessageKind::QuestionOrCancel, QMessageBox::Question, QMessageBox::Cancel,
                              Answer::Cancel}));

TEST_F(ReporterWindowTest, ALongReportShowsItsHeadAndKeepsTheWholeBehindDetails)
{
    std::string text = "Summary";
    for (int i = 1; i <= 2000; ++i)
        text += "\nline " + std::to_string(i);
    OnNextModal([text](QWidget& window) {
        auto& box = dynamic_cast<QMessageBox&>(window);
        // The text has 2001 lines, "Summary" and 2000 numbered ones, of which the box shows 26 as
        // its main text. The details must still hold all of them.
        EXPECT_EQ(box.text().split('\n').size(), 26);
        EXPECT_TRUE(box.text().startsWith("Summary\nline 1\n"));
        EXPECT_EQ(box.detailedText().toStdString(), text);
        box.button(QMessageBox::Ok)->click();
    });
    CWidgetsReporter reporter;
    reporter.ShowMessage(text.c_str(), MessageKind::Info);
    // A few lines that wrap to many are held to a length too.
    const std::string wide = "Summary\n" + std::string(5000, 'x');
    OnNextModal([wide](QWidget& window) {
        auto& box = dynamic_cast<QMessageBox&>(window);
        // Here there are only two lines but 5008 characters, so a limit on the number of lines
        // alone would let the whole text through.
        EXPECT_LT(box.text().size(), 1600);
        EXPECT_EQ(box.detailedText().toStdString(), wide);
        box.button(QMessageBox::Ok)->click();
    });
    reporter.ShowMessage(wide.c_str(), MessageKind::Info);
}

}  // namespace

namespace {

using FileDialogOwnerTest = WidgetTest;

// A window closed while its file dialog is up takes the dialog with it; the
// call answers Cancel instead of freeing the dialog twice.
TEST_F(FileDialogOwnerTest, TheOwnerWindowGoingWhileTheDialogRunsEndsItAsCancelled)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateChild(nullptr, 0, CRect{0, 0, 300, 200}));
    owner.GetWidget()->show();
    CFileDialog dialog(false, ".txt", "plan.txt", "Text (*.txt)|*.txt||", &owner);
    OnNextModal([&](QWidget& modal) {
        EXPECT_EQ(modal.parentWidget(), owner.GetWidget());
        // Qt deletes a widget's children with it, so the dialog dies here while DoModal is still
        // running. The modal reference is dangling from this point and must not be used again.
        delete owner.GetWidget();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    DropModalActions();
}

// Opened from a menu item, the dialog stands over the menu's window, not
// over the menu popup that closes under it.
TEST_F(FileDialogOwnerTest, ADialogOpenedFromAMenuPopupBelongsToTheWindowBehindIt)
{
    QWidget window;
    window.show();
    QMenu menu(&window);
    menu.addAction(QStringLiteral("Save as..."));
    // popup returns at once, unlike exec, so the menu is still open when the file dialog starts.
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(menu.isVisible());
    QWidget* parent = nullptr;
    OnNextModal([&](QWidget& modal) {
        parent = modal.parentWidget();
        static_cast<QDialog&>(modal).reject();
    });
    // No owner is passed to the dialog below, so it must find one itself. With the popup as the
    // active window, simply taking the active window would give the wrong parent.
    QApplication::setActiveWindow(&menu);
    CFileDialog dialog(false, ".txt", "plan.txt");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    DropModalActions();
    EXPECT_EQ(parent, &window);
}

// A dialog opened on its second filter shows it; the name typed without an
// extension takes the filter chosen last, and the chosen filter is told.
TEST_F(FileDialogOwnerTest, TheChosenFilterIsToldAndGivesATypedNameItsExtension)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-filter-dialog";
    std::filesystem::create_directories(folder);
    CFileDialog dialog(false, "b", nullptr, "Alpha (*.a)|*.a|Beta (*.b)|*.b|All files (*.*)|*.*||");
    dialog.SetInitialFolder(folder.string().c_str());
    // Filter indexes count from 1, so 2 is "Beta (*.b)". Key Up in the type box then moves to
    // "Alpha (*.a)", which is told back as 1.
    dialog.SetFilterIndex(2);
    dialog.SetExtensionFromFilter(true);
    QString shownFirst;
    OnNextModal([&](QWidget& modal) {
        auto& files = dynamic_cast<QFileDialog&>(modal);
        shownFirst = files.selectedNameFilter();
        // These are object names inside Qt's own file dialog, so the test depends on that dialog
        // being used and not a native one.
        auto* types = files.findChild<QComboBox*>("fileTypeCombo");
        auto* name = files.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(types && name);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Up);
        QTest::keyClicks(name, "plan");
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownFirst, "Beta (*.b)");
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    // The default extension given to the constructor is "b"; the name still ends in ".a" because
    // SetExtensionFromFilter lets the chosen filter decide.
    EXPECT_EQ(dialog.GetFileName(), "plan.a");
    std::filesystem::remove_all(folder);
}

} // namespace
