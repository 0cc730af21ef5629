/*
 * Checks the edit fields for whole numbers, decimals and lengths by typing, pasting, stepping and
 * setting values, then comparing the shown text with the value read back. The fields sit in a host
 * window that records which field it heard from, so the tests can also check the order and number
 * of notices. Typed text is filtered by character but left as typed, while a paste is filtered and
 * then written again as a number. Length fields keep millimetres and show the display unit, which
 * a scoped object sets for one test.
 */
#include "ui/EditDouble.h"
#include "ui/EditDoublePos.h"
#include "ui/EditDoubleUM.h"
#include "ui/EditDoubleUMPos.h"
#include "ui/EditInt.h"
#include "ui/EditIntPos.h"
#include "platform/widgets/WinApp.h"

#include "NumberFieldHost.h"
#include "support/DecimalCommaLocale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <limits>
#include <string>

namespace {

class NumberEditsTest : public WidgetTest {
protected:
    // The edits are locals of the test bodies, so they are destroyed before this window.
    NumberFieldHost host;
};

// Every edit gets the same rectangle. Overlap does no harm here because keys are sent straight to
// a field's line, not to a point on the screen.
template <class Edit>
void Make(Edit& edit, NumberFieldHost& host, UINT id = 1000)
{
    edit.Create(&host, id, CRect{10, 10, 200, 34});
}

// One key press on a fresh field: nonNegative picks the class, unitCode the display unit, and
// shown is the exact text afterwards, written with two decimals.
struct StepCase {
    bool nonNegative;
    int unitCode;
    int lengthSteps;
    double start;
    Qt::Key key;
    const char* shown;
};

class KeyboardStepTest : public NumberEditsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(KeyboardStepTest, StepMovesByAShareOfTheValue)
{
    const StepCase& c = GetParam();
    ScopedUnits units(c.unitCode);
    CEditDouble plain;
    CEditDoublePos positive;
    // A reference to the base, so both classes run through the same calls and the one that keeps
    // to zero can still apply its own limit. The edit not chosen never gets a window.
    CEditDouble& edit = c.nonNegative ? positive : plain;
    Make(edit, host);
    edit.m_lengthSteps = c.lengthSteps;
    edit.SetValue(c.start, 2);
    QTest::keyClick(&LineOf(edit), c.key);
    EXPECT_EQ(LineOf(edit).text().toStdString(), c.shown);
}

// Arrows move by 1 percent and page keys by 10: 200 goes to 202 or 220. Small values have a least
// step, so 20 goes to 20.50 and not 20.20, and to 22.50 by page. Negative values get the least
// step too: -200 goes to -199.50. From zero the step is 1, or 0.05 when both unit code 1 and
// length steps are set; the last two rows show that one of them alone is not enough. The
// non-negative field stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, KeyboardStepTest,
    ::testing::Values(StepCase{false, 0, 0, 200, Qt::Key_Up, "202.00"},
                      StepCase{false, 0, 0, 200, Qt::Key_PageUp, "220.00"},
                      StepCase{false, 0, 0, 200, Qt::Key_Down, "198.00"},
                      StepCase{false, 0, 0, 20, Qt::Key_Up, "20.50"},
                      StepCase{false, 0, 0, 20, Qt::Key_PageUp, "22.50"},
                      StepCase{false, 0, 0, 20, Qt::Key_PageDown, "17.50"},
                      StepCase{false, 0, 0, -200, Qt::Key_Up, "-199.50"},
                      StepCase{false, 0, 0, 0, Qt::Key_Up, "1.00"},
                      StepCase{false, 0, 0, 0, Qt::Key_Down, "-1.00"},
                      StepCase{true, 0, 0, 0, Qt::Key_Down, "0.00"},
                      StepCase{true, 0, 0, 0.3, Qt::Key_PageDown, "0.00"},
                      StepCase{false, 1, 1, 0, Qt::Key_Up, "0.05"},
                      StepCase{false, 1, 1, 0, Qt::Key_PageDown, "-0.05"},
                      StepCase{false, 1, 1, 1, Qt::Key_Up, "1.02"},
                      StepCase{false, 1, 0, 0, Qt::Key_Up, "1.00"},
                      StepCase{false, 0, 1, 0, Qt::Key_Up, "1.00"}));

