#pragma once

class CDrawContext;
class CTLXCurve;

// The drawing of an entity's own kind with the pen already selected: lines,
// arcs, circles, polylines, the approximations of splines and ellipses,
// points, smart shapes, and the entities whose kinds are drawn elsewhere
// (regions, texts, dimensions, raster images, block and external
// references, print areas).
void DrawKind(CDrawContext& context, const CTLXCurve& entity);
// The same turned about the drawing origin, for the kinds symbols hold.
void DrawKindRotated(CDrawContext& context, const CTLXCurve& entity, double cosine, double sine);
