#pragma once

#include "core/Point2D.h"
#include "geomlib/gk_types.h"

// Building bare polyline records, without an entity.

// Start, middle and end points of the arc of the given radius about (cx, cy)
// from the start angle through the sweep.
void ArcPoints(double cx, double cy, double radius, double startAngle, double sweep,
               CPoint2D& start, CPoint2D& middle, CPoint2D& end);

// A new polyline (owned by the caller) whose only vertex is the point.
GK_CURVE* NewPolylineFromPoint(const CPoint2D& point);
// A straight vertex to the point; null when the record cannot take it.
GK_CURVE* AppendPolylinePoint(GK_CURVE* record, const CPoint2D& point);

// An arc span by its middle and end points, or a straight vertex to the end
// when the arc is too small to keep (|radius x sweep| < 1 and |sweep| < 0.1).
// The start point is where the polyline already ends.
void AppendArcSpanToRecord(GK_CURVE* record, const CPoint2D& start, const CPoint2D& end,
                           double radius, double startAngle, double sweep, int direction);

// Appends the source (a line or a polyline) to the target polyline, bridging
// a gap to the source's start with a straight vertex. Other sources add only
// that bridge; a missing record does nothing.
void AppendCurveToPolyline(const GK_CURVE* source, GK_CURVE* target);
