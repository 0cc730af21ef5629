/*
 * Checks a single loop of 3D points: its normal, signed area and centroid, its triangulation, and
 * the closing, containment and clean-up of its points. The helpers build small loops whose results
 * can be worked out by hand, and FacetArea measures the triangles that come out. Signs follow the
 * winding: a loop in the xy plane that runs counter-clockwise seen from +z has an upward normal
 * and a positive area.
 */
#include "view3d/Loop3D.h"

#include "view3d/Facet3DArray.h"
#include "view3d/Loop3DList.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Adds the points as given and closes nothing, so a caller that wants a closed loop repeats the
// first point itself.
CLoop3D LoopOf(std::initializer_list<CPoint3D> points)
{
    CLoop3D loop;
    for (const CPoint3D& p : points)
        loop.Add(p);
    return loop;
}

CLoop3D UnitSquare()
{
    return LoopOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
}

CLoop3D Square(double lo, double hi, double z = 0)
{
    return LoopOf({{lo, lo, z}, {hi, lo, z}, {hi, hi, z}, {lo, hi, z}, {lo, lo, z}});
}

// An L of legs 3 long and 1 wide, its reflex corner at (1, 1); its
// centroid (1.1, 1.1) lies outside the edge from (3, 1) to (1, 1).
CLoop3D LShape()
{
    return LoopOf({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}, {0, 0, 0}});
}

// Half the z part of the cross product of two sides. Heights are ignored and a clockwise facet
// gives a negative value, so it suits facets in a horizontal plane.
double FacetArea(const CFacet3D& f)
{
    const CPoint3D a = f.Corner(0), b = f.Corner(1), c = f.Corner(2);
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

TEST(Loop3D, UnitSquareHasUpNormalUnitAreaMiddleCentroidAndFansIntoFour)
{
    const CLoop3D square = UnitSquare();
    CPoint3D n;
    ASSERT_TRUE(square.GetNormal(n));
    EXPECT_DOUBLE_EQ(n.x, 0);
    EXPECT_DOUBLE_EQ(n.y, 0);
    EXPECT_DOUBLE_EQ(n.z, 1);
    EXPECT_DOUBLE_EQ(square.GetArea(), 1);
    EXPECT_DOUBLE_EQ(square.GetAbsArea(), 1);
    const CPoint3D c = square.GetCentroid();
    EXPECT_DOUBLE_EQ(c.x, 0.5);
    EXPECT_DOUBLE_EQ(c.y, 0.5);
    EXPECT_DOUBLE_EQ(c.z, 0);
    CFacet3DArray facets;
    ASSERT_TRUE(square.FanTriangulate(facets, true));
    ASSERT_EQ(facets.GetSize(), 4);
    // Each facet joins a side of length 1 to the centroid 0.5 away: 0.5 * 1 * 0.5 = 0.25.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(FacetArea(*facets.GetAt(i)), 0.25);
}

TEST(Loop3D, ReversedSquareTurnsNormalAndAreaOnly)
{
    CLoop3D square = UnitSquare();
    square.Reverse();
    CPoint3D n;
    ASSERT_TRUE(square.GetNormal(n));
    EXPECT_DOUBLE_EQ(n.z, -1);
    EXPECT_DOUBLE_EQ(square.GetArea(), -1);
    EXPECT_DOUBLE_EQ(square.GetAbsArea(), 1);
    EXPECT_DOUBLE_EQ(square.GetCentroid().x, 0.5);
}

TEST(Loop3D, TiltedLoopsMeasureInTheirOwnPlane)
{
    // The unit square stood up in the plane x = 3 and the plane y = -2.
    const CLoop3D yz = LoopOf({{3, 0, 0}, {3, 1, 0}, {3, 1, 1}, {3, 0, 1}, {3, 0, 0}});
    // The loop stands on edge, so an area taken from its xy projection would be 0.
    EXPECT_DOUBLE_EQ(yz.GetAbsArea(), 1);
    EXPECT_DOUBLE_EQ(yz.GetCentroid().x, 3);
    EXPECT_DOUBLE_EQ(yz.GetCentroid().z, 0.5);
    const CLoop3D xz = LoopOf({{0, -2, 0}, {0, -2, 2}, {2, -2, 2}, {2, -2, 0}, {0, -2, 0}});
    EXPECT_DOUBLE_EQ(xz.GetAbsArea(), 4);
    EXPECT_DOUBLE_EQ(xz.GetCentroid().y, -2);
    EXPECT_DOUBLE_EQ(xz.GetCentroid().x, 1);
}

TEST(Loop3D, TooFewOrCollinearPointsHaveNoNormalAndNoArea)
{
    // No points, two distinct points plus the closing one, and four distinct points on one line:
    // none of them spans a plane.
    const CLoop3D cases[] = {
        LoopOf({}),
        LoopOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}),
        LoopOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 0}}),
    };
    for (const CLoop3D& loop : cases) {
        CPoint3D n;
        EXPECT_FALSE(loop.GetNormal(n)) << loop.GetSize();
        EXPECT_DOUBLE_EQ(loop.GetArea(), 0);
        CFacet3DArray facets;
        EXPECT_FALSE(loop.Triangulate(facets)) << loop.GetSize();
        EXPECT_TRUE(facets.IsEmpty());
    }
}

