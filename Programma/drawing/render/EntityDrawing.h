#pragma once

class CDrawContext;
class CTLXCurve;

// Draws one entity through the context: the layer, clip and size tests, its
// line type and pen, the drawing of its kind (or its line pattern), then
// tells the context's listener of drawn entities, and draws its grips, CAM
// markers and bridges. Sets the entity's drawn flag when it passed the
// tests. Nothing is drawn for an entity whose extents are not finite or on a
// view whose scale is zero or not finite.
void DrawEntity(CDrawContext& context, const CTLXCurve& entity);

// Lines, arcs, circles, polylines, splines, ellipses, elliptical arcs and
// smart shapes can be drawn with a line pattern.
bool IsPatternableKind(int kind);

// Draws the entity turned about the drawing origin (symbols).
void DrawEntityRotated(CDrawContext& context, const CTLXCurve& entity, double cosine, double sine);
