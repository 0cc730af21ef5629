/*
 * Keeps the zoom history as a deque with the newest window in front, where both Push and Pop use
 * AreSimilar to pass over views that hardly differ.
 */
#include "drawing/interact/ZoomHistory.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>

namespace {

// A total corner difference below this share of the largest size is the same view.
constexpr double kSimilarShare = 0.05;

} // namespace

bool CZoomHistory::AreSimilar(const CViewWindow& a, const CViewWindow& b)
{
    const CBoundingBox& p = a.box;
    const CBoundingBox& q = b.box;
    const double d = std::fabs(p.left - q.left) + std::fabs(p.top - q.top) + std::fabs(p.right - q.right) +
                     std::fabs(p.bottom - q.bottom);
    const double s = std::max({std::fabs(p.Width()), std::fabs(p.Height()), std::fabs(q.Width()),
                               std::fabs(q.Height())});
    // The size test precedes the division and keeps a zero s out of it. Moving a 100 by 80 window
    // sideways by 1 gives d = 2 and a share of 0.02, similar; moving it by 3 gives 0.06,
    // different.
    return d < kLengthTolMm || s < kLengthTolMm || d / s < kSimilarShare;
}

int CZoomHistory::Push(const CViewWindow& window)
{
    if (!m_windows.empty() && AreSimilar(window, m_windows.front()))
        return 0;
    if (GetCount() >= kMaxWindows)
        m_windows.pop_back();
    m_windows.push_front(window);
    return 1;
}

int CZoomHistory::Pop(const CViewWindow& current, CViewWindow& out)
{
    while (!m_windows.empty()) {
        // The window handed out stays in front; once it is the current view, the next call drops
        // it and goes further back.
        if (!AreSimilar(current, m_windows.front())) {
            out = m_windows.front();
            return 1;
        }
        m_windows.pop_front();
    }
    return 0;
}
