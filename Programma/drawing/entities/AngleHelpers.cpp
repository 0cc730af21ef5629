#include "drawing/entities/AngleHelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Whole periods subtracted while the value is above low + period and added
// while it is below low, counted in one step (so b itself stays b).
double ShiftIntoRange(double value, double low, double period)
{
    if (value > low + period)
        value -= std::ceil((value - low - period) / period) * period;
    else if (value < low)
        value += std::ceil((low - value) / period) * period;
    // Rounding of the step above may leave it a hair outside.
    return std::clamp(value, low, low + period);
}

} // namespace

void NormalizeAngleFrom(double& angle, double base)
{
    if (!(angle >= -100.0 && angle <= 100.0)) {
        angle = 0.0;
        return;
    }
    angle = ShiftIntoRange(angle, base, kTwoPi);
}

void WrapToRange(double& value, double a, double b)
{
    const double period = std::fabs(b - a);
    if (!(value >= -1000.0 && value <= 1000.0) || !(period > 0.0)) {
        value = 0.0;
        return;
    }
    const double low = std::min(a, b);
    value = ShiftIntoRange(value, low, period);
}
