#pragma once

#include "core/Point2D.h"

class CEntitySpatialIndex;
class CSnapSettings;
class CTLXCurve;
struct CGripPairs;
struct CGripView;
class CTLXCurves;
class CTrackingMarkerArray;

// The tracking lines a click lays through its point: for a point measured
// from a base (point input mode 2) along and across the last segment
// (tangent and perpendicular kinds) and the horizontal and vertical (ortho
// kind); for any other point the horizontal and vertical alone, and with
// diagonals (smart polar 45) for a free point also the two at 45 degrees.
// With clear the lines laid before go first; a line already held is not
// laid twice.
void LayTrackingLines(CTrackingMarkerArray& lines, const CPoint2D& point, int pointInputMode,
                      double lastSegmentAngle, bool clear, bool diagonals = false);
// The horizontal and vertical through the point, and with diagonals the two
// at 45 degrees.
void LayOrthoTrackingLines(CTrackingMarkerArray& lines, const CPoint2D& point, bool diagonals);
// Along and across every entity passing through the point (within 1e-7):
// its tangent (tangent kind) and normal (perpendicular kind) there, added
// to the lines held. index: the drawing's spatial index or null. The number
// of lines added.
int LayTangentTrackingLines(CTrackingMarkerArray& lines, CTLXCurves& curves, const CEntitySpatialIndex* index,
                            const CPoint2D& point);

// What the grips a press took lay: their entities' grip tracking lines, and
// for a handle turned about its own entity's point (a point's label handle,
// a text's angle handle, the turn handle of a framed text, picture or print
// area) that point as the base the drag is tracked from.
struct CGripTracking
{
    int secondaryGrips = 0;
    bool baseFromEntity = false;
    CPoint2D base;
};
// The lines held go first. Primary grips lay the markers of their dragged
// grip, secondary grips those of the acquired grip point.
CGripTracking LayGripTrackingLines(CTrackingMarkerArray& lines, CTLXCurves& curves, const CGripPairs& grips,
                                   const CGripView& view, bool ortho, const CSnapSettings& settings);
