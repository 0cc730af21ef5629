#pragma once

#include <cmath>

// The value at position s of a linear run from a (at 0) to b (at length);
// the mean of a and b when the length is below kLengthTolMm (negative included).
double LinearInterpolate(double length, double position, double a, double b);

// Raises the value to the minimum, then lowers it to the maximum (so a
// minimum above the maximum gives the maximum).
void ClampDouble(double& value, double minimum, double maximum);

// Whether the vector (dx, dy) is shorter than the limit, as
// std::hypot(dx, dy) < limit tells: hypot is never below the larger of |dx|
// and |dy|, so a vector with a component that long needs no hypot.
inline bool IsShorterThan(double dx, double dy, double limit)
{
    return std::fabs(dx) < limit && std::fabs(dy) < limit && std::hypot(dx, dy) < limit;
}