TEST(Loop3D, LShapeIsNotConvexAndTriangulatesAfterOneSplit)
{
    const CLoop3D l = LShape();
    CFacet3DArray fan;
    // A fan around (1.1, 1.1) would turn over the facet on the edge from (3, 1) to (1, 1), so the
    // loop must be refused.
    EXPECT_FALSE(l.FanTriangulate(fan, true));
    CFacet3DArray facets;
    ASSERT_TRUE(l.Triangulate(facets));
    double area = 0;
    for (int i = 0; i < facets.GetSize(); ++i) {
        const double a = FacetArea(*facets.GetAt(i));
        // Each area has to be positive by itself: in the sum alone, an overturned facet could
        // cancel an overlap and still leave 3 * 1 + 1 * 2 = 5.
        EXPECT_GT(a, 0) << i;
        area += a;
    }
    EXPECT_NEAR(area, 5, 1e-12);
    // Two convex pieces of four corners each, fanned around their centroids.
    EXPECT_EQ(facets.GetSize(), 8);
}

TEST(Loop3D, FailedTriangulationKeepsTheFacetsTheArrayHeld)
{
    CFacet3DArray facets;
    // Put there beforehand so that a failing call which cleared the array, or left half its work
    // in it, would change the count.
    facets.AddNew()->SetCorners({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const CLoop3D line = LoopOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(line.Triangulate(facets));
    EXPECT_EQ(facets.GetSize(), 1);
}

TEST(Loop3D, ClosingAddsTheFirstPointOnlyWhenTheEndsDiffer)
{
    CLoop3D open = LoopOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    open.Close();
    EXPECT_EQ(open.GetSize(), 4);
    // The ends are 1e-8 apart, which already counts as closed; one more point would leave a side
    // of almost no length.
    CLoop3D nearlyClosed = LoopOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1e-8, 0, 0}});
    nearlyClosed.Close();
    EXPECT_EQ(nearlyClosed.GetSize(), 4);
    CLoop3D single = LoopOf({{0, 0, 0}});
    single.Close();
    EXPECT_EQ(single.GetSize(), 1);
}

TEST(Loop3D, PointsOnAnEdgeAreInsideOnlyWhenTheBoundaryCounts)
{
    const CLoop3D square = Square(0, 2);
    EXPECT_TRUE(square.ContainsPoint({1, 1, 0}, false));
    EXPECT_FALSE(square.ContainsPoint({3, 1, 0}, true));
    // This point is the middle of the right side, so the flag alone decides the answer.
    EXPECT_FALSE(square.ContainsPoint({2, 1, 0}, false));
    EXPECT_TRUE(square.ContainsPoint({2, 1, 0}, true));
    EXPECT_TRUE(square.Contains(Square(0.5, 1.5)));
    EXPECT_FALSE(Square(0.5, 1.5).Contains(square));
}

TEST(Loop3D, RemoveNearDuplicatesMeasuresFromTheLastKeptPoint)
{
    CLoop3D loop = LoopOf({{0, 0, 0}, {0.4, 0, 0}, {0.8, 0, 0}, {1.2, 0, 0}});
    // 0.4 is within 0.5 of the kept 0 and goes; 0.8 is measured from 0, not from the dropped 0.4,
    // and stays; 1.2 is 0.4 from 0.8 and goes. Measuring between neighbours would drop all but the
    // first.
    loop.RemoveNearDuplicates(0.5);
    ASSERT_EQ(loop.GetSize(), 2);
    EXPECT_DOUBLE_EQ(loop.GetAt(1)->x, 0.8);
}

TEST(Loop3D, StraightThroughCornersAreFoundAlsoAcrossTheClosingPoint)
{
    EXPECT_FALSE(UnitSquare().HasStraightThrough());
    EXPECT_TRUE(LoopOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}}).HasStraightThrough());
    // The straight corner (1, 0, 0) is both start and end here, so the check has to look across
    // the seam, from (0, 0, 0) to (2, 0, 0).
    EXPECT_TRUE(LoopOf({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 0}, {1, 0, 0}}).HasStraightThrough());
}
