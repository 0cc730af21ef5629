#include "drawing/entities/AngleHelpers.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Whole periods subtracted while the value is above low + period and added
// while it is below low, counted in one step (so low + period itself stays).
// fmod keeps the step exact for angles far from the range.
double ShiftIntoRange(double value, double low, double period)
{
    if (value > low + period) {
        value = low + std::fmod(value - low, period);
        if (ExactlyEqual(value, low))  // a whole number of periods above
            value += period;
    } else if (value < low) {
        const double below = std::fmod(low - value, period);
        value = ExactlyEqual(below, 0.0) ? low : low + period - below;
    }
    // Rounding of the step above may leave it a hair outside.
    return std::clamp(value, low, low + period);
}

} // namespace

void NormalizeAngleFrom(double& angle, double base)
{
    if (!std::isfinite(angle) || !std::isfinite(base)) {
        angle = 0.0;
        return;
    }
    angle = ShiftIntoRange(angle, base, kTwoPi);
}

void WrapToRange(double& value, double a, double b)
{
    const double period = std::fabs(b - a);
    if (!std::isfinite(value) || !(period > 0.0) || !std::isfinite(period)) {
        value = 0.0;
        return;
    }
    const double low = std::min(a, b);
    value = ShiftIntoRange(value, low, period);
}
