/*
 * Holds the thread's three tolerance values, the checked setters that rescale them, and the scope
 * that changes them for a while. The destructor puts the saved values back directly instead of
 * through the setters, so scopes on one thread have to end in reverse order of creation.
 */
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>

constinit thread_local GkToleranceValues gk_detail::t_tolerances;

using gk_detail::t_tolerances;

void gk_set_unit_scale(double s)
{
    // A zero, negative or non-finite scale would poison every later value.
    if (!(s > 0.0) || !std::isfinite(s))
        return;
    // Needs the old unit scale, so it comes before the next assignment. With the starting values,
    // s = 1e-6 gives 1e-11 * 1e-6 / 1e-12 = 1e-5.
    t_tolerances.tolerance = t_tolerances.tolerance * s / t_tolerances.unit_scale;
    t_tolerances.unit_scale = s;
    t_tolerances.fine_tolerance = 0.01 * s;
}

double gk_get_tolerance_factor()
{
    return t_tolerances.tolerance / t_tolerances.unit_scale;
}

void gk_set_tolerance_factor(double f)
{
    if (!(f >= 0.0) || !std::isfinite(f))
        return;
    t_tolerances.tolerance = t_tolerances.unit_scale * f;
}

double gk_get_fine_tolerance()
{
    return t_tolerances.fine_tolerance;
}

double gk_unit_scale_for_size(double size)
{
    // Results of the Boolean operations hold over two decades round this.
    constexpr double kFraction = 1e-8;
    // A size of 100 gives 1e-6; a size of 1e-5 would give 1e-13 and is raised to this floor.
    constexpr double kSmallest = 1e-12;
    return std::isfinite(size) ? std::max(kFraction * size, kSmallest) : kSmallest;
}

GkToleranceScope::GkToleranceScope(double factor, double scale)
    : saved_scale_(t_tolerances.unit_scale), saved_tolerance_(t_tolerances.tolerance),
      saved_fine_(t_tolerances.fine_tolerance)
{
    gk_set_tolerance_factor(factor);
    gk_set_unit_scale(scale);
}

GkToleranceScope::GkToleranceScope(double scale)
    : GkToleranceScope(gk_get_tolerance_factor(), scale)
{
}

GkToleranceScope::GkToleranceScope(const GkToleranceValues& values)
    : saved_scale_(t_tolerances.unit_scale), saved_tolerance_(t_tolerances.tolerance),
      saved_fine_(t_tolerances.fine_tolerance)
{
    t_tolerances = values;
}

GkToleranceScope::~GkToleranceScope()
{
    t_tolerances = GkToleranceValues{saved_scale_, saved_tolerance_, saved_fine_};
}

void GkToleranceScope::set_unit_scale(double scale)
{
    gk_set_unit_scale(scale);
}
