#pragma once

// Brings the angle into [base, base + 2 pi] by whole turns. A value outside
// -100 .. 100 (or not a number) is taken as 0.
void NormalizeAngleFrom(double& angle, double base);

// Brings the value into [a, b] by whole periods |b - a|; b itself stays b.
// A value outside -1000 .. 1000 (or not a number) is taken as 0, and so is
// any value when the period is empty.
void WrapToRange(double& value, double a, double b);
