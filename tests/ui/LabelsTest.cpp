/*
 * Paints text labels and a link label into images and measures the coloured glyph pixels to check
 * font, alignment, wrapping, background and colour changes. The fixture supplies a parent window,
 * a reporter that records messages and an emptied action log, so a font problem can be told apart
 * as logged or shown to the user.
 */
#include "ui/FontLabel.h"
#include "ui/LinkLabel.h"
#include "core/Globals.h"
#include "platform/Reporter.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kWhite = RgbColor(255, 255, 255);

// Where and how much a colour was drawn (glyph edges blended with the
// background count while they are nearer the colour).
struct Ink {
    int pixels = 0;
    // Larger than any image width, so the first matching pixel sets it. With no match left stays
    // above right, so pixels should be checked before the edges are used.
    int left = 1 << 30;
    int right = -1;
};

Ink InkOf(const QImage& image, COLORREF color)
{
    Ink ink;
    // Each channel may differ by up to 99. For red on white this counts a blend such as (255, 90,
    // 90) but not an even mix at about 127.
    const auto near = [](int a, int b) { return std::abs(a - b) < 100; };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!near(qRed(pixel), GetRValue(color)) || !near(qGreen(pixel), GetGValue(color)) ||
                !near(qBlue(pixel), GetBValue(color)))
                continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

class LabelsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        parent.CreateChild(nullptr, 0, CRect{0, 0, 320, 80});
        // The log is global, so lines from earlier tests would spoil a count of its entries.
        g_ActionLog.clear();
    }

    QImage Shot(CWnd& label) { return label.GetWidget()->grab().toImage(); }

    // Declared before the scoped reporter, which is built with it and must be destroyed first.
    CRecordingReporter reporter;
    CScopedReporter messages{reporter};
    CWnd parent;
};

TEST_F(LabelsTest, FlagsSwitchStylesOnAndAlignmentIsSetEachTime)
{
    CFontLabel plain;
    plain.Create("Tool", &parent, 1100, CRect{0, 0, 300, 30});
    plain.SetBackground(kWhite);
    plain.SetFontSpec("DejaVu Sans", 20, kRed, 0);
    CFontLabel label;
    label.Create("Tool", &parent, 1101, CRect{0, 40, 300, 70});
    label.SetBackground(kWhite);
    label.SetFontSpec("DejaVu Sans", 20, kRed, CFontLabel::kBold | CFontLabel::kCentre);

    const Ink normal = InkOf(Shot(plain), kRed);
    const Ink centred = InkOf(Shot(label), kRed);
    ASSERT_GT(normal.pixels, 0);
    EXPECT_GT(centred.pixels, normal.pixels * 5 / 4);  // bold
    // 300 - 1 - right is the free space to the right of the text, which has to match the left
    // margin within 3 pixels.
    EXPECT_NEAR(centred.left, 300 - 1 - centred.right, 3);

    // Flags of 0 do not reset the style: the text moves back to the left, but bold stays on once
    // it has been switched on.
    label.SetFontSpec("DejaVu Sans", 20, kRed, 0);
    const Ink left = InkOf(Shot(label), kRed);
    EXPECT_LT(left.left, 4);
    EXPECT_EQ(left.pixels, centred.pixels);  // still bold
}

TEST_F(LabelsTest, LongTextWrapsBetweenWordsInsideTheLabel)
{
    CFontLabel label;
    label.Create(std::string(10000, 'w').append(" two words").c_str(), &parent, 1100, CRect{0, 0, 120, 60});
    label.SetBackground(kWhite);
    label.SetFontSpec("DejaVu Sans", 14, kRed, 0);
    const QImage shot = Shot(label);
    const Ink ink = InkOf(shot, kRed);
    EXPECT_GT(ink.pixels, 0);
    // The long word fills the first line; "two words" starts the second at the left.
    const QImage second = shot.copy(0, 16, 120, 16);
    EXPECT_LT(InkOf(second, kRed).left, 4);
}

TEST_F(LabelsTest, FaceNotInstalledIsDrawnWithAnotherAndLoggedOnceWithoutAMessage)
{
    CFontLabel label;
    label.Create("Feed rate", &parent, 1100, CRect{0, 0, 200, 30});
    label.SetBackground(kWhite);
    label.SetFontSpec("No Such Face 4711", 16, kRed, 0);
    EXPECT_GT(InkOf(Shot(label), kRed).pixels, 0);
    // Paints a second time on purpose: the log must still hold a single line for the face, so a
    // repaint does not log again.
    EXPECT_GT(InkOf(Shot(label), kRed).pixels, 0);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(std::count_if(g_ActionLog.begin(), g_ActionLog.end(),
                            [](const CString& line) { return line.Find("No Such Face 4711") >= 0; }),
              1);
}

TEST_F(LabelsTest, LabelWithoutItsOwnBackgroundShowsTheButtonFace)
{
    CFontLabel label;
    label.Create("", &parent, 1100, CRect{0, 0, 50, 20});
    const QImage shot = Shot(label);
    // The caption is empty, so the sampled pixel can only be background.
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QApplication::palette().color(QPalette::Button));
}

TEST_F(LabelsTest, LinkLabelDrawsInItsColourAndRepaintsOnChange)
{
    CStatic placed;
    placed.Create("www.example.org", &parent, 1200, CRect{0, 0, 200, 24});
    CLinkLabel link;
    ASSERT_TRUE(link.SubclassWindow(placed));
    EXPECT_TRUE(link.GetNotify());
    link.SetTextColor(kRed);
    EXPECT_GT(InkOf(Shot(link), kRed).pixels, 0);
    link.SetTextColor(RgbColor(0, 0, 255));
    // Blue glyphs differ from red by 255 in two channels, far outside the tolerance, so any
    // remaining red would come from the old colour.
    EXPECT_EQ(InkOf(Shot(link), kRed).pixels, 0);
    EXPECT_GT(InkOf(Shot(link), RgbColor(0, 0, 255)).pixels, 0);
}

}  // namespace
