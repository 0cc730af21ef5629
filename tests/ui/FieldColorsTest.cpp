/*
 * Checks, by sampling pixels and reading palettes, that a numeric edit field shows the background
 * and text colour of its kind, and that the host window hears when a colour combo gains or loses
 * the focus. The tests share a host that records the focus reports in the order they arrive.
 */
#include "ui/ComboBoxColor.h"
#include "ui/EditDouble.h"

#include "NumberFieldHost.h"

#include <QComboBox>
#include <QImage>

namespace {

class FieldColorsTest : public WidgetTest {
protected:
    NumberFieldHost host;
};

// Renders the widget into an image and turns the pixel back into a COLORREF, so that it compares
// directly with what SetBackType returns.
COLORREF PixelAt(QWidget& widget, int x, int y)
{
    const QImage image = widget.grab().toImage();
    const QColor color = image.pixelColor(x, y);
    return RgbColor(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
}

struct KindCase {
    int kind;
    COLORREF color;
};

class BackKindTest : public FieldColorsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BackKindTest, KindPaintsItsBackground)
{
    CEditDouble edit;
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    EXPECT_EQ(edit.SetBackType(GetParam().kind), GetParam().color);
    // The field is empty, so this point shows bare background and no glyph.
    EXPECT_EQ(PixelAt(LineOf(edit), 150, 12), GetParam().color);
}

// The values hold blue in the high byte: 0xC0FFFF is red 255, green 255 and blue 192, a light
// yellow. Kind 9 comes out white.
INSTANTIATE_TEST_SUITE_P(Kinds, BackKindTest,
                         ::testing::Values(KindCase{1, 0xC0FFFF}, KindCase{2, 0xDCFFDC}, KindCase{3, 0xFFFFC0},
                                           KindCase{4, 0xFFEBEB}, KindCase{9, 0xFFFFFF}));

TEST_F(FieldColorsTest, AlertTextIsRedAndADisabledFieldKeepsTheDisabledLook)
{
    CEditDouble edit;
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    edit.SetBackType(1);
    EXPECT_EQ(LineOf(edit).palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    edit.SetAlertText(false);
    EXPECT_EQ(LineOf(edit).palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
    edit.EnableWindow(false);
    EXPECT_NE(PixelAt(LineOf(edit), 150, 12), COLORREF(0xC0FFFF));
    edit.EnableWindow(true);
    edit.SetBackType(0);
    EXPECT_NE(PixelAt(LineOf(edit), 150, 12), COLORREF(0xC0FFFF));
}

TEST_F(FieldColorsTest, KindSetBeforeTheWindowIsGivenOnAttach)
{
    CEditDouble edit;
    // No window exists yet, so the field has to remember the kind and apply it once Create gives
    // it one.
    edit.SetBackType(2);
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    EXPECT_EQ(PixelAt(LineOf(edit), 150, 12), COLORREF(0xDCFFDC));
}

TEST_F(FieldColorsTest, ColorComboTellsFocusGainedAndLost)
{
    CComboBoxColor combo;
    CEditDouble edit;
    combo.Create(&host, 1000, CRect{10, 10, 200, 34});
    edit.Create(&host, 1001, CRect{10, 50, 200, 74});
    combo.AddString("Red");
    host.GetWidget()->activateWindow();
    // Qt gives a widget the focus only in an active window, so setFocus before this wait could go
    // unheard.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.GetWidget()));
    combo.GetWidget()->setFocus();
    ASSERT_FALSE(host.heard.empty());
    EXPECT_EQ(host.heard.back(), &combo);
    host.heard.clear();
    LineOf(edit).setFocus();
    // Order matters: the null for the combo's loss comes before the edit reports its gain.
    EXPECT_EQ(host.heard, (std::vector<CWnd*>{nullptr, &edit}));
}

}  // namespace
