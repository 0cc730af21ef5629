#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_record.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

struct CurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveFree>;

struct SetFree {
    void operator()(GK_CONTOUR_SET* s) const { gk_contour_set_free(s); }
};
using ContourSet = std::unique_ptr<GK_CONTOUR_SET, SetFree>;

constexpr double kChord = 200.0;  // mm
constexpr int kSurfacePoints = 100;

// NACA 2412 with the closed trailing edge: thickness, camber line.
double HalfThickness(double x)
{
    constexpr double t = 0.12;
    return 5.0 * t *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
            0.1036 * x * x * x * x);
}

double Camber(double x)
{
    constexpr double m = 0.02, p = 0.4;
    return x < p ? m / (p * p) * (2 * p * x - x * x)
                 : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
}

// Counter-clockwise rib outline of 200 vertices, cosine-spaced: the upper
// surface from the trailing edge forwards, then the lower one back; the
// first point is repeated to close the polyline.
std::vector<GK_POINT> RibOutline()
{
    std::vector<GK_POINT> pts;
    for (int i = 0; i <= 2 * kSurfacePoints; ++i) {
        const double x = 0.5 * (1.0 + std::cos(std::numbers::pi * i / kSurfacePoints));
        const double side = i <= kSurfacePoints ? 1.0 : -1.0;
        pts.push_back({kChord * x, kChord * (Camber(x) + side * HalfThickness(x))});
    }
    pts.back() = pts.front();
    return pts;
}

// The region bounded by the closed curve (the curve is consumed).
ContourSet RegionOf(GK_CURVE* curve)
{
    GK_LIST* curves = gk_list_new();
    gk_list_append(curves, curve);
    gk_curve_list_normalize(curves);
    ContourSet set(gk_contour_set_from_curves(curves, nullptr, 0.0));
    gk_list_free(curves, gk_curve_free);
    return set;
}

ContourSet RibRegion()
{
    const std::vector<GK_POINT> pts = RibOutline();
    ContourSet set = RegionOf(gk_pline_new_from(pts.data(), static_cast<int32_t>(pts.size())));
    if (!set)
        std::abort();
    return set;
}

// Five lightening holes on the camber line, each 60 % of the local half
// thickness in radius.
std::vector<ContourSet> LighteningHoles()
{
    std::vector<ContourSet> holes;
    for (int i = 0; i < 5; ++i) {
        const double x = 0.15 + 0.1 * i;
        const GK_POINT centre{kChord * x, kChord * Camber(x)};
        holes.push_back(RegionOf(gk_circle_new(&centre, 0.6 * kChord * HalfThickness(x))));
        if (!holes.back())
            std::abort();
    }
    return holes;
}

// Clamped cubic spline on the given control points.
Curve CubicSpline(const std::vector<GK_POINT>& points)
{
    GK_CURVE* c = gk_spline_new_knots(static_cast<int32_t>(points.size()), 4, 2);
    if (!c)
        std::abort();
    gk_nurbs_set_points(points.data(), static_cast<GK_NURBS*>(c->data));
    return Curve(gk_nurbs_record_finish(c));
}

// Control points marching along x with random heights (fixed seed).
std::vector<GK_POINT> RandomControlPoints(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<GK_POINT> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({4.0 * i + (rng() % 100) / 50.0, (rng() % 1000) / 10.0});
    return pts;
}

void BM_ContourOffsetRib(benchmark::State& state)
{
    const ContourSet rib = RibRegion();
    GK_CONTOUR* outline = static_cast<GK_CONTOUR*>(gk_list_first_data(rib->contours));
    const double distance = static_cast<double>(state.range(0));
    int32_t contours = 0;
    for (auto _ : state) {
        GK_LIST* result = gk_contour_offset(outline, distance, nullptr, nullptr);
        contours = result ? result->count : -1;
        gk_list_free(result, gk_contour_free);
    }
    state.counters["contours"] = contours;
    state.SetItemsProcessed(state.iterations() * 2 * kSurfacePoints);
}
BENCHMARK(BM_ContourOffsetRib)->Arg(1)->Arg(-1)->Unit(benchmark::kMicrosecond);

void BM_ContourDifferenceRibHoles(benchmark::State& state)
{
    const ContourSet rib = RibRegion();
    const std::vector<ContourSet> holes = LighteningHoles();
    int32_t holesCut = 0;
    for (auto _ : state) {
        ContourSet part(gk_contour_set_copy(rib.get()));
        for (const ContourSet& hole : holes) {
            GK_LIST* result = gk_contour_set_difference(part.get(), hole.get(), nullptr);
            part.reset(static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(result)));
            gk_list_free(result, gk_contour_set_free);
            if (!part) {
                state.SkipWithError("the difference gave no region");
                return;
            }
        }
        holesCut = part->contours->count - 1;
    }
    state.counters["holes"] = holesCut;
}
BENCHMARK(BM_ContourDifferenceRibHoles)->Unit(benchmark::kMicrosecond);

void BM_CurveIntersectSplines50(benchmark::State& state)
{
    const Curve a = CubicSpline(RandomControlPoints(50, 1));
    const Curve b = CubicSpline(RandomControlPoints(50, 2));
    int64_t hits = 0;
    for (auto _ : state) {
        GK_LIST* list = gk_list_new();
        hits = gk_curve_intersect_list(a.get(), b.get(), list);
        gk_list_free(list, gk_intersection_free);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_CurveIntersectSplines50)->Unit(benchmark::kMicrosecond);

void BM_CurveSampleSpline100Spans(benchmark::State& state)
{
    std::vector<GK_POINT> ctrl;
    for (int i = 0; i < 103; ++i)  // cubic: 100 spans
        ctrl.push_back({10.0 * i, 25.0 * std::sin(0.3 * i)});
    const Curve spline = CubicSpline(ctrl);
    std::vector<GK_POINT> points(4096);
    int64_t sampled = 0;
    for (auto _ : state) {
        GK_PARAM cursor = spline->start;
        const auto max = static_cast<int32_t>(points.size());
        sampled = 0;
        for (bool done = false; !done;) {
            int32_t count = 0;
            done = gk_curve_sample(spline.get(), nullptr, &cursor, 0.01, true, points.data(),
                                   nullptr, max, &count);
            sampled += count;
            if (!done && count < max) {
                state.SkipWithError("the spline could not be sampled");
                return;
            }
        }
    }
    state.counters["points"] = static_cast<double>(sampled);
}
BENCHMARK(BM_CurveSampleSpline100Spans)->Unit(benchmark::kMicrosecond);

}  // namespace
