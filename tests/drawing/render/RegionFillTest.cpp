/*
 * Fills and hatches regions, mostly square rings with a hole, and checks the result in two ways.
 * Some tests draw the entity and read pixels back; others call BuildHatchLines and examine the
 * segments of the path it produces, which are stored relative to the path's own origin. Extreme
 * shapes and hatch scales check that device ranges and the number of lines stay bounded. The last
 * tests cover the region's own data: accessors, the inside test, the seed point and the direction
 * of its boundaries.
 */
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/HatchLines.h"
#include "drawing/render/RegionFill.h"

#include "RegionShapes.h"
#include "RenderFixture.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineHatchPattern.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);

// The surface at ten pixels per drawing unit, the world origin in the middle.
void Zoom(RenderSurface& s, double pixelsPerUnit)
{
    // The offsets are the world coordinates of the top left pixel. For 200 pixels at 10 per unit
    // they are -10 and 10; the negative y scale makes world y grow upwards.
    s.view.scaleX = pixelsPerUnit;
    s.view.scaleY = -pixelsPerUnit;
    s.view.offsetX = -s.bitmap.GetWidth() / 2.0 / pixelsPerUnit;
    s.view.offsetY = s.bitmap.GetHeight() / 2.0 / pixelsPerUnit;
}

