// Vertex and edge indexes and hole closing on closed grid cubes of 100,000
// and 1,000,000 facets with one square face cell missing: ten times the
// facets should cost at most thirteen times the time. peak_mb is the
// process's peak resident size after the run.

#include "MeshBoxes.h"

#include "view3d/EdgeIndex.h"
#include "view3d/VertexIndex.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_VertexAndEdgeIndex(benchmark::State& state)
{
    CFacet3DArray facets;
    bench::AddGridCube(facets, bench::GridFor(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        CVertexIndex vertices;
        vertices.Build(facets);
        CEdgeIndex edges;
        edges.Build(facets, CEdgeIndex::kEndPointKeys);
        int open = 0, misoriented = 0, overshared = 0;
        benchmark::DoNotOptimize(edges.Check(open, misoriented, overshared));
        benchmark::DoNotOptimize(vertices.GetVertexCount());
    }
    state.counters["facets"] = static_cast<double>(facets.GetSize());
    state.counters["peak_mb"] = PeakResidentMb();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * facets.GetSize());
}
BENCHMARK(BM_VertexAndEdgeIndex)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_MakeClosedFillsAHole(benchmark::State& state)
{
    CFacet3DArray cube;
    bench::AddGridCube(cube, bench::GridFor(static_cast<int>(state.range(0))));
    cube.RemoveAt(1);
    cube.RemoveAt(0);
    bool closed = false;
    for (auto _ : state) {
        state.PauseTiming();
        CFacet3DArray facets;
        facets.Append(cube);
        state.ResumeTiming();
        closed = facets.MakeClosed();
        benchmark::DoNotOptimize(closed);
    }
    if (!closed)
        state.SkipWithError("the hole was not closed");
    state.counters["facets"] = static_cast<double>(cube.GetSize());
    state.counters["peak_mb"] = PeakResidentMb();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * cube.GetSize());
}
BENCHMARK(BM_MakeClosedFillsAHole)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
