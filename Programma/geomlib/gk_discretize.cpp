/*
 * Turns curve ranges into points whose chords keep to a tolerance. A NURBS range is walked knot
 * span by knot span; each span is cut out as a Bézier piece and halved until it is flat enough, on
 * a cheaper path when it is polynomial. Polyline chunks and arcs are divided into equal angular
 * steps instead. The paths append through one kind of sink and advance the caller's count; a
 * result of 1 lets the walk go on, anything else stops it with the parameter reached. Room is
 * tested after a store, so the first store of a run needs its own test.
 */
#include "geomlib/gk_discretize.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_convex.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

namespace {

bool has_room(const GK_SAMPLE_OUT* out)
{
    return *out->count < out->max;
}

// Stores a point; 1 while the array has room left, else 0 with *reached = t.
int store(const GK_SAMPLE_OUT* out, const GK_POINT& p, double t, int32_t span,
          GK_PARAM* reached)
{
    // There must be room on entry. The point is stored even when the result is 0, and *reached is
    // then its own parameter, so a call resumed from there stores the same point again as its
    // first.
    const int32_t i = (*out->count)++;
    out->points[i] = p;
    if (out->params)
        out->params[i] = GK_PARAM{t, span};
    if (has_room(out))
        return 1;
    *reached = GK_PARAM{t, span};
    return 0;
}

// Ends a run without storing anything; *reached tells where the next call has to start.
int stopped(double t, int32_t span, GK_PARAM* reached, int result)
{
    *reached = GK_PARAM{t, span};
    return result;
}

double view_size(const GK_BOX* view)
{
    return std::fabs(view->xmax - view->xmin) + std::fabs(view->ymax - view->ymin);
}

bool outside_view(const GK_BOX* view, const GK_POINT& s, const GK_POINT& e, double size)
{
    // Both ends must lie beyond the same side by more than size. As size bounds how far the piece
    // strays from its chord, the piece then cannot enter the view. A chord that passes outside
    // across a corner is not recognised and is sampled normally.
    return (s.x < view->xmin - size && e.x < view->xmin - size) ||
           (s.x > view->xmax + size && e.x > view->xmax + size) ||
           (s.y < view->ymin - size && e.y < view->ymin - size) ||
           (s.y > view->ymax + size && e.y > view->ymax + size);
}

// The parameter-order start of a piece walked from s to e.
const GK_POINT& low_end(bool forward, const GK_POINT& s, const GK_POINT& e)
{
    return forward ? s : e;
}

double segment_distance(const GK_POINT& p, const GK_POINT& a, const GK_POINT& b)
{
    const GK_POINT d{b.x - a.x, b.y - a.y};
    const double len2 = d.x * d.x + d.y * d.y;
    // Without the clamp this would be the distance to the endless line: for (4, 4) and the segment
    // (0, 0)-(1, 0), u goes from 4 to 1 and the result is 5, not 4. A segment of no length gives u
    // = 0, the distance to a.
    double u = len2 > 0.0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0;
    u = std::fmin(1.0, std::fmax(0.0, u));
    return std::hypot(p.x - (a.x + u * d.x), p.y - (a.y + u * d.y));
}

// Size of a piece for the chord test: its flatness, but at least the
// distance of its hull from the chord segment. A piece that turns by nearly
// a half turn has its hull apex beyond an end of the chord, close to the
// chord's line but far from the chord itself.
double chord_size(const double* ctrl, int order, const GK_POINT& low, const GK_POINT& high,
                  int32_t* cls)
{
    GK_CONE cone;
    const double size = gk_bezier_classify_size(ctrl, order, &low, &high, cls, &cone);
    // A negative size is not a measurement; it is passed on and makes the recursion split the
    // piece further.
    if (size < 0.0)
        return size;
    GK_POINT hull[4];
    const int count = gk_hull_polygon(&low, &high, *cls, &cone, hull);
    double worst = size;
    for (int i = 0; i < count; ++i)
        worst = std::fmax(worst, segment_distance(hull[i], low, high));
    return worst;
}

// What stays the same along one walk. The pointers are borrowed for the duration of the call. A
// null view means that nothing is culled, and non_rational promises unit weights and no offset.
struct Walk {
    const double* ctrl;
    int order;
    const double* knots;
    double offset;
    double tolerance;
    const GK_BOX* view;
    bool forward;
    bool non_rational;
    const GK_SAMPLE_OUT* out;
};

// Samples span k over [a, b] (parameter order), walked in the walk's direction.
int sample_piece(const Walk& w, int k, double a, double b, bool first_point, GK_PARAM* reached)
{
    GkScratch piece(3 * size_t(w.order));
    if (!piece.ok() || !gk_nurbs_span_piece(w.ctrl, w.order, w.knots, k, a, b, piece.get()))
        return stopped(w.forward ? a : b, k, reached, GK_SAMPLE_FAILED);
    // a and b stay in parameter order for cutting the piece; t0 and t1 follow the walk, so t0 > t1
    // when going backward.
    const double t0 = w.forward ? a : b;
    const double t1 = w.forward ? b : a;
    GK_PARAM local{};
    const int r = gk_bezier_sample(piece.get(), w.order, w.offset, t0, t1, k, w.tolerance, w.view,
                                   w.forward, w.non_rational, first_point, w.out, &local);
    // On result 1 *reached is left alone, as the walk itself writes the end of the range.
    if (r != 1)
        *reached = GK_PARAM{local.t, k};
    return r;
}

int walk_forward(const Walk& w, int n, GK_PARAM from, GK_PARAM to, GK_PARAM* reached)
{
    const double scale = gk_get_unit_scale();
    const double* K = w.knots;
    int i = from.span;
    // A start on a knot belongs to the span after it: with t = 1 at the end of span 0 the walk
    // starts in span 1, which avoids an empty first piece. Repeated knots are passed the same way.
    while (i < n - 1 && K[i + 1] - scale <= from.t)
        ++i;
    // The start may have moved beyond the span found for the end, so the end is pulled along and
    // the range becomes a single piece.
    const int j = to.span < i ? i : to.span;
    const double first_end = j == i ? to.t : K[i + 1];
    int r = sample_piece(w, i, from.t, first_end, true, reached);
    if (r != 1)
        return r;
    // Without a view a piece starts where the last one ended, and that point is already stored.
    // With a view each piece stores its own start as well.
    const bool first_point = w.view != nullptr;
    for (int s = i + 1; s < j; ++s) {
        // Repeated knots make spans of no length, which have no piece to cut out.
        if (!(K[s + 1] - K[s] > scale))
            continue;
        if ((r = sample_piece(w, s, K[s], K[s + 1], first_point, reached)) != 1)
            return r;
    }
    // When the range ends on knot j, the piece before has already reached it, and an empty last
    // piece is avoided.
    if (j > i && to.t - K[j] > scale && (r = sample_piece(w, j, K[j], to.t, first_point, reached)) != 1)
        return r;
    *reached = to;
    return 1;
}

int walk_backward(const Walk& w, int order, GK_PARAM from, GK_PARAM to, GK_PARAM* reached)
{
    const double scale = gk_get_unit_scale();
    const double* K = w.knots;
    int i = from.span;
    // The mirror image of the forward case: a start on a knot belongs to the span before it, but
    // not below order - 1, the first span of the parameter range.
    while (i > order - 1 && from.t <= K[i] + scale)
        --i;
    const int j = to.span > i ? i : to.span;
    const double first_end = j == i ? to.t : K[i];
    int r = sample_piece(w, i, first_end, from.t, true, reached);
    if (r != 1)
        return r;
    const bool first_point = w.view != nullptr;
    for (int s = i - 1; s > j; --s) {
        if (!(K[s + 1] - K[s] > scale))
            continue;
        if ((r = sample_piece(w, s, K[s], K[s + 1], first_point, reached)) != 1)
            return r;
    }
    // The last piece runs from the upper knot of span j down to the limit, and is left out when
    // the limit is that knot.
    if (j < i && K[j + 1] - to.t > scale &&
        (r = sample_piece(w, j, to.t, K[j + 1], first_point, reached)) != 1)
        return r;
    *reached = to;
    return 1;
}

// Second differences of a cubic halve their size in both halves by a factor 4.
GK_POINT quarter(const GK_POINT& d)
{
    return {d.x / 4.0, d.y / 4.0};
}

bool too_curved(const GK_POINT& d, double tol)
{
    // The second derivative of a cubic runs linearly between 6 times its two second differences,
    // and a chord misses by at most an eighth of its maximum. Differences within tol therefore
    // keep the chord within 0.75 tol on each axis.
    return std::fabs(d.x) > tol || std::fabs(d.y) > tol;
}

// Number of equal steps that keep every chord of the arc span within d.
int32_t arc_steps(double bulge, double theta, double w, double d)
{
    if (w <= d)
        return 1;
    const double b = std::fabs(bulge);
    const double b21 = bulge * bulge + 1.0;
    double m = 0.0;
    // For a shallow arc the height b * w / 2 is at most a quarter of d, and one or two steps come
    // out. A straight span (bulge 0) also lands here and gives 1; in the other branch it would
    // divide by a zero angle.
    if (d / 2.0 >= b * w) {
        m = std::floor(std::sqrt(w * std::fabs(theta) * b21 / 2.0 / d)) + 1.0;
    } else {
        // q is the sine of a quarter of the step whose chord misses the arc by exactly d; the
        // steps taken are at most half as large. With bulge 1, w = 2 and d = 0.02, q is 0.1, and
        // pi / 2 / 0.1002 = 15.7 gives 16 steps.
        const double q = std::sqrt(2.0 * b * d / (b21 * w));
        const double a = q > 1.0 ? std::numbers::pi / 2.0 : std::asin(q);
        m = std::floor(std::fabs(theta) / 2.0 / a) + 1.0;
    }
    // Tested before the cast, which is undefined for values beyond int32_t. Written this way
    // round, the test also catches a NaN.
    if (!(m <= GK_SPAN_MAX_STEPS))
        return -1;
    return static_cast<int32_t>(m);
}

int sample_whole_span(const GK_ARC* arc, int32_t c, double d, bool forward,
                      const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    const double b = arc->bulge;
    const GK_POINT p0{arc->x0, arc->y0};
    const GK_POINT p2{arc->x1, arc->y1};
    const double theta = gk_bulge_to_angle(b);
    const int32_t m = arc_steps(b, theta, gk_point_distance(&p0, &p2), d);
    if (m < 1)
        return stopped(forward ? c : c + 1.0, c, reached, GK_SAMPLE_FAILED);
    if (!store(out, forward ? p0 : p2, forward ? c : c + 1.0, c, reached))
        return 0;
    // The centre is needed for inner points only, so a straight span, which has one step, does not
    // ask for it.
    if (m > 1) {
        const double phi = theta / m;
        GK_POINT centre;
        gk_arc_centre(arc, &centre);
        GK_POINT v;
        gk_point_sub(forward ? &p0 : &p2, &centre, &v);
        for (int32_t k = 1; k < m; ++k) {
            GK_POINT r;
            // Every point is turned from the same start vector, so rounding errors do not add up
            // from step to step.
            gk_vector_rotate(&v, forward ? k * phi : -k * phi, &r);
            const GK_POINT p{centre.x + r.x, centre.y + r.y};
            // Going backward the angle counts from the far end, so the parameter is taken as c + 1
            // - a, which relies on the arc being symmetric.
            const double a = gk_arc_param_at_angle(k * phi, b);
            if (!store(out, p, forward ? c + a : c + 1.0 - a, c, reached)) {
                // The resume parameter is worked out from the angle measured from the arc's start,
                // whichever way the walk goes.
                const double alpha = forward ? k * phi : theta - k * phi;
                *reached = GK_PARAM{c + gk_arc_param_at_angle(alpha, b), c};
                return 0;
            }
        }
    }
    // The end point comes straight from the record and meets the next span exactly. There is room,
    // since the stores before returned 1, and the result is ignored: the span is finished even if
    // this point filled the array.
    store(out, forward ? p2 : p0, forward ? c + 1.0 : c, c, reached);
    *reached = GK_PARAM{forward ? c + 1.0 : double(c), c};
    return 1;
}

}  // namespace

