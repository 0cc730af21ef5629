/*
 * Each case builds a curve, flattens it to a polyline with a tolerance of 0.01 and measures the
 * result against the curve in both directions. The polyline's vertices are compared with a dense
 * sampling of the curve, and the samples with the polyline, so neither a stray vertex nor a
 * skipped bend gets through. Both point lists come from the raw geometry records, and the
 * distances from one shared point-to-polyline helper. The cases at the end supply corner blends
 * and spline fits as builder functions that return false when the curve cannot be made.
 */
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/TLXCurve.h"

#include "core/PointArray.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "support/DistanceToSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The record must hold a polyline, since its data is cast unchecked. The first span gives both its
// ends and later ones just their far end, so 4 vertices make 3 spans and 4 points, with no joint
// listed twice.
std::vector<GK_POINT> Vertices(const GK_CURVE* record)
{
    std::vector<GK_POINT> points;
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    const int spans = gk_pline_vertex_total(pline) - 1;
    for (int j = 0; j < spans; ++j) {
        const GK_ARC* span = gk_pline_span(pline, j);
        if (j == 0)
            points.push_back({span->x0, span->y0});
        points.push_back({span->x1, span->y1});
    }
    return points;
}

// With fewer than two points there is no segment and the result stays infinite, which fails the
// upper-bound checks instead of passing them. Writing i + 1 < size() also keeps an empty list from
// wrapping around at size() - 1.
double DistanceToPolyline(const GK_POINT& p, const std::vector<GK_POINT>& polyline)
{
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, polyline[i], polyline[i + 1]));
    }
    return best;
}

// The curve sampled densely through the general evaluation.
std::vector<GK_POINT> DenseSamples(const GK_CURVE* record)
{
    constexpr int kSamples = 4000;
    std::vector<GK_POINT> points;
    const double t0 = record->start.t;
    const double t1 = record->end.t;
    for (int i = 0; i <= kSamples; ++i) {
        // Parameters run evenly from start to end in 4001 steps, all on the start's span. A
        // parameter that cannot be evaluated is skipped, so the caller has to check how many
        // points came back.
        const GK_PARAM param{t0 + (t1 - t0) * i / kSamples, record->start.span};
        GK_POINT p{};
        if (gk_curve_point_at(record, &param, &p))
            points.push_back(p);
    }
    return points;
}

struct FlattenCase
{
    const char* name;
    std::function<bool(CTLXCurve&)> build;
};

class FlattenedSplines : public ::testing::TestWithParam<FlattenCase>
{
};

// The polyline runs from the curve's start to its end, its vertices lie on
// the curve and the curve never leaves it by more than the tolerance.
TEST_P(FlattenedSplines, FollowTheirCurveWithinTheTolerance)
{
    constexpr double kTolerance = 0.01;
    CTLXCurve curve(-1);
    ASSERT_TRUE(GetParam().build(curve));
    const GK_CURVE* record = curve.GetGeometry(1);
    ASSERT_NE(record, nullptr);
    GkCurvePtr flat(FlattenCurveToPolyline(record, kTolerance));
    ASSERT_NE(flat, nullptr);
    const std::vector<GK_POINT> vertices = Vertices(flat.get());
    const std::vector<GK_POINT> dense = DenseSamples(record);
    // Three vertices rule out a single chord from start to end.
    ASSERT_GE(vertices.size(), 3u);
    ASSERT_GT(dense.size(), 1000u);
    EXPECT_NEAR(vertices.front().x, dense.front().x, 1e-9);
    EXPECT_NEAR(vertices.front().y, dense.front().y, 1e-9);
    EXPECT_NEAR(vertices.back().x, dense.back().x, 1e-9);
    EXPECT_NEAR(vertices.back().y, dense.back().y, 1e-9);
    // The samples are joined by chords that cut slightly inside the curve, so a vertex exactly on
    // it may still show a small distance; hence 1e-5 and not zero.
    for (const GK_POINT& v : vertices)
        EXPECT_LT(DistanceToPolyline(v, dense), 1e-5) << v.x << ", " << v.y;
    for (const GK_POINT& p : dense)
        EXPECT_LT(DistanceToPolyline(p, vertices), kTolerance + 1e-9) << p.x << ", " << p.y;
}

bool FitThrough(CTLXCurve& curve, std::initializer_list<CPoint2D> points, CPoint2D start, CPoint2D end)
{
    CPointArray fit;
    for (const CPoint2D& p : points)
        fit.AddXY(p.x, p.y);
    return curve.SetSplineFit(&fit, start.x, start.y, end.x, end.y) != 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlattenedSplines,
    ::testing::Values(
        FlattenCase{"RightCornerBlend",
                    [](CTLXCurve& c) {
                        return c.SetCornerBlend(CPoint2D(10, 0), CPoint2D(0, 0), CPoint2D(0, 10),
                                                CPoint2D(0, 0), 2, 3) != 0;
                    }},
        FlattenCase{"SharpCornerBlendOfAHole",
                    [](CTLXCurve& c) {
                        return c.SetCornerBlend(CPoint2D(40, 7), CPoint2D(12, 9), CPoint2D(12.4, -6),
                                                CPoint2D(12, 9), 1, 1) != 0;
                    }},
        FlattenCase{"WideCornerBlendOffTheOrigin",
                    [](CTLXCurve& c) {
                        return c.SetCornerBlend(CPoint2D(-300, 210), CPoint2D(-250, 200),
                                                CPoint2D(-200, 260), CPoint2D(-250, 200), 20, 35) != 0;
                    }},
        FlattenCase{"TwoPointFit",
                    [](CTLXCurve& c) { return FitThrough(c, {{0, 0}, {5, 1}}, {1, 3}, {2, -4}); }},
        FlattenCase{"FitOfSeveralSpans",
                    [](CTLXCurve& c) {
                        return FitThrough(c, {{0, 0}, {3, 2}, {6, -1}, {9, 4}, {12, 0}}, {1, 1}, {1, -1});
                    }}),
    [](const ::testing::TestParamInfo<FlattenCase>& info) { return info.param.name; });

} // namespace
