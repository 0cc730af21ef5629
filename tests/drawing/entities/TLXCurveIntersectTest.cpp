/*
 * Tests where CTLXCurve entities meet, what they contain and how their own shape is classified.
 * Small figures with round coordinates are built first, then the crossings are counted or located
 * by hand. Intersections are collected in a CPointArray supplied by the caller, and several tests
 * run a pair in both orders because receiver and argument can be of different kinds. The shape
 * tests rely on spans and joints being numbered from the start of the polyline.
 */
#include "drawing/entities/CurveRecordIntersect.h"
#include "drawing/entities/TLXCurve.h"

#include "EntityShapes.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

void Line(CTLXCurve& c, double x1, double y1, double x2, double y2)
{
    c.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
}

} // namespace

TEST(EntityIntersect, CrossingLinesMeetOnceInEitherOrder)
{
    CTLXCurve a(1), b(2);
    Line(a, 0, 0, 10, 10);
    Line(b, 0, 10, 10, 0);
    for (auto [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        CPointArray points;
        first->Intersect(*second, points);
        ASSERT_EQ(points.GetSize(), 1);
        EXPECT_NEAR(points.GetAt(0)->x, 5.0, 1e-9);
        EXPECT_NEAR(points.GetAt(0)->y, 5.0, 1e-9);
    }
}

TEST(EntityIntersect, RecordsOfUnknownTypeOrMissingGiveNothing)
{
    CTLXCurve a(1), b(2);
    Line(a, 0, 0, 10, 10);
    Line(b, 0, 10, 10, 0);
    CPointArray points;
    IntersectCurveRecords(a.GetGeometry(1), nullptr, points, false);
    IntersectCurveRecords(nullptr, b.GetGeometry(1), points, true);
    // Works on a copy, so that the foreign tag stays out of b's geometry. The tag is set back
    // before gk_curve_free, which then gets the record with the kind it was made with.
    GK_CURVE* odd = gk_curve_copy(b.GetGeometry(1));
    odd->tag = 8;
    IntersectCurveRecords(a.GetGeometry(1), odd, points, false);
    odd->tag = GK_TAG_LINE;
    gk_curve_free(odd);
    EXPECT_EQ(points.GetSize(), 0);
    // An entity without geometry meets nothing and is left alone.
    CTLXCurve empty(3);
    empty.Intersect(a, points);
    a.Intersect(empty, points, true);
    EXPECT_EQ(points.GetSize(), 0);
}

TEST(EntityIntersect, ExtendedPolylineReachesAlongItsEndTangents)
{
    CTLXCurve polyline(1), beyond(2), tooFar(3);
    shapes::Polyline(polyline, {{0, 0}, {10, 0}, {10, 1}});
    // Ahead of the start, on the start tangent's line.
    Line(beyond, -50, -5, -50, 5);
    // Beyond ten times the length (11) ahead of the start.
    Line(tooFar, -200, -5, -200, 5);
    // The start tangent runs along y = 0 and meets x = -50 after 50 units, within 10 * 11 = 110; x
    // = -200 would take 200. The end tangent runs along x = 10, parallel to both lines, and adds
    // no point. The flag must reach the polyline in either role.
    for (auto [first, second] : {std::pair{&polyline, &beyond}, std::pair{&beyond, &polyline}}) {
        CPointArray plain, extended;
        first->Intersect(*second, plain, false);
        first->Intersect(*second, extended, true);
        EXPECT_EQ(plain.GetSize(), 0);
        ASSERT_EQ(extended.GetSize(), 1);
        EXPECT_NEAR(extended.GetAt(0)->x, -50.0, 1e-7);
        EXPECT_NEAR(extended.GetAt(0)->y, 0.0, 1e-7);
    }
    CPointArray none;
    polyline.Intersect(tooFar, none, true);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(EntityIntersect, ExtendedArcCountsAsItsCircle)
{
    CTLXCurve arc(1), line(2);
    arc.SetArc(CPoint2D(0, 0), 10.0, 0.0, kPi / 2, 1);
    // The full circle has y = -5 at x = +-sqrt(75) = +-8.66, both on this line.
    Line(line, -20, -5, 20, -5);  // below the quarter arc
    CPointArray plain, extended;
    arc.Intersect(line, plain, false);
    arc.Intersect(line, extended, true);
    EXPECT_EQ(plain.GetSize(), 0);
    EXPECT_EQ(extended.GetSize(), 2);
}

TEST(EntityIntersect, RegionHolesTakePart)
{
    CTLXCurve outline(-1), hole(-1), region(1), line(2);
    shapes::Rectangle(outline, 0, 0, 10, 10);
    shapes::Rectangle(hole, 4, 4, 6, 6);
    shapes::Region(region, outline, {&hole});
    // x = 5 crosses the outline at y = 0 and 10 and the hole at y = 4 and 6, hence four points.
    Line(line, 5, -1, 5, 11);
    for (auto [first, second] : {std::pair{&region, &line}, std::pair{&line, &region}}) {
        CPointArray points;
        first->Intersect(*second, points);
        EXPECT_EQ(points.GetSize(), 4);
    }
}

TEST(EntityContains, PointsInsideOutsideAndThroughAVertex)
{
    CTLXCurve square(1);
    shapes::Rectangle(square, 0, 0, 10, 10);
    EXPECT_EQ(square.ContainsPoint(CPoint2D(5, 5)), 1);
    EXPECT_EQ(square.ContainsPoint(CPoint2D(-1, 5)), 0);
    EXPECT_EQ(square.ContainsPoint(CPoint2D(15, 5)), 0);
    // Extents 0..10, so the ray runs from (x, 5) to (30, 5 + 20 k); this x
    // sends it through the corner (10, 10), where two spans give two
    // coinciding crossings that count once.
    const double k = 0.8103727714748784 * 20.0;
    // Puts (x, 5), (10, 10) and the far end of the ray on one line: k = 16.207 gives x = 12.07 /
    // 11.21 = 1.077, inside the square. If the ray in ContainsPoint changes, k has to follow, or
    // the point is still inside but the ray misses the corner.
    const double x = (10.0 * k - 30.0 * 5.0) / (k - 5.0);
    ASSERT_GT(x, 0.0);
    EXPECT_EQ(square.ContainsPoint(CPoint2D(x, 5.0)), 1);
    CPoint2D nan(std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_EQ(square.ContainsPoint(nan), 0);
}

TEST(EntityContains, PointInRecordUsesTheRecord)
{
    CTLXCurve square(1), other(2);
    shapes::Rectangle(square, 0, 0, 10, 10);
    shapes::Rectangle(other, 20, 0, 30, 10);
    // The record passed in decides, not the entity called: (25, 5) lies outside square yet counts
    // as inside.
    EXPECT_EQ(square.ContainsPointInRecord(other.GetGeometry(1), CPoint2D(25, 5)), 1);
    EXPECT_EQ(square.ContainsPointInRecord(other.GetGeometry(1), CPoint2D(5, 5)), 0);
    EXPECT_EQ(square.ContainsPointInRecord(nullptr, CPoint2D(5, 5)), 0);
}

TEST(EntityContains, CurveInsideCurve)
{
    CTLXCurve outer(1), inner(2), crossing(3), point(4), outside(5);
    shapes::Rectangle(outer, 0, 0, 10, 10);
    shapes::Rectangle(inner, 2, 2, 4, 4);
    shapes::Rectangle(crossing, 8, 8, 12, 12);
    shapes::Rectangle(outside, 20, 20, 24, 24);
    CTLXCurve::PointRecord p;
    p.x = 5;
    p.y = 5;
    point.SetPoint(p);
    EXPECT_EQ(outer.ContainsCurve(inner), 1);
    EXPECT_EQ(outer.ContainsCurve(crossing), 0);
    EXPECT_EQ(outer.ContainsCurve(point), 1);
    EXPECT_EQ(outer.ContainsCurve(outside), 0);
    EXPECT_EQ(inner.ContainsCurve(outer), 0);
}

TEST(EntityShapeTests, SimpleClosedCurves)
{
    CTLXCurve square(1), bowtie(2), open(3), circle(4), region(5);
    shapes::Rectangle(square, 0, 0, 10, 10);
    // Crosses itself once in the middle: still counted simple.
    shapes::Polyline(bowtie, {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
    shapes::Polyline(open, {{0, 0}, {10, 0}, {10, 10}});
    circle.SetCircle(0, 0, 5);
    shapes::RectangleRegion(region, 0, 0, 1, 1);
    EXPECT_EQ(square.IsSimpleClosed(), 1);
    EXPECT_EQ(bowtie.IsSimpleClosed(), 1);
    EXPECT_EQ(open.IsSimpleClosed(), 0);
    EXPECT_EQ(circle.IsSimpleClosed(), 1);
    EXPECT_EQ(region.IsSimpleClosed(), 0);
    CTLXCurve twice(6);
    // The span along x = 5 passes through (5, 5), where the two diagonals already cross, so more
    // than one pair of spans crosses and the curve no longer counts as simple.
    shapes::Polyline(twice, {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {5, 12}, {5, -2}, {0, 0}});
    EXPECT_EQ(twice.IsSimpleClosed(), 0);
}

TEST(EntityShapeTests, AllStraightAndSmoothJoints)
{
    CTLXCurve straight(1), rounded(2);
    shapes::Rectangle(straight, 0, 0, 10, 10);
    // A slot: straight, half circle, straight, half circle.
    rounded.BeginPolyline(0, 0);
    rounded.AppendVertex(10, 0);
    rounded.AppendArcSpan(10, 5, 5, -kPi / 2, kPi, 1, false);
    rounded.AppendVertex(0, 10);
    rounded.AppendArcSpan(0, 5, 5, kPi / 2, kPi, 1, false);
    EXPECT_EQ(straight.IsAllStraight(), 1);
    EXPECT_EQ(rounded.IsAllStraight(), 0);
    CTLXCurve circle(3);
    circle.SetCircle(0, 0, 1);
    EXPECT_EQ(circle.IsAllStraight(circle.GetGeometry(1)), 0);

    const double tol = 1e-3;
    // A joint has the index of the span that starts there: joint 1 is at (10, 0), where the
    // straight runs tangentially into the half circle. The rectangle turns by pi / 2 at its
    // joints.
    EXPECT_EQ(rounded.IsSmoothJoint(nullptr, 1, tol), 1);
    EXPECT_EQ(rounded.IsSmoothJoint(nullptr, 2, tol), 1);
    EXPECT_EQ(rounded.IsSmoothJoint(nullptr, 0, tol), 1);  // closing joint
    EXPECT_EQ(straight.IsSmoothJoint(nullptr, 1, tol), 0);
    EXPECT_EQ(straight.IsSmoothJoint(nullptr, 4, tol), 0);
    // A turn of 3/4 pi either way is never smooth.
    CTLXCurve sharp(4);
    shapes::Polyline(sharp, {{0, 0}, {10, 0}, {10 - 7.07, 7.07}});
    EXPECT_EQ(sharp.IsSmoothJoint(nullptr, 1, 0.1), 0);
    CTLXCurve back(5);
    // The path almost reverses: both tangents lie nearly on one line but point opposite ways, so
    // comparing slopes alone would call this smooth.
    shapes::Polyline(back, {{0, 0}, {-10, 0.001}, {0, 0.002}});
    EXPECT_EQ(back.IsSmoothJoint(nullptr, 1, 0.1), 0);
    // Ends of an open polyline have no joint.
    CTLXCurve open(6);
    shapes::Polyline(open, {{0, 0}, {10, 0}, {20, 0}});
    // Two spans have one joint, index 1. Index 0 would be the closing joint, which an open
    // polyline lacks, and 7 is out of range.
    EXPECT_EQ(open.IsSmoothJoint(nullptr, 0, tol), 0);
    EXPECT_EQ(open.IsSmoothJoint(nullptr, 1, tol), 1);
    EXPECT_EQ(open.IsSmoothJoint(nullptr, 7, tol), 0);
}
