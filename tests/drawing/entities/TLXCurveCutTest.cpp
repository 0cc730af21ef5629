/*
 * Checks cutting, trimming and splitting of curves at positions given by a span index and a
 * parameter, where the whole part of a polyline's parameter counts spans. The TrimRecord functions
 * take a record and return a separate one, or null when nothing can be made. CutStartAt, CutEndAt
 * and KeepBetween change the entity itself, while SplitAtParameters leaves it alone and fills a
 * CTLXCurves target. Results are judged mainly by end points and lengths, since the pieces must
 * meet at the cut and add up to the whole.
 */
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineTrim.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"
#include "EntityShapes.h"

#include "core/SortedDoubleArray.h"
#include "geomlib/gk_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Packs each position the way SplitAtParameters takes it: the parameter is the sort key and the
// span index travels in the pointer-sized item, which is a number here and must not be
// dereferenced. GK_PARAM lists t first and the span second.
CSortedDoubleArray Positions(const std::vector<GK_PARAM>& params)
{
    CSortedDoubleArray list;
    for (const GK_PARAM& p : params)
        list.InsertSorted(reinterpret_cast<void*>(static_cast<intptr_t>(p.span)), p.t, 0);
    return list;
}

// Distance from the point to the entity's geometry.
double DistanceTo(CTLXCurve& curve, double x, double y)
{
    // When the projection fails the helper returns 1e9, so a check for a distance near zero fails
    // instead of passing on an unset foot.
    int32_t span = 0;
    double param = 0.0;
    CPoint2D foot;
    if (!curve.ProjectPoint(span, param, x, y, &foot))
        return 1e9;
    return std::hypot(foot.x - x, foot.y - y);
}

// A polyline with arcs in both directions and straight spans.
void MixedPolyline(CTLXCurve& curve)
{
    // AppendArcSpan takes centre, radius, start angle and signed sweep, and each arc has to start
    // where the outline stands. Here the spans are arc, line, arc, line, so parameters run from 0
    // to 4, and the total length is 10 pi + 5 + 2.5 pi + 32.016, about 76.29.
    curve.BeginPolyline(10, 0);
    curve.AppendArcSpan(0, 0, 10, 0.0, kPi, 1, false);          // to (-10, 0), over the top
    curve.AppendVertex(-10, -5);
    curve.AppendArcSpan(-5, -5, 5, kPi, -kPi / 2, -1, false);   // clockwise to (-5, 0)
    curve.AppendVertex(20, -20);
}

TEST(CutStartAt, CircleOpensIntoTheArcBackToItsAngleZeroPoint)
{
    CTLXCurve circle(1);
    circle.SetCircle(0, 0, 10);
    // The circle starts and ends at angle zero. Cutting the start at 90 degrees keeps 90 to 360
    // degrees, three quarters of 20 pi, which is 15 pi.
    ASSERT_EQ(circle.CutStartAtPoint(CPoint2D(0, 10)), 1);
    EXPECT_EQ(circle.GetKind(), CTLXCurve::kArc);
    ExpectEnds(circle, {0, 10}, {10, 0});
    EXPECT_NEAR(DistanceTo(circle, -10, 0), 0.0, 1e-6);
    EXPECT_NEAR(DistanceTo(circle, 0, -10), 0.0, 1e-6);
    // The point at 45 degrees lies on the removed quarter. The nearest remaining point is an end
    // of the arc, about 7.65 away.
    EXPECT_GT(DistanceTo(circle, 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)), 1.0);
    EXPECT_NEAR(circle.GetLength(), 15 * kPi, 1e-6);

    CTLXCurve other(2);
    other.SetCircle(0, 0, 10);
    // Cutting the end at the same point keeps the other part, the first quarter of length 5 pi.
    ASSERT_EQ(other.CutEndAtPoint(CPoint2D(0, 10)), 1);
    ExpectEnds(other, {10, 0}, {0, 10});
    EXPECT_NEAR(other.GetLength(), 5 * kPi, 1e-6);
}

