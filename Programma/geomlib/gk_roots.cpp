/*
 * Finds real roots of polynomials, by closed forms up to degree 2 and by recursive isolation above
 * that. The isolator counts sign changes among Bernstein coefficients, tries a Newton search from
 * the largest jump, and splits the interval where the count leaves more than one root possible.
 * Roots at the ends of a piece are passed down as multiplicities, so their near-zero coefficients
 * are not counted again. Records go into the shared list from left to right, because duplicates
 * are detected against the last record only. Vanishing intervals are classified last, once their
 * neighbours on both sides are known.
 */
#include "geomlib/gk_roots.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"

namespace {

// Multiplicity estimates beyond this are noise (and would not fit an int).
constexpr double kMaxMultiplicityEstimate = 1e9;

void set_root(double* roots, int32_t* mults, int i, double t, int32_t m)
{
    roots[i] = t;
    if (mults)
        mults[i] = m;
}

int two_roots(double r0, double r1, bool first_is_r0, double* roots, int32_t* mults)
{
    if (!first_is_r0)
        std::swap(r0, r1);
    set_root(roots, mults, 0, r0, 1);
    set_root(roots, mults, 1, r1, 1);
    return 2;
}

// Runs ahead of the early returns, so a caller reading mults after a result of 0 or -1 finds
// zeros.
void zero_mults(int32_t* mults)
{
    if (mults)
        mults[0] = mults[1] = 0;
}

// Value and derivatives 0..k of the Bernstein polynomial at t; false when no
// work area could be had.
bool bernstein_eval(const double* p, int n, double t, int k, double* out)
{
    return gk_bezier_derivatives(p, n, 1, t, k, out);
}

// Yields 0 when no work area could be had, which same_sign then treats like a negative value.
double bernstein_value(const double* p, int n, double t)
{
    double v = 0.0;
    return bernstein_eval(p, n, t, 0, &v) ? v : 0.0;
}

// Multiplicity of a root at t: the order of the first derivative that does
// not vanish (the degree when none is left).
int vanishing_order(const double* p, int n, double t)
{
    GkScratch d{size_t(n)};
    // The -1 means that no order could be determined; gk_bernstein_isolate turns it into 0 and
    // goes on as if Newton had found nothing.
    if (n < 2 || !d.ok() || !bernstein_eval(p, n, t, n - 1, d.get()))
        return -1;
    const double tol = gk_get_tolerance();
    for (int j = 1; j < n; ++j)
        if (std::fabs(d.get()[j]) > tol)
            return j;
    return n - 1;
}

// A Bernstein polynomial lies within the range of its coefficients, so small coefficients mean a
// small polynomial on the whole piece. The negated comparison makes a NaN coefficient fail the
// test.
bool piece_within_tolerance(const double* q, int from, int to)
{
    const double tol = gk_get_tolerance();
    for (int i = from; i < to; ++i)
        if (!(std::fabs(q[i]) <= tol))
            return false;
    return true;
}

// If the first k coefficients vanish, the polynomial has the factor t^k, so the count is the
// multiplicity of the root at the left end. A result of n means every coefficient is small.
int leading_small(const double* q, int n)
{
    const double tol = gk_get_tolerance();
    int k = 0;
    while (k < n && std::fabs(q[k]) <= tol)
        ++k;
    return k;
}

// Mirror of leading_small: the count is the multiplicity of the root at the right end.
int trailing_small(const double* q, int n)
{
    const double tol = gk_get_tolerance();
    int k = 0;
    while (k < n && std::fabs(q[n - 1 - k]) <= tol)
        ++k;
    return k;
}

// Sign changes between neighbours among q[from .. to - 1]; a coefficient that
// is exactly zero has no sign and is passed over, so a change across it still
// counts. *guess_index (optional) gets the middle of the largest jump.
int sign_changes(const double* q, int from, int to, double* guess_index)
{
    int changes = 0;
    double jump = -1.0;
    int prev = -1;
    for (int i = from; i < to; ++i) {
        if (gk_exactly_equal(q[i], 0.0))
            continue;
        // For 1, 0, -2 the zero is skipped and prev is still 0 at i = 2, giving one change and a
        // guess index of (0 + 2) / 2 = 1.
        if (prev >= 0 && (q[prev] < 0.0) != (q[i] < 0.0)) {
            ++changes;
            if (guess_index && std::fabs(q[i] - q[prev]) > jump) {
                jump = std::fabs(q[i] - q[prev]);
                *guess_index = (prev + i) / 2.0;
            }
        }
        prev = i;
    }
    return changes;
}

// Zero falls on the negative side here: 0 and -1 agree, 0 and 1 do not.
bool same_sign(double a, double b)
{
    return (a > 0.0) == (b > 0.0);
}

GK_ROOT* last_root(const GK_LIST* list)
{
    return list->last ? static_cast<GK_ROOT*>(list->last->data) : nullptr;
}

bool append_root(GK_LIST* list, double t0, double t1, int32_t kind)
{
    return gk_list_append_copy(list, GK_ROOT{t0, t1, kind}) != nullptr;
}

}  // namespace

