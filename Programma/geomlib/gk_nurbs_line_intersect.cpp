/*
 * Finds where a spline, or its offset curve, crosses a line, an axis or a circle, working one
 * Bezier span at a time. For a line, copies of the control points are rotated and shifted until
 * the line is the x-axis, a recursive search looks for points with y = 0, and the hits are carried
 * back to the caller's frame. That search prunes by control point range, solves monotone pieces by
 * Newton, splits the others and treats nearly flat remains as touches. A circle is handed to the
 * span-span routine as four quadratic pieces. The spline drivers note the list's tail before they
 * start, so that a capped run can take back the records it appended.
 */
#include "geomlib/gk_nurbs_line_intersect.h"

#include <algorithm>
#include <cmath>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_intersect.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

namespace {

// Every split of the level search keeps at most 0.9 of the piece, so this
// depth is far beyond what a sound piece needs.
constexpr int kMaxLevelDepth = 200;

// State of one level search, shared by reference through the whole recursion.
struct Level {
    double v;
    // 0 or 1: picks x or y of a point and also serves as the index into a homogeneous triple, so
    // no other value may get in.
    int32_t e;
    // Filter on the other coordinate; a value that is neither GK_SIDE constant keeps every hit.
    int32_t side;
    GK_LIST* list;
    // Sticky: once one branch passes the depth cap, later calls return 0 at once and
    // gk_bezier_intersect_level answers with the cap code.
    bool overflow = false;
};

double value_of(const GK_POINT& p, int32_t e)
{
    return e == 1 ? p.y : p.x;
}

// The coordinate that runs along the level; it becomes the second parameter of a hit.
double position_of(const GK_POINT& p, int32_t e)
{
    return e == 1 ? p.x : p.y;
}

// Both filters accept positions within the tolerance of 0, so a hit right at the origin survives
// either of them.
bool side_keeps(int32_t side, double position)
{
    const double tol = gk_get_tolerance();
    if (side == GK_SIDE_AHEAD)
        return position >= -tol;
    if (side == GK_SIDE_BEHIND)
        return position <= tol;
    return true;
}

// The weight must not be zero here, which is why gk_bezier_coord_range tests each weight before it
// asks for the value.
double control_value(const double* p, int i, int32_t e)
{
    return p[3 * i + e] / p[3 * i + 2];
}

// +1 / -1 when the coordinate rises (falls) along the control polygon, 0 otherwise.
int gk_bezier_coord_monotone(const double* p, int n, int32_t e)
{
    const double tol = gk_get_tolerance();
    int dir = 0;
    for (int i = 1; i < n; ++i) {
        // Cross-multiplied difference of neighbouring values, which needs no division: value 2 at
        // weight 1 followed by value 3 at weight 2 (stored as 6) gives 6 * 1 - 2 * 2 = 2. For
        // positive weights its sign is that of the step.
        const double h = p[3 * i + e] * p[3 * (i - 1) + 2] - p[3 * i + 2] * p[3 * (i - 1) + e];
        // Steps within the tolerance do not vote, so a polygon that is flat all along ends as 0
        // and not as monotone.
        if (std::fabs(h) <= tol)
            continue;
        const int s = h > 0.0 ? 1 : -1;
        if (dir == 0)
            dir = s;
        else if (s != dir)
            return 0;
    }
    return dir;
}

// Smallest and largest control value with the indices of their points; the indices feed the split
// guess of gk_bezier_level_classify.
struct Range {
    double min;
    double max;
    int imin;
    int imax;
};

bool gk_bezier_coord_range(const double* p, int n, int dir, int32_t e, Range* r)
{
    const double scale = gk_get_unit_scale();
    // Without positive weights the curve need not stay inside the range of its projected control
    // points, so no range is given at all.
    if (p[2] <= scale || p[3 * (n - 1) + 2] <= scale)
        return false;
    const double first = control_value(p, 0, e);
    const double last = control_value(p, n - 1, e);
    // A monotone polygon has its extremes at its two ends, so the inner points need no scan.
    if (dir != 0) {
        *r = dir > 0 ? Range{first, last, 0, n - 1} : Range{last, first, n - 1, 0};
        return true;
    }
    *r = Range{first, first, 0, 0};
    for (int i = 1; i < n; ++i) {
        if (p[3 * i + 2] <= scale)
            return false;
        const double c = control_value(p, i, e);
        if (c < r->min) {
            r->min = c;
            r->imin = i;
        } else if (c > r->max) {
            r->max = c;
            r->imax = i;
        }
    }
    return true;
}

// Class (+1 / -1 monotone, 0 neither, -2 a weight too small), value range
// and split guess.
int gk_bezier_level_classify(const double* p, int n, int32_t e, Range* r, double* guess)
{
    *guess = 0.5;
    const int dir = gk_bezier_coord_monotone(p, n, e);
    if (!gk_bezier_coord_range(p, n, dir, e, r))
        return -2;
    if (dir != 0)
        return dir;
    // Doubled distances from the middle index, kept in integers. With n = 4, imin = 1 and imax = 3
    // they are 1 and 3, so the minimum wins and the split guess is 1/3. Splitting near an inner
    // extreme tends to leave monotone halves; the clamp keeps an extreme at an end from giving an
    // empty one.
    const int dmin = std::abs(2 * r->imin - (n - 1));
    const int dmax = std::abs(2 * r->imax - (n - 1));
    const int index = dmin < dmax ? r->imin : r->imax;
    *guess = std::clamp(double(index) / (n - 1), 0.1, 0.9);
    return 0;
}

// Linear interpolation between the ends of the offset piece: values -1 and 3 with level 0 give
// 0.25. Equal ends give 0.5, and the clamp keeps the start of the iteration away from the ends.
bool gk_bezier_level_guess(const double* p, int n, double d, double v, int32_t e, double* t)
{
    GK_POINT s, f;
    if (!gk_bezier_offset_start(p, n, d, &s) || !gk_bezier_offset_end(p, n, d, &f))
        return false;
    const double span = value_of(f, e) - value_of(s, e);
    *t = std::clamp(!gk_exactly_equal(span, 0.0) ? (v - value_of(s, e)) / span : 0.5, 0.1, 0.9);
    return true;
}

// Plain Newton on the offset curve's coordinate for a simple root. True only when a step falls to
// the unit scale within ten rounds; otherwise *t goes back to the starting guess and the caller
// splits the piece.
bool gk_bezier_level_newton(const double* p, int n, double d, double v, int32_t e, double* t)
{
    double guess;
    if (!gk_bezier_level_guess(p, n, d, v, e, &guess)) {
        *t = 0.5;
        return false;
    }
    const double scale = gk_get_unit_scale();
    *t = guess;
    for (int step = 0; step < 10; ++step) {
        GK_POINT q[2];
        if (!gk_bezier_offset_eval(p, n, d, *t, 1, q) || std::fabs(value_of(q[1], e)) <= scale)
            break;
        const double delta = (value_of(q[0], e) - v) / value_of(q[1], e);
        *t -= delta;
        // The first step may overshoot by any amount and is just pulled back to the end. From the
        // second step on, landing more than 0.2 outside [0, 1] counts as running away.
        if (*t > 1.0) {
            if (step >= 1 && *t > 1.2)
                break;
            *t = 1.0;
        } else if (*t < 0.0) {
            if (step >= 1 && *t < -0.2)
                break;
            *t = 0.0;
        }
        if (std::fabs(delta) <= scale)
            return true;
    }
    *t = guess;
    return false;
}

// Multiplicity of a root where the values hardly vary: 0 none, -1 none
// near, else the estimated order of contact at *t.
int gk_bezier_level_newton_multiple(const double* p, int n, double d, double v, int32_t e,
                                    double* t)
{
    const double tol = gk_get_tolerance();
    const double scale = gk_get_unit_scale();
    *t = 0.5;
    double prev_m = -1.0;
    double prev_step = 1.0;
    double best_t = *t;
    // The best point seen is kept apart from the current one, since the iteration can wander off
    // again where the slope nearly vanishes.
    double best_f = HUGE_VAL;
    int result = 0;
    bool early = false;
    bool flat = false;
    for (int step = 0; step < 10; ++step) {
        GK_POINT q[3];
        if (!gk_bezier_offset_eval(p, n, d, *t, 2, q)) {
            early = true;
            break;
        }
        const double f = value_of(q[0], e) - v;
        if (std::fabs(f) < best_f) {
            best_f = std::fabs(f);
            best_t = *t;
        }
        const double d1 = value_of(q[1], e);
        const double d2 = value_of(q[2], e);
        // Both derivatives are needed for the multiplicity estimate; when either one fades out,
        // the decision falls to the best point so far.
        if (std::fabs(d1) <= tol || std::fabs(d2) <= tol) {
            early = true;
            flat = std::fabs(d1) <= tol;
            break;
        }
        const double g = f / d1;
        // Near a root of order k, f * f'' / f'^2 tends to (k - 1) / k, so m tends to k: a double
        // root gives 1 / (1 - 1/2) = 2. Scaling the Newton step by m restores fast convergence at
        // such roots.
        const double m = 1.0 / (1.0 - g * d2 / d1);
        // Steps have become small but the estimate still jumps, so further rounds would only
        // follow rounding noise.
        if (std::fabs(prev_step) <= GK_NEWTON_SETTLED_STEP && std::fabs(m - prev_m) >= 0.2) {
            if (best_f > tol)
                return 0;
            *t = best_t;
            return result;
        }
        // The order reported is the one rounded from the first step; later estimates only steer
        // the iteration.
        if (step == 0)
            result = static_cast<int>(m + 0.5);
        const double delta = g * m;
        *t = std::clamp(*t - delta, 0.0, 1.0);
        prev_step = delta;
        prev_m = m;
        if (std::fabs(delta) <= scale)
            return result;
    }
    // Ten full rounds without settling count as no root.
    if (!early)
        return 0;
    if (best_f > tol)
        return -1;
    *t = best_t;
    // A root where the slope vanishes on the very first step is at least a touch.
    if (result < 1 && flat)
        result = 2;
    return result;
}

// Records a hit unless the side filter rejects it. The second curve is given as the range 0..1 of
// span 1, so the position along the level passes through as its parameter unchanged, and the
// remaining distance from the level is handed over as the error.
int32_t merge_level_hit(Level& lv, double local, double a0, double a1, int32_t span,
                        const GK_POINT& point, int32_t mult)
{
    const double pos = position_of(point, lv.e);
    if (!side_keeps(lv.side, pos))
        return 0;
    return gk_isect_merge(lv.list, local, a0, a1, span, pos, 0.0, 1.0, 1, &point,
                          std::fabs(value_of(point, lv.e) - lv.v), mult);
}

// 1 + the control values next to the end (from index `from` in steps of
// `dir`) equal to the end one.
int32_t end_contact(const double* p, int n, int32_t e, int from, int dir)
{
    // Equal control values at an end make the leading derivatives vanish there: values 0, 0, 0, 5
    // give 5t^3, a contact of order 3, and the loop counts 3.
    const double tol = gk_get_tolerance();
    const double first = control_value(p, from, e);
    int32_t k = 1;
    for (int i = from + dir; i >= 0 && i < n; i += dir) {
        if (std::fabs(control_value(p, i, e) - first) > tol)
            break;
        ++k;
    }
    return k;
}

// Handles one piece with curve parameters a0..a1 and returns the sum of what the merges report.
// Hits on a point shared by two halves can be found twice, and it is left to gk_isect_merge to
// unite them.
int32_t level_search(const double* p, int n, double d, double a0, double a1, int32_t span,
                     Level& lv, int depth)
{
    if (lv.overflow)
        return 0;
    if (depth > kMaxLevelDepth) {
        lv.overflow = true;
        return 0;
    }
    const double tol = gk_get_tolerance();
    const double v = lv.v;
    Range r{};
    double g;
    const int cls = gk_bezier_level_classify(p, n, lv.e, &r, &g);
    // The curve stays within its control range and the offset within |d| of the curve, so a range
    // farther than that from v holds no hit. Class -2 has no usable range and must go on to the
    // split.
    if (cls != -2 && (r.min > v + std::fabs(d) + tol || r.max < v - std::fabs(d) - tol))
        return 0;
    GK_POINT s{}, f{};
    const bool ends = gk_bezier_offset_start(p, n, d, &s) && gk_bezier_offset_end(p, n, d, &f);
    if (cls == 1 || cls == -1) {
        if (!ends)
            return 0;
        const double sv = value_of(s, lv.e) - v;
        const double fv = value_of(f, lv.e) - v;
        // Ends are tested before the sign check, because a root sitting on an end can show no sign
        // change and Newton could miss it.
        if (std::fabs(sv) <= tol)
            return merge_level_hit(lv, 0.0, a0, a1, span, s, end_contact(p, n, lv.e, 0, 1));
        if (std::fabs(fv) <= tol)
            return merge_level_hit(lv, 1.0, a0, a1, span, f, end_contact(p, n, lv.e, n - 1, -1));
        const bool through = cls == 1 ? (sv <= tol && fv >= -tol) : (sv >= -tol && fv <= tol);
        if (!through)
            return 0;
        double t;
        // When Newton does not settle, control falls through to the split or, for a small range,
        // to the multiple root search.
        if (gk_bezier_level_newton(p, n, d, v, lv.e, &t)) {
            GK_POINT q;
            if (!gk_bezier_offset_point(p, n, d, t, &q))
                return 0;
            return merge_level_hit(lv, t, a0, a1, span, q, 1);
        }
    }
    // Down to sqrt(tol) the range is still worth splitting; below that the piece is so flat that
    // only a touch or a run along the level remains to be told.
    if (cls == -2 || r.max - r.min > std::sqrt(tol)) {
        // Room for both halves, 2n - 1 points, as they share the split point: the left starts at
        // point 0, the right at point n - 1.
        GkScratch buf(3 * (2 * size_t(n) - 1));
        if (!buf.ok())
            return 0;
        gk_bezier_split(p, n, 3, g, buf.get());
        const double split = a0 + g * (a1 - a0);
        return level_search(buf.get() + 3 * (n - 1), n, d, split, a1, span, lv, depth + 1) +
               level_search(buf.get(), n, d, a0, split, span, lv, depth + 1);
    }
    if (ends && std::fabs(value_of(s, lv.e) - v) <= tol) {
        if (!side_keeps(lv.side, position_of(s, lv.e)) && !side_keeps(lv.side, position_of(f, lv.e)))
            return 0;
        const int saved = lv.side;
        // One end inside the side filter is enough to keep the stretch, so the filter is lifted
        // while both ends are merged and put back afterwards for the rest of the search.
        lv.side = 0;
        const int32_t sum = merge_level_hit(lv, 0.0, a0, a1, span, s, -1) +
                            merge_level_hit(lv, 1.0, a0, a1, span, f, -1);
        lv.side = saved;
        return sum;
    }
    double t;
    const int m = gk_bezier_level_newton_multiple(p, n, d, v, lv.e, &t);
    if (m < 1)
        return 0;
    GK_POINT q;
    if (!gk_bezier_offset_point(p, n, d, t, &q))
        return 0;
    return merge_level_hit(lv, t, a0, a1, span, q, m);
}

// Calls fn(bezier points, t0, t1, span) for every knot span of [start, end]
// cut to that range; spans not longer than the unit scale are skipped. Stops
// with the cap code when fn gives it.
template <typename Fn>
int32_t for_each_span(const double* p, int32_t n, int32_t order, const double* knots,
                      const GK_PARAM* start, const GK_PARAM* end, Fn fn)
{
    if (!p || !knots || !start || !end || order < 2 || n < order)
        return 0;
    // Copies, since the span lookup rewrites its parameter and the caller's limits must stay as
    // they are.
    GK_PARAM s = *start, e = *end;
    if (!gk_knot_span_find(n, order, knots, &s) || !gk_knot_span_find(n, order, knots, &e))
        return 0;
    GkScratch buf(3 * size_t(order));
    if (!buf.ok())
        return 0;
    const double scale = gk_get_unit_scale();
    int32_t sum = 0;
    for (int32_t k = s.span; k <= e.span; ++k) {
        const double k0 = knots[k];
        const double k1 = knots[k + 1];
        // Repeated knots give spans without length. An end parameter sitting on the first knot of
        // its span would add only a sliver, as the span before already covers that point.
        if (k1 - k0 <= scale || (k == e.span && k > s.span && e.t <= k0 + scale))
            continue;
        // Span k depends on `order` points ending at point k: order 4 and k = 3 use points 0..3
        // and knots 0..7.
        const int32_t first = k - order + 1;
        if (!gk_nurbs_span_to_bezier(p + 3 * first, order, knots + first, 3, buf.get()))
            continue;
        double t0 = k0, t1 = k1;
        if (k == s.span && s.t > k0 + scale) {
            gk_bezier_keep_right(buf.get(), order, 3, (s.t - k0) / (k1 - k0), buf.get());
            t0 = s.t;
        }
        if (k == e.span && e.t < k1 - scale) {
            if (e.t <= t0)
                continue;
            // The fraction refers to what is left after the first trim, hence t0 and not k0. Span
            // 0..4 cut to 1..2 keeps the right part from 1/4, then the left part up to (2 - 1) /
            // (4 - 1) = 1/3.
            gk_bezier_keep_left(buf.get(), order, 3, (e.t - t0) / (k1 - t0), buf.get());
            t1 = e.t;
        }
        const int32_t r = fn(buf.get(), t0, t1, k);
        if (r == GK_ISECT_DEPTH_LIMIT)
            return r;
        sum += r;
    }
    return sum;
}

// Removes the records after mark (the whole list when null).
void drop_after(GK_LIST* list, GK_NODE* mark)
{
    GK_NODE* node = mark ? mark->next : list->first;
    while (node) {
        // The successor is read first, because the node is gone after the removal.
        GK_NODE* next = node->next;
        gk_intersection_free(static_cast<GK_INTERSECTION*>(node->data));
        gk_list_remove(list, node);
        node = next;
    }
}

// The cap code with the run's hits (those after mark) removed, or the sum.
int32_t finish_run(GK_LIST* list, GK_NODE* mark, int32_t sum)
{
    if (sum != GK_ISECT_DEPTH_LIMIT)
        return sum;
    drop_after(list, mark);
    return sum;
}

}  // namespace

