/*
 * Builds small entities whose answers can be worked out by hand and checks the queries that put a
 * point on them: perpendicular feet, projections, parameters, span centres and clamping. The line
 * and sector setters are checked by reading end points, area and spans back from the entity. Free
 * functions for circle centres, tangent points and the height of a curve at an x are called
 * directly. Most of these calls return 1 with the answer in reference arguments, or 0 when there
 * is none, so a test asserts the return code before it reads the coordinates.
 */
#include "drawing/entities/CircleConstructions.h"
#include "drawing/entities/CurvePointAtX.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include "core/Tolerances.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Checks x and y separately, so the tolerance is per axis. The default suits exact geometry;
// answers taken from a chord approximation need a wider one passed in.
void ExpectPoint(double x, double y, double ex, double ey, double tol = 1e-7)
{
    EXPECT_NEAR(x, ex, tol);
    EXPECT_NEAR(y, ey, tol);
}

} // namespace

TEST(PerpendicularFoot, ByKind)
{
    double x = 0.0, y = 0.0;
    CTLXCurve line(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    ASSERT_EQ(line.GetPerpendicularFoot(3, 7, 0, 0, x, y), 1);
    ExpectPoint(x, y, 3, 0);

    // A circle has two feet on the line through its centre; point 2 picks.
    CTLXCurve circle(2);
    circle.SetCircle(0, 0, 5);
    // The line from (10, 0) through the centre meets the circle at (5, 0) and (-5, 0). The pick
    // point (10, 1) is nearer the first, (-10, 1) nearer the second.
    ASSERT_EQ(circle.GetPerpendicularFoot(10, 0, 10, 1, x, y), 1);
    ExpectPoint(x, y, 5, 0);
    ASSERT_EQ(circle.GetPerpendicularFoot(10, 0, -10, 1, x, y), 1);
    ExpectPoint(x, y, -5, 0);

    // Polyline spans: the straight span's foot and the arc's radial foot.
    CTLXCurve polyline(3);
    polyline.BeginPolyline(0, 0);
    polyline.AppendVertex(10, 0);
    // The arc has to begin where the last vertex ended: centre (10, 5), radius 5 and start angle
    // -pi/2 give (10, 0). The sweep of pi then ends at (10, 10).
    polyline.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
    ASSERT_EQ(polyline.GetPerpendicularFoot(4, -3, 4, 0, x, y), 1);
    ExpectPoint(x, y, 4, 0);
    // From (20, 5) the radial line towards the centre (10, 5) crosses the arc 5 before the centre,
    // at (15, 5).
    ASSERT_EQ(polyline.GetPerpendicularFoot(20, 5, 16, 5, x, y), 1);
    ExpectPoint(x, y, 15, 5);

    CTLXCurve point(4);
    CTLXCurve::PointRecord p;
    point.SetPoint(p);
    // Neither a point entity nor one without geometry has a direction to drop a perpendicular on,
    // so both answer 0.
    EXPECT_EQ(point.GetPerpendicularFoot(1, 1, 0, 0, x, y), 0);
    CTLXCurve empty(5);
    EXPECT_EQ(empty.GetPerpendicularFoot(1, 1, 0, 0, x, y), 0);
}

TEST(PerpendicularFoot, EllipseThroughItsApproximation)
{
    CTLXCurve ellipse(1);
    ellipse.SetEllipse(0, 0, 10, 5, 0.0);
    double x = 0.0, y = 0.0;
    ASSERT_EQ(ellipse.GetPerpendicularFoot(20, 0, 20, 0, x, y), 1);
    // The exact foot is the end of the long axis, (10, 0). The tolerance of 0.05 leaves room for
    // the distance between the ellipse and its approximation.
    ExpectPoint(x, y, 10, 0, 0.05);
}

TEST(PointsOnEntity, ProjectionWithSpanAndParameter)
{
    CTLXCurve polyline(1);
    shapes::Polyline(polyline, {{0, 0}, {10, 0}, {10, 10}});
    double x = 0, y = 0, angle = 0, param = 0;
    int32_t span = -1;
    ASSERT_EQ(polyline.ProjectPointEx(12, 4, x, y, angle, span, param), 1);
    ExpectPoint(x, y, 10, 4);
    EXPECT_EQ(span, 1);
    // The parameter is the span index plus the fraction along that span. Span 1 runs from (10, 0)
    // to (10, 10) and the foot is at y = 4, hence 1 + 0.4. The angle is the direction of the span,
    // straight up.
    EXPECT_NEAR(param, 1.4, 1e-9);
    EXPECT_NEAR(angle, kPi / 2, 1e-9);
    CPoint2D at;
    ASSERT_EQ(polyline.PointAtParameter(at, 0.5, 0), 1);
    ExpectPoint(at.x, at.y, 5, 0);
    CTLXCurve empty(2);
    EXPECT_EQ(empty.ProjectPointEx(1, 1, x, y, angle, span, param), 0);
    EXPECT_EQ(empty.PointAtParameter(at, 0.5, 0), 0);
}

TEST(PointsOnEntity, SegmentCentreByKind)
{
    CPoint2D c;
    CTLXCurve polyline(1);
    polyline.BeginPolyline(0, 0);
    polyline.AppendVertex(10, 0);
    polyline.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
    // Span 0 is straight and has no centre; index 2 is past the two spans. Both give 0 rather than
    // a stale or invented point.
    EXPECT_EQ(polyline.GetSegmentCentre(0, c), 0);
    ASSERT_EQ(polyline.GetSegmentCentre(1, c), 1);
    ExpectPoint(c.x, c.y, 10, 5);
    EXPECT_EQ(polyline.GetSegmentCentre(2, c), 0);

    CTLXCurve circle(2);
    circle.SetCircle(3, 4, 2);
    ASSERT_EQ(circle.GetSegmentCentre(0, c), 1);
    ExpectPoint(c.x, c.y, 3, 4);

    CTLXCurve ellipse(3);
    ellipse.SetEllipse(-1, 2, 6, 3, 0.3);
    ASSERT_EQ(ellipse.GetSegmentCentre(0, c), 1);
    ExpectPoint(c.x, c.y, -1, 2);

    CTLXCurve shape(4);
    CCurveSmartShapeData record;
    // The corners form an 8 by 6 rectangle, whose middle is (4, 3).
    for (const CPoint2D& p : {CPoint2D(0, 0), CPoint2D(8, 0), CPoint2D(8, 6), CPoint2D(0, 6)})
        record.m_corners.Add(p);
    shape.SetSmartShape(record);
    ASSERT_EQ(shape.GetSegmentCentre(0, c), 1);
    ExpectPoint(c.x, c.y, 4, 3);

    CTLXCurve line(5);
    line.SetLine(CPoint2D(0, 0), CPoint2D(1, 1), CTLXCurve::kLine);
    EXPECT_EQ(line.GetSegmentCentre(0, c), 0);
}

TEST(PointsOnEntity, ClampKeepsPointsOnTheEntity)
{
    CTLXCurve line(1);
    line.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    double x = 0, y = 0;
    // A point 0.001 off the line counts as on it and comes back unchanged, not moved to its foot
    // (4, 0). At 3 off it is replaced by the end point the first argument names, 0 for the start
    // and 1 for the end.
    line.ClampToEndPoint(0, 4, 0.001, x, y);
    ExpectPoint(x, y, 4, 0.001);
    line.ClampToEndPoint(0, 4, 3, x, y);
    ExpectPoint(x, y, 0, 0);
    line.ClampToEndPoint(1, 4, 3, x, y);
    ExpectPoint(x, y, 10, 0);
    CTLXCurve ray(2);
    ray.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), CTLXCurve::kRay);
    // A ray has no second end to fall back on, so the point is returned as given although it lies
    // 3 off the ray.
    ray.ClampToEndPoint(1, 4, 3, x, y);
    ExpectPoint(x, y, 4, 3);
}

