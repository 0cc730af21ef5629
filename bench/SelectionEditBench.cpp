// Moving a large selection as one undo step of the CAD view's edits, beside
// moving the same entities in a bare loop, and undoing it. What the step
// keeps is read from the heap before and after the move.

#include "cad/CommandTranscript.h"
#include "cad/edit/CadSelectionEdits.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Reporter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

// The drawing opened on n lines, the first `selected` of them selected.
void FillLines(CCadDrawing& drawing, int n, int selected)
{
    auto curves = std::make_unique<CTLXCurves>();
    for (int i = 0; i < n; ++i) {
        CTLXCurve& line = *curves->AddNew();
        line.SetLine(CPoint2D(i, 0), CPoint2D(i, 10), CTLXCurve::kLine);
        line.SetSelected(i < selected, 0);
    }
    drawing.SetCurves("", std::move(curves));
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_MoveSelectionAsOneStep(benchmark::State& state)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CCadDrawing drawing;
    CCommandTranscript transcript("Command: ");
    CCadSelectionEdits edits(drawing, transcript);
    const int n = static_cast<int>(state.range(0));
    FillLines(drawing, n, n);
    // The first move's step is all the heap keeps of it.
    const size_t before = HeapInUse();
    edits.MoveSelection(1.0, 1.0);
    const double kept = static_cast<double>(HeapInUse()) - static_cast<double>(before);
    drawing.Undo();
    for (auto _ : state) {
        edits.MoveSelection(1.0, 1.0);
        state.PauseTiming();
        // Only the newest step stays, so that each move keeps what it alone adds.
        drawing.Undo();
        state.ResumeTiming();
    }
    state.counters["undo_bytes_per_entity"] = kept / n;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MoveSelectionAsOneStep)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MoveSelectionBareLoop(benchmark::State& state)
{
    CCadDrawing drawing;
    const int n = static_cast<int>(state.range(0));
    FillLines(drawing, n, n);
    CTLXCurves& curves = *drawing.GetCurves();
    for (auto _ : state) {
        for (int i = 0; i < curves.GetCount(); ++i)
            if (CTLXCurve& entity = *curves.GetItem(i); entity.IsSelected())
                entity.MoveBy(1.0, 1.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MoveSelectionBareLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UndoMoveSelection(benchmark::State& state)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CCadDrawing drawing;
    CCommandTranscript transcript("Command: ");
    CCadSelectionEdits edits(drawing, transcript);
    const int n = static_cast<int>(state.range(0));
    FillLines(drawing, n, n);
    for (auto _ : state) {
        state.PauseTiming();
        edits.MoveSelection(1.0, 1.0);
        state.ResumeTiming();
        drawing.Undo();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UndoMoveSelection)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