// On reaching the cap, the hits found so far stay in the list; removing them is up to the caller,
// as finish_run does for the spline drivers.
int32_t gk_bezier_intersect_level(const double* p, int32_t order, double d, double a0, double a1,
                                  int32_t span, double v, int32_t e, int32_t side, GK_LIST* list)
{
    if (!p || !list || order < 2 || (e != 0 && e != 1))
        return 0;
    Level lv{v, e, side, list};
    const int32_t sum = level_search(p, order, d, a0, a1, span, lv, 0);
    return lv.overflow ? GK_ISECT_DEPTH_LIMIT : sum;
}

int32_t gk_nurbs_points_intersect_x_axis(const double* p, int32_t n, int32_t order,
                                         const double* knots, double d, const GK_PARAM* start,
                                         const GK_PARAM* end, int32_t side, GK_LIST* list)
{
    if (!list)
        return 0;
    // The tail before the run, null for an empty list; records behind it belong to this run.
    GK_NODE* mark = list->last;
    const int32_t sum = for_each_span(
        p, n, order, knots, start, end, [&](const double* b, double t0, double t1, int32_t span) {
            return gk_bezier_intersect_level(b, order, d, t0, t1, span, 0.0, 1, side, list);
        });
    return finish_run(list, mark, sum);
}

