/*
 * Checks what an entity answers about itself: end points, start tangent, span count, closedness,
 * extents, nearest vertex, projection, characteristic points and relative tolerance. A table runs
 * the common queries over many kinds, and the tests after it take the special cases: empty
 * entities, unbounded lines, text and tolerances. An entity is rebuilt in place by calling another
 * setter, which replaces the geometry it held. The last test leaves CTLXCurve aside and reads the
 * ends straight from geometry library records.
 */
#include "drawing/entities/CurveRecordQueries.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

class GeometryQueries : public ::testing::Test
{
protected:

};

// One entity of a kind with what its queries must answer.
struct KindCase
{
    std::string name;
    std::function<void(CTLXCurve&)> build;
    // Closed kinds have the same start and end here, since they end where they began.
    double startX, startY, endX, endY;
    double startAngle;  // of the start tangent
    double angleTolerance;  // curved kinds answer on their approximation's chords
    // Polylines count their spans and a single arc counts as 1, but a line and a full circle count
    // 0. Kinds answered on an approximation count its chords, 10 for the elliptical quarters
    // below.
    int segments;
    bool closed;
    double left, bottom, right, top;
};

} // namespace

TEST_F(GeometryQueries, EndsTangentsSpansAndExtentsByKind)
{
    // Expected values follow from the arguments: the line from (1, 1) to (4, 5) has the direction
    // atan2(4, 3), and the circle about (1, 1) with radius 2 starts at angle 0, at (3, 1), heading
    // up. The ray ends at a far distance derived from the library's tolerance factor, yet its
    // expected extents are four zeros and not a box reaching out there.
    const KindCase cases[] = {
        {"line", [](CTLXCurve& c) { c.SetLine(CPoint2D(1, 1), CPoint2D(4, 5), CTLXCurve::kLine); },
         1, 1, 4, 5, std::atan2(4.0, 3.0), 1e-9, 0, false, 1, 1, 4, 5},
        {"polyline",
         [](CTLXCurve& c) {
             c.BeginPolyline(0, 0);
             c.AppendVertex(10, 0);
             c.AppendVertex(10, 5);
         },
         0, 0, 10, 5, 0.0, 1e-9, 2, false, 0, 0, 10, 5},
        {"arc",
         [](CTLXCurve& c) {
             c.SetArcStartCentreSweep(CPoint2D(2, 0), CPoint2D(0, 0), kPi / 2, nullptr, nullptr,
                                      nullptr);
         },
         2, 0, 0, 2, kPi / 2, 1e-9, 1, false, 0, 0, 2, 2},
        {"rectangle",
         [](CTLXCurve& c) { c.SetChamferedRectangle(CPoint2D(0, 0), 6, 3, 0, 0); },
         0, 0, 0, 0, 0.0, 1e-9, 4, true, 0, 0, 6, 3},
        {"circle", [](CTLXCurve& c) { c.SetCircle(1, 1, 2); },
         3, 1, 3, 1, kPi / 2, 1e-9, 0, true, -1, -1, 3, 3},
        {"elliptical arc",
         [](CTLXCurve& c) { c.SetEllipticalArc(0, 0, 4, 2, 0, 0, kPi / 2, true, true); },
         4, 0, 0, 2, kPi / 2, 0.2, 10, false, 0, 0, 4, 2},
        // Angles stay measured from the first axis when it is the shorter one.
        {"elliptical arc, shorter axis first",
         [](CTLXCurve& c) { c.SetEllipticalArc(0, 0, 2, 4, 0, 0, kPi / 2, true, true); },
         2, 0, 0, 4, kPi / 2, 0.2, 10, false, 0, 0, 2, 4},
        {"ray", [](CTLXCurve& c) { c.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kRay); },
         0, 0, 2 * gk_get_tolerance_factor(), 0, 0.0, 1e-9, 1, false, 0, 0, 0, 0},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        CTLXCurve c(-1, kTestTolerance);
        k.build(c);
        double x = 0, y = 0;
        // Both forms of the end query are covered: the start through two doubles, the end through
        // a point. Index 0 is the start, 1 the end.
        ASSERT_EQ(c.GetEndPoint(0, x, y), 1);
        EXPECT_NEAR(x, k.startX, 1e-9);
        EXPECT_NEAR(y, k.startY, 1e-9);
        CPoint2D end;
        ASSERT_EQ(c.GetEndPointRec(1, end), 1);
        EXPECT_NEAR(end.x, k.endX, 1e-9);
        EXPECT_NEAR(end.y, k.endY, 1e-9);
        double angle = 0;
        ASSERT_EQ(c.GetEndTangentAngle(0, angle), 1);
        EXPECT_NEAR(angle, k.startAngle, k.angleTolerance);
        EXPECT_EQ(c.GetSegmentCount(), k.segments);
        EXPECT_EQ(c.IsClosed(), k.closed);
        CBoundingBox box;
        c.GetExtents(box);
        EXPECT_NEAR(box.left, k.left, 1e-9);
        EXPECT_NEAR(box.bottom, k.bottom, 1e-9);
        EXPECT_NEAR(box.right, k.right, 1e-9);
        EXPECT_NEAR(box.top, k.top, 1e-9);
    }
}

