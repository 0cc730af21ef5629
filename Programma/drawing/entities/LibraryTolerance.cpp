/*
 * Compares |x| with two limits, so 1e-11 still counts when the library's product is zero.
 */
#include "drawing/entities/LibraryTolerance.h"

#include "geomlib/gk_tolerance.h"

#include <cmath>

int IsBelowTolerance(double x)
{
    const double magnitude = std::fabs(x);
    return magnitude < gk_get_unit_scale() * gk_get_tolerance() || magnitude <= 1e-11 ? 1 : 0;
}
