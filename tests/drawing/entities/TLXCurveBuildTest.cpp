/*
 * Pins down how angles are wrapped into a closed range and how CTLXCurve turns build calls into a
 * kind, kind data and a geometry record. The curve tests share one pattern: build an entity
 * through its append or set methods, then read the result back through its getters or through the
 * gk_ functions on its geometry. Refusals count as much as successes, so several tests also look
 * at what the entity holds after a call that returned 0.
 */
#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include "geomlib/gk_pline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The const_cast lets callers pass a const curve although GetGeometry is called on a non-const
// one. The flag starts as false, so a call that writes nothing reads as a straight span.
bool FirstSpanIsArc(const CTLXCurve& c)
{
    bool arc = false;
    CTLXCurve& entity = const_cast<CTLXCurve&>(c);
    gk_pline_get_span(entity.GetGeometry(), 0, &arc, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
    return arc;
}

} // namespace

TEST(AngleHelpers, NormalizeAngleFrom)
{
    // Both ends of the range are legal results, and the side of approach decides which one is met:
    // from base 0, 4 pi comes down to 2 pi, while -2 pi comes up to 0. For 100.5, taking off 15
    // turns (94.248) leaves 6.252, just under 2 pi.
    struct Case { double in; double base; double out; };
    for (const Case& k : {Case{-kPi / 2, 0.0, 1.5 * kPi}, Case{2 * kPi, 0.0, 2 * kPi},
                          Case{4 * kPi, 0.0, 2 * kPi}, Case{7.0, 0.0, 7.0 - 2 * kPi},
                          Case{1.0, 3.0, 1.0 + 2 * kPi}, Case{-2 * kPi, 0.0, 0.0},
                          // Far from the range: wrapped, never zeroed.
                          Case{100.5, 0.0, 100.5 - 15 * 2 * kPi},
                          Case{150.0, 0.0, 150.0 - 23 * 2 * kPi},
                          Case{-101.0, 0.0, -101.0 + 17 * 2 * kPi},
                          Case{1e6 * kPi + 1.0, 0.0, 1.0}}) {
        double angle = k.in;
        NormalizeAngleFrom(angle, k.base);
        EXPECT_NEAR(angle, k.out, 1e-9) << k.in << " from " << k.base;
        // The bounds are checked without tolerance, so a result that rounding pushes just outside
        // the range fails even though EXPECT_NEAR accepts it.
        EXPECT_GE(angle, k.base);
        EXPECT_LE(angle, k.base + 2 * kPi);
    }
    // NaN and the infinities have no place in the range, so they become 0. The loop variable is a
    // copy that the call overwrites in place.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        NormalizeAngleFrom(bad, 0.0);
        EXPECT_EQ(bad, 0.0);
    }
}

TEST(AngleHelpers, WrapToRange)
{
    // The same closed range, given by its two limits: 2 pi stays, while -4 pi arrives from below
    // and ends at 0. For -999, adding 159 turns (999.026) gives 0.026.
    struct Case { double in; double out; };
    for (const Case& k : {Case{-1.0, 2 * kPi - 1.0}, Case{2 * kPi, 2 * kPi}, Case{7.0, 7.0 - 2 * kPi},
                          Case{-999.0, -999.0 + 159 * 2 * kPi},
                          Case{1001.0, 1001.0 - 159 * 2 * kPi}, Case{370.0, 370.0 - 58 * 2 * kPi},
                          Case{-4 * kPi, 0.0}}) {
        double value = k.in;
        WrapToRange(value, 0.0, 2 * kPi);
        EXPECT_NEAR(value, k.out, 1e-9) << k.in;
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 2 * kPi);
    }
    double degrees = 370.0;
    WrapToRange(degrees, 0.0, 360.0);
    EXPECT_NEAR(degrees, 10.0, 1e-12);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        WrapToRange(bad, 0.0, 2 * kPi);
        EXPECT_EQ(bad, 0.0);
    }
}

TEST(TLXCurveBuild, AppendingTheEndPointAgainAddsNothing)
{
    CTLXCurve c(1);
    c.AppendVertex(0, 0);
    // This point lies 1e-13 from the one appended next, which is close enough to count as the same
    // end point, so two vertices remain instead of three.
    c.AppendVertex(1, 1e-13);
    c.AppendVertex(1, 0);
    EXPECT_EQ(gk_pline_vertex_count(c.GetGeometry()), 2);
}

