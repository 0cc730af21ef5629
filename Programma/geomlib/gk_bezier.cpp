/*
 * Evaluates, splits, trims and multiplies Bezier spans, and moves points of a rational span
 * sideways by a signed distance. Rational control points are triples (x w, y w, w), so the weight
 * is divided out late or cross-multiplied away. Evaluation runs de Casteljau on the triples, turns
 * the result into plane derivatives and only then applies the offset. The end routines skip all
 * that and work from the control points near the end. The polynomial products share two templates
 * that differ in which index pairs they visit and how they weight them.
 */
#include "geomlib/gk_bezier.h"

#include <cmath>
#include <cstring>

#include "geomlib/gk_derivs.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"

namespace {

void lerp(const double* a, const double* b, double t, int dim, double* out)
{
    for (int c = 0; c < dim; ++c)
        out[c] = (1.0 - t) * a[c] + t * b[c];
}

// Binomial table of `rows` rows; empty buffer on failure.
struct Binomials {
    explicit Binomials(int rows) : m(rows), table(size_t(rows) * rows)
    {
        if (table.ok())
            gk_binomials(rows, table.get());
    }
    double operator()(int i, int j) { return table.get()[i * m + j]; }
    int m;
    GkScratch table;
};

// Bernstein product of two sequences whose term products have `dim` values.
template <typename Term>
void product(int m, int n, int dim, double* out, Term term)
{
    // Two spans of m and n coefficients multiply to degree m + n - 2, and pair (i, j) adds to
    // coefficient i + j. For (1, 3) times (2, 4) the middle one is 0.5 x 1 x 4 + 0.5 x 3 x 2 = 5,
    // giving 2, 5, 12.
    const int deg = m + n - 2;
    Binomials c(deg + 1);
    if (!c.table.ok())
        return;
    // out is cleared before the inputs are read, so it must not overlap them.
    for (int i = 0; i < (m + n - 1) * dim; ++i)
        out[i] = 0.0;
    double v[2];
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) {
            term(i, j, v);
            const double f = c(m - 1, i) * c(n - 1, j) / c(deg, i + j);
            for (int d = 0; d < dim; ++d)
                out[(i + j) * dim + d] += f * v[d];
        }
    }
}

// Accumulation over pairs j < i at j + i - 1, divided by C(2n - 4, j + i - 1).
template <typename Term>
void pair_product(int n, int dim, double* out, Term term)
{
    if (n < 2)
        return;
    const int count = 2 * n - 3;
    // The table must reach row n - 1 for the inputs and row 2n - 4 for the result; for n = 2 the
    // first is the larger.
    Binomials c(2 * n - 3 > n ? 2 * n - 3 : n);
    if (!c.table.ok())
        return;
    for (int i = 0; i < count * dim; ++i)
        out[i] = 0.0;
    double v[2];
    for (int i = 1; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
            term(j, i, v);
            // This yields the antisymmetric product of a span with its own derivative. Pairs (j,
            // i) and (i, j) merge into one term weighted by i - j, and equal indices cancel, so
            // the result has degree 2n - 4. For n = 2 only the pair (0, 1) remains, with weight 1.
            const double f = c(n - 1, j) * c(n - 1, i) * (i - j);
            for (int d = 0; d < dim; ++d)
                out[(j + i - 1) * dim + d] += f * v[d];
        }
    }
    for (int s = 0; s < count; ++s)
        for (int d = 0; d < dim; ++d)
            out[s * dim + d] /= c(2 * n - 4, s);
}

bool start_point(const double* ctrl, GK_POINT* out)
{
    // Written as a negated comparison so that a weight that is not a number is refused along with
    // zero and negative ones.
    if (!(ctrl[2] > gk_get_unit_scale()))
        return false;
    out->x = ctrl[0] / ctrl[2];
    out->y = ctrl[1] / ctrl[2];
    return true;
}