TEST(CutStartAt, LineAtItsStartStaysAndAtItsEndBecomesAPoint)
{
    CTLXCurve line(1);
    line.SetLine({0, 0}, {10, 0}, CTLXCurve::kLine);
    ASSERT_EQ(line.CutStartAt(0, 0.0), 1);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kLine);
    ExpectEnds(line, {0, 0}, {10, 0});
    // The point needn't lie on the line: (4, 3) is projected to (4, 0) and the cut is made there.
    ASSERT_EQ(line.CutEndAtPoint(CPoint2D(4, 3)), 1);
    ExpectEnds(line, {0, 0}, {4, 0});
    // The line now ends at (4, 0), so cutting its start there leaves no length. A line answers
    // that by turning into a point of size 5, where an arc refuses.
    ASSERT_EQ(line.CutStartAtPoint(CPoint2D(4, 0)), 1);
    EXPECT_EQ(line.GetKind(), CTLXCurve::kPoint);
    EXPECT_DOUBLE_EQ(line.GetPointSize(), 5.0);
}

TEST(CutStartAt, ArcsKeepTheirCircleAndDirection)
{
    // A sweep of pi runs from (10, 0) over (0, 10) to (-10, 0), and -pi runs under it through (0,
    // -10). The cut at the quarter point must keep that direction, which the order of the ends
    // shows.
    for (int direction : {1, -1}) {
        CTLXCurve arc(1);
        arc.SetArcStartCentreSweep({10, 0}, {0, 0}, direction * kPi, nullptr, nullptr, nullptr);
        const double y = direction * 10.0;
        ASSERT_EQ(arc.CutStartAtPoint(CPoint2D(0, y)), 1) << direction;
        ExpectEnds(arc, {0, y}, {-10, 0});
        EXPECT_NEAR(arc.GetLength(), 5 * kPi, 1e-6);
        // The far end leaves no arc: refused, the arc stays.
        EXPECT_EQ(arc.CutStartAtPoint(CPoint2D(-10, 0)), 0);
        EXPECT_NEAR(arc.GetLength(), 5 * kPi, 1e-6);
    }
}

TEST(CutStartAt, EllipseBecomesTheEllipticalArcFromThePoint)
{
    CTLXCurve ellipse(1);
    ellipse.SetEllipse(0, 0, 20, 10, 0.0);
    // (0, 12) lies outside the ellipse and projects to (0, 10), which is parameter pi/2. The end
    // stays at 2 pi, the closing point of the full ellipse.
    ASSERT_EQ(ellipse.CutStartAtPoint(CPoint2D(0, 12)), 1);
    ASSERT_EQ(ellipse.GetKind(), CTLXCurve::kEllipticalArc);
    const auto* arc = ellipse.GetKindDataAs<CCurveEllipseArcData>();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->m_startAngle, kPi / 2, 1e-6);
    EXPECT_NEAR(arc->m_endAngle, 2 * kPi, 1e-9);
    ASSERT_EQ(ellipse.CutEndAtPoint(CPoint2D(0, -12)), 1);
    // Fetched again after the second cut, so the checks don't depend on the entity keeping the
    // same data object.
    arc = ellipse.GetKindDataAs<CCurveEllipseArcData>();
    EXPECT_NEAR(arc->m_startAngle, kPi / 2, 1e-6);
    EXPECT_NEAR(arc->m_endAngle, 3 * kPi / 2, 1e-3);  // on the approximation
}

TEST(CutStartAt, SplinesAreCutThroughTheirPolylineForm)
{
    CTLXCurve spline(1);
    CPointArray points;
    for (int i = 0; i <= 4; ++i)
        points.AddXY(10.0 * i, i % 2 ? 5.0 : 0.0);
    ASSERT_TRUE(spline.SetSpline(&points));
    // Taken before the cut, because the cut replaces the spline by a polyline. The points are
    // symmetrical about x = 20, so a cut near the middle leaves about half; the band from 0.4 to
    // 0.6 allows for a foot that isn't exactly in the middle.
    const double length = spline.GetLength();
    ASSERT_EQ(spline.CutStartAtPoint(CPoint2D(20, 3)), 1);
    EXPECT_EQ(spline.GetKind(), CTLXCurve::kPolyline);
    EXPECT_LT(spline.GetLength(), length * 0.6);
    EXPECT_GT(spline.GetLength(), length * 0.4);
}