TEST(LineConstructions, CentredByAngleThroughPointAndSector)
{
    CTLXCurve c(1);
    // The last argument is half the length: the start lies 2 from (1, 1) in the direction of the
    // angle, at (1, 3), and the end 2 the other way, at (1, -1).
    c.SetLineCentred(1, 1, kPi / 2, 2);
    CPoint2D s, e;
    ASSERT_TRUE(c.GetEndPointRec(0, s) && c.GetEndPointRec(1, e));
    ExpectPoint(s.x, s.y, 1, 3);
    ExpectPoint(e.x, e.y, 1, -1);

    c.SetLineByAngle(CPoint2D(1, 1), 0.0, 4);
    ASSERT_TRUE(c.GetEndPointRec(1, e));
    ExpectPoint(e.x, e.y, 5, 1);

    // m = |dx| + |dy| + 10 extra = 3 + 4 + 10 on both sides.
    c.SetLineThroughPoint(CPoint2D(0, 0), CPoint2D(3, 4), 1.0);
    ASSERT_TRUE(c.GetEndPointRec(0, s) && c.GetEndPointRec(1, e));
    // The direction from (0, 0) to (3, 4) is (0.6, 0.8). The start lies 17 along it, on the side
    // of the second point, and the end 17 behind the first.
    ExpectPoint(s.x, s.y, 17 * 0.6, 17 * 0.8);
    ExpectPoint(e.x, e.y, -17 * 0.6, -17 * 0.8);
    EXPECT_EQ(c.GetKind(), CTLXCurve::kLine);

    c.SetSector(0, 0, 10, 0.0, kPi / 2);
    EXPECT_EQ(c.GetKind(), CTLXCurve::kPolyline);
    EXPECT_TRUE(c.IsClosed());
    // Two radii and the arc make three spans, and a quarter of the disc of radius 10 has the area
    // 100 * pi / 4.
    EXPECT_EQ(c.GetSegmentCount(), 3);
    EXPECT_NEAR(c.GetArea(), 25 * kPi, 1e-6);
    c.SetSector(0, 0, 10, 0.0, -kPi / 2);
    EXPECT_NEAR(c.GetArea(), 25 * kPi, 1e-6);
    CPoint2D mid;
    ASSERT_EQ(c.PointAtParameter(mid, 1.5, 1), 1);
    // The area is positive for both turning senses and cannot tell them apart. A sector turned
    // counter-clockwise from 0 has no point below the x axis, so a negative y proves the clockwise
    // one.
    EXPECT_LT(mid.y, 0.0);
}

