#pragma once

#include "core/Point2D.h"

class CTrackingMarkerArray;

// The tracking lines a click lays through its point: for a point measured
// from a base (point input mode 2) along and across the last segment
// (tangent and perpendicular kinds) and the horizontal and vertical (ortho
// kind); for any other point the horizontal and vertical alone. With clear
// the lines laid before go first; a line already held is not laid twice.
void LayTrackingLines(CTrackingMarkerArray& lines, const CPoint2D& point, int pointInputMode,
                      double lastSegmentAngle, bool clear);
