/*
 * Checks which calls CCadViewTimer makes on its host when it is ticked at chosen times. The
 * recording host logs the actions by name and answers the timer's questions from plain fields,
 * while the timer's own public fields stand for requests made between ticks. Time is passed in as
 * milliseconds, so no case waits for a real clock. The table gives a fresh timer one tick per row;
 * the two tests after it keep one timer over several ticks, to see what it remembers.
 */
#include "cad/CadViewTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what a tick asks of the view, leaving out the calls every tick makes.
class RecordingTimerHost : public ICadTimerHost {
public:
    // Kept in call order and compared whole, so a case fails on a missing, extra or misplaced
    // call.
    std::vector<std::string> calls;
    int snapSearches = 0;
    int backupChecks = 0;
    int commandStateUpdates = 0;
    bool rasterBitmap = false;
    // While false, a sample waits for its 2 s; true makes a tick sample at once, as at time 100 in
    // the table.
    bool historyEmpty = false;
    bool shift = false;
    bool highlight = false;

    void AcquireObjectSnap() override { ++snapSearches; }
    bool HoldsRasterBitmap() const override { return rasterBitmap; }
    void FreeRasterBitmap() override { calls.push_back("FreeRasterBitmap"); }
    void RepaintNow() override { calls.push_back("RepaintNow"); }
    void UpdateCommandStates() override { ++commandStateUpdates; }
    bool IsZoomHistoryEmpty() const override { return historyEmpty; }
    void SampleZoomHistory() override { calls.push_back("SampleZoomHistory"); }
    bool IsShiftDown() const override { return shift; }
    void RenderInFull() override { calls.push_back("RenderInFull"); }
    void StartBackupIfDue() override { ++backupChecks; }
    void RepositionCursor() override { calls.push_back("RepositionCursor"); }
    void ShowInactiveCursor() override { calls.push_back("ShowInactiveCursor"); }
    bool HasHighlight() const override { return highlight; }
    void BlinkHighlight(bool red) override { calls.push_back(red ? "BlinkRed" : "BlinkGreen"); }
};

using Calls = std::vector<std::string>;

// A view made at time 0 and active; each case changes its state, ticks
// once at a time and lists what the tick asked for.
struct TickCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and work on their
    // two arguments.
    void (*arrange)(CCadViewTimer&, RecordingTimerHost&);
    unsigned timer;
    int64_t now;
    Calls expected;
};

// A limit must be exceeded, not just reached: the bitmap stays at 10000 and goes at 10001, and a
// pan noted at 50 stays at 1050 and is rendered at 1051. Rows ticking at 2001 or later also list
// SampleZoomHistory, because the 2 s since time 0 are over by then.
const TickCase kTicks[] = {
    {"nothing due", [](CCadViewTimer&, RecordingTimerHost&) {}, 1, 100, {}},
    {"the zoom history is sampled every 2 s", [](CCadViewTimer&, RecordingTimerHost&) {}, 1, 2001,
     {"SampleZoomHistory"}},
    {"an empty zoom history takes the first window at once",
     [](CCadViewTimer&, RecordingTimerHost& h) { h.historyEmpty = true; }, 1, 100, {"SampleZoomHistory"}},
    {"the raster bitmap goes 10 s after the last paint",
     [](CCadViewTimer&, RecordingTimerHost& h) { h.rasterBitmap = true; }, 1, 10001,
     {"FreeRasterBitmap", "SampleZoomHistory"}},
    {"the raster bitmap stays at 10 s", [](CCadViewTimer&, RecordingTimerHost& h) { h.rasterBitmap = true; }, 1,
     10000, {"SampleZoomHistory"}},
    {"a repaint asked for the next tick", [](CCadViewTimer& t, RecordingTimerHost&) { t.redrawOnTick = true; }, 1,
     100, {"RepaintNow"}},
    {"a stretched cache with Shift up is rendered in full",
     [](CCadViewTimer& t, RecordingTimerHost&) { t.paintedByStretch = true; }, 1, 100, {"RenderInFull"}},
    {"a stretched cache while Shift is held stays for 500 ms",
     [](CCadViewTimer& t, RecordingTimerHost& h) {
         // With the paint started at 0, a tick at 500 has waited exactly 500 ms, which is not yet
         // over the limit.
         t.paintedByStretch = true;
         h.shift = true;
         t.paintStartTick = 0;
     },
     1, 500, {}},
    {"a stretched cache while Shift is held is rendered after 500 ms",
     [](CCadViewTimer& t, RecordingTimerHost& h) {
         t.paintedByStretch = true;
         h.shift = true;
     },
     1, 501, {"RenderInFull"}},
    {"quick zoom off leaves the stretched cache",
     [](CCadViewTimer& t, RecordingTimerHost&) {
         t.paintedByStretch = true;
         t.quickZoomEnabled = false;
     },
     1, 100, {}},
    {"a pan is rendered in full a second after it began",
     [](CCadViewTimer& t, RecordingTimerHost&) { t.NoteScrolled(50); }, 1, 1051, {"RenderInFull"}},
    {"a pan within its second stays", [](CCadViewTimer& t, RecordingTimerHost&) { t.NoteScrolled(50); }, 1, 1050,
     {}},
    {"a cursor reposition asked for", [](CCadViewTimer& t, RecordingTimerHost&) { t.cursorRepositionRequested = true; },
     1, 100, {"RepositionCursor"}},
    {"an inactive view shows the inactive cursor", [](CCadViewTimer& t, RecordingTimerHost&) { t.viewActive = false; },
     1, 100, {"ShowInactiveCursor"}},
    {"timer 2 blinks the highlight", [](CCadViewTimer&, RecordingTimerHost& h) { h.highlight = true; }, 2, 100,
     {"BlinkRed"}},
    {"timer 1 leaves the highlight", [](CCadViewTimer&, RecordingTimerHost& h) { h.highlight = true; }, 1, 100, {}},
};