int32_t gk_nurbs_points_intersect_axis_translated(const double* p, int32_t n, int32_t order,
                                                  const double* knots, double d,
                                                  const GK_PARAM* start, const GK_PARAM* end,
                                                  double x0, double y0, int32_t side,
                                                  GK_LIST* list)
{
    if (!p || !list || n < 1)
        return 0;
    GkScratch moved(3 * size_t(n));
    if (!moved.ok())
        return 0;
    const GK_POINT origin{x0, y0};
    gk_homogeneous_shift(p, n, &origin, moved.get());
    GK_NODE* mark = list->last;
    const int32_t sum =
        gk_nurbs_points_intersect_x_axis(moved.get(), n, order, knots, d, start, end, side, list);
    if (sum < 0)
        return sum;
    // Only this run's records are moved back. The second parameter is not touched, so it keeps
    // counting from x0.
    for (GK_NODE* node = mark ? mark->next : list->first; node; node = node->next) {
        auto* hit = static_cast<GK_INTERSECTION*>(node->data);
        hit->point.x += x0;
        hit->point.y += y0;
    }
    return sum;
}

int32_t gk_nurbs_points_intersect_line(const double* p, int32_t n, int32_t order,
                                       const double* knots, double d, const GK_PARAM* start,
                                       const GK_PARAM* end, const double* line, GK_LIST* list)
{
    if (!p || !line || !list || n < 1)
        return 0;
    const GK_POINT origin{line[0], line[1]};
    const GK_POINT dir{line[2] - line[0], line[3] - line[1]};
    const double len = gk_vector_length(&dir);
    if (len <= gk_get_tolerance())
        return 0;
    // Cosine and sine of the turn by minus the line's angle. A line from (0, 0) to (3, 4) has
    // length 5, c = 0.6 and s = -0.8, which takes (3, 4) to (5, 0).
    const double c = dir.x / len;
    const double s = -dir.y / len;
    GkScratch turned(3 * size_t(n));
    GK_LIST* local = gk_list_new();
    if (!turned.ok() || !local) {
        gk_list_delete(local);
        return 0;
    }
    // The hits are found in the line's frame, in a list of their own, so
    // that no record of the caller is ever seen in that frame.
    gk_homogeneous_rotate(p, n, &origin, c, s, turned.get());
    // Side 0 applies no filter, so crossings on both extensions of the line are kept. After a
    // capped run `local` is already empty and the steps below add nothing.
    const int32_t sum = gk_nurbs_points_intersect_axis_translated(
        turned.get(), n, order, knots, d, start, end, origin.x, origin.y, 0, local);
    for (GK_NODE* node = local->first; node; node = node->next) {
        auto* hit = static_cast<GK_INTERSECTION*>(node->data);
        gk_point_rotate_about_cs(&hit->point, &origin, c, -s, &hit->point);
        // From length along the line to a fraction of it: position 2.5 on a line of length 5
        // becomes 0.5.
        hit->second.t /= len;
    }
    gk_list_concat(list, local);
    gk_list_delete(local);
    return sum;
}