// A 10 x 10 region from (-5, -5) with a 4 x 4 hole in the middle.
void RingRegion(CTLXCurve& region)
{
    SquareRing(region, -5, 10, -2, 4);
    region.SetColor(1);
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channel values promote to int before the subtraction, so a negative difference does not
    // wrap around.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// --- Solid and transparent fills --------------------------------------------------------

TEST(RegionFill, TransparentFillBlendsOverTheBackgroundAndLeavesTheHoleClear)
{
    RenderSurface s(200, 200);
    Zoom(s, 10.0);
    CTLXCurve region(1);
    RingRegion(region);
    region.SetFillColor(1);
    region.SetFillTransparency(50);
    DrawEntity(s.context, region);
    KeepPicture(s.Pixels(), "region_transparent");
    EXPECT_EQ(s.At(s.X(0), s.Y(0)), kWhite);
    EXPECT_EQ(s.At(s.X(1.5), s.Y(-1)), kWhite);
    // One sample on each side of the ring, between the hole's edge at 2 and the outline at 5. Half
    // red over white gives 127.5 in green and blue, hence the tolerance of 1.
    for (const auto& [x, y] : {std::pair{-4.0, -4.0}, {3.5, 0.0}, {0.0, 4.2}, {-3.0, 3.0}})
        EXPECT_TRUE(Near(s.At(s.X(x), s.Y(y)), RgbColor(255, 128, 128), 1)) << x << ", " << y;
    EXPECT_EQ(s.At(s.X(7), s.Y(0)), kWhite);
}

TEST(RegionFill, OpaqueFillAndFullTransparency)
{
    const struct
    {
        int transparency;
        COLORREF ring;
    } cases[] = {{0, kRed}, {100, kWhite}, {150, kWhite}};
    // 150 behaves like 100 because the setter limits the transparency to 100.
    for (const auto& c : cases) {
        RenderSurface s(200, 200);
        Zoom(s, 10.0);
        CTLXCurve region(1);
        RingRegion(region);
        region.SetFillColor(1);
        region.SetFillTransparency(c.transparency);
        DrawEntity(s.context, region);
        SCOPED_TRACE(c.transparency);
        EXPECT_EQ(s.At(s.X(3.5), s.Y(0.5)), c.ring);
        EXPECT_EQ(s.At(s.X(0), s.Y(0)), kWhite);
        // The outline is drawn whatever the fill.
        EXPECT_EQ(s.At(s.X(0), s.Y(-5)), kRed);
    }
}

TEST(RegionFill, RegionReachingPastTheDeviceRangeStillFills)
{
    // Its device box ends at the int32 limits, where one past the end
    // does not exist.
    RenderSurface s(200, 200);
    CTLXCurve region(1), outline(-1);
    Square(outline, -1e12, -1e12, 2e12);
    // Asserted because the fill checks mean nothing unless the region was really made.
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    region.SetColor(1);
    region.SetFillColor(1);
    DrawEntity(s.context, region);
    EXPECT_EQ(s.At(100, 100), kRed);
    // Samples near the view's corner as well as its centre show that the fill is cut to the
    // surface and covers it all.
    EXPECT_EQ(s.At(1, 198), kRed);
}

// A circle of radius 1e9 whose top passes 10 units above the view's centre:
// the view shows a straight edge, filled below.
TEST(RegionFill, AHugeCircleFillsTheViewUpToItsEdge)
{
    RenderSurface s(200, 200);
    CTLXCurve region(1), outline(-1);
    // The centre lies at y = 10 - 1e9, which puts the top at y = 10. Across the 100 units to
    // either side the arc drops by only 100 * 100 / 2e9 = 0.000005 units, so one edge row holds
    // for every sampled x.
    outline.SetCircle(0, 10 - 1e9, 1e9);
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    region.SetColor(1);
    region.SetFillColor(1);
    DrawEntity(s.context, region);
    for (const int x : {1, 100, 198}) {
        // Three pixels either side of the edge leave room for rounding and for the outline itself.
        EXPECT_EQ(s.At(x, s.Y(10) + 3), kRed) << x;
        EXPECT_EQ(s.At(x, 198), kRed) << x;
        EXPECT_EQ(s.At(x, s.Y(10) - 3), kWhite) << x;
        EXPECT_EQ(s.At(x, 1), kWhite) << x;
    }
}

TEST(RegionFill, HiddenBoundaryLeavesOnlyTheFill)
{
    RenderSurface s(200, 200);
    Zoom(s, 10.0);
    CTLXCurve region(1);
    RingRegion(region);
    // The fill takes another colour than the red boundary, so any red pixel left over must come
    // from the boundary.
    region.SetFillColor(3);
    // This switch hides the outline; neither the fill here nor the hatch in
    // LineHatchKeepsItsSpacingAndSparesTheHole goes away with it.
    region.SetRegionHatchVisible(false);
    DrawEntity(s.context, region);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_EQ(CountColor(s.Pixels(), kRed), 0);
    EXPECT_NEAR(ink.Width(), 100, 1);
}

TEST(RegionFill, FillsOffDrawOnlyTheBoundary)
{
    RenderSurface s(200, 200);
    Zoom(s, 10.0);
    // The same region with its boundary left visible: the fill disappears although a fill colour
    // is set.
    s.context.ChangeSettings().fillRegions = false;
    CTLXCurve region(1);
    RingRegion(region);
    region.SetFillColor(3);
    DrawEntity(s.context, region);
    EXPECT_EQ(s.At(s.X(3.5), s.Y(0.5)), kWhite);
    EXPECT_EQ(s.At(s.X(0), s.Y(-5)), kRed);
}

// --- Hatches ------------------------------------------------------------------------------

// Lines at 45 degrees, 2 units apart: along a row through the ring they cross
// every 2 / sin 45 units, and none falls into the hole.
TEST(RegionFill, LineHatchKeepsItsSpacingAndSparesTheHole)
{
    RenderSurface s(200, 200);
    Zoom(s, 10.0);
    CHatchPatternTable table;
    table.Add(LinePattern(45.0, 2.0));
    s.context.ChangeResources().hatchPatterns = &table;
    CTLXCurve region(1);
    RingRegion(region);
    // The style is an index into the pattern table handed to the context, here the only entry.
    region.SetHatchStyle(0);
    region.SetRegionHatchVisible(false);
    DrawEntity(s.context, region);
    KeepPicture(s.Pixels(), "region_hatch45");
    // The scan stops 0.2 units, or 2 pixels, short of the hole's edge, since hatch lines may end
    // on the edge itself.
    for (int y = s.Y(1.8); y <= s.Y(-1.8); ++y)
        for (int x = s.X(-1.8); x <= s.X(1.8); ++x)
            ASSERT_EQ(s.At(x, y), kWhite) << x << ", " << y;
    std::vector<int> hits;
    const int row = s.Y(3.5);
    for (int x = s.X(-5) + 1; x < s.X(5); ++x)
        if (s.At(x, row) != kWhite && (hits.empty() || x - hits.back() > 2))
            hits.push_back(x);
    ASSERT_GE(hits.size(), 3u);
    // Crossing a 45 degree family along a row lengthens the gap: 2 / sin 45 is 2.83 units, about
    // 28.3 pixels at this zoom.
    const double expected = 10.0 * 2.0 / std::sin(std::numbers::pi / 4);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - hits[i - 1], expected, 1.5);
    // With the boundary hidden, all the ink is hatch, and it takes the region's own colour.
    EXPECT_EQ(CountColor(s.Pixels(), kRed), FindInk(s.Pixels(), kWhite).count);
}

