#pragma once
// Spline-spline intersection and spline self-intersection by recursive
// subdivision: B-splines are split along their control polygons down to
// single knot spans, spans are turned into Bezier form and split into
// convex pieces until their tangent cones are apart, then a 2D Newton
// iteration finds the one crossing. Pieces that stay tangent down to a size
// of sqrt(tolerance) are resolved by a search along their common direction.
//
// Control points are homogeneous triples; `d` is the offset distance; start
// and end are the curve's parameter limits. Hits are GK_INTERSECTION records
// merged into the caller's list; each routine returns the number added.
// Every recursion carries a depth cap and a run a cap on the pieces visited:
// a run that reaches one removes the hits it appended and returns
// GK_ISECT_DEPTH_LIMIT.

#include <cstdint>

#include "geomlib/gk_intersection.h"
#include "geomlib/gk_types.h"

int32_t gk_nurbs_points_intersect(const double* pa, int32_t na, int32_t oa, const double* ka,
                                  double da, const GK_PARAM* sa, const GK_PARAM* ea,
                                  const double* pb, int32_t nb, int32_t ob, const double* kb,
                                  double db, const GK_PARAM* sb, const GK_PARAM* eb,
                                  GK_LIST* list);
int32_t gk_nurbs_points_self_intersect(const double* p, int32_t n, int32_t order,
                                       const double* knots, double d, const GK_PARAM* start,
                                       const GK_PARAM* end, GK_LIST* list);

// Bezier form of one knot span (its `order` points, knot window K of
// 2 * order knots), trimmed to [start, end]; t0 / t1 the kept range.
bool gk_nurbs_span_bezier(const double* points, int32_t order, const double* K,
                          const GK_PARAM* start, const GK_PARAM* end, double* out, double* t0,
                          double* t1);

int32_t gk_bezier_intersect(const double* pa, int32_t oa, double da, double t0a, double t1a,
                            int32_t spana, const double* pb, int32_t ob, double db, double t0b,
                            double t1b, int32_t spanb, GK_LIST* list);
int32_t gk_bezier_self_intersect(const double* p, int32_t order, double d, double t0, double t1,
                                 int32_t span, GK_LIST* list);

// Merges a hit given by local parameters on two pieces: 1 added, 0 merged
// into an existing hit or dropped, -1 an existing hit was cancelled.
int32_t gk_isect_merge(GK_LIST* list, double ta, double t0a, double t1a, int32_t spana,
                       double tb, double t0b, double t1b, int32_t spanb, const GK_POINT* point,
                       double error, int32_t multiplicity);