TEST(CutStartAt, KindsThatCannotBeCut)
{
    CTLXCurve point(1);
    point.SetPoint(PointAt(1, 1));
    EXPECT_EQ(point.CanBeCut(), 0);
    EXPECT_EQ(point.CutStartAt(0, 0.0), 0);
    CTLXCurve ray(2);
    ray.SetLine({0, 0}, {1, 0}, CTLXCurve::kRay);
    EXPECT_EQ(ray.CutEndAt(0, 0.5), 0);
    CTLXCurve poly(3);
    shapes::Polyline(poly, {{0, 0}, {10, 0}});
    // The polyline has one span, numbered 0. Both the unknown span and the NaN parameter must be
    // refused before the geometry is touched, as the ends show afterwards.
    EXPECT_EQ(poly.CutStartAt(7, 7.5), 0);  // no such span
    EXPECT_EQ(poly.CutStartAt(0, std::nan("")), 0);
    ExpectEnds(poly, {0, 0}, {10, 0});
}

// Cutting the mixed polyline anywhere: the two parts meet at the cut and
// their lengths add up to the whole.
TEST(TrimRecord, PartsMeetAndAddUpOnArcsBothWays)
{
    CTLXCurve poly(1);
    MixedPolyline(poly);
    const GK_CURVE* record = poly.GetGeometry(1);
    const double total = gk_curve_length(record);
    // Covers both ends, the joints at whole numbers and the inside of each of the four spans.
    for (double t : {0.0, 0.25, 0.5, 0.999, 1.0, 1.5, 2.3, 2.5, 3.0, 3.75, 4.0}) {
        // t = 4.0 would give span 4, which doesn't exist, so it is held to span 3, whose end it
        // is. At an inner joint such as 1.0 the later span is named.
        const GK_PARAM where{t, std::min(static_cast<int32_t>(t), 3)};
        GkCurvePtr head(TrimRecordEnd(record, where));
        GkCurvePtr tail(TrimRecordStart(record, where));
        ASSERT_TRUE(head && tail) << t;
        GK_POINT at{}, headEnd{}, tailStart{};
        ASSERT_TRUE(gk_curve_point_at(record, &where, &at));
        ASSERT_TRUE(gk_curve_end_point(head.get(), &headEnd));
        ASSERT_TRUE(gk_curve_start_point(tail.get(), &tailStart));
        EXPECT_NEAR(headEnd.x, at.x, 1e-9) << t;
        EXPECT_NEAR(headEnd.y, at.y, 1e-9) << t;
        EXPECT_NEAR(tailStart.x, at.x, 1e-9) << t;
        // A cut at the very start or end leaves one part with a single vertex. It has no span to
        // measure, so it counts as length 0.
        const double headLength = GetPolylineVertices(head.get()).size() > 1 ? gk_curve_length(head.get()) : 0.0;
        const double tailLength = GetPolylineVertices(tail.get()).size() > 1 ? gk_curve_length(tail.get()) : 0.0;
        EXPECT_NEAR(headLength + tailLength, total, 1e-6) << t;
    }
    // Starts in the first arc and stops in the last straight span, so both partial ends and the
    // whole spans between them are covered.
    GkCurvePtr middle(TrimRecordBetween(record, {0.5, 0}, {3.5, 3}));
    GkCurvePtr head(TrimRecordEnd(record, {0.5, 0}));
    GkCurvePtr tail(TrimRecordStart(record, {3.5, 3}));
    ASSERT_TRUE(middle && head && tail);
    EXPECT_NEAR(gk_curve_length(head.get()) + gk_curve_length(middle.get()) +
                    gk_curve_length(tail.get()),
                total, 1e-6);
}

TEST(TrimRecord, SpanEndsAndSingleSpans)
{
    CTLXCurve poly(1);
    shapes::Polyline(poly, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const GK_CURVE* record = poly.GetGeometry(1);
    // The joint at t = 1.0 belongs to spans 0 and 1 alike. Named from span 0, it is that span's
    // end, and no zero-length piece of span 1 may follow.
    GkCurvePtr head(TrimRecordEnd(record, {1.0, 0}));
    ASSERT_TRUE(head);
    EXPECT_EQ(GetPolylineVertices(head.get()).size(), 2u);  // span 0 whole, nothing partial
    // Both positions lie in span 1, which climbs from (10, 0) to (10, 10), so fractions 0.2 and
    // 0.7 give y = 2 and y = 7.
    GkCurvePtr piece(TrimRecordBetween(record, {1.2, 1}, {1.7, 1}));
    ASSERT_TRUE(piece);
    const std::vector<GK_VERTEX> v = GetPolylineVertices(piece.get());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].y, 2.0, 1e-9);
    EXPECT_NEAR(v[1].y, 7.0, 1e-9);
    // Equal positions leave nothing between them and give null, as do positions in the wrong
    // order, a span that doesn't exist and a null record.
    EXPECT_EQ(TrimRecordBetween(record, {1.2, 1}, {1.2, 1}), nullptr);
    EXPECT_EQ(TrimRecordBetween(record, {2.5, 2}, {0.5, 0}), nullptr);  // out of order
    EXPECT_EQ(TrimRecordStart(record, {9.5, 9}), nullptr);
    EXPECT_EQ(TrimRecordStart(nullptr, {0.5, 0}), nullptr);
}

