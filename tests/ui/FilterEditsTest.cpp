/*
 * Types characters one by one into edit fields that refuse some of them, and checks the text that
 * stays and the number of warning beeps. It also covers changing a field's character set and
 * pasting, which bypasses the key filter.
 */
#include "ui/EditCharSet.h"
#include "ui/EditFileName.h"
#include "ui/EditName.h"
#include "platform/widgets/WinApp.h"

#include "NumberFieldHost.h"

#include <QClipboard>

namespace {

class FilterEditsTest : public WidgetTest {
protected:
    NumberFieldHost host;
};

struct FilterCase {
    int edit;  // 0 file name, 1 name, 2 allowed digits, 3 forbidden "ab", 4 no set
    const char* typed;
    const char* kept;
    unsigned beeps;
};

// Each character as a key press carrying it, letters beyond ASCII included.
void TypeText(QWidget& widget, const QString& text)
{
    // Qt's key codes for printable ASCII equal the upper-case character codes, so the key is
    // derived from the letter while the text keeps its case. Other characters have no such code
    // and travel in the text alone.
    for (const QChar ch : text) {
        const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, &widget, key, QString(ch), Qt::NoModifier);
    }
}

class TypedFilterTest : public FilterEditsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TypedFilterTest, RefusedKeysBeepAndStayOut)
{
    CEditFileName fileName;
    CEditName name;
    CEditCharSet digits;
    CEditCharSet noAb;
    CEditCharSet open;
    CEdit* edits[] = {&fileName, &name, &digits, &noAb, &open};
    // Only the chosen field gets a window; the sets given below to the other fields do not touch
    // this run.
    CEdit& edit = *edits[GetParam().edit];
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    digits.SetAllowedChars("0123456789.");
    noAb.SetForbiddenChars("ab");
    // The count is compared as a difference, so beeps from earlier cases do not matter.
    const unsigned before = WarningBeepCount();
    TypeText(LineOf(edit), QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(LineOf(edit).text(), QString::fromUtf8(GetParam().kept));
    EXPECT_EQ(WarningBeepCount() - before, GetParam().beeps);
}

// One beep per refused key: in "wing-1 (a).b?" a name refuses the hyphen, the space, both
// brackets, the dot and the question mark, six in all, while a file name refuses only the last
// two. "cabbage" loses a, b, b and a.
INSTANTIATE_TEST_SUITE_P(Keys, TypedFilterTest,
                         ::testing::Values(FilterCase{0, "wing-1 (a).b?", "wing-1 (a)b", 2},
                                           FilterCase{0, "r\xC3\xA9", "r", 1},
                                           FilterCase{1, "wing-1 (a).b?", "wing1ab", 6},
                                           FilterCase{1, "A_b", "A_b", 0}, FilterCase{2, "1x.5", "1.5", 1},
                                           FilterCase{3, "cabbage", "cge", 4},
                                           FilterCase{4, "any*thing", "any*thing", 0}));

TEST_F(FilterEditsTest, SettingASetCleansTheTextAndEmptiesTheOther)
{
    CEditCharSet edit;
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    edit.SetWindowText("a1b2");
    edit.SetAllowedChars("12");
    EXPECT_EQ(edit.GetWindowText(), "12");
    edit.SetWindowText("a1b2");
    edit.SetForbiddenChars("b");
    // The 1 and 2 would survive either way; the "a" stays only because the allowed set "12" was
    // dropped when the forbidden one was set.
    EXPECT_EQ(edit.GetWindowText(), "a12");
    QTest::keyClicks(&LineOf(edit), "zb");
    EXPECT_EQ(edit.GetWindowText(), "a12z");
}

TEST_F(FilterEditsTest, PastedTextIsNotFiltered)
{
    CEditName edit;
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    QGuiApplication::clipboard()->setText("a (b)");
    QTest::keyClick(&LineOf(edit), Qt::Key_V, Qt::ControlModifier);
    // The space and the brackets would each be refused as typed keys in this field.
    EXPECT_EQ(edit.GetWindowText(), "a (b)");
}

}  // namespace
