#pragma once

#include "drawing/entities/DimParams.h"

class CDrawContext;
class CTLXCurve;
struct CPoint2D;

// A dimension (kinds 17-23) through the context: generated when its text
// box or path is missing, then its extension lines and definition points,
// dimension lines, text frame, arrowheads and texts, each in the style's
// pens. Nothing is drawn when the generation fails.
void DrawDimension(CDrawContext& context, const CTLXCurve& entity);

// The style's dimension-line and extension-line colours and line types for
// the entity as the context resolves them, with the pattern scale.
CDimPens ResolveDimPens(CDrawContext& context, const CTLXCurve& entity);

// The generated texts, on the background the style's text fill colour asks
// for, selected like the dimension.
void DrawDimCurves(CDrawContext& context, const CTLXCurve& entity);

// A definition point: a dot of the current pen's width, or one pixel in the
// pen's colour.
void DrawDimPoint(CDrawContext& context, const CPoint2D& point);
