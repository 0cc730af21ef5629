/*
 * Drives dialogs built from a form template and checks layout in dialog units, the exchange of
 * values between fields and controls, command handlers, refusal of bad input, and the modal and
 * modeless life of a window. CTestDialog is the common subject: its fields are shown in the
 * controls when the dialog opens and are read back when OK is accepted. Modal tests queue their
 * user actions with OnNextModal before DoModal, since DoModal blocks until something ends the
 * dialog. Tests that need the controls from the program's side hook into onInit instead.
 */
#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ProgressCtrl.h"
#include "platform/widgets/Static.h"

#include "platform/Reporter.h"
#include "tests/platform/widgets/TestDialogIds.h"
#include "WidgetTestSupport.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <stdexcept>

namespace {

using namespace TestDialogIds;

// The test template: an edit for text, one for an integer, one for a
// number, a check box, three radio buttons, a combo box, a link, a progress
// bar, OK and Cancel.
class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(kTemplate) {}

    // The starting values differ from what an empty control would give, so a value that is not
    // carried into its control shows up in the tests.
    CString text = "start";
    int integer = 42;
    double number = 2.5;
    int check = 1;
    int radio = 2;
    int comboIndex = 1;
    // Runs inside OnInitDialog, after the base class has done its part, so the controls can be
    // attached and the dialog can even be ended from it.
    std::function<void()> onInit;
    // While set, OnCancel does not reach the base class and the dialog stays open. The request is
    // counted in cancelAsked all the same.
    bool refuseCancel = false;
    int cancelAsked = 0;

    using CDialog::BindCommand;

protected:
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (onInit)
            onInit();
        return true;
    }

    void OnCancel() override
    {
        ++cancelAsked;
        if (!refuseCancel)
            CDialog::OnCancel();
    }

    // One list serves both directions; the exchange object decides whether values go to the
    // controls or come from them. A new field needs a line here to take part in either.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kText, text);
        DDX_Text(pDX, kInteger, integer);
        DDX_Text(pDX, kNumber, number);
        DDX_Check(pDX, kCheck, check);
        // The group is named by its first button and the value is the position within it, from 0:
        // radio = 2 marks the third button, and clicking kRadio0 gives 0.
        DDX_Radio(pDX, kRadio0, radio);
        DDX_CBIndex(pDX, kCombo, comboIndex);
    }
};

// Looks through all descendants of the dialog for the edit with this control id. The result is
// null when there is none, and most callers use it without checking.
QLineEdit* Edit(QWidget& dialog, UINT id)
{
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (WidgetControlId(edit) == id)
            return edit;
    }
    return nullptr;
}

using DialogTest = WidgetTest;

TEST_F(DialogTest, TemplateLaysControlsOutInDialogUnits)
{
    // The unique_ptr keeps ownership of the form. The CWnd below is attached only to look controls
    // up by id, and is detached before the form is deleted.
    std::unique_ptr<QWidget> form(LoadFormResource(FormKind::dialog, kTemplate, nullptr));
    ASSERT_TRUE(form);
    const CSize base = DialogBaseUnits(form->font());
    ASSERT_GT(base.cx, 0);
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. Adding 2 or 4 before the division rounds to the nearest pixel instead of down.
    EXPECT_EQ(form->width(), (200 * base.cx + 2) / 4);
    EXPECT_EQ(form->height(), (118 * base.cy + 4) / 8);
    CWnd wnd;
    wnd.Attach(form.get(), false);
    const QWidget* edit = wnd.FindControl(kText);
    ASSERT_TRUE(edit);
    const CRect expected = MapDialogRect(CRect{10, 14, 90, 26}, form->font());
    EXPECT_EQ(edit->x(), expected.left);
    EXPECT_EQ(edit->y(), expected.top);
    EXPECT_EQ(edit->width(), expected.Width());
    EXPECT_EQ(edit->height(), expected.Height());
    // A label with no control id is laid out in dialog units like the rest.
    const QWidget* caption = form->findChild<QWidget*>("caption");
    ASSERT_TRUE(caption);
    const CRect captionPx = MapDialogRect(CRect{100, 78, 180, 86}, form->font());
    EXPECT_EQ(caption->geometry(), QRect(captionPx.left, captionPx.top, captionPx.Width(), captionPx.Height()));
    wnd.Detach();
}

