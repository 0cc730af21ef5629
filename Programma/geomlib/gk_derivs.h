#pragma once
// Derivatives of a rational curve and of its offset: homogeneous
// derivatives to Cartesian ones, the speed and the unit normal with their
// derivatives, the offset curve's derivatives and curvature. A derivative
// array holds one vector per order, lowest order first.

#include "geomlib/gk_types.h"

// m x m table, row i holding C(i, 0) .. C(i, i) (the rest zero).
void gk_binomials(int m, double* table);
// Homogeneous derivatives A[0..k] (triples) to Cartesian C[0..k]. False when
// the weight is not above the unit scale.
bool gk_rational_derivs(const double* A, int k, GK_POINT* C);
// Derivatives L[0..k] of the speed |C'| from C[0..k + 1].
bool gk_speed_derivs(const GK_POINT* C, int k, double* L);
// Derivatives N[0..k] of the right-hand unit normal (C'y, -C'x) / |C'|.
bool gk_unit_normal_derivs(const GK_POINT* C, int k, GK_POINT* N);
// out[i] = C[i] + d N[i], i = 0..k (C holds k + 2 entries). out may be C.
bool gk_offset_derivs(const GK_POINT* C, double d, int k, GK_POINT* out);
// Signed curvature (positive for a left turn) from the homogeneous point and
// its first two derivatives.
bool gk_curvature_homogeneous(const double* A, const double* A1, const double* A2, double* out);
// Curvature kappa of a curve carried to its offset at distance d; false where
// the offset folds onto a cusp (1 + d kappa vanishes).
bool gk_curvature_at_offset(double kappa, double d, double* out);
