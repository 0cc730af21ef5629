/*
 * Checks four snaps that turn or slide a point about a base: onto a square axis, a polar ray, a
 * distance ring or a reference direction. The snaps change the point in place and return whether
 * they snapped, so the tests look at both the flag and the coordinates. Points are built from an
 * angle and a distance, then compared through cosine and sine, atan2 or hypot with a small
 * tolerance. Zero, negative, NaN, infinite and overflowing inputs have to be refused.
 */
#include "drawing/viewtools/DirectionSnaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The snaps take angles in radians while the tables are written in degrees, so angles pass through
// this factor.
constexpr double kDeg = std::numbers::pi / 180.0;

CPoint2D AtAngle(double degrees, double distance)
{
    return CPoint2D(distance * std::cos(degrees * kDeg), distance * std::sin(degrees * kDeg));
}

struct OrthoCase
{
    double degrees;
    double gridDegrees;
    double expectX;
    double expectY;
};

TEST(OrthoSnap, TurnsOntoTheNearestGridAxisKeepingTheDistance)
{
    // The axes stand 90 degrees apart, starting at the grid angle. 44 and 46 degrees lie either
    // side of the 45 degree divide and go to 0 and 90. With the grid at 30 degrees, 40 is 10
    // degrees from the axis at 30 and turns back to it.
    const OrthoCase cases[] = {
        {44.0, 0.0, 100.0, 0.0},   {46.0, 0.0, 0.0, 100.0},     {-44.0, 0.0, 100.0, 0.0},
        {179.0, 0.0, -100.0, 0.0}, {269.0, 0.0, 0.0, -100.0},   {40.0, 30.0, 100.0 * std::cos(30.0 * kDeg),
                                                                  100.0 * std::sin(30.0 * kDeg)},
    };
    for (const OrthoCase& c : cases) {
        CPoint2D p = AtAngle(c.degrees, 100.0);
        EXPECT_TRUE(ApplyOrthoSnap(p, CPoint2D(), c.gridDegrees * kDeg)) << c.degrees;
        EXPECT_NEAR(p.x, c.expectX, 1e-9) << c.degrees;
        EXPECT_NEAR(p.y, c.expectY, 1e-9) << c.degrees;
    }
}