// The step writes its result with the decimals of the last SetValue, three here, not with a fixed
// two.
TEST_F(NumberEditsTest, KeyboardStepKeepsTheRememberedDecimals)
{
    CEditDouble edit;
    Make(edit, host);
    edit.SetValue(200, 3);
    QTest::keyClick(&LineOf(edit), Qt::Key_Up);
    EXPECT_EQ(LineOf(edit).text(), "202.000");
}

TEST_F(NumberEditsTest, TypedCommaStaysAndReadsAsThePoint)
{
    CEditDouble edit;
    Make(edit, host);
    QTest::keyClicks(&LineOf(edit), "1,5");
    EXPECT_EQ(LineOf(edit).text(), "1,5");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1.5);
}

// Letters are dropped one key at a time and the rest goes in, so "-2a.5x" leaves "-2.5". The
// positive field drops the minus sign as well.
TEST_F(NumberEditsTest, TypedKeysOutsideTheNumberStayOut)
{
    CEditDouble plain;
    CEditDoublePos positive;
    Make(plain, host, 1000);
    Make(positive, host, 1001);
    QTest::keyClicks(&LineOf(plain), "-2a.5x");
    QTest::keyClicks(&LineOf(positive), "-2a.5x");
    EXPECT_EQ(LineOf(plain).text(), "-2.5");
    EXPECT_EQ(LineOf(positive).text(), "2.5");
    QTest::keyClick(&LineOf(plain), Qt::Key_Backspace);
    EXPECT_EQ(LineOf(plain).text(), "-2.");
    LineOf(plain).setCursorPosition(0);
    // This Delete carries the character 0x7f as its text. That is no number character, yet the
    // filter must let it through. With the cursor at the start it removes the minus sign.
    QTest::sendKeyEvent(QTest::Click, &LineOf(plain), Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(LineOf(plain).text(), "2.");
}

void PasteByCtrlV(QLineEdit& line) { QTest::keyClick(&line, Qt::Key_V, Qt::ControlModifier); }
void PasteByShiftInsert(QLineEdit& line) { QTest::keyClick(&line, Qt::Key_Insert, Qt::ShiftModifier); }
void PasteByContextMenu(QLineEdit& line)
{
    // Queued before the menu is asked for, because it has to run while the menu is open. It fires
    // in whichever event loop runs next, the menu's own or the wait at the end.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Compared by its beginning, since Qt may append the shortcut to the item's text.
            // Taking the label from QLineEdit's own translation keeps the match right in other
            // languages.
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no paste item";
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), line.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&line, &event);
    // If opening the menu does not block, the queued choice runs here, and the paste with it.
    QTest::qWait(50);
}

class PastePathTest : public NumberEditsTest, public ::testing::WithParamInterface<void (*)(QLineEdit&)> {};

// Typing "1,5" leaves the comma in place, but a paste rewrites the field as "1.50". All three ways
// of pasting must end in that same rewriting.
TEST_P(PastePathTest, PastedCommaGivesTheNumberTypingGives)
{
    CEditDouble edit;
    Make(edit, host);
    QGuiApplication::clipboard()->setText("1,5");
    GetParam()(LineOf(edit));
    EXPECT_EQ(LineOf(edit).text(), "1.50");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Paths, PastePathTest,
                         ::testing::Values(&PasteByCtrlV, &PasteByShiftInsert, &PasteByContextMenu));

// Characters are filtered first and the number is read afterwards. The decimal field keeps
// "-12.345" and rounds it to "-12.35". The whole-number fields refuse the point as a character, so
// the digits close up to 12345 instead of being cut off at 12.
TEST_F(NumberEditsTest, PasteKeepsTheNumberCharactersAndWritesItAgain)
{
    CEditDouble plain;
    CEditDoublePos positive;
    CEditInt integer;
    CEditIntPos count;
    Make(plain, host, 1000);
    Make(positive, host, 1001);
    Make(integer, host, 1002);
    Make(count, host, 1003);
    QGuiApplication::clipboard()->setText("x-12.345 mm");
    for (CWnd* edit : std::initializer_list<CWnd*>{&plain, &positive, &integer, &count})
        PasteByCtrlV(LineOf(*edit));
    EXPECT_EQ(LineOf(plain).text(), "-12.35");
    EXPECT_EQ(LineOf(positive).text(), "12.35");
    EXPECT_EQ(LineOf(integer).text(), "-12345");
    EXPECT_EQ(LineOf(count).text(), "12345");
}

