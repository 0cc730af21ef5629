/*
 * Checks the three-dimensional box: when it counts as empty, how boxes are joined, the slack at
 * its sides, and its sizes and centre. Its sides are listed as minimum and maximum for x, then y,
 * then z.
 */
#include "core/Box3D.h"

#include <gtest/gtest.h>

namespace {

// A cube with the same range on all three axes.
CBox3D UnitBox(double lo, double hi)
{
    return {lo, hi, lo, hi, lo, hi};
}

void ExpectBox(const CBox3D& box, const CBox3D& expected)
{
    EXPECT_DOUBLE_EQ(box.minX, expected.minX);
    EXPECT_DOUBLE_EQ(box.maxX, expected.maxX);
    EXPECT_DOUBLE_EQ(box.minY, expected.minY);
    EXPECT_DOUBLE_EQ(box.maxY, expected.maxY);
    EXPECT_DOUBLE_EQ(box.minZ, expected.minZ);
    EXPECT_DOUBLE_EQ(box.maxZ, expected.maxZ);
}

}  // namespace

TEST(Box3D, EmptyMeansEverySideWithinTheEmptyToleranceOfZero)
{
    CBox3D box;
    EXPECT_TRUE(box.IsEmpty());
    // The x sides are crossed as well as tiny; the size of each value decides, not their order.
    box = {0.000009, -0.000009, 0, 0, 0, 0};
    EXPECT_TRUE(box.IsEmpty());
    box.maxZ = 0.00002;
    EXPECT_FALSE(box.IsEmpty());
    box.Clear();
    EXPECT_TRUE(box.IsEmpty());
}

TEST(Box3D, UnionTakesTheOtherWhenOneIsEmptyAndWidensOtherwise)
{
    // An empty box is left out of the union, unlike in CBoundingBox; otherwise the result would
    // reach down to 0 instead of starting at 1.
    ExpectBox(CBox3D::Union(CBox3D{}, UnitBox(1, 2)), UnitBox(1, 2));
    ExpectBox(CBox3D::Union(UnitBox(1, 2), CBox3D{}), UnitBox(1, 2));
    EXPECT_TRUE(CBox3D::Union(CBox3D{}, CBox3D{}).IsEmpty());
    // Each axis widens by itself: x grows downwards to -1, y upwards to 4, and z stays, since 1.5
    // to 1.6 lies within it.
    ExpectBox(CBox3D::Union(UnitBox(1, 2), {-1, 0, 3, 4, 1.5, 1.6}), {-1, 2, 1, 4, 1, 2});
}

TEST(Box3D, ContainsPointWithinAThousandthOutsideItsSides)
{
    const CBox3D box = UnitBox(1, 2);
    EXPECT_TRUE(box.ContainsPoint(2.0005, 1.5, 1.5));
    EXPECT_FALSE(box.ContainsPoint(2.002, 1.5, 1.5));
    EXPECT_FALSE(box.ContainsPoint(1.5, 0.998, 1.5));
    EXPECT_FALSE(box.ContainsPoint(1.5, 1.5, 2.001));
    EXPECT_TRUE(box.ContainsSegment({1, 1, 1}, {2, 2, 2}));
    // One end outside is enough to refuse the segment.
    EXPECT_FALSE(box.ContainsSegment({1, 1, 1}, {2, 2, 3}));
}

TEST(Box3D, SizesAndCentre)
{
    const CBox3D box{0, 1000, -10, 10, 2, 3};
    EXPECT_DOUBLE_EQ(box.SizeX(), 1000);
    EXPECT_DOUBLE_EQ(box.SizeY(), 20);
    EXPECT_DOUBLE_EQ(box.SizeZ(), 1);
    const CPoint3D c = box.GetCentre();
    EXPECT_DOUBLE_EQ(c.x, 500);
    EXPECT_DOUBLE_EQ(c.y, 0);
    EXPECT_DOUBLE_EQ(c.z, 2.5);
    CBox3D copy;
    copy.CopyFrom(box);
    ExpectBox(copy, box);
}
