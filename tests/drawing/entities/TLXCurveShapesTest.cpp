/*
 * Checks the calls that turn one curve entity into a whole shape: lines, plain, rounded and
 * chamfered rectangles, corner blends and polylines. GoogleTest builds a fresh ShapeConstructors
 * for each test, and SetUp gives its entity drawing properties before any shape is set. The tests
 * read the result back through the vertex array, the kind and the geometry record. Several end
 * with ExpectPropertiesKept, because setting a shape replaces kind and geometry but must leave id,
 * layer, colour and line type scale alone.
 */
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct XY { double x; double y; };

class ShapeConstructors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_curve.SetLayer(4);
        m_curve.SetColor(3);
        m_curve.SetLineTypeScale(2.5f);
    }

    std::vector<XY> Vertices()
    {
        CPointArray v;
        m_curve.GetVertexArray(v);
        std::vector<XY> out;
        for (int i = 0; i < v.GetSize(); ++i)
            out.push_back(XY{v.GetAt(i)->x, v.GetAt(i)->y});
        return out;
    }

    // Repeats the values from SetUp and the id given to m_curve, so a change in either place has
    // to be made here too.
    void ExpectPropertiesKept()
    {
        EXPECT_EQ(m_curve.GetId(), 17);
        EXPECT_EQ(m_curve.GetLayer(), 4);
        EXPECT_EQ(m_curve.GetColor(), 3);
        EXPECT_EQ(m_curve.GetLineTypeScale(), 2.5f);
    }

    CTLXCurve m_curve{17, kTestTolerance};
};

// A failed ASSERT_EQ leaves this helper but not the calling test; it is there to keep the loop
// from indexing past the end of got.
void ExpectVertices(const std::vector<XY>& got, const std::vector<XY>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "vertex " << i;
    }
}

} // namespace

TEST_F(ShapeConstructors, LineOfNoLengthBecomesAPoint)
{
    EXPECT_EQ(m_curve.SetLine(CPoint2D(0, 0), CPoint2D(3, 4), CTLXCurve::kRay), CTLXCurve::kRay);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kRay);
    ExpectPropertiesKept();

    // A length of 5e-8 counts as none. The point lands on the second end given, which the exact
    // comparison with 1 + 5e-8 below tells apart from the first end at y = 1.
    EXPECT_EQ(m_curve.SetLine(CPoint2D(1, 1), CPoint2D(1, 1 + 5e-8), CTLXCurve::kLine), 1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kPoint);
    EXPECT_EQ(m_curve.GetPointSize(), 5.0);
    CPointArray points;
    ASSERT_EQ(m_curve.GetCharacteristicPoints(points), 1);
    EXPECT_EQ(points.GetAt(0)->x, 1.0);
    EXPECT_EQ(points.GetAt(0)->y, 1 + 5e-8);
    ExpectPropertiesKept();

    // The entity holds the point from the step above, so a refused kind also clears what was there
    // before.
    EXPECT_EQ(m_curve.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kRegion), 0)
        << "a line record never carries another kind";
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kNone);
}

TEST_F(ShapeConstructors, PlainRectangleFollowsTheSignedSizes)
{
    // The sizes carry a direction: with width -10 the outline runs from the given corner towards
    // negative x and still ends where it began, giving five vertices for four sides.
    ASSERT_EQ(m_curve.SetRoundedRectangle(CPoint2D(0, 0), -10, 5, 0), 1);
    ExpectVertices(Vertices(), {{0, 0}, {-10, 0}, {-10, 5}, {0, 5}, {0, 0}});
    EXPECT_TRUE(m_curve.IsClosed());
    ExpectPropertiesKept();

    ASSERT_EQ(m_curve.SetRoundedRectangle(CPoint2D(0, 0), 1, 1, 0.3), 1);
    EXPECT_EQ(Vertices().size(), 5u) << "half the side minus 1 is negative: plain";

    ASSERT_EQ(m_curve.SetChamferedRectangle(CPoint2D(0, 0), 4, 10, 2, 3), 1);
    EXPECT_EQ(Vertices().size(), 5u) << "4 < 2 + 3: plain";
}

TEST_F(ShapeConstructors, DegenerateRectanglesLeaveTheEntityEmpty)
{
    // Sizes this close to zero, of either sign, give no rectangle, and the caller sees a 0 result
    // and a null record.
    EXPECT_EQ(m_curve.SetChamferedRectangle(CPoint2D(0, 0), 0.005, 10, 1, 1), 0);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kNone);
    EXPECT_EQ(m_curve.GetGeometry(), nullptr);
    EXPECT_EQ(m_curve.SetRoundedRectangle(CPoint2D(0, 0), 10, -0.001, 1), 0);
    EXPECT_EQ(m_curve.GetGeometry(), nullptr);
    ExpectPropertiesKept();
}

TEST_F(ShapeConstructors, ChamferedRectangleCutsEveryCorner)
{
    // Going round the outline, each corner is entered at the second distance and left at the
    // first. At (20, 0) the cut starts 2 before the corner, at (18, 0), and ends 1 after it, at
    // (20, 1).
    ASSERT_EQ(m_curve.SetChamferedRectangle(CPoint2D(0, 0), 20, 10, 1, 2), 1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kPolyline);
    ExpectVertices(Vertices(), {{1, 0}, {18, 0}, {20, 1}, {20, 8}, {19, 10}, {2, 10}, {0, 9},
                                {0, 2}, {1, 0}});
    EXPECT_TRUE(m_curve.IsClosed());
    // Negative sizes mirror the cuts along with the sides, so (18, 0) turns into (-18, 0).
    ASSERT_EQ(m_curve.SetChamferedRectangle(CPoint2D(0, 0), -20, -10, 1, 2), 1);
    EXPECT_EQ(Vertices()[1].x, -18.0);
    EXPECT_EQ(Vertices()[2].y, -1.0);
}

