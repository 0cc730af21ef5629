#pragma once
// Arcs described by centre, radius, start angle and signed sweep, turned
// into five-value records by plain trigonometry, so that the bulge routines
// can be checked against geometry they did not compute themselves.

#include <cmath>
#include <numbers>
#include <ostream>

#include "geomlib/gk_types.h"

namespace arc_cases {

constexpr double kPi = std::numbers::pi;

struct Circle {
    const char* name;
    GK_POINT centre;
    double radius;
    double start_angle;
    double sweep;  // signed: positive counter-clockwise

    GK_POINT at(double angle_from_start) const
    {
        const double a = start_angle + angle_from_start;
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }

    GK_ARC record() const
    {
        const GK_POINT p0 = at(0.0);
        const GK_POINT p1 = at(sweep);
        return GK_ARC{p0.x, p0.y, std::tan(sweep / 4.0), p1.x, p1.y, 0};
    }

    // Comparison slack for lengths of the size of the circle. The record's
    // own coordinates carry rounding of that size, which reaches the centre
    // magnified by radius / chord.
    double eps() const
    {
        const double chord = 2.0 * radius * std::fabs(std::sin(sweep / 2.0));
        return 1e-12 * std::fmax(1.0, radius) * std::fmax(1.0, radius / chord);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Circle& c)
{
    return os << c.name;
}

inline GK_ARC make_arc(double x0, double y0, double bulge, double x1, double y1,
                       unsigned char degenerate = 0)
{
    return GK_ARC{x0, y0, bulge, x1, y1, degenerate};
}

// The unit half circle (1, 0) -> (-1, 0) counter-clockwise, range 0..2 a circle.
inline GK_ARC unit_half_circle()
{
    return make_arc(1.0, 0.0, 1.0, -1.0, 0.0);
}

// Small and large sweeps, both directions, and arcs close to straight.
inline const Circle kCircles[] = {
    {"QuarterCcw", {0.0, 0.0}, 1.0, 0.0, kPi / 2},
    {"QuarterCw", {2.0, -1.0}, 3.0, 1.0, -kPi / 2},
    {"SmallCcw", {-5.0, 4.0}, 2.5, 2.0, 1e-3},
    {"SmallCw", {10.0, 10.0}, 0.7, -0.4, -2e-3},
    {"ThreeQuartersCcw", {1.0, 2.0}, 1.5, 0.3, 1.5 * kPi},
    {"AlmostFullCcw", {0.0, 0.0}, 4.0, -2.0, 1.99 * kPi},
    {"AlmostFullCw", {-3.0, 1.0}, 0.25, 5.0, -1.95 * kPi},
    {"JustOverHalfCw", {0.5, 0.5}, 2.0, kPi, -1.02 * kPi},
    {"NearStraightCcw", {0.0, -1e4}, 1e4, kPi / 2, 1e-4},
    {"NearStraightCw", {0.0, 2e3}, 2e3, -kPi / 2 + 1e-6, -5e-4},
};

}  // namespace arc_cases
