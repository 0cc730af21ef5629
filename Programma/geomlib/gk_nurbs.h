#pragma once
// NURBS evaluation kernel: knot-span search, knot insertion, Bézier form of
// one span, derivatives of a span, and the point, derivatives and curvature
// of a record's offset curve (built on gk_derivs.h).
//
// Homogeneous points are triples (x w, y w, w) stored consecutively; the
// "dimension" of the span routines is the number of doubles per point, so
// they also serve scalar (1) and plain 2D (2) data. A derivative array holds
// one vector per order, lowest order first. The knot window K of a span k
// starts at knot[k - order + 1] and holds 2 * order knots.

#include "geomlib/gk_types.h"

// --- Knots and ranges ------------------------------------------------------

// Fills param->span from param->t, starting at the span already stored there
// (clamped to order - 1 .. n - 1). False when t lies outside
// [knot[order - 1], knot[n]].
bool gk_knot_span_find(int n, int order, const double* knots, GK_PARAM* param);
bool gk_nurbs_param_span(const GK_NURBS* nurbs, GK_PARAM* param);
// start = (knot[order - 1], order - 1), end = (knot[n], n - 1); either may be null.
void gk_nurbs_param_range(const GK_NURBS* nurbs, GK_PARAM* start, GK_PARAM* end);
// True when [t0, t1] lies strictly inside the knot range (by the unit scale).
bool gk_nurbs_range_inside(const GK_NURBS* nurbs, double t0, double t1);
// Snaps *t onto knot[i] or knot[i + 1] when within tol of it.
void gk_nurbs_knot_snap(const GK_NURBS* nurbs, double tol, double* t, int i);

// --- Span algebra -----------------------------------------------------------

// Boehm insertion of x into the span of `order` points q (window K); writes
// order + 1 points to r. r must not overlap q.
void gk_knot_insert_once(const double* q, int order, const double* K, int dim, double x,
                         double* r);
// Insert the span's start knot K[order - 1] (end knot K[order]) until it has
// full multiplicity, so the first (last) point lies on the curve. `out` may be
// `points`. False only when no work area could be had.
bool gk_span_clamp_start(const double* points, int order, const double* K, int dim, double* out);
bool gk_span_clamp_end(const double* points, int order, const double* K, int dim, double* out);
// Both clamps: out holds the span's `order` Bézier control points.
bool gk_nurbs_span_to_bezier(const double* points, int order, const double* K, int dim,
                             double* out);
// Bézier form of span k of a polygon of homogeneous points (3 doubles each)
// cut to [a, b], curve parameters inside the span's knots.
bool gk_nurbs_span_piece(const double* points, int order, const double* knots, int k, double a,
                         double b, double* out);

// Derivatives 0..k (k < order) of the span's polynomial at x, in place on a
// work area of order * order * dim doubles whose first order * dim doubles
// hold the span's points. Results: work[i * dim ..] is derivative i.
void gk_span_derivs_core(double* work, int order, const double* K, int dim, double x, int k);
// Derivatives 0..k into out ((k + 1) * dim doubles); orders >= order are zero.
bool gk_span_derivs(const double* points, int order, const double* K, int dim, double x, int k,
                    double* out);

// --- Per-record workers -------------------------------------------------------
// `points`, `n`, `order`, `knots` and the offset distance `d` are the record's
// fields. The parameter's span is the search's starting guess and is updated.

// Point and derivatives 0..k of the offset curve (k + 1 entries in out).
bool gk_nurbs_sample_at(const double* points, int n, int order, const double* knots, double d,
                        GK_PARAM* param, int k, GK_POINT* out);
// Point of the offset curve and the tangent W^2 C' (not normalised); either
// output may be null.
bool gk_nurbs_eval_at(const double* points, int n, int order, const double* knots, double d,
                      GK_PARAM* param, GK_POINT* point, GK_POINT* tangent);
// Curvature of the offset curve; param->span must already be valid.
bool gk_nurbs_curvature_offset(const double* points, int order, const double* knots, double d,
                               const GK_PARAM* param, double* out);

bool gk_nurbs_sample(const GK_NURBS* nurbs, GK_PARAM* param, int k, GK_POINT* out);
bool gk_nurbs_eval(const GK_NURBS* nurbs, GK_PARAM* param, GK_POINT* point, GK_POINT* tangent);
bool gk_nurbs_curvature_at(const GK_NURBS* nurbs, GK_PARAM* param, double* out);