// Solves a x + b = 0. With a within the tolerance, b decides between no root (0) and vanishing
// identically (-1).
int gk_solve_linear(double a, double b, double* roots, int32_t* mults)
{
    if (mults)
        mults[0] = 0;
    const double tol = gk_get_tolerance();
    if (std::fabs(a) <= tol)
        return std::fabs(b) > tol ? 0 : -1;
    set_root(roots, mults, 0, -b / a, 1);
    return 1;
}

int gk_solve_quadratic(double a, double b, double c, double* roots, int32_t* mults)
{
    zero_mults(mults);
    const double s = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (!(s > gk_get_tolerance()))
        return -1;
    // Scaling by the sum of magnitudes leaves the roots alone and makes the eps tests below
    // relative to the size of the coefficients.
    a /= s;
    b /= s;
    c /= s;
    const double eps = gk_get_unit_scale();
    if (std::fabs(a) <= eps)
        return gk_solve_linear(b, c, roots, mults);
    if (std::fabs(b) > eps) {
        const double hb = b / 2.0;
        const double h = hb * hb - a * c;
        // Tested before the sign of h, so a double root whose h rounds slightly below zero is not
        // lost. For x^2 - 2x + 1 the scaled values are 0.25, -0.5, 0.25, so hb = -0.25, h = 0 and
        // the root is 1 with multiplicity 2.
        if (eps * std::fabs(a) * 0.5 > std::fabs(h)) {
            set_root(roots, mults, 0, -hb / a, 2);
            return 1;
        }
        if (h < 0.0)
            return 0;
        const double r0 = (-hb - std::sqrt(h)) / a;
        const double r1 = (std::sqrt(h) - hb) / a;
        // A negative a reverses the order of the two quotients, hence the comparison.
        return two_roots(r0, r1, r0 <= r1, roots, mults);
    }
    if (std::fabs(c) <= eps) {
        set_root(roots, mults, 0, 0.0, 2);
        return 1;
    }
    if ((c > 0.0) == (a > 0.0))
        return 0;
    const double r = std::sqrt(-c / a);
    return two_roots(-r, r, true, roots, mults);
}

