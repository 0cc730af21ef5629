// Offsets and Booleans of the curve library against GEOS, and the Booleans
// against Clipper too, on the same work: wing ribs with nose arcs (and
// lightening holes), random star polygons, circles and rounded rectangles.
// The peers get the shapes with their arcs flattened to 1e-3 mm. Each case
// runs ours and the peers by turns (PeerTurns.h) and reports "x_geos" and
// "x_clipper" (our time over theirs); most run at two or three sizes, so
// the growth shows too.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_tolerance.h"

#include "ClipperPeer.h"
#include "PeerTurns.h"
#include "gk_geos_oracle.h"
#include "gk_rib_shapes.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace {

using gk_test::GeosOracle;
using gk_test::RibSet;

constexpr double kChordError = 1e-3;  // mm
constexpr double kNoseArcs = 0.03;    // spans ahead of 3 % chord are arcs

// The engine's values, as the program runs the library; shapes are made
// under them too.
constexpr double kFactor = 10.0;
constexpr double kUnitScale = 1e-6;

// The case of a single peer; the Booleans call RunByTurns themselves because they also have
// Clipper to run.
void RunAgainstGeos(benchmark::State& state, const std::function<void()>& ours,
                    const std::function<void()>& theirs)
{
    bench::RunByTurns(state, ours, {{"geos", theirs}});
}

// Owns the flattened inputs of one benchmark for its whole run. The destructor's body runs before
// the members are destroyed, so geos can still free every geometry. Copying is deleted because two
// copies would free the same geometries twice.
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

    // The returned geometry stays owned here: callers may read it on every pass but must not
    // destroy it.
    GEOSGeometry* Flat(const GK_CONTOUR_SET* set)
    {
        owned.push_back(geos.polygon(set, kChordError));
        return owned.back();
    }

    // Takes over a result and frees it. It runs inside the peer's turn, so GEOS is charged for
    // releasing its result just as our side is for FreeContours or FreeSets.
    void Consume(GEOSGeometry* result) const
    {
        benchmark::DoNotOptimize(geos.area(result));
        geos.destroy(result);
    }
};

// Needs a set with at least one contour, as the first node is read unchecked. The contour still
// belongs to the set.
GK_CONTOUR* OuterOf(const RibSet& set)
{
    return static_cast<GK_CONTOUR*>(set->contours->first->data);
}

// For the list an offset returns, whose items are contours. A Boolean returns a list of sets and
// needs FreeSets; mixing the two would free items as the wrong type.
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
    // The vertex count is split between the rib's two sides: 200 gives 100 a side.
    const int per_side = static_cast<int>(state.range(0)) / 2;
    const double d = static_cast<double>(state.range(1));
    const RibSet rib = gk_test::naca_rib_region(per_side, kNoseArcs);
    GeosShapes g;
    GEOSGeometry* flat = g.Flat(rib.get());
    // Stays -1 if the offset returns no list, which tells a failure from an empty result of 0.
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
// Manual time makes the framework report the times set for each iteration instead of the whole
// loop, in which the peer runs too. The product gives four cases: 200 and 2000 vertices, each with
// offsets 2 and -5.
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
    const ClipperLib::Paths clipper_rib = bench::ClipperPaths(rib.get(), kChordError);
    std::vector<ClipperLib::Paths> clipper_holes;
    for (const RibSet& h : holes)
        clipper_holes.push_back(bench::ClipperPaths(h.get(), kChordError));
    int32_t contours = -1;
    bench::RunByTurns(
        state,
        [&] {
            // Works on a copy, since each cut replaces part while rib must stay whole for the next
            // pass.
            RibSet part(gk_contour_set_copy(rib.get()));
            for (const RibSet& hole : holes) {
                // The difference reads part, so part may be replaced only afterwards. The first
                // resulting set is taken out of the list and carried on to the next hole; FreeSets
                // then releases the list with whatever sets remain.
                GK_LIST* left = gk_contour_set_difference(part.get(), hole.get(), nullptr);
                part.reset(static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(left)));
                FreeSets(left);
                // An empty result leaves nothing to cut, and the counter then reports -1.
                if (!part)
                    break;
            }
            // Five holes cut inside the outline leave 6 contours: the outline and one for each
            // hole.
            contours = part ? part->contours->count : -1;
        },
        {{"geos",
          [&] {
              // Cloned because the loop destroys part after each cut, while flat belongs to g and
              // is needed again on the next pass.
              GEOSGeometry* part = GEOSGeom_clone_r(g.geos.handle(), flat);
              for (GEOSGeometry* hole : flat_holes) {
                  // GEOS returns a new geometry and leaves its operands alone, so the old part is
                  // freed by hand once the difference is made.
                  GEOSGeometry* left = GEOSDifference_r(g.geos.handle(), part, hole);
                  g.geos.destroy(part);
                  part = left;
              }
              g.Consume(part);
          }},
         {"clipper", [&] {
              // Starts from a fresh copy, as the loop overwrites part with each result.
              ClipperLib::Paths part = clipper_rib;
              for (const ClipperLib::Paths& hole : clipper_holes) {
                  // A new Clipper for each hole, since paths added to an earlier one would still
                  // take part in the next operation.
                  ClipperLib::Clipper clipper;
                  clipper.AddPaths(part, ClipperLib::ptSubject, true);
                  clipper.AddPaths(hole, ClipperLib::ptClip, true);
                  ClipperLib::PolyTree tree;
                  clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero,
                                  ClipperLib::pftNonZero);
                  // Flattens the tree back to paths for the next cut. Holes come out wound against
                  // their outlines, so the non-zero rule still counts them as empty when they are
                  // read in again.
                  ClipperLib::PolyTreeToPaths(tree, part);
              }
              benchmark::DoNotOptimize(part.size());
          }}});
    state.counters["contours"] = contours;
}
BENCHMARK(BM_RibMinusHoles)->UseManualTime()->Arg(200)->Arg(2000)->ArgName("vertices")->Unit(benchmark::kMillisecond);

