// One frame of an edit's preview in a real CAD window: MIRROR, ROTATE or
// SCALE waiting for its point with 10,000 entities selected, the cursor
// moved and the pane repainted: the selection is drawn dotted where the
// point at the cursor would put it, over the cached drawing. The
// instruction counts are compared under callgrind, with valgrind
// --tool=callgrind --toggle-collect='CViewCadWindow::DrawStepPreview(CDC&)' and
// --benchmark_filter=BM_CadEditPreviewFrame.
#include "BenchCadWindow.h"
#include "ScatteredCurves.h"

#include "cad/StepPreview.h"
#include "cad/ViewCad.h"
#include "drawing/document/CadDrawing.h"
#include "platform/Reporter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr double kSheet = 10000.0;

void MoveTo(QWidget& canvas, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(canvas.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
}

// Arguments: the entities selected; 0 MIRROR, 1 ROTATE, 2 SCALE.
void BM_CadEditPreviewFrame(benchmark::State& state)
{
    EnsureWidgetApplication();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    BenchCadWindow window("Velmora edit preview bench");
    if (window.Error()) {
        state.SkipWithError(window.Error());
        return;
    }
    CViewCadWindow* view = window.view;
    CTLXCurves& curves = *window.document->GetDrawing().GetCurves();
    FillScatteredCurves(curves, static_cast<int>(state.range(0)), kSheet, 9, [](CTLXCurve&, int) {});
    curves.SelectAll(true, 0);
    window.document->GetDrawing().InvalidateSpatialIndex();
    view->ZoomExtents();
    QWidget& canvas = *view->GetCanvas()->GetWidget();
    canvas.window()->resize(1280, 900);
    canvas.window()->show();
    QApplication::processEvents();
    CViewCad& model = view->Model();
    static const char* const kWords[] = {"MIRROR", "ROTATE", "SCALE"};
    model.RunCommandWord(kWords[state.range(1)]);
    model.RunCommandWord("5000,5000");
    if (!StepHasPreview(model.step)) {
        state.SkipWithError("the edit shows no preview");
        return;
    }
    const QPoint centre(canvas.width() / 2, canvas.height() / 2);
    int step = 0;
    for (auto _ : state) {
        MoveTo(canvas, centre + QPoint(100 + (step % 20) * 7, 40 + (step % 7) * 11));
        ++step;
        canvas.repaint();
    }
    state.counters["selected"] = static_cast<double>(curves.CountSelected());
    model.CancelCommand(false);
}
BENCHMARK(BM_CadEditPreviewFrame)->ArgsProduct({{10000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
