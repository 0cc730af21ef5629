#pragma once

#include <cstdint>

// What the ticks of a CAD view's timers reach in its window and drawing.
class ICadTimerHost {
public:
    virtual ~ICadTimerHost() = default;
    // Object snaps acquired at the cursor when a hover is due; nothing else.
    virtual void AcquireObjectSnap() = 0;
    virtual bool HoldsRasterBitmap() const = 0;
    virtual void FreeRasterBitmap() = 0;
    virtual void RepaintNow() = 0;
    // The enabled and checked states of the main window's bars brought up to date.
    virtual void UpdateCommandStates() = 0;
    virtual bool IsZoomHistoryEmpty() const = 0;
    // The visible window joins the zoom history.
    virtual void SampleZoomHistory() = 0;
    virtual bool IsShiftDown() const = 0;
    // A full render in place of the stretched or moved cache.
    virtual void RenderInFull() = 0;
    virtual void StartBackupIfDue() = 0;
    // The cursor set to where it is, which makes a mouse move.
    virtual void RepositionCursor() = 0;
    virtual void ShowInactiveCursor() = 0;
    virtual bool HasHighlight() const = 0;
    virtual void BlinkHighlight(bool red) = 0;
};

// The state the two timers of a CAD view read and the steps of one tick:
// timer 1 every 100 ms, timer 2 every 250 ms, one handler. Each step is a
// flag or time test unless its condition holds, so a tick with nothing due
// costs the same on any drawing. The timers never scroll the view.
class CCadViewTimer {
public:
    static constexpr unsigned kFastTimer = 1;
    static constexpr unsigned kSlowTimer = 2;
    static constexpr unsigned kFastMilliseconds = 100;
    static constexpr unsigned kSlowMilliseconds = 250;
    static constexpr int64_t kRasterCacheMilliseconds = 10000;
    static constexpr int64_t kZoomSampleMilliseconds = 2000;
    static constexpr int64_t kQuickZoomMilliseconds = 500;
    static constexpr int64_t kQuickPanMilliseconds = 1000;

    explicit CCadViewTimer(int64_t nowMs) : lastDrawTime(nowMs), zoomSampleTime(nowMs) {}

    void Tick(unsigned id, int64_t nowMs, ICadTimerHost& host);
    // The view was scrolled or panned: the first since a full render starts the clock.
    void NoteScrolled(int64_t nowMs);

    int64_t lastDrawTime;
    int64_t zoomSampleTime;
    bool redrawOnTick = false;
    bool quickZoomEnabled = true;
    bool paintedByStretch = false;
    bool quickZoomBlocked = false;
    int64_t paintStartTick = 0;
    bool quickPanEnabled = true;
    bool scrolled = false;
    int64_t scrollStartTick = 0;
    bool cursorRepositionRequested = false;
    bool viewActive = false;
    int highlightCounter = 0;

private:
    void FollowQuickZoom(int64_t nowMs, ICadTimerHost& host);
};
