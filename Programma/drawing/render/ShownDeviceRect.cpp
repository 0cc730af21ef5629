/*
 * Cuts a 64-bit device range to the clip box and narrows it to int32 only after that, when the
 * values fit.
 */
#include "drawing/render/ShownDeviceRect.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CRect.h"

#include <algorithm>

namespace {

// Stops less than one step short of the limit: start -100, limit 5 and step 30 give -100 + 3 * 30
// = -10.
int64_t CutStart(int64_t start, int64_t limit, int step)
{
    return start >= limit ? start : start + (limit - start) / step * step;
}

}  // namespace

bool ShownDeviceRect(const CDC& dc, int64_t left, int64_t top, int64_t right, int64_t bottom, int step,
                     CRect& shown)
{
    CRect clip;
    if (step < 1 || dc.GetClipBox(clip) == NULLREGION)
        return false;
    left = CutStart(left, clip.left, step);
    top = CutStart(top, clip.top, step);
    right = std::min<int64_t>(right, clip.right);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    if (right <= left || bottom <= top)
        return false;
    shown = CRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    return true;
}
