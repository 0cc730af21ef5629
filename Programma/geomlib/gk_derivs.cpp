/*
 * Computes derivatives by turning the product rule round, so that each order is solved from the
 * lower ones already found. Homogeneous derivatives give Cartesian ones, these give the speed, the
 * speed gives the unit normal, and point plus scaled normal gives the offset. Where a weight,
 * speed or curvature factor to divide by is too small, the function returns false.
 */
#include "geomlib/gk_derivs.h"

#include <cmath>

#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"

namespace {

// C(i, j) for small i, built row by row so no table is needed.
double binomial(int i, int j)
{
    double c = 1.0;
    // Each step ends on a whole binomial, so the division is exact: C(4, 2) goes 1, 4, 6.
    for (int m = 0; m < j; ++m)
        c = c * (i - m) / (m + 1);
    return c;
}

}  // namespace

void gk_binomials(int m, double* table)
{
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j)
            table[i * m + j] = 0.0;
        table[i * m] = 1.0;
        // For j = i Pascal's rule reads one entry past the end of the row above, which is why the
        // rows are cleared first.
        for (int j = 1; j <= i; ++j)
            table[i * m + j] = table[(i - 1) * m + j - 1] + table[(i - 1) * m + j];
    }
}

bool gk_rational_derivs(const double* A, int k, GK_POINT* C)
{
    const double w = A[2];
    if (!(std::fabs(w) > gk_get_unit_scale()))
        return false;
    for (int i = 0; i <= k; ++i) {
        double x = A[3 * i];
        double y = A[3 * i + 1];
        // From A = w C: taking away the terms with lower C leaves w C[i], so C[1] = (A[1] - w'
        // C[0]) / w.
        for (int j = 0; j < i; ++j) {
            const double f = binomial(i, j) * A[3 * (i - j) + 2];
            x -= f * C[j].x;
            y -= f * C[j].y;
        }
        C[i].x = x / w;
        C[i].y = y / w;
    }
    return true;
}

bool gk_speed_derivs(const GK_POINT* C, int k, double* L)
{
    const GK_POINT* d = C + 1;
    const double l0 = std::hypot(d[0].x, d[0].y);
    if (!(l0 > gk_get_unit_scale()))
        return false;
    L[0] = l0;
    for (int i = 1; i <= k; ++i) {
        double rhs = 0.0;
        for (int j = 0; j <= i; ++j)
            rhs += binomial(i, j) * (d[j].x * d[i - j].x + d[j].y * d[i - j].y);
        // Differentiating L * L = C' . C' leaves 2 L[0] L[i] as the outer terms; the inner ones
        // are subtracted here.
        for (int j = 1; j < i; ++j)
            rhs -= binomial(i, j) * L[j] * L[i - j];
        L[i] = rhs / (2.0 * l0);
    }
    return true;
}

bool gk_unit_normal_derivs(const GK_POINT* C, int k, GK_POINT* N)
{
    GkScratch work(size_t(k) + 1);
    if (k < 0 || !work.ok())
        return false;
    double* L = work.get();
    if (!gk_speed_derivs(C, k, L))
        return false;
    for (int i = 0; i <= k; ++i) {
        double x = C[i + 1].y;
        double y = -C[i + 1].x;
        for (int j = 0; j < i; ++j) {
            const double f = binomial(i, j) * L[i - j];
            x -= f * N[j].x;
            y -= f * N[j].y;
        }
        N[i].x = x / L[0];
        N[i].y = y / L[0];
    }
    return true;
}

bool gk_offset_derivs(const GK_POINT* C, double d, int k, GK_POINT* out)
{
    if (k < 0)
        return false;
    GkBuffer<GK_POINT> work(size_t(k) + 1);
    if (!work.ok())
        return false;
    GK_POINT* N = work.get();
    if (!gk_unit_normal_derivs(C, k, N))
        return false;
    // N is complete before out is written, which is what allows out to be C.
    for (int i = 0; i <= k; ++i) {
        out[i].x = C[i].x + d * N[i].x;
        out[i].y = C[i].y + d * N[i].y;
    }
    return true;
}

bool gk_curvature_homogeneous(const double* A, const double* A1, const double* A2, double* out)
{
    const double X = A[0], Y = A[1], W = A[2];
    const double h = W * A1[0] - A1[2] * X;
    const double l = W * A1[1] - A1[2] * Y;
    const double m = std::hypot(h, l);
    if (!(m > gk_get_unit_scale()))
        return false;
    // The W' part of the second derivative is left out: it is parallel to the first derivative and
    // vanishes in the cross product.
    const double a = W * A2[1] - Y * A2[2];
    const double b = W * A2[0] - X * A2[2];
    *out = W * W * (a * h - b * l) / (m * m * m);
    return true;
}

bool gk_curvature_at_offset(double kappa, double d, double* out)
{
    const double tol = gk_get_tolerance();
    if (std::fabs(d) > tol) {
        // A left turn of radius 2 (kappa 0.5) offset by 2 to the right has f = 2 and kappa 0.25, a
        // radius of 4.
        const double f = 1.0 + d * kappa;
        if (!(std::fabs(f) > tol))
            return false;
        kappa /= f;
    }
    *out = kappa;
    return true;
}
