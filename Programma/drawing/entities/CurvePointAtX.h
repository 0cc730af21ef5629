#pragma once

#include "core/Point2D.h"

class CTLXCurve;

// The point of the entity on the vertical line at x: an end point lying on
// it, else the first crossing. 0 when the line misses the entity.
int GetCurvePointAtX(double x, CTLXCurve& entity, CPoint2D& point);
