#pragma once

#include "geomlib/gk_types.h"

class CPointArray;
class CTLXCurve;

// The points the CAM display marks on an entity; the rendering layer draws
// them.

// The start points of lines, arcs, polylines and regions (a region's holes
// too), and a circle's point at angle 0; nothing for other kinds.
void CollectCamStartPoints(const CTLXCurve& entity, CPointArray& startPoints);

// Direction markers along a line or polyline record, appended: along a line
// one per 40 mm (at least one), at the middle of each span of a polyline of
// up to five spans, at the seven inner eighths of a longer one. Each point's
// tag is 1000 times the tangent angle (radians). unitFactor: millimetres per
// drawing unit.
void AddDirectionMarkers(const GK_CURVE* record, double unitFactor, CPointArray& markers);

// The entity's marker cache (GetMarkerPoints), filled once until an edit empties it, with the
// direction markers of a line, a polyline or a region's outline and holes.
void UpdateDirectionMarkers(const CTLXCurve& entity, double unitFactor);
