// The drawing stream at size: drawings of 10,000 and 100,000 polylines saved
// to and loaded from memory and a disk file (MB/s), the CAD drawing file
// saved and opened by turns with writing and reading its bytes, a layer
// table of 50,000 layers through its own file, and one-entity undo steps in
// drawings of 10,000 to 1,000,000 polylines.
//
//   velmora_bench --benchmark_filter='Drawing|Layers|Undo'

#include "drawing/document/CadDrawing.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/UndoStep.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include "geomlib/gk_curve.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/SafeFileWriter.h"

#include "support/TestFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kVerticesEach = 20;

// A sheet of small zig-zag polylines laid out on a grid.
void Fill(CTLXCurves& drawing, int entities)
{
    std::vector<GK_POINT> pts(kVerticesEach);
    for (int e = 0; e < entities; ++e) {
        const double x0 = 25.0 * (e % 100), y0 = 25.0 * (e / 100);
        for (int i = 0; i < kVerticesEach; ++i)
            pts[i] = {x0 + i, y0 + 3.0 * std::sin(0.7 * i + e)};
        drawing.AddNew()->SetGeometry(gk_pline_new_from(pts.data(), kVerticesEach), false,
                                      CTLXCurve::kPolyline);
    }
}


const TestFolder& Folder()
{
    static const TestFolder folder;
    return folder;
}

std::vector<uint8_t> SavedBytes(int entities)
{
    CTLXCurves drawing;
    Fill(drawing, entities);
    CMemFile file;
    if (drawing.Save(file, StreamPurpose::DiskImage) != 1)
        std::abort();
    return file.Detach();
}

