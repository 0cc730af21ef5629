/*
 * Checks a label's geometry and then its painting on a white memory bitmap. The first test
 * compares GetRect and LinePosition with a font height measured separately; the second reads
 * single pixels back and uses GetRect to find where to sample.
 */
#include "ui/RoundInfoLabel.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include "platform/widgets/WidgetTestSupport.h"

namespace {

using RoundInfoLabelTest = WidgetTest;

TEST_F(RoundInfoLabelTest, LinesStackWithTheirSpacing)
{
    CBitmap picture(200, 100);
    CMemoryDC dc(picture);
    CRoundInfoLabel label;
    label.SetFont("Verdana", 12, 100, false);
    label.m_lines = {"Length 12.00 mm", "Angle 30°", "x"};
    label.m_x = 10;
    label.m_y = 20;
    // The label is measured before this test selects a font into dc, so the size has to come from
    // the values given to SetFont.
    const CRect box = label.GetRect(dc);
    // Each line is as high as the font's cell, plus the spacing above and below.
    LOGFONT font;
    font.lfHeight = 12;
    font.lfWeight = 100;
    SetFaceName(font, "Verdana");
    dc.SelectObject(CFont(font));
    TEXTMETRIC metrics;
    dc.GetTextMetrics(metrics);
    const int line = metrics.tmHeight;
    EXPECT_EQ(box.top, 20);
    // With a cell height of 15, three lines would give 3 * (15 + 2) = 51.
    EXPECT_EQ(box.Height(), 3 * (line + 2));
    EXPECT_EQ(label.LinePosition(dc, 2).y - label.LinePosition(dc, 0).y, 2 * (line + 2));
    // Text starts 5 pixels right of m_x and 1 pixel below m_y.
    EXPECT_EQ(label.LinePosition(dc, 0), (CPoint{15, 21}));
}

TEST_F(RoundInfoLabelTest, DrawsARoundedBoxOnlyWhenVisibleWithLines)
{
    CBitmap picture(120, 60);
    picture.Fill(RgbColor(255, 255, 255));
    CMemoryDC dc(picture);
    CRoundInfoLabel label;
    label.m_x = 10;
    label.m_y = 10;
    label.Draw(dc);
    EXPECT_EQ(picture.GetPixel(20, 15), RgbColor(255, 255, 255));
    label.m_lines = {"Distance"};
    label.m_visible = false;
    label.Draw(dc);
    EXPECT_EQ(picture.GetPixel(20, 15), RgbColor(255, 255, 255));
    label.m_visible = true;
    label.Draw(dc);
    const CRect box = label.GetRect(dc);
    // Text begins 5 pixels in, so a sample 2 pixels from the left edge meets the fill and no
    // glyph.
    EXPECT_EQ(picture.GetPixel(box.left + 2, box.top + box.Height() / 2 + 3), RgbColor(255, 255, 225));
    EXPECT_EQ(picture.GetPixel(box.left + box.Width() / 2, box.top), RgbColor(0, 0, 0));
    // The corner is cut round: its outermost pixel stays white.
    EXPECT_EQ(picture.GetPixel(box.left, box.top), RgbColor(255, 255, 255));
}

}  // namespace
