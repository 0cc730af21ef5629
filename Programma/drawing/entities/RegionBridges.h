#pragma once

#include "core/Point2D.h"

class CTLXCurve;

// The bridges of a machined region. Each needs a region with CAM data
// (else 0, the pick -1). A point goes onto the nearest boundary and the
// bridge keeps the index of that boundary (-1 the outline).

// A bridge of the length at the point; the list's height becomes height.
int AddRegionBridge(CTLXCurve& region, const CPoint2D& point, double length, double height);
// The nearest bridge within maxDistance (any when it is not positive),
// selected or, with toggle, switched.
int PickRegionBridge(CTLXCurve& region, const CPoint2D& point, double maxDistance, bool select, bool toggle);
// An index out of range changes nothing.
int MoveRegionBridge(CTLXCurve& region, const CPoint2D& point, int index);