using SetOperation = GK_LIST* (*)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*,
                                  GK_STATUS*);
using GeosOperation = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*,
                                        const GEOSGeometry*);

// One Boolean by ours, GEOS and Clipper by turns.
struct Boolean {
    // The last two arguments are passed as null throughout these benchmarks.
    SetOperation ours;
    // Returns a new geometry that the caller must destroy; Consume does so.
    GeosOperation geos;
    ClipperLib::ClipType clipper;
};

// The three members of each constant must name the same operation, or the ratios would compare
// different work.
constexpr Boolean kUnion{gk_contour_set_union, GEOSUnion_r, ClipperLib::ctUnion};
constexpr Boolean kIntersection{gk_contour_set_intersection, GEOSIntersection_r,
                                ClipperLib::ctIntersection};
constexpr Boolean kDifference{gk_contour_set_difference, GEOSDifference_r,
                              ClipperLib::ctDifference};

// Flattening and conversion to Clipper paths happen before the timed turns, so the peers are timed
// on the Boolean and the handling of its result alone.
void RunBoolean(benchmark::State& state, const RibSet& a, const RibSet& b, const Boolean& op)
{
    GeosShapes g;
    GEOSGeometry* ga = g.Flat(a.get());
    GEOSGeometry* gb = g.Flat(b.get());
    const ClipperLib::Paths ca = bench::ClipperPaths(a.get(), kChordError);
    const ClipperLib::Paths cb = bench::ClipperPaths(b.get(), kChordError);
    int32_t sets = -1;
    bench::RunByTurns(
        state,
        [&] {
            GK_LIST* result = op.ours(a.get(), b.get(), nullptr, nullptr);
            // Overwritten on every pass; the counter shows the last one, or -1 if no list came
            // back.
            sets = result ? result->count : -1;
            FreeSets(result);
        },
        {{"geos", [&] { g.Consume(op.geos(g.geos.handle(), ga, gb)); }},
         {"clipper",
          [&] { benchmark::DoNotOptimize(bench::ClipperResultArea(op.clipper, ca, cb)); }}});
    state.counters["sets"] = sets;
}

// Two random star polygons of range(0) vertices each, their vertices at the
// same angles: each edge meets at most the one edge of the other star in
// its sector.
void RunStars(benchmark::State& state, const Boolean& op)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    const int n = static_cast<int>(state.range(0));
    const RibSet a = gk_test::polygon_region(gk_test::random_star(n, 1));
    const RibSet b = gk_test::polygon_region(gk_test::random_star(n, 2));
    RunBoolean(state, a, b, op);
}

void BM_StarUnion(benchmark::State& state)
{
    RunStars(state, kUnion);
}
BENCHMARK(BM_StarUnion)->UseManualTime()->Arg(500)->Arg(5000)->ArgName("vertices")->Unit(benchmark::kMillisecond);

