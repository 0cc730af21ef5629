#pragma once
// The library's unit scale, tolerance and fine tolerance. They are kept per
// thread, so a background job that changes them for its own work cannot
// disturb the user's thread (and the other way round). Work that needs
// other values holds a GkToleranceScope (below): it sets the factor first
// and the scale second, and gives the saved values back in that order.

#include <functional>

// The values in force on the thread. Only the functions and the scope below
// change them; the two the library asks at every step are read inline.
struct GkToleranceValues {
    double unit_scale = 1e-12;
    double tolerance = 1e-11;
    double fine_tolerance = 1e-14;
};

namespace gk_detail {
// Per thread: the drawing backup runs the library on a worker thread.
extern constinit thread_local GkToleranceValues t_tolerances;
}  // namespace gk_detail

// The values in force on this thread, for work handed to another.
inline GkToleranceValues gk_get_tolerances()
{
    return gk_detail::t_tolerances;
}

// Epsilon for parameter comparisons and zero tests (start: 1e-12).
inline double gk_get_unit_scale()
{
    return gk_detail::t_tolerances.unit_scale;
}
// tolerance := tolerance * s / old scale (the factor stays); fine := 0.01 s.
// A scale that is not positive and finite is ignored.
void gk_set_unit_scale(double s);
// tolerance / unit scale (start: 10).
double gk_get_tolerance_factor();
// tolerance := unit scale * f. A negative or non-finite factor is ignored.
void gk_set_tolerance_factor(double f);

// Distance below which two points coincide (start: 1e-11).
inline double gk_get_tolerance()
{
    return gk_detail::t_tolerances.tolerance;
}
// 0.01 x unit scale, used by the spline routines (start: 1e-14).
double gk_get_fine_tolerance();

// Unit scale for work on geometry whose box spans `size`: a fixed fraction
// of it, so that results do not hang on the values a caller happened to set.
double gk_unit_scale_for_size(double size);

// Sets the tolerance factor and the unit scale for a stretch of work and
// gives the caller's values back, factor first and scale second, however
// the stretch ends. The only way the library and its callers change them.
class GkToleranceScope {
public:
    GkToleranceScope(double factor, double scale);
    // Keeps the factor in force.
    explicit GkToleranceScope(double scale);
    // Another thread's values, to the bit.
    explicit GkToleranceScope(const GkToleranceValues& values);
    ~GkToleranceScope();
    GkToleranceScope(const GkToleranceScope&) = delete;
    GkToleranceScope& operator=(const GkToleranceScope&) = delete;

    // A new unit scale within the stretch (the factor stays).
    void set_unit_scale(double scale);

private:
    // The values in force before, put back as they were: recomputing them from
    // factor and scale would round.
    double saved_scale_;
    double saved_tolerance_;
    double saved_fine_;
};

// --- Fixed tolerances --------------------------------------------------------------------------

// A bound worked out in floating point, grown by this fraction of itself,
// still holds the values it bounds despite the rounding of its sum.
constexpr double GK_ROUNDING_SLACK = 1e-9;
// The accuracy of an area integral, relative to the square of the curve's
// reach from the integral's origin: below it double precision cannot follow.
constexpr double GK_AREA_RELATIVE_ACCURACY = 1e-13;
// A Newton step in a span parameter this small has converged: a multiplicity
// estimate that still moves then is noise.
constexpr double GK_NEWTON_SETTLED_STEP = 1e-8;
// A sum of squares between these is far from underflow and overflow, so its
// root needs no scaling.
constexpr double GK_SQUARES_SAFE_MIN = 1e-280;
constexpr double GK_SQUARES_SAFE_MAX = 1e280;

// A deliberate exact comparison of reals (a sentinel, a value copied
// unchanged, a divisor that only zero breaks, a tie of sorted keys): the one
// place where == on reals is meant. std::equal_to makes the comparison, out
// of reach of -Wfloat-equal.
constexpr bool gk_exactly_equal(double a, double b)
{
    return std::equal_to<double>()(a, b);
}