TEST(CircleConstructions, CentreFromThreePoints)
{
    CPoint2D c;
    ASSERT_EQ(CircleCentreFromThreePoints(CPoint2D(1, 0), CPoint2D(0, 1), CPoint2D(-1, 0), c), 1);
    ExpectPoint(c.x, c.y, 0, 0);
    // Collinear points and coincident points determine no circle, and both are refused.
    EXPECT_EQ(CircleCentreFromThreePoints(CPoint2D(0, 0), CPoint2D(1, 1), CPoint2D(2, 2), c), 0);
    EXPECT_EQ(CircleCentreFromThreePoints(CPoint2D(0, 0), CPoint2D(0, 0), CPoint2D(2, 2), c), 0);
}

// The centre is the one of the arc span a polyline through the three points
// holds, to the bit, and there is none where that span is straight or
// sweeps less than 1e-7: arc fitting must not move when it asks for centres.
TEST(CircleConstructions, CentreIsTheArcSpansCentre)
{
    struct Triple
    {
        CPoint2D a, b, c;
    };
    // The flat triples stand on either side of the sweep limit. A rise of 1e-9 over a chord of 2
    // sweeps about 4 * 1e-9 rad, below 1e-7, so no centre is expected; a rise of 1e-6 sweeps about
    // 4e-6 and passes that limit.
    const Triple triples[] = {
        {{1, 0}, {0, 1}, {-1, 0}},
        {{-1, 0}, {0, 1}, {1, 0}},
        {{0.1, 0.2}, {3.7, 5.3}, {9.1, -0.4}},
        {{200.0, 0.0126}, {199.2, 0.153}, {198.4, 0.291}},
        {{12.5, 3.25}, {13.0, 3.2500001}, {13.5, 3.25}},
        {{0, 0}, {1, 1e-9}, {2, 0}},
        {{0, 0}, {1, 1e-6}, {2, 0}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {1e-8, 0}, {2, 2}},
        {{5, 5}, {6, 7}, {5, 5.00000001}},
        {{0, 0}, {-3, 4}, {0, 8}},
        {{1e4, -2e3}, {1.5e4, 1e3}, {2e4, -2e3}},
    };
    // Comparing bit patterns is stricter than comparing doubles, which would take 0.0 and -0.0 as
    // equal.
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    const auto apart = [](const CPoint2D& p, const CPoint2D& q) {
        return std::hypot(p.x - q.x, p.y - q.y) >= kLengthTolMm;
    };
    for (const Triple& t : triples) {
        CLineArc arc;
        // The order of the conditions matters: the arc is fitted only to points that are pairwise
        // apart, and its sweep is read only after the fit succeeded.
        const bool expected = apart(t.a, t.b) && apart(t.b, t.c) && apart(t.a, t.c) &&
                              ArcSegmentFrom3Points(arc, t.a, t.b, t.c) == 1 &&
                              std::fabs(arc.m_sweep) >= kAngleTolRad;
        CPoint2D centre(-1.0, -1.0);
        const int found = CircleCentreFromThreePoints(t.a, t.b, t.c, centre);
        SCOPED_TRACE(testing::Message() << t.a.x << "," << t.a.y << " " << t.b.x << "," << t.b.y
                                        << " " << t.c.x << "," << t.c.y);
        ASSERT_EQ(found, expected ? 1 : 0);
        if (!expected)
            continue;
        EXPECT_EQ(bits(centre.x), bits(arc.m_centreX));
        EXPECT_EQ(bits(centre.y), bits(arc.m_centreY));
    }
}

