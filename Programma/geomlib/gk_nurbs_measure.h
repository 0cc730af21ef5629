#pragma once
// NURBS measures taken one Bézier piece at a time: projection, the point
// test and integrals (length) over a parameter range; the side table of
// curvature extremes; and the parameter intervals on which the curve offset
// by a distance D is regular (1 + D k(t) > 0, k the signed curvature).
//
// A range start .. end is cut at the knots; each piece is the span's Bézier
// form trimmed to the range.

#include <cstdint>

#include "geomlib/gk_integrate.h"
#include "geomlib/gk_types.h"

// A regular interval of an offset curve (gk_mem_alloc; freed with gk_mem_free).
struct GK_INTERVAL {
    GK_PARAM start;
    GK_PARAM end;
};

// The root search between two side-table entries halves at most this deep
// and visits at most this many brackets.
constexpr int GK_ROOT_BRACKET_MAX_DEPTH = 200;
constexpr int GK_ROOT_BRACKET_MAX_CALLS = 4096;

// Closest perpendicular foot of q on the offset curve between start and end;
// false when no piece gives one. foot optional.
bool gk_nurbs_project(const double* points, int order, const double* knots, double offset,
                      const GK_PARAM* start, const GK_PARAM* end, const GK_POINT* q,
                      GK_PARAM* param, GK_POINT* foot);
bool gk_nurbs_project_range(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                            const GK_POINT* q, GK_PARAM* param, GK_POINT* foot);

// Sum over the pieces of the integral of integrand(derivatives 0..k) (m
// results). False when a piece could not be integrated to the accuracy.
bool gk_nurbs_integrate(const double* points, int order, const double* knots, double offset,
                        const GK_PARAM* start, const GK_PARAM* end, int k, int m,
                        double accuracy, GK_INTEGRAND integrand, double* results);
bool gk_nurbs_integrate_range(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                              int k, int m, double accuracy, GK_INTEGRAND integrand,
                              double* results);

// Whether q lies within max of the part; with a distance output the nearest
// piece wins, without one the first accepting piece. param, distance optional.
bool gk_nurbs_point_within(const double* points, int order, const double* knots, double offset,
                           const GK_PARAM* start, const GK_PARAM* end, const GK_POINT* q,
                           double max, GK_PARAM* param, double* distance);

// Side-table count, building the table on first request (-1 when it cannot
// be built).
int32_t gk_nurbs_side_table(GK_NURBS* nurbs);
// Appends the curvature extremes of the curve to list as GK_SIDE_ENTRY
// records (gk_side_entry_new); returns their count, -1 on failure.
int32_t gk_nurbs_side_table_build(const double* points, int32_t n, int32_t order,
                                  const double* knots, GK_LIST* list);

// Regular intervals (GK_INTERVAL) of the curve offset by d0 + e within
// start .. end; returns the list's count.
int32_t gk_nurbs_offset_intervals(const double* points, int n, int order, const double* knots,
                                  double d0, int32_t side_count, const GK_SIDE_ENTRY* side,
                                  const GK_PARAM* start, const GK_PARAM* end, double e,
                                  GK_LIST* list);
// Builds the record's side table first when needed; -1 when it cannot be built.
int32_t gk_nurbs_offset_intervals_for(GK_NURBS* nurbs, const GK_PARAM* start,
                                      const GK_PARAM* end, double e, GK_LIST* list);
// Root of 1 + (d0 + e) k between lo and hi; *out gets it (or, after a failed
// Newton iteration, the iterate left behind).
bool gk_offset_root_bracket(const double* points, int n, int order, const double* knots,
                            double d0, double e, const GK_PARAM* lo, const GK_PARAM* hi,
                            GK_PARAM* out);
bool gk_offset_root_newton(const double* points, int n, int order, const double* knots,
                           double d0, double e, const GK_PARAM* lo, const GK_PARAM* hi,
                           const GK_PARAM* guess, GK_PARAM* out);
GK_INTERVAL* gk_interval_append(GK_LIST* list, const GK_PARAM* start, const GK_PARAM* end);

// Intersection drivers: the record's fields passed on to the spline
// intersection routines; hits are merged into the list and their number
// returned (negative as those routines report).
int32_t gk_nurbs_self_intersect(const GK_NURBS* nurbs, const GK_PARAM* start,
                                const GK_PARAM* end, GK_LIST* list);
int32_t gk_nurbs_nurbs_intersect(const GK_NURBS* a, const GK_PARAM* start_a,
                                 const GK_PARAM* end_a, const GK_NURBS* b,
                                 const GK_PARAM* start_b, const GK_PARAM* end_b, GK_LIST* list);
// line = {x0, y0, x1, y1}.
int32_t gk_nurbs_line_intersect(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                                const double* line, GK_LIST* list);
// The whole circle of the arc record.
int32_t gk_nurbs_arc_intersect(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                               const GK_ARC* circle, GK_LIST* list);
