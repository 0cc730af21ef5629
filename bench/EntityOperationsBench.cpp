// Entity operations at the sizes the program meets: joining drawings of
// loose segments, splitting rib outlines and extruding outlines for the 3D
// preview.

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TessellationRequest.h"

#include "view3d/Polyline3DList.h"

#include "core/SortedDoubleArray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct Segment
{
    double x1, y1, x2, y2;
};

// n segments in random chains of 1 to 40 links, each chain a random walk
// from its own start, listed in random order and direction.
std::vector<Segment> RandomChains(int n, uint32_t seed)
{
    // The fixed seed makes runs with the same standard library join the same segments.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, 1e5);
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi);
    std::uniform_int_distribution<int> links(1, 40);
    std::vector<Segment> segments;
    segments.reserve(n);
    while (static_cast<int>(segments.size()) < n) {
        double x = place(random), y = place(random);
        // The second test cuts the last chain short, so the result holds exactly n segments.
        for (int k = links(random); k > 0 && static_cast<int>(segments.size()) < n; --k) {
            const double a = turn(random);
            const double nx = x + 5.0 * std::cos(a), ny = y + 5.0 * std::sin(a);
            segments.push_back({x, y, nx, ny});
            // The next link starts from the very doubles this one ended on, so neighbours in a
            // chain meet exactly, well inside the 1e-7 given to JoinCurves.
            x = nx;
            y = ny;
        }
    }
    std::shuffle(segments.begin(), segments.end(), random);
    // Half the segments end up running against their chain. The braces build a whole new Segment
    // before the assignment, so no coordinate is overwritten while it is still to be read.
    for (size_t i = 0; i < segments.size(); i += 2)
        segments[i] = {segments[i].x2, segments[i].y2, segments[i].x1, segments[i].y1};
    return segments;
}

void BM_JoinCurves(benchmark::State& state)
{
    const std::vector<Segment> segments = RandomChains(static_cast<int>(state.range(0)), 7);
    for (auto _ : state) {
        // Each iteration needs its own set of loose segments; building it and freeing the result
        // stay outside the timing.
        state.PauseTiming();
        auto curves = std::make_unique<CTLXCurves>();
        for (const Segment& s : segments)
            curves->AddNew()->SetLine({s.x1, s.y1}, {s.x2, s.y2}, CTLXCurve::kLine);
        state.ResumeTiming();
        benchmark::DoNotOptimize(curves->JoinCurves(1e-7));
        state.PauseTiming();
        curves.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_JoinCurves)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// A rib outline of about `vertices` vertices: an airfoil-like closed curve
// whose nose is a run of arc spans.
void RibOutline(CTLXCurve& rib, int vertices)
{
    // For 2000 vertices this gives 200 arcs and 1800 lines: the lines take t up to 1.8 pi, the
    // arcs cover the last 0.2 pi in steps of 0.001 pi.
    const int arcs = vertices / 10;
    const int lines = vertices - arcs;
    rib.BeginPolyline(200.0, 0.0);
    for (int i = 1; i <= lines; ++i) {
        const double t = 2 * kPi * i / (lines + arcs);
        const double x = 100.0 + 100.0 * std::cos(t);
        const double y = 14.0 * std::sin(t) * (0.6 + 0.4 * std::cos(t / 2));
        rib.AppendVertex(x, y);
    }
    CPoint2D end;
    rib.GetEndPointRec(1, end);
    // The nose: small arcs back round to the start.
    const double step = (2 * kPi - 2 * kPi * lines / (lines + arcs)) / arcs;
    double angle = 2 * kPi * lines / (lines + arcs);
    for (int k = 0; k < arcs; ++k) {
        const double next = angle + step;
        const double x = 100.0 + 100.0 * std::cos(next);
        const double y = 14.0 * std::sin(next) * (0.6 + 0.4 * std::cos(next / 2));
        // The middle point is the chord's midpoint raised by 0.01, which takes it off any chord
        // that is not vertical and so gives a shallow arc. Each arc starts at the point kept in
        // end, so the spans stay connected.
        rib.AppendArc3P(end, {(end.x + x) / 2, (end.y + y) / 2 + 0.01}, {x, y});
        end = {x, y};
        angle = next;
    }
}

void BM_SplitRibOutline(benchmark::State& state)
{
    CTLXCurve rib(1);
    RibOutline(rib, 2000);
    const int spans = rib.GetSegmentCount();
    CSortedDoubleArray positions;
    const int cuts = static_cast<int>(state.range(0));
    for (int k = 0; k < cuts; ++k) {
        // Spreads the cuts evenly by integer division: with 2000 spans, 2 cuts fall in spans 0 and
        // 1000, and 100 cuts in every 20th span. The result stays below spans.
        const int span = (k * spans) / cuts;
        // The pointer slot carries the span number itself, not an address, so it must not be
        // dereferenced. The value span + 0.5 puts the cut halfway along that span.
        positions.InsertSorted(reinterpret_cast<void*>(static_cast<intptr_t>(span)), span + 0.5, 0);
    }
    for (auto _ : state) {
        CTLXCurves pieces;
        benchmark::DoNotOptimize(rib.SplitAtParameters(pieces, positions, 0));
    }
}
BENCHMARK(BM_SplitRibOutline)->Arg(2)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_KeepBetweenOnRibOutline(benchmark::State& state)
{
    CTLXCurve rib(1);
    RibOutline(rib, 2000);
    for (auto _ : state) {
        CTLXCurve work(2);
        // Works on a fresh copy so that the rib stays whole for the next iteration; the copying is
        // part of the measured time.
        work.CopyFrom(rib);
        benchmark::DoNotOptimize(work.KeepBetween(100, 100.25, 1700, 1700.75));
    }
}
BENCHMARK(BM_KeepBetweenOnRibOutline)->Unit(benchmark::kMillisecond);

// A region of about 10,000 vertices with 50 holes, both caps and walls.
void BM_TessellateRegion(benchmark::State& state)
{
    CTLXCurve outline(-1);
    outline.BeginPolyline(1000.0, 0.0);
    for (int i = 1; i < 10000; ++i) {
        const double t = 2 * kPi * i / 10000;
        const double r = 1000.0 + 20.0 * std::sin(37 * t);
        outline.AppendVertex(r * std::cos(t), r * std::sin(t));
    }
    // The loop stops one step short of the full turn, and the starting point is repeated here
    // literally, so the outline closes without rounding error.
    outline.AppendVertex(1000.0, 0.0);
    CTLXCurve region(1);
    region.MakeRegionFromCurve(outline);
    for (int k = 0; k < 50; ++k) {
        CTLXCurve hole(-1);
        const double cx = -600.0 + 170.0 * (k % 10), cy = -400.0 + 170.0 * (k / 10);
        hole.BeginPolyline(cx + 40.0, cy);
        // Two half turns make the circle: the first starts at angle 0, where the polyline began,
        // and the second at pi, each sweeping pi.
        hole.AppendArcSpan(cx, cy, 40.0, 0.0, kPi, 1, false);
        hole.AppendArcSpan(cx, cy, 40.0, kPi, kPi, 1, false);
        region.AddRegionHole(hole, false, false, 0.0);
    }
    CTessellationRequest request;
    request.height = 3.0;
    request.bottomCap = true;
    request.topCap = true;
    for (auto _ : state) {
        CPolyline3DList list;
        // The list lives for one iteration only, so the shared request must be pointed at the new
        // one before each call.
        request.target = &list;
        benchmark::DoNotOptimize(region.Tessellate(request));
    }
}
BENCHMARK(BM_TessellateRegion)->Unit(benchmark::kMillisecond);

}  // namespace
