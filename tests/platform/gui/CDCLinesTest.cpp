/*
 * Draws lines and curves on a small white surface and judges them by the pixels that changed. Most
 * cases set pen, mode or clip, move to a start, draw, and then compare the ink's box and count or
 * single pixels. The rule behind many of the counts is that a line leaves out its end point, so
 * that joined lines hit a shared corner once. The current position carries from one call to the
 * next, even when nothing is drawn.
 */
#include "SurfaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(CDCLines, HorizontalLineSetsItsRowWithoutTheLastPixel)
{
    Surface s;
    s.dc->MoveTo(5, 10);
    s.dc->LineTo(25, 10);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    // Columns 5 to 24 make 20 pixels.
    EXPECT_EQ(ink.count, 20);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.right, 24) << "the end point is left out";
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.bottom, 10);
}

struct LineCase
{
    const char* name;
    CPoint from;
    CPoint to;
    // The start point, which must be set in each direction.
    CPoint lit;      // drawn
    CPoint unlit;    // the end left out
};

TEST(CDCLines, EveryDirectionLeavesOutItsOwnEnd)
{
    const LineCase cases[] = {
        {"rightwards", {2, 5}, {12, 5}, {2, 5}, {12, 5}},
        {"leftwards", {12, 7}, {2, 7}, {12, 7}, {2, 7}},
        {"downwards", {20, 2}, {20, 12}, {20, 2}, {20, 12}},
        {"upwards", {30, 12}, {30, 2}, {30, 12}, {30, 2}},
    };
    for (const LineCase& c : cases) {
        Surface s;
        s.dc->MoveTo(c.from);
        s.dc->LineTo(c.to);
        EXPECT_EQ(s.At(c.lit.x, c.lit.y), kBlack) << c.name;
        EXPECT_EQ(s.At(c.unlit.x, c.unlit.y), kWhite) << c.name;
        // Each line spans ten steps, so ten pixels remain once its end is left out.
        EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 10) << c.name;
    }
}

TEST(CDCLines, DiagonalLinesLeaveOutTheirEndWhicheverWayTheyRun)
{
    const struct
    {
        CPoint from;
        CPoint to;
    } cases[] = {{{2, 3}, {30, 17}}, {{30, 17}, {2, 3}}, {{5, 40}, {15, 2}}, {{15, 2}, {5, 40}}};
    for (const auto& c : cases) {
        Surface s;
        s.dc->MoveTo(c.from);
        s.dc->LineTo(c.to);
        EXPECT_EQ(s.At(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(s.At(c.to.x, c.to.y), kWhite);
        // A thin line sets one pixel for each step along its longer axis. From (2, 3) to (30, 17)
        // that is max(28, 14) = 28, with the start counted and the end not.
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, steps);
    }
}

TEST(CDCLines, BezierCurvesRunOnFromTheCurrentPosition)
{
    // An arch from (10, 40) to (54, 40) whose middle lies at (32, 16).
    const CPoint arch[] = {{10, 8}, {54, 8}, {54, 40}};
    Surface s;
    // Each curve takes three points, two controls and an end, so counts of 0, 2 and 4 are refused.
    for (const int count : {0, 2, 4})
        EXPECT_FALSE(s.dc->PolyBezierTo(arch, count)) << count;
    s.dc->MoveTo(10, 40);
    ASSERT_TRUE(s.dc->PolyBezierTo(arch, 3));
    EXPECT_EQ(s.dc->GetCurrentPosition(), (CPoint{54, 40}));
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_NEAR(ink.left, 10, 1);
    EXPECT_NEAR(ink.right, 54, 1);
    // At the middle of the curve y is (40 + 3 * 8 + 3 * 8 + 40) / 8 = 16.
    EXPECT_NEAR(ink.top, 16, 1) << "the curve passes below its control points";
    EXPECT_EQ(s.At(32, 8), kWhite);

    // In a path the curve keeps its points, typed as curve points.
    s.dc->MoveTo(10, 40);
    // The position set before the path begins becomes its first point, which makes four points
    // with the three of the curve.
    s.dc->BeginPath();
    s.dc->PolyBezierTo(arch, 3);
    s.dc->EndPath();
    std::vector<CPoint> points;
    std::vector<uint8_t> types;
    ASSERT_EQ(s.dc->GetPath(points, types), 4);
    EXPECT_EQ(points[0], (CPoint{10, 40}));
    EXPECT_EQ(points[3], (CPoint{54, 40}));
    EXPECT_EQ(types, (std::vector<uint8_t>{PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO}));
}

TEST(CDCLines, HugeLinesAreClippedToTheSurface)
{
    Surface s;
    // Each coordinate fits 32 bits, but the distance of 4,000,000,000 does not, so lengths and
    // slopes need a wider type.
    s.dc->MoveTo(-2000000000, 10);
    s.dc->LineTo(2000000000, 11);
    s.dc->MoveTo(20, -2000000000);
    s.dc->LineTo(20, 2000000000);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 63);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.bottom, 47);
    // The line falls by a single row over its whole length, so rounding may put it on either row
    // here.
    EXPECT_EQ(s.At(40, 10) != kWhite || s.At(40, 11) != kWhite, true);
}