TEST_F(NumberEditsTest, ParentHearsEveryKeyChangeAndFocusLoss)
{
    CEditDouble edit;
    CEditDouble other;
    Make(edit, host, 1000);
    Make(other, host, 1001);
    host.GetWidget()->activateWindow();
    // Focus events need an active window; without one the focus part of this test would hear
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.GetWidget()));
    LineOf(edit).setFocus();
    // Gaining the focus is heard as well, so the record is emptied before the keys are counted.
    host.heard.clear();

    // The refused X gives one notice though the text stays the same. The 5, which does change the
    // text, gives two, and so does a step by arrow key.
    QTest::keyClick(&LineOf(edit), Qt::Key_X);
    EXPECT_EQ(host.heard, std::vector<CWnd*>{&edit});
    host.heard.clear();
    QTest::keyClick(&LineOf(edit), Qt::Key_5);
    EXPECT_EQ(host.heard, (std::vector<CWnd*>{&edit, &edit}));
    host.heard.clear();
    QTest::keyClick(&LineOf(edit), Qt::Key_Up);
    EXPECT_EQ(host.heard, (std::vector<CWnd*>{&edit, &edit}));
    host.heard.clear();
    LineOf(other).setFocus();
    ASSERT_FALSE(host.heard.empty());
    // A lost focus is recorded as null and comes before the notice of the field that gains it.
    EXPECT_EQ(host.heard.front(), nullptr);
    EXPECT_EQ(host.heard.back(), &other);
    EXPECT_EQ(host.others, 0);
}

// The page step is 10: -3 goes to 7, while 5 going down would pass zero and stops at 0. SetValue
// applies the same limit. Typed text is not tidied, so a 1 typed after the 0 reads "01".
TEST_F(NumberEditsTest, IntegerEditsStepAndKeepToZero)
{
    CEditInt integer;
    CEditIntPos count;
    Make(integer, host, 1000);
    Make(count, host, 1001);
    count.SetValue(5);
    QTest::keyClick(&LineOf(count), Qt::Key_PageDown);
    EXPECT_EQ(LineOf(count).text(), "0");
    count.SetValue(-2);
    EXPECT_EQ(LineOf(count).text(), "0");
    integer.SetValue(-3);
    QTest::keyClick(&LineOf(integer), Qt::Key_PageUp);
    EXPECT_EQ(integer.GetValue(), 7);
    QTest::keyClicks(&LineOf(count), "a1-");
    EXPECT_EQ(LineOf(count).text(), "01");
}

// The last argument of SetValue and GetValue tells the unit: false for millimetres, true for the
// display unit. So a typed 1 reads as 25.4 or as 1. With -1 decimals the text matches the unit's
// own format, and 0 decimals still shows 2.5 as "2.50".
TEST_F(NumberEditsTest, LengthEditShowsTheDisplayUnitAndReadsMillimetres)
{
    ScopedUnits units(CDialUnitaMisura::unitInches);
    CEditDoubleUM length;
    CEditDoubleUMPos size;
    Make(length, host, 1000);
    Make(size, host, 1001);
    length.SetValue(25.4, -1, false);
    EXPECT_EQ(length.GetWindowText(), units.units().FormatNumber(25.4));
    length.SetWindowText("");
    QTest::keyClicks(&LineOf(length), "1");
    EXPECT_DOUBLE_EQ(length.GetValue(false), 25.4);
    EXPECT_DOUBLE_EQ(length.GetValue(true), 1);
    length.SetValue(2.5, 0, true);
    EXPECT_EQ(length.GetWindowText(), "2.50");
    size.SetValue(-3, -1, false);
    EXPECT_EQ(size.GetWindowText(), units.units().FormatNumber(0));
    // SetWindowText goes past the key filter, so the minus sign does get in. Reading the positive
    // field ignores it: 3 inches are 76.2 mm, not 0.
    size.SetWindowText("-3");
    EXPECT_DOUBLE_EQ(size.GetValue(false), 76.2);
}