// --- NURBS ranges -----------------------------------------------------------------

int gk_nurbs_sample_range(const double* ctrl, int n, int order, const double* knots,
                          double offset, const GK_PARAM* from, const GK_PARAM* to,
                          double tolerance, const GK_BOX* view, bool forward, GK_POINT* points,
                          GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* out)
{
    // The cheap path ignores weights and offset, so it is allowed only when the offset is nil and
    // the weights are all one. ctrl and n are tested here because the full argument check comes
    // later.
    const bool non_rational =
        std::fabs(offset) <= gk_get_unit_scale() && ctrl && n > 0 && gk_nurbs_weights_unit(ctrl, n);
    return gk_nurbs_sample_spans(ctrl, n, order, knots, offset, from, to, tolerance, view,
                                 forward, non_rational, points, params, max, count, out);
}

int gk_nurbs_sample_spans(const double* ctrl, int n, int order, const double* knots,
                          double offset, const GK_PARAM* from, const GK_PARAM* to,
                          double tolerance, const GK_BOX* view, bool forward, bool non_rational,
                          GK_POINT* points, GK_PARAM* params, int32_t max, int32_t* count,
                          GK_PARAM* out)
{
    // Written as a negated comparison so that a NaN tolerance is refused along with zero and
    // negative ones. *out is not touched on this exit, as it may be null.
    if (!ctrl || !knots || !from || !to || !points || !count || !out || order < 2 || n < order ||
        !(tolerance > 0.0))
        return GK_SAMPLE_FAILED;
    // Working copies: finding the knot spans changes them, and the caller's parameters stay as
    // they are.
    GK_PARAM a = *from;
    GK_PARAM b = *to;
    if (!gk_knot_span_find(n, order, knots, &a) || !gk_knot_span_find(n, order, knots, &b)) {
        *out = *from;
        return GK_SAMPLE_FAILED;
    }
    const GK_SAMPLE_OUT sink{points, params, max, count};
    const Walk w{ctrl, order, knots, offset, tolerance, view, forward, non_rational, &sink};
    // This makes sure of the free slot that the first store of the walk relies on.
    if (!has_room(&sink)) {
        *out = a;
        return 0;
    }
    // An empty range is its one point: nothing to subdivide.
    const double length = forward ? b.t - a.t : a.t - b.t;
    // A range that runs against the direction has a negative length and is treated the same way:
    // the point at its start is stored and nothing else.
    if (!(length > gk_get_unit_scale())) {
        GK_POINT p;
        if (!gk_nurbs_eval_at(ctrl, n, order, knots, offset, &a, &p, nullptr))
            return stopped(a.t, a.span, out, GK_SAMPLE_FAILED);
        const int r = store(&sink, p, a.t, a.span, out);
        *out = a;
        return r;
    }
    return forward ? walk_forward(w, n, a, b, out) : walk_backward(w, order, a, b, out);
}