int gk_bernstein_quadratic_roots(double c0, double c1, double c2, double* roots, int32_t* mults)
{
    const double s = std::fabs(c0) + std::fabs(c1) + std::fabs(c2);
    if (!(s > gk_get_tolerance())) {
        zero_mults(mults);
        return -1;
    }
    c0 /= s;
    c1 /= s;
    c2 /= s;
    const double h = 10.0 * gk_get_unit_scale();
    // c0 and c2 are the values at t = 0 and t = 1. When neither is negligible, neither end is a
    // root and the power form can be used; otherwise the known end root is factored out below,
    // which keeps it exactly 0 or 1.
    if (std::fabs(c0) > h && std::fabs(c2) > h)
        return gk_solve_quadratic(c0 - 2.0 * c1 + c2, 2.0 * (c1 - c0), c0, roots, mults);
    zero_mults(mults);
    if (std::fabs(c0) > h) {
        // A root at t = 1.
        if (std::fabs(c1) > h) {
            if (std::fabs(c0 - 2.0 * c1) > h) {
                // With c2 negligible the polynomial is (1 - t)(c0 (1 - t) + 2 c1 t), and this is
                // the root of the second factor. For c0 = 1, c1 = -1 it is 1/3.
                const double r = c0 / (c0 - 2.0 * c1);
                return two_roots(r, 1.0, r <= 1.0, roots, mults);
            }
            set_root(roots, mults, 0, 1.0, 1);
            return 1;
        }
        set_root(roots, mults, 0, 1.0, 2);
        return 1;
    }
    // A root at t = 0.
    if (std::fabs(c1) > h) {
        if (std::fabs(2.0 * c1 - c2) > h) {
            // With c0 negligible the polynomial is t (2 c1 (1 - t) + c2 t). For c1 = 1, c2 = -2
            // the second factor vanishes at 2 / 4 = 0.5.
            const double r = 2.0 * c1 / (2.0 * c1 - c2);
            return two_roots(r, 0.0, !(r > 0.0), roots, mults);
        }
        set_root(roots, mults, 0, 0.0, 1);
        return 1;
    }
    set_root(roots, mults, 0, 0.0, 2);
    return 1;
}

// Compares with the last record only, so roots must arrive in ascending order. An interval is
// compared by its right end, a root by its position. False also covers a failed append.
bool gk_root_list_add(GK_LIST* list, double t, int multiplicity)
{
    const double eps = gk_get_unit_scale();
    if (const GK_ROOT* last = last_root(list)) {
        if (last->kind < 0 && std::fabs(t - last->t1) <= eps)
            return false;
        if (last->kind >= 1 && std::fabs(t - last->t0) <= eps)
            return false;
    }
    return append_root(list, t, t, multiplicity);
}

bool gk_root_list_add_interval(GK_LIST* list, double a, double b)
{
    const double eps = gk_get_unit_scale();
    if (GK_ROOT* last = last_root(list)) {
        const bool joins = last->kind >= 1 ? std::fabs(a - last->t0) <= eps
                                           : std::fabs(a - last->t1) <= eps;
        // A root or interval ending at a is absorbed: a root at 0.25 followed by [0.25, 0.5]
        // becomes the single record [0.25, 0.5]. False keeps the caller from counting that record
        // twice.
        if (joins) {
            last->t1 = b;
            last->kind = GK_ROOT_VANISHES;
            return false;
        }
    }
    return append_root(list, a, b, GK_ROOT_VANISHES);
}

// Samples the sign midway to the neighbouring record on each side, or takes the end coefficient,
// which is the value at 0 or 1, where there is no neighbour. The kind is left as it was when the
// signs differ.
void gk_root_interval_classify(const double* c, int n, GK_NODE* node)
{
    auto* r = static_cast<GK_ROOT*>(node->data);
    double before = c[0];
    if (node->prev) {
        const auto* p = static_cast<const GK_ROOT*>(node->prev->data);
        const double e = p->kind < 0 ? p->t1 : p->t0;
        before = bernstein_value(c, n, (e + r->t0) / 2.0);
    }
    double after = c[n - 1];
    if (node->next) {
        const auto* q = static_cast<const GK_ROOT*>(node->next->data);
        after = bernstein_value(c, n, (q->t0 + r->t1) / 2.0);
    }
    if (same_sign(before, after))
        r->kind = GK_ROOT_TOUCHES;
}

