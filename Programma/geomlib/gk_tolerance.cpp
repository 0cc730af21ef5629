#include "geomlib/gk_tolerance.h"

#include <cmath>

namespace {

struct Tolerances {
    double unit_scale = 1e-12;
    double tolerance = 1e-11;
    double fine_tolerance = 1e-14;
};

// Per thread: the drawing backup runs the library on a worker thread.
thread_local Tolerances t_values;

}  // namespace

double gk_get_unit_scale()
{
    return t_values.unit_scale;
}

void gk_set_unit_scale(double s)
{
    // A zero, negative or non-finite scale would poison every later value.
    if (!(s > 0.0) || !std::isfinite(s))
        return;
    t_values.tolerance = t_values.tolerance * s / t_values.unit_scale;
    t_values.unit_scale = s;
    t_values.fine_tolerance = 0.01 * s;
}

double gk_get_tolerance_factor()
{
    return t_values.tolerance / t_values.unit_scale;
}

void gk_set_tolerance_factor(double f)
{
    if (!(f >= 0.0) || !std::isfinite(f))
        return;
    t_values.tolerance = t_values.unit_scale * f;
}

double gk_get_tolerance()
{
    return t_values.tolerance;
}

double gk_get_fine_tolerance()
{
    return t_values.fine_tolerance;
}