// --- One Bézier span -----------------------------------------------------------------

int gk_bezier_sample(const double* ctrl, int order, double offset, double t0, double t1,
                     int32_t span, double tolerance, const GK_BOX* view, bool forward,
                     bool non_rational, bool first_point, const GK_SAMPLE_OUT* out,
                     GK_PARAM* reached)
{
    // The polynomial path knows neither view nor offset, so a view sends even a plain piece down
    // the general path.
    if (!view && non_rational)
        return gk_bezier_sample_polynomial(ctrl, order, t0, t1, span, tolerance, forward,
                                           first_point, out, reached);
    // A piece that continues a walk needs no test, because the store before it returned 1 and so
    // left a slot free.
    if (first_point && !has_room(out))
        return stopped(t0, span, reached, 0);
    GK_POINT s;
    const bool ok = forward ? gk_bezier_offset_start(ctrl, order, offset, &s)
                            : gk_bezier_offset_end(ctrl, order, offset, &s);
    if (!ok)
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    if (first_point && !store(out, s, t0, span, reached))
        return 0;
    // With a view, chords are also kept shorter than ten times its width plus height: a view of 40
    // by 30 gives 700. Zero switches the limit off.
    const double limit = view ? 10.0 * view_size(view) : 0.0;
    return gk_bezier_sample_rational(ctrl, order, offset, t0, t1, span, tolerance, view, limit,
                                     forward, &s, out, reached);
}

