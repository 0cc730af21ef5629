#include "drawing/render/GripPicking.h"
#include "drawing/render/ObjectSnapSearch.h"
#include "drawing/render/SnapCandidate.h"
#include "drawing/render/ViewInput.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/SnapSettings.h"

#include "ScatteredCurves.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

constexpr double kSheet = 4000.0;  // millimetres square

// One drawing per size, built once for every benchmark that needs it. The
// spline approximations are made as the first paint makes them, so that a
// pick measures the pick and not a drawing seen for the first time.
CTLXCurves& Drawing(int count)
{
    static std::map<int, std::unique_ptr<CTLXCurves>> drawings;
    auto& held = drawings[count];
    if (!held) {
        held = std::make_unique<CTLXCurves>();
        FillScatteredCurves(*held, count, kSheet, 11, [](CTLXCurve& e, int) {
            e.SetVisible(true);
            e.GetGeometry(0);
        });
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
