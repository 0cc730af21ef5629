// The DXF library at drawing size: files of 100,000 and 1,000,000 entities
// (lines, arcs, circles, polylines with bulges, texts) read into a store,
// converted into entities and written back, against a bare pass over the
// same bytes that only splits group codes from values.
//
//   velmora_bench --benchmark_filter=Dxf

#include "drawing/files/DxfDrawing.h"
#include "drawing/files/DxfLoader.h"
#include "drawing/files/DxfSaveFile.h"
#include "drawing/files/DxfStore.h"

#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

// One file per entity count, written once into a temporary folder.
class DrawingFile {
public:
    explicit DrawingFile(int entities)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-dxf-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        m_path = m_folder + "/drawing.dxf";
        Write(entities);
    }
    ~DrawingFile()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    const std::string& Path() const { return m_path; }
    std::string Folder() const { return m_folder; }
    uint64_t Size() const { return std::filesystem::file_size(m_path); }

private:
    void Write(int entities)
    {
        std::ofstream out(m_path, std::ios::binary);
        out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n"
               "40\n0.0\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nParts\n70\n0\n62\n3\n6\nCONTINUOUS\n"
               "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        char entity[512];
        for (int i = 0; i < entities; ++i) {
            const double x = (i % 1000) * 10.0;
            const double y = (i / 1000) * 10.0;
            switch (i % 5) {
            case 0:
                std::snprintf(entity, sizeof entity, "0\nLINE\n8\nParts\n10\n%.6f\n20\n%.6f\n30\n0.0\n11\n%.6f\n21\n%.6f\n31\n0.0\n",
                              x, y, x + 7.5, y + 2.5);
                break;
            case 1:
                std::snprintf(entity, sizeof entity, "0\nARC\n8\nParts\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n3.25\n50\n15.0\n51\n200.0\n",
                              x, y);
                break;
            case 2:
                std::snprintf(entity, sizeof entity, "0\nCIRCLE\n8\nParts\n62\n1\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n2.5\n", x, y);
                break;
            case 3:
                std::snprintf(entity, sizeof entity,
                              "0\nLWPOLYLINE\n8\nParts\n90\n4\n70\n1\n10\n%.6f\n20\n%.6f\n42\n0.414214\n10\n%.6f\n20\n%.6f\n"
                              "10\n%.6f\n20\n%.6f\n42\n-0.2\n10\n%.6f\n20\n%.6f\n",
                              x, y, x + 5, y, x + 5, y + 5, x, y + 5);
                break;
            default:
                std::snprintf(entity, sizeof entity, "0\nTEXT\n8\nParts\n10\n%.6f\n20\n%.6f\n30\n0.0\n40\n2.5\n1\nRib %d\n",
                              x, y, i);
                break;
            }
            out << entity;
        }
        out << "0\nENDSEC\n0\nEOF\n";
        if (!out.flush())
            std::abort();
    }

    std::string m_folder;
    std::string m_path;
};

DrawingFile& FileOf(int entities)
{
    static std::map<int, std::unique_ptr<DrawingFile>> files;
    auto& file = files[entities];
    if (!file)
        file = std::make_unique<DrawingFile>(entities);
    return *file;
}

void SetCounters(benchmark::State& state, const DrawingFile& file)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
    state.counters["entities"] = static_cast<double>(state.range(0));
}

// Splits the bytes into lines and pairs, touching nothing else: the floor
// any reader of the format stands on.
void BM_DxfBarePass(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.Path().c_str(), "rb");
        uint64_t lines = 0;
        uint64_t codes = 0;
        int code = 0;
        bool atCode = true;
        while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), in)) {
            for (size_t i = 0; i < n; ++i) {
                const char c = buffer[i];
                if (c == '\n') {
                    ++lines;
                    codes += atCode ? static_cast<uint64_t>(code) : 0;
                    code = 0;
                    atCode = !atCode;
                } else if (atCode && c >= '0' && c <= '9') {
                    code = code * 10 + (c - '0');
                }
            }
        }
        std::fclose(in);
        benchmark::DoNotOptimize(lines + codes);
    }
    SetCounters(state, file);
}

void BM_DxfReadIntoStore(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    double storeBytes = 0.0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        DxfStorePtr store(DxfStoreCreate());
        if (!DxfLoadFile(store.get(), 0, file.Path().c_str(), false))
            state.SkipWithError("the file was not read");
        storeBytes = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before);
    }
    SetCounters(state, file);
    state.counters["memory/file"] = storeBytes / static_cast<double>(file.Size());
}

void BM_DxfReadIntoEntities(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    for (auto _ : state) {
        CDxfDrawing dxf;
        dxf.Create();
        CTLXCurves curves;
        if (!dxf.Load(file.Path().c_str(), false) || !dxf.ConvertEntities(curves, false))
            state.SkipWithError("the file was not converted");
        benchmark::DoNotOptimize(curves.GetCount());
    }
    SetCounters(state, file);
}

void BM_DxfWriteStore(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    DxfStorePtr store(DxfStoreCreate());
    DxfLoadFile(store.get(), 0, file.Path().c_str(), false);
    const std::string out = file.Folder() + "/written.dxf";
    for (auto _ : state) {
        if (!DxfSaveFile(store.get(), out.c_str(), false))
            state.SkipWithError("the file was not written");
    }
    SetCounters(state, file);
}

BENCHMARK(BM_DxfBarePass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadIntoStore)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfReadIntoEntities)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfWriteStore)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