void BM_StarDifference(benchmark::State& state)
{
    RunStars(state, kDifference);
}
BENCHMARK(BM_StarDifference)->UseManualTime()
    ->Arg(500)
    ->Arg(5000)
    ->ArgName("vertices")
    ->Unit(benchmark::kMillisecond);

// The same stars with the second turned by 0.3 rad against the first: the
// edges of long spikes cross those of many spikes of the other star, and
// the difference falls into hundreds of slivers.
void RunTurnedStars(benchmark::State& state, const Boolean& op)
{
    // Sectors average 2π/n rad, so the turn of 0.3 rad spans about 2.4 of them at 50 vertices and
    // about 239 at 5000. An edge can therefore meet more edges of the other star as n grows.
    const GkToleranceScope scope(kFactor, kUnitScale);
    const int n = static_cast<int>(state.range(0));
    const RibSet a = gk_test::polygon_region(gk_test::random_star(n, 1));
    const RibSet b = gk_test::polygon_region(gk_test::random_star(n, 2, 0.3));
    RunBoolean(state, a, b, op);
}

void BM_TurnedStarUnion(benchmark::State& state)
{
    RunTurnedStars(state, kUnion);
}
// Five sizes rather than two, to show how the time grows with the crossings as well as with the
// vertices.
BENCHMARK(BM_TurnedStarUnion)->UseManualTime()
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->ArgName("vertices")
    ->Unit(benchmark::kMillisecond);

void BM_TurnedStarDifference(benchmark::State& state)
{
    RunTurnedStars(state, kDifference);
}
BENCHMARK(BM_TurnedStarDifference)->UseManualTime()
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->ArgName("vertices")
    ->Unit(benchmark::kMillisecond);

void BM_TurnedStarIntersection(benchmark::State& state)
{
    RunTurnedStars(state, kIntersection);
}
BENCHMARK(BM_TurnedStarIntersection)->UseManualTime()
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(2000)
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
    // A bulge is the tangent of a quarter of the arc's angle: tan(90° / 4) = 0.4142. It is
    // positive for an arc that turns counter-clockwise, as this outline does.
    constexpr double kQuarter = 0.41421356237309503;  // bulge of a quarter circle
    // Eight corner points, with the first repeated as the ninth to close the outline. 2r must stay
    // below both sides, or neighbouring corners would overlap; 120 by 60 with r = 10 leaves a
    // bottom edge from 10 to 110.
    const GK_POINT pts[] = {{x0 + r, y0}, {x1 - r, y0}, {x1, y0 + r}, {x1, y1 - r},
                            {x1 - r, y1}, {x0 + r, y1}, {x0, y1 - r}, {x0, y0 + r},
                            {x0 + r, y0}};
    GK_CURVE* outline = gk_pline_new_from(pts, 9);
    auto* pline = static_cast<GK_PLINE*>(outline->data);
    // A vertex's bulge bends the segment that starts there. Odd vertices start the corners: 1 runs
    // from (x1 - r, y0) to (x1, y0 + r), and 7 closes the last corner at vertex 8. Even ones start
    // the straight sides.
    for (int i = 1; i < 8; i += 2)
        pline->vertices[i].bulge = kQuarter;
    // The bulges were written straight into the vertices after the curve was made, so its box is
    // worked out again before the region is built from it.
    gk_curve_update_box(outline);
    return gk_test::region_of(outline);
}

void BM_CirclesUnion(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    // The centres are about 60.8 apart, between the radii's difference of 10 and their sum of 90,
    // so the circles cross and the union is a single region.
    RunBoolean(state, Circle(0, 0, 50), Circle(60, 10, 40), kUnion);
}
BENCHMARK(BM_CirclesUnion)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RoundedRectangleMinusCircle(benchmark::State& state)
{
    const GkToleranceScope scope(kFactor, kUnitScale);
    // The circle shares its centre with the top right corner's arc, and its radius of 25 exceeds
    // the arc's 10, so the whole corner goes. The cut meets the top edge near x = 87.1 and the
    // right edge near y = 27.1.
    RunBoolean(state, RoundedRectangle(0, 0, 120, 60, 10), Circle(110, 50, 25), kDifference);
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
// A distance of 3 is less than the corner radius of 10, so the corners remain arcs both ways:
// radius 13 when grown, 7 when shrunk.
BENCHMARK(BM_RoundedRectangleOffset)->UseManualTime()->Arg(3)->Arg(-3)->ArgName("d")->Unit(benchmark::kMicrosecond);

}  // namespace