// Positive d moves to the right of v: v = (1, 0) and d = 2 lower y by 2. v must not be zero; the
// direction searches below only return vectors with a component above the tolerance.
void move_along_normal(GK_POINT* p, const GK_POINT& v, double d)
{
    const double len = std::hypot(v.x, v.y);
    p->x += d / len * v.y;
    p->y -= d / len * v.x;
}

// End point (at_end) or start point moved by d when |d| exceeds `threshold`.
bool offset_end_point(const double* ctrl, int n, double d, bool at_end, double threshold,
                      bool need_direction, GK_POINT* point, GK_POINT* direction)
{
    GK_POINT p;
    if (!start_point(ctrl + (at_end ? 3 * (n - 1) : 0), &p))
        return false;
    // A span collapsed to one point has no direction, yet its end point can still be returned when
    // no shift and no direction is wanted. The outputs are written only after every lookup has
    // succeeded.
    const bool shift = std::fabs(d) > threshold;
    GK_POINT v{0.0, 0.0};
    if (shift || need_direction) {
        const bool found = at_end ? gk_bezier_end_direction(ctrl, n, &v)
                                  : gk_bezier_start_direction(ctrl, n, &v);
        if (!found)
            return false;
    }
    if (shift)
        move_along_normal(&p, v, d);
    *point = p;
    if (direction)
        *direction = v;
    return true;
}

}  // namespace

// --- De Casteljau, subdivision, trimming ---------------------------------

// Row L of the n x n work area holds level L of the triangle (n - L points).
// Derivative j is formed in place in row n - 1 - j and gathered into row 0.
void gk_bezier_casteljau_triangle(double* work, int n, int dim, double t, int k)
{
    const int row = n * dim;
    for (int L = 1; L < n; ++L)
        for (int i = 0; i + L < n; ++i)
            lerp(work + (L - 1) * row + i * dim, work + (L - 1) * row + (i + 1) * dim, t, dim,
                 work + L * row + i * dim);
    if (k > n - 1)
        k = n - 1;
    double factor = 1.0;
    for (int j = 1; j <= k; ++j) {
        // This row holds j + 1 points, and j rounds of differences leave the j-th difference in
        // its first place. The factor is then (n - 1)(n - 2)...(n - j): for a cubic and j = 2 it
        // is 3 x 2 = 6. Each derivative spoils only its own row.
        double* pts = work + (n - 1 - j) * row;
        for (int round = 1; round <= j; ++round)
            for (int m = 0; m + round <= j; ++m)
                for (int c = 0; c < dim; ++c)
                    pts[m * dim + c] = pts[(m + 1) * dim + c] - pts[m * dim + c];
        factor *= n - j;
        for (int c = 0; c < dim; ++c)
            pts[c] *= factor;
    }
    for (int j = k; j >= 1; --j)
        std::memmove(work + j * dim, work + (n - 1 - j) * row, sizeof(double) * dim);
    // The curve point goes in last: with k = n - 1 the highest derivative was formed at the very
    // start of row 0 and has to be moved away first.
    std::memmove(work, work + (n - 1) * row, sizeof(double) * dim);
}

bool gk_bezier_derivatives(const double* ctrl, int n, int dim, double t, int k, double* out)
{
    if (n < 1 || dim < 1 || k < 0)
        return false;
    GkScratch work(size_t(n) * n * dim);
    if (!work.ok())
        return false;
    std::memcpy(work.get(), ctrl, sizeof(double) * n * dim);
    gk_bezier_casteljau_triangle(work.get(), n, dim, t, k);
    const int kk = k < n - 1 ? k : n - 1;
    std::memcpy(out, work.get(), sizeof(double) * (kk + 1) * dim);
    // Derivatives above the degree are zero, so out has to hold k + 1 entries whatever n is.
    for (int j = kk + 1; j <= k; ++j)
        for (int c = 0; c < dim; ++c)
            out[j * dim + c] = 0.0;
    return true;
}

