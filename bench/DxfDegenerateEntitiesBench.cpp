// A DXF import where every other entity has no geometry (arcs of radius 0):
// the import drops those, and the time must grow with the file, not with
// its square.
//
//   velmora_bench --benchmark_filter=DxfDegenerate

#include "drawing/formats/DxfDrawing.h"

#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// Writes a temporary DXF file of alternating lines and zero-radius arcs, loads it once per run and
// times only the conversion into curves. The file for a given size is made on first request,
// shared by later runs of that size and deleted with its folder at program exit. Each timed pass
// converts into a fresh list and checks that exactly half the entities came through.
class DegenerateDrawing {
public:
    explicit DegenerateDrawing(int entities)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-dxf-degenerate-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        std::ofstream out(Path(), std::ios::binary);
        out << "0\nSECTION\n2\nENTITIES\n";
        char entity[256];
        for (int i = 0; i < entities; ++i) {
            // A thousand entities to a row, 10 apart: entity 2500 starts at x 5000, y 20. Lines
            // are 5 long, so neighbours do not touch.
            const double x = (i % 1000) * 10.0;
            const double y = (i / 1000) * 10.0;
            if (i % 2 == 0)
                std::snprintf(entity, sizeof entity, "0\nLINE\n10\n%.3f\n20\n%.3f\n11\n%.3f\n21\n%.3f\n", x, y, x + 5, y);
            else
                std::snprintf(entity, sizeof entity, "0\nARC\n10\n%.3f\n20\n%.3f\n40\n0\n50\n0\n51\n90\n", x, y);
            out << entity;
        }
        out << "0\nENDSEC\n0\nEOF\n";
    }
    ~DegenerateDrawing()
    {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    // A copy would delete the same folder a second time.
    DegenerateDrawing(const DegenerateDrawing&) = delete;
    DegenerateDrawing& operator=(const DegenerateDrawing&) = delete;

    std::string Path() const { return m_folder + "/degenerate.dxf"; }

    static const DegenerateDrawing& Of(int entities)
    {
        static std::map<int, std::unique_ptr<DegenerateDrawing>> files;
        // A new size inserts a null pointer here, which the next lines fill.
        auto& file = files[entities];
        if (!file)
            file = std::make_unique<DegenerateDrawing>(entities);
        return *file;
    }

private:
    std::string m_folder;
};

void BM_DxfDegenerateEntitiesDropped(benchmark::State& state)
{
    const DegenerateDrawing& file = DegenerateDrawing::Of(static_cast<int>(state.range(0)));
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    CDxfDrawing dxf;
    dxf.Create();
    if (!dxf.Load(file.Path().c_str(), false)) {
        state.SkipWithError("the file was not read");
        return;
    }
    for (auto _ : state) {
        CTLXCurves curves;
        // Even indices are lines, so 300000 entities must give 150000 curves. An odd argument
        // would give one more than half and fail.
        if (!dxf.ConvertEntities(curves, false) || curves.GetCount() != state.range(0) / 2)
            state.SkipWithError("the entities were not converted");
        // Emptied with the clock stopped, because the list's destructor runs after timing resumes.
        state.PauseTiming();
        curves.RemoveEntities();
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_DxfDegenerateEntitiesDropped)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
