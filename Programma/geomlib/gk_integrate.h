#pragma once
// Adaptive Gauss-Legendre integration over one Bézier span: rules of 2 to 16
// points are tried until two successive estimates agree; a span on which
// they never agree is halved and integrated piecewise.

#include "geomlib/gk_types.h"

// Maps the point and derivatives (with respect to the curve's own parameter)
// of the offset span to m values.
using GK_INTEGRAND = void (*)(const GK_POINT* derivs, double* out);

// Halvings of one span stop at this depth, and at this many halvings in all,
// so that no integrand can exhaust the stack or the time.
constexpr int GK_INTEGRATE_MAX_DEPTH = 40;
constexpr int GK_INTEGRATE_MAX_SPLITS = 4096;

// Integral over [t0, t1] (the curve parameters of the span's ends) of the
// integrand applied to derivatives 0..k of the span (order points, offset d);
// result has m doubles. `tolerance` bounds the difference of two successive
// rule sums. False when the halving limits were reached (result then holds the
// best estimate), when the samples are not finite (a NaN or an overflow:
// halving cannot mend them, so the span is given up at once) or a work area
// could not be had.
bool gk_bezier_integrate(const double* span, int order, double d, double t0, double t1, int k,
                         int m, double tolerance, GK_INTEGRAND integrand, double* result);