void gk_bezier_split(const double* ctrl, int n, int dim, double t, double* out)
{
    for (int i = 0; i < n; ++i)
        std::memcpy(out + 2 * i * dim, ctrl + i * dim, sizeof(double) * dim);
    // The control points sit at the even places, and level L refills the places L, L + 2, ... from
    // their neighbours on both sides. For n = 3, level 1 fills 1 and 3 and level 2 replaces 2.
    // Places 0 to n - 1 are then the left part and n - 1 to 2n - 2 the right one, sharing the
    // split point.
    for (int L = 1; L < n; ++L)
        for (int p = L; p <= 2 * n - 2 - L; p += 2)
            lerp(out + (p - 1) * dim, out + (p + 1) * dim, t, dim, out + p * dim);
}

void gk_bezier_split_half(const double* ctrl, int n, int dim, double* out)
{
    gk_bezier_split(ctrl, n, dim, 0.5, out);
}

void gk_bezier_keep_left(const double* ctrl, int n, int dim, double t, double* out)
{
    if (out != ctrl)
        std::memmove(out, ctrl, sizeof(double) * n * dim);
    // i runs downwards so that place i - 1 still holds the previous level when it is read; place L
    // is final after round L.
    for (int L = 1; L < n; ++L)
        for (int i = n - 1; i >= L; --i)
            lerp(out + (i - 1) * dim, out + i * dim, t, dim, out + i * dim);
}

void gk_bezier_keep_right(const double* ctrl, int n, int dim, double t, double* out)
{
    if (out != ctrl)
        std::memmove(out, ctrl, sizeof(double) * n * dim);
    // The mirror case: i runs upwards because place i + 1 must still be of the previous level. The
    // last control point is never touched.
    for (int L = 1; L < n; ++L)
        for (int i = 0; i < n - L; ++i)
            lerp(out + i * dim, out + (i + 1) * dim, t, dim, out + i * dim);
}

// --- Bernstein products ------------------------------------------------------------

void gk_bernstein_product(const double* a, int m, const double* b, int n, double* out)
{
    product(m, n, 1, out, [&](int i, int j, double* v) { v[0] = a[i] * b[j]; });
}

void gk_bezier_norm2_poly(const double* P, int m, const double* Q, int n, double* out)
{
    // Each coefficient is a pair, the plane dot product and the weight product. With P equal to Q
    // their quotient is the squared distance from the origin.
    product(m, n, 2, out, [&](int i, int j, double* v) {
        const double* p = P + 3 * i;
        const double* q = Q + 3 * j;
        v[0] = p[0] * q[0] + p[1] * q[1];
        v[1] = p[2] * q[2];
    });
}

void gk_bezier_dot_poly(const double* U, int m, const double* V, int n, double* out)
{
    product(m, n, 1, out, [&](int i, int j, double* v) {
        v[0] = U[2 * i] * V[2 * j] + U[2 * i + 1] * V[2 * j + 1];
    });
}

void gk_bezier_cross_poly(const double* V, int n, double* out)
{
    pair_product(n, 1, out, [&](int j, int i, double* v) {
        v[0] = V[2 * j] * V[2 * i + 1] - V[2 * j + 1] * V[2 * i];
    });
}

void gk_bezier_derivative_numerator(const double* P, int n, double* out)
{
    pair_product(n, 2, out, [&](int k, int j, double* v) {
        const double* pj = P + 3 * j;
        const double* pk = P + 3 * k;
        // The sign makes this X'W - XW', the numerator of the derivative of X / W. For n = 2 with
        // unit weights it is simply the second point minus the first.
        v[0] = pj[0] * pk[2] - pk[0] * pj[2];
        v[1] = pj[1] * pk[2] - pk[1] * pj[2];
    });
}

// --- Rational span with offset --------------------------------------------------

