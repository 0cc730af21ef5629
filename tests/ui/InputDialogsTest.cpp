/*
 * Runs modal dialogs for a number, a name and the units, and checks what each hands back on OK and
 * on Cancel. A handler is registered before each DoModal and acts as the user while that call
 * blocks; it has to close the dialog, or DoModal would not return. The units test also checks what
 * is stored, in a home folder set up for the test.
 */
#include "ui/InputValueDlg.h"
#include "ui/NameInputDlg.h"
#include "ui/UnitsDlg.h"
#include "ui/UnitsDlgIds.h"
#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "platform/UserFolders.h"

#include "ControlsFixture.h"
#include "support/TempHomeFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using InputDialogsTest = ControlsTest;

// Requires a window with a line edit, since findChild returns null without one.
QLineEdit& Field(QWidget& window) { return *window.findChild<QLineEdit*>(); }

TEST_F(InputDialogsTest, ValueShownWithItsDecimalsIsReadBack)
{
    CInputValueDlg dialog;
    dialog.m_dValue = 1.23456;
    dialog.m_nDecimals = 3;
    dialog.m_strPrompt2 = "mm";
    dialog.m_strPrompt3 = "Line weight";
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Field(window).text(), "1.235");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The value is read back from the shown text, so OK rounds 1.23456 to 1.235 even when nothing
    // was typed.
    EXPECT_DOUBLE_EQ(dialog.m_dValue, 1.235);
}

struct EntryCase {
    const char* text;
    double value;
};

class InputValueEntryTest : public InputDialogsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(InputValueEntryTest, EntryReadOnOk)
{
    CInputValueDlg dialog;
    // Starts at a value that no entry produces, so a dialog that left it untouched would fail
    // every case.
    dialog.m_dValue = 9;
    const char* text = GetParam().text;
    OnNextModal([text](QWidget& window) {
        Field(window).setText(text);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.m_dValue, GetParam().value);
}

// The reading takes the number at the front and ignores what follows, so "3mm" gives 3. A comma
// works as the decimal sign, and an empty or wordy entry gives 0, not an error.
INSTANTIATE_TEST_SUITE_P(Entries, InputValueEntryTest,
                         ::testing::Values(EntryCase{"", 0}, EntryCase{"abc", 0}, EntryCase{"1,5", 1.5},
                                           EntryCase{" -2.25", -2.25}, EntryCase{"+4", 4}, EntryCase{"3mm", 3},
                                           EntryCase{"-1e3", -1000}));

TEST_F(InputDialogsTest, WithoutCancellingOnlyOkCloses)
{
    CInputValueDlg dialog;
    dialog.m_bCancelAllowed = false;
    OnNextModal([](QWidget& window) {
        // Guards the loop below, which would check nothing if no buttons were found.
        EXPECT_FALSE(window.findChildren<QPushButton*>().isEmpty());
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (WidgetControlId(button) == IDCANCEL) {
                EXPECT_FALSE(button->isVisible());
            }
        }
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &escape);
        // Escape normally rejects a Qt dialog; here the window must stay open until OK is clicked.
        EXPECT_TRUE(window.isVisible());
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(InputDialogsTest, NameComesBackOnOkAndStaysOnCancel)
{
    CNameInputDlg dialog;
    dialog.m_strName = "Wing 1";
    dialog.m_strPrompt1 = "Project name";
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Field(window).text(), "Wing 1");
        Field(window).setText("Wing 2");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The new text was already in the field when Cancel was clicked, so the member is written on
    // OK only.
    EXPECT_EQ(dialog.m_strName, "Wing 1");
    OnNextModal([](QWidget& window) {
        Field(window).setText("Wing 2");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, "Wing 2");
}

class UnitsDialogTest : public TempHomeTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void SetUp() override
    {
        // The base set-up runs first, so the settings folder is created only once the test's home
        // is in place.
        TempHomeTest::SetUp();
        InitProgramResources();
        EnsureFolder(SettingsFolder().str());
    }
};

TEST_F(UnitsDialogTest, OkHandsBackAndStoresTheUnitCancelLeavesIt)
{
    CDialUnitaMisura units;
    EXPECT_EQ(units.IsInches(), 0);
    CUnitsDlg dialog(units);
    OnNextModal([](QWidget& window) { ClickControl(window, UnitsDlgIds::kInches); ClickControl(window, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetUnits().IsInches(), 0);
    // A newly constructed object reads the stored unit, so this shows that Cancel wrote nothing;
    // the reread at the end relies on the same to see the stored inches.
    EXPECT_EQ(CDialUnitaMisura().IsInches(), 0);
    OnNextModal([](QWidget& window) { ClickControl(window, UnitsDlgIds::kInches); ClickControl(window, IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetUnits().IsInches(), 1);
    EXPECT_EQ(units.IsInches(), 0) << "the dialog edits a copy; its caller applies it";
    CDialUnitaMisura reread;
    EXPECT_EQ(reread.IsInches(), 1);
}

}  // namespace