// The lines in a region do not depend on where along them, or how many
// whole spacings across, the family's origin lies.
TEST(RegionFill, HatchLinesStayAnchoredToTheOrigin)
{
    const double angle = 30.0 * std::numbers::pi / 180.0;
    const double spacing = 1.5;
    CHatchPatternTable table;
    table.Add(LinePattern(30.0, spacing));
    CHatchPattern far = LinePattern(30.0, spacing);
    far.m_name = "Far";
    CHatchLine& line = *far.m_lines.GetAt(0);
    // The origin moves 5000 units along the line direction (cos, sin) and seven spacings, 10.5
    // units, across it on (-sin, cos). A whole number of spacings maps the family onto itself; a
    // fraction would shift every line.
    line.m_originX = 5000.0 * std::cos(angle) - 7 * spacing * std::sin(angle);
    line.m_originY = 5000.0 * std::sin(angle) + 7 * spacing * std::cos(angle);
    table.Add(far);
    CTLXCurve region(1), outline(-1);
    Square(outline, 3, 4, 10);
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    CPatternPath a, b;
    BuildHatchLines(region, *region.GetRegionData(), *table.GetAt(0), 1.0, a);
    BuildHatchLines(region, *region.GetRegionData(), *table.GetAt(1), 1.0, b);
    // The segments are compared by index, so equal counts come first and both paths must list
    // their lines in the same order.
    ASSERT_EQ(a.GetCount(), b.GetCount());
    ASSERT_GT(a.GetCount(), 5);
    for (int i = 0; i < a.GetCount(); ++i) {
        const CPatternSegment& sa = *a.GetAt(i);
        const CPatternSegment& sb = *b.GetAt(i);
        if (sa.m_type != CPatternSegment::kLine)
            continue;
        // The values hold x and y of the start at 0 and 1 and of the end at 2 and 3, so v steps
        // over the two end points.
        for (int v = 0; v < 4; v += 2) {
            // The two paths may have different origins, so each origin is added back before
            // comparing.
            EXPECT_NEAR(a.GetOriginX() + sa.m_values[v], b.GetOriginX() + sb.m_values[v], 1e-3);
            EXPECT_NEAR(a.GetOriginY() + sa.m_values[v + 1], b.GetOriginY() + sb.m_values[v + 1], 1e-3);
        }
    }
}