bool gk_bezier_offset_eval(const double* ctrl, int n, double d, double t, int k, GK_POINT* out)
{
    if (n < 1 || k < 0)
        return false;
    const double tol = gk_get_tolerance();
    const bool offset = std::fabs(d) > tol;
    // A cubic whose weights are all 1 within the tolerance is an ordinary polynomial, so the work
    // buffers and the rational step can be left out.
    if (!offset && n == 4) {
        bool unit = true;
        for (int i = 0; i < 4; ++i)
            unit = unit && std::fabs(ctrl[3 * i + 2] - 1.0) <= tol;
        if (unit) {
            gk_bezier_cubic_eval(ctrl, t, k, out);
            return true;
        }
    }
    // The normal depends on the first derivative, so derivative k of the offset curve needs
    // derivative k + 1 of the span.
    const int kh = offset ? k + 1 : k;
    GkScratch homogeneous(3 * (size_t(kh) + 1));
    GkBuffer<GK_POINT> cartesian(size_t(kh) + 1);
    if (!homogeneous.ok() || !cartesian.ok())
        return false;
    if (!gk_bezier_derivatives(ctrl, n, 3, t, kh, homogeneous.get()) ||
        !gk_rational_derivs(homogeneous.get(), kh, cartesian.get()))
        return false;
    if (offset)
        return gk_offset_derivs(cartesian.get(), d, k, out);
    std::memcpy(out, cartesian.get(), sizeof(GK_POINT) * (k + 1));
    return true;
}

// Reads only x and y of each triple, so the weights must be 1. The inner levels L1 and L2 already
// carry what the second and first derivatives need.
void gk_bezier_cubic_eval(const double* ctrl, double t, int k, GK_POINT* out)
{
    GK_POINT P[4];
    for (int i = 0; i < 4; ++i)
        P[i] = {ctrl[3 * i], ctrl[3 * i + 1]};
    const double u = 1.0 - t;
    GK_POINT L1[3], L2[2];
    for (int i = 0; i < 3; ++i)
        L1[i] = {u * P[i].x + t * P[i + 1].x, u * P[i].y + t * P[i + 1].y};
    for (int i = 0; i < 2; ++i)
        L2[i] = {u * L1[i].x + t * L1[i + 1].x, u * L1[i].y + t * L1[i + 1].y};
    out[0] = {u * L2[0].x + t * L2[1].x, u * L2[0].y + t * L2[1].y};
    if (k >= 1)
        out[1] = {3.0 * (L2[1].x - L2[0].x), 3.0 * (L2[1].y - L2[0].y)};
    if (k >= 2)
        out[2] = {6.0 * (L1[2].x - 2.0 * L1[1].x + L1[0].x),
                  6.0 * (L1[2].y - 2.0 * L1[1].y + L1[0].y)};
    if (k >= 3)
        out[3] = {6.0 * (P[3].x - P[0].x - 3.0 * (P[2].x - P[1].x)),
                  6.0 * (P[3].y - P[0].y - 3.0 * (P[2].y - P[1].y))};
    for (int j = 4; j <= k; ++j)
        out[j] = {0.0, 0.0};
}

bool gk_bezier_offset_point(const double* ctrl, int n, double d, double t, GK_POINT* out)
{
    return gk_bezier_offset_eval(ctrl, n, d, t, 0, out);
}

bool gk_bezier_offset_start(const double* ctrl, int n, double d, GK_POINT* out)
{
    return n >= 1 &&
           offset_end_point(ctrl, n, d, false, gk_get_unit_scale(), false, out, nullptr);
}

bool gk_bezier_offset_end(const double* ctrl, int n, double d, GK_POINT* out)
{
    return n >= 1 && offset_end_point(ctrl, n, d, true, gk_get_tolerance(), false, out, nullptr);
}

bool gk_bezier_offset_start_tangent(const double* ctrl, int n, double d, GK_POINT* point,
                                    GK_POINT* direction)
{
    return n >= 1 &&
           offset_end_point(ctrl, n, d, false, gk_get_tolerance(), true, point, direction);
}

bool gk_bezier_offset_end_tangent(const double* ctrl, int n, double d, GK_POINT* point,
                                  GK_POINT* direction)
{
    return n >= 1 &&
           offset_end_point(ctrl, n, d, true, gk_get_tolerance(), true, point, direction);
}

