// The packed vertex blocks of a scene mesh (smooth normals over every
// vertex) and of a mesh instance (shallow folds blended, feature edges) at
// 100,000 and 1,000,000 facets: the cost should grow near n log n.

#include "view3d/Mesh3D.h"
#include "view3d/MeshInstance3D.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A wavy sheet of side x side quads, two facets each.
void AddWavySheet(CFacet3DArray& facets, int side)
{
    const auto at = [](int i, int j) {
        return CPoint3D(i, j, 3 * std::sin(i * 0.05) * std::cos(j * 0.07));
    };
    facets.Reserve(2 * side * side);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            facets.AddNew()->SetCorners(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            facets.AddNew()->SetCorners(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

int SideFor(int64_t facets)
{
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(facets) / 2)));
}

void BM_MeshVertexBlock(benchmark::State& state)
{
    CMesh3D mesh;
    AddWavySheet(mesh.m_facets, SideFor(state.range(0)));
    for (auto _ : state) {
        mesh.FreeBlocks();
        benchmark::DoNotOptimize(mesh.BuildVertexBlock(255));
    }
    state.SetItemsProcessed(state.iterations() * mesh.m_facets.GetSize());
}
BENCHMARK(BM_MeshVertexBlock)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_InstanceVertexBlockAndEdges(benchmark::State& state)
{
    CFacet3DArray facets;
    AddWavySheet(facets, SideFor(state.range(0)));
    CMeshInstance3D instance;
    instance.m_edgeLines = 0;
    instance.SetFacetsFrom(facets);
    instance.m_edgeLines = 1;
    for (auto _ : state) {
        instance.FreeBlocks();
        instance.BuildEdges();
        benchmark::DoNotOptimize(instance.BuildVertexBlock(255));
    }
    state.SetItemsProcessed(state.iterations() * facets.GetSize());
}
BENCHMARK(BM_InstanceVertexBlockAndEdges)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
