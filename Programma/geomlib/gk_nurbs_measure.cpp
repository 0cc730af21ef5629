/*
 * Measures parts of a spline: nearest points, integrals, the table of curvature extrema and the
 * intervals where an offset stays regular, followed by thin intersection drivers that unpack a
 * spline record. Projection, integration and the point test cut the range into Bezier pieces with
 * one shared walker and combine the answers per piece. The offset intervals rest on the side
 * table, which is built on first use and kept in the record: between neighbouring extrema the
 * factor 1 + D * curvature is followed for sign changes, and each change is pinned down by
 * bisection helped by Newton.
 */
#include "geomlib/gk_nurbs_measure.h"

#include <cmath>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_extreme.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_intersect.h"
#include "geomlib/gk_nurbs_line_intersect.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"

namespace {

// A Bézier piece of the range: control points and its curve parameters a..b.
struct Piece {
    // Points into the walker's work area, which the next piece overwrites, so a visitor must not
    // keep it.
    const double* ctrl;
    double a;
    double b;
    int32_t span;
};

// Calls visit(piece) for every piece of start..end until it answers false.
// False when a work area could not be had.
template <typename Visit>
bool for_each_piece(const double* points, int order, const double* knots, const GK_PARAM* start,
                    const GK_PARAM* end, Visit visit)
{
    if (!points || !knots || !start || !end || order < 1)
        return false;
    const double scale = gk_get_unit_scale();
    const double t0 = start->t;
    const double t1 = end->t;
    // The spans stored in the limits are used as given, without a lookup, so they have to match
    // the parameters.
    const int s0 = start->span;
    const int s1 = end->span < s0 ? s0 : end->span;
    GkScratch work(3 * size_t(order));
    if (!work.ok())
        return false;
    auto run = [&](int k, double a, double b) {
        if (!gk_nurbs_span_piece(points, order, knots, k, a, b, work.get()))
            return false;
        return visit(Piece{work.get(), a, b, k});
    };
    // A start within the unit scale of its span's last knot yields no piece there. With knots 0,
    // 1, 2, 3 closing the spans and a range 0.5..2.2, the pieces are 0.5..1, 1..2 and 2..2.2.
    if (t0 + scale < knots[s0 + 1] && !run(s0, t0, s1 == s0 ? t1 : knots[s0 + 1]))
        return true;
    for (int k = s0 + 1; k < s1; ++k)
        if (knots[k + 1] - knots[k] > scale && !run(k, knots[k], knots[k + 1]))
            return true;
    if (s1 > s0 && t1 - knots[s1] > scale)
        run(s1, knots[s1], t1);
    return true;
}

// f = 1 + D k of the plain curve; false where k cannot be formed.
bool regularity(const double* points, int n, int order, const double* knots, double D,
                GK_PARAM* p, double* f)
{
    double kappa = 0.0;
    // The lookup also writes the span that fits p->t back into *p, so callers pass a copy or a
    // parameter they want corrected.
    if (!gk_knot_span_find(n, order, knots, p) ||
        !gk_nurbs_curvature_offset(points, order, knots, 0.0, p, &kappa))
        return false;
    *f = 1.0 + D * kappa;
    return true;
}

// Inputs of one root search together with its call budget, which all branches of the recursion
// draw on.
struct RootSearch {
    const double* points;
    int n;
    int order;
    const double* knots;
    double d0;
    double e;
    int calls_left;
};

// Narrows lo..hi around a sign change of 1 + D * curvature, with Newton tried at each level. The
// caller must know that the sign changes in between, since the value at hi is never looked at.
bool bracket(RootSearch& s, const GK_PARAM& lo, const GK_PARAM& hi, int depth, GK_PARAM* out)
{
    const double width = hi.t - lo.t;
    // An interval no wider than the unit scale holds no root we can tell apart.
    if (!(width > gk_get_unit_scale()) || depth >= GK_ROOT_BRACKET_MAX_DEPTH ||
        --s.calls_left < 0)
        return false;
    GK_PARAM mid{(lo.t + hi.t) / 2.0, (lo.span + hi.span) / 2};
    gk_knot_span_find(s.n, s.order, s.knots, &mid);
    GK_PARAM m = mid;
    // Even when it fails, Newton leaves a parameter in m that may serve as the place to split.
    if (gk_offset_root_newton(s.points, s.n, s.order, s.knots, s.d0, s.e, &lo, &hi, &mid, &m)) {
        *out = m;
        return true;
    }
    // The split must leave both halves clearly smaller.
    if (!(m.t >= lo.t + width / 8.0 && m.t <= hi.t - width / 8.0))
        m = mid;
    const double D = s.d0 + s.e;
    GK_PARAM a = lo;
    double f_lo = 0.0;
    double f_m = 0.0;
    // Without both signs there is no telling which half holds the root, so both are tried, left
    // one first.
    if (!regularity(s.points, s.n, s.order, s.knots, D, &a, &f_lo) ||
        !regularity(s.points, s.n, s.order, s.knots, D, &m, &f_m))
        return bracket(s, lo, m, depth + 1, out) || bracket(s, m, hi, depth + 1, out);
    // Equal signs at lo and m leave the change to the right half.
    if ((f_lo > 0.0) != (f_m > 0.0))
        return bracket(s, lo, m, depth + 1, out);
    return bracket(s, m, hi, depth + 1, out);
}

double cross(const GK_POINT& u, const GK_POINT& v)
{
    return u.x * v.y - u.y * v.x;
}

}  // namespace

