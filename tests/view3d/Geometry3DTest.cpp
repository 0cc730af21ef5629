/*
 * Checks the free geometry functions on inputs small enough to work out by hand, with most weight
 * on the borders: parallel, collinear, touching, zero-length and almost coinciding cases. Several
 * functions report through a return code and write points to output arguments, so a test reads a
 * point after checking the code. Functions that fill a point list append to it, and the tests
 * count on earlier points staying.
 */
#include "view3d/Geometry3D.h"

#include "core/Point3DArray.h"
#include "view3d/Facet3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

void ExpectPoint(const CPoint3D& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

} // namespace

TEST(Geometry3D, CrossProductIsRightHandedAndNormalizeLeavesTinyVectors)
{
    ExpectPoint(CrossProduct({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
    CPoint3D v(3, 0, 4);
    NormalizeVector(v);
    ExpectPoint(v, 0.6, 0, 0.8);
    EXPECT_DOUBLE_EQ(VectorLength({3, 0, 4}), 5.0);
    // A vector this short is left as it is instead of being divided by its length, which for the
    // zero vector would give NaN.
    CPoint3D tiny(1e-11, 0, 0);
    NormalizeVector(tiny);
    EXPECT_EQ(tiny.x, 1e-11);
    CPoint3D zero;
    NormalizeVector(zero);
    EXPECT_TRUE(zero.IsZero());
}

TEST(Geometry3D, PointOnSegmentIncludesEndsButNotBeyond)
{
    const CPoint3D a(0, 0, 0);
    const CPoint3D b(10, 0, 0);
    EXPECT_TRUE(IsPointOnSegment(a, a, b));
    EXPECT_TRUE(IsPointOnSegment(b, a, b));
    EXPECT_TRUE(IsPointOnSegment({5, 0, 0}, a, b));
    EXPECT_FALSE(IsPointOnSegment({10.001, 0, 0}, a, b));
    EXPECT_FALSE(IsPointOnSegment({5, 0.001, 0}, a, b));
    double d = -1;
    // The point lies past the end at x = 10, so the answer is false, yet d is still written: 2 off
    // the line times the segment length 10 gives 20.
    EXPECT_FALSE(PointSegmentDistance({12, 2, 0}, a, b, d));
    EXPECT_DOUBLE_EQ(d, 20.0);  // |(P - A) x (B - A)| is not divided by |AB|
}

TEST(Geometry3D, StraightThroughNeedsPointsSpacedApart)
{
    EXPECT_TRUE(IsStraightThrough({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
    // The middle point lies on the line but just 0.05 from the first, too close to count.
    EXPECT_FALSE(IsStraightThrough({0, 0, 0}, {0.05, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(IsStraightThrough({0, 0, 0}, {1, 0.5, 0}, {2, 0, 0}));
}

// With the normal towards the viewer, a left turn gives a quarter circle, straight on a half and a
// right turn three quarters, so a smaller angle means a sharper left turn.
TEST(Geometry3D, TurnAngleRunsFromLeftThroughStraightToRight)
{
    const CPoint3D n(0, 0, 1);
    const CPoint3D a(0, 0, 0);
    const CPoint3D b(1, 0, 0);
    EXPECT_DOUBLE_EQ(TurnAngle(a, b, b, {2, 0, 0}, n), std::numbers::pi);
    EXPECT_NEAR(TurnAngle(a, b, b, {1, 1, 0}, n), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(TurnAngle(a, b, b, {1, -1, 0}, n), 3 * std::numbers::pi / 2, 1e-12);
    // Turning straight back sits where the range wraps round, and rounding may put it at either
    // end, so 0 and a full circle both pass.
    const double back = TurnAngle(a, b, b, a, n);
    EXPECT_TRUE(std::fabs(back) < 1e-12 || std::fabs(back - 2 * std::numbers::pi) < 1e-12);
}

// Covers both crossings inside the segments and segments reduced to a point. The solving plane has
// to suit the segments: on xy, the pair in x = 5 would collapse to one line.
TEST(Geometry3D, SegmentsCrossOnTheirOwnPlane)
{
    struct Case {
        CPoint3D a, b, c, d;
        int result;
        CPoint3D p;
    };
    // A result of 2 also occurs for a single meeting point, as where AB touches the end of CD, so
    // it does not by itself promise two different points. Just p is compared here.
    const Case cases[] = {
        {{0, 0, 5}, {2, 2, 5}, {0, 2, 5}, {2, 0, 5}, 1, {1, 1, 5}},          // in z = 5: solved on xy
        {{5, 0, 0}, {5, 2, 2}, {5, 0, 2}, {5, 2, 0}, 1, {5, 1, 1}},          // in x = 5: solved on yz
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 0, 0}, 2, {1, 0, 0}},         // meets CD at its end
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 0, {}},                // beyond AB
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1, {1, 0, 0}},          // AB a point on CD
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, 2, {1, 0, 0}},          // CD a point on AB
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        CPoint3D p, q;
        const Case& c = cases[i];
        ASSERT_EQ(IntersectSegments3D(c.a, c.b, c.c, c.d, p, q), c.result);
        if (c.result)
            ExpectPoint(p, c.p.x, c.p.y, c.p.z);
    }
}

// Parallel directions have no 2D cross product on any plane, so the solving
// plane may flatten both segments to points; that does not make them meet.
TEST(Geometry3D, ParallelSegmentsApartDoNotMeet)
{
    CPoint3D p, q;
    EXPECT_EQ(IntersectSegments3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, p, q), 0);
    // This pair runs along y and lies 2 apart in x, where the first runs along x and lies 1 apart
    // in y.
    EXPECT_EQ(IntersectSegments3D({0, 0, 5}, {0, 3, 5}, {2, 0, 5}, {2, 3, 5}, p, q), 0);
}

TEST(Geometry3D, CollinearOverlapGivesBothEnds)
{
    CPoint3D p, q;
    // The ranges 0 to 4 and 2 to 6 share 2 to 4, which come back as p and q. Below, 0 to 1 and 2
    // to 6 lie on one line but share nothing.
    ASSERT_EQ(IntersectSegments3D({0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}, p, q), 2);
    ExpectPoint(p, 2, 0, 0);
    ExpectPoint(q, 4, 0, 0);
    EXPECT_EQ(IntersectSegments3D({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {6, 0, 0}, p, q), 0);
}

TEST(Geometry3D, Cross2DPicksItsPlane)
{
    const CPoint3D a(1, 2, 3);
    const CPoint3D b(4, 5, 6);
    // CrossProduct(a, b) is (-3, 6, -3). Planes 0 and 1 give 3 and -6, the opposite sign of its x
    // and y, while plane 2 gives -3, the same as its z. Code that compares signs must stay on one
    // plane.
    EXPECT_DOUBLE_EQ(Cross2D(a, b, 0), 3 * 5 - 2 * 6);
    EXPECT_DOUBLE_EQ(Cross2D(a, b, 1), 1 * 6 - 3 * 4);
    EXPECT_DOUBLE_EQ(Cross2D(a, b, 2), 1 * 5 - 2 * 4);
    // An index that names no plane gives 0.
    EXPECT_DOUBLE_EQ(Cross2D(a, b, 3), 0.0);
}

TEST(Geometry3D, SegmentPlaneCrossingAppendsAtMostOnePoint)
{
    const CPoint3D origin(0, 4, 0);
    const CPoint3D normal(0, 1, 0);
    CPoint3DArray points;
    IntersectSegmentPlane({0, 0, 0}, {0, 10, 0}, origin, normal, points);
    ASSERT_EQ(points.GetSize(), 1);
    ExpectPoint(*points.GetAt(0), 0, 4, 0);
    // This segment stays above y = 4 and adds nothing; the point from the first call remains.
    IntersectSegmentPlane({0, 5, 0}, {0, 10, 0}, origin, normal, points);
    EXPECT_EQ(points.GetSize(), 1);
}

TEST(Geometry3D, EdgeLyingInThePlaneGivesNoPointNorNaN)
{
    CPoint3DArray points;
    // Both the distance to the plane and the slope towards it are 0 here, and dividing them would
    // give NaN.
    IntersectSegmentPlane({0, 4, 0}, {10, 4, 0}, {0, 4, 0}, {0, 1, 0}, points);
    EXPECT_EQ(points.GetSize(), 0);
    // Nearly parallel: only a start exactly on the plane counts.
    IntersectSegmentPlane({0, 4, 0}, {10, 4 + 1e-9, 0}, {0, 4, 0}, {0, 1, 0}, points);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_FALSE(std::isnan(points.GetAt(0)->x));
    // The ends lie on opposite sides of the plane, but the segment is almost parallel and its
    // start is not exactly on it, so the count stays at 1.
    IntersectSegmentPlane({0, 4 - 1e-9, 0}, {10, 4 + 1e-9, 0}, {0, 4, 0}, {0, 1, 0}, points);
    EXPECT_EQ(points.GetSize(), 1);
}

// The two functions differ on a list of two equal points: pruning leaves such a pair alone,
// removing reduces it to one.
TEST(Geometry3D, DuplicatePointRemoval)
{
    CPoint3DArray pair;
    pair.AddXYZ(1, 1, 1);
    pair.AddXYZ(1, 1, 1);
    PruneDuplicatePoints(pair);
    EXPECT_EQ(pair.GetSize(), 2);
    RemoveDuplicatePoints(pair);
    EXPECT_EQ(pair.GetSize(), 1);

    CPoint3DArray list;
    for (double x : {0.0, 1.0, 0.0, 2.0, 1.0 + 1e-8, 0.0})
        list.AddXYZ(x, 0, 0);
    PruneDuplicatePoints(list);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetAt(0)->x, 0.0);
    // The first of two near-equal points is kept, so this is exactly 1 and not 1 + 1e-8.
    EXPECT_EQ(list.GetAt(1)->x, 1.0);
    EXPECT_EQ(list.GetAt(2)->x, 2.0);
}

TEST(Geometry3D, FacetPlaneSection)
{
    const CPoint3D origin(0, 0, 0);
    const CPoint3D normal(0, 1, 0);
    CPoint3D a, b;
    const CFacet3D across({0, -1, 0}, {2, 1, 0}, {-2, 1, 0});
    ASSERT_TRUE(IntersectFacetPlane(across, origin, normal, a, b));
    // The points come in the order of the edges: corner 0 to 1 crosses at x = 1, corner 2 to 0 at
    // x = -1.
    ExpectPoint(a, 1, 0, 0);
    ExpectPoint(b, -1, 0, 0);

    const CFacet3D corner({0, 0, 0}, {1, 1, 0}, {-1, 1, 0});
    // The facet touches the plane in one corner. Its two edges there give the same point, which
    // makes no segment.
    EXPECT_FALSE(IntersectFacetPlane(corner, origin, normal, a, b));

    // One edge in the plane: its two corners come from the other two edges.
    const CFacet3D edge({0, 0, 0}, {4, 0, 0}, {2, 3, 0});
    ASSERT_TRUE(IntersectFacetPlane(edge, origin, normal, a, b));
    ExpectPoint(a, 4, 0, 0);
    ExpectPoint(b, 0, 0, 0);
}

// Pins values that are uneven across the axes: x is 1 to 1, y has a minimum of 1 above a maximum
// of 0, and z is 0 to 0. Such a box still does not count as empty.
TEST(Geometry3D, BoxUnitDefaults)
{
    CBox3D box;
    EXPECT_TRUE(box.IsEmpty());
    box.SetUnitDefaults();
    EXPECT_EQ(box.minX, 1.0);
    EXPECT_EQ(box.maxX, 1.0);
    EXPECT_EQ(box.minY, 1.0);
    EXPECT_EQ(box.maxY, 0.0);
    EXPECT_EQ(box.minZ, 0.0);
    EXPECT_EQ(box.maxZ, 0.0);
    EXPECT_FALSE(box.IsEmpty());
}
