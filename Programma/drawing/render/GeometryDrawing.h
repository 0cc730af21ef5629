#pragma once

#include <cstdint>

class CDC;
struct CViewTransform;
struct GK_CURVE;

// An arc as chords deviating at most half a pixel from it (at most 1000),
// or on paper as cubic curves a twentieth of a dot off it:
// from the start angle through the sweep, counter-clockwise for direction +1
// and clockwise for -1 (the sweep's own sign is not looked at). The first
// point is moved to, or drawn to when moveFirst is false; the last chord
// ends on the exact end point.
void DrawArcSpan(CDC& dc, const CViewTransform& view, double cx, double cy, double radius,
                 double startAngle, double sweep, int32_t direction, bool moveFirst);

// A polyline record span by span, arc spans through DrawArcSpan, with the
// current pen; other records draw nothing.
void DrawGeometry(CDC& dc, const CViewTransform& view, const GK_CURVE* record);

// On a printing surface, a spline record whose pieces are polynomials (equal
// weights, no offset, degree up to 3) as its own cubic curves, from its
// start point; false, nothing drawn, for any other record or surface.
bool DrawSplineAsCurves(CDC& dc, const CViewTransform& view, const GK_CURVE* record);

// On a printing surface, an ellipse record from one parametric angle to a
// later one (a whole turn at most) as cubic curves a twentieth of a dot off
// it; false, nothing drawn, for any other record or surface.
bool DrawEllipseAsCurves(CDC& dc, const CViewTransform& view, const GK_CURVE* record, double startAngle,
                         double endAngle);
