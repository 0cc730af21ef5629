/*
 * Times two operations of the geometry library on cubic splines: intersecting a pair and sampling
 * one into points. Both get their curves from CubicSpline, whose Curve handle frees the library's
 * record when the benchmark ends. Each also reports how much its last iteration found, so a change
 * in the result shows beside the time.
 */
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
#include <random>
#include <vector>

namespace {

struct CurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveFree>;

// Clamped cubic spline on the given control points.
Curve CubicSpline(const std::vector<GK_POINT>& points)
{
    // The 4 is the order, degree plus one, so n control points give n - 3 spans. The points must
    // be in the record before it is finished, and the handle owns what the finishing call returns.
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
    // The x shift is at most 1.98 against a step of 4, so x always increases. Heights run from 0
    // to 99.9.
    for (int i = 0; i < n; ++i)
        pts.push_back({4.0 * i + (rng() % 100) / 50.0, (rng() % 1000) / 10.0});
    return pts;
}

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
        // The sampler moves the cursor on, so a curve that overfills the buffer continues in the
        // next call. The buffer is then overwritten; only the count is kept.
        GK_PARAM cursor = spline->start;
        const auto max = static_cast<int32_t>(points.size());
        sampled = 0;
        for (bool done = false; !done;) {
            int32_t count = 0;
            done = gk_curve_sample(spline.get(), nullptr, &cursor, 0.01, true, points.data(),
                                   nullptr, max, &count);
            sampled += count;
            // Stopping early with room left in the buffer means failure; without this exit the
            // loop might never end.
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
