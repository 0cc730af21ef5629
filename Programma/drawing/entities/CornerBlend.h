#pragma once

// The spline rounding the corner between the lines p1-p2 and p3-p4, worked
// out without an entity so that an outline can flatten it straight away.

#include "core/Point2D.h"

struct GK_CURVE;

struct CornerBlend {
    CPoint2D start;
    CPoint2D end;
    double startTx = 0.0;
    double startTy = 0.0;
    double endTx = 0.0;
    double endTy = 0.0;
};

// False when the lines do not meet or a distance runs past its line's end.
bool FindCornerBlend(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                     const CPoint2D& p4, double firstDistance, double secondDistance,
                     double tolerance, CornerBlend& blend);

// The blend's spline; null when its ends lie nearer than the tolerance.
GK_CURVE* NewCornerBlendSpline(const CornerBlend& blend, double tolerance);