GK_INTERVAL* gk_interval_append(GK_LIST* list, const GK_PARAM* start, const GK_PARAM* end)
{
    return gk_list_append_copy(list, GK_INTERVAL{*start, *end});
}

// --- Projection, integrals, point test ------------------------------------------------------

bool gk_nurbs_project(const double* points, int order, const double* knots, double offset,
                      const GK_PARAM* start, const GK_PARAM* end, const GK_POINT* q,
                      GK_PARAM* param, GK_POINT* foot)
{
    if (!q)
        return false;
    bool found = false;
    double best = 0.0;
    GK_PARAM best_param{};
    GK_POINT best_foot{};
    for_each_piece(points, order, knots, start, end, [&](const Piece& p) {
        double u = 0.0;
        double dist = 0.0;
        GK_POINT f;
        if (gk_bezier_foot_point(p.ctrl, order, offset, q, &u, &f, &dist) &&
            (!found || dist < best)) {
            found = true;
            best = dist;
            // The foot comes as a local 0..1 parameter and is mapped to the piece: u = 0.25 on
            // 2..4 gives 2.5.
            best_param = GK_PARAM{p.a + (p.b - p.a) * u, p.span};
            best_foot = f;
        }
        return true;
    });
    if (!found)
        return false;
    if (param)
        *param = best_param;
    if (foot)
        *foot = best_foot;
    return true;
}

bool gk_nurbs_project_range(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                            const GK_POINT* q, GK_PARAM* param, GK_POINT* foot)
{
    return nurbs && gk_nurbs_project(nurbs->points, nurbs->order, nurbs->knots, nurbs->offset,
                                     start, end, q, param, foot);
}

// Adds up m integrals over the pieces. The accuracy is passed on to each piece as it is, not
// divided among them.
bool gk_nurbs_integrate(const double* points, int order, const double* knots, double offset,
                        const GK_PARAM* start, const GK_PARAM* end, int k, int m,
                        double accuracy, GK_INTEGRAND integrand, double* results)
{
    if (m < 1 || !results)
        return false;
    // Cleared before the remaining checks, so a missing integrand or work area leaves zeros and
    // not old values.
    gk_doubles_zero(results, m);
    GkScratch piece_result{size_t(m)};
    if (!piece_result.ok() || !integrand)
        return false;
    bool ok = true;
    const bool visited = for_each_piece(points, order, knots, start, end, [&](const Piece& p) {
        // The call stands left of `&& ok` on purpose: the other way round, one failure would skip
        // the integration of the later pieces.
        ok = gk_bezier_integrate(p.ctrl, order, offset, p.a, p.b, k, m, accuracy, integrand,
                                 piece_result.get()) &&
             ok;
        gk_doubles_add(results, piece_result.get(), m, results);
        return true;
    });
    return visited && ok;
}

// With a null record the results stay as they were, because the clearing happens only in the
// routine called.
bool gk_nurbs_integrate_range(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                              int k, int m, double accuracy, GK_INTEGRAND integrand,
                              double* results)
{
    return nurbs && gk_nurbs_integrate(nurbs->points, nurbs->order, nurbs->knots, nurbs->offset,
                                       start, end, k, m, accuracy, integrand, results);
}

