// A rib cut by its lightening holes, as the wing parts are made: an airfoil
// region of 400 vertices whose spans are arcs, minus 20 round holes, through
// the curve library's contours, through GEOS and through Clipper.

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_list.h"

#include "ClipperPeer.h"
#include "PeerTurns.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr double kChord = 200.0;  // mm
constexpr int kSurfacePoints = 200;
constexpr int kHoles = 20;

struct Point {
    double x;
    double y;
};

// NACA 2412 thickness and camber line.
double HalfThickness(double x)
{
    constexpr double t = 0.12;
    return 5.0 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}

double Camber(double x)
{
    constexpr double m = 0.02, p = 0.4;
    return x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
}

// Counter-clockwise, cosine-spaced: the upper surface from the trailing
// edge forwards, the lower one back; 400 vertices.
std::vector<Point> RibPoints()
{
    std::vector<Point> points;
    for (int i = 0; i < 2 * kSurfacePoints; ++i) {
        const double x = 0.5 * (1.0 + std::cos(std::numbers::pi * i / kSurfacePoints));
        const double side = i <= kSurfacePoints ? 1.0 : -1.0;
        points.push_back({kChord * x, kChord * (Camber(x) + side * HalfThickness(x))});
    }
    return points;
}

// The bulge of the arc from b to c on the circle through a, b and c.
double ArcBulge(const Point& a, const Point& b, const Point& c)
{
    const double abx = b.x - a.x, aby = b.y - a.y, bcx = c.x - b.x, bcy = c.y - b.y;
    const double cross = abx * bcy - aby * bcx;
    const double chordAc = std::hypot(c.x - a.x, c.y - a.y);
    if (std::fabs(cross) < 1e-12 || chordAc < 1e-12)
        return 0.0;
    const double radius = std::hypot(abx, aby) * std::hypot(bcx, bcy) * chordAc / (2.0 * std::fabs(cross));
    const double half = std::asin(std::min(1.0, std::hypot(bcx, bcy) / (2.0 * radius)));
    return std::copysign(std::tan(half / 2.0), cross);
}

// Every span an arc through its neighbour's vertex.
void MakeRib(CTLXCurves& curves)
{
    const std::vector<Point> points = RibPoints();
    const size_t n = points.size();
    CTLXCurve outline(0);
    outline.BeginPolyline(points[0].x, points[0].y);
    for (size_t i = 1; i <= n; ++i) {
        const Point& end = points[i % n];
        outline.AppendVertexBulge(end.x, end.y, ArcBulge(points[(i + n - 2) % n], points[i - 1], end));
    }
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
