/*
 * Evaluates rational curves held as homogeneous control points of three doubles and a knot array.
 * A parameter is first placed in a knot span, then a de Boor triangle over that span's points
 * gives homogeneous derivatives, which become plane points, tangents or curvature, shifted
 * sideways when the record has an offset. The same view of a span, order points with a window of 2
 * * order knots, serves the knot insertion that turns it into Bezier form. Work arrays are scratch
 * buffers, and failing to get one makes the call return false.
 */
#include "geomlib/gk_nurbs.h"

#include <cmath>
#include <cstring>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_derivs.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"

namespace {

bool record_shape_ok(int n, int order, const double* knots)
{
    return knots && order >= 1 && n >= order;
}

// Knot-insertion step restricted to one span: inserts x into the order
// points of `pts` with window K, keeps the points `first .. first + order - 1`
// of the order + 1 results and shifts the window the same way.
void insert_and_keep(double* pts, int order, double* K, int dim, double x, bool keep_last,
                     double* tmp)
{
    gk_knot_insert_once(pts, order, K, dim, x, tmp);
    const int first = keep_last ? 1 : 0;
    std::memcpy(pts, tmp + first * dim, sizeof(double) * order * dim);
    // Boehm's rule works on span order - 1, so x goes in after K[order - 1];
    // the window then drops the knot at the end where the point was dropped.
    const int w = 2 * order;
    // tmp holds the order + 1 new points first and the 2 * order + 1 new knots behind them;
    // clamp_span sizes its buffer for both.
    double* nk = tmp + (order + 1) * dim;
    std::memcpy(nk, K, sizeof(double) * order);
    nk[order] = x;
    std::memcpy(nk + order + 1, K + order, sizeof(double) * order);
    // For order 3 the row is now K0 K1 K2 x K3 K4 K5: keeping the last points drops K0, keeping
    // the first drops K5.
    std::memcpy(K, nk + first, sizeof(double) * w);
}

int start_multiplicity(const double* K, int order)
{
    const double c = K[order - 1];
    const double eps = gk_get_unit_scale();
    int m = 0;
    for (int i = order - 1; i >= 0 && std::fabs(K[i] - c) <= eps; --i)
        ++m;
    return m;
}

int end_multiplicity(const double* K, int order)
{
    const double c = K[order];
    const double eps = gk_get_unit_scale();
    int m = 0;
    for (int i = order; i < 2 * order && std::fabs(K[i] - c) <= eps; ++i)
        ++m;
    return m;
}

// Clamps the span's start in place on points and window (both modified).
void clamp_start_window(double* pts, int order, double* K, int dim, double* tmp)
{
    const double c = K[order - 1];
    // With order - 1 equal knots at c the first point lies on the curve there. Order 3 with a
    // simple knot at c takes one insertion, and a span already clamped takes none.
    for (int m = start_multiplicity(K, order); m < order - 1; ++m)
        insert_and_keep(pts, order, K, dim, c, true, tmp);
}

void clamp_end_window(double* pts, int order, double* K, int dim, double* tmp)
{
    const double c = K[order];
    for (int m = end_multiplicity(K, order); m < order - 1; ++m)
        insert_and_keep(pts, order, K, dim, c, false, tmp);
}

enum class ClampEnds { Start, End, Both };

bool clamp_span(const double* points, int order, const double* K, int dim, double* out,
                ClampEnds ends)
{
    if (order < 1 || dim < 1)
        return false;
    const size_t pts = size_t(order) * dim;
    // window (2 order) + insertion output ((order + 1) dim) + new window (2 order + 1)
    GkScratch work(2 * size_t(order) + (size_t(order) + 1) * dim + 2 * size_t(order) + 1);
    if (!work.ok())
        return false;
    double* window = work.get();
    double* tmp = window + 2 * order;
    std::memcpy(window, K, sizeof(double) * 2 * order);
    if (out != points)
        std::memmove(out, points, sizeof(double) * pts);
    if (ends != ClampEnds::End)
        clamp_start_window(out, order, window, dim, tmp);
    // The window already holds the knots inserted at the start, so it still matches the points;
    // the caller's K is never changed.
    if (ends != ClampEnds::Start)
        clamp_end_window(out, order, window, dim, tmp);
    return true;
}

// Homogeneous derivatives 0..k of the span that holds param.
bool span_homogeneous(const double* points, int order, const double* knots, int span, double t,
                      int k, double* out)
{
    // Span s uses control points s - order + 1 to s. Starting the knot window at the same index
    // puts the span's own ends at window positions order - 1 and order.
    const int first = span - order + 1;
    return gk_span_derivs(points + 3 * first, order, knots + first, 3, t, k, out);
}

}  // namespace

