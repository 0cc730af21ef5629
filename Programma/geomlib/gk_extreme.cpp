/*
 * Finds where a ratio v / w of Bernstein polynomials has extremes, where the curvature of a span
 * peaks, and where a point projects onto or lies on an offset span. The ratio searches share one
 * scheme: control values bound the function, Newton proposes a split, and the two halves recurse
 * under a shared depth and piece budget. The foot search turns squared distance into such a ratio
 * and then polishes the parameter with Newton on the offset span itself. The curvature routines
 * build a polynomial whose roots are the extremes and carry its sign from span to span, so spans
 * must be handled in curve order. Records must likewise be appended in rising parameter order,
 * because the helpers compare a new one with the last one in the list.
 */
#include "geomlib/gk_extreme.h"

#include <cmath>
#include <cstring>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_convex.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_roots.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

namespace {

double ratio_at(const double* pairs, int i)
{
    return pairs[2 * i] / pairs[2 * i + 1];
}

bool weights_ok(const double* pairs, int n)
{
    // The test is written as a negated >= so that a NaN weight fails too. With all weights
    // positive, v / w at a parameter in [0, 1] is a weighted mean of the control ratios; the
    // bounds taken from control values rest on this.
    const double scale = gk_get_unit_scale();
    for (int i = 0; i < n; ++i)
        if (!(pairs[2 * i + 1] >= scale))
            return false;
    return true;
}

int sign_of(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Direction of v / w next to the start (from_end false) or the end: +1 the
// function lies above the end value, -1 below, 0 constant.
int end_direction(const double* pairs, int n, bool from_end)
{
    const double scale = gk_get_unit_scale();
    const int e = from_end ? n - 1 : 0;
    const double ve = pairs[2 * e];
    const double we = pairs[2 * e + 1];
    // Compares neighbours with the end by cross-multiplying, so an end weight of zero needs no
    // division. Control points that tie with the end are passed over: for (2,1), (2,1), (5,1) from
    // the start, k = 1 gives 0 and k = 2 gives 3, hence +1.
    for (int k = 1; k < n; ++k) {
        const int i = from_end ? n - 1 - k : k;
        const double c = we * pairs[2 * i] - ve * pairs[2 * i + 1];
        if (c > scale)
            return 1;
        if (c < -scale)
            return -1;
    }
    return 0;
}

// Adds the start (from_end false) or end record when v / w is stationary there.
void add_end_record(const double* pairs, int n, double t, int32_t span, int dir, bool from_end,
                    GK_LIST* list)
{
    const double scale = gk_get_unit_scale();
    const int e = from_end ? n - 1 : 0;
    // Reads the neighbour of the end, so n must be at least 2; gk_ratio_extrema checks that.
    const int f = from_end ? n - 2 : 1;
    const double we = pairs[2 * e + 1];
    const double wf = pairs[2 * f + 1];
    const bool weighted = we > scale;
    const double value = weighted ? pairs[2 * e] / we : 0.0;
    const int32_t kind = weighted ? dir : 2 * dir;
    // This is |vf / wf - ve / we| <= scale multiplied through by we * wf: the end is stationary
    // when its neighbouring control ratio equals its own.
    if (we * scale * wf >= std::fabs(we * pairs[2 * f] - pairs[2 * e] * wf))
        gk_extreme_record_add(list, t, span, value, kind);
}

bool curvature_roots(const double* points, int n, const double* L, int count, double t0,
                     double t1, int32_t span, int* sign, GK_LIST* list, int* added)
{
    *added = 0;
    // The sign left by the previous span is compared with L[0], the value at this span's start. A
    // change across the joint is an extreme there even though neither polynomial need have a root:
    // with -1 carried over and L[0] = 0.4, a record goes in at t0.
    const int prev = *sign;
    if ((prev < 0 && L[0] > 0.0) || (prev > 0 && !(L[0] >= 0.0)))
        *added += gk_curvature_record_add(points, n, 0.0, t0, t1, span, list) ? 1 : 0;
    *sign = sign_of(L[count - 1]);
    GK_LIST* roots = gk_list_new();
    if (!roots)
        return false;
    // A root right at the start that repeats the joint record above is turned away by
    // gk_curvature_record_add and so is not counted twice.
    gk_bernstein_roots(L, count, roots);
    for (GK_NODE* node = roots->first; node; node = node->next) {
        const auto* r = static_cast<const GK_ROOT*>(node->data);
        if (gk_curvature_record_add(points, n, r->t0, t0, t1, span, list))
            ++*added;
    }
    gk_list_free(roots, gk_mem_free);
    return true;
}

// The search above settles on distance values, which leaves the foot's
// parameter off by about the square root of the tolerance; Newton steps on
// (Q - x).Q' = 0 take it to full precision. An inner foot stays inside.
double polished_foot(const double* points, int n, double d, const GK_POINT* x, double t)
{
    if (t <= 0.0 || t >= 1.0)
        return t;
    // Takes four fixed steps without a convergence test. A failed evaluation, a slope that is not
    // positive (no local minimum of distance) or a step out of (0, 1) discards the whole attempt
    // and gives back the t passed in.
    double u = t;
    for (int step = 0; step < 4; ++step) {
        GK_POINT Q[3];
        if (!gk_bezier_offset_eval(points, n, d, u, 2, Q))
            return t;
        const GK_POINT r{Q[0].x - x->x, Q[0].y - x->y};
        // Derivative of (Q - x).Q', which is Q'.Q' + (Q - x).Q''.
        const double slope = gk_vector_dot(&Q[1], &Q[1]) + gk_vector_dot(&r, &Q[2]);
        if (!(slope > 0.0))
            return t;
        const double next = u - gk_vector_dot(&r, &Q[1]) / slope;
        if (!(next > 0.0 && next < 1.0))
            return t;
        u = next;
    }
    return u;
}

}  // namespace

// --- Extremes of v / w ------------------------------------------------------------

bool gk_ratio_stationary_newton(const double* pairs, int n, double start, double* t,
                                double* value)
{
    // With n below 1, or when a derivative cannot be had, *t is left as it was. Otherwise it is
    // written even when the result is false, so callers must go by the result and not by *t.
    if (n < 1)
        return false;
    const double fine = gk_get_fine_tolerance();
    double x = start;
    double D[6];
    for (int step = 0; step < 10; ++step) {
        if (!gk_bezier_derivatives(pairs, n, 2, x, 2, D))
            return false;
        // D holds v, w, v', w', v'', w'' in that order. g is w v' - w' v, and in its derivative
        // the two w' v' terms cancel, which leaves w v'' - w'' v.
        const double g = D[1] * D[2] - D[3] * D[0];
        const double dg = D[1] * D[4] - D[5] * D[0];
        if (gk_exactly_equal(dg, 0.0) || !std::isfinite(dg))
            break;
        const double delta = g / dg;
        x -= delta;
        // A step out of [0, 1] ends the search with *t on the end that was passed; it is not
        // reported as a stationary point.
        if (x > 1.0) {
            *t = 1.0;
            return false;
        }
        if (x < 0.0) {
            *t = 0.0;
            return false;
        }
        if (std::fabs(delta) <= fine) {
            *t = x;
            if (value) {
                if (!gk_bezier_derivatives(pairs, n, 2, x, 0, D) ||
                    !(D[1] > gk_get_unit_scale()))
                    return false;
                *value = D[0] / D[1];
            }
            return true;
        }
    }
    *t = x;
    return false;
}

bool gk_ratio_control_max(const double* pairs, int n, double* value, int* index)
{
    // The largest control ratio is an upper bound of the function on the piece, which
    // gk_ratio_extreme_recursive relies on to drop pieces.
    if (n < 1 || !weights_ok(pairs, n))
        return false;
    *value = ratio_at(pairs, 0);
    *index = 0;
    for (int i = 1; i < n; ++i) {
        const double c = ratio_at(pairs, i);
        // Ties between inner points keep the first index, but the last point wins a tie because
        // the function really takes that value there: 3, 1, 3 gives index 2.
        if (c > *value || (i == n - 1 && c >= *value)) {
            *value = c;
            *index = i;
        }
    }
    return true;
}

bool gk_ratio_control_min(const double* pairs, int n, double* value, int* index)
{
    if (n < 1 || !weights_ok(pairs, n))
        return false;
    *value = ratio_at(pairs, 0);
    *index = 0;
    for (int i = 1; i < n; ++i) {
        const double c = ratio_at(pairs, i);
        if (c < *value || (i == n - 1 && c <= *value)) {
            *value = c;
            *index = i;
        }
    }
    return true;
}

bool gk_ratio_control_range(const double* points, int n, int w_index, int v_index, double* max,
                            int* max_index, double* min, int* min_index)
{
    if (n < 2)
        return false;
    const double scale = gk_get_unit_scale();
    const double tol = gk_get_tolerance();
    // The weight is the last number of a control point, so its index also fixes the stride:
    // w_index 1 reads (v, w) pairs, w_index 2 reads (x w, y w, w) points.
    const int stride = w_index + 1;
    auto value = [&](int i, double* out) {
        const double w = points[i * stride + w_index];
        if (!(w >= scale))
            return false;
        *out = points[i * stride + v_index] / w;
        return true;
    };
    double prev = 0.0;
    if (!value(0, &prev))
        return false;
    *max = *min = prev;
    *max_index = *min_index = 0;
    int direction = 0;
    bool reversed = false;
    for (int i = 1; i < n; ++i) {
        double c = 0.0;
        if (!value(i, &c))
            return false;
        // Steps no larger than the tolerance do not set or change the direction, so rounding noise
        // on a level stretch does not count as a reversal.
        if (c > prev + tol) {
            reversed = reversed || direction < 0;
            direction = 1;
        } else if (c < prev - tol) {
            reversed = reversed || direction > 0;
            direction = -1;
        }
        // The last point takes over the maximum or minimum when it comes within the tolerance of
        // it, so that a near tie is credited to the end and not to an inner point.
        if (i == n - 1) {
            if (c >= *max - tol) {
                *max = c;
                *max_index = i;
            } else if (c <= *min + tol) {
                *min = c;
                *min_index = i;
            }
        } else if (c > *max) {
            *max = c;
            *max_index = i;
        } else if (c < *min) {
            *min = c;
            *min_index = i;
        }
        prev = c;
    }
    // A reversal is not enough for true: when the smallest and largest values sit on opposite ends
    // the result is false. Values 0, 2, 1, 0 give true, while 0, 2, 1, 3 give false.
    const bool ends = (*min_index == 0 && *max_index == n - 1) ||
                      (*max_index == 0 && *min_index == n - 1);
    return reversed && !ends;
}

bool gk_ratio_extreme(const double* pairs, int n, bool want_max, double* t, double* value)
{
    if (n < 1 || !(pairs[1] > gk_get_unit_scale()) ||
        !(pairs[2 * (n - 1) + 1] > gk_get_unit_scale()))
        return false;
    // The better end seeds the search, so that pieces that cannot beat it drop out at once. On
    // equal ends a maximum is placed at 1 and a minimum at 0.
    const double e = ratio_at(pairs, 0);
    const double f = ratio_at(pairs, n - 1);
    const bool start = want_max ? e > f : e <= f;
    *t = start ? 0.0 : 1.0;
    *value = start ? e : f;
    // One budget is shared by the whole recursion tree. When it runs out the result is false, with
    // *t and *value holding the best point found until then.
    int budget = GK_EXTREME_MAX_PIECES;
    return gk_ratio_extreme_recursive(pairs, n, pairs, want_max, 0.0, 1.0, t, value, 0, &budget);
}

bool gk_ratio_extreme_recursive(const double* piece, int n, const double* whole, bool want_max,
                                double t0, double t1, double* best_t, double* best_value,
                                int depth, int* budget)
{
    const double tol = gk_get_tolerance();
    double bound = 0.0;
    int index = 0;
    if (want_max ? !gk_ratio_control_max(piece, n, &bound, &index)
                 : !gk_ratio_control_min(piece, n, &bound, &index))
        return false;
    // The bound cannot improve the best value by more than the tolerance, so the piece is
    // finished. This test comes before the budget is charged, so pieces dropped here cost nothing.
    if (want_max ? *best_value + tol >= bound : *best_value - tol <= bound)
        return true;
    if (n < 2 || depth >= GK_EXTREME_MAX_DEPTH || --*budget < 0)
        return false;
    // Control point i belongs to the parameter i / (n - 1) of the piece. Newton then runs on the
    // whole polynomial, whose parameter is the one t0, t1 and best_t are given in.
    const double step = (t1 - t0) / (n - 1);
    const double guess = t0 + index * step;
    double r = guess;
    if (!gk_ratio_stationary_newton(whole, n, guess, &r, nullptr))
        r = guess;
    // Keeps the split one step away from both ends, so that both halves are shorter than the
    // piece. With n = 5 on [0, 1] it stays within 0.25 .. 0.75; with n = 2 lo exceeds hi and the
    // middle is taken.
    const double lo = t0 + step;
    const double hi = t1 - step;
    r = lo <= hi ? std::fmin(std::fmax(r, lo), hi) : (t0 + t1) / 2.0;
    GkScratch split(2 * (2 * size_t(n) - 1));
    if (!split.ok())
        return false;
    gk_bezier_split(piece, n, 2, (r - t0) / (t1 - t0), split.get());
    // The split yields 2n - 1 pairs. The one in the middle ends the left half, begins the right
    // half, and is the value of the function at r.
    const double* mid = split.get() + 2 * (n - 1);
    if (mid[1] > gk_get_unit_scale()) {
        const double v = mid[0] / mid[1];
        if (want_max ? v > *best_value : !(v > *best_value)) {
            *best_value = v;
            *best_t = r;
        }
    }
    // Both halves are searched even if the left one fails. The left goes first, and a better value
    // found there lets more of the right be dropped.
    const bool left = gk_ratio_extreme_recursive(split.get(), n, whole, want_max, t0, r, best_t,
                                                 best_value, depth + 1, budget);
    const bool right = gk_ratio_extreme_recursive(mid, n, whole, want_max, r, t1, best_t,
                                                  best_value, depth + 1, budget);
    return left && right;
}

bool gk_extreme_record_add(GK_LIST* list, double t, int32_t span, double value, int32_t kind)
{
    auto* last = static_cast<GK_EXTREME*>(gk_list_last_data(list));
    // Turns away a parameter that is not beyond the last record by more than the unit scale, so
    // records must come in rising order. A kind of 0 still marks the earlier record as flat. False
    // therefore means a duplicate as well as a failed append.
    if (last && last->t >= t - gk_get_unit_scale()) {
        if (kind == 0)
            last->kind = 0;
        return false;
    }
    return gk_list_append_copy(list, GK_EXTREME{t, span, value, kind}) != nullptr;
}

bool gk_ratio_extrema(const double* pairs, int n, double t0, double t1, int32_t span,
                      GK_LIST* list)
{
    if (n < 2 || !list)
        return false;
    const double scale = gk_get_unit_scale();
    const int dir_start = end_direction(pairs, n, false);
    // No control point differs from the start, so the function is constant and its two ends are
    // recorded as a flat piece.
    if (dir_start == 0) {
        const double v = pairs[1] > scale ? ratio_at(pairs, 0) : 0.0;
        gk_extreme_record_add(list, t0, span, v, 0);
        gk_extreme_record_add(list, t1, span, v, 0);
        return true;
    }
    add_end_record(pairs, n, t0, span, dir_start, false, list);
    int budget = GK_EXTREME_MAX_PIECES;
    const bool ok = gk_ratio_extrema_recursive(pairs, n, t0, t1, span, list, 0, &budget);
    // Added last to keep the list rising, and also when the search gave up.
    add_end_record(pairs, n, t1, span, end_direction(pairs, n, true), true, list);
    return ok;
}

bool gk_ratio_extrema_recursive(const double* piece, int n, double a, double b, int32_t span,
                                GK_LIST* list, int depth, int* budget)
{
    double max = 0.0, min = 0.0;
    int imax = 0, imin = 0;
    // Without a possible interior extreme the piece is done and adds nothing. max, min and their
    // indices may be half filled then and are not read.
    if (!gk_ratio_control_range(piece, n, 1, 0, &max, &imax, &min, &imin))
        return true;
    const double tol = gk_get_tolerance();
    const double scale = gk_get_unit_scale();
    // A piece too short or too level to split further is recorded as flat by its two ends.
    if (!(b - a > tol && max - min > tol)) {
        gk_extreme_record_add(list, a, span, ratio_at(piece, 0), 0);
        gk_extreme_record_add(list, b, span, ratio_at(piece, 0), 0);
        return true;
    }
    if (depth >= GK_EXTREME_MAX_DEPTH || --*budget < 0)
        return false;
    // Chooses the extreme whose control point lies nearer the middle, for a more even split. With
    // n = 5, imin = 1 and imax = 2 the distances are 2 and 0, so the maximum is taken, as it is on
    // a tie.
    const bool take_min = std::abs(n - 2 * imin - 1) < std::abs(n - 2 * imax - 1);
    const int index = take_min ? imin : imax;
    double t = 0.5;
    const bool found = gk_ratio_stationary_newton(piece, n, double(index) / (n - 1), &t, nullptr);
    // A stationary point on an end would leave one half empty, so the piece is halved in the
    // middle then, and no record is made for the split.
    const bool interior = found && t > scale && t < 1.0 - scale;
    if (!interior)
        t = 0.5;
    GkScratch split(2 * (2 * size_t(n) - 1));
    if (!split.ok())
        return false;
    gk_bezier_split(piece, n, 2, t, split.get());
    const double* mid = split.get() + 2 * (n - 1);
    const double at = a + (b - a) * t;
    // Left half, split point, right half: this order keeps the parameters rising, without which
    // gk_extreme_record_add would drop records.
    bool ok = gk_ratio_extrema_recursive(split.get(), n, a, at, span, list, depth + 1, budget);
    if (interior && mid[1] > scale)
        gk_extreme_record_add(list, at, span, mid[0] / mid[1], take_min ? -1 : 1);
    // The call stands before && ok so that the right half is searched even when the left one
    // failed.
    ok = gk_ratio_extrema_recursive(mid, n, at, b, span, list, depth + 1, budget) && ok;
    return ok;
}

// --- Curvature extremes ---------------------------------------------------------------

bool gk_curvature_record_add(const double* points, int n, double local_t, double t0, double t1,
                             int32_t span, GK_LIST* list)
{
    const double t = t0 + (t1 - t0) * local_t;
    const auto* last = static_cast<const GK_SIDE_ENTRY*>(gk_list_last_data(list));
    // The parameter of the last entry may belong to the previous span, so an extreme on a joint is
    // entered once.
    if (last && std::fabs(last->t - t) <= gk_get_unit_scale())
        return false;
    double kappa = 0.0;
    if (!gk_bezier_offset_curvature(points, n, 0.0, local_t, &kappa))
        return false;
    GK_SIDE_ENTRY* entry = gk_side_entry_new(kappa, t, span);
    if (!entry)
        return false;
    // The list owns the entry only once the append has succeeded; until then it must be freed
    // here.
    if (!gk_list_append(list, entry)) {
        gk_mem_free(entry);
        return false;
    }
    return true;
}

int gk_bezier_curvature_extrema(const double* points, int n, double t0, double t1,
                                int32_t span, int* sign, GK_LIST* list)
{
    // One or two control points have no curvature to vary. *sign is left alone, so the next span
    // still sees the sign from before this one.
    if (n < 3)
        return 0;
    // Coefficient counts, one more than the degree: d has degree n - 2, D = d.d has 2n - 4, C = d
    // x d' has 2n - 6, and L has 4n - 11. For n = 4 the counts are 3, 5, 3 and 6.
    const int nd = n - 1;
    const int nD = 2 * n - 3;
    const int nC = 2 * n - 5;
    const int nL = 4 * n - 10;
    // d, D, C, their differences, two products and L
    GkScratch work(2 * size_t(nd) + nD + nC + (nD - 1) + (nC > 1 ? nC - 1 : 1) + 3 * size_t(nL));
    if (!work.ok())
        return -1;
    // The areas lie one behind another in one block; their lengths must add up to the size asked
    // for above.
    double* d = work.get();
    double* D = d + 2 * nd;
    double* C = D + nD;
    double* dD = C + nC;
    double* dC = dD + (nD - 1);
    double* p1 = dC + (nC > 1 ? nC - 1 : 1);
    double* p2 = p1 + nL;
    double* L = p2 + nL;
    for (int i = 0; i < nd; ++i) {
        // Divides every point by its own weight and takes plain differences, which describes the
        // curve only when all weights are equal. Spans with unequal weights need
        // gk_bezier_curvature_extrema_rational.
        d[2 * i] = points[3 * (i + 1)] / points[3 * (i + 1) + 2] - points[3 * i] / points[3 * i + 2];
        d[2 * i + 1] =
            points[3 * (i + 1) + 1] / points[3 * (i + 1) + 2] - points[3 * i + 1] / points[3 * i + 2];
    }
    // Curvature is C / D^1.5, and the numerator of its derivative is C' D - 1.5 C D'. A constant
    // factor in d or C merely scales L and does not move its roots.
    gk_bezier_dot_poly(d, nd, d, nd, D);
    gk_bezier_cross_poly(d, nd, C);
    gk_doubles_diff(D, nD, dD);
    // (C' D - 1.5 C D') scaled by the degree of C: C' = (2n - 6) dC, D' = (2n - 4) dD.
    gk_bernstein_product(dD, nD - 1, C, nC, p2);
    // With n = 3, C is a single constant: its derivative vanishes, there is no difference to form,
    // and the D' term is all that remains.
    if (nC > 1) {
        gk_doubles_diff(C, nC, dC);
        gk_bernstein_product(D, nD, dC, nC - 1, p1);
        for (int i = 0; i < nL; ++i)
            L[i] = (2 * n - 6) * p1[i] - 1.5 * (2 * n - 4) * p2[i];
    } else {
        for (int i = 0; i < nL; ++i)
            L[i] = -1.5 * (2 * n - 4) * p2[i];
    }
    int added = 0;
    if (!curvature_roots(points, n, L, nL, t0, t1, span, sign, list, &added))
        return -1;
    return added;
}

int gk_bezier_curvature_extrema_rational(const double* points, int n, double t0, double t1,
                                         int32_t span, int* sign, GK_LIST* list)
{
    if (n < 3)
        return 0;
    // With N = w^2 times the derivative of the curve, D = N.N and C = N x N', curvature is w^2 C /
    // D^1.5. Dropping the common factor w, its derivative vanishes where D (w C' + 2 w' C) - 1.5 w
    // C D' does. The counts follow from the degrees: n = 3 gives nN = 3, nD = 5, nC = 3, nT = 4
    // and nL = 8.
    const int nN = 2 * n - 3;
    const int nD = 4 * n - 7;
    const int nC = 4 * n - 9;
    const int nT = 5 * n - 11;
    const int nL = 9 * n - 19;
    GkScratch work(2 * size_t(nN) + n + (n - 1) + nD + (nD - 1) + nC + (nC - 1) + 3 * size_t(nT) +
                   (8 * size_t(n) - 18) + 3 * size_t(nL));
    if (!work.ok())
        return -1;
    double* N = work.get();
    double* W = N + 2 * nN;
    double* dW = W + n;
    double* D = dW + (n - 1);
    double* dD = D + nD;
    double* C = dD + (nD - 1);
    double* dC = C + nC;
    double* T1 = dC + (nC - 1);
    double* T2 = T1 + nT;
    double* inner = T2 + nT;
    double* DC = inner + nT;
    double* L1 = DC + (8 * n - 18);
    double* L2 = L1 + nL;
    double* L = L2 + nL;
    gk_bezier_derivative_numerator(points, n, N);
    for (int i = 0; i < n; ++i)
        W[i] = points[3 * i + 2];
    gk_doubles_diff(W, n, dW);
    gk_bezier_dot_poly(N, nN, N, nN, D);
    gk_doubles_diff(D, nD, dD);
    gk_bezier_cross_poly(N, nN, C);
    gk_doubles_diff(C, nC, dC);
    gk_bernstein_product(dC, nC - 1, W, n, T1);
    gk_bernstein_product(C, nC, dW, n - 1, T2);
    // inner is w C' + 2 w' C; 4n - 10 and n - 1 are the degrees of C and w, which turn coefficient
    // differences into derivatives.
    for (int i = 0; i < nT; ++i)
        inner[i] = (4 * n - 10) * T1[i] + 2 * (n - 1) * T2[i];
    gk_bernstein_product(D, nD, inner, nT, L1);
    gk_bernstein_product(dD, nD - 1, C, nC, DC);
    gk_bernstein_product(DC, 8 * n - 18, W, n, L2);
    // 4n - 8 is the degree of D and turns dD into D'.
    for (int i = 0; i < nL; ++i)
        L[i] = L1[i] - 1.5 * (4 * n - 8) * L2[i];
    int added = 0;
    if (!curvature_roots(points, n, L, nL, t0, t1, span, sign, list, &added))
        return -1;
    return added;
}

// --- Feet and point location ---------------------------------------------------------

bool gk_bezier_foot_point(const double* points, int n, double d, const GK_POINT* x, double* t,
                          GK_POINT* foot, double* distance)
{
    if (n < 1)
        return false;
    const double scale = gk_get_unit_scale();
    GkScratch moved(3 * size_t(n));
    GkScratch pairs(2 * (2 * size_t(n) - 1));
    if (!moved.ok() || !pairs.ok())
        return false;
    // With x moved to the origin, the squared norm over the squared weight is the squared distance
    // from x to the curve without its offset: a ratio of degree 2n - 2, hence 2n - 1 pairs.
    gk_homogeneous_shift(points, n, x, moved.get());
    gk_bezier_norm2_poly(moved.get(), n, moved.get(), n, pairs.get());
    const int np = 2 * n - 1;
    double best_t = 0.0;
    double best = 0.0;
    // Feet on the offset share their parameters with feet on the curve, but the nearest one may
    // differ: a farthest point of the curve can be a nearest point of the offset. So all
    // stationary parameters are tried, whatever their kind, and judged on the offset itself.
    if (std::fabs(d) > scale) {
        GK_LIST* extremes = gk_list_new();
        if (!extremes)
            return false;
        gk_ratio_extrema(pairs.get(), np, 0.0, 1.0, 0, extremes);
        bool found = false;
        for (GK_NODE* node = extremes->first; node; node = node->next) {
            const double u = static_cast<const GK_EXTREME*>(node->data)->t;
            GK_POINT Q[3];
            if (!gk_bezier_offset_eval(points, n, d, u, 2, Q))
                continue;
            const GK_POINT r{Q[0].x - x->x, Q[0].y - x->y};
            // Keeps local minima of the distance to the offset; maxima and level points are passed
            // over.
            if (!(gk_vector_dot(&Q[1], &Q[1]) + gk_vector_dot(&r, &Q[2]) > 0.0))
                continue;
            const double dist2 = gk_vector_dot(&r, &r);
            if (!found || dist2 < best) {
                found = true;
                best = dist2;
                best_t = u;
            }
        }
        gk_list_free(extremes, gk_mem_free);
        if (!found)
            return false;
    } else {
        if (!gk_ratio_extreme(pairs.get(), np, false, &best_t, &best))
            return false;
        const bool at_start = best_t <= scale;
        const bool at_end = best_t >= 1.0 - scale;
        // The nearest point may be an end merely because the span stops there. It counts as a foot
        // only if the line to x is perpendicular to the end tangent, within the unit scale.
        if (at_start || at_end) {
            GK_POINT q;
            GK_POINT v;
            const bool ok = at_start ? gk_bezier_offset_start_tangent(points, n, d, &q, &v)
                                     : gk_bezier_offset_end_tangent(points, n, d, &q, &v);
            if (!ok || std::fabs(v.y * (q.y - x->y) + v.x * (q.x - x->x)) >
                           scale * (std::fabs(v.x) + std::fabs(v.y)))
                return false;
        }
    }
    GK_POINT f;
    best_t = polished_foot(points, n, d, x, best_t);
    if (!gk_bezier_offset_point(points, n, d, best_t, &f))
        return false;
    *t = best_t;
    if (foot)
        *foot = f;
    if (distance) {
        const double dist2 = gk_point_distance_sq(&f, x);
        *distance = dist2 > 0.0 ? std::sqrt(dist2) : 0.0;
    }
    return true;
}

bool gk_bezier_project_guess(const double* points, int n, double d, const GK_POINT* x,
                             double* t)
{
    GK_POINT s;
    GK_POINT e;
    if (n < 1 || !gk_bezier_offset_start(points, n, d, &s) || !gk_bezier_offset_end(points, n, d, &e))
        return false;
    // u is not clamped: for x beyond an end of the chord the guess falls outside 0 .. 1, and
    // gk_bezier_locate_recursive has to allow for that. With equal end weights the guess is u
    // itself.
    const double u = gk_line_param_of_point(&s, &e, x, nullptr);
    const double a = u * points[3 * (n - 1) + 2];
    const double den = a + (1.0 - u) * points[2];
    if (!(std::fabs(den) > gk_get_unit_scale()))
        return false;
    *t = a / den;
    return true;
}

bool gk_bezier_project_newton(const double* points, int n, double d, const GK_POINT* x,
                              double* t)
{
    (void)d;  // the foot on the offset curve has the parameter of the foot on the curve
    const double tol = gk_get_tolerance();
    const double scale = gk_get_unit_scale();
    double u = *t;
    for (int step = 0; step < 10; ++step) {
        GK_POINT P[3];
        if (!gk_bezier_offset_eval(points, n, 0.0, u, 2, P))
            return false;
        const double m = gk_vector_dot(&P[1], &P[1]);
        const GK_POINT D{P[0].x - x->x, P[0].y - x->y};
        double den = m + gk_vector_dot(&D, &P[2]);
        // Near a vanishing second-order slope the step falls back to the squared speed m alone. If
        // that vanishes as well there is no direction to go in.
        if (std::fabs(den) <= tol) {
            if (m <= tol)
                return false;
            den = m;
        }
        const double delta = gk_vector_dot(&D, &P[1]) / den;
        u -= delta;
        // The first step may overshoot by any amount and is put back on the end. Later steps may
        // pass it by up to 0.2; beyond that the search stops with *t left outside the range, which
        // tells the caller the foot is not on the span.
        if (u > 1.0) {
            if (step > 0 && u > 1.2) {
                *t = u;
                return false;
            }
            u = 1.0;
        } else if (u < 0.0) {
            if (step > 0 && u < -0.2) {
                *t = u;
                return false;
            }
            u = 0.0;
        }
        *t = u;
        // delta is the step before clamping. For x past an end the steps can stay large, so the
        // result is false with *t on that end, a point the caller may still test.
        if (std::fabs(delta) <= scale)
            return true;
    }
    return false;
}

bool gk_bezier_locate_point(const double* points, int n, double d, const GK_POINT* x, double t0,
                            double t1, double tolerance, double* t, double* distance)
{
    GK_POINT s;
    GK_POINT e;
    if (n < 1 || !gk_bezier_offset_start(points, n, d, &s) || !gk_bezier_offset_end(points, n, d, &e))
        return false;
    return gk_bezier_locate_recursive(points, n, d, x, t0, t1, &s, &e, tolerance, 0, t, distance);
}

bool gk_bezier_locate_recursive(const double* points, int n, double d, const GK_POINT* x,
                                double t0, double t1, const GK_POINT* start,
                                const GK_POINT* end, double tolerance, int depth, double* t,
                                double* distance)
{
    const double scale = gk_get_unit_scale();
    int32_t cls = 0;
    GK_CONE cone;
    gk_bezier_classify(points, n, &cls, &cone);
    double position = 0.5;
    // Only these classes get the cone test and Newton; other spans are split until their pieces
    // qualify or the depth runs out.
    if (std::abs(cls) <= 1) {
        if (!gk_cone_sees_point(start, end, &cone, x, tolerance))
            return false;
        double u = 0.5;
        const bool guessed = gk_bezier_project_guess(points, n, d, x, &u);
        const bool converged = guessed && gk_bezier_project_newton(points, n, d, x, &u);
        // Even without convergence a parameter inside the span is tried, since the end point may
        // be the one near x.
        if (guessed && (converged || (u >= -scale && u <= 1.0 + scale))) {
            GK_POINT p;
            // The distance here is |dx| + |dy|: a point off by (0.3, 0.4) counts as 0.7 away,
            // while *distance reports 0.5.
            if (gk_bezier_offset_point(points, n, d, u, &p) &&
                std::fabs(x->x - p.x) + std::fabs(x->y - p.y) <= tolerance) {
                if (t)
                    *t = t0 + u * (t1 - t0);
                if (distance)
                    *distance = gk_point_distance(x, &p);
                return true;
            }
            if (depth > 3)
                return false;
            // Splits near the failed foot, but at least a tenth from either end so that both parts
            // shrink.
            position = std::fmin(std::fmax(u, 0.1), 0.9);
        } else if (depth > 3) {
            return false;
        }
    }
    if (depth >= GK_LOCATE_MAX_DEPTH)
        return false;
    GkScratch split(3 * (2 * size_t(n) - 1));
    if (!split.ok())
        return false;
    gk_bezier_split(points, n, 3, position, split.get());
    const double* right = split.get() + 3 * (n - 1);
    GK_POINT mid;
    if (!gk_bezier_offset_end(split.get(), n, d, &mid))
        return false;
    // position is local to this piece, so the halves get matching parts of the caller's range: t0
    // = 2, t1 = 4 and position 0.25 give tm = 2.5.
    const double tm = t0 + (t1 - t0) * position;
    // The left half is tried first and a hit there ends the search, so where a span passes x twice
    // the hit from the earlier half is returned.
    return gk_bezier_locate_recursive(split.get(), n, d, x, t0, tm, start, &mid, tolerance,
                                      depth + 1, t, distance) ||
           gk_bezier_locate_recursive(right, n, d, x, tm, t1, &mid, end, tolerance, depth + 1, t,
                                      distance);
}