int gk_bezier_sample_rational(const double* ctrl, int order, double offset, double t0,
                              double t1, int32_t span, double tolerance, const GK_BOX* view,
                              double size_limit, bool forward, const GK_POINT* start,
                              const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    GK_POINT e;
    const bool ok = forward ? gk_bezier_offset_end(ctrl, order, offset, &e)
                            : gk_bezier_offset_start(ctrl, order, offset, &e);
    if (!ok)
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    int32_t cls = 0;
    // The control points are in parameter order, so the ends are put into that order too,
    // whichever way the walk goes.
    const double size =
        chord_size(ctrl, order, low_end(forward, *start, e), low_end(!forward, *start, e), &cls);
    return gk_bezier_sample_recursive(ctrl, order, offset, t0, t1, span, tolerance, view,
                                      size_limit, forward, start, &e, cls, size, 0, out, reached);
}

int gk_bezier_sample_recursive(const double* ctrl, int order, double offset, double t0,
                               double t1, int32_t span, double tolerance, const GK_BOX* view,
                               double size_limit, bool forward, const GK_POINT* s,
                               const GK_POINT* e, int32_t cls, double size, int depth,
                               const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    // Result 0 here does not mean a full array: the piece is skipped unstored, and *reached is its
    // far end, where the caller can go on behind the gap.
    if (view && size >= 0.0 && outside_view(view, *s, *e, size))
        return stopped(t1, span, reached, 0);
    // Only the end is stored; the start came from the piece before or from the caller. A negative
    // size fails the test and leads to a split.
    if (size >= 0.0 && size <= tolerance &&
        (size_limit <= tolerance || gk_point_manhattan(s, e) <= size_limit))
        return store(out, *e, t1, span, reached);
    // Stops pieces that do not get flat. The points stored so far remain, and *reached is the
    // start of the piece that failed.
    if (depth >= GK_SAMPLE_MAX_DEPTH)
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    GkScratch halves(3 * (2 * size_t(order) - 1));
    if (!halves.ok())
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    // The two halves share their middle control point, hence 2 * order - 1 triples, with the right
    // half starting at the last triple of the left: for order 4 that is 7 triples and the right
    // half begins at the fourth.
    gk_bezier_split_half(ctrl, order, 3, halves.get());
    const double* left = halves.get();
    const double* right = halves.get() + 3 * (order - 1);
    GK_POINT m;
    if (!gk_bezier_offset_end(left, order, offset, &m))
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    const double tm = (t0 + t1) / 2.0;
    // Walk order: the half where the walk enters first.
    const double* first = forward ? left : right;
    const double* second = forward ? right : left;
    int32_t c1 = cls;
    int32_t c2 = cls;
    const double s1 = chord_size(first, order, low_end(forward, *s, m), low_end(!forward, *s, m),
                                 &c1);
    const double s2 = chord_size(second, order, low_end(forward, m, *e), low_end(!forward, m, *e),
                                 &c2);
    const int r = gk_bezier_sample_recursive(first, order, offset, t0, tm, span, tolerance, view,
                                             size_limit, forward, s, &m, c1, s1, depth + 1, out,
                                             reached);
    // Anything but 1 has to stop here, or the second half would be stored behind a gap or into a
    // full array.
    if (r != 1)
        return r;
    return gk_bezier_sample_recursive(second, order, offset, tm, t1, span, tolerance, view,
                                      size_limit, forward, &m, e, c2, s2, depth + 1, out, reached);
}

