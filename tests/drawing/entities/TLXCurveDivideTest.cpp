/*
 * Checks operations that work along an outline or on its vertices: dividing into equal steps,
 * adding and removing vertices, combining regions, finding sharp corners and turning an arc into a
 * polyline. Division comes in two forms, one that fills an array of points and one that creates
 * point entities, and they treat the ends of an open curve differently. The other operations
 * change the entity in place, and the refusal cases check that a returned 0 leaves it, or the
 * output, as it was.
 */
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/PointDivisionStyle.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"
#include "EntityShapes.h"
#include "GeosOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// A wrong size ends the helper at once, so the loop never reads past the expected list. ASSERT_EQ
// returns without a value, which is why the helper has to be void.
void ExpectPoints(const CPointArray& points, const std::vector<CPoint2D>& expected)
{
    ASSERT_EQ(points.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < points.GetSize(); ++i) {
        EXPECT_NEAR(points.GetAt(i)->x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(points.GetAt(i)->y, expected[i].y, 1e-9) << i;
    }
}

TEST(DivideIntoPoints, LinesCirclesAndShortEntities)
{
    CTLXCurve line(1);
    line.SetLine({0, 0}, {10, 0}, CTLXCurve::kLine);
    CPointArray points;
    // The count is the number of points, ends included: three points on an open line make two
    // steps of 5.
    EXPECT_EQ(line.DivideIntoPoints(points, 3), 3);
    ExpectPoints(points, {{0, 0}, {5, 0}, {10, 0}});

    CTLXCurve circle(2);
    circle.SetCircle(0, 0, 10);
    CPointArray onCircle;
    EXPECT_EQ(circle.DivideIntoPoints(onCircle, 4), 4);
    // A closed curve gets as many steps as points. The first point lies one step after angle zero
    // and the last one lands on the closing point (10, 0).
    ExpectPoints(onCircle, {{0, 10}, {-10, 0}, {0, -10}, {10, 0}});

    CTLXCurve shortLine(3);
    // The length is 0.5, less than one unit, and the middle point still falls at half of it,
    // (0.15, 0.2).
    shortLine.SetLine({0, 0}, {0.3, 0.4}, CTLXCurve::kLine);
    CPointArray run;
    EXPECT_EQ(shortLine.DivideIntoPoints(run, 3), 3);
    ExpectPoints(run, {{0, 0}, {0.15, 0.2}, {0.3, 0.4}});
}

TEST(DivideIntoPoints, PolylinesAreWalkedAcrossSpansAndArcs)
{
    CTLXCurve poly(1);
    poly.BeginPolyline(0, 0);
    poly.AppendVertex(10, 0);
    poly.AppendArcSpan(10, 10, 10, -kPi / 2, kPi, 1, false);  // half circle to (10, 20)
    CPointArray points;
    // 10 for the line and 10 pi for the half circle give 41.416, so one step is 10.354. The first
    // inner point thus lies 0.354 into the arc, and the walk has to carry the rest of the step
    // over the joint.
    const double length = 10 + 10 * kPi;
    ASSERT_EQ(poly.DivideIntoPoints(points, 5), 5);
    EXPECT_NEAR(points.GetAt(0)->x, 0.0, 1e-9);
    EXPECT_NEAR(points.GetAt(4)->y, 20.0, 1e-9);
    // Equal steps along the outline: each point lies at k L / 4.
    for (int k = 1; k < 4; ++k) {
        const double d = k * length / 4;
        double x = 0, y = 0, angle = 0;
        ASSERT_TRUE(poly.PointAtDistance(d, x, y, angle));
        EXPECT_NEAR(points.GetAt(k)->x, x, 1e-6) << k;
        EXPECT_NEAR(points.GetAt(k)->y, y, 1e-6) << k;
    }
}

TEST(DivideIntoPoints, RefusesWhatCannotBeDivided)
{
    CTLXCurve line(1);
    line.SetLine({0, 0}, {10, 0}, CTLXCurve::kLine);
    CPointArray points;
    // At least two points are needed, and a huge count is refused as well. The same array is used
    // for every call, so its size of 0 at the end shows that no refusal added anything.
    for (int count : {-1, 0, 1, 2000000000})
        EXPECT_EQ(line.DivideIntoPoints(points, count), 0) << count;
    CTLXCurve ray(2);
    ray.SetLine({0, 0}, {10, 0}, CTLXCurve::kRay);
    EXPECT_EQ(ray.DivideIntoPoints(points, 3), 0);
    CTLXCurve empty(3);
    EXPECT_EQ(empty.DivideIntoPoints(points, 3), 0);
    EXPECT_EQ(points.GetSize(), 0);
}

TEST(DivideIntoPointEntities, OpenAndClosedEntities)
{
    CPointDivisionStyle style;
    style.size = 2.5;
    style.label = "B";
    CTLXCurves target;
    CTLXCurve line(1);
    line.SetLine({0, 0}, {0, 8}, CTLXCurve::kLine);
    // Here the count is the number of parts. An open line leaves its ends out, so four parts of 8
    // give three points, at y = 2, 4 and 6.
    EXPECT_EQ(line.DivideIntoPointEntities(target, 4, style), 3);
    ASSERT_EQ(target.GetCount(), 3);
    CPoint2D p;
    ASSERT_TRUE(target.GetItem(1)->GetEndPointRec(0, p));
    EXPECT_NEAR(p.y, 4.0, 1e-9);
    EXPECT_EQ(target.GetItem(1)->GetKind(), CTLXCurve::kPoint);
    EXPECT_DOUBLE_EQ(target.GetItem(1)->GetPointSize(), 2.5);
    EXPECT_EQ(target.GetItem(1)->GetPointLabel(), CString("B"));
    const auto* data = target.GetItem(1)->GetKindDataAs<CCurvePointData>();
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(data->m_rotation, kPi / 2, 1e-9);  // aligned to the line

    CTLXCurves onSquare;
    CTLXCurve square(2);
    shapes::Rectangle(square, 0, 0, 10, 10);
    // A closed outline has no free ends, so four parts give four points. With a perimeter of 40
    // the step is 10, which puts them on the corners.
    EXPECT_EQ(square.DivideIntoPointEntities(onSquare, 4, style), 4);
    std::vector<CPoint2D> corners;
    for (int i = 0; i < onSquare.GetCount(); ++i) {
        ASSERT_TRUE(onSquare.GetItem(i)->GetEndPointRec(0, p));
        corners.push_back(p);
    }
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, 0.0, 1e-9);  // the closing corner first
    EXPECT_NEAR(corners[0].y, 0.0, 1e-9);
    EXPECT_NEAR(corners[1].x, 10.0, 1e-9);
    EXPECT_NEAR(corners[2].y, 10.0, 1e-9);

    CTLXCurves onCircle;
    CTLXCurve circle(3);
    circle.SetCircle(0, 0, 5);
    EXPECT_EQ(circle.DivideIntoPointEntities(onCircle, 6, style), 6);
    CTLXCurves none;
    // An entity that was never given geometry yields 0.
    CTLXCurve text(4);
    EXPECT_EQ(text.DivideIntoPointEntities(none, 3, style), 0);
}

