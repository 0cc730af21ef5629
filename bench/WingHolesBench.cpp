// Lightening holes cut out of a rib of 2,000 vertices whose spans are arcs,
// beside GEOS doing the same differences on the same outlines; and the
// outline split every element builder starts with, at three sizes.

#include "wing/model/AlleggShapeList.h"
#include "wing/model/ElementGeometry.h"

#include "drawing/entities/GeosConversion.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "NacaRib.h"
#include "PeerTurns.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr int kHoles = 5;

using nacarib::kChord;
using nacarib::HalfThickness;
using nacarib::Point;

// Every span an arc through its neighbour's vertex.
void MakeRibOutline(CTLXCurve& outline, int perSide)
{
    nacarib::MakeArcOutline(outline, nacarib::RibPoints(perSide, false));
}

// Five filleted quadrilaterals between 30 and 170 mm, 3 mm webs.
void MakeHoles(CAlleggShapeList& list)
{
    constexpr double t = 3.0;
    const double pitch = 140.0 / kHoles;
    for (int i = 0; i < kHoles; ++i) {
        const double x0 = 30.0 + i * pitch + t / 2.0;
        const double x1 = x0 + pitch - t;
        const double h0 = kChord * HalfThickness((x0 + t) / kChord) - t;
        const double h1 = kChord * HalfThickness((x1 - t) / kChord) - t;
        if (!list.AddNew()->SetShape({x0, -h0}, {x1, -h1}, {x1, h1}, {x0, h0}, t, 0, 0, 0))
            std::abort();
    }
}

GeosGeometryPtr RibPolygon(CGeosContext& geos, const std::vector<Point>& points)
{
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_create_r(geos.Handle(), static_cast<unsigned>(points.size() + 1), 2);
    for (size_t i = 0; i <= points.size(); ++i) {
        const Point& p = points[i % points.size()];
        GEOSCoordSeq_setXY_r(geos.Handle(), sequence, static_cast<unsigned>(i), p.x, p.y);
    }
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(geos.Handle(), sequence);
    return OwnGeos(geos, GEOSGeom_createPolygon_r(geos.Handle(), ring, nullptr, 0));
}

// Ours (the shapes rebuilt and cut out of the rib), then GEOS by turns.
void BM_RibMinusLighteningHoles(benchmark::State& state)
{
    CTLXCurve outline(0);
    MakeRibOutline(outline, 1000);
    CTLXCurves rib;
    if (!rib.AddNew()->MakeRegionFrom(outline, true, false, 0.0))
        std::abort();
    CAlleggShapeList list;
    MakeHoles(list);
    // GEOS takes the rib's own 2,000 vertices (its arcs as chords) and the
    // holes as the entity model hands them over.
    CGeosContext geos;
    GeosGeometryPtr ribPolygon = RibPolygon(geos, nacarib::RibPoints(1000, false));
    std::vector<GeosGeometryPtr> holePolygons;
    for (int i = 0; i < list.GetSize(); ++i)
        holePolygons.push_back(ToGeosGeometry(geos, *list.GetAt(i)->m_HoleRegions.GetItem(0), false));
    state.counters["geos_hole_points"] = GEOSGetNumCoordinates_r(geos.Handle(), holePolygons[0].get());
    double area = 0.0;
    bench::RunByTurns(
        state,
        [&] {
            CTLXCurves pieces;
            pieces.CopyFrom(rib);
            list.CutInto(pieces, 40);
            area = std::fabs(pieces.GetItem(0)->GetArea());
        },
        {{"geos", [&] {
              GEOSGeometry* left = GEOSGeom_clone_r(geos.Handle(), ribPolygon.get());
              for (const GeosGeometryPtr& hole : holePolygons) {
                  GEOSGeometry* next = GEOSDifference_r(geos.Handle(), left, hole.get());
                  GEOSGeom_destroy_r(geos.Handle(), left);
                  left = next;
              }
              double geosArea = 0.0;
              GEOSArea_r(geos.Handle(), left, &geosArea);
              benchmark::DoNotOptimize(geosArea);
              GEOSGeom_destroy_r(geos.Handle(), left);
          }}});
    state.counters["area_mm2"] = area;
    state.counters["geos_rib_points"] = GEOSGetNumCoordinates_r(geos.Handle(), ribPolygon.get());
}
BENCHMARK(BM_RibMinusLighteningHoles)->UseManualTime()->Unit(benchmark::kMillisecond);

// Split of a clockwise rib outline into its chains: 1,000 to 4,000 vertices.
void BM_ElementSplitRibOutline(benchmark::State& state)
{
    CTLXCurve outline(0);
    MakeRibOutline(outline, static_cast<int>(state.range(0)) / 2);
    outline.ReverseDirection();
    for (auto _ : state) {
        CTLXCurve upper(-1);
        CTLXCurve lower(-1);
        benchmark::DoNotOptimize(CElementGeometry::SplitClosedOutline(outline, upper, lower));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ElementSplitRibOutline)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
