#pragma once

#include "core/Point2D.h"

// The centre of the circle through three points; 0 when they make no arc
// (closer than 1e-7, collinear, or a sweep below 1e-7).
int CircleCentreFromThreePoints(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                                CPoint2D& centre);

// The two points where the tangents from (px, py) touch the circle; 0 when
// the point is not outside it.
int TangentPointsFromPoint(double px, double py, double cx, double cy, double radius,
                           CPoint2D& t1, CPoint2D& t2);
