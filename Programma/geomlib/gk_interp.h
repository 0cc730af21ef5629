#pragma once
// Cubic (order 4) interpolating splines through fit points: the knot vector
// of the fit (parametrisation), the end derivatives and the banded linear
// systems with their solvers.
//
// Open fits of m points give n = m + 2 control points, closed fits n = m + 3
// (the curve returns to the first point with continuous tangent and
// curvature). Knot vectors hold n + 4 values. Fit point i lies at knot[i + 3].
//
// Parametrisation types: 0 centripetal (square roots of the chords),
// 1 uniform unclamped, 2 uniform clamped, 3 chord length, 4 (open fits only)
// the knots already in the output array are used as they are.
// End-condition types: 0 derived from the first (last) three fit points,
// 1 the given vector is the derivative, 2 the given vector is a direction and
// the derivative is the first (last) chord projected onto it.
// Every routine gives false on a degenerate chord, a knot difference or
// pivot not above the unit scale, or an unknown type.

#include "geomlib/gk_types.h"

#include <cstdint>

// Control points of the open fit into the record (n = m + 2, order 4), with
// weight 1; the record's knots are the fit's knot array (type 4 reads them).
// The vectors are only read for end types 1 and 2.
bool gk_spline_interpolate_open(const GK_POINT* fit, int32_t m, int32_t param_type,
                                const GK_POINT* start_vec, int32_t start_type,
                                const GK_POINT* end_vec, int32_t end_type, GK_NURBS* nurbs);
// Knots (in/out, n + 4 values), end derivatives and control points (n) of the
// open fit of m = n - 2 points.
bool gk_cubic_fit_open(const GK_POINT* fit, int32_t n, int32_t param_type,
                       const GK_POINT* start_vec, int32_t start_type, const GK_POINT* end_vec,
                       int32_t end_type, GK_POINT* ctrl, double* knots);

// Closed fit of m >= 3 points into the record (n = m + 3, order 4).
bool gk_spline_interpolate_closed(const GK_POINT* fit, int32_t m, int32_t param_type,
                                  GK_NURBS* nurbs);
bool gk_cubic_fit_closed(const GK_POINT* fit, int32_t n, int32_t param_type, GK_POINT* ctrl,
                         double* knots);

// Knot vectors (n control points, n + 4 knots).
bool gk_fit_knots_open(const GK_POINT* fit, int32_t n, int32_t type, double* knots);
bool gk_fit_knots_closed(const GK_POINT* fit, int32_t n, int32_t type, double* knots);

// Derivative at the first (last) fit point for the end-condition type.
bool gk_fit_start_derivative(const GK_POINT* fit, int32_t n, const double* knots,
                             const GK_POINT* vec, int32_t type, GK_POINT* out);
bool gk_fit_end_derivative(const GK_POINT* fit, int32_t n, const double* knots,
                           const GK_POINT* vec, int32_t type, GK_POINT* out);
// Derivative at A of the parabola through A, B, C at parameters a, b, c.
bool gk_parabola_derivative(const GK_POINT* A, const GK_POINT* B, const GK_POINT* C, double a,
                            double b, double c, GK_POINT* out);
// ((B - A) . T / |T|^2) T; false for a zero T.
bool gk_chord_on_direction(const GK_POINT* A, const GK_POINT* B, const GK_POINT* T,
                           GK_POINT* out);

// Interpolation systems over points of `dim` doubles each (fit: m points,
// ctrl: n points). Open: n = m + 2 with derivatives d0 and dn at the ends.
// Closed: n = m + 3; clamped knot vectors give a clamped curve, a periodic
// (unclamped) one gives control points whose last three repeat the first.
bool gk_cubic_interpolate(const double* fit, int32_t n, int32_t dim, const double* knots,
                          const double* d0, const double* dn, double* ctrl);
bool gk_cubic_interpolate_closed(const double* fit, int32_t n, int32_t dim, const double* knots,
                                 double* ctrl);

// Tridiagonal systems: row i holds lower[i] (column i - 1), diag[i] and
// upper[i] (column i + 1); lower[0] and upper[rows - 1] are not read.
// Right-hand sides and solutions are rows x dim doubles, row by row.
// The factorisation keeps the reciprocal pivots (rows doubles).
bool gk_tridiagonal_lu(const double* diag, const double* upper, const double* lower,
                       int32_t rows, double* inv_pivots);
void gk_tridiagonal_substitute(const double* upper, const double* lower,
                               const double* inv_pivots, const double* rhs, int32_t rows,
                               int32_t dim, double* out);
bool gk_tridiagonal_solve(const double* diag, const double* upper, const double* lower,
                          const double* rhs, int32_t rows, int32_t dim, double* out);

// Cyclic tridiagonal systems (rows >= 3): as above, with lower[0] in the last
// column of row 0 and upper[rows - 1] in the first column of the last row.
// The factorisation keeps its factors in a work area of 4 x rows doubles.
bool gk_cyclic_lu(const double* diag, const double* upper, const double* lower, int32_t rows,
                  double* work);
void gk_cyclic_substitute(const double* upper, const double* work, const double* rhs,
                          int32_t rows, int32_t dim, double* out);
bool gk_cyclic_solve(const double* diag, const double* upper, const double* lower,
                     const double* rhs, int32_t rows, int32_t dim, double* out);
