#pragma once
// Extremes of a rational function v(t) / w(t) in Bernstein form on [0, 1]
// (a "ratio polynomial": n pairs (v_i, w_i), every w_i above the unit
// scale), the curvature extremes of a spline span (the side table of a
// GK_NURBS), the foot of the perpendicular from a point onto a span, and
// whether a point lies on a span.
//
// Spans are n homogeneous control points (x w, y w, w); d is an offset
// distance (positive to the right of the direction of travel).

#include <cstdint>

#include "geomlib/gk_types.h"

// One local extreme. kind: interior +1 maximum, -1 minimum; at a stationary
// start or end the direction of the function next to it (+1 rising away from
// the start or into the end, -1 the opposite, +-2 when the weight there is
// not above the unit scale); 0 at the ends of a flat piece.
struct GK_EXTREME {
    double t;
    int32_t span;
    double value;
    int32_t kind;
};

// The branch-and-bound searches give up (false) past these bounds.
constexpr int GK_EXTREME_MAX_DEPTH = 60;
constexpr int GK_EXTREME_MAX_PIECES = 20000;
// Point location halves a span at most this often.
constexpr int GK_LOCATE_MAX_DEPTH = 48;

// --- Extremes of v / w ------------------------------------------------------------

bool gk_ratio_extreme(const double* pairs, int n, bool want_max, double* t, double* value);
// Piece over [t0, t1] of the whole polynomial; *budget counts the pieces left.
bool gk_ratio_extreme_recursive(const double* piece, int n, const double* whole, bool want_max,
                                double t0, double t1, double* best_t, double* best_value,
                                int depth, int* budget);
// Newton's method on w v' - w' v from start; value optional.
bool gk_ratio_stationary_newton(const double* pairs, int n, double start, double* t,
                                double* value);
bool gk_ratio_control_max(const double* pairs, int n, double* value, int* index);
bool gk_ratio_control_min(const double* pairs, int n, double* value, int* index);
// Control values v / w read with stride w_index + 1; true when they are not
// monotone (an interior extreme is possible). False also for a small weight.
bool gk_ratio_control_range(const double* points, int n, int w_index, int v_index, double* max,
                            int* max_index, double* min, int* min_index);
// Appends the local extremes on [t0, t1] as GK_EXTREME records (gk_mem_alloc).
bool gk_ratio_extrema(const double* pairs, int n, double t0, double t1, int32_t span,
                      GK_LIST* list);
bool gk_ratio_extrema_recursive(const double* piece, int n, double a, double b, int32_t span,
                                GK_LIST* list, int depth, int* budget);
bool gk_extreme_record_add(GK_LIST* list, double t, int32_t span, double value, int32_t kind);

// --- Curvature extremes ---------------------------------------------------------------
// The span covers the curve parameters t0 .. t1. *sign carries the sign of
// the extreme condition at the end of the previous span (0 for the first).
// Side-table entries are appended; the result is their number, -1 when a
// work area could not be had.

int gk_bezier_curvature_extrema(const double* points, int n, double t0, double t1,
                                int32_t span, int* sign, GK_LIST* list);
int gk_bezier_curvature_extrema_rational(const double* points, int n, double t0, double t1,
                                         int32_t span, int* sign, GK_LIST* list);
bool gk_curvature_record_add(const double* points, int n, double local_t, double t0, double t1,
                             int32_t span, GK_LIST* list);

// --- Feet and point location ---------------------------------------------------------

// Nearest perpendicular foot of x on the offset span; foot and distance optional.
bool gk_bezier_foot_point(const double* points, int n, double d, const GK_POINT* x, double* t,
                          GK_POINT* foot, double* distance);
// Whether x lies within tolerance (|dx| + |dy|) of the offset span; t is given
// in the caller's range t0 .. t1. t and distance optional.
bool gk_bezier_locate_point(const double* points, int n, double d, const GK_POINT* x, double t0,
                            double t1, double tolerance, double* t, double* distance);
bool gk_bezier_locate_recursive(const double* points, int n, double d, const GK_POINT* x,
                                double t0, double t1, const GK_POINT* start,
                                const GK_POINT* end, double tolerance, int depth, double* t,
                                double* distance);
bool gk_bezier_project_newton(const double* points, int n, double d, const GK_POINT* x,
                              double* t);
bool gk_bezier_project_guess(const double* points, int n, double d, const GK_POINT* x,
                             double* t);