int32_t gk_bezier_intersect_circle(const double* p, int32_t order, double d, double t0, double t1,
                                   int32_t span, const double* circle, GK_LIST* list)
{
    if (!p || !circle || !list)
        return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // Neighbouring quarters share an end point, so quarter i starts at triple 2i, which is
        // double 6i. Quarter 3 uses points 6 to 8 and the parameters 1.5 to 2.
        const int32_t r = gk_bezier_intersect(p, order, d, t0, t1, span, circle + 6 * i, 3, 0.0,
                                              0.5 * i, 0.5 * (i + 1), i, list);
        if (r == GK_ISECT_DEPTH_LIMIT)
            return r;
        sum += r;
    }
    return sum;
}

int32_t gk_nurbs_points_intersect_circle(const double* p, int32_t n, int32_t order,
                                         const double* knots, double d, const GK_PARAM* start,
                                         const GK_PARAM* end, const GK_ARC* circle,
                                         GK_LIST* list)
{
    if (!circle || !list)
        return 0;
    GK_BOX circle_box;
    double nine[27];
    gk_arc_data_box(circle, 0.0, 2.0, &circle_box);
    if (gk_arc_data_to_bezier(circle, true, nine) != 9)
        return 0;
    GK_NODE* mark = list->last;
    const int32_t sum = for_each_span(
        p, n, order, knots, start, end, [&](const double* b, double t0, double t1, int32_t span) {
            GK_BOX box;
            // Cheap rejection by boxes before the costly search; the margin |d| is needed because
            // the box encloses the plain curve and not its offset.
            if (!gk_box_of_homogeneous(b, order, &box) ||
                !gk_box_overlap_margin(&box, &circle_box, std::fabs(d)))
                return 0;
            return gk_bezier_intersect_circle(b, order, d, t0, t1, span, nine, list);
        });
    return finish_run(list, mark, sum);
}
