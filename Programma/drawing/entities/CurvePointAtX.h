#pragma once

#include "core/Point2D.h"

class CTLXCurve;

// The point of the entity on the vertical line at x: an end point lying on
// it, else the first crossing. 0 when the line misses the entity.
int GetCurvePointAtX(double x, CTLXCurve& entity, CPoint2D& point);

// The first crossing of the outline with the vertical line at x, drawn over
// the outline's extents widened by 10. 0 when there is none.
int IntersectVertical(CTLXCurve& outline, double x, CPoint2D& point);

// The y of the outline at x (its first crossing); 0 when the line misses it.
double GetCurveYAtX(CTLXCurve& outline, double x);