// A line cut by a clip rectangle sets exactly the pixels of the whole line
// that lie inside it, whichever way it runs and whatever its pen.
TEST(CDCLines, ClippedLinesSetTheWholeLinesPixelsInsideTheClip)
{
    const struct
    {
        CPoint from;
        CPoint to;
    } lines[] = {{{-5, 3}, {70, 30}},  {{70, 30}, {-5, 3}},  {{3, -10}, {40, 60}}, {{40, 60}, {3, -10}},
                 {{60, 2}, {0, 45}},   {{0, 45}, {60, 2}},   {{30, 0}, {31, 47}},  {{2, 40}, {62, 39}},
                 {{10, 10}, {50, 36}}, {{12, 30}, {13, 31}}, {{-3, 20}, {2, 47}}};
    // The right and bottom edges are exclusive: columns 12 to 43 and rows 9 to 32 are inside.
    const CRect clip{12, 9, 44, 33};
    // The dotted pen also shows that the pattern is counted from the start of the line and not
    // from where the line enters the clip.
    for (const int style : {PS_SOLID, PS_DOT}) {
        for (const auto& line : lines) {
            Surface whole, clipped;
            for (Surface* s : {&whole, &clipped}) {
                s->dc->SelectObject(CPen(style, 0, kBlack));
                if (s == &clipped)
                    s->dc->IntersectClipRect(clip.left, clip.top, clip.right, clip.bottom);
                s->dc->MoveTo(line.from);
                s->dc->LineTo(line.to);
            }
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Every pixel of the surface is compared, so ink that leaks out of the clip
                    // fails as much as a pixel missing inside it.
                    const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                    EXPECT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : kWhite)
                        << "style " << style << " line (" << line.from.x << ", " << line.from.y << ")-(" << line.to.x
                        << ", " << line.to.y << ") at " << x << ", " << y;
                }
        }
    }
}

TEST(CDCLines, XorLinesDrawnTwiceLeaveNothingAndJoinsAreHitOnce)
{
    Surface s;
    s.dc->SetROP2(R2_XORPEN);
    // White combined with the white ground by exclusive or gives black, which makes the inverted
    // pixels countable.
    s.dc->SelectObject(CPen(PS_SOLID, 0, kWhite));
    const CPoint outline[] = {{4, 4}, {30, 4}, {30, 20}, {4, 20}, {4, 4}};
    s.dc->Polyline(outline, 5);
    const InkBox once = FindInk(s.Pixels(), kWhite);
    // The sides are 26 and 16 steps long, 84 pixels in all. A corner hit twice would turn white
    // again and lower the count.
    EXPECT_EQ(once.count, 2 * 26 + 2 * 16) << "every corner pixel inverted exactly once";
    EXPECT_EQ(s.At(30, 4), kBlack);
    s.dc->Polyline(outline, 5);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0) << "the rubber band is gone";
}

TEST(CDCLines, NotInvertsWhateverThePenColour)
{
    Surface s;
    // The result depends on the target alone, so white turns black although the pen is red.
    s.dc->SetROP2(R2_NOT);
    s.dc->SelectObject(CPen(PS_SOLID, 0, kRed));
    s.dc->MoveTo(0, 3);
    s.dc->LineTo(10, 3);
    EXPECT_EQ(s.At(4, 3), kBlack);
}

