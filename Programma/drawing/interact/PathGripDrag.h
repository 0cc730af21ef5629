#pragma once

#include "core/Point2D.h"

class CGripDragState;
class CGripSnapshot;
class CTLXCurve;
struct CGripFeedback;

// Grip moves of polylines, texts along a path and regions (kinds 6, 14 and
// 12): a vertex moves and the arc spans on either side stay arcs through the
// middle points the drag state keeps; a span handle moves a straight span or
// bends an arc span. An edit that leaves no valid shape puts the entity back.

// The stored middle point of the current slot (first or second), taken from
// current at the first use; current itself without a drag state.
CPoint2D StoredMiddle(CGripDragState* state, bool first, const CPoint2D& current);

// Kinds 6 and 14: the vertex moves to p. False, nothing done, without that
// vertex.
bool MovePathVertex(CTLXCurve& entity, int vertex, const CPoint2D& p, const CGripFeedback& feedback,
                    CGripSnapshot& snapshot);
// Kinds 6 and 14: the span's middle handle moved by d; polylines of at least
// threshold spans bend their arcs only.
void MovePathSpan(CTLXCurve& entity, int span, const CPoint2D& d, int threshold, const CGripFeedback& feedback,
                  CGripSnapshot& snapshot);
// Grips run through the outline's vertices and then each hole's span ends,
// as the region's running vertex index does.
void MoveRegionGrip(CTLXCurve& region, int grip, const CPoint2D& p, const CGripFeedback& feedback,
                    CGripSnapshot& snapshot);
// The span handle of a boundary; the boundary is closed again at the end
// away from the dragged span.
void MoveRegionSpan(CTLXCurve& region, int span, const CPoint2D& d, int threshold, const CGripFeedback& feedback,
                    CGripSnapshot& snapshot);
