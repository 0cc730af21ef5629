/*
 * Moves a point relative to a base: ortho, polar and parallel keep the distance and change the
 * angle, while radial keeps the angle and changes the distance. Each returns false with the point
 * untouched when it lies too close to the base or a needed value is unusable. Ortho otherwise
 * applies at any gap; the other three require the gap, as a length, to be at most twice the pick
 * box.
 */
#include "drawing/viewtools/DirectionSnaps.h"

#include "core/Tolerances.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool Finite(const CPoint2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The distance from base to point, 0 when it is not a number; the point
// and base must be finite for any snap to run.
double Distance(const CPoint2D& point, const CPoint2D& base)
{
    if (!Finite(point) || !Finite(base))
        return 0.0;
    const double d = std::hypot(point.x - base.x, point.y - base.y);
    return std::isfinite(d) ? d : 0.0;
}

double Direction(const CPoint2D& point, const CPoint2D& base)
{
    return NormalizeAngle(std::atan2(point.y - base.y, point.x - base.x));
}

void PlaceAt(CPoint2D& point, const CPoint2D& base, double distance, double angle)
{
    point.x = base.x + distance * std::cos(angle);
    point.y = base.y + distance * std::sin(angle);
}

// The multiple of step nearest to theta above offset, k truncated as the
// view's polar rounding does (theta + 2 pi keeps the quotient positive).
double NearestStep(double theta, double offset, double step)
{
    // Adding half a step before truncating rounds to the nearest multiple. In degrees, theta 50,
    // offset 0 and step 45 give 432.5 / 45 = 9.6, so k is 9 and 405 normalizes to 45. The offset
    // must already be normalized for the quotient to stay positive.
    const double k = std::trunc((theta + kTwoPi - offset + step / 2.0) / step);
    return NormalizeAngle(offset + k * step);
}

}  // namespace

double NormalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return angle;
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0)
        angle += kTwoPi;
    // Adding a full turn to a tiny negative angle can round to exactly 2 pi, which would break the
    // range from 0 up to but excluding 2 pi.
    return angle >= kTwoPi ? 0.0 : angle;
}

double AngularDistance(double a, double b)
{
    const double d = a - b;
    // The shorter way round for two normalized angles: 350 and 10 degrees differ by 340 directly,
    // but by 20 across zero.
    return std::fmin(std::fabs(d), std::fmin(std::fabs(d - kTwoPi), std::fabs(d + kTwoPi)));
}

bool ApplyOrthoSnap(CPoint2D& point, const CPoint2D& base, double gridAngle)
{
    const double d = Distance(point, base);
    if (d < kLengthTolMm || !std::isfinite(gridAngle))
        return false;
    const double offset = NormalizeAngle(gridAngle);
    PlaceAt(point, base, d, NearestStep(Direction(point, base), offset, std::numbers::pi / 2.0));
    return true;
}

bool ApplyPolarSnap(CPoint2D& point, const CPoint2D& base, const CPolarSnapOptions& options,
                    double lastSegmentAngle, double pickBox)
{
    const double d = Distance(point, base);
    // Written as a negated comparison so that a NaN step is refused too.
    if (d < kLengthTolMm || !(options.step >= kAngleTolRad) || !std::isfinite(options.offset))
        return false;
    double offset = options.offset;
    if (options.relative && std::isfinite(lastSegmentAngle))
        offset += lastSegmentAngle;
    offset = NormalizeAngle(offset);
    const double theta = Direction(point, base);
    double alpha = NearestStep(theta, offset, options.step);
    double delta = AngularDistance(alpha, theta);
    if (options.useOtherAngles)
        for (const double other : options.otherAngles) {
            const double candidate = NormalizeAngle(offset + other);
            const double gap = AngularDistance(candidate, theta);
            // The extra angles count from the same offset as the steps, and on a tie the step's
            // angle stays.
            if (gap < delta) {
                alpha = candidate;
                delta = gap;
            }
        }
    // Distance times angle is the arc the point would travel: 100 units at 0.05 radians is 5,
    // which needs a pick box of at least 2.5.
    if (!(2.0 * pickBox >= d * delta))
        return false;
    PlaceAt(point, base, d, alpha);
    return true;
}

bool ApplyParallelSnap(CPoint2D& point, const CPoint2D& base, double direction, double pickBox)
{
    const double d = Distance(point, base);
    if (d < kLengthTolMm || !std::isfinite(direction))
        return false;
    const double beta = NormalizeAngle(direction);
    const double theta = Direction(point, base);
    // A step of half a turn leaves the two opposite directions of the parallel line, and the
    // nearer one is taken.
    const double alpha = NearestStep(theta, beta, std::numbers::pi);
    const double delta = AngularDistance(alpha, theta);
    if (delta < kAngleTolRad || !(2.0 * pickBox >= delta * d))
        return false;
    PlaceAt(point, base, d, alpha);
    return true;
}

bool ApplyRadialSnap(CPoint2D& point, const CPoint2D& base, double step, double pickBox)
{
    const double d = Distance(point, base);
    if (d < kLengthTolMm || !(step >= kLengthTolMm) || !std::isfinite(step))
        return false;
    double r = step * std::trunc(d / step + 0.5);
    // Below half a step the rounding gives 0, which would put the point on the base, so the first
    // circle is used: distance 3 with step 10 aims at 10, and the gap of 7 needs a pick box of at
    // least 3.5.
    if (r < step)
        r = step;
    if (!std::isfinite(r) || !(2.0 * pickBox >= std::fabs(d - r)))
        return false;
    PlaceAt(point, base, r, Direction(point, base));
    return true;
}
