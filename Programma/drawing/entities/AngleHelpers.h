#pragma once

// Brings the angle into [base, base + 2 pi] by whole turns. Any finite
// angle is wrapped; a value that is not finite is taken as 0.
void NormalizeAngleFrom(double& angle, double base);

// Brings the value into [a, b] by whole periods |b - a|; b itself stays b.
// Any finite value is wrapped; a value that is not finite, or any value when
// the period is empty, is taken as 0.
void WrapToRange(double& value, double a, double b);