// --- Knots and ranges ------------------------------------------------------

bool gk_knot_span_find(int n, int order, const double* knots, GK_PARAM* param)
{
    if (!param || !record_shape_ok(n, order, knots))
        return false;
    const double t = param->t;
    // The test is negated so that a NaN parameter fails too.
    if (!(t >= knots[order - 1] && t <= knots[n]))
        return false;
    // The incoming span is only a starting guess. It is brought into range before it indexes the
    // knots, and the two loops below then move it either way.
    int span = param->span;
    if (span < order - 1)
        span = order - 1;
    if (span > n - 1)
        span = n - 1;
    // A parameter on an inner knot goes to the span that starts there, but the range's end stays
    // in the last span. With order 3, n = 5 and knots 0 0 0 1 2 3 3 3, t = 1 gives span 3 and t =
    // 3 gives span 4.
    while (span < n - 1 && t >= knots[span + 1])
        ++span;
    while (span >= order && t < knots[span])
        --span;
    param->span = span;
    return true;
}

bool gk_nurbs_param_span(const GK_NURBS* nurbs, GK_PARAM* param)
{
    return nurbs && gk_knot_span_find(nurbs->n, nurbs->order, nurbs->knots, param);
}

void gk_nurbs_param_range(const GK_NURBS* nurbs, GK_PARAM* start, GK_PARAM* end)
{
    if (start) {
        start->t = nurbs->knots[nurbs->order - 1];
        start->span = nurbs->order - 1;
    }
    if (end) {
        end->t = nurbs->knots[nurbs->n];
        end->span = nurbs->n - 1;
    }
}

bool gk_nurbs_range_inside(const GK_NURBS* nurbs, double t0, double t1)
{
    // Both ends must be clear of the curve's range by more than eps. Since t0 is tested only
    // against the start and t1 only against the end, t0 <= t1 is assumed.
    const double eps = gk_get_unit_scale();
    return t0 > nurbs->knots[nurbs->order - 1] + eps && t1 < nurbs->knots[nurbs->n] - eps;
}

void gk_nurbs_knot_snap(const GK_NURBS* nurbs, double tol, double* t, int i)
{
    // The lower knot wins when both are within tol; knots[i + 1] must exist.
    if (std::fabs(*t - nurbs->knots[i]) <= tol)
        *t = nurbs->knots[i];
    else if (std::fabs(*t - nurbs->knots[i + 1]) <= tol)
        *t = nurbs->knots[i + 1];
}

// --- Span algebra -----------------------------------------------------------

void gk_knot_insert_once(const double* q, int order, const double* K, int dim, double x,
                         double* r)
{
    // r receives order + 1 points and must not overlap q, because q[i - 1] is still needed after
    // r[i - 1] has been written.
    std::memcpy(r, q, sizeof(double) * dim);
    for (int i = 1; i < order; ++i) {
        const double span = K[i + order - 1] - K[i];
        // A knot interval of no length leaves the point where it is.
        const double a = span > 0.0 ? (x - K[i]) / span : 0.0;
        for (int c = 0; c < dim; ++c)
            r[i * dim + c] = (1.0 - a) * q[(i - 1) * dim + c] + a * q[i * dim + c];
    }
    std::memcpy(r + order * dim, q + (order - 1) * dim, sizeof(double) * dim);
}

bool gk_span_clamp_start(const double* points, int order, const double* K, int dim, double* out)
{
    return clamp_span(points, order, K, dim, out, ClampEnds::Start);
}

bool gk_span_clamp_end(const double* points, int order, const double* K, int dim, double* out)
{
    return clamp_span(points, order, K, dim, out, ClampEnds::End);
}