TEST(RemoveVertex, PolylinesAndSplines)
{
    CTLXCurve poly(1);
    shapes::Polyline(poly, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(poly.CanRemoveVertex(), 1);
    // The vertices are numbered 0 to 2, so 3 is out of range. Removing vertex 1 joins its two
    // neighbours directly.
    EXPECT_EQ(poly.RemoveVertex(3), 0);
    ASSERT_EQ(poly.RemoveVertex(1), 1);
    ExpectEnds(poly, {0, 0}, {10, 10});
    EXPECT_EQ(GetPolylineVertices(poly.GetGeometry(1)).size(), 2u);
    EXPECT_EQ(poly.CanRemoveVertex(), 0);  // one span left
    EXPECT_EQ(poly.RemoveVertex(0), 0);

    CTLXCurve spline(2);
    CPointArray points;
    points.AddXY(0, 0);
    points.AddXY(10, 5);
    points.AddXY(20, 0);
    // Made with tangents, which the rebuild after RemoveVertex has to repeat. With two points
    // left, a further removal would leave too few for a spline.
    ASSERT_TRUE(spline.SetSplineFit(&points, 1, 0, 1, 0));
    ASSERT_EQ(spline.CanRemoveVertex(), 1);
    ASSERT_EQ(spline.RemoveVertex(1), 1);
    ASSERT_NE(spline.GetSplineData(), nullptr);
    EXPECT_EQ(spline.GetSplineData()->m_points.GetSize(), 2);
    EXPECT_EQ(spline.GetSplineData()->m_fitWithTangents, 1);  // rebuilt the way it was made
    EXPECT_EQ(spline.CanRemoveVertex(), 0);
}

TEST(AddVertexAtPoint, IntoTheSpanOrAtTheNearerEnd)
{
    CTLXCurve poly(1);
    shapes::Polyline(poly, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(poly.AddVertexAtPoint(CPoint2D(10, 0)), 0);  // on a vertex
    // The new vertex takes the given point itself, not its foot (4, 0) on the span, so the outline
    // bends to (4, 1). It goes between the ends of span 0, at index 1.
    ASSERT_EQ(poly.AddVertexAtPoint(CPoint2D(4, 1)), 1);
    std::vector<GK_VERTEX> v = GetPolylineVertices(poly.GetGeometry(1));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].x, 4.0, 1e-9);
    EXPECT_NEAR(v[1].y, 1.0, 1e-9);
    // Beyond the end: appended there.
    ASSERT_EQ(poly.AddVertexAtPoint(CPoint2D(10, 14)), 1);
    // The vector is a copy of the vertices, so it has to be read again after each change.
    v = GetPolylineVertices(poly.GetGeometry(1));
    EXPECT_NEAR(v.back().y, 14.0, 1e-9);
    // Before the start.
    ASSERT_EQ(poly.AddVertexAtPoint(CPoint2D(-3, -1)), 1);
    v = GetPolylineVertices(poly.GetGeometry(1));
    EXPECT_NEAR(v.front().x, -3.0, 1e-9);

    CTLXCurve spline(2);
    CPointArray points;
    for (double x : {0.0, 10.0, 20.0, 30.0})
        points.AddXY(x, x == 10.0 || x == 30.0 ? 5.0 : 0.0);
    ASSERT_TRUE(spline.SetSpline(&points));
    EXPECT_EQ(spline.AddVertexAtPoint(CPoint2D(10, 5)), 0);
    // (15, 3) falls between the points at x = 10 and x = 20, so it becomes index 2 in the stored
    // points and the spline is rebuilt with five.
    ASSERT_EQ(spline.AddVertexAtPoint(CPoint2D(15, 3)), 1);
    const CPointArray& fit = spline.GetSplineData()->m_points;
    ASSERT_EQ(fit.GetSize(), 5);
    EXPECT_NEAR(fit.GetAt(2)->x, 15.0, 1e-9);

    CTLXCurve circle(3);
    circle.SetCircle(0, 0, 1);
    EXPECT_EQ(circle.CanAddVertex(), 0);
    EXPECT_EQ(circle.AddVertexAtPoint(CPoint2D(1, 1)), 0);
}

