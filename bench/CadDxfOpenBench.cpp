// Opening a DXF drawing of about 100 MB in a CAD document: the read runs on
// a worker behind the progress window. Ours is the whole open; the peers
// are the DXF reader alone into its store ("reader") and a pass that only
// splits the file into groups ("bare"). "progress_shown_s" is the longest
// wait from the open to the progress window showing, "max_event_gap_ms" the
// longest the event loop went without a turn during an open.
// The second benchmark clicks Cancel while the worker reads; its time is
// from the click to the open's return, which leaves no document.
#include "BenchDxfDrawing.h"
#include "PeerTurns.h"

#include "cad/ui/DocCad.h"
#include "drawing/formats/DxfLoader.h"
#include "drawing/formats/DxfStore.h"
#include "platform/Reporter.h"
#include "platform/widgets/WinApp.h"
#include "platform/widgets/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Watches the event loop's turns while an open runs.
class EventLoopWatch {
public:
    EventLoopWatch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Turn(); });
    }

    void Start()
    {
        m_start = m_last = Clock::now();
        m_shown = false;
        m_timer.start();
    }
    void Stop()
    {
        m_timer.stop();
        Turn();
    }

    double shownAfter = 0.0;
    double maxGap = 0.0;

private:
    void Turn()
    {
        const Clock::time_point now = Clock::now();
        maxGap = std::max(maxGap, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
        if (m_shown)
            return;
        // The progress window is the only one the benchmark shows.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) {
                m_shown = true;
                shownAfter = std::max(shownAfter, std::chrono::duration<double>(now - m_start).count());
            }
    }

    QTimer m_timer;
    Clock::time_point m_start;
    Clock::time_point m_last;
    bool m_shown = false;
};

void BM_CadDocumentOpensA100MbDxf(benchmark::State& state)
{
    EnsureWidgetApplication();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    const BenchDxfDrawing& file = BenchDxfDrawing::Of(static_cast<int>(state.range(0)), DxfForm::WithTables);
    const CString path(file.Path());
    EventLoopWatch watch;
    bench::RunByTurns(
        state,
        [&] {
            CDocCad document;
            watch.Start();
            if (!document.OpenByExtension(path, 1))
                state.SkipWithError("the file could not be opened");
            watch.Stop();
        },
        {{"reader",
          [&] {
              DxfStorePtr store(DxfStoreCreate());
              benchmark::DoNotOptimize(DxfLoadFile(store.get(), 0, path.c_str(), false));
          }},
         {"bare", [&] { benchmark::DoNotOptimize(DxfBarePass(path.c_str())); }}});
    state.counters["file_MB"] = static_cast<double>(file.Size()) / 1e6;
    state.counters["progress_shown_s"] = watch.shownAfter;
    state.counters["max_event_gap_ms"] = watch.maxGap * 1e3;
}
BENCHMARK(BM_CadDocumentOpensA100MbDxf)->Arg(1060000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Clicks the progress window's Cancel once the window has shown for a while,
// so that the worker is inside the read.
class CancelClicker {
public:
    explicit CancelClicker(std::chrono::milliseconds after) : m_after(after)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    }

    void Start()
    {
        clicked = false;
        m_seen = false;
        m_timer.start();
    }

    bool clicked = false;
    Clock::time_point clickedAt;

private:
    void Poll()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The progress window is the only one the benchmark shows.
            if (!window->isVisible())
                continue;
            if (!m_seen) {
                m_seen = true;
                m_seenAt = Clock::now();
            }
            if (Clock::now() - m_seenAt < m_after)
                return;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (WidgetControlId(button) == IDCANCEL && button->isEnabled()) {
                    m_timer.stop();
                    clickedAt = Clock::now();
                    button->click();
                    clicked = true;
                    return;
                }
            }
        }
    }

    QTimer m_timer;
    std::chrono::milliseconds m_after;
    bool m_seen = false;
    Clock::time_point m_seenAt;
};

void BM_CadDocumentOpenOfA100MbDxfCancelled(benchmark::State& state)
{
    EnsureWidgetApplication();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    const BenchDxfDrawing& file = BenchDxfDrawing::Of(static_cast<int>(state.range(0)), DxfForm::WithTables);
    const CString path(file.Path());
    CancelClicker clicker(std::chrono::milliseconds(300));
    double longest = 0.0;
    for (auto _ : state) {
        CDocCad document;
        clicker.Start();
        const bool opened = document.OpenByExtension(path, 1);
        const Clock::time_point returned = Clock::now();
        if (opened || !clicker.clicked) {
            state.SkipWithError("the open was not cancelled");
            return;
        }
        const double latency = std::chrono::duration<double>(returned - clicker.clickedAt).count();
        state.SetIterationTime(latency);
        longest = std::max(longest, latency);
    }
    state.counters["cancel_latency_max_ms"] = longest * 1e3;
}
BENCHMARK(BM_CadDocumentOpenOfA100MbDxfCancelled)->Arg(1060000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