int gk_bernstein_newton_multiple(const double* p, int n, double* t, double lo, double hi)
{
    const double eps = gk_get_unit_scale();
    const double tol = gk_get_tolerance();
    double prev_m = -1.0;
    double prev_step = 1.0;
    int result = -1;
    for (int iter = 0; iter < 10; ++iter) {
        double f[3];
        if (!bernstein_eval(p, n, *t, 2, f))
            return -1;
        // The estimate below divides by f' squared and needs f'' to carry information. With either
        // one negligible, the point counts only if it is already a root.
        if (std::fabs(f[1]) <= eps || std::fabs(f[2]) <= eps) {
            if (std::fabs(f[0]) > eps)
                return -1;
            // Standing on the root before any estimate was made.
            return result > 0 ? result : vanishing_order(p, n, *t);
        }
        // Near a root of multiplicity m, f f'' / f'^2 tends to (m - 1) / m, so this expression
        // tends to m. For (t - r)^2 the quotient is 1/2, m is 2, and the step m f / f' lands on r
        // at once.
        const double m = 1.0 / (1.0 - f[0] * f[2] / (f[1] * f[1]));
        // Steps have become small while the estimate still moves: the previous estimate is kept if
        // the value is within the tolerance, otherwise the search fails.
        if (std::fabs(prev_step) <= GK_NEWTON_SETTLED_STEP && std::fabs(m - prev_m) >= 0.2)
            return std::fabs(f[0]) > tol ? 0 : result;
        // An infinite coefficient gives no estimate (NaN); neither does an
        // absurd one, and converting either to int would be undefined.
        if (!(std::fabs(m) < kMaxMultiplicityEstimate))
            return -1;
        result = static_cast<int>(m + 0.5);
        const double step = m * f[0] / f[1];
        *t -= step;
        // Iterates are held at the bounds here, whereas gk_bernstein_newton gives up on leaving
        // them.
        if (*t < lo)
            *t = lo;
        if (*t > hi)
            *t = hi;
        if (std::fabs(step) <= eps)
            return result;
        prev_m = m;
        prev_step = step;
    }
    return 0;
}

int gk_bernstein_newton(const double* p, int n, double* t, double lo, double hi)
{
    const double eps = gk_get_unit_scale();
    const double tol = gk_get_tolerance();
    double prev_residual = tol * 10000.0;
    double prev_t = *t;
    for (int iter = 0; iter < 10; ++iter) {
        double f[2];
        if (!bernstein_eval(p, n, *t, 1, f))
            return 0;
        const double residual = std::fabs(f[0]);
        // A growing residual means divergence, unless the previous point was already within the
        // tolerance; then rounding is the limit and that point is the root.
        if (iter > 0 && residual > prev_residual) {
            if (prev_residual > tol)
                return 0;
            *t = prev_t;
            return 1;
        }
        // A flat slope on a near-zero value suggests a multiple root, so the search continues with
        // the multiplicity estimate from the current point.
        if (std::fabs(f[1]) <= tol) {
            if (residual > tol)
                return 0;
            return gk_bernstein_newton_multiple(p, n, t, lo, hi);
        }
        const double step = f[0] / f[1];
        prev_t = *t;
        *t -= step;
        if (*t < lo || *t > hi) {
            *t = (lo + hi) / 2.0;
            return 0;
        }
        if (std::fabs(step) <= eps)
            return 1;
        prev_residual = residual;
    }
    return 0;
}