TEST_F(DialogTest, DialogUnitsRoundEachEdgeToTheNearestPixel)
{
    QFont font;
    font.setPixelSize(13);
    const CSize base = DialogBaseUnits(font);
    const CRect px = MapDialogRect(CRect{1, 1, 3, 3}, font);
    // Each edge is rounded on its own, not the width. With a base width of 7, left is (7 + 2) / 4
    // = 2 and right is (21 + 2) / 4 = 5, so the control is 3 pixels wide, while rounding the width
    // of 2 units would give (14 + 2) / 4 = 4.
    EXPECT_EQ(px.left, (base.cx + 2) / 4);
    EXPECT_EQ(px.right, (3 * base.cx + 2) / 4);
    EXPECT_EQ(px.bottom, (3 * base.cy + 4) / 8);
}

TEST_F(DialogTest, MissingTemplateIsRefused)
{
    CDialog missing(9999);
    // Without a template DoModal returns -1 at once, so no modal action is queued here. -1 differs
    // from both IDOK and IDCANCEL.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create());
    EXPECT_FALSE(HasFormResource(FormKind::dialog, 9999));
    EXPECT_TRUE(HasFormResource(FormKind::dialog, kTemplate));
}

TEST_F(DialogTest, ValuesGoInAndComeBackOnOk)
{
    CTestDialog dialog;
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Edit(window, kText)->text(), "start");
        EXPECT_EQ(Edit(window, kInteger)->text(), "42");
        EXPECT_EQ(Edit(window, kNumber)->text(), "2.5");
        // The letter outside ASCII checks that text keeps its encoding on the way from the Qt
        // control back to the field.
        Edit(window, kText)->setText("changed ä");
        // Spaces around a number are accepted, and so is the exponent form below: "1e-3" is read
        // as 0.001.
        Edit(window, kInteger)->setText(" -7 ");
        Edit(window, kNumber)->setText("1e-3");
        ClickControl(window, kRadio0);
        // The box starts checked because check is 1, so one click clears it and 0 comes back.
        ClickControl(window, kCheck);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.text, "changed ä");
    EXPECT_EQ(dialog.integer, -7);
    EXPECT_DOUBLE_EQ(dialog.number, 0.001);
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.radio, 0);
    // Nobody touched the combo box, so the index it was given must come back unchanged.
    EXPECT_EQ(dialog.comboIndex, 1);
    // The window is gone once DoModal returns; the results are read from the object's fields,
    // which outlive it.
    EXPECT_FALSE(dialog.IsWindow());
}

