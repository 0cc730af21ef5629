// Offsets and Booleans of the curve library against GEOS on the same work:
// wing ribs with nose arcs (and lightening holes), random star polygons,
// circles and rounded rectangles. GEOS gets the shapes with their arcs
// flattened to 1e-3 mm. Each case reports "x_geos" (our time over GEOS's,
// the two run by turns) and runs at a size and at ten times that size, so
// the growth shows too.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_tolerance.h"

#include "gk_geos_oracle.h"
#include "gk_rib_shapes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using gk_test::GeosOracle;
using gk_test::RibSet;
using Clock = std::chrono::steady_clock;

constexpr double kChordError = 1e-3;  // mm
constexpr double kNoseArcs = 0.03;    // spans ahead of 3 % chord are arcs

// The engine's values, as the program runs the library; shapes are made
// under them too.
constexpr double kFactor = 10.0;
constexpr double kUnitScale = 1e-6;

// Runs ours and theirs by turns, each call timed on its own, so that both
// meet the machine in the same state however its speed drifts: the
// benchmark's time is ours, "x_geos" our time over GEOS's.
void RunAgainstGeos(benchmark::State& state, const std::function<void()>& ours,
                    const std::function<void()>& theirs)
{
    std::chrono::duration<double> ours_total{}, theirs_total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto between = Clock::now();
        theirs();
        const std::chrono::duration<double> spent = between - start;
        ours_total += spent;
        theirs_total += Clock::now() - between;
        state.SetIterationTime(spent.count());
    }
    state.counters["x_geos"] = ours_total / theirs_total;
    state.counters["geos_us"] =
        theirs_total.count() * 1e6 / static_cast<double>(state.iterations());
}

struct GeosShapes {
    GeosOracle geos;
    std::vector<GEOSGeometry*> owned;

    GeosShapes() = default;
    GeosShapes(const GeosShapes&) = delete;
    GeosShapes& operator=(const GeosShapes&) = delete;
    ~GeosShapes()
    {
        for (GEOSGeometry* g : owned)
            geos.destroy(g);
    }

    GEOSGeometry* Flat(const GK_CONTOUR_SET* set)
    {
        owned.push_back(geos.polygon(set, kChordError));
        return owned.back();
    }

    void Consume(GEOSGeometry* result) const
    {
        benchmark::DoNotOptimize(geos.area(result));
        geos.destroy(result);
    }
};

GK_CONTOUR* OuterOf(const RibSet& set)
{
    return static_cast<GK_CONTOUR*>(set->contours->first->data);
}

void FreeContours(GK_LIST* list)
{
    gk_list_free(list, gk_contour_free);
}

void FreeSets(GK_LIST* list)
{
    gk_list_free(list, gk_contour_set_free);
}

// Rib of range(0) vertices offset by range(1) mm.
void BM_RibOffset(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    const int per_side = static_cast<int>(state.range(0)) / 2;
    const double d = static_cast<double>(state.range(1));
    const RibSet rib = gk_test::naca_rib_region(per_side, kNoseArcs);
    GeosShapes g;
    GEOSGeometry* flat = g.Flat(rib.get());
    int32_t contours = -1;
    RunAgainstGeos(
        state,
        [&] {
            GK_LIST* result = gk_contour_offset(OuterOf(rib), d, nullptr, nullptr);
            contours = result ? result->count : -1;
            FreeContours(result);
        },
        [&] { g.Consume(g.geos.buffer(flat, d, kChordError)); });
    state.counters["contours"] = contours;
}
BENCHMARK(BM_RibOffset)->UseManualTime()
    ->ArgsProduct({{200, 2000}, {2, -5}})
    ->ArgNames({"vertices", "d"})
    ->Unit(benchmark::kMillisecond);

// Rib of range(0) vertices minus its five lightening holes, one by one.
void BM_RibMinusHoles(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    const RibSet rib = gk_test::naca_rib_region(static_cast<int>(state.range(0)) / 2, kNoseArcs);
    const std::vector<RibSet> holes = gk_test::lightening_holes();
    GeosShapes g;
    GEOSGeometry* flat = g.Flat(rib.get());
    std::vector<GEOSGeometry*> flat_holes;
    for (const RibSet& h : holes)
        flat_holes.push_back(g.Flat(h.get()));
    int32_t contours = -1;
    RunAgainstGeos(
        state,
        [&] {
            RibSet part(gk_contour_set_copy(rib.get()));
            for (const RibSet& hole : holes) {
                GK_LIST* left = gk_contour_set_difference(part.get(), hole.get(), nullptr);
                part.reset(static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(left)));
                FreeSets(left);
                if (!part)
                    break;
            }
            contours = part ? part->contours->count : -1;
        },
        [&] {
            GEOSGeometry* part = GEOSGeom_clone_r(g.geos.handle(), flat);
            for (GEOSGeometry* hole : flat_holes) {
                GEOSGeometry* left = GEOSDifference_r(g.geos.handle(), part, hole);
                g.geos.destroy(part);
                part = left;
            }
            g.Consume(part);
        });
    state.counters["contours"] = contours;
}
BENCHMARK(BM_RibMinusHoles)->UseManualTime()->Arg(200)->Arg(2000)->ArgName("vertices")->Unit(benchmark::kMillisecond);

