/*
 * Checks the smart shape, a four-cornered outline whose corners are rounded by blends with two
 * distances each. Rectangle builds the input, SetSmartShape turns it into the entity's geometry,
 * and the tests read back the outline, the clamped distances with their entry and exit points, and
 * the centre. The last test ties this outline to SetCornerBlend: both must produce identical
 * points for a corner, so a change to the flattening or to the order of distances in one has to be
 * matched in the other.
 */
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class SmartShapes : public ::testing::Test
{
protected:

    // P0 (0, 0), P1 (w, 0), P2 (w, h), P3 (0, h) with every distance d.
    static CCurveSmartShapeData Rectangle(double w, double h, double d)
    {
        // The first four values are the first distances of corners 0 to 3, the last four their
        // second distances.
        CCurveSmartShapeData data;
        data.m_corners.AddXY(0, 0);
        data.m_corners.AddXY(w, 0);
        data.m_corners.AddXY(w, h);
        data.m_corners.AddXY(0, h);
        std::fill(std::begin(data.m_values), std::end(data.m_values), d);
        return data;
    }

    // Returns the first match, so for a closed outline the shared start and end point is found at
    // index 0. The result is -1 when no vertex lies within 1e-9 in both x and y.
    int IndexOf(const CPointArray& v, double x, double y)
    {
        for (int i = 0; i < v.GetSize(); ++i)
            if (std::fabs(v.GetAt(i)->x - x) < 1e-9 && std::fabs(v.GetAt(i)->y - y) < 1e-9)
                return i;
        return -1;
    }

    CTLXCurve m_curve{-1, kTestTolerance};
};

} // namespace

TEST_F(SmartShapes, BlendedRectangleOutline)
{
    ASSERT_EQ(m_curve.SetSmartShape(Rectangle(100, 60, 10)), 1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kSmartShape);
    CPointArray v;
    ASSERT_EQ(m_curve.GetVertexArray(v), 1);
    ASSERT_GT(v.GetSize(), 12);
    EXPECT_EQ(IndexOf(v, 10, 0), 0);
    EXPECT_EQ(IndexOf(v, 90, 0), 1);
    const int blendEnd = IndexOf(v, 100, 10);
    // The blend leaves the bottom edge at index 1, so an end index above 2 means at least one
    // point lies between its ends and the corner is more than a straight cut.
    ASSERT_GT(blendEnd, 2) << "a blend of several points reaches (100, 10)";
    EXPECT_EQ(IndexOf(v, 100, 50), blendEnd + 1);
    EXPECT_NEAR(v.GetAt(v.GetSize() - 1)->x, 10, 1e-9);
    EXPECT_NEAR(v.GetAt(v.GetSize() - 1)->y, 0, 1e-9);
    EXPECT_TRUE(m_curve.IsClosed());
    // Blends stay inside the corner square they round.
    for (int i = 0; i < v.GetSize(); ++i) {
        EXPECT_GE(v.GetAt(i)->x, -1e-9);
        EXPECT_LE(v.GetAt(i)->y, 60 + 1e-9);
    }
    double cx = 0, cy = 0;
    ASSERT_EQ(m_curve.GetSmartShapeCentre(cx, cy), 1);
    EXPECT_EQ(cx, 50.0);
    EXPECT_EQ(cy, 30.0);
}

TEST_F(SmartShapes, DistancesAreClampedToTheEdges)
{
    CCurveSmartShapeData data = Rectangle(100, 60, 10);
    // Corner 1 is (100, 0). Its first distance runs along the bottom edge and its second up the
    // right one. Both are capped at half the edge minus 1: 100 / 2 - 1 = 49 and 60 / 2 - 1 = 29,
    // hence entry (51, 0) and exit (100, 29).
    data.m_values[1] = 80;      // A1
    data.m_values[4 + 1] = 80;  // B1
    data.m_values[2] = -5;      // A2
    m_curve.SetSmartShape(data);
    double first[4], second[4];
    CPoint2D entry[4], exit[4];
    ASSERT_EQ(m_curve.GetSmartShapeCorners(first, second, entry, exit), 1);
    EXPECT_EQ(first[1], 49.0);
    EXPECT_EQ(second[1], 29.0);
    EXPECT_EQ(first[2], 0.0) << "a negative distance counts as none";
    EXPECT_NEAR(entry[1].x, 51, 1e-9);
    EXPECT_NEAR(exit[1].y, 29, 1e-9);

    // Half of 1.5 minus 1 is negative, so no room is left along the short edges and the first
    // distances drop to 0 rather than below it.
    m_curve.SetSmartShape(Rectangle(1.5, 60, 10));
    ASSERT_EQ(m_curve.GetSmartShapeCorners(first, second, entry, exit), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first[i], 0.0) << i;
}