// Level lines 2 apart, each shifted 1.5 along from the one below, dashed 5
// on and 2 off from the family's origin: every dash, on either side of the
// hole, lies within one 5-long step of its line's lattice.
TEST(RegionFill, DashedHatchLinesKeepTheirLatticeAcrossHoles)
{
    constexpr double kSpacing = 2.0, kShift = 1.5, kDash = 5.0, kRepeat = 7.0;
    CHatchPattern pattern = LinePattern(0.0, kSpacing);
    CHatchLine& line = *pattern.m_lines.GetAt(0);
    line.m_shift = kShift;
    line.m_lineType.m_solid = 0;
    line.m_lineType.m_dashPoints.AddXY(0, 0, 0);
    // The flag 1 makes the step of 5 a dash; the following step of 2 is the gap, which gives the
    // repeat of 7.
    line.m_lineType.m_dashPoints.AddXY(kDash, 0, 1);
    line.m_lineType.m_dashPoints.AddXY(kRepeat - kDash, 0, 0);
    line.m_lineType.ComputePatternLength();
    CTLXCurve region(1);
    // The ring spans -31.3 to 30.2 and its hole -8.6 to 9.1. None of these is a whole multiple of
    // the spacing or the repeat, so dashes get cut at the edges.
    SquareRing(region, -31.3, 61.5, -8.6, 17.7);
    CPatternPath path;
    BuildHatchLines(region, *region.GetRegionData(), pattern, 1.0, path);

    int left = 0, right = 0;
    double lastX = 0.0;
    for (int i = 0; i < path.GetCount(); ++i) {
        const CPatternSegment& piece = *path.GetAt(i);
        if (piece.m_type != CPatternSegment::kLine && piece.m_type != CPatternSegment::kLineTo)
            continue;
        // A piece that continues starts where the one before it ended.
        const bool continues = piece.m_type == CPatternSegment::kLineTo;
        // A continuing piece takes its start from lastX and its height from its end point, as only
        // the end is read from its values.
        const double y = path.GetOriginY() + piece.m_values[continues ? 3 : 1];
        const double x1 = continues ? lastX : path.GetOriginX() + piece.m_values[0];
        const double x2 = path.GetOriginX() + piece.m_values[2];
        // Updated before the short pieces are skipped, because the next piece may continue from
        // one of them.
        lastX = x2;
        if (std::fabs(x2 - x1) < 1e-6)
            continue;  // the mark of a stretch's start
        const double k = std::round(y / kSpacing);
        ASSERT_NEAR(y, k * kSpacing, 1e-3);
        const double start = k * kShift + kRepeat * std::floor((std::min(x1, x2) - k * kShift + 1e-3) / kRepeat);
        EXPECT_GE(std::min(x1, x2), start - 1e-3) << "line " << k << " dash " << x1 << " to " << x2;
        EXPECT_LE(std::max(x1, x2), start + kDash + 1e-3) << "line " << k << " dash " << x1 << " to " << x2;
        // Only rows that cross the hole count here. A piece ending left of -8 or starting right of
        // 9 lies on one side of it, so both counts growing shows that the dashes go on beyond the
        // hole.
        if (std::fabs(y) < 8.0) {
            left += std::max(x1, x2) < -8.0;
            right += std::min(x1, x2) > 9.0;
        }
    }
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
}

// A line through a vertex meets the outline an odd number of times; it is
// nudged and still cut into inside stretches only.
TEST(RegionFill, HatchThroughVerticesStaysInside)
{
    CHatchPatternTable table;
    // The spacing is half the distance from the centre to an edge, 5 / sqrt(2). Lines two spacings
    // out therefore fall exactly on two edges, while those at -1, 0 and 1 run through the inside.
    table.Add(LinePattern(45.0, 5.0 / std::sqrt(2.0) / 2.0));
    CTLXCurve region(1), outline(-1);
    // A diamond: lines at 45 degrees run along two of its edges and through
    // its corners.
    outline.BeginPolyline(0, -5);
    outline.AppendVertex(5, 0);
    outline.AppendVertex(0, 5);
    outline.AppendVertex(-5, 0);
    outline.AppendVertex(0, -5);
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    CPatternPath path;
    BuildHatchLines(region, *region.GetRegionData(), *table.GetAt(0), 1.0, path);
    int lines = 0;
    for (int i = 0; i < path.GetCount(); ++i) {
        const CPatternSegment& seg = *path.GetAt(i);
        if (seg.m_type != CPatternSegment::kLine)
            continue;
        ++lines;
        const CPoint2D middle((seg.m_values[0] + seg.m_values[2]) / 2 + path.GetOriginX(),
                              (seg.m_values[1] + seg.m_values[3]) / 2 + path.GetOriginY(), 1);
        // The diamond is the set of points with |x| + |y| up to 5, and it is convex, so a middle
        // point beyond that would betray a stretch outside it.
        EXPECT_LE(std::fabs(middle.x) + std::fabs(middle.y), 5.0 + 1e-3);
    }
    EXPECT_GE(lines, 2);
}

