#pragma once
// Bézier span toolkit. A span is the Bézier form of one knot interval of a
// NURBS: n homogeneous control points (x w, y w, w), degree n - 1, parameter
// in [0, 1]. The de Casteljau routines take the number of doubles per point
// (dim) and so also work on scalar (1) and 2D (2) polynomials. An offset
// distance d moves the span along its right-hand normal.
//
// The routines allocate their small work areas per call; a false result
// means "no value" and the outputs must then not be used.

#include <cstddef>

#include "geomlib/gk_types.h"

// --- De Casteljau, subdivision, trimming ---------------------------------

// Point and derivatives 0..k at t into out ((k + 1) * dim doubles); orders
// above n - 1 are zero. False when no work area could be had.
bool gk_bezier_derivatives(const double* ctrl, int n, int dim, double t, int k, double* out);
// In place on an n * n * dim buffer whose first n * dim doubles are the
// points; leaves derivative j at work[j * dim ..] for j = 0..k (k < n).
void gk_bezier_casteljau_triangle(double* work, int n, int dim, double t, int k);
// Split into 2n - 1 points: out[0 .. n-1] left half, out[n-1 .. 2n-2] right
// half. out must not overlap ctrl.
void gk_bezier_split(const double* ctrl, int n, int dim, double t, double* out);
void gk_bezier_split_half(const double* ctrl, int n, int dim, double* out);
// Control points of the piece [0, t] (or [t, 1]) reparametrised to [0, 1].
// out may be ctrl.
void gk_bezier_keep_left(const double* ctrl, int n, int dim, double t, double* out);
void gk_bezier_keep_right(const double* ctrl, int n, int dim, double t, double* out);

// --- Bernstein products (m + n - 1 coefficients) ------------------------------

void gk_bernstein_product(const double* a, int m, const double* b, int n, double* out);
// Homogeneous P (m) and Q (n): pairs (numerator, denominator) per coefficient.
void gk_bezier_norm2_poly(const double* P, int m, const double* Q, int n, double* out);
// 2D vectors U (m) and V (n): scalar polynomial U . V.
void gk_bezier_dot_poly(const double* U, int m, const double* V, int n, double* out);
// 2D vectors V (n >= 2): 2n - 3 coefficients proportional to V x V'.
void gk_bezier_cross_poly(const double* V, int n, double* out);
// Homogeneous P (n >= 2): 2n - 3 2D coefficients proportional to X'W - XW'.
void gk_bezier_derivative_numerator(const double* P, int n, double* out);

// --- Rational span with offset --------------------------------------------------

// Point and derivatives 0..k (k + 1 entries) of the span offset by d.
bool gk_bezier_offset_eval(const double* ctrl, int n, double d, double t, int k, GK_POINT* out);
// Non-rational cubic (four points with unit weights): k + 1 entries.
void gk_bezier_cubic_eval(const double* ctrl, double t, int k, GK_POINT* out);
bool gk_bezier_offset_point(const double* ctrl, int n, double d, double t, GK_POINT* out);
bool gk_bezier_offset_start(const double* ctrl, int n, double d, GK_POINT* out);
bool gk_bezier_offset_end(const double* ctrl, int n, double d, GK_POINT* out);
// The end point and the unnormalised direction there.
bool gk_bezier_offset_start_tangent(const double* ctrl, int n, double d, GK_POINT* point,
                                    GK_POINT* direction);
bool gk_bezier_offset_end_tangent(const double* ctrl, int n, double d, GK_POINT* point,
                                  GK_POINT* direction);
// First non-vanishing homogeneous direction at the start (end).
bool gk_bezier_start_direction(const double* ctrl, int n, GK_POINT* out);
bool gk_bezier_end_direction(const double* ctrl, int n, GK_POINT* out);
// Signed curvature of the offset span at t.
bool gk_bezier_offset_curvature(const double* ctrl, int n, double d, double t, double* out);

// --- Helpers ------------------------------------------------------------------------

// True when every weight is within the unit scale of 1.
bool gk_nurbs_weights_unit(const double* ctrl, int n);
// Reflects a homogeneous point across the line through a with unit normal
// nrm; the weight is kept. out may be p.
void gk_hpoint_mirror(const double* p, const GK_POINT* a, const GK_POINT* nrm, double* out);
bool gk_hpoint_equal(const double* p, const double* q);
// New array (gk_mem_alloc) of the first `size` bytes of every element, in
// list order (a block of 32 bytes for an empty list); null for a null list
// or on failure.
void* gk_list_to_array(const GK_LIST* list, size_t size);
void gk_list_copy_to_array(const GK_LIST* list, void* buffer, size_t size);