bool gk_bezier_start_direction(const double* ctrl, int n, GK_POINT* out)
{
    const double tol = gk_get_tolerance();
    const double* p0 = ctrl;
    for (int i = 1; i < n; ++i) {
        const double* pi = ctrl + 3 * i;
        // Cross-multiplying gives w0 wi (Pi - P0) without a division, and for positive weights
        // that points from the start to point i. Control points doubled on the start are passed
        // over until one differs by more than the tolerance; the vector is not normalised.
        const double x = pi[0] * p0[2] - p0[0] * pi[2];
        const double y = pi[1] * p0[2] - p0[1] * pi[2];
        if (std::fabs(x) > tol || std::fabs(y) > tol) {
            *out = {x, y};
            return true;
        }
    }
    return false;
}

bool gk_bezier_end_direction(const double* ctrl, int n, GK_POINT* out)
{
    const double tol = gk_get_tolerance();
    const double* pe = ctrl + 3 * (n - 1);
    for (int i = n - 2; i >= 0; --i) {
        const double* pi = ctrl + 3 * i;
        // Taken as last minus earlier point, so the vector follows the direction of travel at the
        // end as well.
        const double x = pe[0] * pi[2] - pi[0] * pe[2];
        const double y = pe[1] * pi[2] - pi[1] * pe[2];
        if (std::fabs(x) > tol || std::fabs(y) > tol) {
            *out = {x, y};
            return true;
        }
    }
    return false;
}

bool gk_bezier_offset_curvature(const double* ctrl, int n, double d, double t, double* out)
{
    double A[9];
    double kappa = 0.0;
    // A receives the value, first and second derivative as homogeneous triples. The curvature is
    // found for the span itself and then carried over to distance d.
    if (n < 1 || !gk_bezier_derivatives(ctrl, n, 3, t, 2, A) ||
        !gk_curvature_homogeneous(A, A + 3, A + 6, &kappa))
        return false;
    return gk_curvature_at_offset(kappa, d, out);
}

// --- Helpers ------------------------------------------------------------------------

bool gk_nurbs_weights_unit(const double* ctrl, int n)
{
    const double eps = gk_get_unit_scale();
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(ctrl[3 * i + 2] - 1.0) <= eps))
            return false;
    return true;
}

void gk_hpoint_mirror(const double* p, const GK_POINT* a, const GK_POINT* nrm, double* out)
{
    const double w = p[2];
    // The axis point is scaled by w to match p, and nrm must have unit length. For p = (6, 2, 2),
    // a = (1, 0), nrm = (1, 0), h is 2 x (6 - 2) = 8 and out is (-2, 2, 2): the point (3, 1) goes
    // to (-1, 1).
    const double h = 2.0 * ((p[0] - w * a->x) * nrm->x + (p[1] - w * a->y) * nrm->y);
    out[0] = p[0] - h * nrm->x;
    out[1] = p[1] - h * nrm->y;
    out[2] = w;
}

bool gk_hpoint_equal(const double* p, const double* q)
{
    const double tol = gk_get_tolerance();
    // Comparing cross products avoids dividing by a weight: (2, 4, 2) and (1, 2, 1) give 0 and are
    // equal. The tolerance thus applies to the distance times both weights.
    return std::fabs(p[0] * q[2] - p[2] * q[0]) <= tol &&
           std::fabs(q[2] * p[1] - p[2] * q[1]) <= tol;
}

void gk_list_copy_to_array(const GK_LIST* list, void* buffer, size_t size)
{
    char* dst = static_cast<char*>(buffer);
    // The walk follows the node links and not the count, so buffer needs room for every linked
    // node; a null list copies nothing.
    for (const GK_NODE* node = list ? list->first : nullptr; node; node = node->next) {
        std::memcpy(dst, node->data, size);
        dst += size;
    }
}

void* gk_list_to_array(const GK_LIST* list, size_t size)
{
    if (!list || list->count < 0)
        return nullptr;
    // Sized by the stored count, which must therefore agree with the number of linked nodes. The
    // buffer passes to the caller.
    void* buffer = gk_mem_alloc(size_t(list->count) * size);
    if (buffer)
        gk_list_copy_to_array(list, buffer, size);
    return buffer;
}