int gk_bernstein_isolate(const double* p, const double* q, int n, double a, int ma, double b,
                         int mb, GK_LIST* list, int depth)
{
    // A polynomial of degree n - 1 with n roots, counted with multiplicity, is zero, so the whole
    // interval is recorded as vanishing.
    if (ma + mb >= n)
        return gk_root_list_add_interval(list, a, b) ? 1 : 0;
    double guess_index = 0.0;
    const int changes = sign_changes(q, ma, n - mb, &guess_index);
    // The sign changes bound the number of roots inside the piece, so none means there is nothing
    // left to find.
    if (changes == 0)
        return 0;
    // Input-driven recursion: a subdivision this deep means the sign changes
    // are noise the root searches cannot resolve.
    if (depth >= GK_ROOT_MAX_DEPTH)
        return -1;
    // Coefficient i belongs to the parameter a + (b - a) i / (n - 1). With n = 4 on [0, 1], a jump
    // between coefficients 1 and 2 gives 1.5 / 3 = 0.5.
    double g = a + (b - a) * guess_index / (n - 1);
    int h = (changes == 1 || b - a > 0.001) ? gk_bernstein_newton(p, n, &g, a, b)
                                            : gk_bernstein_newton_multiple(p, n, &g, a, b);
    if (h < 0)
        h = 0;
    // One sign change means exactly one root inside, so finding it finishes the piece without a
    // split.
    if (changes == 1 && h > 0)
        return gk_root_list_add(list, g, h) ? 1 : 0;
    // A multiple root is only located to about the square root of the
    // rounding, so Newton never meets its step test there; once the whole
    // piece lies within the tolerance of zero, the root is taken as found.
    if (h == 0 && piece_within_tolerance(q, ma, n - mb)) {
        if (!(g >= a && g <= b))
            g = (a + b) / 2.0;
        return gk_root_list_add(list, g, changes < n - 1 ? changes : n - 1) ? 1 : 0;
    }
    if (h == 0)
        g = (a + b) / 2.0;
    // The halves share the coefficient at the split point, hence 2n - 1 values, with the right
    // half starting at n - 1.
    GkScratch halves(2 * size_t(n) - 1);
    if (!halves.ok())
        return -1;
    // q is local to [a, b], so the split parameter is rescaled; Newton works on p, which keeps the
    // parameters of [0, 1].
    gk_bezier_split(q, n, 1, (g - a) / (b - a), halves.get());
    const double* left = halves.get();
    const double* right = halves.get() + (n - 1);
    // The split point is a root when the polynomial is within the tolerance
    // there, and the coefficients within the tolerance beside it belong to
    // it (as the zero coefficients at 0 and 1 do): rounding noise next to a
    // root then does not pass for further roots. Its multiplicity is what the
    // two halves leave of the sign changes.
    const int mg_left = std::max(h, trailing_small(left, n));
    const int mg_right = std::max(h, leading_small(right, n));
    if (mg_left > 0 || mg_right > 0) {
        const int rest = sign_changes(left, ma, n - mg_left, nullptr) +
                         sign_changes(right, mg_right, n - mb, nullptr);
        // With 3 changes before the split and 1 left in the halves, the split point takes
        // multiplicity 2.
        h = std::clamp(changes - rest, 1, n - 1);
    }
    // Left half, split point, right half: this order keeps the list ascending, as gk_root_list_add
    // requires.
    int count = gk_bernstein_isolate(p, left, n, a, ma, g, mg_left, list, depth + 1);
    if (h > 0 && gk_root_list_add(list, g, h))
        ++count;
    return count + gk_bernstein_isolate(p, right, n, g, mg_right, b, mb, list, depth + 1);
}

int gk_bernstein_roots(const double* c, int n, GK_LIST* list)
{
    if (n <= 1 || !c || !list)
        return 0;
    const double eps = gk_get_unit_scale();
    if (n <= 3) {
        double roots[2];
        int32_t mults[2];
        const int found = n == 2 ? gk_solve_linear(c[1] - c[0], c[0], roots, mults)
                                 : gk_bernstein_quadratic_roots(c[0], c[1], c[2], roots, mults);
        // A result of -1 skips the loop, so an identically vanishing polynomial of this size
        // appends no record. Roots outside [0, 1] are dropped from the list but still counted in
        // the result.
        for (int i = 0; i < found; ++i)
            if (roots[i] >= -eps && roots[i] <= 1.0 + eps)
                gk_root_list_add(list, roots[i], mults[i]);
        return found;
    }
    const int lead = leading_small(c, n);
    if (lead == n) {
        gk_root_list_add_interval(list, 0.0, 1.0);
        return 1;
    }
    const int trail = trailing_small(c, n);
    // Remembers the old tail, so that the final pass classifies only the records added by this
    // call.
    GK_NODE* before = list->last;
    int count = 0;
    if (lead > 0 && gk_root_list_add(list, 0.0, lead))
        count = 1;
    // The first piece is all of [0, 1], so c serves both as the polynomial and as its local
    // coefficients.
    count += gk_bernstein_isolate(c, c, n, 0.0, lead, 1.0, trail, list, 0);
    if (trail > 0 && gk_root_list_add(list, 1.0, trail))
        ++count;
    for (GK_NODE* node = before ? before->next : list->first; node; node = node->next)
        if (static_cast<const GK_ROOT*>(node->data)->kind < 0)
            gk_root_interval_classify(c, n, node);
    return count;
}