bool gk_nurbs_span_to_bezier(const double* points, int order, const double* K, int dim,
                             double* out)
{
    // For order 3, knots 0 1 2 3 4 5 and points P, Q, R, the start pass inserts 2 and leaves (P +
    // Q) / 2, Q, R; the end pass inserts 3 and leaves (P + Q) / 2, Q, (Q + R) / 2.
    return clamp_span(points, order, K, dim, out, ClampEnds::Both);
}

bool gk_nurbs_span_piece(const double* points, int order, const double* knots, int k, double a,
                         double b, double* out)
{
    const int first = k - order + 1;
    if (!gk_nurbs_span_to_bezier(points + 3 * first, order, knots + first, 3, out))
        return false;
    const double scale = gk_get_unit_scale();
    const double k0 = knots[k];
    // The span must have length, since len divides below.
    const double len = knots[k + 1] - k0;
    double u0 = (a - k0) / len;
    if (b < knots[k + 1] - scale) {
        const double u1 = (b - k0) / len;
        gk_bezier_keep_left(out, order, 3, u1, out);
        // The left cut stretched 0..u1 to 0..1, so u0 has to follow. On span 2..4 with a = 2.5 and
        // b = 3, u0 is 0.25 and u1 is 0.5, and the second cut falls at 0.5.
        u0 /= u1;
    }
    if (a > k0 + scale)
        gk_bezier_keep_right(out, order, 3, u0, out);
    return true;
}

// Work layout: level r of the de Boor triangle is row r (order * dim
// doubles), holding order - r points. Derivative j is formed in place in row
// order - 1 - j and finally gathered into row 0.
void gk_span_derivs_core(double* work, int order, const double* K, int dim, double x, int k)
{
    const double eps = gk_get_unit_scale();
    const int row = order * dim;
    for (int r = 1; r < order; ++r) {
        const double* prev = work + (r - 1) * row;
        double* cur = work + r * row;
        for (int m = 0; m + r < order; ++m) {
            const double diff = K[order + m] - K[r + m];
            // Two knots that coincide would divide by zero, so the midpoint is taken.
            const double h = std::fabs(diff) > eps ? (K[order + m] - x) / diff : 0.5;
            for (int c = 0; c < dim; ++c)
                cur[m * dim + c] = h * prev[m * dim + c] + (1.0 - h) * prev[(m + 1) * dim + c];
        }
    }
    if (k > order - 1)
        k = order - 1;
    double factor = 1.0;
    for (int j = 1; j <= k; ++j) {
        // This row holds j + 1 points, so j rounds of differences leave one. Going up in m is what
        // allows working in place: point m + 1 still has its value from the round before.
        const int level = order - 1 - j;
        double* pts = work + level * row;
        for (int round = 1; round <= j; ++round) {
            for (int m = 0; m + round <= j; ++m) {
                double diff = K[order + m] - K[level + round + m];
                if (std::fabs(diff) <= eps)
                    diff = 1.0;
                for (int c = 0; c < dim; ++c)
                    pts[m * dim + c] = (pts[(m + 1) * dim + c] - pts[m * dim + c]) / diff;
            }
        }
        // Builds (order - 1)(order - 2)... one factor per derivative; for order 4 it runs 3, 6, 6.
        factor *= order - j;
        for (int c = 0; c < dim; ++c)
            pts[c] *= factor;
    }
    for (int j = k; j >= 1; --j)
        std::memmove(work + j * dim, work + (order - 1 - j) * row, sizeof(double) * dim);
    // The value must move last: derivative order - 1 was formed at the start of row 0, which this
    // overwrites. For order 1 source and target are the same, which memmove permits.
    std::memmove(work, work + (order - 1) * row, sizeof(double) * dim);
}

bool gk_span_derivs(const double* points, int order, const double* K, int dim, double x, int k,
                    double* out)
{
    if (order < 1 || dim < 1 || k < 0)
        return false;
    GkScratch work(size_t(order) * order * dim);
    if (!work.ok())
        return false;
    std::memcpy(work.get(), points, sizeof(double) * order * dim);
    gk_span_derivs_core(work.get(), order, K, dim, x, k);
    const int kk = k < order - 1 ? k : order - 1;
    std::memcpy(out, work.get(), sizeof(double) * (kk + 1) * dim);
    // A span is a polynomial of degree order - 1 in homogeneous form, so its higher derivatives
    // are zero.
    for (int j = kk + 1; j <= k; ++j)
        for (int c = 0; c < dim; ++c)
            out[j * dim + c] = 0.0;
    return true;
}

