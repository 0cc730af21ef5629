// The DXF library at drawing size: files of 100,000 and 1,000,000 entities
// (lines, arcs, circles, polylines with bulges, texts) read into a store,
// converted into entities and written back, against a bare pass over the
// same bytes that only splits group codes from values.
//
//   velmora_bench --benchmark_filter=Dxf

#include "BenchDxfDrawing.h"

#include "drawing/formats/DxfDrawing.h"
#include "drawing/formats/DxfLoader.h"
#include "drawing/formats/DxfSaveFile.h"
#include "drawing/formats/DxfStore.h"

#include "drawing/entities/TLXCurves.h"
#include "platform/Reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>

namespace {

using DrawingFile = BenchDxfDrawing;

const DrawingFile& FileOf(int entities) { return BenchDxfDrawing::Of(entities, DxfForm::WithTables); }

void SetCounters(benchmark::State& state, const DrawingFile& file)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.Size()));
    state.counters["entities"] = static_cast<double>(state.range(0));
}

void BM_DxfBarePass(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DxfBarePass(file.Path().c_str()));
    SetCounters(state, file);
}

// The bytes a store read from the file holds, on a thread of its own: the
// chunks that earlier stores of a thread leave for the next would hide them.
double StoreBytes(const DrawingFile& file)
{
    double bytes = 0.0;
    std::thread([&] {
        const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        DxfStorePtr store(DxfStoreCreate());
        DxfLoadFile(store.get(), 0, file.Path().c_str(), false);
        bytes = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before);
    }).join();
    return bytes;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration reads the file as the benchmark does and then takes the
// bare pass over it, outside the timing, so that a busy machine slows both
// alike: "x_bare" is the least read time over the least bare-pass time.
// `discard` drops what the read made, outside the timing too: freeing a
// drawing belongs to closing it, not to reading it.
template <typename Read, typename Discard>
void ReadByTurnsWithBarePass(benchmark::State& state, const DrawingFile& file, Read read, Discard discard)
{
    double least = std::numeric_limits<double>::infinity();
    double bare = least;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!read()) {
            state.SkipWithError("the file was not read");
            return;
        }
        least = std::min(least, SecondsSince(start));
        state.PauseTiming();
        discard();
        const auto bareStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DxfBarePass(file.Path().c_str()));
        bare = std::min(bare, SecondsSince(bareStart));
        state.ResumeTiming();
    }
    SetCounters(state, file);
    state.counters["x_bare"] = least / bare;
}

void BM_DxfReadIntoStore(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    DxfStorePtr store;
    ReadByTurnsWithBarePass(
        state, file,
        [&] {
            store.reset(DxfStoreCreate());
            return DxfLoadFile(store.get(), 0, file.Path().c_str(), false) != 0;
        },
        [&] { store.reset(); });
    state.counters["memory/file"] = StoreBytes(file) / static_cast<double>(file.Size());
}

void BM_DxfReadIntoEntities(benchmark::State& state)
{
    const DrawingFile& file = FileOf(static_cast<int>(state.range(0)));
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    std::unique_ptr<CTLXCurves> curves;
    ReadByTurnsWithBarePass(
        state, file,
        [&] {
            CDxfDrawing dxf;
            dxf.Create();
            curves = std::make_unique<CTLXCurves>();
            const bool converted = dxf.Load(file.Path().c_str(), false) && dxf.ConvertEntities(*curves, false);
            benchmark::DoNotOptimize(curves->GetCount());
            return converted;
        },
        [&] { curves.reset(); });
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
