/*
 * Does the periodic work of a CAD view: each tick compares the stored flags and times with the
 * current time and calls the host for whatever has fallen due. Both timers run the same steps,
 * except that the highlight blinks on the slow one alone.
 */
#include "cad/CadViewTimer.h"

void CCadViewTimer::NoteScrolled(int64_t nowMs)
{
    if (scrolled)
        return;
    scrolled = true;
    scrollStartTick = nowMs;
}

void CCadViewTimer::Tick(unsigned id, int64_t nowMs, ICadTimerHost& host)
{
    host.AcquireObjectSnap();
    if (nowMs - lastDrawTime > kRasterCacheMilliseconds && host.HoldsRasterBitmap())
        host.FreeRasterBitmap();
    if (redrawOnTick) {
        // Cleared before the repaint, so that a request made while painting lasts until the next
        // tick.
        redrawOnTick = false;
        host.RepaintNow();
    }
    host.UpdateCommandStates();
    if (nowMs - zoomSampleTime > kZoomSampleMilliseconds || host.IsZoomHistoryEmpty()) {
        host.SampleZoomHistory();
        zoomSampleTime = nowMs;
    }
    if (quickZoomEnabled && paintedByStretch)
        FollowQuickZoom(nowMs, host);
    if (quickPanEnabled && scrolled && nowMs - scrollStartTick > kQuickPanMilliseconds) {
        // With scrolls at 0, 400 and 900 ms, the render comes on the first tick after 1000 ms.
        scrolled = false;
        host.RenderInFull();
    }
    host.StartBackupIfDue();
    if (cursorRepositionRequested) {
        cursorRepositionRequested = false;
        host.RepositionCursor();
    }
    if (!viewActive)
        host.ShowInactiveCursor();
    if (id == kSlowTimer && host.HasHighlight()) {
        host.BlinkHighlight(highlightCounter % 2 == 0);
        ++highlightCounter;
    }
}

// A stretched cache stands in while Shift holds a quick zoom; once Shift is
// up, or it has been held past the quick-zoom time, a full render follows.
void CCadViewTimer::FollowQuickZoom(int64_t nowMs, ICadTimerHost& host)
{
    if (!host.IsShiftDown()) {
        host.RenderInFull();
    } else if (nowMs - paintStartTick > kQuickZoomMilliseconds) {
        quickZoomBlocked = true;
        host.RenderInFull();
    }
}