// Hatch scales that would draw millions of lines draw at most the capped
// number, and a spacing of 0 is drawn at 0.1.
TEST(RegionFill, HatchWorkIsCapped)
{
    // Taken literally, 1e-12 would ask for about 3.3e15 lines over the 10000 units. Zero, a
    // negative scale and NaN give no usable spacing at all, and NaN also fails every ordered
    // comparison, so a plain range check can miss it.
    for (const double scale : {0.0, 1e-12, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        CHatchPatternTable table;
        table.Add(LinePattern(0.0, 3.0));
        CTLXCurve region(1), outline(-1);
        Square(outline, 0, 0, 10000);
        ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
        region.SetHatchScale(scale);
        CPatternPath path;
        BuildHatchLines(region, *region.GetRegionData(), *table.GetAt(0), region.GetHatchScale(), path);
        // The count covers every segment of the path, not just hatch lines, so a few more than the
        // cap are allowed.
        EXPECT_LE(path.GetCount(), kMostHatchLines + 10) << scale;
    }
    CHatchPatternTable table;
    table.Add(LinePattern(0.0, 0.0));
    CTLXCurve region(1), outline(-1);
    Square(outline, 0, 0, 1);
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    CPatternPath path;
    BuildHatchLines(region, *region.GetRegionData(), *table.GetAt(0), 1.0, path);
    // A side of 1 at a spacing of 0.1 has 10 gaps and so 11 lines; lines on the edges may or may
    // not count.
    EXPECT_NEAR(path.GetCount(), 11, 2);
}

// --- Region data --------------------------------------------------------------------------

TEST(RegionData, AccessorsActOnRegionsOnly)
{
    CTLXCurve region(1), line(2);
    RingRegion(region);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 1), CTLXCurve::kLine);
    region.SetFillTransparency(150);
    EXPECT_EQ(region.GetFillTransparency(), 100);
    // On a plain line the setters change nothing, and the getters answer with fixed values: -1 for
    // colour and style, 255 for transparency, which lies outside the 0 to 100 a region can hold.
    line.SetFillColor(4);
    line.SetHatchStyle(2);
    EXPECT_EQ(line.GetFillColor(), -1);
    EXPECT_EQ(line.GetHatchStyle(), -1);
    EXPECT_EQ(line.GetFillTransparency(), 255);
    EXPECT_EQ(line.GetHatchScale(), 1.0);
    EXPECT_EQ(line.GetHatchAngle(), 0.0);
    EXPECT_EQ(line.SetRegionHatchVisible(false), nullptr);
}

TEST(RegionData, InsideTestAndSeedPointOfARing)
{
    CTLXCurve region(1);
    RingRegion(region);
    EXPECT_TRUE(region.IsInsideRegion(CPoint2D(3.5, 0, 1)));
    EXPECT_FALSE(region.IsInsideRegion(CPoint2D(0, 0, 1)));
    EXPECT_FALSE(region.IsInsideRegion(CPoint2D(6, 0, 1)));
    const CPoint2D seed = region.GetRegionSeedPoint();
    // x = -3.5 is the middle of the ring's left side, halfway between the outline at -5 and the
    // hole at -2. The centre of the outline would not do as a seed, since it falls in the hole.
    EXPECT_NEAR(seed.x, -3.5, 1e-9);
    EXPECT_NEAR(seed.y, 0.0, 1e-9);
    EXPECT_TRUE(region.IsInsideRegion(seed));
}

TEST(RegionData, OrientationTurnsOutlineCounterClockwiseAndHolesClockwise)
{
    CTLXCurve region(1), outline(-1), hole(-1);
    // Both squares are given running against the direction wanted of them, so each has to be
    // reversed for the test to pass.
    Square(outline, -5, -5, 10, true);
    Square(hole, -2, -2, 4, false);
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    ASSERT_EQ(region.AddRegionHole(hole, true, false, 0.0), 1);
    region.OrientRegionBoundaries();
    // A negative area stands for counter-clockwise here. The outline is the region's own geometry,
    // while the hole is its first boundary, index 0.
    EXPECT_LT(CurveSignedArea(region.GetGeometry(1), false), 0.0);
    EXPECT_GT(CurveSignedArea(region.GetRegionBoundary(0)->GetGeometry(1), false), 0.0);
}

}  // namespace