int gk_bezier_sample_polynomial(const double* ctrl, int order, double t0, double t1,
                                int32_t span, double tolerance, bool forward, bool first_point,
                                const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    if (!has_room(out))
        return stopped(t0, span, reached, 0);
    GkBuffer<GK_POINT> pts{size_t(order)};
    if (!pts.ok())
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    GK_POINT* p = pts.get();
    // The weights are dropped, which is right only because this path is chosen for unit weights.
    for (int i = 0; i < order; ++i)
        p[i] = {ctrl[3 * i], ctrl[3 * i + 1]};
    if (first_point && !store(out, forward ? p[0] : p[order - 1], t0, span, reached))
        return 0;
    return gk_bezier_sample_poly_dispatch(p, order, t0, t1, span, tolerance, forward, out,
                                          reached);
}

int gk_bezier_sample_poly_dispatch(const GK_POINT* pts, int order, double t0, double t1,
                                   int32_t span, double tolerance, bool forward,
                                   const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    // A cubic is fully described by its ends and two second differences, so its recursion needs no
    // scratch memory. Other orders split the whole control polygon.
    if (order == 4)
        return gk_bezier_sample_cubic(pts, t0, t1, span, tolerance, forward, out, reached);
    return gk_bezier_sample_poly_recursive(pts, order, t0, t1, span, tolerance, forward,
                                           gk_control_polygon_height(pts, order), 0, out,
                                           reached);
}

