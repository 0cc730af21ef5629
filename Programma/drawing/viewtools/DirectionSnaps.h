#pragma once

#include "core/Point2D.h"

#include <vector>

// The snaps that turn or stretch the point about a base while a point is
// measured from it. Each keeps the distance from the base and changes only
// the direction, except radial, which changes only the distance. Each
// answers true when it moved the point; a point or base that is not finite
// is never moved. pickBox: the drawing length of "PickBoxSizePixel" pixels;
// a snap is taken when twice it reaches the gap it closes.

// The polar options ("PolarSnapStep", "PolarSnapOffset", "PolarSnapRelative",
// "PolarSnapUsaAltriAngoli" and its list), angles in radians.
struct CPolarSnapOptions
{
    double step = 0.2617993877991494;  // 15 degrees
    double offset = 0.0;
    bool relative = false;
    bool useOtherAngles = false;
    std::vector<double> otherAngles;
};

// Angles into [0, 2 pi); a value that is not finite stays as it is.
double NormalizeAngle(double angle);
// The smallest of |a - b|, |a - b - 2 pi| and |a - b + 2 pi| of normalised angles.
double AngularDistance(double a, double b);

// Onto the nearest direction gridAngle + k pi / 2, whatever the distance from the axis.
bool ApplyOrthoSnap(CPoint2D& point, const CPoint2D& base, double gridAngle);
// Onto the nearest polar step (offset, plus lastSegmentAngle when relative)
// or additional angle, when the gap along the arc is at most 2 x pickBox.
bool ApplyPolarSnap(CPoint2D& point, const CPoint2D& base, const CPolarSnapOptions& options,
                    double lastSegmentAngle, double pickBox);
// Along the reference direction (either way) when the gap along the arc is
// at most 2 x pickBox; a point already on it counts as not moved.
bool ApplyParallelSnap(CPoint2D& point, const CPoint2D& base, double direction, double pickBox);
// Onto the nearest whole number of steps from the base (one step at least)
// when the gap is at most 2 x pickBox. A step below the length tolerance
// never snaps.
bool ApplyRadialSnap(CPoint2D& point, const CPoint2D& base, double step, double pickBox);