TEST_F(ShapeConstructors, RoundedRectangleLimitsTheRadius)
{
    // The radius is capped at half the side minus 1: 10 / 2 - 1 = 4 replaces the 6 asked for,
    // which leaves straight pieces of length 2 between the arcs.
    ASSERT_EQ(m_curve.SetRoundedRectangle(CPoint2D(0, 0), 10, 10, 6), 1);
    ExpectVertices(Vertices(), {{4, 0}, {6, 0}, {10, 4}, {10, 6}, {6, 10}, {4, 10}, {0, 6},
                                {0, 4}, {4, 0}});
    const GK_CURVE* g = m_curve.GetGeometry();
    // Nine vertices make eight spans. The outline starts at the end of a corner, so even spans are
    // sides and odd ones are corner arcs.
    for (int i = 0; i < 8; ++i) {
        bool arc = false;
        double radius = 0.0;
        ASSERT_TRUE(gk_pline_get_span(g, i, &arc, nullptr, nullptr, &radius, nullptr, nullptr,
                                      nullptr));
        EXPECT_EQ(arc, i % 2 == 1) << i;
        if (arc) {
            EXPECT_NEAR(radius, 4.0, 1e-9);
        }
    }
    EXPECT_TRUE(m_curve.IsClosed());
    // Each corner loses a 4 x 4 square less a quarter circle.
    EXPECT_NEAR(m_curve.GetArea(), 100 - 4 * (16 - 3.14159265358979 * 4), 1e-9);
}

TEST_F(ShapeConstructors, CornerBlend)
{
    // The blend starts 2 from the corner on the first line, at (2, 0), and ends 3 from it on the
    // second, at (0, 3).
    ASSERT_EQ(m_curve.SetCornerBlend(CPoint2D(10, 0), CPoint2D(0, 0), CPoint2D(0, 10),
                                     CPoint2D(0, 0), 2, 3),
              1);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kSpline);
    const CCurveSplineData* spline = m_curve.GetSplineData();
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->m_points.GetSize(), 2);
    EXPECT_NEAR(spline->m_points.GetAt(0)->x, 2, 1e-12);
    EXPECT_NEAR(spline->m_points.GetAt(1)->y, 3, 1e-12);
    // Each tangent is twice its distance long. The start one points at the corner (-4 = -2 x 2)
    // and the end one away from it (6 = 2 x 3), so the curve leaves and joins the lines without a
    // kink.
    EXPECT_NEAR(spline->m_startTangentX, -4, 1e-12);
    EXPECT_NEAR(spline->m_startTangentY, 0, 1e-12);
    EXPECT_NEAR(spline->m_endTangentX, 0, 1e-12);
    EXPECT_NEAR(spline->m_endTangentY, 6, 1e-12);
    ExpectPropertiesKept();

    // Lines that meet away from p2: the corner is their crossing.
    ASSERT_EQ(m_curve.SetCornerBlend(CPoint2D(10, 0), CPoint2D(5, 0), CPoint2D(0, 10),
                                     CPoint2D(0, 5), 2, 3),
              1);
    EXPECT_NEAR(m_curve.GetSplineData()->m_points.GetAt(0)->x, 2, 1e-9);

    EXPECT_EQ(m_curve.SetCornerBlend(CPoint2D(10, 0), CPoint2D(0, 0), CPoint2D(0, 10),
                                     CPoint2D(0, 0), 11, 3),
              0)
        << "the distance does not fit on the line";
    EXPECT_EQ(m_curve.SetCornerBlend(CPoint2D(0, 0), CPoint2D(10, 0), CPoint2D(0, 1),
                                     CPoint2D(10, 1), 1, 1),
              0)
        << "parallel lines do not meet";
}

TEST_F(ShapeConstructors, PolylineStarters)
{
    m_curve.BeginPolyline(2, 3);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kPolyline);
    EXPECT_EQ(gk_pline_vertex_count(m_curve.GetGeometry()), 1);

    const GK_POINT first{1, 1};
    // The count is that of the vertices still to come: 9 plus the first one gives a capacity of
    // 10. The returned record is the entity's own, so it must not be freed here.
    GK_CURVE* record = m_curve.CreatePolyline(first, 9);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, m_curve.GetGeometry());
    EXPECT_EQ(static_cast<GK_PLINE*>(record->data)->capacity, 10);
    EXPECT_EQ(m_curve.CreatePolyline(first, -1), nullptr);

    const GK_POINT a{0, 0}, b{4, 0};
    GK_CURVE* line = gk_line_new(&a, &b);
    // With false the entity ends up with a record other than the one passed, so line can be handed
    // in again. With true it holds that very pointer, which is why the test never frees it and why
    // this order matters.
    m_curve.SetPolylineGeometry(line, false);
    EXPECT_NE(m_curve.GetGeometry(), line);
    m_curve.SetPolylineGeometry(line, true);
    EXPECT_EQ(m_curve.GetGeometry(), line);
    EXPECT_EQ(m_curve.GetKind(), CTLXCurve::kPolyline);
    ExpectPropertiesKept();
}