// Supplies axis-aligned rectangles that are regions, the kind that the subtraction below starts
// from and keeps.
class OutlineCombination : public ::testing::Test
{
protected:
    static void Square(CTLXCurve& c, double x0, double y0, double x1, double y1)
    {
        shapes::RectangleRegion(c, x0, y0, x1, y1);
    }
};

TEST_F(OutlineCombination, SubtractKeepsTheLargestPiece)
{
    CTLXCurve plate(1);
    Square(plate, 0, 0, 10, 10);
    plate.SetColor(6);
    CTLXCurve slot(2);
    Square(slot, 3, -1, 5, 11);  // cuts into 3 x 10 and 5 x 10
    // Taking out the strip from x = 3 to 5 leaves areas of 30 and 50. One entity can't hold both,
    // so the larger stays, under the same id.
    ASSERT_EQ(plate.SubtractOne(slot), 1);
    EXPECT_EQ(plate.GetId(), 1);
    EXPECT_EQ(plate.GetKind(), CTLXCurve::kRegion);
    EXPECT_NEAR(plate.GetArea(), 50.0, 1e-6);

    CTLXCurve covered(3);
    Square(covered, 1, 1, 2, 2);
    CTLXCurve cover(4);
    Square(cover, 0, 0, 5, 5);
    EXPECT_EQ(covered.SubtractOne(cover), 0);
    EXPECT_NEAR(covered.GetArea(), 1.0, 1e-9);  // nothing left: stays as it was
}

