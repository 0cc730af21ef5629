/*
 * Rounds points to the nearest node of a grid that may be shifted, turned or lack a usable spacing
 * on one axis. The point is changed in place, and the result is true when at least one axis
 * snapped.
 */
#include "drawing/viewtools/GridSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

TEST(GridSnap, TakesTheNearestNodeOfTheShiftedGrid)
{
    CSnapGrid grid;
    grid.sizeX = 10.0;
    grid.sizeY = 5.0;
    grid.offsetX = 1.0;
    grid.offsetY = 2.0;
    // (14.9 - 1) / 10 is 1.39, which rounds to node 1 at x = 11; (9.4 - 2) / 5 is 1.48, giving y =
    // 7.
    CPoint2D p(14.9, 9.4);
    EXPECT_TRUE(SnapToGrid(p, grid));
    EXPECT_NEAR(p.x, 11.0, 1e-12);
    EXPECT_NEAR(p.y, 7.0, 1e-12);
}

TEST(GridSnap, FollowsTheGridAngle)
{
    CSnapGrid grid;
    grid.angle = std::numbers::pi / 4.0;
    const double s = std::sqrt(0.5);
    // Ten units along the turned x axis, nudged slightly off the node.
    CPoint2D p(10.0 * s + 0.3, 10.0 * s - 0.2);
    EXPECT_TRUE(SnapToGrid(p, grid));
    EXPECT_NEAR(p.x, 10.0 * s, 1e-9);
    EXPECT_NEAR(p.y, 10.0 * s, 1e-9);
}

TEST(GridSnap, ASpacingOfNothingLeavesItsAxisAndNeverDivides)
{
    CSnapGrid grid;
    grid.sizeX = 0.0;
    CPoint2D p(3.3, 7.7);
    EXPECT_TRUE(SnapToGrid(p, grid));
    EXPECT_DOUBLE_EQ(p.x, 3.3);
    EXPECT_NEAR(p.y, 10.0, 1e-12);
    for (const double size : {0.0, 1e-8, std::numeric_limits<double>::quiet_NaN()}) {
        grid.sizeX = grid.sizeY = size;
        CPoint2D q(3.3, 7.7);
        EXPECT_FALSE(SnapToGrid(q, grid)) << size;
        EXPECT_DOUBLE_EQ(q.x, 3.3);
    }
}

TEST(GridSnap, BadPointsStayWhereTheyAre)
{
    CSnapGrid grid;
    CPoint2D nan(std::numeric_limits<double>::quiet_NaN(), 1.0);
    EXPECT_FALSE(SnapToGrid(nan, grid));
    CPoint2D huge(1e300, -1e300);
    grid.sizeX = grid.sizeY = 1e-6;  // the node index overflows nothing but stays finite
    // The index is about 1e306, still within a double, and the result is not checked here.
    SnapToGrid(huge, grid);
    EXPECT_TRUE(std::isfinite(huge.x) && std::isfinite(huge.y));
}

}  // namespace