// The distance pointer also chooses the mode: with it, the nearest hit within `max` is sought over
// the whole range; without it, the first hit found will do.
bool gk_nurbs_point_within(const double* points, int order, const double* knots, double offset,
                           const GK_PARAM* start, const GK_PARAM* end, const GK_POINT* q,
                           double max, GK_PARAM* param, double* distance)
{
    if (!q)
        return false;
    bool found = false;
    double best = 0.0;
    GK_PARAM best_param{};
    for_each_piece(points, order, knots, start, end, [&](const Piece& p) {
        double t = 0.0;
        double dist = 0.0;
        if (gk_bezier_locate_point(p.ctrl, order, offset, q, p.a, p.b, max, &t, &dist) &&
            (!found || dist < best)) {
            found = true;
            best = dist;
            // Here t is already a curve parameter, since the piece's limits went into the call; it
            // needs no mapping as in gk_nurbs_project.
            best_param = GK_PARAM{t, p.span};
        }
        // Answering false ends the walk.
        return !(found && !distance);
    });
    if (!found)
        return false;
    if (param)
        *param = best_param;
    if (distance)
        *distance = best;
    return true;
}

// --- Side table -------------------------------------------------------------------------------

int32_t gk_nurbs_side_table_build(const double* points, int32_t n, int32_t order,
                                  const double* knots, GK_LIST* list)
{
    if (!points || !knots || !list || order < 1 || n < order)
        return -1;
    GkScratch span(3 * size_t(order));
    if (!span.ok())
        return -1;
    const double scale = gk_get_unit_scale();
    // Carried from span to span, so that each call starts from the state the one before left
    // behind.
    int sign = 0;
    int32_t total = 0;
    // Only the spans order - 1 to n - 1 have a full set of control points.
    for (int32_t k = order - 1; k <= n - 1; ++k) {
        if (!(knots[k + 1] - knots[k] > scale))
            continue;
        const int first = k - order + 1;
        if (!gk_nurbs_span_to_bezier(points + 3 * first, order, knots + first, 3, span.get()))
            return -1;
        const int added =
            gk_nurbs_weights_unit(span.get(), order)
                ? gk_bezier_curvature_extrema(span.get(), order, knots[k], knots[k + 1], k, &sign,
                                              list)
                : gk_bezier_curvature_extrema_rational(span.get(), order, knots[k],
                                                       knots[k + 1], k, &sign, list);
        if (added < 0)
            return -1;
        total += added;
    }
    return total;
}

int32_t gk_nurbs_side_table(GK_NURBS* nurbs)
{
    // A negative count means not built yet. It is set only on success, so after a failure the next
    // call tries again.
    if (nurbs->side_count >= 0)
        return nurbs->side_count;
    GK_LIST* list = gk_list_new();
    if (!list)
        return -1;
    const int32_t built = gk_nurbs_side_table_build(nurbs->points, nurbs->n, nurbs->order,
                                                    nurbs->knots, list);
    int32_t count = -1;
    if (built >= 0) {
        auto* table = static_cast<GK_SIDE_ENTRY*>(
            gk_mem_alloc(static_cast<size_t>(list->count) * sizeof(GK_SIDE_ENTRY)));
        if (table) {
            int32_t i = 0;
            for (GK_NODE* n = list->first; n; n = n->next)
                table[i++] = *static_cast<const GK_SIDE_ENTRY*>(n->data);
            // The array goes over to the record; the list and its entries were only needed while
            // the count was unknown.
            nurbs->side = table;
            nurbs->side_count = count = list->count;
        }
    }
    gk_list_free(list, gk_mem_free);
    return count;
}

// --- Offset validity ----------------------------------------------------------------------

