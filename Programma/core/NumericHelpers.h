#pragma once

// The value at position s of a linear run from a (at 0) to b (at length);
// the mean of a and b when the length is below kLengthTolMm (negative included).
double LinearInterpolate(double length, double position, double a, double b);

// Raises the value to the minimum, then lowers it to the maximum (so a
// minimum above the maximum gives the maximum).
void ClampDouble(double& value, double minimum, double maximum);