TEST_F(SmartShapes, NoDistancesGiveSharpCornersAndThreePointsNothing)
{
    // With nothing to round, each corner gives a single vertex, and the fifth one closes the
    // outline.
    m_curve.SetSmartShape(Rectangle(100, 60, 0));
    CPointArray v;
    m_curve.GetVertexArray(v);
    ASSERT_EQ(v.GetSize(), 5);
    EXPECT_EQ(IndexOf(v, 100, 60), 2);
    EXPECT_NEAR(m_curve.GetArea(), 6000, 1e-9);

    CCurveSmartShapeData three = Rectangle(100, 60, 10);
    three.m_corners.RemoveAt(3);
    // The call still returns 1 with three corners, so success has to be read from the geometry:
    // the outline of the previous shape is gone and no centre is available.
    EXPECT_EQ(m_curve.SetSmartShape(three), 1);
    EXPECT_EQ(m_curve.GetGeometry(), nullptr);
    double x = 0, y = 0;
    EXPECT_EQ(m_curve.GetSmartShapeCentre(x, y), 0);
}

// Each rounded corner of the outline carries, point for point, the
// flattened spline a corner blend entity makes for that corner.
TEST_F(SmartShapes, CornersCarryTheCornerBlendPoints)
{
    struct Case {
        const char* name;
        CPoint2D corners[4];
        double values[8];
    };
    const Case cases[] = {
        {"rectangle", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, {10, 10, 10, 10, 10, 10, 10, 10}},
        {"own distances", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, {5, 12, 20, 3, 8, 15, 2, 25}},
        {"skewed", {{-3.5, 1.25}, {71.3, -4.1}, {80.2, 44.7}, {2.9, 52.6}}, {7, 9, 4, 11, 6, 3, 10, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCurveSmartShapeData data;
        for (const CPoint2D& p : c.corners)
            data.m_corners.AddXY(p.x, p.y);
        std::copy(std::begin(c.values), std::end(c.values), std::begin(data.m_values));
        ASSERT_EQ(m_curve.SetSmartShape(data), 1);
        CPointArray outline;
        ASSERT_EQ(m_curve.GetVertexArray(outline), 1);
        // The distances are read back from the entity instead of taken from c.values, so the
        // blends below use them as the outline does, after any clamping.
        double first[4], second[4];
        CPoint2D entry[4], exit[4];
        ASSERT_EQ(m_curve.GetSmartShapeCorners(first, second, entry, exit), 1);
        for (int i = 0; i < 4; ++i) {
            const bool even = i % 2 == 0;
            CTLXCurve blend(-1, kTestTolerance);
            // The blend runs from the previous corner's edge to the next corner's. First distances
            // belong to edges P0P1 and P2P3, second ones to P1P2 and P3P0, so even corners are
            // entered by the second and odd ones by the first. With "own distances", corner 1 is
            // entered 12 before it and left 15 after it, while corner 0 is entered at 8 and left
            // at 5.
            ASSERT_EQ(blend.SetCornerBlend(c.corners[(i + 3) % 4], c.corners[i],
                                           c.corners[(i + 1) % 4], c.corners[i],
                                           even ? second[i] : first[i],
                                           even ? first[i] : second[i]),
                      1);
            CPointArray points;
            ASSERT_EQ(blend.GetVertexArray(points, blend.GetGeometry(0)), 1);
            ASSERT_GT(points.GetSize(), 2);
            const int at = IndexOf(outline, points.GetAt(0)->x, points.GetAt(0)->y);
            ASSERT_GE(at, 0) << "corner " << i;
            // The outline begins where corner 0 is left, so that corner's blend sits at the very
            // end and may finish exactly on the last vertex.
            ASSERT_LE(at + points.GetSize(), outline.GetSize()) << "corner " << i;
            // IndexOf finds the start within 1e-9, but from there the points must agree bit for
            // bit.
            for (int k = 0; k < points.GetSize(); ++k) {
                EXPECT_EQ(outline.GetAt(at + k)->x, points.GetAt(k)->x) << "corner " << i;
                EXPECT_EQ(outline.GetAt(at + k)->y, points.GetAt(k)->y) << "corner " << i;
            }
        }
    }
}
