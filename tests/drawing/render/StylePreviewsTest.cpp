/*
 * Renders the small pictures that show a style (hatch, font, colour swatch, line weight) and
 * checks them by single pixels, counted rows or ink proportions. The preview functions return a
 * finished bitmap, so no render surface is needed. The font preview is the one case that needs the
 * GUI application and the text measurer set up beforehand.
 */
#include "drawing/render/StylePreviews.h"
#include "drawing/render/TextMeasure.h"

#include "RenderFixture.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/TextMetrics.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/TextStyle.h"

#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

TEST(StylePreviews, HatchPreviewHatchesInsideItsMargin)
{
    CHatchPattern pattern;
    pattern.m_lines.AddNew()->m_spacing = 5.0;
    CColorPalette palette;
    const CBitmap preview = DrawHatchPreview(pattern, 40, 40, 4, palette, true);
    KeepPicture(preview, "hatch_preview");
    ASSERT_EQ(preview.GetWidth(), 40);
    // Horizontal lines 5 pixels apart inside the frame, nothing in the margin.
    int rows = 0;
    // Walks down one column through 28 rows, clear of the frame on both sides. At a spacing of 5
    // that crosses five or six lines; the bound of 7 leaves room for rounding.
    for (int y = 6; y < 34; ++y)
        rows += preview.GetPixel(20, y) != kWhite;
    EXPECT_GE(rows, 5);
    EXPECT_LE(rows, 7);
    // Row 1 and column 1 lie inside the 4 pixel margin, so a hatch line that is not clipped to the
    // frame would show here.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(preview.GetPixel(i, 1), kWhite);
        EXPECT_EQ(preview.GetPixel(1, i), kWhite);
    }
    // The region's frame in entry 7.
    EXPECT_EQ(preview.GetPixel(4, 20), kBlack);
}

TEST(StylePreviews, FontPreviewTakesTheLongSampleBeyondSeventyPixels)
{
    EnsureGuiApplication();
    InstallStyledTextMeasurer();
    const CTextStyle style;
    const CBitmap narrow = DrawFontPreview(style, 70, 20, true);
    const CBitmap wide = DrawFontPreview(style, 71, 20, true);
    KeepPicture(narrow, "font_preview_70");
    KeepPicture(wide, "font_preview_71");
    const InkBox a = FindInk(narrow, kWhite);
    const InkBox b = FindInk(wide, kWhite);
    ASSERT_GT(a.count, 0);
    ASSERT_GT(b.count, 0);
    // Both fill the height; the long sample is about twice as wide for it.
    EXPECT_GT(double(b.Width()) / b.Height(), 1.5 * double(a.Width()) / a.Height());
    // This test does not use the styled text fixture, so it has to take the measurer away itself.
    SetTextMeasurer(nullptr);
}

TEST(StylePreviews, SwatchesFrameTheirColourAndSplitEntrySeven)
{
    CColorPalette palette;
    const CBitmap red = MakeSwatchBitmap(palette, 1, 20, 20, 3, true);
    EXPECT_EQ(red.GetPixel(10, 10), RgbColor(255, 0, 0));
    EXPECT_EQ(red.GetPixel(3, 10), kBlack);
    EXPECT_EQ(red.GetPixel(1, 1), kWhite);
    const CBitmap seven = MakeSwatchBitmap(palette, 7, 20, 20, 3, true);
    KeepPicture(seven, "swatch_7");
    // The two points mirror each other across the diagonal: the upper right half is black, the
    // lower left white. With the last argument false the lower left point has the palette's own
    // entry 7 instead.
    EXPECT_EQ(seven.GetPixel(14, 6), kBlack);
    EXPECT_EQ(seven.GetPixel(6, 14), kWhite);
    const CBitmap plainSeven = MakeSwatchBitmap(palette, 7, 20, 20, 3, false);
    EXPECT_EQ(plainSeven.GetPixel(6, 14), palette.GetColor(7));
}

struct SampleCase {
    int weight;
    int pixels;
};

class LineWeightSampleTest : public ::testing::TestWithParam<SampleCase> {};

// A twentieth of a pixel per hundredth of a millimetre, capped as on screen.
TEST_P(LineWeightSampleTest, SampleLineIsAsThickAsTheWeightOnScreen)
{
    const CBitmap sample = DrawLineWeightSample(GetParam().weight, 64, 32);
    KeepPicture(sample, "line_weight_sample");
    ASSERT_EQ(sample.GetWidth(), 64);
    // Near both ends and in the middle, so a line that stops short or changes thickness along its
    // length fails.
    for (const int x : {2, 32, 61}) {
        int rows = 0;
        for (int y = 0; y < 32; ++y)
            rows += sample.GetPixel(x, y) == kBlack;
        EXPECT_EQ(rows, GetParam().pixels) << "x " << x;
    }
    EXPECT_EQ(sample.GetPixel(32, 0), kWhite);
}

// Weight 100 gives 100 / 20 = 5 pixels and 40 gives 2. Weight 600 would give 30 but is capped at
// 20, and 0 still draws a line of one pixel.
INSTANTIATE_TEST_SUITE_P(Weights, LineWeightSampleTest,
                         ::testing::Values(SampleCase{100, 5}, SampleCase{600, 20}, SampleCase{0, 1},
                                           SampleCase{40, 2}));

TEST(StylePreviews, LineWeightSampleOfNoSizeIsEmpty)
{
    EXPECT_TRUE(DrawLineWeightSample(25, 0, 16).IsEmpty());
    EXPECT_TRUE(DrawLineWeightSample(25, 64, -1).IsEmpty());
}

}  // namespace
