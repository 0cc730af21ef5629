/*
 * Runs the tessellator on small loops and checks the triangles by signed area, so that a triangle
 * wound the wrong way shows up. The loops repeat their first point at the end. Bad coordinates
 * must come back through the failed flag. The unrolling of strips and fans into single triangles
 * is tested on its own with hand-made vertices.
 */
#include "view3d/GluTessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A closed square loop in the plane z = 0, counter-clockwise seen from +z
// unless turned.
CPoint3DArray Square(double lo, double hi, bool clockwise = false)
{
    CPoint3DArray points;
    points.AddXYZ(lo, lo, 0);
    if (clockwise) {
        points.AddXYZ(lo, hi, 0);
        points.AddXYZ(hi, hi, 0);
        points.AddXYZ(hi, lo, 0);
    } else {
        points.AddXYZ(hi, lo, 0);
        points.AddXYZ(hi, hi, 0);
        points.AddXYZ(lo, hi, 0);
    }
    points.AddXYZ(lo, lo, 0);
    return points;
}

// Signed area seen from +z.
double AreaXY(const std::array<CPoint3D, 3>& t)
{
    return 0.5 * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y));
}

// Signed areas are added, so a reversed triangle would lower the total instead of hiding in it.
double TotalArea(const CGluTessellation& run)
{
    double area = 0;
    for (const auto& t : run.triangles)
        area += AreaXY(t);
    return area;
}

}  // namespace

TEST(GluTessellation, AHoleRunningTheOtherWayLeavesARingUnderThePositiveRule)
{
    const CPoint3DArray outer = Square(0, 10);
    const CPoint3DArray hole = Square(3, 7, true);
    // The outline counts +1 and the clockwise hole -1, which leaves 0 inside the hole; the
    // positive rule fills where the sum is above 0. A hole running the same way would sum to 2 and
    // be filled.
    const CGluTessellation run = RunGluTessellation({&outer, &hole}, TessWinding::kPositive);
    EXPECT_FALSE(run.failed);
    EXPECT_NEAR(TotalArea(run), 100 - 16, 1e-9);
    for (const auto& t : run.triangles)
        EXPECT_GT(AreaXY(t), 0) << "every triangle keeps the outline's winding";
}

TEST(GluTessellation, ATriangleLoopGivesOneTriangle)
{
    CPoint3DArray triangle;
    // This loop stands in the plane x = 0, so it also shows that the input need not lie in z = 0.
    triangle.AddXYZ(0, 0, 5);
    triangle.AddXYZ(0, 4, 5);
    triangle.AddXYZ(0, 0, 9);
    triangle.AddXYZ(0, 0, 5);
    const CGluTessellation run = RunGluTessellation({&triangle}, TessWinding::kPositive);
    ASSERT_EQ(run.triangles.size(), 1u);
    EXPECT_FALSE(run.failed);
}

TEST(GluTessellation, NonFinitePointsFailWithoutReachingTheTessellator)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        CPoint3DArray loop = Square(0, 1);
        loop.GetAt(2)->y = bad;
        const CGluTessellation run = RunGluTessellation({&loop}, TessWinding::kPositive);
        EXPECT_TRUE(run.failed);
        EXPECT_TRUE(run.triangles.empty());
    }
}

TEST(GluTessellation, HugeCoordinatesAreAnErrorNotACrash)
{
    // 1e308 is still finite, so a check for NaN and infinity lets it pass; it lies far beyond the
    // coordinate range GLU accepts, which makes GLU report an error.
    CPoint3DArray loop = Square(0, 1e308);
    const CGluTessellation run = RunGluTessellation({&loop}, TessWinding::kPositive);
    EXPECT_TRUE(run.failed);
}

TEST(GluTessellation, StripsKeepOneWindingAndFansTurnAroundTheirFirstVertex)
{
    const std::vector<CPoint3D> v{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    std::vector<std::array<CPoint3D, 3>> strip;
    UnrollPrimitive(kGlTriangleStrip, v, strip);
    // Five vertices give 5 - 2 = 3 triangles. Taken in plain order, every second one would turn
    // the other way, so two of its vertices have to change places.
    ASSERT_EQ(strip.size(), 3u);
    for (const auto& t : strip)
        EXPECT_LT(AreaXY(t), 0);
    std::vector<std::array<CPoint3D, 3>> fan;
    UnrollPrimitive(kGlTriangleFan, v, fan);
    ASSERT_EQ(fan.size(), 3u);
    // The last fan triangle is made of vertices 0, 3 and 4.
    EXPECT_DOUBLE_EQ(fan[2][0].x, 0);
    EXPECT_DOUBLE_EQ(fan[2][2].x, 2);
    std::vector<std::array<CPoint3D, 3>> list;
    UnrollPrimitive(kGlTriangles, v, list);
    // Separate triangles take three vertices at a time; the two left over are dropped.
    EXPECT_EQ(list.size(), 1u);
    std::vector<std::array<CPoint3D, 3>> other;
    UnrollPrimitive(2 /* line loop */, v, other);
    EXPECT_TRUE(other.empty());
}