int gk_bezier_sample_poly_recursive(const GK_POINT* pts, int order, double t0, double t1,
                                    int32_t span, double tolerance, bool forward, double height,
                                    int depth, const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    // A negative height is treated as not flat, so the piece is split and its halves are measured.
    if (!(height < 0.0 || height > tolerance))
        return store(out, forward ? pts[order - 1] : pts[0], t1, span, reached);
    if (depth >= GK_SAMPLE_MAX_DEPTH)
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    GkBuffer<GK_POINT> halves(2 * size_t(order) - 1);
    if (!halves.ok())
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    // Hands the points over as a flat run of doubles, two per point, so GK_POINT must hold x and y
    // and nothing else.
    gk_bezier_split_half(&pts[0].x, order, 2, &halves.get()[0].x);
    const GK_POINT* left = halves.get();
    const GK_POINT* right = halves.get() + (order - 1);
    const GK_POINT* first = forward ? left : right;
    const GK_POINT* second = forward ? right : left;
    // Far from the tolerance the height of a half is estimated as a quarter; near it the height is
    // measured. With tolerance 0.01, 1.0 goes to 0.25 and 0.0625 by estimate, and below 0.08 it is
    // measured. An estimate is at least twice the tolerance, so it does not accept a piece by
    // itself.
    const bool again = height < 8.0 * tolerance;
    const double h1 = again ? gk_control_polygon_height(first, order) : height / 4.0;
    const double h2 = again ? gk_control_polygon_height(second, order) : height / 4.0;
    const double tm = (t0 + t1) / 2.0;
    const int r = gk_bezier_sample_poly_recursive(first, order, t0, tm, span, tolerance, forward,
                                                  h1, depth + 1, out, reached);
    if (r != 1)
        return r;
    return gk_bezier_sample_poly_recursive(second, order, tm, t1, span, tolerance, forward, h2,
                                           depth + 1, out, reached);
}

int gk_bezier_sample_cubic(const GK_POINT* pts, double t0, double t1, int32_t span,
                           double tolerance, bool forward, const GK_SAMPLE_OUT* out,
                           GK_PARAM* reached)
{
    // The second differences at the two ends of the control polygon. Together with the end points
    // they replace the inner control points in the recursion.
    const GK_POINT d0{pts[2].x - 2.0 * pts[1].x + pts[0].x, pts[2].y - 2.0 * pts[1].y + pts[0].y};
    const GK_POINT d1{pts[3].x - 2.0 * pts[2].x + pts[1].x, pts[3].y - 2.0 * pts[2].y + pts[1].y};
    return gk_bezier_sample_cubic_recursive(&pts[0], &pts[3], &d0, &d1, t0, t1, span, tolerance,
                                            forward, 0, out, reached);
}

