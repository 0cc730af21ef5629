#pragma once
// End points of the overlap stretches of collinear lines and of arcs on one
// circle, in the parallel arrays of the closed forms (gk_intersection.h),
// sorted by the parameter on the first record. Line parameters are 0 at the
// start and 1 at the end; arc parameters use the 0..2 circle convention.

#include <cstdint>

#include "geomlib/gk_types.h"

// Stretch ends of the collinear parts a0..a1 of a and b0..b1 of b: 0 to 2
// entries (arrays of 2).
int gk_line_overlap(const GK_LINE* a, double a0, double a1, const GK_LINE* b, double b0,
                    double b1, double* ta, double* tb, GK_POINT* points, int32_t* kinds);
// Stretch ends of two arc parts on one circle: 0 to 4 entries (arrays of 4).
int gk_arc_overlap(const GK_ARC* a, double a0, double a1, const GK_ARC* b, double b0, double b1,
                   double* ta, double* tb, GK_POINT* points, int32_t* kinds);
