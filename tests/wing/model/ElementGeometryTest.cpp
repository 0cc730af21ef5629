/*
 * Tests the geometry helpers that rib outlines are built with: normalising and splitting closed
 * outlines, trimming chains, meeting curves with lines and rays, and offsetting. Most cases draw a
 * small polyline whose answer can be worked out by hand, call one helper and compare end points,
 * boxes or lengths. The helpers return 1 on success and 0 on refusal and write results into their
 * arguments, so the return value is asserted before a result is read. Many cases put a cut exactly
 * on a vertex or on an outline's start, where one point belongs to two spans.
 */
#include "wing/model/ElementGeometry.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Needs at least one point. An outline is closed by repeating its first point at the end, not by a
// flag.
void Polyline(CTLXCurve& curve, const std::vector<CPoint2D>& points)
{
    curve.BeginPolyline(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        curve.AppendVertex(points[i].x, points[i].y);
}

// A 12 % symmetric section of the chord, `perSide` points a side, drawn
// clockwise from the trailing edge over the lower side.
void Airfoil(CTLXCurve& curve, double chord, int perSide)
{
    auto half = [chord](double x) {
        const double t = x / chord;
        // The factors add up to zero at t = 1, so both sides meet at the trailing edge and the
        // outline closes there. The 0.6 is five times the relative thickness of 0.12.
        return 0.6 * chord * (0.2969 * std::sqrt(t) - 0.126 * t - 0.3516 * t * t +
                              0.2843 * t * t * t - 0.1036 * t * t * t * t);
    };
    std::vector<CPoint2D> points;
    for (int i = 0; i <= perSide; ++i) {
        // Cosine spacing runs from x = chord at i = 0 to x = 0 at the last step and crowds points
        // at both ends, where the nose curves most.
        const double x = chord * (1.0 + std::cos(kPi * i / perSide)) / 2.0;
        points.emplace_back(x, -half(x));
    }
    // Begins one short of perSide because the nose point is already in the list, and runs down to
    // 0 to close the outline at the trailing edge.
    for (int i = perSide - 1; i >= 0; --i) {
        const double x = chord * (1.0 + std::cos(kPi * i / perSide)) / 2.0;
        points.emplace_back(x, half(x));
    }
    Polyline(curve, points);
}

// Index 0 is the start of the curve and 1 its end, so the tests can tell which way a result runs.
CPoint2D End(const CTLXCurve& curve, int which)
{
    CPoint2D p;
    curve.GetEndPointRec(which, p);
    return p;
}

CBoundingBox Box(const CTLXCurve& curve)
{
    CBoundingBox box;
    curve.GetExtents(box);
    return box;
}

TEST(NormalizeClosedOutline, TurnsAClockwiseOutlineAndStartsAtItsLargestX)
{
    CTLXCurve square(-1);
    // Up the left side first, which is clockwise with y pointing up.
    Polyline(square, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    CTLXCurve normal(-1);
    ASSERT_EQ(CElementGeometry::NormalizeClosedOutline(square, normal, true), 1);
    EXPECT_FALSE(IsCurveClockwise(normal.GetGeometry(1)));
    EXPECT_DOUBLE_EQ(End(normal, 0).x, 10.0);
    // With the flag off the outline starts at its smallest x instead.
    ASSERT_EQ(CElementGeometry::NormalizeClosedOutline(square, normal, false), 1);
    EXPECT_DOUBLE_EQ(End(normal, 0).x, 0.0);
}

TEST(NormalizeClosedOutline, KeepsAStartWithinOneOfTheExtremeAndTakesRegions)
{
    CTLXCurve outline(-1);
    // The start at 9.5 is only 0.5 short of the largest x of 10, so it is kept and the outline is
    // not restarted at (10, 0).
    Polyline(outline, {{9.5, 5}, {0, 10}, {0, 0}, {10, 0}, {9.5, 5}});
    CTLXCurve normal(-1);
    ASSERT_EQ(CElementGeometry::NormalizeClosedOutline(outline, normal, true), 1);
    EXPECT_DOUBLE_EQ(End(normal, 0).x, 9.5);
    CTLXCurve region(-1);
    region.MakeRegionFromCurve(outline);
    ASSERT_EQ(CElementGeometry::NormalizeClosedOutline(region, normal, true), 1);
    EXPECT_EQ(normal.GetKind(), CTLXCurve::kPolyline);
    CTLXCurve line(-1);
    line.SetLine({0, 0}, {1, 1}, CTLXCurve::kLine);
    // An open line is refused, and the result is emptied too: it still held the polyline of the
    // call before.
    EXPECT_EQ(CElementGeometry::NormalizeClosedOutline(line, normal, true), 0);
    EXPECT_EQ(normal.GetKind(), CTLXCurve::kNone);
}

TEST(SplitClosedOutline, GivesTheUpperChainFromTheTrailingEdgeThenTheLower)
{
    CTLXCurve airfoil(-1);
    Airfoil(airfoil, 200.0, 1000);
    CTLXCurve upper(-1);
    CTLXCurve lower(-1);
    ASSERT_EQ(CElementGeometry::SplitClosedOutline(airfoil, upper, lower), 1);
    // The upper chain runs from the trailing edge to the nose and the lower one back again, so one
    // after the other they go round the whole outline.
    EXPECT_NEAR(End(upper, 0).x, 200.0, 1e-9);
    EXPECT_NEAR(End(upper, 1).x, 0.0, 1e-6);
    EXPECT_NEAR(End(lower, 0).x, 0.0, 1e-6);
    EXPECT_NEAR(End(lower, 1).x, 200.0, 1e-9);
    // A 12 % section of chord 200 is about 12 high on each side, so 11 leaves some slack. The
    // other two limits make sure that neither chain strays onto the other side.
    EXPECT_GT(Box(upper).top, 11.0);
    EXPECT_GT(Box(upper).bottom, -1e-6);
    EXPECT_LT(Box(lower).top, 1e-6);
    EXPECT_LT(Box(lower).bottom, -11.0);
}

TEST(SplitClosedOutline, SplitsAtTheLeftmostPointWhenTheChordLineMissesIt)
{
    CTLXCurve outline(-1);
    // The left side spans y = 8 to 12, while the outline starts at y = 5. A level line from the
    // start passes below it and finds no nose to split at, so the leftmost x of 0 is used.
    Polyline(outline, {{50, 5}, {50, 15}, {0, 12}, {0, 8}, {50, 5}});
    CTLXCurve upper(-1);
    CTLXCurve lower(-1);
    ASSERT_EQ(CElementGeometry::SplitClosedOutline(outline, upper, lower), 1);
    EXPECT_NEAR(End(upper, 1).x, 0.0, 1e-9);
    EXPECT_NEAR(End(lower, 0).x, 0.0, 1e-9);
}

TEST(SplitClosedOutline, SplitsAtTheLeftmostCrossingOfTheChordLine)
{
    struct Case
    {
        const char* what;
        std::vector<CPoint2D> points;
        CPoint2D leadingEdge;
    };
    // The narrow outlines keep nose and trailing edge only 1 or 2 apart. With a flat bottom the
    // chord line lies on a whole edge, and its leftmost point counts. Behind the round nose the
    // outline reaches x = 0 at y = 1, yet the split is at (0.5, 0), where the chord line meets it.
    const std::vector<Case> cases = {
        {"an outline 1 wide", {{1, 0}, {0.5, 0.3}, {0, 0}, {0.5, -0.3}, {1, 0}}, {0, 0}},
        {"an outline 2 wide", {{2, 0}, {1, 0.3}, {0, 0}, {1, -0.3}, {2, 0}}, {0, 0}},
        {"a flat bottom from the nose", {{200, 0}, {100, 15}, {10, 10}, {0, 0}, {200, 0}}, {0, 0}},
        {"a flat bottom behind a round nose",
         {{200, 0}, {100, 15}, {10, 10}, {1, 4}, {0, 1}, {0.5, 0}, {200, 0}},
         {0.5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTLXCurve outline(-1);
        Polyline(outline, c.points);
        CTLXCurve upper(-1);
        CTLXCurve lower(-1);
        ASSERT_EQ(CElementGeometry::SplitClosedOutline(outline, upper, lower), 1);
        EXPECT_NEAR(End(upper, 0).x, c.points.front().x, 1e-9);
        EXPECT_NEAR(End(upper, 1).x, c.leadingEdge.x, 1e-9);
        EXPECT_NEAR(End(upper, 1).y, c.leadingEdge.y, 1e-9);
        EXPECT_NEAR(End(lower, 0).x, c.leadingEdge.x, 1e-9);
        EXPECT_NEAR(End(lower, 0).y, c.leadingEdge.y, 1e-9);
        EXPECT_NEAR(End(lower, 1).x, c.points.front().x, 1e-9);
    }
}

TEST(TrimCurveToXRange, CutsOnlyBeyondOneAndOvershootsOnlyBeyondFive)
{
    CTLXCurve chain(-1);
    Polyline(chain, {{0, 0}, {50, 5}, {100, 0}});
    CTLXCurve trimmed(-1);
    // The start lies 0.5 outside the range and is left as it is; the end lies 3 outside and is cut
    // exactly at 97.
    ASSERT_EQ(CElementGeometry::TrimCurveToXRange(chain, trimmed, 0.5, 97.0), 1);
    EXPECT_DOUBLE_EQ(End(trimmed, 0).x, 0.0);
    EXPECT_NEAR(End(trimmed, 1).x, 97.0, 1e-9);
    // Both ends are now 20 outside, so each cut is made slightly beyond its limit, by less than
    // 0.05 at the right end.
    ASSERT_EQ(CElementGeometry::TrimCurveToXRange(chain, trimmed, 20.0, 80.0), 1);
    EXPECT_LT(End(trimmed, 0).x, 20.0);
    EXPECT_GT(End(trimmed, 1).x, 80.0);
    EXPECT_NEAR(End(trimmed, 1).x, 80.0, 0.05);
}

TEST(LocateVerticalHit, GivesAChainsEndsWhereTheyCanBeCut)
{
    CTLXCurve chain(-1);
    Polyline(chain, {{0, 0}, {50, 5}, {100, 0}});
    struct Case
    {
        const char* what;
        double x;
        bool cutEnd;
    };
    // A vertex ends one span and begins the next, and either naming of it has to work for CutEndAt
    // as well as for CutStartAt.
    const std::vector<Case> cases = {
        {"the end", 100.0, true},
        {"the start", 0.0, false},
        {"a vertex, cut at the end", 50.0, true},
        {"a vertex, cut at the start", 50.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CElementGeometry::Location hit;
        ASSERT_EQ(CElementGeometry::LocateVerticalHit(chain, c.x, hit), 1);
        CTLXCurve cut(-1);
        // Cutting changes the curve, so a copy is cut and the chain keeps the shape the hit was
        // located on.
        cut.CopyFrom(chain);
        ASSERT_EQ(c.cutEnd ? cut.CutEndAt(hit.span, hit.param) : cut.CutStartAt(hit.span, hit.param),
                  1);
        EXPECT_NEAR(End(cut, c.cutEnd ? 1 : 0).x, c.x, 1e-9);
        // The end that was not cut stays where it was: x = 0 after a cut at the end, x = 100 after
        // one at the start.
        EXPECT_NEAR(End(cut, c.cutEnd ? 0 : 1).x, c.cutEnd ? 0.0 : 100.0, 1e-9);
    }
}

TEST(IntersectVertical, TwiceNeedsTwoCrossings)
{
    CTLXCurve line(-1);
    Polyline(line, {{0, 0}, {10, 10}});
    CPoint2D upper;
    CPoint2D lower;
    // The diagonal meets x = 5 just once, and a single crossing does not stand in for both
    // results.
    EXPECT_EQ(CElementGeometry::IntersectVerticalTwice(line, 5.0, upper, lower), 0);
    CTLXCurve square(-1);
    Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_EQ(CElementGeometry::IntersectVerticalTwice(square, 5.0, upper, lower), 1);
    EXPECT_DOUBLE_EQ(upper.y, 10.0);
    EXPECT_DOUBLE_EQ(lower.y, 0.0);
}

TEST(IntersectRayAtAngle, TakesTheCrossingNearestItsPoint)
{
    CTLXCurve square(-1);
    Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    CPoint2D hit;
    // The ray passes through x = 0 and x = 10 and takes the nearer one.
    ASSERT_EQ(CElementGeometry::IntersectRayAtAngle(square, {-5, 5}, 0.0, hit), 1);
    EXPECT_DOUBLE_EQ(hit.x, 0.0);
    // A full line also looks behind its direction: from x = 8 the side at 10 is 2 away and the one
    // at 0 is 8 away, although the angle points to the left.
    ASSERT_EQ(CElementGeometry::IntersectLineAtAngle(square, {8, 5}, kPi, hit), 1);
    EXPECT_DOUBLE_EQ(hit.x, 10.0);
    // The same start with the ray turned away from the square meets nothing.
    EXPECT_EQ(CElementGeometry::IntersectRayAtAngle(square, {-5, 5}, kPi, hit), 0);
    CPoint2D p(5, 5);
    // The point is both input and result. Both crossings are 5 away from it, so distance cannot
    // decide; the flag picks the lower one.
    ASSERT_EQ(CElementGeometry::IntersectLineAtAngleExtreme(square, p, kPi / 2.0, false), 1);
    EXPECT_DOUBLE_EQ(p.y, 0.0);
}

TEST(IntersectRayAtAngle, ReachesACurveFarFromItsPoint)
{
    // A 10 x 10 square seen from points up to 100 away: more than its
    // width plus height.
    CTLXCurve square(-1);
    Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    struct Case
    {
        const char* what;
        CPoint2D p;
        double angle;
        CPoint2D hit;
    };
    // The slanted ray runs along the diagonal, meeting the square at (10, 10) and (0, 0), and has
    // to report the corner nearer to its point.
    const std::vector<Case> cases = {
        {"from the left", {-100, 5}, 0.0, {0, 5}},
        {"from below", {5, -100}, kPi / 2.0, {5, 0}},
        {"from the upper right, slanted", {100, 100}, -3.0 * kPi / 4.0, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPoint2D hit;
        ASSERT_EQ(CElementGeometry::IntersectRayAtAngle(square, c.p, c.angle, hit), 1);
        EXPECT_NEAR(hit.x, c.hit.x, 1e-9);
        EXPECT_NEAR(hit.y, c.hit.y, 1e-9);
        // The full line through the point, laid the other way round.
        ASSERT_EQ(CElementGeometry::IntersectLineAtAngle(square, c.p, c.angle + kPi, hit), 1);
        EXPECT_NEAR(hit.x, c.hit.x, 1e-9);
        EXPECT_NEAR(hit.y, c.hit.y, 1e-9);
        CElementGeometry::Location location;
        EXPECT_EQ(CElementGeometry::LocateLineHit(square, c.p, c.angle, location), 1);
    }
}

TEST(OffsetVerticalCrossings, FindsTheInsetOutlineAndItsTangents)
{
    CTLXCurve square(-1);
    Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    CPoint2D upper;
    CPoint2D lower;
    // Starting values that no case expects, so an angle left unwritten would fail the checks.
    double upperAngle = 1.0;
    double lowerAngle = 1.0;
    ASSERT_EQ(CElementGeometry::OffsetVerticalCrossings(square, 5.0, 1.0, upper, lower, upperAngle,
                                                        lowerAngle),
              1);
    EXPECT_NEAR(upper.y, 9.0, 1e-6);
    EXPECT_NEAR(lower.y, 1.0, 1e-6);
    // The top runs towards -x and is turned back; the bottom runs towards +x.
    EXPECT_NEAR(std::fabs(upperAngle), 0.0, 1e-6);
    EXPECT_NEAR(lowerAngle, 0.0, 1e-6);
    EXPECT_EQ(CElementGeometry::OffsetVerticalCrossingsRetry(square, 5.0, 1.0, upper, lower,
                                                             upperAngle, lowerAngle, 6),
              0);
}

TEST(OffsetVerticalCrossings, GivesTheSameAnglesWhicheverWayTheOutlineRuns)
{
    // Top and bottom slope by 0.2 the same way; at x = 5 the top is at 11
    // and the bottom at -1.
    const std::vector<CPoint2D> counterClockwise = {{0, 0}, {10, -2}, {10, 12}, {0, 10}, {0, 0}};
    // Reversing keeps the outline closed because its first and last points are the same.
    const std::vector<CPoint2D> clockwise(counterClockwise.rbegin(), counterClockwise.rend());
    struct Case
    {
        const char* what;
        const std::vector<CPoint2D>& points;
        bool asRegion;
        double d;
    };
    // The same shape is given in both directions, as polyline and as region, with and without
    // inset. The expected values below depend on the inset alone.
    const std::vector<Case> cases = {
        {"counter-clockwise polyline", counterClockwise, false, 0.0},
        {"counter-clockwise polyline inset", counterClockwise, false, 1.0},
        {"clockwise polyline", clockwise, false, 0.0},
        {"clockwise polyline inset", clockwise, false, 1.0},
        {"clockwise region", clockwise, true, 0.0},
        {"clockwise region inset", clockwise, true, 1.0},
    };
    const double slope = std::atan(0.2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTLXCurve drawn(-1);
        Polyline(drawn, c.points);
        CTLXCurve outline(-1);
        if (c.asRegion)
            ASSERT_NE(outline.MakeRegionFromCurve(drawn), 0);
        else
            outline.CopyFrom(drawn);
        CPoint2D upper;
        CPoint2D lower;
        double upperAngle = 1.0;
        double lowerAngle = 1.0;
        ASSERT_EQ(CElementGeometry::OffsetVerticalCrossings(outline, 5.0, c.d, upper, lower,
                                                            upperAngle, lowerAngle),
                  1);
        // The inset is measured at right angles to the edge, so along the vertical it grows with
        // the slope: 1 becomes about 1.02. The top crossing moves from 11 to about 9.98 and the
        // bottom one from -1 to about 0.02.
        const double inset = c.d * std::hypot(1.0, 0.2);
        EXPECT_NEAR(upper.y, 11.0 - inset, 1e-6);
        EXPECT_NEAR(lower.y, -1.0 + inset, 1e-6);
        // Angles are taken towards +x whichever way the edge was drawn: the top rises and is
        // positive, the bottom falls and is negative.
        EXPECT_NEAR(upperAngle, slope, 1e-6);
        EXPECT_NEAR(lowerAngle, -slope, 1e-6);
    }
}

TEST(OffsetVerticalCrossings, TakesACircle)
{
    CTLXCurve circle(-1);
    // Centre (5, 5) and radius 5 put the crossings at x = 5 on the very top and bottom, where the
    // tangent is level. An inset of 1 gives 9 and 1.
    circle.SetCircle(5, 5, 5);
    for (const double d : {0.0, 1.0}) {
        SCOPED_TRACE(d);
        CPoint2D upper;
        CPoint2D lower;
        double upperAngle = 1.0;
        double lowerAngle = 1.0;
        ASSERT_EQ(CElementGeometry::OffsetVerticalCrossings(circle, 5.0, d, upper, lower,
                                                            upperAngle, lowerAngle),
                  1);
        EXPECT_NEAR(upper.y, 10.0 - d, 1e-6);
        EXPECT_NEAR(lower.y, d, 1e-6);
        EXPECT_NEAR(upperAngle, 0.0, 1e-6);
        EXPECT_NEAR(lowerAngle, 0.0, 1e-6);
    }
}

TEST(TrimBetweenLines, RefusesAResultNoWiderThanATenth)
{
    CTLXCurve square(-1);
    Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    CTLXCurve part(-1);
    // From the centre, down to the bottom edge and up to the top edge.
    EXPECT_EQ(CElementGeometry::TrimBetweenLines(square, part, {5, 5}, -kPi / 2.0, kPi / 2.0,
                                                 false),
              1);
    // The part runs counter-clockwise from the first line to the second, so the right half remains
    // and not the left.
    EXPECT_NEAR(Box(part).left, 5.0, 1e-6);
    EXPECT_NEAR(Box(part).right, 10.0, 1e-6);
    EXPECT_NEAR(Box(part).Height(), 10.0, 1e-6);
    // A sliver of the bottom edge 0.05 long.
    EXPECT_EQ(CElementGeometry::TrimBetweenLines(square, part, {5, 5}, -kPi / 2.0,
                                                 -kPi / 2.0 + 0.01, false),
              0);
}

TEST(TrimBetweenLines, CutsAtTheOutlinesStartVertex)
{
    // From the centre of a 10 x 10 square to its corners: a cut at the
    // outline's start vertex, which is also its end, keeps the rest whole.
    CTLXCurve square(-1);
    Polyline(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    struct Case
    {
        const char* what;
        double startAngle;
        double endAngle;
        bool startAtLargestX;
        CPoint2D start;
    };
    // Each pair of angles points at two opposite corners, one of them the vertex the outline
    // starts from under the given flag. In the first case the part runs from (10, 10) over (0, 10)
    // to (0, 0).
    const std::vector<Case> cases = {
        {"ends at the smallest x", kPi / 4.0, -3.0 * kPi / 4.0, false, {10, 10}},
        {"starts at the smallest x", -3.0 * kPi / 4.0, kPi / 4.0, false, {0, 0}},
        {"ends at the largest x", 3.0 * kPi / 4.0, -kPi / 4.0, true, {0, 10}},
        {"starts at the largest x", -kPi / 4.0, 3.0 * kPi / 4.0, true, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTLXCurve part(-1);
        ASSERT_EQ(CElementGeometry::TrimBetweenLines(square, part, {5, 5}, c.startAngle, c.endAngle,
                                                     c.startAtLargestX),
                  1);
        EXPECT_NEAR(End(part, 0).x, c.start.x, 1e-9);
        EXPECT_NEAR(End(part, 0).y, c.start.y, 1e-9);
        // Opposite corners of the square mirror each other about its centre, so the end follows
        // from the start. Two whole sides lie between them, hence the length of 20.
        EXPECT_NEAR(End(part, 1).x, 10.0 - c.start.x, 1e-9);
        EXPECT_NEAR(End(part, 1).y, 10.0 - c.start.y, 1e-9);
        EXPECT_NEAR(std::fabs(part.GetLength()), 20.0, 1e-9);
    }
}

TEST(TrimBetweenSegments, KeepsThePartUpToTheOutlinesStartVertex)
{
    // A diamond started at its rightmost vertex (10, 0), cut at its top
    // vertex (5, 5) and at the start, which is also the end.
    CTLXCurve diamond(-1);
    Polyline(diamond, {{10, 0}, {5, 5}, {0, 0}, {5, -5}, {10, 0}});
    const CPoint2D top0(5, 4);
    const CPoint2D top1(5, 6);
    // This short slanted segment passes through (10, 0) from inside the diamond to outside and
    // meets the outline nowhere else.
    const CPoint2D start0(9, -0.5);
    const CPoint2D start1(11, 0.5);
    struct Case
    {
        const char* what;
        CPoint2D a0, a1, b0, b1;
        CPoint2D start;
        CPoint2D end;
        double length;
    };
    const double side = 5.0 * std::sqrt(2.0);
    // The outline runs counter-clockwise, so from the start to the top is one side, while from the
    // top to the start is the other three. In the second case (10, 0) has to be taken as the
    // outline's end; read as its start, it would lie before the first cut.
    const std::vector<Case> cases = {
        {"from the start vertex", start0, start1, top0, top1, {10, 0}, {5, 5}, side},
        {"up to the start vertex", top0, top1, start0, start1, {5, 5}, {10, 0}, 3.0 * side},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTLXCurve part(-1);
        ASSERT_EQ(CElementGeometry::TrimBetweenSegments(diamond, part, c.a0, c.a1, c.b0, c.b1, true),
                  1);
        EXPECT_NEAR(End(part, 0).x, c.start.x, 1e-9);
        EXPECT_NEAR(End(part, 0).y, c.start.y, 1e-9);
        EXPECT_NEAR(End(part, 1).x, c.end.x, 1e-9);
        EXPECT_NEAR(End(part, 1).y, c.end.y, 1e-9);
        EXPECT_NEAR(part.GetLength(), c.length, 1e-9);
    }
}

TEST(AddOffsetCopy, TagsTheCopyWithItsOwnerAndKey)
{
    CTLXCurve chain(-1);
    Polyline(chain, {{0, 0}, {100, 0}});
    CTLXCurves list;
    // An offset of 0.05 is small enough to give a plain copy, still at y = 0, whereas the 2.0
    // below does move the chain. Both calls add one curve to the list.
    ASSERT_EQ(CElementGeometry::AddOffsetCopy(chain, list, 0.05, 7, 12, false, 0.0), 1);
    ASSERT_EQ(CElementGeometry::AddOffsetCopy(chain, list, 2.0, 7, 13, false, 0.0), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_DOUBLE_EQ(End(*list.GetItem(0), 0).y, 0.0);
    // Only the distance is checked, not the side the copy was moved to.
    EXPECT_NEAR(std::fabs(End(*list.GetItem(1), 0).y), 2.0, 1e-6);
    // Link word 1 holds the owner given in the call and word 2 the key, so a copy can be traced to
    // what it was made for.
    EXPECT_EQ(list.GetItem(1)->GetOwnerState().linkWords[1], 7);
    EXPECT_EQ(list.GetItem(1)->GetOwnerState().linkWords[2], 13);
}

TEST(ReverseUnlessIncreasingX, WithFlagZeroAlwaysReverses)
{
    CTLXCurve chain(-1);
    Polyline(chain, {{0, 0}, {10, 1}});
    // The chain already runs towards larger x and stays as it is. Flag 0 then turns it without
    // looking, and flag 1 turns it back because x now decreases.
    ASSERT_EQ(CElementGeometry::ReverseUnlessIncreasingX(chain, 1), 1);
    EXPECT_DOUBLE_EQ(End(chain, 0).x, 0.0);
    ASSERT_EQ(CElementGeometry::ReverseUnlessIncreasingX(chain, 0), 1);
    EXPECT_DOUBLE_EQ(End(chain, 0).x, 10.0);
    ASSERT_EQ(CElementGeometry::ReverseUnlessIncreasingX(chain, 1), 1);
    EXPECT_DOUBLE_EQ(End(chain, 0).x, 0.0);
    CTLXCurve circle(-1);
    circle.SetCircle(0, 0, 1);
    // A closed circle has no direction in x to go by, so it is refused.
    EXPECT_EQ(CElementGeometry::ReverseUnlessIncreasingX(circle, 1), 0);
}

TEST(SignedDistance, IsNegativeOnlyWhenTheSecondPointIsHigher)
{
    EXPECT_DOUBLE_EQ(CElementGeometry::SignedDistance({0, 0}, {3, 0}), 3.0);
    // The size is the plain distance, 5 for a step of 3 and 4, and only the sign depends on the
    // heights. Points at equal height give a positive value.
    EXPECT_DOUBLE_EQ(CElementGeometry::SignedDistance({0, 0}, {3, 4}), -5.0);
    EXPECT_DOUBLE_EQ(CElementGeometry::SignedDistance({0, 0}, {3, -4}), 5.0);
    // The factor weights the first value: 0.25 * 10 + 0.75 * 2 = 4. Swapping the two values would
    // give 8.
    EXPECT_DOUBLE_EQ(CElementGeometry::Interpolate(10.0, 2.0, 0.25), 4.0);
}

} // namespace