TEST(TLXCurveBuild, SmallArcSpansBecomeStraight)
{
    CTLXCurve kept(1);
    // With radius 5, a sweep of 0.1 keeps its arc and a sweep of 0.05 is stored as a chord. The
    // chord still ends at the exact arc end, so whatever is appended next joins up.
    kept.AppendArcSpan(0, 0, 5, 0, 0.1, 1, false);
    EXPECT_EQ(gk_pline_vertex_count(kept.GetGeometry()), 2);
    EXPECT_TRUE(FirstSpanIsArc(kept));

    CTLXCurve straight(2);
    straight.AppendArcSpan(0, 0, 5, 0, 0.05, 1, false);
    ASSERT_EQ(gk_pline_vertex_count(straight.GetGeometry()), 2);
    EXPECT_FALSE(FirstSpanIsArc(straight));
    GK_POINT end{};
    gk_curve_end_point(straight.GetGeometry(), &end);
    EXPECT_NEAR(end.x, 5 * std::cos(0.05), 1e-12);
    EXPECT_NEAR(end.y, 5 * std::sin(0.05), 1e-12);
}

TEST(TLXCurveBuild, ReversedArcSpanRunsFromTheEnd)
{
    CTLXCurve c(1);
    // The last argument swaps the ends: the quarter from (5, 0) to (0, 5) is stored as running
    // from (0, 5) to (5, 0).
    c.AppendArcSpan(0, 0, 5, 0, kPi / 2, 1, true);
    GK_POINT start{}, end{};
    gk_curve_start_point(c.GetGeometry(), &start);
    gk_curve_end_point(c.GetGeometry(), &end);
    EXPECT_NEAR(start.y, 5.0, 1e-12);
    EXPECT_NEAR(end.x, 5.0, 1e-12);
}

TEST(TLXCurveBuild, SetArcChoosesArcOrPolylineKind)
{
    CTLXCurve arc(1);
    EXPECT_EQ(arc.SetArc(CPoint2D(0, 0), 5, 0, 1.0, 1), 1);
    EXPECT_EQ(arc.GetKind(), CTLXCurve::kArc);
    // SetArc has the same small-arc rule, and there it shows in the kind: one radian at radius 5
    // is an arc, 0.01 radian becomes a polyline.
    CTLXCurve tiny(2);
    tiny.SetArc(CPoint2D(0, 0), 5, 0, 0.01, 1);
    EXPECT_EQ(tiny.GetKind(), CTLXCurve::kPolyline);
}

TEST(TLXCurveBuild, MakeCircleRefusesATinyRadius)
{
    CTLXCurve c(1);
    // The entity starts out as a line, so the checks after the refusal prove that MakeCircle
    // clears the old kind and geometry instead of leaving them.
    c.SetLineRecord(0, 0, 1, 1);
    EXPECT_EQ(c.MakeCircle(CPoint2D(0, 0), 5e-8, nullptr), 0);
    EXPECT_EQ(c.GetKind(), 0);
    EXPECT_EQ(c.GetGeometry(), nullptr);
    double radius = 0.0;
    EXPECT_EQ(c.MakeCircle(CPoint2D(0, 0), 2.0, &radius), 1);
    EXPECT_EQ(c.GetKind(), CTLXCurve::kCircle);
    EXPECT_EQ(radius, 2.0);
}

TEST(TLXCurveBuild, EllipticalArcAngles)
{
    // Angles given as true directions are stored as ellipse parameters: with semi-axes 2 and 1,
    // direction pi/4 becomes atan(2 * tan(pi/4)) = atan(2). The start is wrapped to 0..2 pi and
    // the end is raised past it, so 5 to 1 is stored as 5 to 7.283.
    struct Case { double start; double end; bool parametric; double storedStart; double storedEnd; };
    const Case cases[] = {
        {0.0, kPi / 2, false, 0.0, kPi / 2},
        {kPi / 4, kPi / 2, false, std::atan(2.0), kPi / 2},
        {5.0, 1.0, true, 5.0, 1.0 + 2 * kPi},
        {-1.0, 1.0, true, 2 * kPi - 1.0, 1.0 + 2 * kPi},
    };
    for (const Case& k : cases) {
        CTLXCurve c(1);
        c.SetEllipticalArc(0, 0, 2, 1, 0, k.start, k.end, k.parametric, k.parametric);
        ASSERT_EQ(c.GetKind(), CTLXCurve::kEllipticalArc);
        const auto* data = c.GetKindDataAs<CCurveEllipseArcData>();
        ASSERT_NE(data, nullptr);
        EXPECT_NEAR(data->m_startAngle, k.storedStart, 1e-9) << k.start;
        EXPECT_NEAR(data->m_endAngle, k.storedEnd, 1e-9) << k.end;
    }
}