// --- Per-record workers -------------------------------------------------------

bool gk_nurbs_sample_at(const double* points, int n, int order, const double* knots, double d,
                        GK_PARAM* param, int k, GK_POINT* out)
{
    if (k < 0 || !gk_knot_span_find(n, order, knots, param))
        return false;
    const bool offset = std::fabs(d) > gk_get_unit_scale();
    // The offset direction comes from the first derivative, so derivative k of the offset curve
    // needs derivative k + 1 of the base curve.
    const int kh = offset ? k + 1 : k;
    GkScratch homogeneous(3 * (size_t(kh) + 1));
    GkBuffer<GK_POINT> cartesian(size_t(kh) + 1);
    if (!homogeneous.ok() || !cartesian.ok())
        return false;
    double* A = homogeneous.get();
    GK_POINT* C = cartesian.get();
    if (!span_homogeneous(points, order, knots, param->span, param->t, kh, A) ||
        !gk_rational_derivs(A, kh, C))
        return false;
    if (offset)
        return gk_offset_derivs(C, d, k, out);
    std::memcpy(out, C, sizeof(GK_POINT) * (k + 1));
    return true;
}

bool gk_nurbs_eval_at(const double* points, int n, int order, const double* knots, double d,
                      GK_PARAM* param, GK_POINT* point, GK_POINT* tangent)
{
    if (!gk_knot_span_find(n, order, knots, param))
        return false;
    const double tol = gk_get_tolerance();
    const bool offset = std::fabs(d) > tol;
    double A[6];
    const int k = (tangent || offset) ? 1 : 0;
    if (!span_homogeneous(points, order, knots, param->span, param->t, k, A))
        return false;
    GK_POINT T{0.0, 0.0};
    if (k == 1) {
        // Quotient rule without its division by the squared weight: the tangent has the right
        // direction, but at weight 2 it is 4 times as long as the derivative.
        T.x = A[2] * A[3] - A[5] * A[0];
        T.y = A[2] * A[4] - A[5] * A[1];
    }
    if (point) {
        // A weight that is not clearly positive, or is NaN, gives no point. A call for the tangent
        // alone skips this test.
        if (!(A[2] > gk_get_unit_scale()))
            return false;
        GK_POINT p{A[0] / A[2], A[1] / A[2]};
        if (offset) {
            const double len = std::hypot(T.x, T.y);
            // Without a usable tangent there is no normal to shift along.
            if (!(len > tol))
                return false;
            // Positive d shifts to the right of travel with y upwards: tangent (1, 0) and d = 2
            // move the point by (0, -2).
            p.x += d / len * T.y;
            p.y -= d / len * T.x;
        }
        *point = p;
    }
    if (tangent)
        *tangent = T;
    return true;
}

// Takes param->span as already found and does not search for it, so the caller must have placed
// the parameter first.
bool gk_nurbs_curvature_offset(const double* points, int order, const double* knots, double d,
                               const GK_PARAM* param, double* out)
{
    double A[9];
    double kappa = 0.0;
    if (!span_homogeneous(points, order, knots, param->span, param->t, 2, A) ||
        !gk_curvature_homogeneous(A, A + 3, A + 6, &kappa))
        return false;
    return gk_curvature_at_offset(kappa, d, out);
}

bool gk_nurbs_sample(const GK_NURBS* nurbs, GK_PARAM* param, int k, GK_POINT* out)
{
    return nurbs && gk_nurbs_sample_at(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                       nurbs->offset, param, k, out);
}

bool gk_nurbs_eval(const GK_NURBS* nurbs, GK_PARAM* param, GK_POINT* point, GK_POINT* tangent)
{
    return nurbs && gk_nurbs_eval_at(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                     nurbs->offset, param, point, tangent);
}

bool gk_nurbs_curvature_at(const GK_NURBS* nurbs, GK_PARAM* param, double* out)
{
    // The span search has to run first, because the curvature worker relies on the span it stores
    // in param.
    return nurbs && gk_nurbs_param_span(nurbs, param) &&
           gk_nurbs_curvature_offset(nurbs->points, nurbs->order, nurbs->knots, nurbs->offset,
                                     param, out);
}