TEST(KeepBetween, SameSpanAndAcrossSpans)
{
    CTLXCurve line(1);
    line.SetLine({0, 0}, {10, 0}, CTLXCurve::kLine);
    // KeepBetween takes the span before the parameter, the reverse of GK_PARAM and
    // PointAtParameter. On this line of length 10, 0.2 and 0.7 are x = 2 and x = 7.
    ASSERT_EQ(line.KeepBetween(0, 0.2, 0, 0.7), 1);
    ExpectEnds(line, {2, 0}, {7, 0});

    CTLXCurve poly(2);
    MixedPolyline(poly);
    CPoint2D a, b;
    // The expected ends are read before the cut, since afterwards the same parameters would refer
    // to the shortened outline.
    ASSERT_TRUE(poly.PointAtParameter(a, 0.5, 0));
    ASSERT_TRUE(poly.PointAtParameter(b, 3.5, 3));
    ASSERT_EQ(poly.KeepBetween(0, 0.5, 3, 3.5), 1);
    ExpectEnds(poly, {a.x, a.y}, {b.x, b.y});
    EXPECT_TRUE(poly.IsGeometryChanged());

    CTLXCurve arc(3);
    arc.SetArcStartCentreSweep({10, 0}, {0, 0}, kPi, nullptr, nullptr, nullptr);
    int32_t s1 = 0, s2 = 0;
    double t1 = 0, t2 = 0;
    // (10, 10) and (-10, 10) project radially to 45 and 135 degrees on the half circle, which
    // gives (r, r) and (-r, r) with r about 7.07.
    ASSERT_TRUE(arc.ProjectPoint(s1, t1, 10, 10, nullptr));
    ASSERT_TRUE(arc.ProjectPoint(s2, t2, -10, 10, nullptr));
    ASSERT_EQ(arc.KeepBetween(s1, t1, s2, t2), 1);
    const double r = 10 * std::sqrt(0.5);
    ExpectEnds(arc, {r, r}, {-r, r});
}

TEST(KeepBetween, AFailingStepLeavesTheEntityAsItWas)
{
    CTLXCurve poly(1);
    shapes::Polyline(poly, {{0, 0}, {10, 0}, {10, 10}});
    poly.SetGeometryChanged(false);
    // The first position is valid and the second names a span that doesn't exist. If the start
    // were cut before the failure, the polyline would begin at (5, 0) and measure 15 instead of
    // 20.
    EXPECT_EQ(poly.KeepBetween(0, 0.5, 5, 5.5), 0);
    ExpectEnds(poly, {0, 0}, {10, 10});
    EXPECT_DOUBLE_EQ(poly.GetLength(), 20.0);
}

