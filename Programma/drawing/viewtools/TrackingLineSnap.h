#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

#include <vector>

class CTrackingMarkerArray;

// What the tracking-line snap did: whether it moved the point, the lines it
// marked (their display entities then carry colour 252, the others 251) and
// the name shown at the cursor: one line's kind, or "Inters: %s/%s" with
// both names when the point took the crossing of the only two lines near it.
struct CTrackingSnap
{
    bool snapped = false;
    std::vector<int> marked;
    CString tip;
};

// The point onto the nearest tracking line within 2 x pickBox (pickBox: the
// drawing length of "PickBoxSizePixel" pixels), or onto the crossing of the
// two lines near it when exactly two are and the crossing lies within that
// reach. Circles take the point onto their round. A point that is not
// finite is never moved.
CTrackingSnap SnapToTrackingLines(CTrackingMarkerArray& lines, CPoint2D& point, double pickBox);