TEST(TLXCurveBuild, EllipticalArcsWithEqualAxesKeepTheirGivenFirstAxis)
{
    // With equal axes the shape is a circle and its rotation can't be read from the outline, so it
    // has to survive in the record. The third case has axes that differ by one part in 1e13.
    struct Case { double rotation; double second; };
    for (const Case& k : {Case{0.0, 3.0}, Case{0.7, 3.0}, Case{2.0, 3.0 * (1 - 1e-13)}}) {
        CTLXCurve c(1);
        c.SetEllipticalArc(1, 2, 3, k.second, k.rotation, 0, kPi / 2, true, true);
        ASSERT_EQ(c.GetKind(), CTLXCurve::kEllipticalArc) << k.rotation;
        // A quarter from the first axis to the second, not a quarter about the axis.
        ExpectEnds(c, {1 + 3 * std::cos(k.rotation), 2 + 3 * std::sin(k.rotation)},
                   {1 - 3 * std::sin(k.rotation), 2 + 3 * std::cos(k.rotation)});
        // Starts at a value that matches no case, so a call that leaves it unwritten fails below.
        double angle = -1;
        ASSERT_TRUE(gk_ellipse_get(c.GetGeometry(1), nullptr, nullptr, nullptr, &angle));
        EXPECT_NEAR(angle, k.rotation, 1e-9);
    }
}

TEST(TLXCurveBuild, SplineNeedsTwoDistinctPoints)
{
    CPointArray points;
    points.AddXY(0, 0);
    // Lies 0.001 from the first point, which kTestTolerance treats as the same place. The spline
    // is therefore refused here, and of the four points passed later three are stored.
    points.AddXY(0.001, 0);
    CTLXCurve c(1, kTestTolerance);
    EXPECT_EQ(c.SetSpline(&points), 0);
    EXPECT_EQ(c.GetKindData(), nullptr);
    EXPECT_EQ(c.GetGeometry(), nullptr);

    points.AddXY(5, 2);
    points.AddXY(10, 0);
    EXPECT_EQ(c.SetSplineFit(&points, 1, 0, 1, 0), 1);
    ASSERT_NE(c.GetSplineData(), nullptr);
    EXPECT_EQ(c.GetSplineData()->m_points.GetSize(), 3);
    EXPECT_EQ(c.GetSplineData()->m_fitWithTangents, 1);
    EXPECT_EQ(c.GetSplineData()->m_closed, 0);
    EXPECT_EQ(c.GetGeometry()->tag, GK_TAG_SPLINE);

    // With null for the points, the ones already stored are used again. The call also closes the
    // spline and drops the tangent fit.
    EXPECT_EQ(c.SetSplineInterpolated(nullptr), 1);
    EXPECT_EQ(c.GetSplineData()->m_closed, 1);
    EXPECT_EQ(c.GetSplineData()->m_fitWithTangents, 0);
}

TEST(TLXCurveBuild, FastAppendWritesInPlace)
{
    CTLXCurve c(1);
    c.AppendVertex(0, 0);
    c.AppendVertex(1, 0);
    // Cleared first because the ordinary appends may have set it; the check below then shows that
    // the fast append leaves the flag alone.
    c.SetGeometryChanged(false);
    c.AppendVertexBulgeFast(2, 0, 0.5);
    EXPECT_FALSE(c.IsGeometryChanged());
    EXPECT_EQ(gk_pline_vertex_count(c.GetGeometry()), 3);
    // The end parameter counts whole spans: three vertices make spans 0 and 1, and the end of span
    // 1 is t = 2.0.
    EXPECT_DOUBLE_EQ(c.GetGeometry()->end.t, 2.0);
    EXPECT_EQ(c.GetGeometry()->end.span, 1);
    // Past the storage's room it falls back to the ordinary append.
    for (int i = 3; i < 40; ++i)
        c.AppendVertexFast(i, 0);
    EXPECT_EQ(gk_pline_vertex_count(c.GetGeometry()), 40);
}

TEST(TLXCurveBuild, FastAppendPastTheRoomKeepsTheBulge)
{
    CTLXCurve c(1);
    c.AppendVertex(0, 0);
    // Counts vertices, including the first one, so the loop stops at 200 vertices, which make 199
    // spans.
    int appended = 1;
    for (; appended < 200; ++appended)
        c.AppendVertexBulgeFast(appended, 0, 0.25);
    ASSERT_EQ(gk_pline_vertex_count(c.GetGeometry()), 200);
    EXPECT_DOUBLE_EQ(c.GetGeometry()->end.t, 199.0);
    const auto* pline = static_cast<const GK_PLINE*>(c.GetGeometry()->data);
    // Reading every span catches a bulge lost at the moment the append changes over to the
    // ordinary path, not just at the ends.
    for (int span = 0; span < 199; ++span) {
        GK_POINT start, end;
        double bulge = 0;
        ASSERT_TRUE(gk_pline_span_points(pline, span, &start, &end, &bulge));
        EXPECT_DOUBLE_EQ(bulge, 0.25) << "span " << span;
    }
}
