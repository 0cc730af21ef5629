/*
 * Builds small pattern paths of lines, arcs, circles, fill seeds and colour changes, draws them on
 * a render surface and samples single pixels. Colours enter a path as palette indices, which
 * IndexOf looks up, while the surface is read back as colour values. The order of segments
 * matters: outlines come before the seeds they bound, and a colour change before the line that
 * keeps the pen.
 */
#include "drawing/render/PatternPathDrawing.h"

#include "RenderFixture.h"

#include "drawing/entities/PatternPath.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kBlue = RgbColor(0, 0, 255);

// Gives the first index holding exactly this colour, or -1 when the palette has none; there is no
// nearest match.
int IndexOf(const CColorPalette& palette, COLORREF color)
{
    for (int i = 0; i < 256; ++i)
        if (palette.GetColor(i) == color)
            return i;
    return -1;
}

TEST(PatternPathDrawing, LinesAndArcsLandWhereTheViewSays)
{
    RenderSurface s;
    CPatternPath path;
    path.AddLine(-50, 10, 50, 10, int16_t(IndexOf(s.palette, kRed)));
    path.AddArc(0, 0, 30, 0, 3.14159265358979, int16_t(IndexOf(s.palette, kBlue)));
    DrawPatternPath(s.context, path, nullptr);
    EXPECT_EQ(s.At(s.X(0), s.Y(10)), kRed);
    EXPECT_EQ(s.At(s.X(0), s.Y(30)), kBlue) << "the top of the half circle";
    EXPECT_EQ(s.At(s.X(0), s.Y(-30)), kWhite) << "a counter-clockwise half, not the lower one";
}

TEST(PatternPathDrawing, TinyCircleIsOnePixelAndStopsLaterFills)
{
    RenderSurface s;
    const int16_t red = int16_t(IndexOf(s.palette, kRed));
    CPatternPath path;
    path.AddCircle(0, 0, 40, red);
    path.AddCircle(60, 0, 1.5, red);
    // The seed sits in the large circle but comes after the tiny one in the path, and that order
    // is what makes it skipped.
    path.AddFillPoint(0, 0, int16_t(IndexOf(s.palette, kBlue)), 50, 50);
    DrawPatternPath(s.context, path, nullptr);
    EXPECT_EQ(s.At(s.X(60) + 1, s.Y(0)), kRed) << "the start pixel of the tiny circle";
    EXPECT_EQ(s.At(s.X(60) - 1, s.Y(0)), kWhite);
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), kWhite) << "the seed after a one-pixel arc is skipped";
}

TEST(PatternPathDrawing, FillSeedFillsUpToTheOutline)
{
    RenderSurface s;
    CPatternPath path;
    path.AddCircle(0, 0, 40, int16_t(IndexOf(s.palette, kRed)));
    path.AddFillPoint(0, 0, int16_t(IndexOf(s.palette, kBlue)), 80, 80);
    DrawPatternPath(s.context, path, nullptr);
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), kBlue);
    EXPECT_EQ(s.At(s.X(35), s.Y(0)), kBlue);
    EXPECT_EQ(s.At(s.X(45), s.Y(0)), kWhite);
}

TEST(PatternPathDrawing, NoBorderLinesAreNudgedSoFillsRunThrough)
{
    RenderSurface s;
    const int16_t red = int16_t(IndexOf(s.palette, kRed));
    CPatternPath path;
    path.AddCircle(0, 0, 40, red);
    // The last argument marks the line as no border. It crosses the whole circle in the border's
    // red, so drawn unchanged it would confine the fill to the upper half, where the seed lies.
    path.AddLine(-40, 0, 40, 0, red, true);
    path.AddFillPoint(0, 10, int16_t(IndexOf(s.palette, kBlue)), 80, 80);
    DrawPatternPath(s.context, path, nullptr);
    EXPECT_EQ(s.At(s.X(-20), s.Y(0)), RgbColor(254, 0, 0)) << "one step off the red";
    EXPECT_EQ(s.At(s.X(0), s.Y(-10)), kBlue) << "the fill passed the line";
}

TEST(PatternPathDrawing, ForcedColourWinsAndColourChangesSetThePen)
{
    RenderSurface s;
    CPatternPath path;
    // The width is in hundredths of a millimetre: 300 is 3 mm, which covers one pixel either side
    // of the line, hence the sample at y = 1.
    path.AddColorChange(int16_t(IndexOf(s.palette, kBlue)), 300);
    path.AddLine(-50, 0, 50, 0, CPatternSegment::kKeepPen);
    DrawPatternPath(s.context, path, nullptr);
    EXPECT_EQ(s.context.GetPenWidth(), 3) << "3 mm at one pixel per mm";
    EXPECT_EQ(s.At(s.X(0), s.Y(1)), kBlue);

    RenderSurface forced;
    forced.context.ChangeSettings().forcedColor = kRed;
    CPatternPath line;
    line.AddLine(-50, 0, 50, 0, int16_t(IndexOf(forced.palette, kBlue)));
    DrawPatternPath(forced.context, line, nullptr);
    EXPECT_EQ(forced.At(forced.X(0), forced.Y(0)), kRed);
}

}  // namespace