TEST(CircleConstructions, TangentPoints)
{
    CPoint2D t1, t2;
    // With distance 10 and radius 5, the tangent points lie at x = (100 - 25) / 10 = 7.5 and y =
    // +-4.33.
    ASSERT_EQ(TangentPointsFromPoint(0, 0, 10, 0, 5, t1, t2), 1);
    for (const CPoint2D& t : {t1, t2}) {
        // The tangent at t is perpendicular to the radius.
        const double dot = (t.x - 10) * (t.x - 0) + t.y * t.y;
        EXPECT_NEAR(dot, 0.0, 1e-9);
        EXPECT_NEAR(std::hypot(t.x - 10, t.y), 5.0, 1e-9);
    }
    // The order of the two results is fixed as well: seen from the origin towards the centre, the
    // first lies on the left.
    EXPECT_GT(t1.y, 0.0);
    EXPECT_LT(t2.y, 0.0);
    // A point on the circle is refused like one inside, although a single tangent exists there.
    EXPECT_EQ(TangentPointsFromPoint(5, 0, 10, 0, 5, t1, t2), 0);  // on the circle
    EXPECT_EQ(TangentPointsFromPoint(9, 0, 10, 0, 5, t1, t2), 0);  // inside
}

TEST(CurvePointAtX, EndPointWithoutIntersecting)
{
    CTLXCurve polyline(1);
    shapes::Polyline(polyline, {{0, 0}, {10, 5}, {20, 0}});
    CPoint2D p;
    ASSERT_EQ(GetCurvePointAtX(0.0, polyline, p), 1);
    ExpectPoint(p.x, p.y, 0, 0);
    ASSERT_EQ(GetCurvePointAtX(20.0, polyline, p), 1);
    ExpectPoint(p.x, p.y, 20, 0);
    // Between the ends the height is interpolated on the span: the first one rises 5 over 10, so x
    // = 5 gives 2.5.
    ASSERT_EQ(GetCurvePointAtX(5.0, polyline, p), 1);
    ExpectPoint(p.x, p.y, 5, 2.5);
    EXPECT_EQ(GetCurvePointAtX(25.0, polyline, p), 0);
    CTLXCurve empty(2);
    EXPECT_EQ(GetCurvePointAtX(0.0, empty, p), 0);
}

TEST(CurvePointAtX, HeightOfAnOutlineIsItsFirstCrossing)
{
    CTLXCurve circle(1);
    shapes::CirclePolyline(circle, 0, -20, 10);
    CPoint2D p;
    ASSERT_EQ(IntersectVertical(circle, 6.0, p), 1);
    // At x = 6 a circle of radius 10 is sqrt(100 - 36) = 8 above or below its centre, so y is -12
    // or -28. Either crossing is accepted here, but GetCurveYAtX must then return the same one.
    EXPECT_NEAR(std::fabs(p.y + 20.0), 8.0, 1e-9);
    EXPECT_DOUBLE_EQ(GetCurveYAtX(circle, 6.0), p.y);
    // Beyond the outline the height is 0, not a point of the widened line.
    EXPECT_EQ(IntersectVertical(circle, 10.5, p), 0);
    EXPECT_EQ(GetCurveYAtX(circle, 10.5), 0.0);
    CTLXCurve meanLine(2);
    shapes::Polyline(meanLine, {{0, -3}, {100, -1}});
    EXPECT_NEAR(GetCurveYAtX(meanLine, 50.0), -2.0, 1e-9);
}
