// Saving and loading a scene of a million triangles, packed, beside writing
// and reading its bytes with nothing else to do.

#include "MeshBoxes.h"

#include "view3d/Scene3D.h"

#include "platform/File.h"

#include "support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// 12 k^2 triangles in one mesh; k = 289 gives 1,002,252.
void FillScene(CScene3D& scene, int k)
{
    CMesh3D* mesh = scene.m_groups.FindGroup("Ribs", true)->m_meshes.AddNew();
    mesh->m_color = 0x0000FF;
    bench::AddGridCube(mesh->m_facets, k);
    scene.UpdateBounds();
}

void BM_SceneFileSaveLoad(benchmark::State& state)
{
    TestFolder folder;
    CScene3D scene;
    FillScene(scene, static_cast<int>(state.range(0)));
    const std::string path = folder / "scene.s3v";
    scene.Save(path.c_str(), 1);  // builds the packed blocks once
    for (auto _ : state) {
        scene.Save(path.c_str(), 1);
        CScene3D loaded;
        benchmark::DoNotOptimize(loaded.Load(path.c_str()));
    }
    state.SetLabel("12 k^2 triangles");
}
BENCHMARK(BM_SceneFileSaveLoad)->Arg(289)->Unit(benchmark::kMillisecond);

// The same bytes written and read back in one piece.
void BM_SceneFileBytesOnly(benchmark::State& state)
{
    TestFolder folder;
    CScene3D scene;
    FillScene(scene, static_cast<int>(state.range(0)));
    const std::string path = folder / "scene.s3v";
    scene.Save(path.c_str(), 1);
    const std::string bytes = ReadBytes(path);
    std::vector<char> back(bytes.size());
    for (auto _ : state) {
        {
            CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            out.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
            out.Close();
        }
        CFile in(path.c_str(), CFile::modeRead);
        benchmark::DoNotOptimize(in.Read(back.data(), static_cast<unsigned>(back.size())));
    }
}
BENCHMARK(BM_SceneFileBytesOnly)->Arg(289)->Unit(benchmark::kMillisecond);

}  // namespace
