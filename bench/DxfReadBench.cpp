#include "BenchDxfDrawing.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <numbers>
#include <string>

namespace {

constexpr int kVertices = 25000;

// A 25,000-vertex POLYLINE (a digitised outline) in a temporary folder,
// written once.
class PolylineDxf {
public:
    PolylineDxf()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        m_path = m_folder + "/outline.dxf";
        std::ofstream out(m_path, std::ios::binary);
        out << "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n";
        char vertex[96];
        for (int i = 0; i < kVertices; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kVertices;
            std::snprintf(vertex, sizeof vertex, "0\nVERTEX\n8\n0\n10\n%.6f\n20\n%.6f\n",
                          400.0 * std::cos(a), 60.0 * std::sin(a) + 2.0 * std::sin(40.0 * a));
            out << vertex;
        }
        out << "0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
        if (!out.flush())
            std::abort();
    }
    ~PolylineDxf()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_folder;
    std::string m_path;
};

// Reads every curve of the ENTITIES section per iteration; counts them.
void ReadAll(benchmark::State& state, const char* path)
{
    int32_t curves = 0;
    for (auto _ : state) {
        int32_t error = 0;
        GK_LIST* list = gk_dxf_read_curves(path, nullptr, nullptr, nullptr, &error);
        if (!list) {
            state.SkipWithError("the file could not be read");
            return;
        }
        curves = list->count;
        gk_list_free(list, gk_curve_free);
    }
    state.counters["curves"] = curves;
}

void BM_DxfReadPolyline25kVertices(benchmark::State& state)
{
    static const PolylineDxf file;
    ReadAll(state, file.Path());
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_DxfReadPolyline25kVertices)->Unit(benchmark::kMillisecond);

void BM_DxfReadSampleR12(benchmark::State& state)
{
    ReadAll(state, VELMORA_TEST_DATA_DIR "/dxf/sample_r12_ascii.dxf");
}
BENCHMARK(BM_DxfReadSampleR12)->Unit(benchmark::kMillisecond);

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The same pass as the DXF library's floor, over this file: the reader's
// time divided by this one is its ratio to the bare pass.
void BM_DxfR12BarePass(benchmark::State& state)
{
    const BenchDxfDrawing& file = BenchDxfDrawing::Of(static_cast<int>(state.range(0)), DxfForm::R12);
    for (auto _ : state)
        benchmark::DoNotOptimize(DxfBarePass(file.Path().c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_DxfR12BarePass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every curve of the file read into a list. "bytes/entity beyond curves" is
// what the read leaves held once the curve records themselves are freed
// (the list's nodes, and anything the reader kept). "x_bare" is the least
// read time over the least bare-pass time, both taken in every iteration so
// a busy machine slows both alike.
void BM_DxfR12ReadCurves(benchmark::State& state)
{
    const int entities = static_cast<int>(state.range(0));
    const BenchDxfDrawing& file = BenchDxfDrawing::Of(entities, DxfForm::R12);
    double beyond = 0.0;
    int32_t curves = 0;
    double read = std::numeric_limits<double>::infinity();
    double bare = read;
    // Walking the heap takes time of its own: it is measured outside the timing.
    size_t before = HeapInUse();
    for (auto _ : state) {
        int32_t error = 0;
        const auto start = std::chrono::steady_clock::now();
        GK_LIST* list = gk_dxf_read_curves(file.Path().c_str(), nullptr, nullptr, nullptr, &error);
        read = std::min(read, SecondsSince(start));
        if (!list) {
            state.SkipWithError("the file could not be read");
            return;
        }
        state.PauseTiming();
        curves = list->count;
        for (GK_NODE* n = gk_list_first(list); n; n = gk_node_next(n)) {
            gk_curve_free(static_cast<GK_CURVE*>(n->data));
            n->data = nullptr;
        }
        beyond = static_cast<double>(static_cast<int64_t>(HeapInUse() - before)) / entities;
        gk_list_free(list, nullptr);
        before = HeapInUse();
        const auto bareStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DxfBarePass(file.Path().c_str()));
        bare = std::min(bare, SecondsSince(bareStart));
        state.ResumeTiming();
    }
    state.counters["curves"] = curves;
    state.counters["bytes/entity beyond curves"] = beyond;
    state.counters["x_bare"] = read / bare;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
}
BENCHMARK(BM_DxfR12ReadCurves)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
