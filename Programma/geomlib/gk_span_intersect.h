#pragma once
// Intersections of arc spans (the five values start point, bulge, end point
// of an arc record or of a polyline span read in place) with each other and
// with a line, by putting the rational quadratic form of one into the
// implicit equation of the other and solving a quadratic in Bernstein form.
//
// Results are parallel arrays of at most two entries, filled from index 0:
// parameter on the first span, parameter on the second (or on the line),
// point and multiplicity (1 crossing, 2 touching; -1 / -2 the ends of a
// coincident stretch as in gk_linearc_intersect.h). The routines return the
// number of entries, 0, or -1 when the two lie on one circle or one line.

#include "geomlib/gk_types.h"

#include <cstdint>

int gk_span_intersect(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb, GK_POINT* points,
                      int32_t* mults);
// X parametrised, Y implicit; dy is Y's chord. Roots within the unit scale
// of X's ends count and are clamped onto the span, so that a hit on a shared
// vertex is seen by both spans that meet there.
int gk_span_intersect_param(const GK_ARC* x, const GK_ARC* y, const GK_POINT* dy, double* tx,
                            double* ty, GK_POINT* points, int32_t* mults);
// The line parameter is not clamped: the line counts as unbounded.
int gk_span_intersect_line(const GK_ARC* x, const GK_LINE* line, double* tx, double* tl,
                           GK_POINT* points, int32_t* mults);
// Ends of the coincident stretch of two spans on one circle (or one line),
// sorted by the parameter on a.
int gk_span_overlap(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb, GK_POINT* points,
                    int32_t* mults);
// Whether entry n (of multiplicity `mult`) is new: an overlap end (-1) that
// repeats an earlier entry in both parameters (within the unit scale, or a
// difference of 2 across a circle's seam) is refused.
bool gk_span_overlap_unique(const double* ta, const double* tb, int32_t mult, int n);
