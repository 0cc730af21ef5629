// The CAD window's menu and toolbar states, asked for every command of its
// table as an idle update does, over drawings of 1,000 to 1,000,000
// entities with up to 100,000 selected and a valid clipboard file: the
// states read what the last redraw took of the selection and the clipboard
// file's status, so the cost must not grow with the drawing. The
// instruction counts are compared under callgrind, with valgrind
// --tool=callgrind --toggle-collect='UpdateAllStates*' and
// --benchmark_filter=BM_CadMenuStatesUpdate.
#include "BenchCadWindow.h"
#include "ScatteredCurves.h"

#include "cad/ui/CadWindowCommands.h"
#include "core/Globals.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/document/CurvesClipboardFile.h"
#include "drawing/entities/TLXCurve.h"
#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] int UpdateAllStates(CViewCadWindow& view, const CommandTable& commands)
{
    int enabled = 0;
    for (const CommandRow& row : commands) {
        CCmdUI ui(row.id);
        view.OnUpdateCmdUI(ui);
        enabled += ui.m_enabled ? 1 : 0;
    }
    return enabled;
}

void BM_CadMenuStatesUpdate(benchmark::State& state)
{
    EnsureWidgetApplication();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    TestFolder shared;
    g_SharedFolder = (shared.path() + "/").c_str();
    BenchCadWindow window("Velmora menu states bench");
    if (window.Error()) {
        state.SkipWithError(window.Error());
        return;
    }
    CDocCad* document = window.document;
    CViewCadWindow* view = window.view;
    const int n = static_cast<int>(state.range(0));
    const int selected = std::min(n, 100000);
    FillScatteredCurves(*document->GetDrawing().GetCurves(), n, 10000.0, 7,
                        [selected](CTLXCurve& curve, int i) { curve.SetSelected(i < selected, 0); });
    view->Redraw();
    if (!document->GetDrawing().CopyToClipboard(CPoint2D(0, 0))) {
        state.SkipWithError("no clipboard file");
        return;
    }
    // Written long ago, as the clipboard file mostly is when menus update.
    std::filesystem::last_write_time(CCurvesClipboardFile::GetClipboardMapFileName().str(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    QApplication::processEvents();
    const CommandTable commands = CadWindowCommands();
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateAllStates(*view, commands));
    state.counters["entities"] = static_cast<double>(n);
    state.counters["selected"] = static_cast<double>(view->Selection().editable);
    state.counters["commands"] = static_cast<double>(commands.size());
    window.Close();
    g_SharedFolder.Empty();
}
BENCHMARK(BM_CadMenuStatesUpdate)->Arg(1000)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
