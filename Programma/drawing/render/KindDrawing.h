#pragma once

#include "core/PointArray.h"

class CDrawContext;
class CTLXCurve;

// The drawing of an entity's own kind with the pen already selected: lines,
// arcs, circles, polylines, the approximations of splines and ellipses,
// points, smart shapes, and the entities whose kinds are drawn elsewhere
// (regions, texts, dimensions, raster images, block and external
// references, print areas).
void DrawKind(CDrawContext& context, CTLXCurve& entity);
// The same turned about the drawing origin, for the kinds symbols hold.
void DrawKindRotated(CDrawContext& context, CTLXCurve& entity, double cosine, double sine);

// The CAM display: the start points of lines, arcs, polylines, circles and
// regions, and the entity's direction markers (collected once).
void CollectCamStartPoints(CDrawContext& context, CTLXCurve& entity, CPointArray& startPoints);
