#pragma once

#include "drawing/styles/NamedViews.h"

#include <deque>

// The windows a view has shown, newest first, for its "Previous" zoom. A
// window that hardly differs from the newest one is not kept; at most 101
// are held.
class CZoomHistory
{
public:
    static constexpr int kMaxWindows = 101;

    // Whether the two windows count as the same view: their corners differ
    // by less than 5 % of the larger size in total (or by almost nothing, or
    // both are degenerate).
    static bool AreSimilar(const CViewWindow& a, const CViewWindow& b);

    // 1 when added; 0 when similar to the newest one (then dropped).
    int Push(const CViewWindow& window);
    // The newest window that differs from the current one, left at the
    // head; the similar ones above it are dropped. 0 (out untouched) when
    // none is left.
    int Pop(const CViewWindow& current, CViewWindow& out);
    bool IsEmpty() const { return m_windows.empty(); }
    int GetCount() const { return static_cast<int>(m_windows.size()); }
    const CViewWindow& GetAt(int index) const { return m_windows[index]; }
    void RemoveAll() { m_windows.clear(); }

private:
    std::deque<CViewWindow> m_windows;
};
