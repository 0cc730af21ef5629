// A rib cut by its lightening holes, as the wing parts are made: an airfoil
// region of 400 vertices whose spans are arcs, minus 20 round holes, through
// the curve library's contours, through GEOS and through Clipper.

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_list.h"

#include "ClipperPeer.h"
#include "NacaRib.h"
#include "PeerTurns.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr int kSurfacePoints = 200;
constexpr int kHoles = 20;

using nacarib::Camber;
using nacarib::HalfThickness;
using nacarib::kChord;

// Every span an arc through its neighbour's vertex.
void MakeRib(CTLXCurves& curves)
{
    CTLXCurve outline(0);
    nacarib::MakeArcOutline(outline, nacarib::RibPoints(kSurfacePoints, true));
    if (!curves.AddNew()->MakeRegionFrom(outline, true, false, 0.0))
        std::abort();
}

// Round holes on the camber line, kept apart and inside the rib.
void MakeHoles(CTLXCurves& curves)
{
    const double first = 0.12, last = 0.80;
    const double spacing = kChord * (last - first) / (kHoles - 1);
    for (int i = 0; i < kHoles; ++i) {
        const double x = first + (last - first) * i / (kHoles - 1);
        CTLXCurve circle(0);
        circle.SetCircle(kChord * x, kChord * Camber(x), std::min(0.3 * kChord * HalfThickness(x), 0.4 * spacing));
        if (!curves.AddNew()->MakeRegionFrom(circle, true, false, 0.0))
            std::abort();
    }
}

// Clipper paths of every region of the list, flattened to 1e-3 mm.
ClipperLib::Paths ClipperPathsOf(const CTLXCurves& regions)
{
    GK_LIST* sets = regions.RegionsToContours(nullptr);
    ClipperLib::Paths paths;
    for (GK_NODE* n = sets ? sets->first : nullptr; n; n = n->next) {
        const ClipperLib::Paths more =
            bench::ClipperPaths(static_cast<GK_CONTOUR_SET*>(n->data), 1e-3);
        paths.insert(paths.end(), more.begin(), more.end());
    }
    gk_list_free(sets, gk_contour_set_free);
    return paths;
}

// Ours, then GEOS through the entities and Clipper by turns (PeerTurns.h).
void BM_RegionRibMinusHoles(benchmark::State& state)
{
    CTLXCurves rib;
    MakeRib(rib);
    CTLXCurves holes;
    MakeHoles(holes);
    const ClipperLib::Paths clipperRib = ClipperPathsOf(rib);
    const ClipperLib::Paths clipperHoles = ClipperPathsOf(holes);
    int regions = 0;
    int islands = 0;
    bench::RunByTurns(
        state,
        [&] {
            CTLXCurves result;
            result.DifferenceOf(*rib.GetItem(0), holes);
            regions = result.GetCount();
            islands = regions ? result.GetItem(0)->GetRegionBoundaryCount() : 0;
        },
        {{"geos",
          [&] {
              CTLXCurves result;
              result.AddGeosDifference(*rib.GetItem(0), holes);
          }},
         {"clipper", [&] {
              benchmark::DoNotOptimize(bench::ClipperResultArea(ClipperLib::ctDifference,
                                                                clipperRib, clipperHoles));
          }}});
    state.counters["regions"] = regions;
    state.counters["holes"] = islands;
}
BENCHMARK(BM_RegionRibMinusHoles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