bool gk_offset_root_newton(const double* points, int n, int order, const double* knots,
                           double d0, double e, const GK_PARAM* lo, const GK_PARAM* hi,
                           const GK_PARAM* guess, GK_PARAM* out)
{
    constexpr double kStepLimit = 1e-7;
    constexpr int kAdjustSteps = 1000;
    const double tol = gk_get_tolerance();
    const double D = d0 + e;
    GK_PARAM p = *guess;
    double t = guess->t;
    double prev_f = 0.0;
    double last_step = HUGE_VAL;
    double kappa_d = 0.0;
    auto fail = [&](const GK_PARAM& where) {
        *out = where;
        return false;
    };
    for (int step = 0; step < 10 && last_step > kStepLimit; ++step) {
        p.t = t;
        GK_POINT C[4];
        if (!gk_nurbs_sample_at(points, n, order, knots, 0.0, &p, 3, C))
            return fail(p);
        const double s2 = C[1].x * C[1].x + C[1].y * C[1].y;
        // The curvature divides by powers of the speed, so a point where the curve nearly stands
        // still ends the attempt.
        if (!(s2 > tol))
            return fail(p);
        const double s3 = s2 * std::sqrt(s2);
        const double kappa = cross(C[1], C[2]) / s3;
        // Derivative of the curvature along the parameter, by the quotient rule on cross(C', C'')
        // / |C'|^3.
        kappa_d = cross(C[1], C[3]) / s3 -
                  3.0 * kappa * (C[1].x * C[2].x + C[1].y * C[2].y) / s2;
        const double f = 1.0 + D * kappa;
        // A residual that grows means the iteration diverges, and the original guess is then the
        // better place to split.
        if (step > 0 && std::fabs(f) > std::fabs(prev_f))
            return fail(*guess);
        prev_f = f;
        if (!(std::fabs(kappa_d) > tol))
            return fail(p);
        // With D = -2, curvature 0.6 and slope 0.5, f is -0.2 and the step 0.2, which leads back
        // to curvature 0.5, where f is 0. For D near 0 there is no such root and the step heads
        // for zero curvature.
        const double delta = std::fabs(D) > tol ? f / (D * kappa_d) : kappa / kappa_d;
        double next = t - delta;
        last_step = std::fabs(delta);
        // Leaving the interval on the first step is a failure at once. On the next two steps the
        // move is cut to halfway towards the limit crossed, and after that the middle is handed
        // back.
        if (next < lo->t || next > hi->t) {
            if (step == 0)
                return fail(*guess);
            if (step >= 3) {
                GK_PARAM mid{(lo->t + hi->t) / 2.0, p.span};
                gk_knot_span_find(n, order, knots, &mid);
                return fail(mid);
            }
            next = (t + (next < lo->t ? lo->t : hi->t)) / 2.0;
        }
        t = next;
    }
    p.t = t;
    if (!(last_step <= kStepLimit) || !gk_knot_span_find(n, order, knots, &p))
        return fail(p);
    // The root of the total offset must also keep the offset by d0 regular.
    const double move = std::fmax(last_step, gk_get_unit_scale()) * (e * kappa_d > 0.0 ? 1.0 : -1.0);
    for (int i = 0; i < kAdjustSteps; ++i) {
        double kappa0 = 0.0;
        if (!gk_knot_span_find(n, order, knots, &p) ||
            !gk_nurbs_curvature_offset(points, order, knots, d0, &p, &kappa0))
            return fail(p);
        // With kappa0 the curvature of the curve offset by d0, 1 + D * k equals (1 + d0 * k) * (1
        // + e * kappa0), so the second factor shows whether the extra offset e alone is regular
        // here.
        if (1.0 + e * kappa0 >= 0.0) {
            *out = p;
            return true;
        }
        p.t += move;
    }
    return fail(p);
}

bool gk_offset_root_bracket(const double* points, int n, int order, const double* knots,
                            double d0, double e, const GK_PARAM* lo, const GK_PARAM* hi,
                            GK_PARAM* out)
{
    if (!points || !knots || !lo || !hi || !out)
        return false;
    // The call budget is set afresh for each root.
    RootSearch s{points, n, order, knots, d0, e, GK_ROOT_BRACKET_MAX_CALLS};
    return bracket(s, *lo, *hi, 0, out);
}

