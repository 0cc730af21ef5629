#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>

// What the cursor point pipeline left for the read-outs: the object-snap
// type taken (0 none), the deferred snaps and which direction snaps moved
// the point, with the tracking line's name.
struct CSnapReadoutFlags
{
    int32_t objectSnapType = 0;
    bool deferredTangent = false;
    bool deferredPerpendicular = false;
    bool orthoApplied = false;
    bool polarSnapped = false;
    bool smartPolarSnapped = false;
    bool parallelSnapped = false;
    bool radialSnapped = false;
    CString trackingTip;
};

// The cursor's label: what the point snapped to, then the distance and the
// direction from the reference, "Ortho Snap : 12.0000 < 0.00°". A distance
// that is not finite reads 0.
CString SnapTooltipText(const CSnapReadoutFlags& flags, const CPoint2D& reference, const CPoint2D& cursor);

// Where the label goes, in client pixels: 10 right of and below the
// cursor, or flipped left of it when 7 pixels a character would pass the
// right edge of the view (both in screen pixels).
struct CLabelPlace
{
    int x = 0;
    int y = 0;
};
CLabelPlace SnapTooltipPlace(int cursorX, int cursorY, int characters, int cursorScreenX, int viewScreenRight);

// The position pane: "x = %.4f %s, y = %.4f %s"; with a tracking base the
// distance and angle from stepPoint follow, unless the grip information
// text is there, which then follows instead.
CString StatusReadoutText(const CPoint2D& cursor, const char* unitSymbol, bool trackingBase,
                          const CPoint2D& stepPoint, const CString& gripInfo);
