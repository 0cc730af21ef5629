#include "drawing/interact/GripPicking.h"
#include "drawing/interact/ObjectSnapSearch.h"
#include "drawing/interact/SnapCandidate.h"
#include "drawing/interact/ViewInput.h"
#include "drawing/viewtools/IndexedPicking.h"
#include "drawing/viewtools/NearSnapSearch.h"

#include "drawing/entities/EntitySpatialIndex.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/SnapSettings.h"

#include "ScatteredCurves.h"
#include "gk_rib_shapes.h"

#include "geomlib/gk_curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>

namespace {

// A 2-unit aperture over the usual snap types and intersections.
CSnapQuery UsualSnapQuery()
{
    CSnapQuery query;
    query.distance = 2.0;
    query.mask = kSnapEndPoint | kSnapMidPoint | kSnapCentre | kSnapQuadrant | kSnapIntersection | kSnapNearest;
    return query;
}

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

// The index a drawing keeps, one per size, built as a commit leaves it.
const CEntitySpatialIndex& Index(int count)
{
    static std::map<int, std::unique_ptr<CEntitySpatialIndex>> indexes;
    auto& held = indexes[count];
    if (!held) {
        held = std::make_unique<CEntitySpatialIndex>();
        held->Build(Drawing(count));
    }
    return *held;
}

// The same pick through the drawing's spatial index, side by side with the scan.
void BM_HitTestIndexed(benchmark::State& state)
{
    CTLXCurves& drawing = Drawing(static_cast<int>(state.range(0)));
    const CEntitySpatialIndex& index = Index(static_cast<int>(state.range(0)));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(0.0, kSheet);
    for (auto _ : state)
        benchmark::DoNotOptimize(HitTestCurvesNear(drawing, index, place(random), place(random), 2.0, false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestIndexed)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// What building the index over the whole drawing costs.
void BM_SpatialIndexBuild(benchmark::State& state)
{
    CTLXCurves& drawing = Drawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CEntitySpatialIndex index;
        index.Build(drawing);
        benchmark::DoNotOptimize(index.GetEntityCount());
    }
}
BENCHMARK(BM_SpatialIndexBuild)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What a commit moving a few entities costs the index now: they are filed
// aside, and a query still answers from the tree. The tree is built anew
// when they grow too many, outside the timing.
void BM_SpatialIndexUpdate(benchmark::State& state)
{
    CTLXCurves& drawing = Drawing(static_cast<int>(state.range(0)));
    CEntitySpatialIndex index;
    index.Build(drawing);
    const std::vector<int> moved{7, drawing.GetCount() / 2, drawing.GetCount() - 3};
    std::vector<int> found;
    for (auto _ : state) {
        index.Update(drawing, moved);
        index.QueryNear(kSheet / 2, kSheet / 2, 2.0, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_SpatialIndexUpdate)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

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
    CSnapQuery query = UsualSnapQuery();
    for (auto _ : state) {
        query.cursor = CPoint2D(place(random), place(random));
        benchmark::DoNotOptimize(search.Search(drawing, candidates, query, nullptr, settings));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapSearch)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One mouse move's snap search through the index: the entities under the
// aperture only, however large the drawing.
void BM_SnapSearchNear(benchmark::State& state)
{
    CTLXCurves& drawing = Drawing(static_cast<int>(state.range(0)));
    const CEntitySpatialIndex& index = Index(static_cast<int>(state.range(0)));
    BenchClock clock;
    CSnapCandidateArray candidates(clock, CSnapCandidateRules());
    CNearSnapSearch search(clock);
    CSnapSettings settings;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0.0, kSheet);
    CSnapQuery query = UsualSnapQuery();
    for (auto _ : state) {
        query.cursor = CPoint2D(place(random), place(random));
        benchmark::DoNotOptimize(search.Search(drawing, index, candidates, query, nullptr, settings));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapSearchNear)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The same at the density of the 10,000-entity sheet: 1,000,000 entities
// over a sheet ten times as wide, so that as much lies under the cursor and
// only the size of the drawing differs. (On the 4 m sheet a million
// entities put some sixty boxes under every cursor, whose intersections the
// search must work out whatever finds them.)
void BM_SnapSearchNearSameDensity(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const double sheet = kSheet * std::sqrt(count / 10000.0);
    static std::map<int, std::unique_ptr<CTLXCurves>> drawings;
    static std::map<int, std::unique_ptr<CEntitySpatialIndex>> indexes;
    auto& held = drawings[count];
    if (!held) {
        held = std::make_unique<CTLXCurves>();
        FillScatteredCurves(*held, count, sheet, 11, [](CTLXCurve& e, int) {
            e.SetVisible(true);
            e.GetGeometry(0);
        });
        indexes[count] = std::make_unique<CEntitySpatialIndex>();
        indexes[count]->Build(*held);
    }
    BenchClock clock;
    CSnapCandidateArray candidates(clock, CSnapCandidateRules());
    CNearSnapSearch search(clock);
    CSnapSettings settings;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0.0, sheet);
    CSnapQuery query = UsualSnapQuery();
    for (auto _ : state) {
        query.cursor = CPoint2D(place(random), place(random));
        benchmark::DoNotOptimize(search.Search(*held, *indexes[count], candidates, query, nullptr, settings));
        benchmark::DoNotOptimize(HitTestCurvesNear(*held, *indexes[count], query.cursor.x, query.cursor.y, 2.0, false));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapSearchNearSameDensity)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A parts sheet: 100 ribs of 2,000 spans with nose arcs in a 10 x 10 grid,
// an ellipse and a spline beside each, and construction lines and rays
// across the sheet, as the first paint leaves them.
constexpr int kRibsPerSide = 10;
constexpr double kRibPitch = kSheet / kRibsPerSide;
constexpr int kRibHalfSpans = 1000;

CTLXCurves& PartsSheet()
{
    static std::unique_ptr<CTLXCurves> held;
    if (held)
        return *held;
    held = std::make_unique<CTLXCurves>();
    const auto add = [&](auto build) {
        CTLXCurve& e = *held->AddNew();
        build(e);
        e.SetVisible(true);
        e.GetGeometry(0);
    };
    for (int row = 0; row < kRibsPerSide; ++row)
        for (int column = 0; column < kRibsPerSide; ++column) {
            const GK_POINT at{column * kRibPitch, row * kRibPitch};
            add([&](CTLXCurve& e) {
                GK_CURVE* rib = gk_test::naca_rib(kRibHalfSpans, 0.03);
                gk_curve_move(rib, &at);
                e.SetGeometry(rib, false, CTLXCurve::kPolyline);
            });
            add([&](CTLXCurve& e) { e.SetEllipse(at.x + 300.0, at.y + 80.0, 60.0, 25.0, 0.4); });
            add([&](CTLXCurve& e) {
                CPointArray points;
                for (int k = 0; k < 8; ++k)
                    points.AddXY(at.x + 20.0 * k, at.y + 200.0 + ((k % 2) ? 30.0 : 0.0));
                e.SetSpline(&points);
            });
        }
    for (int i = 0; i < 20; ++i)
        add([&](CTLXCurve& e) {
            const CPoint2D base(i * 200.0, 100.0 + i * 150.0);
            const double angle = 0.05 + i * std::numbers::pi / 20.0;
            e.SetLine(base, CPoint2D(base.x + std::cos(angle), base.y + std::sin(angle)),
                      (i % 2) ? CTLXCurve::kRay : CTLXCurve::kConstructionLine);
        });
    return *held;
}

// Cursors near a rib's outline (within 5 mm of it, on it or just off it):
// the outline's curve test runs at every one.
struct NearOutline
{
    std::mt19937 random{7};
    std::uniform_int_distribution<int> rib{0, kRibsPerSide * kRibsPerSide - 1};
    std::uniform_real_distribution<double> along{0.0, 2.0 * kRibHalfSpans};
    std::uniform_real_distribution<double> off{-5.0, 5.0};

    CPoint2D Next()
    {
        const int r = rib(random);
        const GK_POINT p = gk_test::naca_point(along(random), kRibHalfSpans);
        return {(r % kRibsPerSide) * kRibPitch + p.x + off(random), (r / kRibsPerSide) * kRibPitch + p.y + off(random)};
    }
};

void BM_HitTestPartsSheet(benchmark::State& state)
{
    CTLXCurves& sheet = PartsSheet();
    NearOutline cursors;
    for (auto _ : state) {
        const CPoint2D c = cursors.Next();
        benchmark::DoNotOptimize(HitTestCurves(sheet, c.x, c.y, 2.0, false));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitTestPartsSheet)->Unit(benchmark::kMicrosecond);

void BM_SnapSearchPartsSheet(benchmark::State& state)
{
    CTLXCurves& sheet = PartsSheet();
    for (int i = 0; i < sheet.GetCount(); ++i)
        sheet.GetItem(i)->SetVisible(true);
    BenchClock clock;
    CSnapCandidateArray candidates(clock, CSnapCandidateRules());
    CObjectSnapSearch search(clock);
    CSnapSettings settings;
    CSnapQuery query = UsualSnapQuery();
    NearOutline cursors;
    for (auto _ : state) {
        query.cursor = cursors.Next();
        benchmark::DoNotOptimize(search.Search(sheet, candidates, query, nullptr, settings));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnapSearchPartsSheet)->Unit(benchmark::kMicrosecond);

} // namespace