TEST(CadViewTimerTest, EachTickDoesWhatIsDueAndNothingElse)
{
    for (const TickCase& row : kTicks) {
        // A new timer and host for each row, so that no sample time, flag or count carries over.
        CCadViewTimer timer(0);
        // Set before arrange runs, so that the row for the inactive view can turn it off again.
        timer.viewActive = true;
        RecordingTimerHost host;
        row.arrange(timer, host);
        timer.Tick(row.timer, row.now, host);
        EXPECT_EQ(host.calls, row.expected) << row.what;
        // Every tick looks for a due snap acquisition and backup.
        EXPECT_EQ(host.snapSearches, 1) << row.what;
        EXPECT_EQ(host.backupChecks, 1) << row.what;
        EXPECT_EQ(host.commandStateUpdates, 1) << row.what;
    }
}

// What a tick did once is not done again on the next one.
TEST(CadViewTimerTest, WhatATickDidIsNotRepeated)
{
    CCadViewTimer timer(0);
    timer.viewActive = true;
    RecordingTimerHost host;
    timer.redrawOnTick = true;
    timer.cursorRepositionRequested = true;
    timer.NoteScrolled(0);
    timer.NoteScrolled(900);  // the pan's clock starts with its first move
    // This is 1001 ms after the first move but 101 ms after the second, so a clock restarted by
    // the second move would not render here. The 2 s of the zoom history are not over yet.
    timer.Tick(1, 1001, host);
    EXPECT_EQ(host.calls, (Calls{"RepaintNow", "RenderInFull", "RepositionCursor"}));
    host.calls.clear();
    timer.Tick(1, 1101, host);
    EXPECT_EQ(host.calls, Calls{});
    timer.Tick(1, 2101, host);
    EXPECT_EQ(host.calls, Calls{"SampleZoomHistory"});
    host.calls.clear();
    // 4101 - 2101 is exactly 2000 ms, not more, so no sample is due. A schedule counted from time
    // 0 would have sampled here.
    timer.Tick(1, 4101, host);
    EXPECT_EQ(host.calls, Calls{}) << "sampled again only 2 s after the last sample";
}

TEST(CadViewTimerTest, TheHighlightAlternatesRedAndGreen)
{
    CCadViewTimer timer(0);
    timer.viewActive = true;
    RecordingTimerHost host;
    host.highlight = true;
    // Four ticks, at 250, 500, 750 and 1000, stay inside the first 2 s, so no zoom sample mixes
    // with the blinks.
    for (int64_t now = 250; now <= 1000; now += 250)
        timer.Tick(2, now, host);
    EXPECT_EQ(host.calls, (Calls{"BlinkRed", "BlinkGreen", "BlinkRed", "BlinkGreen"}));
    // One count for each blink, which shows that the counter runs on instead of flipping between
    // two values.
    EXPECT_EQ(timer.highlightCounter, 4);
}

}  // namespace