TEST_F(GeometryQueries, ClosednessUsesTheDrawingTolerance)
{
    CTLXCurve c(-1, 1e-7);
    c.BeginPolyline(0, 0);
    c.AppendVertex(10, 0);
    // This vertex is 1e-9 from the start, within the entity's tolerance of 1e-7, so the outline
    // counts as closed without an exact match. The next one stops a whole unit short and stays
    // open.
    c.AppendVertexFast(0, 1e-9);
    EXPECT_TRUE(c.IsClosed());
    c.BeginPolyline(0, 0);
    c.AppendVertex(10, 0);
    c.AppendVertex(0, 1);
    EXPECT_FALSE(c.IsClosed());

    c.SetCircle(0, 0, 3);
    EXPECT_TRUE(c.IsClosed());
    CTLXCurve::PointRecord point;
    c.SetPoint(point);
    // A point counts as closed like a circle does, while a line and an entity without geometry do
    // not.
    EXPECT_TRUE(c.IsClosed());
    c.SetLine(CPoint2D(0, 0), CPoint2D(0, 1), CTLXCurve::kLine);
    EXPECT_FALSE(c.IsClosed());
    CTLXCurve empty(-1, kTestTolerance);
    EXPECT_FALSE(empty.IsClosed());
}

TEST_F(GeometryQueries, NearestVertexAndProjection)
{
    CTLXCurve c(-1, kTestTolerance);
    c.BeginPolyline(0, 0);
    c.AppendVertex(10, 0);
    c.AppendVertex(10, 10);
    c.AppendVertex(0, 10);
    CPoint2D nearest;
    int index = -1;
    // (10, 10) is about 2.24 away and the next candidate, (10, 0), about 8.06.
    ASSERT_EQ(c.FindNearestVertex(9, 8, nearest, index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(nearest.x, 10.0);
    // (5, 0) is 5 from both vertex 0 and vertex 1, and the lower index wins.
    ASSERT_EQ(c.FindNearestVertex(5, 0, nearest, index), 1);
    EXPECT_EQ(index, 0) << "the first of equal distances";

    int32_t span = -1;
    double t = 0;
    CPoint2D foot;
    ASSERT_EQ(c.ProjectPoint(span, t, 12, 4, &foot), 1);
    EXPECT_EQ(span, 1);
    EXPECT_NEAR(t, 1.4, 1e-9);
    EXPECT_NEAR(foot.x, 10, 1e-9);
    EXPECT_NEAR(foot.y, 4, 1e-9);

    double x = 0, y = 0;
    // The two values are the parameter and its span. Span 2 runs from (10, 10) to (0, 10), so 2.5
    // is its middle, (5, 10).
    ASSERT_EQ(c.EvaluateAt(GK_PARAM{2.5, 2}, x, y), 1);
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);

    c.SetCircle(0, 0, 1);
    EXPECT_EQ(c.FindNearestVertex(0, 0, nearest, index), 0) << "polylines only";
}

TEST_F(GeometryQueries, EmptyEntityAnswersNothing)
{
    CTLXCurve c(-1, kTestTolerance);
    // The 7s show what a failing call does to its outputs: GetEndPoint leaves them untouched,
    // while GetEndTangentAngle resets the angle to 0.
    double x = 7, y = 7, angle = 7;
    EXPECT_EQ(c.GetEndPoint(1, x, y), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(c.GetEndTangentAngle(0, angle), 0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(c.GetSegmentCount(), 0);
    CPointArray points;
    EXPECT_EQ(c.GetCharacteristicPoints(points), 0);
    CBoundingBox box;
    c.GetExtents(box);
    // GetExtents returns no code that is read here; a null box is how it says there is nothing to
    // enclose.
    EXPECT_TRUE(box.IsNull());
}

TEST_F(GeometryQueries, CharacteristicPointsByKind)
{
    CTLXCurve c(-1, kTestTolerance);
    CPointArray points;
    c.SetCircle(3, 4, 2);
    ASSERT_EQ(c.GetCharacteristicPoints(points), 1);
    ASSERT_EQ(points.GetSize(), 1);
    EXPECT_NEAR(points.GetAt(0)->x, 3, 1e-12);
    EXPECT_NEAR(points.GetAt(0)->y, 4, 1e-12);

    // Emptied first, so that the count below belongs to the rectangle alone.
    points.RemoveAll();
    c.SetChamferedRectangle(CPoint2D(0, 0), 4, 2, 0, 0);
    ASSERT_EQ(c.GetCharacteristicPoints(points), 1);
    EXPECT_EQ(points.GetSize(), 5);
}

TEST_F(GeometryQueries, UnboundedKindsHaveNoExtents)
{
    CTLXCurve c(-1, kTestTolerance);
    c.SetLine(CPoint2D(0, 0), CPoint2D(1, 1), CTLXCurve::kConstructionLine);
    CBoundingBox box;
    // The box starts with real values, so a null result proves that GetExtents discards what the
    // caller passed in.
    box.Set(1, 2, 3, 4);
    c.GetExtents(box);
    EXPECT_TRUE(box.IsNull());
    EXPECT_EQ(c.GetSegmentCount(), 1) << "answered on its two-point approximation";
}

TEST_F(GeometryQueries, TextExtentsGrowByTheTextHeight)
{
    CTLXCurve c(-1, kTestTolerance);
    c.SetChamferedRectangle(CPoint2D(0, 0), 20, 6, 0, 0);
    auto text = std::make_unique<CCurveTextData>();
    text->m_style.m_height = 5.0f;
    c.SetKindData(std::move(text));
    // The rectangle's geometry is taken out and put back under another kind, which turns it into a
    // text path without building it again. The text data is already attached when the extents are
    // asked for.
    c.SetGeometry(c.DetachGeometry(), false, CTLXCurve::kTextPath);
    CBoundingBox box;
    c.GetExtents(box);
    // The path covers 0 to 20 by 0 to 6. A text height of 5 is added on every side, which gives
    // -5, 6 + 5 = 11 and 20 + 5 = 25.
    EXPECT_NEAR(box.left, -5, 1e-9);
    EXPECT_NEAR(box.top, 11, 1e-9);
    EXPECT_NEAR(box.right, 25, 1e-9);
}

TEST_F(GeometryQueries, RelativeTolerance)
{
    CTLXCurve c(-1, kTestTolerance);
    c.SetChamferedRectangle(CPoint2D(0, 0), 100, 50, 0, 0);
    // The divisor is the width of 100 plus 0.01; the smaller height of 50 does not enter it.
    EXPECT_NEAR(c.GetRelativeTolerance(), 0.01 / 100.01, 1e-15);
}

TEST(CurveRecordQueries, PolylineEndsComeFromItsVertices)
{
    const GK_POINT first{2, 3};
    // A polyline record with one vertex and no span: it already has a start, but gets an end only
    // with the second vertex.
    GK_CURVE* lone = gk_pline_new_at(&first);
    GK_POINT p{};
    EXPECT_TRUE(GetCurveStartPoint(lone, p));
    EXPECT_EQ(p.x, 2.0);
    EXPECT_FALSE(GetCurveEndPoint(lone, p)) << "no span, no end";
    const GK_POINT next{5, 3};
    gk_pline_append_point(lone, &next);
    EXPECT_TRUE(GetCurveEndPoint(lone, p));
    EXPECT_EQ(p.x, 5.0);
    // The test created the record and has to free it. The checks above are EXPECTs, which carry on
    // after a failure, so this line is still reached.
    gk_curve_free(lone);
    EXPECT_FALSE(GetCurveStartPoint(nullptr, p));
}
