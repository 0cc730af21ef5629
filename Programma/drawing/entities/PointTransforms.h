#pragma once

#include "core/Point2D.h"

// Reflects the point's x, y across the line through p1 and p2 in place; a
// line of no length leaves the point as it is.
void MirrorPointAboutLine(const CPoint2D& p1, const CPoint2D& p2, CPoint2D& point);
// Turns the point's x, y about the centre in place (radians,
// counter-clockwise).
void RotatePointAbout(const CPoint2D& centre, double angle, CPoint2D& point);
// point = base + (point - base) factor.
void ScalePointAbout(const CPoint2D& base, double factor, CPoint2D& point);