int gk_bezier_sample_cubic_recursive(const GK_POINT* p0, const GK_POINT* p3, const GK_POINT* d0,
                                     const GK_POINT* d1, double t0, double t1, int32_t span,
                                     double tolerance, bool forward, int depth,
                                     const GK_SAMPLE_OUT* out, GK_PARAM* reached)
{
    if (!too_curved(*d0, tolerance) && !too_curved(*d1, tolerance))
        return store(out, forward ? *p3 : *p0, t1, span, reached);
    if (depth >= GK_SAMPLE_MAX_DEPTH)
        return stopped(t0, span, reached, GK_SAMPLE_FAILED);
    const GK_POINT a = quarter(*d0);
    const GK_POINT b = quarter(*d1);
    const GK_POINT dm{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    // The curve point at the middle, without the inner control points. For y values 0, 4, 4, 0
    // both differences are -4, dm is -1 and m is 0 + 3 = 3, the same as (0 + 12 + 12 + 0) / 8.
    const GK_POINT m{(p0->x + p3->x) / 2.0 - 3.0 * dm.x, (p0->y + p3->y) / 2.0 - 3.0 * dm.y};
    const double tm = (t0 + t1) / 2.0;
    // Each half keeps one quartered end difference and shares dm at the split. The points stay in
    // parameter order, while t0 to t1 follows the walk, so the backward walk takes the half from m
    // to p3 first.
    const int r = forward ? gk_bezier_sample_cubic_recursive(p0, &m, &a, &dm, t0, tm, span,
                                                             tolerance, true, depth + 1, out, reached)
                          : gk_bezier_sample_cubic_recursive(&m, p3, &dm, &b, t0, tm, span,
                                                             tolerance, false, depth + 1, out,
                                                             reached);
    if (r != 1)
        return r;
    return forward ? gk_bezier_sample_cubic_recursive(&m, p3, &dm, &b, tm, t1, span, tolerance,
                                                      true, depth + 1, out, reached)
                   : gk_bezier_sample_cubic_recursive(p0, &m, &a, &dm, tm, t1, span, tolerance,
                                                      false, depth + 1, out, reached);
}

// --- Polyline chunks and arc spans ----------------------------------------------------------

int gk_pline_chunk_sample_points(const GK_PLINE* chunk, double from, double to, int32_t base,
                                 double tolerance, bool forward, GK_POINT* points,
                                 GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* out)
{
    if (!chunk || !points || !count || !out)
        return GK_SAMPLE_FAILED;
    const int32_t n = chunk->count;
    const double last = base + n - 1.0;
    // A chunk the range does not enter returns 1 with nothing stored, so the caller goes on to the
    // next one. A range that starts on the chunk's far vertex counts as outside as well.
    if (n < 1 || (forward && (from >= last || to <= base)) ||
        (!forward && (to >= last || from <= base))) {
        // A chunk of one vertex has no span to sample, so its point is stored directly when the
        // range starts on it.
        if (n == 1 && std::fabs(from - base) <= gk_get_unit_scale()) {
            if (*count >= max)
                return stopped(from, base, out, 0);
            const GK_SAMPLE_OUT sink{points, params, max, count};
            store(&sink, {chunk->vertices[0].x, chunk->vertices[0].y}, from, base, out);
            *out = GK_PARAM{from, base};
            return has_room(&sink) ? 1 : 0;
        }
        return 1;
    }
    const double scale = gk_get_unit_scale();
    auto span_at = [&](int32_t i) {
        // Reads vertex i and the beginning of vertex i + 1 as one arc. This depends on the two
        // layouts matching, and i must not be the last vertex.
        return reinterpret_cast<const GK_ARC*>(&chunk->vertices[i]);
    };
    struct Piece {
        int32_t i;
        double a;
        double b;
    };
    auto run = [&](const Piece& p, bool first) {
        // The end of the span before is this span's start; dropping it avoids a double point and
        // frees a slot for the next run.
        if (!first)
            --*count;
        return gk_span_sample_points(span_at(p.i), p.a, p.b, base + p.i, tolerance, forward,
                                     points, params, max, count, out);
    };
    if (forward) {
        // Chunk-local parameters, cut to the chunk: for base 3 a range from 3.5 to 5.25 gives f =
        // 0.5 and h = 2.25, so span 0 runs over 0.5..1, span 1 whole and span 2 over 0..0.25.
        const double f = from <= base ? 0.0 : from - base;
        const double h = to >= last ? n - 1.0 : to - base;
        const int32_t i = static_cast<int32_t>(std::floor(f));
        const int32_t j = static_cast<int32_t>(std::floor(h));
        const double u = f - i;
        const double o = h - j;
        if (j < i)
            return 1;
        if (i == j)
            return run({i, u, o}, true);
        int r = run({i, u, 1.0}, true);
        for (int32_t s = i + 1; s < j && r == 1; ++s)
            r = run({s, 0.0, 1.0}, false);
        // A limit on a vertex leaves no tail. Skipping it also keeps the last vertex from being
        // read as the start of a span.
        if (r == 1 && o > scale)
            r = run({j, 0.0, o}, false);
        return r;
    }
    const double f = from >= last ? n - 1.0 : from - base;
    const double h = to <= base ? 0.0 : to - base;
    // A start on a vertex belongs to the span before it: f = 2 gives span 1 with u = 1, where
    // rounding down would give span 2 with nothing to walk back over.
    const int32_t i = static_cast<int32_t>(std::ceil(f)) - 1;
    const int32_t j = static_cast<int32_t>(std::floor(h));
    const double u = f - i;
    const double o = h - j;
    if (i < j)
        return 1;
    if (i == j)
        return run({i, u, o}, true);
    int r = run({i, u, 0.0}, true);
    for (int32_t s = i - 1; s > j && r == 1; --s)
        r = run({s, 1.0, 0.0}, false);
    // The last span is walked from its end down to o, unless o is so close to 1 that nothing is
    // left.
    if (r == 1 && 1.0 - o > scale)
        r = run({j, 1.0, o}, false);
    return r;
}

int gk_span_sample_points(const GK_ARC* arc, double t0, double t1, int32_t c, double tolerance,
                          bool forward, GK_POINT* points, GK_PARAM* params, int32_t max,
                          int32_t* count, GK_PARAM* out)
{
    if (!arc || !points || !count || !out)
        return GK_SAMPLE_FAILED;
    const GK_SAMPLE_OUT sink{points, params, max, count};
    if (!has_room(&sink))
        return stopped(c + t0, c, out, 0);
    if (!(tolerance > 0.0))
        return stopped(c + t0, c, out, GK_SAMPLE_FAILED);
    const double tol = gk_get_tolerance();
    const double lo = std::fmin(t0, t1);
    const double hi = std::fmax(t0, t1);
    // Ends within the tolerance of 0 and 1 count as the whole span, so the stored ends are then
    // the exact vertices.
    if (!(lo > tol || hi < 1.0 - tol))
        return sample_whole_span(arc, c, tolerance, forward, &sink, out);
    // A part: sampled whole, then its parameters mapped back onto the span.
    GK_ARC part{};
    gk_arc_sub(arc, lo, hi, &part);
    // Remembers where this run begins: earlier entries belong to other spans and must not be
    // mapped again.
    const int32_t first = *count;
    const int r = sample_whole_span(&part, c, tolerance, forward, &sink, out);
    const double b = arc->bulge;
    if (params)
        for (int32_t k = first; k < *count; ++k)
            params[k].t = c + gk_arc_param_blend(b, params[k].t - c, lo, hi);
    // The parameter reached was measured on the part as well, so it takes the same way back: c
    // off, blend between lo and hi, c on again. This is done for each result, so a stopped run can
    // be resumed on the original span.
    out->t = c + gk_arc_param_blend(b, out->t - c, lo, hi);
    return r;
}
