// One tick of a CAD view's 100 ms timer with nothing due, in a real CAD
// window over drawings of 1,000 and 1,000,000 entities: every step is a
// flag or time test, so the cost must not grow with the drawing. The
// instruction counts are compared under callgrind, with valgrind
// --tool=callgrind --toggle-collect='CViewCadWindow::OnTimer*' and
// --benchmark_filter=BM_CadViewTimerTickNothingDue.
#include "ScatteredCurves.h"

#include "cad/ui/CadDocTemplate.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadWindow.h"
#include "drawing/document/CadDrawing.h"
#include "platform/Reporter.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_CadViewTimerTickNothingDue(benchmark::State& state)
{
    EnsureWidgetApplication();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    CWinApp app("Velmora timer bench");
    CMDIFrameWnd mainFrame;
    std::unique_ptr<CDocTemplate> cad = MakeCadDocTemplate();
    if (!mainFrame.LoadFrame(kCadDocTemplateId)) {
        state.SkipWithError("no main frame");
        return;
    }
    app.m_pMainWnd = &mainFrame;
    auto* document = dynamic_cast<CDocCad*>(cad->OpenDocumentFile(nullptr, mainFrame));
    CMDIChildWnd* frame = mainFrame.MDIGetActive();
    auto* view = frame ? dynamic_cast<CViewCadWindow*>(frame->GetActiveView()) : nullptr;
    if (!document || !view) {
        state.SkipWithError("no CAD window");
        return;
    }
    FillScatteredCurves(*document->GetDrawing().GetCurves(), static_cast<int>(state.range(0)), 10000.0, 7,
                        [](CTLXCurve&, int) {});
    QApplication::processEvents();
    // Active, with a zoom history sampled just now: nothing is due.
    view->Timer().viewActive = true;
    view->OnTimer(CCadViewTimer::kFastTimer);
    for (auto _ : state)
        view->OnTimer(CCadViewTimer::kFastTimer);
    state.counters["entities"] = static_cast<double>(state.range(0));
    cad->CloseAllDocuments();
    app.m_pMainWnd = nullptr;
}
BENCHMARK(BM_CadViewTimerTickNothingDue)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