TEST_F(DialogTest, CancelLeavesTheFields)
{
    CTestDialog dialog;
    OnNextModal([](QWidget& window) {
        // The edit is changed but cancelling skips the exchange, so the field keeps its old value.
        Edit(window, kText)->setText("lost");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.text, "start");
}

// One value that the exchange must refuse. The name becomes part of the test's name, so it may
// hold only characters that googletest accepts there and must be unique in the list.
struct BadEntry {
    const char* name;
    UINT control;
    const char* text;
};

class DialogBadEntryTest : public DialogTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(DialogBadEntryTest, RefusedValueKeepsTheDialogOpen)
{
    // The refusal is reported as a message. Recording it here avoids a second modal window, and
    // the scope puts the recorder in place for this test only.
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CTestDialog dialog;
    const BadEntry entry = GetParam();
    OnNextModal([entry](QWidget& window) {
        Edit(window, entry.control)->setText(entry.text);
        ClickControl(window, IDOK);
        // OK was pressed with a bad value, so the dialog has to be open still. The value is then
        // corrected to 5 and the second press ends it.
        EXPECT_TRUE(window.isVisible());
        Edit(window, entry.control)->setText("5");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Exactly one message: the first press complains once and the corrected one not at all.
    ASSERT_EQ(reporter.messages.size(), 1u);
    // Only the edited field may change. For an integer entry the sum is 5 + 2.5 = 7.5, for a
    // number entry 42 + 5 = 47.
    EXPECT_EQ(dialog.integer + dialog.number, entry.control == kInteger ? 5 + 2.5 : 42 + 5.0);
}

// The cases cover trailing letters, an empty text, a value too big for a 32-bit int, a decimal
// comma, and two texts that C number parsing can turn into a double that is not finite: "nan" and
// "1e999".
INSTANTIATE_TEST_SUITE_P(Entries, DialogBadEntryTest,
                         ::testing::Values(BadEntry{"IntegerWithLetters", kInteger, "12a"},
                                           BadEntry{"EmptyInteger", kInteger, ""},
                                           BadEntry{"IntegerOverflow", kInteger, "99999999999"},
                                           BadEntry{"NumberWithComma", kNumber, "1,5"},
                                           BadEntry{"NotANumber", kNumber, "nan"},
                                           BadEntry{"InfiniteNumber", kNumber, "1e999"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DialogTest, EscapeAsksOnCancelWhichMayRefuse)
{
    CTestDialog dialog;
    dialog.refuseCancel = true;
    OnNextModal([&dialog](QWidget& window) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the count can be checked on the next
        // lines.
        QApplication::sendEvent(&window, &escape);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialog.cancelAsked, 1);
        // Closing the window takes the same way as Escape through OnCancel. As that refuses, the
        // window is still there for the OK click that ends the test.
        window.close();
        EXPECT_EQ(dialog.cancelAsked, 2);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogTest, EnterPressesTheDefaultButton)
{
    CTestDialog dialog;
    OnNextModal([](QWidget& window) {
        Edit(window, kText)->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key goes to the focused edit, not to the dialog, so it has to pass from there to the
        // default button.
        QApplication::sendEvent(Edit(window, kText), &enter);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogTest, HandlersAreBoundByControlId)
{
    CTestDialog dialog;
    std::vector<UINT> clicked;
    // The text names the handler in error reports; the binding itself goes by the control id.
    dialog.BindCommand(kCheck, "CTestDialog::OnCheck", [&] { clicked.push_back(kCheck); });
    dialog.BindCommand(kLink, "CTestDialog::OnLink", [&] { clicked.push_back(kLink); });
    OnNextModal([](QWidget& window) {
        ClickControl(window, kCheck);
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (WidgetControlId(label) != kLink)
                continue;
            // A release of the left button on the label is enough to count as a click; no press is
            // sent before it.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(label, &release);
        }
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(clicked, (std::vector<UINT>{kCheck, kLink}));
}

TEST_F(DialogTest, StaticTextNotifiesClicksWhileItsNotifyIsOn)
{
    CTestDialog dialog;
    int clicks = 0;
    dialog.BindCommand(kLink, "CTestDialog::OnLink", [&] { ++clicks; });
    std::vector<int> seen;
    OnNextModal([&](QWidget& window) {
        CStatic link;
        // The control exists only while the dialog runs, so the attachment is made inside the
        // action and given up again before the dialog is cancelled.
        link.Attach(dialog.FindControl(kLink), false);
        link.SetNotify(false);
        QTest::mouseClick(link.GetWidget(), Qt::LeftButton, {}, QPoint(2, 2));
        seen.push_back(clicks);
        link.SetNotify(true);
        QTest::mouseClick(link.GetWidget(), Qt::LeftButton, {}, QPoint(2, 2));
        seen.push_back(clicks);
        link.Detach();
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    // The count is noted after each click: 0 while notifying is off, then 1 once it is on.
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST_F(DialogTest, AStaticTextsClickRunsItsCommandOnceWhenTheCommandFirstLooksTheStaticUp)
{
    CTestDialog dialog;
    int clicks = 0;
    // The lookup happens while the click is still being handled. The window object attached at
    // that moment must not see the same click again, which would make the count 2.
    dialog.BindCommand(kLink, "CTestDialog::OnLink", [&] {
        ++clicks;
        dialog.GetDlgItem(kLink);  // attaches a window object to the static for the first time
    });
    OnNextModal([&](QWidget& window) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (WidgetControlId(label) == kLink)
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
        }
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, ExceptionInAHandlerIsReportedAndTheDialogGoesOn)
{
    std::vector<std::string> reports;
    // The hooks are shared by the whole program and this one refers to a local vector, so they
    // have to be cleared before the test returns.
    SetHandlerHooks(nullptr, [&](const char* place, const char* what) { reports.push_back(std::string(place) + ": " + what); });
    CTestDialog dialog;
    dialog.BindCommand(kCheck, "CTestDialog::OnCheck", [] { throw std::runtime_error("broken"); });
    OnNextModal([](QWidget& window) {
        ClickControl(window, kCheck);
        EXPECT_TRUE(window.isVisible());
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    SetHandlerHooks(nullptr, nullptr);
    EXPECT_EQ(reports, (std::vector<std::string>{"CTestDialog::OnCheck: broken"}));
}

TEST_F(DialogTest, ControlsAttachByIdAndWork)
{
    CTestDialog dialog;
    // These objects live longer than the dialog's window. When its widgets are destroyed they must
    // let go of them, which the IsWindow check at the end proves.
    CComboBox combo;
    CProgressCtrl progress;
    CButton check;
    dialog.onInit = [&] {
        CDataExchange dx(&dialog, false);
        DDX_Control(&dx, kCombo, combo);
        DDX_Control(&dx, kProgress, progress);
        DDX_Control(&dx, kCheck, check);
        EXPECT_FALSE(dx.m_bFailed);
        EXPECT_EQ(combo.GetCount(), 3);
        // A start of -1 searches from the first entry. The search ignores case, and the
        // SelectString below is content with the beginning of a text.
        EXPECT_EQ(combo.FindStringExact(-1, "GAMMA"), 2);
        EXPECT_EQ(combo.SelectString(-1, "al"), 0);
        // With three entries index 7 is out of range: the call fails and also clears the selection
        // made just before.
        EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
        EXPECT_EQ(combo.GetCurSel(), CB_ERR);
        EXPECT_EQ(combo.AddString("delta"), 3);
        combo.SetItemData(3, 77);
        EXPECT_EQ(combo.GetItemData(3), 77);
        EXPECT_EQ(combo.GetLBText(3), "delta");
        progress.SetRange32(0, 50);
        // A position past the range is held at its end, so 80 becomes 50.
        progress.SetPos(80);
        EXPECT_EQ(progress.GetPos(), 50);
        EXPECT_EQ(check.GetCheck(), 1);
        // Ending the dialog during its initialisation makes DoModal return this result without any
        // user action.
        dialog.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(combo.IsWindow());
}

TEST_F(DialogTest, MissingControlFailsTheExchange)
{
    CTestDialog dialog;
    dialog.onInit = [&] {
        CString value;
        CDataExchange dx(&dialog, true);
        // No control has this id. The exchange is marked as failed and goes no further for it,
        // instead of using a null control.
        DDX_Text(&dx, 4242, value);
        EXPECT_TRUE(dx.m_bFailed);
        dialog.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
}

TEST_F(DialogTest, ModelessDialogStaysUntilDestroyed)
{
    CTestDialog dialog;
    // Create returns with the dialog shown and no loop of its own, so the test works on it
    // directly and has to destroy it itself.
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetDlgItem(kText)->GetWindowText(), "start");
    EXPECT_EQ(dialog.GetDlgItem(65535)->GetWindowText(), "Plain text");
    EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(dialog.IsWindow());
}

}  // namespace