// Appends the parts of start..end where 1 + D * curvature is not negative and returns the length
// of the whole list, earlier entries included. With D = -2 and extrema 0.1, 0.8 and 0.2 the factor
// is 0.8, -0.6 and 0.6, so one part closes before the second extremum and another opens after it.
int32_t gk_nurbs_offset_intervals(const double* points, int n, int order, const double* knots,
                                  double d0, int32_t side_count, const GK_SIDE_ENTRY* side,
                                  const GK_PARAM* start, const GK_PARAM* end, double e,
                                  GK_LIST* list)
{
    if (!list)
        return -1;
    if (!points || !knots || !start || !end || (side_count > 0 && !side))
        return list->count;
    const double scale = gk_get_unit_scale();
    const double D = d0 + e;
    GK_PARAM probe = *start;
    double f = 0.0;
    // A start where the curvature cannot be formed counts as inside.
    bool inside = !regularity(points, n, order, knots, D, &probe, &f) || f >= 0.0;
    GK_PARAM open = *start;
    GK_PARAM last = *start;
    for (int32_t i = 0; i < side_count; ++i) {
        const GK_SIDE_ENTRY& entry = side[i];
        if (entry.t < start->t)
            continue;
        // Relies on the entries being in order of rising t.
        if (entry.t > end->t)
            break;
        const GK_PARAM at{entry.t, entry.span};
        const double h = 1.0 + D * entry.value;
        // The band of one unit scale around 0 keeps an extremum that just touches the limit from
        // cutting the part in two.
        if ((inside && h < -scale) || (!inside && h > scale)) {
            GK_PARAM root{};
            if (!gk_offset_root_bracket(points, n, order, knots, d0, e, &last, &at, &root))
                return list->count;
            if (inside)
                gk_interval_append(list, &open, &root);
            else
                open = root;
            inside = !inside;
        }
        // Moves on at every entry in range, changed or not, so a root is searched only between two
        // neighbouring extrema, where the curvature runs one way.
        last = at;
    }
    // A copy, as regularity may rewrite the span.
    GK_PARAM stop = *end;
    double l = 0.0;
    const bool formed = regularity(points, n, order, knots, D, &stop, &l);
    GK_PARAM root{};
    if (inside) {
        // The stretch behind the last extremum can still hold one change. If the factor is
        // positive at the end, or no root is found, the open part runs up to the end itself.
        const bool ends = formed && l <= 0.0 &&
                          gk_offset_root_bracket(points, n, order, knots, d0, e, &last, end, &root);
        gk_interval_append(list, &open, ends ? &root : end);
    } else if (formed && l > 0.0 &&
               gk_offset_root_bracket(points, n, order, knots, d0, e, &last, end, &root)) {
        gk_interval_append(list, &root, end);
    }
    return list->count;
}

// Here e comes on top of the offset already stored in the record. The record is not const because
// its side table may be built on the way.
int32_t gk_nurbs_offset_intervals_for(GK_NURBS* nurbs, const GK_PARAM* start,
                                      const GK_PARAM* end, double e, GK_LIST* list)
{
    if (!nurbs)
        return -1;
    const int32_t count = gk_nurbs_side_table(nurbs);
    if (count < 0)
        return -1;
    return gk_nurbs_offset_intervals(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                     nurbs->offset, count, nurbs->side, start, end, e, list);
}

// --- Intersection drivers -----------------------------------------------------------------

int32_t gk_nurbs_self_intersect(const GK_NURBS* nurbs, const GK_PARAM* start,
                                const GK_PARAM* end, GK_LIST* list)
{
    if (!nurbs)
        return 0;
    return gk_nurbs_points_self_intersect(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                          nurbs->offset, start, end, list);
}

int32_t gk_nurbs_nurbs_intersect(const GK_NURBS* a, const GK_PARAM* start_a,
                                 const GK_PARAM* end_a, const GK_NURBS* b,
                                 const GK_PARAM* start_b, const GK_PARAM* end_b, GK_LIST* list)
{
    if (!a || !b)
        return 0;
    return gk_nurbs_points_intersect(a->points, a->n, a->order, a->knots, a->offset, start_a,
                                     end_a, b->points, b->n, b->order, b->knots, b->offset,
                                     start_b, end_b, list);
}

// Crossings on the line's extensions are reported too, with a second parameter outside 0..1; a
// caller that wants the segment only has to filter them.
int32_t gk_nurbs_line_intersect(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                                const double* line, GK_LIST* list)
{
    if (!nurbs)
        return 0;
    return gk_nurbs_points_intersect_line(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                          nurbs->offset, start, end, line, list);
}

int32_t gk_nurbs_arc_intersect(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end,
                               const GK_ARC* circle, GK_LIST* list)
{
    if (!nurbs)
        return 0;
    return gk_nurbs_points_intersect_circle(nurbs->points, nurbs->n, nurbs->order, nurbs->knots,
                                            nurbs->offset, start, end, circle, list);
}