TEST_F(OutlineCombination, CombinationChangesTheEntityOnlyOnSuccess)
{
    CTLXCurve a(1), b(2), far(3), result(4);
    Square(a, 0, 0, 10, 10);
    Square(b, 5, 5, 15, 15);
    Square(far, 100, 100, 110, 110);
    shapes::Rectangle(result, 0, 0, 1, 1);
    // The two squares don't overlap, so the combination is empty. The 1 x 1 polyline must still be
    // there, which means the result has to be worked out before the entity is changed.
    EXPECT_EQ(result.SetFromCombination(a, far), 0);
    EXPECT_EQ(result.GetKind(), CTLXCurve::kPolyline);  // not emptied
    EXPECT_NEAR(result.GetArea(), 1.0, 1e-9);
    ASSERT_EQ(result.SetFromCombination(a, b), 1);
    // The overlap runs from (5, 5) to (10, 10), so the combination is the intersection, with area
    // 25. The entity keeps its own id, not that of an operand.
    EXPECT_NEAR(result.GetArea(), 25.0, 1e-6);
    EXPECT_EQ(result.GetId(), 4);
}

TEST(HasSharpCorner, TurnsNearTheLeftEdgeDoNotCount)
{
    CTLXCurve smooth(1);
    CTLXCurve sharp(2);
    CTLXCurve leftZigZag(3);
    // A long gentle outline; only the zig-zag differs between the three.
    auto build = [](CTLXCurve& c, double zigX) {
        std::vector<CPoint2D> points = {{0, 0}, {1, 0}};
        // A negative zigX leaves the zig-zag out. Otherwise it is a spike 3 high and 1 wide. With
        // zigX = 50 the outline then runs back from x = 51 to 20, which adds another steep turn.
        if (zigX >= 0) {
            points.push_back({zigX, 0});
            points.push_back({zigX + 0.5, 3});
            points.push_back({zigX + 1, 0});
        }
        for (double x = 20; x <= 100; x += 20)
            points.push_back({x, 0.01 * x});
        // The last leg rises from (100, 1) to (100, 10), almost a right angle, in all three
        // outlines. The smooth one still gives 0, so this turn doesn't count as a sharp corner.
        points.push_back({100, 10});
        shapes::Polyline(c, points);
    };
    build(smooth, -1);
    build(sharp, 50);
    build(leftZigZag, 2);
    EXPECT_EQ(smooth.HasSharpCorner(), 0);
    EXPECT_EQ(sharp.HasSharpCorner(), 1);
    EXPECT_EQ(leftZigZag.HasSharpCorner(), 0);
    CTLXCurve empty(4);
    // With no geometry the answer is 1, not 0, so callers can't take 0 for granted on an empty
    // entity.
    EXPECT_EQ(empty.HasSharpCorner(), 1);
}

TEST(ArcToPolylineKind, KeepsTheSpan)
{
    CTLXCurve arc(1);
    arc.SetArcCentreStartEnd(0, 0, 5, 0, 0, 5, 1);
    // Puts the same record back explicitly as an arc, so the later change of kind comes from
    // ArcToPolylineKind. The quarter of radius 5 measures 2.5 pi before and after.
    arc.SetGeometry(arc.DetachGeometry(), false, CTLXCurve::kArc);
    const double length = arc.GetLength();
    arc.ArcToPolylineKind();
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kPolyline);
    EXPECT_NEAR(arc.GetLength(), length, 1e-9);
    EXPECT_NEAR(length, 2.5 * kPi, 1e-9);
}

}  // namespace