TEST(CDCLines, CosmeticDottedPenAlternates)
{
    Surface s;
    // With an opaque background the gaps would be filled with the background colour.
    s.dc->SetBkMode(TRANSPARENT);
    s.dc->SelectObject(CPen(PS_DOT, 0, kBlack));
    s.dc->MoveTo(0, 6);
    s.dc->LineTo(40, 6);
    // The 40 pixels from 0 to 39 form 39 neighbouring pairs, and each pair must differ.
    for (int x = 0; x < 39; ++x)
        EXPECT_NE(s.At(x, 6) == kBlack, s.At(x + 1, 6) == kBlack) << "at " << x;
}

TEST(CDCLines, OpaqueBackgroundFillsTheGapsOfAStyledPen)
{
    Surface s;
    s.dc->SetBkMode(OPAQUE);
    s.dc->SetBkColor(kBlue);
    s.dc->SelectObject(CPen(PS_DOT, 0, kRed));
    s.dc->MoveTo(0, 6);
    s.dc->LineTo(40, 6);
    // Dots and gaps together must cover all 40 pixels of the line, with none left white.
    EXPECT_EQ(CountColor(s.Pixels(), kRed) + CountColor(s.Pixels(), kBlue), 40);
    EXPECT_GT(CountColor(s.Pixels(), kBlue), 10);
}

TEST(CDCLines, WidePenIsSolidAndAsWideAsAsked)
{
    Surface s;
    s.dc->SelectObject(CPen(PS_DOT, 5, kBlack));
    s.dc->MoveTo(10, 20);
    s.dc->LineTo(50, 20);
    // The range stays clear of both ends, where the shape of the pen's ends could matter.
    for (int x = 12; x < 48; ++x)
        ASSERT_EQ(s.At(x, 20), kBlack) << "a wide pen is drawn solid, at " << x;
    int height = 0;
    for (int y = 0; y < 48; ++y)
        height += s.At(30, y) == kBlack;
    EXPECT_EQ(height, 5);
}

TEST(CDCLines, NullPenAndNopDrawNothingButMoveThePosition)
{
    Surface s;
    s.dc->SelectObject(CPen(PS_NULL, 0, kBlack));
    s.dc->MoveTo(1, 1);
    s.dc->LineTo(20, 20);
    EXPECT_EQ(s.dc->GetCurrentPosition(), (CPoint{20, 20}));
    s.dc->SelectObject(CPen(PS_SOLID, 0, kBlack));
    s.dc->SetROP2(R2_NOP);
    // Starts at (20, 20), where the line with the null pen left the position.
    s.dc->LineTo(40, 20);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
}

TEST(CDCLines, WorldTransformMovesAndTurnsLines)
{
    Surface s;
    // World transforms are accepted in the advanced mode, so this comes first.
    s.dc->SetGraphicsMode(GM_ADVANCED);
    // A quarter turn (y down) about the origin, then 30 pixels right.
    ASSERT_TRUE(s.dc->SetWorldTransform(XFORM{0, 1, -1, 0, 30, 0}));
    // The transform maps (x, y) to (30 - y, x), so the line from (0, 0) to (10, 0) runs down
    // column 30 from row 0 towards row 10.
    s.dc->MoveTo(0, 0);
    s.dc->LineTo(10, 0);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 30);
    EXPECT_EQ(ink.right, 30);
    EXPECT_EQ(ink.top, 0);
    EXPECT_GE(ink.bottom, 9);
}

// A surface with a least pen width draws its hairlines that wide, as a
// raster printout's are: never the one-pixel line of a screen.
TEST(CDCLines, HairlinesAreAsWideAsTheLeastPenWidth)
{
    for (const int least : {2, 3, 5}) {
        Surface s;
        s.dc->SetLeastPenWidth(least);
        s.dc->MoveTo(5, 20);
        s.dc->LineTo(40, 20);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        // The line is horizontal, so the number of inked rows is the width of the pen.
        EXPECT_EQ(ink.bottom - ink.top + 1, least) << least;
    }
}

}  // namespace