// The step is added to the stored millimetres: 0 becomes 0.05 mm, which is then shown in inches.
TEST_F(NumberEditsTest, LengthEditStepsItsMillimetres)
{
    ScopedUnits units(CDialUnitaMisura::unitInches);
    CEditDoubleUM length;
    Make(length, host);
    length.SetValue(0, -1, false);
    QTest::keyClick(&LineOf(length), Qt::Key_Up);
    EXPECT_EQ(length.GetWindowText(), units.units().FormatNumber(0.05));
}

// A negative delta raises the value, a positive one lowers it. The other arguments are the small
// step, the big step and the two limits. At the limit nothing is written, so "10.000" keeps its
// three decimals. From 9.5 a step of 1 would give 10.5 and is cut to 10; that counts as a step,
// and the field goes over to two decimals.
TEST_F(NumberEditsTest, SpinStepStopsAtTheLimitsWithABeep)
{
    CEditDouble edit;
    Make(edit, host);
    edit.SetValue(10, 3);
    // The counter runs on through the process, so the test compares with its value at this point.
    const unsigned beeps = WarningBeepCount();
    EXPECT_FALSE(edit.SpinStep(-1, 1, 10, 0, 10));
    EXPECT_EQ(WarningBeepCount(), beeps + 1);
    EXPECT_EQ(edit.GetWindowText(), "10.000");
    edit.SetValue(9.5, 3);
    EXPECT_TRUE(edit.SpinStep(-1, 1, 10, 0, 10));
    EXPECT_EQ(edit.GetWindowText(), "10.00");
    EXPECT_EQ(edit.GetDecimals(), 2);
    EXPECT_TRUE(edit.SpinStep(1, 1, 10, 0, 10));
    EXPECT_EQ(edit.GetWindowText(), "9.00");
}

// Index 0 is the arrow that raises the value and 1 the one that lowers it. This rests on the order
// in which the control's buttons were added as children.
QAbstractButton& Arrow(CSpinButtonCtrl& spin, int which)
{
    return *spin.GetWidget()->findChildren<QAbstractButton*>().at(which);
}

TEST_F(NumberEditsTest, UpDownArrowsStepTheFieldWithinItsLimits)
{
    CEditDouble edit;
    CSpinButtonCtrl spin;
    Make(edit, host);
    spin.Create(&host, 1001, CRect{200, 10, 216, 34});
    // The arrows know nothing of the field: the host passes on the id and delta, and this handler
    // turns them into a step. With steps of 0.5 and an upper limit of 2, three clicks from 1 give
    // 1.50, 2.00 and again 2.00.
    host.onSpin = [&](UINT id, int delta) {
        if (id == 1001)
            edit.SpinStep(delta, 0.5, 5, 0, 2);
    };
    edit.SetValue(1, 3);
    QTest::mouseClick(&Arrow(spin, 0), Qt::LeftButton);
    EXPECT_EQ(edit.GetWindowText(), "1.50");
    QTest::mouseClick(&Arrow(spin, 0), Qt::LeftButton);
    QTest::mouseClick(&Arrow(spin, 0), Qt::LeftButton);
    EXPECT_EQ(edit.GetWindowText(), "2.00");
    QTest::mouseClick(&Arrow(spin, 1), Qt::LeftButton);
    EXPECT_EQ(edit.GetWindowText(), "1.50");
}

TEST_F(NumberEditsTest, SpinStepTakesTheBigStepWhileShiftIsHeld)
{
    CEditDouble edit;
    Make(edit, host);
    edit.SetValue(50, 2);
    // SpinStep is given no key state, so it has to ask the application. Sending the key to the
    // native window updates that state, which an event sent straight to a widget would not. The
    // release must follow before the second step, or 60 would become 70 instead of 61.
    QWindow* window = host.GetWidget()->windowHandle();
    QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(edit.SpinStep(-1, 1, 10, 0, 100));
    QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(edit.GetWindowText(), "60.00");
    EXPECT_TRUE(edit.SpinStep(-1, 1, 10, 0, 100));
    EXPECT_EQ(edit.GetWindowText(), "61.00");
}

