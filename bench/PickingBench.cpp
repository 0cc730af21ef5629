#include "drawing/render/GripPicking.h"
#include "drawing/render/ObjectSnapSearch.h"
#include "drawing/render/SnapCandidate.h"
#include "drawing/render/ViewInput.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/PointArray.h"
#include "core/SnapSettings.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

constexpr double kSheet = 4000.0;  // millimetres square

// Lines, arcs, polylines with bulges, circles and splines scattered over a
// sheet, all drawn in the last paint.
void Fill(CTLXCurves& drawing, int count)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0.0, kSheet);
    std::uniform_real_distribution<double> size(5.0, 60.0);
    for (int i = 0; i < count; ++i) {
        const double x = place(random);
        const double y = place(random);
        const double s = size(random);
        CTLXCurve& e = *drawing.AddNew();
        switch (i % 5) {
        case 0: e.SetLine(CPoint2D(x, y), CPoint2D(x + s, y + s / 3), CTLXCurve::kLine); break;
        case 1: e.SetArc(CPoint2D(x, y), s / 2, 0.3, 2.0, 1); break;
        case 2:
            e.BeginPolyline(x, y);
            e.AppendVertex(x + s, y);
            e.AppendVertexBulge(x + s, y + s, 0.4);
            e.AppendVertex(x, y + s);
            break;
        case 3: e.SetCircle(x, y, s / 3); break;
        default: {
            CPointArray points;
            for (int k = 0; k < 6; ++k)
                points.AddXY(x + k * s / 5, y + ((k % 2) ? s / 4 : 0));
            e.SetSpline(&points);
            break;
        }
        }
        e.SetVisible(true);
    }
}

// One drawing per size, built once for every benchmark that needs it.
CTLXCurves& Drawing(int count)
{
    static std::map<int, std::unique_ptr<CTLXCurves>> drawings;
    auto& held = drawings[count];
    if (!held) {
        held = std::make_unique<CTLXCurves>();
        Fill(*held, count);
    }
    return *held;
}

struct BenchClock : IViewClock
{
    int64_t Seconds() const override { return 1000; }
    int64_t Milliseconds() const override { return 1000000; }
};

// A mouse move's pick: the first entity under the cursor, cursors spread
// over the sheet.
void BM_HitTest(benchmark::State& state)
{
    CTLXCurves& drawing = Drawing(static_cast<int>(state.range(0)));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(0.0, kSheet);
    for (auto _ : state)
        benchmark::DoNotOptimize(HitTestCurves(drawing, place(random), place(random), 2.0, false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTest)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One timer tick of the snap search with the usual types and intersections:
// the budget bounds the entities it visits, wherever the cursor is.
void BM_SnapSearch(benchmark::State& state)
{
    CTLXCurves& drawing = Drawing(static_cast<int>(state.range(0)));
    BenchClock clock;
    CSnapCandidateArray candidates(clock, CSnapCandidateRules());
    CObjectSnapSearch search(clock);
    CSnapSettings settings;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0.0, kSheet);
    CSnapQuery query;
    query.distance = 2.0;
    query.mask = kSnapEndPoint | kSnapMidPoint | kSnapCentre | kSnapQuadrant | kSnapIntersection | kSnapNearest;
    for (auto _ : state) {
        query.cursor = CPoint2D(place(random), place(random));
        benchmark::DoNotOptimize(search.Search(drawing, candidates, query, nullptr, settings));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapSearch)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
