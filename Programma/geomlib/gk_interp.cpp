/*
 * Computes the control points and knots of cubic curves through given points, open with end
 * derivatives or closed. A fit first builds or checks the knots, then finds the end derivatives if
 * open, sets up one band row per fit point from the basis functions, and solves for the inner
 * control points; the outer ones follow from the end or seam conditions. Open systems are
 * tridiagonal, closed ones cyclic. Throughout, n counts control points, so an open fit has n - 2
 * points and a closed one n - 3, and fit point i lies at knots[i + 3].
 */
#include "geomlib/gk_interp.h"

#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOrder = 4;
constexpr int kDegree = 3;

// False for a NaN too, so a pivot or divisor that is not a number is refused like one that is too
// small.
bool above_scale(double v)
{
    return std::fabs(v) > gk_get_unit_scale();
}

// Values (row 0) and derivatives up to order nd <= 2 of the four cubic basis
// functions N[span - 3 .. span] at u. The span's knot interval must not be
// empty.
void cubic_basis_derivs(const double* U, int span, double u, int nd, double ders[3][4])
{
    // Entries on and above the diagonal, ndu[r][j], hold the basis values of degree j; those below
    // it, ndu[j][r], hold the knot differences, which the derivative part divides by again.
    double ndu[4][4];
    double left[4];
    double right[4];
    ndu[0][0] = 1.0;
    for (int j = 1; j <= kDegree; ++j) {
        left[j] = u - U[span + 1 - j];
        right[j] = U[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            // This is U[span + r + 1] - U[span + 1 - j + r], an interval that contains the span
            // itself, so it cannot be zero while the span is not empty.
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= kDegree; ++j)
        ders[0][j] = ndu[j][kDegree];

    // Coefficients of the derivative as a combination of lower-degree basis functions. Just two
    // rows are needed, the previous order and the current one, and s1 and s2 swap roles after each
    // order.
    double a[2][4] = {};
    for (int r = 0; r <= kDegree; ++r) {
        int s1 = 0;
        int s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= nd; ++k) {
            double d = 0.0;
            const int rk = r - k;
            const int pk = kDegree - k;
            if (r >= k) {
                a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            // The bounds skip terms whose basis function would lie outside the triangle. For r = 0
            // and k = 2, rk is -2, so j1 = 2 and j2 = 1: the loop is empty and only the closing
            // term below counts.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = r - 1 <= pk ? k - 1 : kDegree - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The recurrence leaves out the degree factors: first derivatives get 3, second ones 3 * 2 =
    // 6.
    double factor = kDegree;
    for (int k = 1; k <= nd; ++k) {
        for (int j = 0; j <= kDegree; ++j)
            ders[k][j] *= factor;
        factor *= kDegree - k;
    }
}

// The fit parameters knot[3] .. knot[n] must rise strictly, so that every
// fit point lies in a span of its own.
bool fit_knots_rise(const double* knots, int n)
{
    // The negated comparison also refuses a NaN. The knots outside knot[3] .. knot[n] are not
    // looked at.
    for (int i = kDegree; i < n; ++i) {
        if (!(knots[i + 1] - knots[i] > gk_get_unit_scale()))
            return false;
    }
    return true;
}

// Band system of m rows with dim right-hand sides, in one work area.
struct BandSystem {
    // Three bands of m doubles are followed by m rows of dim right-hand sides: with m = 5 and dim
    // = 2 the area is 25 doubles and rhs starts at 15. If the area cannot be had the pointers stay
    // null, so ok() must be asked before a row is written.
    BandSystem(int m, int dim) : area(static_cast<size_t>(m) * (3 + dim)), dim(dim)
    {
        if (area.ok()) {
            lower = area.get();
            diag = lower + m;
            upper = diag + m;
            rhs = upper + m;
        }
    }
    bool ok() const { return area.ok(); }

    // Row i makes the curve pass through fit point i at knot[i + 3].
    void interpolation_row(const double* fit, const double* knots, int i)
    {
        // At the left end of its span the fourth basis function is zero, so three columns suffice.
        // The unknowns start at Q1, which puts Q(i + 1) on the diagonal of row i, with Q(i) and
        // Q(i + 2) beside it.
        double b[3][4];
        cubic_basis_derivs(knots, i + kDegree, knots[i + kDegree], 0, b);
        lower[i] = b[0][0];
        diag[i] = b[0][1];
        upper[i] = b[0][2];
        for (int c = 0; c < dim; ++c)
            rhs[i * dim + c] = fit[i * dim + c];
    }

    // Owns the memory that the four pointers below point into.
    GkScratch area;
    int dim;
    double* lower = nullptr;
    double* diag = nullptr;
    double* upper = nullptr;
    double* rhs = nullptr;
};

// Chord-based knots: k[first .. last] accumulate the chords (or their square
// roots for the centripetal type), then k[4 .. n] are scaled to end at n - 3.
bool chord_knots(const GK_POINT* fit, int n, int type, int chords, bool closing, double* knots)
{
    // Knots 0 to 3 are equal here, and so are n to n + 3 at the end, so the result is clamped and
    // the array must hold n + 4 values.
    for (int i = 0; i < kOrder; ++i)
        knots[i] = 0.0;
    // An open fit has n - 3 chords between its n - 2 points. A closed one has as many from n - 3
    // points, since its last chord runs back to fit[0]. Either way the last sum lands in knots[n].
    for (int c = 0; c < chords; ++c) {
        const GK_POINT* a = &fit[c];
        const GK_POINT* b = (closing && c == chords - 1) ? &fit[0] : &fit[c + 1];
        const double chord = gk_point_distance(a, b);
        // Coinciding neighbours would give an empty knot interval, so the fit is refused.
        if (!(chord > gk_get_unit_scale()))
            return false;
        knots[kOrder + c] = knots[kOrder + c - 1] + (type == 0 ? std::sqrt(chord) : chord);
    }
    // Makes the average interval 1. With n = 5 and chords 9 and 16, type 3 accumulates 9 and 25
    // and scales by 2 / 25 to 0.72 and 2; type 0 accumulates 3 and 7 and scales by 2 / 7 to about
    // 0.857 and 2.
    const double scale = (n - kDegree) / knots[n];
    for (int i = kOrder; i <= n; ++i)
        knots[i] *= scale;
    knots[n] = n - kDegree;  // exact end, free of rounding
    for (int i = n + 1; i <= n + kDegree; ++i)
        knots[i] = knots[n];
    return true;
}

GK_POINT diff(const GK_POINT& a, const GK_POINT& b)
{
    return GK_POINT{a.x - b.x, a.y - b.y};
}

// Knot types shared by open and closed fits; false for any other type.
bool fit_knots_common(const GK_POINT* fit, int n, int type, bool closing, double* knots)
{
    // Types 1 and 2 depend on n alone and ignore the points. Type 4, knots given by the caller, is
    // handled by gk_fit_knots_open before it gets here, so a closed fit refuses it.
    switch (type) {
    case 0:
    case 3:
        return chord_knots(fit, n, type, n - 3, closing, knots);
    case 1:
        gk_knots_uniform(n, kOrder, knots);
        return true;
    case 2:
        gk_knots_clamped_uniform(n, kOrder, knots);
        return true;
    default:
        return false;
    }
}

// End derivative of an open fit: fit[ia], fit[ib], fit[ic] are the points
// nearest the end with parameters a, b, c; the chord from fit[ia] or fit[ib]
// (whichever comes first) scales a given direction. Indices are only used
// once the fit has enough points for them.
bool fit_end_derivative(const GK_POINT* fit, int n, int ia, int ib, int ic, double a, double b,
                        double c, const GK_POINT* vec, int type, GK_POINT* out)
{
    switch (type) {
    case 0:
        // Two fit points leave no third one for a parabola, and at the far end ic would be -1. The
        // chord knots for n = 4 place the two points at 0 and 1, where the plain difference is the
        // derivative.
        if (n - 2 == 2) {
            *out = diff(fit[1], fit[0]);
            return true;
        }
        return gk_parabola_derivative(&fit[ia], &fit[ib], &fit[ic], a, b, c, out);
    case 1:
        if (!vec)
            return false;
        *out = *vec;
        return true;
    case 2:
        // Sorting the indices keeps the chord pointing forward along the curve at both ends,
        // although ia is the last point at the far end.
        return vec && gk_chord_on_direction(&fit[std::min(ia, ib)], &fit[std::max(ia, ib)], vec,
                                            out);
    default:
        return false;
    }
}

}  // namespace

// Derivative at a of the parabola through A, B and C at parameters a, b and c. The parameters may
// also fall, as they do at the far end of a fit, and the result still refers to the rising
// direction. On y = t * t with a = 2, b = 1, c = 0 the factors are fb = -2 and fc = -0.5, which
// gives (1 - 4) * -2 - (0 - 4) * -0.5 = 4.
bool gk_parabola_derivative(const GK_POINT* A, const GK_POINT* B, const GK_POINT* C, double a,
                            double b, double c, GK_POINT* out)
{
    const double h1 = b - a;
    const double h2 = c - b;
    if (!above_scale(h1) || !above_scale(h2) || !above_scale(c - a))
        return false;
    const double fb = (c - a) / (h1 * h2);
    const double fc = h1 / (h2 * (c - a));
    out->x = (B->x - A->x) * fb - (C->x - A->x) * fc;
    out->y = (B->y - A->y) * fb - (C->y - A->y) * fc;
    return true;
}

// Projects the chord from A to B onto the line of T, so neither the length nor the sign of T
// matters. For the chord (3, 4) and T = (2, 0), f is 6 / 4 = 1.5 and the result (3, 0); T = (-2,
// 0) gives the same. A T at right angles to the chord gives a zero derivative, and a zero T is
// refused.
bool gk_chord_on_direction(const GK_POINT* A, const GK_POINT* B, const GK_POINT* T,
                           GK_POINT* out)
{
    const double tt = gk_vector_dot(T, T);
    if (!(tt > 0.0))
        return false;
    const GK_POINT d = diff(*B, *A);
    const double f = gk_vector_dot(&d, T) / tt;
    out->x = f * T->x;
    out->y = f * T->y;
    return true;
}

bool gk_fit_knots_open(const GK_POINT* fit, int32_t n, int32_t type, double* knots)
{
    if (n < 4)
        return false;
    // The caller's knots are only checked here; for the other types knots is pure output.
    if (type == 4)
        return fit_knots_rise(knots, n);
    return fit_knots_common(fit, n, type, false, knots);
}

bool gk_fit_knots_closed(const GK_POINT* fit, int32_t n, int32_t type, double* knots)
{
    // Six control points mean three fit points, the fewest the cyclic solver accepts.
    if (n < 6)
        return false;
    return fit_knots_common(fit, n, type, true, knots);
}

bool gk_fit_start_derivative(const GK_POINT* fit, int32_t n, const double* knots,
                             const GK_POINT* vec, int32_t type, GK_POINT* out)
{
    return fit_end_derivative(fit, n, 0, 1, 2, knots[3], knots[4], knots[5], vec, type, out);
}

bool gk_fit_end_derivative(const GK_POINT* fit, int32_t n, const double* knots,
                           const GK_POINT* vec, int32_t type, GK_POINT* out)
{
    // Number of fit points. The last one, m - 1, lies at knots[n], and the next two are taken
    // going backwards.
    const int m = n - 2;
    return fit_end_derivative(fit, n, m - 1, m - 2, m - 3, knots[n], knots[n - 1], knots[n - 2],
                              vec, type, out);
}

// Row i reads lower[i], diag[i], upper[i] for the unknowns i - 1, i, i + 1; lower[0] and
// upper[rows - 1] are not read and may stay unset. There are no row exchanges, so a pivot within
// the unit scale ends the factoring. For diagonal 2, 2 and off-diagonals 1 the pivots are 2 and 2
// - 1 * 1 * 0.5 = 1.5, stored as 0.5 and 0.667.
bool gk_tridiagonal_lu(const double* diag, const double* upper, const double* lower,
                       int32_t rows, double* inv_pivots)
{
    if (rows < 1)
        return false;
    double pivot = diag[0];
    for (int i = 0;; ++i) {
        if (!above_scale(pivot))
            return false;
        inv_pivots[i] = 1.0 / pivot;
        if (i + 1 == rows)
            return true;
        pivot = diag[i + 1] - lower[i + 1] * upper[i] * inv_pivots[i];
    }
}

// Works on each of the dim columns by itself: the first pass removes the lower band, the second
// goes back up and multiplies by the stored reciprocals. Needs inv_pivots from a gk_tridiagonal_lu
// call that succeeded with the same bands.
void gk_tridiagonal_substitute(const double* upper, const double* lower,
                               const double* inv_pivots, const double* rhs, int32_t rows,
                               int32_t dim, double* out)
{
    for (int c = 0; c < dim; ++c) {
        out[c] = rhs[c];
        for (int i = 1; i < rows; ++i)
            out[i * dim + c] = rhs[i * dim + c] - lower[i] * inv_pivots[i - 1] * out[(i - 1) * dim + c];
        out[(rows - 1) * dim + c] *= inv_pivots[rows - 1];
        for (int i = rows - 2; i >= 0; --i)
            out[i * dim + c] = (out[i * dim + c] - upper[i] * out[(i + 1) * dim + c]) * inv_pivots[i];
    }
}

bool gk_tridiagonal_solve(const double* diag, const double* upper, const double* lower,
                          const double* rhs, int32_t rows, int32_t dim, double* out)
{
    GkScratch inv(static_cast<size_t>(rows > 0 ? rows : 0));
    if (!inv.ok() || !gk_tridiagonal_lu(diag, upper, lower, rows, inv.get()))
        return false;
    gk_tridiagonal_substitute(upper, lower, inv.get(), rhs, rows, dim, out);
    return true;
}

// Work area: reciprocal pivots, multipliers of the sub-diagonal, the fill-in
// of the last column and the multipliers of the last row.
bool gk_cyclic_lu(const double* diag, const double* upper, const double* lower, int32_t rows,
                  double* work)
{
    // With fewer rows the corner entries would fall on the ordinary bands.
    if (rows < 3)
        return false;
    const int last = rows - 1;
    double* inv = work;
    double* sub = work + rows;
    double* col = work + 2 * rows;
    double* row = work + 3 * rows;
    for (int i = 0; i < rows; ++i) {
        // inv holds the running pivots and each is replaced by its reciprocal once its row has
        // been used.
        inv[i] = diag[i];
        sub[i] = col[i] = row[i] = 0.0;
    }
    // The corners of the cyclic system: lower[0] belongs to the last unknown and upper[last] to
    // the first. The last column and last row are kept apart from the bands because elimination
    // fills them in.
    col[0] = lower[0];
    col[last - 1] += upper[last - 1];
    row[0] = upper[last];
    row[last - 1] += lower[last];
    double last_pivot = diag[last];
    for (int i = 0; i < last; ++i) {
        if (!above_scale(inv[i]))
            return false;
        const double r = 1.0 / inv[i];
        // Row last is excluded because it is eliminated through row[] and last_pivot instead, and
        // its column through col[].
        if (i + 1 < last) {
            const double l = lower[i + 1] * r;
            sub[i + 1] = l;
            inv[i + 1] -= l * upper[i];
            col[i + 1] -= l * col[i];
        }
        // Clearing entry i of the last row creates one at i + 1, which the next round clears. With
        // three rows, diagonal 4 and all other entries 1, row becomes 0.25 and 0.2 and last_pivot
        // goes 4, 3.75, 3.6.
        const double m = row[i] * r;
        row[i] = m;
        if (i + 1 < last)
            row[i + 1] -= m * upper[i];
        last_pivot -= m * col[i];
        inv[i] = r;
    }
    if (!above_scale(last_pivot))
        return false;
    inv[last] = 1.0 / last_pivot;
    return true;
}

void gk_cyclic_substitute(const double* upper, const double* work, const double* rhs,
                          int32_t rows, int32_t dim, double* out)
{
    const int last = rows - 1;
    const double* inv = work;
    const double* sub = work + rows;
    const double* col = work + 2 * rows;
    const double* row = work + 3 * rows;
    for (int c = 0; c < dim; ++c) {
        auto x = [&](int i) -> double& { return out[i * dim + c]; };
        x(0) = rhs[c];
        for (int i = 1; i < last; ++i)
            x(i) = rhs[i * dim + c] - sub[i] * x(i - 1);
        // Applies the multipliers of the last row to the forward results, which gives the last
        // unknown first; the others all depend on it through col. In the three-row example with
        // right-hand sides 6, the forward values are 6 and 4.5, y = 6 - 1.5 - 0.9 = 3.6, and each
        // unknown comes out as 1.
        double y = rhs[last * dim + c];
        for (int i = 0; i < last; ++i)
            y -= row[i] * x(i);
        x(last) = y * inv[last];
        // Has no upper term of its own, since gk_cyclic_lu merged upper[last - 1] into col[last -
        // 1].
        x(last - 1) = (x(last - 1) - col[last - 1] * x(last)) * inv[last - 1];
        for (int i = last - 2; i >= 0; --i)
            x(i) = (x(i) - upper[i] * x(i + 1) - col[i] * x(last)) * inv[i];
    }
}

bool gk_cyclic_solve(const double* diag, const double* upper, const double* lower,
                     const double* rhs, int32_t rows, int32_t dim, double* out)
{
    GkScratch work(static_cast<size_t>(rows > 0 ? 4 * rows : 0));
    if (!work.ok() || !gk_cyclic_lu(diag, upper, lower, rows, work.get()))
        return false;
    gk_cyclic_substitute(upper, work.get(), rhs, rows, dim, out);
    return true;
}

// Unknowns Q1 .. Q(n-2). At each end the interpolation and derivative
// conditions are combined so that the end control point drops out; that
// leaves a tridiagonal system for any knot vector, clamped or not.
bool gk_cubic_interpolate(const double* fit, int32_t n, int32_t dim, const double* knots,
                          const double* d0, const double* dn, double* ctrl)
{
    const int m = n - 2;
    if (m < 2 || dim < 1 || !fit_knots_rise(knots, n))
        return false;
    BandSystem sys(m, dim);
    if (!sys.ok())
        return false;

    double s[3][4];
    cubic_basis_derivs(knots, kDegree, knots[kDegree], 1, s);
    double e[3][4];
    cubic_basis_derivs(knots, n - 1, knots[n], 1, e);
    // Q0 and Q(n-1) are recovered below by dividing by these two values.
    if (!above_scale(s[0][0]) || !above_scale(e[0][3]))
        return false;

    const double* p0 = fit;
    const double* pl = fit + (m - 1) * dim;
    // s[0][0] times the derivative condition minus s[1][0] times the interpolation condition
    // cancels Q0. With a clamped end and a first interval of 1, the row reads 3 Q1 = d0 + 3 P0:
    // for P0 = 1 and d0 = 6, Q1 is 9 / 3 = 3.
    sys.diag[0] = s[0][0] * s[1][1] - s[1][0] * s[0][1];
    sys.upper[0] = s[0][0] * s[1][2] - s[1][0] * s[0][2];
    sys.lower[m - 1] = e[0][3] * e[1][1] - e[1][3] * e[0][1];
    sys.diag[m - 1] = e[0][3] * e[1][2] - e[1][3] * e[0][2];
    for (int c = 0; c < dim; ++c) {
        sys.rhs[c] = s[0][0] * d0[c] - s[1][0] * p0[c];
        sys.rhs[(m - 1) * dim + c] = e[0][3] * dn[c] - e[1][3] * pl[c];
    }
    for (int i = 1; i <= m - 2; ++i)
        sys.interpolation_row(fit, knots, i);
    if (!gk_tridiagonal_solve(sys.diag, sys.upper, sys.lower, sys.rhs, m, dim, ctrl + dim))
        return false;

    const double* q1 = ctrl + dim;
    const double* q2 = ctrl + 2 * dim;
    const double* qa = ctrl + (n - 3) * dim;
    const double* qb = ctrl + (n - 2) * dim;
    for (int c = 0; c < dim; ++c) {
        // The interpolation conditions at both ends, solved for the control points that were
        // eliminated.
        ctrl[c] = (p0[c] - s[0][1] * q1[c] - s[0][2] * q2[c]) / s[0][0];
        ctrl[(n - 1) * dim + c] = (pl[c] - e[0][1] * qa[c] - e[0][2] * qb[c]) / e[0][3];
    }
    return true;
}

namespace {

// Clamped closed curve: Q0 = Q(n-1) = P0, tangent continuity fixes Q(n-2)
// from Q1, the second derivatives meeting at the seam give the first row.
// Unknowns Q1 .. Qm form a cyclic tridiagonal system.
bool closed_clamped(const double* fit, int n, int dim, const double* knots, double* ctrl)
{
    const int m = n - kDegree;
    BandSystem sys(m, dim);
    if (!sys.ok())
        return false;

    double s[3][4];
    cubic_basis_derivs(knots, kDegree, knots[kDegree], 2, s);
    double e[3][4];
    cubic_basis_derivs(knots, n - 1, knots[n], 2, e);
    // Last knot interval over the first. Equal tangents at the seam require (P0 - Q(n-2)) / last =
    // (Q1 - P0) / first: with intervals 1 and 2, P0 = 0 and Q1 = 3, r is 2 and Q(n-2) = -6.
    const double r = (knots[n] - knots[n - 1]) / (knots[kOrder] - knots[kDegree]);

    const double* p0 = fit;
    // Row 0 is free for the seam condition because Q0 = P0 already meets fit point 0. Replacing
    // Q(n-2) by its expression in Q1 adds e[2][2] * r to the diagonal, and lower[0] is the corner
    // that belongs to Qm.
    sys.diag[0] = s[2][1] + e[2][2] * r;
    sys.upper[0] = s[2][2];
    sys.lower[0] = -e[2][1];
    for (int c = 0; c < dim; ++c)
        sys.rhs[c] = (e[2][2] * (1.0 + r) + e[2][3] - s[2][0]) * p0[c];
    for (int i = 1; i < m; ++i)
        sys.interpolation_row(fit, knots, i);
    // Q(m+1) = Q(n-2) = (1 + r) P0 - r Q1 in the last row.
    const double tail = sys.upper[m - 1];
    // The cyclic solver reads upper of the last row as the coefficient of the first unknown, Q1,
    // which is just where the substituted term belongs; its P0 part moves to the right-hand side.
    sys.upper[m - 1] = -tail * r;
    for (int c = 0; c < dim; ++c)
        sys.rhs[(m - 1) * dim + c] -= tail * (1.0 + r) * p0[c];

    if (!gk_cyclic_solve(sys.diag, sys.upper, sys.lower, sys.rhs, m, dim, ctrl + dim))
        return false;
    for (int c = 0; c < dim; ++c) {
        ctrl[c] = p0[c];
        ctrl[(n - 1) * dim + c] = p0[c];
        ctrl[(n - 2) * dim + c] = (1.0 + r) * p0[c] - r * ctrl[dim + c];
    }
    return true;
}

// Periodic knots (every interval repeats m places later): the last three
// control points repeat the first three, which makes the curve C2 at the
// seam; the m free points solve a cyclic tridiagonal system.
bool closed_periodic(const double* fit, int n, int dim, const double* knots, double* ctrl)
{
    const int m = n - kDegree;
    const double period = knots[n] - knots[kDegree];
    for (int j = 0; j + m <= n + kDegree; ++j) {
        if (above_scale(knots[j + m] - knots[j] - period))
            return false;
    }
    BandSystem sys(m, dim);
    if (!sys.ok())
        return false;
    // The corners need no change here: row 0 refers to Q0, which equals Qm, and row m - 1 to
    // Q(m+1), which equals Q1.
    for (int i = 0; i < m; ++i)
        sys.interpolation_row(fit, knots, i);
    if (!gk_cyclic_solve(sys.diag, sys.upper, sys.lower, sys.rhs, m, dim, ctrl + dim))
        return false;
    for (int c = 0; c < dim; ++c) {
        ctrl[c] = ctrl[m * dim + c];
        ctrl[(m + 1) * dim + c] = ctrl[dim + c];
        ctrl[(m + 2) * dim + c] = ctrl[2 * dim + c];
    }
    return true;
}

}  // namespace

bool gk_cubic_interpolate_closed(const double* fit, int32_t n, int32_t dim, const double* knots,
                                 double* ctrl)
{
    if (n - kDegree < 3 || dim < 1 || !fit_knots_rise(knots, n))
        return false;
    // Knots clamped at one end only go to closed_periodic, whose period test refuses them.
    const bool clamped = !above_scale(knots[kDegree] - knots[0])
                         && !above_scale(knots[n + kDegree] - knots[n]);
    return clamped ? closed_clamped(fit, n, dim, knots, ctrl)
                   : closed_periodic(fit, n, dim, knots, ctrl);
}

namespace {

// Plain copy of the points as doubles for the dimension-free solvers.
bool points_to_doubles(const GK_POINT* points, int count, GkScratch& out)
{
    if (!out.ok())
        return false;
    double* d = out.get();
    for (int i = 0; i < count; ++i) {
        d[2 * i] = points[i].x;
        d[2 * i + 1] = points[i].y;
    }
    return true;
}

void doubles_to_points(const double* d, int count, GK_POINT* points)
{
    for (int i = 0; i < count; ++i)
        points[i] = GK_POINT{d[2 * i], d[2 * i + 1]};
}

// Runs a dimension-free solve(in, out) on the first count fit points and
// hands back its n control points.
template <typename Solve>
bool solve_on_points(const GK_POINT* fit, int count, int n, GK_POINT* ctrl, Solve solve)
{
    // ctrl is written only after solve has succeeded, so a failed fit leaves it as it was.
    GkScratch in(2 * static_cast<size_t>(count));
    GkScratch out(2 * static_cast<size_t>(n));
    if (!points_to_doubles(fit, count, in) || !out.ok() || !solve(in.get(), out.get()))
        return false;
    doubles_to_points(out.get(), n, ctrl);
    return true;
}

}  // namespace

bool gk_cubic_fit_open(const GK_POINT* fit, int32_t n, int32_t param_type,
                       const GK_POINT* start_vec, int32_t start_type, const GK_POINT* end_vec,
                       int32_t end_type, GK_POINT* ctrl, double* knots)
{
    // The knots come first because the end derivatives are taken at them. They may already have
    // been overwritten when a later step fails.
    if (!fit || n < 4 || !gk_fit_knots_open(fit, n, param_type, knots) || !fit_knots_rise(knots, n))
        return false;
    GK_POINT d0;
    GK_POINT dn;
    if (!gk_fit_start_derivative(fit, n, knots, start_vec, start_type, &d0)
        || !gk_fit_end_derivative(fit, n, knots, end_vec, end_type, &dn))
        return false;
    const double dd0[2] = {d0.x, d0.y};
    const double ddn[2] = {dn.x, dn.y};
    return solve_on_points(fit, n - 2, n, ctrl, [&](const double* in, double* out) {
        return gk_cubic_interpolate(in, n, 2, knots, dd0, ddn, out);
    });
}

bool gk_cubic_fit_closed(const GK_POINT* fit, int32_t n, int32_t param_type, GK_POINT* ctrl,
                         double* knots)
{
    if (!fit || n < 6 || !gk_fit_knots_closed(fit, n, param_type, knots))
        return false;
    return solve_on_points(fit, n - kDegree, n, ctrl, [&](const double* in, double* out) {
        return gk_cubic_interpolate_closed(in, n, 2, knots, out);
    });
}

namespace {

// The fit runs while the arguments of this call are evaluated, so ctrl is filled by the time it is
// read. After a failure the record keeps its points, though its knots may have changed.
bool fill_record(GK_NURBS* nurbs, bool fitted, const GK_POINT* ctrl)
{
    if (!fitted)
        return false;
    gk_nurbs_set_points(ctrl, nurbs);
    return true;
}

// The record must already have its arrays and exactly n control points of order 4; nothing is
// resized here.
bool record_fits(const GK_NURBS* nurbs, int n)
{
    return nurbs && nurbs->n == n && nurbs->order == kOrder && nurbs->points && nurbs->knots;
}

// Work area for n control points, as GK_POINT records.
struct PointArea {
    explicit PointArea(int n) : area(2 * static_cast<size_t>(n > 0 ? n : 0)) {}
    bool ok() { return area.ok(); }
    GK_POINT* get() { return reinterpret_cast<GK_POINT*>(area.get()); }
    GkScratch area;
};

}  // namespace

bool gk_spline_interpolate_open(const GK_POINT* fit, int32_t m, int32_t param_type,
                                const GK_POINT* start_vec, int32_t start_type,
                                const GK_POINT* end_vec, int32_t end_type, GK_NURBS* nurbs)
{
    // Two more control points than fit points, for the two end derivatives: 5 points give 7. With
    // param_type 4 the knots already in the record are used.
    const int n = m + 2;
    if (m < 2 || !record_fits(nurbs, n))
        return false;
    PointArea ctrl(n);
    if (!ctrl.ok())
        return false;
    return fill_record(nurbs,
                       gk_cubic_fit_open(fit, n, param_type, start_vec, start_type, end_vec,
                                         end_type, ctrl.get(), nurbs->knots),
                       ctrl.get());
}

bool gk_spline_interpolate_closed(const GK_POINT* fit, int32_t m, int32_t param_type,
                                  GK_NURBS* nurbs)
{
    // Three more control points than fit points, the first point not being repeated at the end of
    // fit: 5 points give 8.
    const int n = m + kDegree;
    if (m < 3 || !record_fits(nurbs, n))
        return false;
    PointArea ctrl(n);
    if (!ctrl.ok())
        return false;
    return fill_record(nurbs, gk_cubic_fit_closed(fit, n, param_type, ctrl.get(), nurbs->knots),
                       ctrl.get());
}