TEST(OrthoSnap, NeedsNoPolarStepAndLeavesThePointAtTheBase)
{
    // Ortho has no step of its own: it snaps whatever the polar options say.
    CPoint2D p(3.0, 1.0);
    // The offset from the base is (2, 1), of length sqrt(5). Turned onto the x axis it ends at x =
    // 1 + 2.236, because the distance is kept instead of the point being projected.
    EXPECT_TRUE(ApplyOrthoSnap(p, CPoint2D(1.0, 0.0), 0.0));
    EXPECT_NEAR(p.x, 1.0 + std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(p.y, 0.0, 1e-12);
    CPoint2D atBase(1.0, 1.0);
    // A point on its base has no direction to turn.
    EXPECT_FALSE(ApplyOrthoSnap(atBase, CPoint2D(1.0, 1.0), 0.0));
}

TEST(PolarSnap, TwoDegreesOffThirtySnapsOnlyWhenTwicethePickBoxReachesTheArc)
{
    CPolarSnapOptions options;
    options.step = 15.0 * kDeg;
    const double gap = 100.0 * 2.0 * std::numbers::pi / 180.0;  // 3.4907 units along the arc
    struct Case
    {
        double pickBox;
        bool snaps;
    };
    // The first two rows bracket the limit, half the gap or about 1.745. A box of 5 reaches 10
    // units and snaps; a box of 1 reaches 2, short of 3.49.
    const Case cases[] = {{gap / 2.0 + 1e-9, true}, {gap / 2.0 - 1e-6, false}, {5.0, true}, {1.0, false}};
    for (const Case& c : cases) {
        CPoint2D p = AtAngle(32.0, 100.0);
        EXPECT_EQ(ApplyPolarSnap(p, CPoint2D(), options, 0.0, c.pickBox), c.snaps) << c.pickBox;
        const CPoint2D expected = c.snaps ? AtAngle(30.0, 100.0) : AtAngle(32.0, 100.0);
        EXPECT_NEAR(p.x, expected.x, 1e-9);
        EXPECT_NEAR(p.y, expected.y, 1e-9);
    }
}

TEST(PolarSnap, OffsetRelativeAndAdditionalAngles)
{
    CPolarSnapOptions options;
    options.step = 90.0 * kDeg;
    options.offset = 10.0 * kDeg;
    CPoint2D p = AtAngle(12.0, 10.0);
    // The offset puts the rays at 10, 100, 190 and 280 degrees. At distance 10 the point is 2
    // degrees or 0.35 units from the first, well within reach.
    EXPECT_TRUE(ApplyPolarSnap(p, CPoint2D(), options, 0.0, 1.0));
    EXPECT_NEAR(std::atan2(p.y, p.x), 10.0 * kDeg, 1e-12);

    options.offset = 0.0;
    options.relative = true;
    p = AtAngle(21.0, 10.0);
    // In relative mode the rays count from the angle passed in, so 20 degrees becomes a ray and 21
    // falls back to it.
    EXPECT_TRUE(ApplyPolarSnap(p, CPoint2D(), options, 20.0 * kDeg, 1.0));
    EXPECT_NEAR(std::atan2(p.y, p.x), 20.0 * kDeg, 1e-12);

    options.relative = false;
    options.useOtherAngles = true;
    options.otherAngles = {33.0 * kDeg};
    p = AtAngle(34.0, 10.0);
    // The 90 degree step is still set, but its nearest ray is 34 degrees or 5.9 units away. The
    // listed angle of 33 is 0.17 units away and has to win.
    EXPECT_TRUE(ApplyPolarSnap(p, CPoint2D(), options, 0.0, 1.0));
    EXPECT_NEAR(std::atan2(p.y, p.x), 33.0 * kDeg, 1e-12);
}

TEST(PolarSnap, AStepBelowTheToleranceNeverSnaps)
{
    CPolarSnapOptions options;
    // The pick box of 100 used below would reach a ray from nearly anywhere, so the refusal has to
    // come from the step. NaN needs care because a less-than test on it is false.
    for (const double step : {0.0, 1e-8, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        options.step = step;
        CPoint2D p = AtAngle(32.0, 100.0);
        EXPECT_FALSE(ApplyPolarSnap(p, CPoint2D(), options, 0.0, 100.0)) << step;
    }
}

TEST(RadialSnap, StepTenWithAPickBoxOfThree)
{
    struct Case
    {
        double distance;
        double expect;
        bool snaps;
    };
    // Ties go outward: 5 becomes 10 and 25 becomes 30. 14 is 4 from its ring, more than the box of
    // 3, and still snaps. 3 rounds to ring zero, which is the base itself, so it stays.
    const Case cases[] = {{14.0, 10.0, true}, {3.0, 3.0, false}, {5.0, 10.0, true}, {16.5, 20.0, true},
                          {25.0, 30.0, true}, {37.0, 40.0, true}, {23.0, 20.0, true}};
    for (const Case& c : cases) {
        CPoint2D p = AtAngle(20.0, c.distance);
        EXPECT_EQ(ApplyRadialSnap(p, CPoint2D(), 10.0, 3.0), c.snaps) << c.distance;
        EXPECT_NEAR(std::hypot(p.x, p.y), c.expect, 1e-9) << c.distance;
        EXPECT_NEAR(std::atan2(p.y, p.x), 20.0 * kDeg, 1e-12) << c.distance;
    }
}

TEST(RadialSnap, ATinyOrBrokenSpacingNeverLoopsOrDivides)
{
    for (const double step : {0.0, 1e-7 / 2.0, -5.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()}) {
        // The distance is finite here, so the spacing is what must cause the refusal. Stepping
        // outward ring by ring would practically never end at this range.
        CPoint2D p(1e300, 1e300);
        EXPECT_FALSE(ApplyRadialSnap(p, CPoint2D(), step, 3.0)) << step;
        EXPECT_EQ(p.x, 1e300);
    }
}

TEST(ParallelSnap, SnapsAlongTheReferenceEitherWay)
{
    CPoint2D p = AtAngle(46.0, 10.0);
    EXPECT_TRUE(ApplyParallelSnap(p, CPoint2D(), 45.0 * kDeg, 1.0));
    EXPECT_NEAR(std::atan2(p.y, p.x), 45.0 * kDeg, 1e-12);
    // 226 degrees is one degree past the opposite direction, 225, which atan2 reports as -135.
    p = AtAngle(226.0, 10.0);
    EXPECT_TRUE(ApplyParallelSnap(p, CPoint2D(), 45.0 * kDeg, 1.0));
    EXPECT_NEAR(std::atan2(p.y, p.x), -135.0 * kDeg, 1e-12);
    p = AtAngle(45.0, 10.0);
    EXPECT_FALSE(ApplyParallelSnap(p, CPoint2D(), 45.0 * kDeg, 1.0));  // already on it
    // 25 degrees off at distance 10 is more than 4 units to the side, too far for a box of 1.
    p = AtAngle(70.0, 10.0);
    EXPECT_FALSE(ApplyParallelSnap(p, CPoint2D(), 45.0 * kDeg, 1.0));
}

TEST(DirectionSnaps, PointsThatAreNotFiniteOrHugeStayPut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CPolarSnapOptions options;
    for (const CPoint2D& bad : {CPoint2D(nan, 1.0), CPoint2D(1.0, std::numeric_limits<double>::infinity())}) {
        CPoint2D p = bad;
        EXPECT_FALSE(ApplyOrthoSnap(p, CPoint2D(), 0.0));
        EXPECT_FALSE(ApplyPolarSnap(p, CPoint2D(), options, 0.0, 1.0));
        EXPECT_FALSE(ApplyRadialSnap(p, CPoint2D(), 10.0, 1.0));
        EXPECT_FALSE(ApplyParallelSnap(p, CPoint2D(), 0.0, 1.0));
        CPoint2D q(5.0, 5.0);
        // The base is checked as well as the moving point.
        EXPECT_FALSE(ApplyOrthoSnap(q, bad, 0.0));
    }
    CPoint2D huge(1.5e308, 1.5e308);  // the distance overflows to infinity: no snap
    EXPECT_FALSE(ApplyOrthoSnap(huge, CPoint2D(-1.5e308, -1.5e308), 0.0));
    EXPECT_EQ(huge.x, 1.5e308);
    // The span is about 2e300, whose square would overflow, so the length can't be taken from a
    // plain sum of squares.
    CPoint2D far(1e300, 1e299);  // far but finite: snapped and still finite
    EXPECT_TRUE(ApplyOrthoSnap(far, CPoint2D(-1e300, 0.0), 0.0));
    EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y));
}

}  // namespace
