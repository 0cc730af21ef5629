#include "core/NumericHelpers.h"

#include "core/Tolerances.h"

double LinearInterpolate(double length, double position, double a, double b)
{
    if (length < kLengthTolMm)
        return (a + b) * 0.5;
    return a + (b - a) * position / length;
}

void ClampDouble(double& value, double minimum, double maximum)
{
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
}
