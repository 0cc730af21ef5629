// One tick of a CAD view's 100 ms timer with nothing due, in a real CAD
// window over drawings of 1,000 and 1,000,000 entities: every step is a
// flag or time test, so the cost must not grow with the drawing. The
// instruction counts are compared under callgrind, with valgrind
// --tool=callgrind --toggle-collect='CViewCadWindow::OnTimer*' and
// --benchmark_filter=BM_CadViewTimerTickNothingDue.
#include "BenchCadWindow.h"
#include "ScatteredCurves.h"

#include "drawing/document/CadDrawing.h"
#include "platform/Reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_CadViewTimerTickNothingDue(benchmark::State& state)
{
    EnsureWidgetApplication();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    BenchCadWindow window("Velmora timer bench");
    if (window.Error()) {
        state.SkipWithError(window.Error());
        return;
    }
    CDocCad* document = window.document;
    CViewCadWindow* view = window.view;
    FillScatteredCurves(*document->GetDrawing().GetCurves(), static_cast<int>(state.range(0)), 10000.0, 7,
                        [](CTLXCurve&, int) {});
    QApplication::processEvents();
    // Active, with a zoom history sampled just now: nothing is due.
    view->Timer().viewActive = true;
    view->OnTimer(CCadViewTimer::kFastTimer);
    for (auto _ : state)
        view->OnTimer(CCadViewTimer::kFastTimer);
    state.counters["entities"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CadViewTimerTickNothingDue)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