TEST(SplitAtParameters, ClosedSquareGivesTwoPiecesTheSecondThroughTheClosingVertex)
{
    CTLXCurve square(1);
    shapes::Rectangle(square, 0, 0, 10, 10);
    square.SetColor(4);
    CTLXCurves target;
    // The perimeter is 40 and the cuts are at (5, 0) and (5, 10). The first piece goes round the
    // right side, 5 + 10 + 5. The second has to run on past the closing vertex (0, 0) to reach (5,
    // 0), which gives it four vertices.
    ASSERT_EQ(square.SplitAtParameters(target, Positions({{0.5, 0}, {2.5, 2}}), 1), 1);
    ASSERT_EQ(target.GetCount(), 2);
    CTLXCurve& first = *target.GetItem(0);
    CTLXCurve& second = *target.GetItem(1);
    EXPECT_NEAR(first.GetLength(), 20.0, 1e-9);
    EXPECT_NEAR(second.GetLength(), 20.0, 1e-9);
    ExpectEnds(first, {5, 0}, {5, 10});
    ExpectEnds(second, {5, 10}, {5, 0});
    EXPECT_NEAR(DistanceTo(second, 0, 0), 0.0, 1e-9);
    EXPECT_EQ(first.GetColor(), 4);
    EXPECT_TRUE(first.IsGripSelected());
    EXPECT_EQ(GetPolylineVertices(second.GetGeometry(1)).size(), 4u);
    // One position cannot split a closed outline.
    CTLXCurves none;
    EXPECT_EQ(square.SplitAtParameters(none, Positions({{0.5, 0}}), 1), 0);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(SplitAtParameters, LineCutTwiceAtOnePointGivesTwoPieces)
{
    CTLXCurve line(1);
    line.SetLine({0, 0}, {0.1, 0}, CTLXCurve::kLine);
    CTLXCurves target;
    // The two parameters differ by 2e-7, which on a line of length 0.1 is 2e-8. They count as one
    // cut, so no tiny third piece appears.
    ASSERT_EQ(line.SplitAtParameters(target, Positions({{0.5, 0}, {0.5000002, 0}}), 0), 1);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetItem(0)->GetKind(), CTLXCurve::kLine);
    EXPECT_NEAR(target.GetItem(0)->GetLength() + target.GetItem(1)->GetLength(), 0.1, 1e-12);
    ExpectEnds(line, {0, 0}, {0.1, 0});  // the entity itself stays
}

TEST(SplitAtParameters, CirclesAndEllipsesGoRoundThroughEveryCut)
{
    CTLXCurve circle(1);
    circle.SetCircle(0, 0, 10);
    std::vector<GK_PARAM> params;
    // The cuts are at (10, 0), (0, 10) and (-10, 0). The first is where the circle starts and
    // ends, and it must not produce an empty piece: the result is two quarters and a half.
    for (double x : {10.0, 0.0, -10.0}) {
        int32_t span = 0;
        double t = 0.0;
        ASSERT_TRUE(circle.ProjectPoint(span, t, x, x == 0.0 ? 10.0 : 0.0, nullptr));
        params.push_back({t, span});
    }
    CTLXCurves target;
    ASSERT_EQ(circle.SplitAtParameters(target, Positions(params), 1), 1);
    ASSERT_EQ(target.GetCount(), 3);
    double total = 0.0;
    for (int i = 0; i < 3; ++i)
        total += target.GetItem(i)->GetLength();
    EXPECT_NEAR(total, 20 * kPi, 1e-6);

    CTLXCurve ellipse(2);
    ellipse.SetEllipse(0, 0, 20, 10, 0.3);
    const double length = ellipse.GetLength();
    std::vector<GK_PARAM> cuts;
    // The points lie off the rotated ellipse's axis and are projected onto it. Positions inserts
    // the results in sorted order, so the order here is free.
    for (double x : {-15.0, 15.0}) {
        int32_t span = 0;
        double t = 0.0;
        ASSERT_TRUE(ellipse.ProjectPoint(span, t, x, 0.0, nullptr));
        cuts.push_back({t, span});
    }
    CTLXCurves pieces;
    ASSERT_EQ(ellipse.SplitAtParameters(pieces, Positions(cuts), 1), 1);
    ASSERT_EQ(pieces.GetCount(), 2);
    EXPECT_EQ(pieces.GetItem(0)->GetKind(), CTLXCurve::kEllipticalArc);
    EXPECT_NEAR(pieces.GetItem(0)->GetLength() + pieces.GetItem(1)->GetLength(), length,
                length * 1e-3);
}

TEST(SplitAtParameters, TextsAndPicturesAreNotSplit)
{
    CTLXCurve frame(1);
    shapes::Rectangle(frame, 0, 0, 10, 10);
    // The rectangle's record is detached and handed back under another kind. The outline could be
    // split, so the refusal comes from the kind alone.
    frame.SetGeometry(frame.DetachGeometry(), false, CTLXCurve::kRasterImage);
    CTLXCurves target;
    EXPECT_EQ(frame.SplitAtParameters(target, Positions({{0.5, 0}, {1.5, 1}}), 1), 0);
    EXPECT_EQ(target.GetCount(), 0);
}

}  // namespace