void SetRates(benchmark::State& state, size_t bytes)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_DrawingSaveToMemory(benchmark::State& state)
{
    CTLXCurves drawing;
    Fill(drawing, static_cast<int>(state.range(0)));
    uint64_t bytes = 0;
    for (auto _ : state) {
        CMemFile file;
        if (drawing.Save(file, StreamPurpose::DiskImage) != 1) {
            state.SkipWithError("the drawing could not be saved");
            return;
        }
        bytes = file.GetLength();
    }
    SetRates(state, bytes);
}
BENCHMARK(BM_DrawingSaveToMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Written as a save writes: a new file beside the target, renamed over it.
void BM_DrawingSaveToDisk(benchmark::State& state)
{
    CTLXCurves drawing;
    Fill(drawing, static_cast<int>(state.range(0)));
    const std::string path = Folder() / "saved.tlk";
    for (auto _ : state) {
        CSafeFileWriter file(path.c_str());
        if (drawing.Save(file, StreamPurpose::DiskImage) != 1) {
            state.SkipWithError("the drawing could not be saved");
            return;
        }
        file.Commit();
    }
    SetRates(state, std::filesystem::file_size(path));
}
BENCHMARK(BM_DrawingSaveToDisk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DrawingLoadFromMemory(benchmark::State& state)
{
    const std::vector<uint8_t> saved = SavedBytes(static_cast<int>(state.range(0)));
    // Made once: copying the bytes into a new file is no part of loading.
    CMemFile file(saved);
    for (auto _ : state) {
        file.SeekToBegin();
        CTLXCurves drawing;
        if (!drawing.Load(file, StreamPurpose::DiskImage)) {
            state.SkipWithError("the drawing could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(drawing.GetCount());
    }
    SetRates(state, saved.size());
}
BENCHMARK(BM_DrawingLoadFromMemory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DrawingLoadFromDisk(benchmark::State& state)
{
    const std::vector<uint8_t> saved = SavedBytes(static_cast<int>(state.range(0)));
    const std::string path = Folder() / "load.tlk";
    {
        CSafeFileWriter file(path.c_str());
        file.Write(saved.data(), static_cast<unsigned>(saved.size()));
        file.Commit();
    }
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeRead);
        CTLXCurves drawing;
        if (!drawing.Load(file, StreamPurpose::DiskImage)) {
            state.SkipWithError("the drawing could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(drawing.GetCount());
    }
    SetRates(state, saved.size());
}
BENCHMARK(BM_DrawingLoadFromDisk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A layer table saved to its file and read back.
void BM_Layers50kSaveAndLoad(benchmark::State& state)
{
    constexpr int kLayers = 50000;
    CTLXLayers layers;
    char name[32];
    for (int i = 1; i < kLayers; ++i) {
        std::snprintf(name, sizeof name, "Rib_%05d", i);
        layers.AddLayer(CTLXLayer(name));
    }
    const std::string path = Folder() / "layers.lay";
    for (auto _ : state) {
        CTLXLayers read;
        if (!layers.SaveToFile(path.c_str()) || !read.LoadFromFile(path.c_str()) ||
            read.GetCount() != kLayers) {
            state.SkipWithError("the layers did not come back");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLayers);
    state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(std::filesystem::file_size(path)));
}
// A CAD drawing of 100,000 polylines saved as its file and opened again;
// range 0 is 1 for the compressed file.
void BM_CadDrawingFileSaveAndLoad(benchmark::State& state)
{
    const bool compressed = state.range(0) == 1;
    CCadDrawing drawing;
    auto curves = std::make_unique<CTLXCurves>();
    Fill(*curves, 100000);
    drawing.SetCurves("bench", std::move(curves));
    const std::string path = Folder() / (compressed ? "file-z.kv1" : "file.kv1");
    int64_t bytes = 0;
    for (auto _ : state) {
        if (drawing.SaveToFile(path.c_str(), compressed) != 1)
            std::abort();
        CCadDrawing opened;
        if (opened.LoadFromFile(path.c_str()) != 1)
            std::abort();
        bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    }
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_CadDrawingFileSaveAndLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The yardstick of a file save and open: the same bytes written as a new
// file renamed over the old one, then read back, with bare system calls.
void WriteAndReadBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& back)
{
    const std::string temp = path + ".new";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    constexpr size_t kPiece = size_t{1} << 20;
    for (size_t done = 0; out >= 0 && done < bytes.size(); done += kPiece)
        if (::write(out, bytes.data() + done, std::min(kPiece, bytes.size() - done)) < 0)
            std::abort();
    if (out < 0 || ::close(out) != 0 || ::rename(temp.c_str(), path.c_str()) != 0)
        std::abort();
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    back.resize(bytes.size());
    size_t done = 0;
    for (ssize_t got = 1; in >= 0 && got > 0 && done < back.size(); done += static_cast<size_t>(got))
        got = ::read(in, back.data() + done, std::min(kPiece, back.size() - done));
    ::close(in);
    if (done != bytes.size())
        std::abort();
}

// The CAD drawing file of 100,000 polylines saved and opened, by turns with
// writing and reading its bytes (range 0: 1 for the compressed file); the
// counters give both times and their ratio.
void BM_CadDrawingFileAgainstItsBytes(benchmark::State& state)
{
    const bool compressed = state.range(0) == 1;
    CCadDrawing drawing;
    auto curves = std::make_unique<CTLXCurves>();
    Fill(*curves, 100000);
    drawing.SetCurves("bench", std::move(curves));
    const std::string path = Folder() / (compressed ? "turns-z.kv1" : "turns.kv1");
    if (drawing.SaveToFile(path.c_str(), compressed) != 1)
        std::abort();
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    {
        CFile file(path.c_str(), CFile::modeRead);
        if (file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) != bytes.size())
            std::abort();
    }
    const std::string yardstick = Folder() / "turns-bytes.kv1";
    std::vector<uint8_t> back;
    using Clock = std::chrono::steady_clock;
    double ours = 0.0;
    double theirs = 0.0;
    std::unique_ptr<CCadDrawing> opened;
    for (auto _ : state) {
        // Closing the drawing opened last is no part of saving or opening.
        opened.reset();
        const auto start = Clock::now();
        if (drawing.SaveToFile(path.c_str(), compressed) != 1)
            std::abort();
        opened = std::make_unique<CCadDrawing>();
        if (opened->LoadFromFile(path.c_str()) != 1)
            std::abort();
        const auto middle = Clock::now();
        WriteAndReadBytes(yardstick, bytes, back);
        benchmark::DoNotOptimize(back.data());
        const auto end = Clock::now();
        ours += std::chrono::duration<double, std::milli>(middle - start).count();
        theirs += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / rounds;
    state.counters["bytes_ms"] = theirs / rounds;
    state.counters["ratio"] = ours / theirs;
    state.counters["file_MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_CadDrawingFileAgainstItsBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A CAD drawing of that many polylines and the command that recolours a few
// of them, recorded as a kind of change that copies the entities.
class EntityEdits {
public:
    EntityEdits(int entities, int edited)
    {
        auto curves = std::make_unique<CTLXCurves>();
        Fill(*curves, entities);
        m_drawing.SetCurves("bench", std::move(curves));
        for (int i = 0; i < edited; ++i)
            m_edited.push_back(m_drawing.GetCurves()->GetItem(entities / 2 + i));
    }
    void Command()
    {
        CDrawingCommit commit(m_drawing, CUndoStep::kModify);
        const int16_t color = int16_t(m_color++ % 7 + 1);
        for (CTLXCurve* entity : m_edited) {
            commit.Step().SaveObject(*entity, static_cast<int32_t>(m_edited.size()));
            entity->SetColor(color);
        }
        commit.Push("Colour");
    }
    CCadDrawing& Drawing() { return m_drawing; }

private:
    CCadDrawing m_drawing;
    std::vector<CTLXCurve*> m_edited;
    int m_color = 0;
};

// One command's step: its time and what the step keeps (it must not copy the drawing).
void UndoStepOfEntityEdit(benchmark::State& state, int edited)
{
    EntityEdits edits(static_cast<int>(state.range(0)), edited);
    edits.Command();
    const size_t before = HeapInUse();
    edits.Command();
    const double stepBytes = double(HeapInUse()) - double(before);
    for (auto _ : state)
        edits.Command();
    state.counters["step_bytes"] = stepBytes;
}
void BM_UndoStepOfOneEntityEdit(benchmark::State& state)
{
    UndoStepOfEntityEdit(state, 1);
}
BENCHMARK(BM_UndoStepOfOneEntityEdit)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Twenty copies fill a slot that is compressed, on the history's worker.
void BM_UndoStepOfTwentyEntityEdit(benchmark::State& state)
{
    UndoStepOfEntityEdit(state, 20);
}
BENCHMARK(BM_UndoStepOfTwentyEntityEdit)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The newest of a few such steps undone and redone.
void BM_UndoRedoOfOneEntityEdit(benchmark::State& state)
{
    EntityEdits edits(static_cast<int>(state.range(0)), 1);
    for (int i = 0; i < 3; ++i)
        edits.Command();
    for (auto _ : state) {
        edits.Drawing().Undo();
        edits.Drawing().Redo();
    }
}
BENCHMARK(BM_UndoRedoOfOneEntityEdit)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Layers50kSaveAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