using SetOperation = GK_LIST* (*)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*,
                                  GK_STATUS*);
using GeosOperation = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*,
                                        const GEOSGeometry*);

void RunBoolean(benchmark::State& state, const RibSet& a, const RibSet& b, SetOperation ours,
                GeosOperation theirs)
{
    GeosShapes g;
    GEOSGeometry* ga = g.Flat(a.get());
    GEOSGeometry* gb = g.Flat(b.get());
    int32_t sets = -1;
    RunAgainstGeos(
        state,
        [&] {
            GK_LIST* result = ours(a.get(), b.get(), nullptr, nullptr);
            sets = result ? result->count : -1;
            FreeSets(result);
        },
        [&] { g.Consume(theirs(g.geos.handle(), ga, gb)); });
    state.counters["sets"] = sets;
}

// Two random star polygons of range(0) vertices each.
void RunStars(benchmark::State& state, SetOperation ours, GeosOperation theirs)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    const int n = static_cast<int>(state.range(0));
    const RibSet a = gk_test::polygon_region(gk_test::random_star(n, 1));
    const RibSet b = gk_test::polygon_region(gk_test::random_star(n, 2));
    RunBoolean(state, a, b, ours, theirs);
}

void BM_StarUnion(benchmark::State& state)
{
    RunStars(state, gk_contour_set_union, GEOSUnion_r);
}
BENCHMARK(BM_StarUnion)->UseManualTime()->Arg(500)->Arg(5000)->ArgName("vertices")->Unit(benchmark::kMillisecond);

void BM_StarDifference(benchmark::State& state)
{
    RunStars(state, gk_contour_set_difference, GEOSDifference_r);
}
BENCHMARK(BM_StarDifference)->UseManualTime()
    ->Arg(500)
    ->Arg(5000)
    ->ArgName("vertices")
    ->Unit(benchmark::kMillisecond);

RibSet Circle(double x, double y, double r)
{
    const GK_POINT centre{x, y};
    return gk_test::region_of(gk_circle_new(&centre, r));
}

// Counter-clockwise rectangle with corners rounded to radius r.
RibSet RoundedRectangle(double x0, double y0, double x1, double y1, double r)
{
    constexpr double kQuarter = 0.41421356237309503;  // bulge of a quarter circle
    const GK_POINT pts[] = {{x0 + r, y0}, {x1 - r, y0}, {x1, y0 + r}, {x1, y1 - r},
                            {x1 - r, y1}, {x0 + r, y1}, {x0, y1 - r}, {x0, y0 + r},
                            {x0 + r, y0}};
    GK_CURVE* outline = gk_pline_new_from(pts, 9);
    auto* pline = static_cast<GK_PLINE*>(outline->data);
    for (int i = 1; i < 8; i += 2)
        pline->vertices[i].bulge = kQuarter;
    gk_curve_update_box(outline);
    return gk_test::region_of(outline);
}

void BM_CirclesUnion(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    RunBoolean(state, Circle(0, 0, 50), Circle(60, 10, 40), gk_contour_set_union, GEOSUnion_r);
}
BENCHMARK(BM_CirclesUnion)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RoundedRectangleMinusCircle(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    RunBoolean(state, RoundedRectangle(0, 0, 120, 60, 10), Circle(110, 50, 25),
               gk_contour_set_difference, GEOSDifference_r);
}
BENCHMARK(BM_RoundedRectangleMinusCircle)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RoundedRectangleOffset(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    const double d = static_cast<double>(state.range(0));
    const RibSet rect = RoundedRectangle(0, 0, 120, 60, 10);
    GeosShapes g;
    GEOSGeometry* flat = g.Flat(rect.get());
    RunAgainstGeos(
        state, [&] { FreeContours(gk_contour_offset(OuterOf(rect), d, nullptr, nullptr)); },
        [&] { g.Consume(g.geos.buffer(flat, d, kChordError)); });
}
BENCHMARK(BM_RoundedRectangleOffset)->UseManualTime()->Arg(3)->Arg(-3)->ArgName("d")->Unit(benchmark::kMicrosecond);

}  // namespace