// One paste gives three notices, where a refused key gives one: the parent hears of the text going
// in and of the number written over it.
TEST_F(NumberEditsTest, PasteTellsTheParentOfEachTextItWrote)
{
    CEditDouble edit;
    Make(edit, host);
    QGuiApplication::clipboard()->setText("x1,5");
    host.heard.clear();
    PasteByCtrlV(LineOf(edit));
    EXPECT_EQ(host.heard, (std::vector<CWnd*>{&edit, &edit, &edit}));
}

TEST_F(NumberEditsTest, NumbersIgnoreTheProcessLocale)
{
    // Stands first so that all formatting and reading below happens under the comma locale. C
    // library conversions would then write "1,50" and stop reading "2.25" at the point.
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma";
    CEditDouble edit;
    ScopedUnits units(CDialUnitaMisura::unitMillimetres);
    CEditDoubleUM length;
    Make(edit, host, 1000);
    Make(length, host, 1001);
    edit.SetValue(1.5, 2);
    EXPECT_EQ(edit.GetWindowText(), "1.50");
    edit.SetWindowText("2.25");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 2.25);
    QTest::keyClicks(&LineOf(length), "3.5");
    EXPECT_DOUBLE_EQ(length.GetValue(false), 3.5);
}

struct BadPaste {
    // A std::string and not a plain pointer, because some inputs hold null characters. The length
    // is passed on to QString for the same reason.
    std::string text;
    const char* shown;
};

class BadPasteTest : public NumberEditsTest, public ::testing::WithParamInterface<BadPaste> {};

TEST_P(BadPasteTest, BadPasteLeavesASaneNumber)
{
    CEditDouble edit;
    Make(edit, host);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().text.data(), qsizetype(GetParam().text.size())));
    PasteByCtrlV(LineOf(edit));
    EXPECT_EQ(edit.GetWindowText(), GetParam().shown);
    EXPECT_TRUE(std::isfinite(edit.GetValue()));
}

// The million sevens are too large for a double and give 0. In "1e308" the letter is dropped,
// which leaves 1308. "NaN" and "inf" lose all their letters, and "--5" passes the filter but is no
// number. The literal with the nulls is split in two because "\02" would be read as one octal
// escape.
INSTANTIATE_TEST_SUITE_P(Inputs, BadPasteTest,
                         ::testing::Values(BadPaste{std::string(1 << 20, '7'), "0.00"},
                                           BadPaste{std::string("1\0" "2\0", 4), "1.00"},
                                           BadPaste{std::string(4096, '\0'), "0.00"},
                                           BadPaste{"1e308", "1308.00"}, BadPaste{"NaN", "0.00"},
                                           BadPaste{"--5", "0.00"}, BadPaste{"inf", "0.00"}));

TEST_F(NumberEditsTest, ValuesAtTheEndsOfTheDoublesStaySane)
{
    CEditDouble edit;
    Make(edit, host);
    edit.SetValue(std::numeric_limits<double>::quiet_NaN(), 2);
    EXPECT_EQ(edit.GetWindowText(), "0.00");
    edit.SetValue(1e308, 2);
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1e308);
    // Each press adds 10 percent. Six of them bring 1e308 to about 1.77e308 and a seventh would
    // pass the largest double, about 1.80e308, so the later presses must not turn the value into
    // infinity.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&LineOf(edit), Qt::Key_PageUp);
    EXPECT_TRUE(std::isfinite(edit.GetValue()));
    EXPECT_GT(edit.GetValue(), 1e308);
    // Set directly, these texts skip the key filter, so reading has to cope with them. "nan"
    // matters because the C library's conversion would accept it as a value.
    edit.SetWindowText("--5");
    EXPECT_EQ(edit.GetValue(), 0);
    edit.SetWindowText("nan");
    EXPECT_EQ(edit.GetValue(), 0);
}

}  // namespace
