/*
 * Finds where two planar rational curves, or one curve with itself, cross, touch or run together,
 * by halving them until a local solver can settle a pair. B-splines are halved along their control
 * polygons while their boxes overlap; single spans become Bezier pieces, which carry a class, a
 * cone of directions and end points for the hull tests. Convex pieces with separate cones go to a
 * Newton solver for one crossing, and short pieces go to a search for touches and overlaps. Hits
 * pass through one merging routine into the caller's list, which may also cancel a hit. A
 * thread-local run state, set up by the outermost public call, limits the work of that call and of
 * those nested in it.
 */
#include "geomlib/gk_nurbs_intersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_convex.h"
#include "geomlib/gk_extreme.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_overlap.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

namespace {

// Depth of the B-spline split (each level halves a control polygon) and of
// the Bezier split (each level halves a piece); far above what a sound input
// needs, so reaching one means a degenerate input.
constexpr int kMaxSplineDepth = 64;
constexpr int kMaxBezierDepth = 160;
// Pieces visited in one run: bounds the breadth of the search where whole
// stretches of two curves stay close (near-coincident curves).
constexpr long kMaxVisits = 4000000;

// Shared by the outermost call and the calls nested in it, so a B-spline search and the Bezier
// searches at its leaves draw on one visit budget.
struct RunState {
    long visits = 0;
    bool overflow = false;
};

// Points into the outermost Run object on this thread and is null outside a run; visit()
// dereferences it unchecked, so the recursive functions may run only while a Run exists.
thread_local RunState* t_run = nullptr;
// Written by result() of the outermost Run. A call that returns on bad arguments before creating a
// Run leaves the earlier value in place.
thread_local bool t_last_overflow = false;

// Counts a visit; false when the run has reached a cap.
bool visit(int depth, int cap)
{
    RunState& run = *t_run;
    // After a cap is hit, further visits fail here, so the recursion unwinds quickly instead of
    // exploring the remaining halves.
    if (run.overflow)
        return false;
    // A depth equal to cap still passes, and so does visit number kMaxVisits; the next one sets
    // overflow.
    if (depth > cap || ++run.visits > kMaxVisits) {
        run.overflow = true;
        return false;
    }
    return true;
}

// Scope of one public call: sets up the run state unless an outer call
// already did, and on leaving the outermost call removes the hits the run
// appended when it hit a cap.
class Run {
public:
    explicit Run(GK_LIST* list) : list_(list)
    {
        // A nested call leaves owner_ false, so it neither resets the counters nor cleans up the
        // list.
        if (t_run)
            return;
        t_run = &state_;
        owner_ = true;
        // The last node before the run marks where the run's own hits begin; null means the list
        // was empty.
        mark_ = list ? list->last : nullptr;
    }
    ~Run()
    {
        // Only the owner clears the pointer, since state_ dies with this object; a nested Run must
        // leave it for the outer call.
        if (owner_)
            t_run = nullptr;
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The count to report: the hits, or the cap code (with the run's own
    // hits removed) from the outermost call.
    int32_t result(int32_t hits)
    {
        // A nested call hands its count on unchanged even after a cap; the outermost call turns it
        // into the cap code.
        if (!owner_)
            return hits;
        t_last_overflow = state_.overflow;
        if (!state_.overflow)
            return hits;
        GK_NODE* n = mark_ ? mark_->next : list_->first;
        while (n) {
            // Read before the removal, because the node must not be used afterwards. The record is
            // freed separately from its node.
            GK_NODE* next = n->next;
            gk_intersection_free(static_cast<GK_INTERSECTION*>(n->data));
            gk_list_remove(list_, n);
            n = next;
        }
        return GK_ISECT_DEPTH_LIMIT;
    }

private:
    GK_LIST* list_;
    GK_NODE* mark_ = nullptr;
    RunState state_;
    bool owner_ = false;
};

double l1(const GK_POINT& v)
{
    return std::fabs(v.x) + std::fabs(v.y);
}

// Twice the signed area of the triangle spanned by a and b; zero for parallel vectors, positive
// when b lies counterclockwise of a.
double cross(const GK_POINT& a, const GK_POINT& b)
{
    return a.x * b.y - a.y * b.x;
}

GK_POINT sub(const GK_POINT& a, const GK_POINT& b)
{
    return {a.x - b.x, a.y - b.y};
}

GK_POINT mid(const GK_POINT& a, const GK_POINT& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// ---------------------------------------------------------------------------
// B-spline pieces

struct SplinePiece {
    // Borrowed from the caller, as are knots, start and end: splitting only moves pointers, so the
    // arrays must outlive the recursion.
    const double* points;
    int32_t count;
    int32_t order;
    const double* knots;  // shifted with the points
    int32_t span;         // span index of the piece's first span
    double d;
    // Limits of the wanted stretch in the curve's own parameter; pieces share them unchanged, and
    // they are applied to the knots in in_range() and when a span is cut to Bezier form.
    const GK_PARAM* start;
    const GK_PARAM* end;
    GK_BOX box;
};

// Compares the piece's knot range with the wanted stretch. Because knots is shifted with the
// points, the indices order - 1 and count hold for a piece as for the whole curve.
bool in_range(const SplinePiece& p)
{
    return !(p.end->t < p.knots[p.order - 1] || p.start->t > p.knots[p.count]);
}

void split_spline(const SplinePiece& p, SplinePiece* left, SplinePiece* right)
{
    // The halves share order - 1 points, so no span is lost or doubled. With 7 points of order 4,
    // m is 5 and shift is 2: both halves get 5 points, two spans each of the four. When count
    // exceeds order, both halves are smaller than p, so the recursion ends at single spans.
    const int32_t m = (p.count + p.order - 1) / 2;
    const int32_t shift = m - p.order + 1;
    *left = p;
    left->count = m;
    *right = p;
    right->points = p.points + 3 * shift;
    right->count = p.count - shift;
    right->knots = p.knots + shift;
    right->span = p.span + shift;
    // If no box can be formed, the parent's box stands in; it covers the half, so this costs only
    // extra overlap tests and loses no hits.
    if (!gk_box_of_homogeneous(left->points, left->count, &left->box))
        left->box = p.box;
    if (!gk_box_of_homogeneous(right->points, right->count, &right->box))
        right->box = p.box;
}

// Bezier form of a single-span piece; false when the span is too short or
// the work area cannot be had.
bool span_bezier(const SplinePiece& p, double* out, double* t0, double* t1)
{
    const double s = gk_get_unit_scale();
    // Repeated knots give spans of zero length; skipping them here also keeps the later divisions
    // by the span length away from zero.
    if (p.knots[p.order] - p.knots[p.order - 1] <= s)
        return false;
    return gk_nurbs_span_bezier(p.points, p.order, p.knots, p.start, p.end, out, t0, t1);
}

int32_t gk_nurbs_points_intersect_recursive(const SplinePiece& a, const SplinePiece& b,
                                            double box_tol, int depth, GK_LIST* list)
{
    if (!visit(depth, kMaxSplineDepth))
        return 0;
    if (!in_range(a) || !in_range(b) || !gk_box_overlap_margin(&a.box, &b.box, box_tol))
        return 0;
    // Splits the piece with more spans beyond its first, which therefore has at least one to
    // spare, until both are single spans.
    if (a.count > a.order || b.count > b.order) {
        const bool split_a = a.count - a.order >= b.count - b.order;
        SplinePiece left, right;
        split_spline(split_a ? a : b, &left, &right);
        if (split_a)
            return gk_nurbs_points_intersect_recursive(left, b, box_tol, depth + 1, list) +
                   gk_nurbs_points_intersect_recursive(right, b, box_tol, depth + 1, list);
        return gk_nurbs_points_intersect_recursive(a, left, box_tol, depth + 1, list) +
               gk_nurbs_points_intersect_recursive(a, right, box_tol, depth + 1, list);
    }
    // One block holds both Bezier forms: a's 3 * order doubles, then b's.
    GkScratch buf(3 * (a.order + b.order));
    if (!buf.ok())
        return 0;
    double* ba = buf.get();
    double* bb = ba + 3 * a.order;
    double t0a, t1a, t0b, t1b;
    if (!span_bezier(a, ba, &t0a, &t1a) || !span_bezier(b, bb, &t0b, &t1b))
        return 0;
    // The Bezier search starts its depth at 0 again, but its visits count towards the same run.
    return gk_bezier_intersect(ba, a.order, a.d, t0a, t1a, a.span, bb, b.order, b.d, t0b, t1b,
                               b.span, list);
}

// ---------------------------------------------------------------------------
// Bezier pieces

struct Piece {
    // Not owned: it points at the caller's points or at a scratch buffer of the recursion level
    // that split the parent.
    const double* ctrl;
    int32_t n;
    double d;
    // Curve parameters at the piece's local parameters 0 and 1. Solvers work in the local range,
    // and hits are converted when merged.
    double t0;
    double t1;
    int32_t span;
    int32_t cls;
    double size;
    GK_CONE cone;
    // End points of the offset curve at distance d, not control points; hull tests and chords use
    // these.
    GK_POINT start;
    GK_POINT end;
};

bool make_piece(const double* ctrl, int32_t n, double d, double t0, double t1, int32_t span,
                Piece* out)
{
    *out = Piece{ctrl, n, d, t0, t1, span, 0, -1.0, {}, {}, {}};
    gk_bezier_classify(ctrl, n, &out->cls, &out->cone);
    if (!gk_bezier_offset_start(ctrl, n, d, &out->start) ||
        !gk_bezier_offset_end(ctrl, n, d, &out->end))
        return false;
    out->size = gk_bezier_piece_size(&out->start, &out->end, out->cls, &out->cone);
    return true;
}

// Converts the unit scale from curve parameter to local parameter. On a piece from t0 = 2 to t1 =
// 2.5 the local tolerance is twice the unit scale.
double param_tol(const Piece& p)
{
    return gk_get_unit_scale() / (p.t1 - p.t0);
}

// Splits at the middle into two halves whose points live in buf (3 (2n - 1)
// doubles, freed by the caller after both halves are done).
bool gk_bezier_split_classified(const Piece& p, GkScratch& buf, Piece* first, Piece* second)
{
    if (!buf.ok())
        return false;
    // The halves share the middle control point, hence 2n - 1 points: for n = 4, 7 points or 21
    // doubles, with the second half starting at double 9.
    gk_bezier_split_half(p.ctrl, p.n, 3, buf.get());
    GK_POINT m;
    if (!gk_bezier_offset_end(buf.get(), p.n, p.d, &m))
        return false;
    const double tm = (p.t0 + p.t1) / 2.0;
    *first = p;
    first->ctrl = buf.get();
    first->t1 = tm;
    // Both halves get the identical middle point, so no gap opens between them through rounding.
    first->end = m;
    *second = p;
    second->ctrl = buf.get() + 3 * (p.n - 1);
    second->t0 = tm;
    second->start = m;
    // Class, cone and size copied from the parent no longer fit the halves and are worked out
    // again.
    for (Piece* h : {first, second}) {
        gk_bezier_classify(h->ctrl, h->n, &h->cls, &h->cone);
        h->size = gk_bezier_piece_size(&h->start, &h->end, h->cls, &h->cone);
    }
    return true;
}

bool hulls_overlap(const Piece& a, const Piece& b)
{
    return gk_hulls_overlap(&a.start, &a.end, a.cls, &a.cone, &b.start, &b.end, b.cls, &b.cone);
}

int32_t merge_hit(GK_LIST* list, const Piece& a, double ta, const Piece& b, double tb,
                  const GK_POINT& point, double error, int32_t mult)
{
    return gk_isect_merge(list, ta, a.t0, a.t1, a.span, tb, b.t0, b.t1, b.span, &point, error,
                          mult);
}

bool eval(const Piece& p, double t, int k, GK_POINT* out)
{
    return gk_bezier_offset_eval(p.ctrl, p.n, p.d, t, k, out);
}

// Solves a(ta) = b(tb) by Newton steps on both tangents, in local parameters. ta and tb are
// overwritten while iterating, so after a false return they hold the last iterate.
bool gk_bezier_newton_2d(const Piece& a, const Piece& b, double* ta, double* tb, double tol_a,
                         double tol_b)
{
    const double tol = gk_get_tolerance();
    const double scale = gk_get_unit_scale();
    for (int step = 0; step < 11; ++step) {
        GK_POINT pa[2], pb[2];
        if (!eval(a, *ta, 1, pa) || !eval(b, *tb, 1, pb))
            return false;
        const double la = l1(pa[1]);
        const double lb = l1(pb[1]);
        const double den = cross(pa[1], pb[1]);
        // A vanishing derivative or nearly parallel tangents make the 2x2 system useless; the
        // bound is scaled by both lengths so that it depends on the angle.
        if (la <= tol || lb <= tol || std::fabs(den) <= scale * la * lb)
            return false;
        // Crossing a' da - b' db = D with b' leaves da = (D x b') / den, and crossing it with a'
        // leaves db = (D x a') / den.
        const GK_POINT D = sub(pb[0], pa[0]);
        double na = *ta + cross(D, pb[1]) / den;
        double nb = *tb + cross(D, pa[1]) / den;
        bool corrected = false;
        // A step out of [0, 1] goes half way to the border it passed: from 0.4 it becomes 0.2 or
        // 0.7. From the third step on, leaving the range means failure.
        for (auto [n, old] : {std::pair<double*, double>{&na, *ta}, {&nb, *tb}}) {
            if (*n < 0.0) {
                *n = old / 2.0;
                corrected = true;
            } else if (*n > 1.0) {
                *n = (old + 1.0) / 2.0;
                corrected = true;
            }
        }
        if (corrected && step >= 2)
            return false;
        const double da = std::fabs(na - *ta);
        const double db = std::fabs(nb - *tb);
        *ta = na;
        *tb = nb;
        if (da < tol_a && db < tol_b)
            return true;
    }
    return false;
}

// One crossing of two convex pieces with separated cones. found tells
// whether it was found; the result is the merge's.
int32_t gk_bezier_intersect_single(const Piece& a, const Piece& b, GK_LIST* list, bool* found)
{
    *found = false;
    // The crossing of the two chords gives the starting guess; s and u are its positions along
    // them.
    const GK_POINT ca = sub(a.end, a.start);
    const GK_POINT cb = sub(b.end, b.start);
    const double den = cross(ca, cb);
    if (gk_exactly_equal(den, 0.0))
        return 0;
    const GK_POINT o = sub(b.start, a.start);
    double s = cross(o, cb) / den;
    double u = cross(o, ca) / den;
    // The chords only approximate the arcs, so a crossing slightly beyond an end is still tried: s
    // = 1.05 is clamped to 1, while s = 1.2 is rejected.
    if (s < -0.1 || s > 1.1 || u < -0.1 || u > 1.1)
        return 0;
    s = std::clamp(s, 0.0, 1.0);
    u = std::clamp(u, 0.0, 1.0);
    if (!gk_bezier_newton_2d(a, b, &s, &u, param_tol(a), param_tol(b)))
        return 0;
    GK_POINT pa, pb;
    if (!eval(a, s, 0, &pa) || !eval(b, u, 0, &pb))
        return 0;
    const double error = l1(sub(pa, pb));
    if (error > gk_get_tolerance())
        return 0;
    *found = true;
    // found is separate from the count because merging a duplicate returns 0; the caller must then
    // not subdivide as if nothing had been found.
    return merge_hit(list, a, s, b, u, mid(pa, pb), error, 1);
}

bool near_start_or_end(double t, double tol, bool at_end)
{
    return at_end ? t >= 1.0 - tol : t <= tol;
}

// Gap between the pieces across the x-axis (their common direction) along Q;
// estimates the order of contact. Outputs stay with their pieces.
int32_t gk_bezier_touch_newton(const Piece& P, double* tP, const Piece& Q, double* tQ,
                               double tol_p, double tol_q)
{
    const double tol = gk_get_tolerance();
    const double ntol = std::max(tol_p, tol_q);
    int32_t mult = 0;
    const int32_t limit = std::max(P.n, Q.n);
    for (int outer = 0; outer < 10; ++outer) {
        GK_POINT q[3], p[3];
        if (!eval(Q, *tQ, 2, q))
            return -1;
        for (int inner = 0; inner < 10; ++inner) {
            if (!eval(P, *tP, 1, p) || std::fabs(p[1].x) <= tol)
                break;
            double t = *tP - (p[0].x - q[0].x) / p[1].x;
            const bool clamped = t < 0.0 || t > 1.0;
            t = std::clamp(t, 0.0, 1.0);
            const double change = std::fabs(t - *tP);
            *tP = t;
            if ((clamped && inner >= 2) || change < tol_p)
                break;
        }
        if (!eval(P, *tP, 2, p) || std::fabs(p[1].x) <= tol)
            return 0;
        // r is the rate dtP/dtQ that keeps both points at one x; g1 and g2 are the first and
        // second derivatives of the gap g by tQ under that condition.
        const double r = q[1].x / p[1].x;
        const double g = p[0].y - q[0].y;
        const double g1 = p[1].y * r - q[1].y;
        const double g2 =
            p[2].y * r * r + ((q[2].x - p[2].x * r * r) / p[1].x) * p[1].y - q[2].y;
        // With a flat gap the step cannot be formed. A gap above tolerance rules out contact;
        // otherwise the earlier estimate is returned, which on the first pass is still 0 and sends
        // the caller to the collinear test.
        if (std::fabs(g1) <= tol || std::fabs(g2) <= tol) {
            if (std::fabs(g) > tol)
                return -1;
            const bool same = r > 0.0;
            const bool p0 = near_start_or_end(*tP, ntol, false);
            const bool p1 = near_start_or_end(*tP, ntol, true);
            const bool q0 = near_start_or_end(*tQ, ntol, false);
            const bool q1 = near_start_or_end(*tQ, ntol, true);
            // Pieces that meet only where one ends and the other carries on do not count as
            // touching; r tells whether they run the same way in x.
            const bool end_to_end = same ? ((p0 && q1) || (p1 && q0)) : ((p0 && q0) || (p1 && q1));
            return end_to_end ? -1 : mult;
        }
        if (std::fabs(g / g1) <= tol || std::fabs(g1 / g2) <= tol)
            return std::fabs(g) > tol ? -1 : mult;
        // For a gap like (t - t0)^m this gives m. With g = t^2, g1 = 2t and g2 = 2, the quotient
        // is 1/2 and mu is 2, so the step (g / g1) * mu = t lands on the root at once.
        const double mu = 1.0 / (1.0 - (g * g2) / (g1 * g1));
        // NaN or an absurd estimate counts as too high (converting it is undefined).
        const int32_t m =
            std::fabs(mu) < 1e9 ? static_cast<int32_t>(mu + 0.5) : std::numeric_limits<int32_t>::max();
        // The first pass fixes the order, and one far above the point counts is rejected; if a
        // later pass disagrees, the first estimate stands only when the gap is already within
        // tolerance.
        if (outer == 0) {
            if (m > limit + 1)
                return -1;
            mult = m;
        } else if (m != mult) {
            return std::fabs(g) > tol ? -1 : mult;
        }
        double t = *tQ - (g / g1) * mu;
        const bool clamped = t < 0.0 || t > 1.0;
        t = std::clamp(t, 0.0, 1.0);
        const double change = std::fabs(t - *tQ);
        *tQ = t;
        if (clamped && outer >= 2)
            return 0;
        if (change < tol_q)
            return mult;
    }
    return 0;
}

int32_t gk_bezier_touch_search(const Piece& a, double* ta, const Piece& b, double* tb)
{
    const double min_a = std::min(a.start.x, a.end.x), max_a = std::max(a.start.x, a.end.x);
    const double min_b = std::min(b.start.x, b.end.x), max_b = std::max(b.start.x, b.end.x);
    // Without a common stretch in x, judged by the end points, there is nothing to compare.
    if (max_a <= min_b || min_a >= max_b)
        return -1;
    // The middle of the common stretch is carried back to each chord. With a over 0..4 and b over
    // 3..5, h is 3.5 and the guesses are 0.875 and 0.25.
    const double h = (std::max(min_a, min_b) + std::min(max_a, max_b)) / 2.0;
    auto guess = [h](const Piece& p) {
        const double dx = p.end.x - p.start.x;
        return std::clamp(!gk_exactly_equal(dx, 0.0) ? (h - p.start.x) / dx : 0.5, 0.01, 0.99);
    };
    *ta = guess(a);
    *tb = guess(b);
    // The piece with the wider x-range takes the role of P, whose parameter is solved for a given
    // x; swapping the arguments still leaves ta with a and tb with b.
    if (max_a - min_a >= max_b - min_b)
        return gk_bezier_touch_newton(a, ta, b, tb, param_tol(a), param_tol(b));
    return gk_bezier_touch_newton(b, tb, a, ta, param_tol(b), param_tol(a));
}

// Overlap of two rotated pieces lying on one line: up to two parameter pairs.
int gk_bezier_intersect_collinear(const Piece& a, const Piece& b, double* ta, double* tb)
{
    GK_POINT ua, ub;
    const GK_POINT ca = sub(a.end, a.start);
    const GK_POINT cb = sub(b.end, b.start);
    if (!gk_vector_normalize(&ca, &ua) || !gk_vector_normalize(&cb, &ub))
        return 0;
    // turn is the sine of the angle between the chords and off the distance of b's start from a's
    // chord line; both are squared, so their sign does not matter.
    const double turn = cross(ua, ub);
    const double off = cross(sub(b.start, a.start), ua);
    if (turn * turn > gk_get_unit_scale() || off * off > gk_get_tolerance())
        return 0;
    const GK_LINE la{a.start, a.end};
    const GK_LINE lb{b.start, b.end};
    GK_POINT points[2];
    int32_t kinds[2];
    const int n = gk_line_overlap(&la, 0.0, 1.0, &lb, 0.0, 1.0, ta, tb, points, kinds);
    // The overlap is computed on the chords, so its ends are projected back onto the curves; if a
    // projection fails, the chord parameter is kept.
    for (int i = 0; i < n; ++i) {
        double t;
        if (gk_bezier_foot_point(a.ctrl, a.n, a.d, &points[i], &t, nullptr, nullptr))
            ta[i] = t;
        if (gk_bezier_foot_point(b.ctrl, b.n, b.d, &points[i], &t, nullptr, nullptr))
            tb[i] = t;
    }
    return std::max(n, 0);
}

int32_t gk_bezier_intersect_recursive(const Piece& a, const Piece& b, int depth, GK_LIST* list);
int32_t gk_bezier_intersect_near(const Piece& a, const Piece& b, int depth, GK_LIST* list);

// Splits a (when split_a) or b and adds up recurse over each half, first
// half first, against the other piece.
template <typename Recurse>
int32_t split_and_recurse(const Piece& a, const Piece& b, bool split_a, Recurse recurse)
{
    const Piece& big = split_a ? a : b;
    // The halves point into this buffer, so both recursions must finish before this frame returns.
    GkScratch buf(3 * (2 * size_t(big.n) - 1));
    Piece h1, h2;
    if (!gk_bezier_split_classified(big, buf, &h1, &h2))
        return 0;
    // The count of the first half is stored before the second call, because the operands of + have
    // no fixed order of evaluation and hits are appended as they are found.
    const int32_t first = split_a ? recurse(h1, b) : recurse(a, h1);
    return first + (split_a ? recurse(h2, b) : recurse(a, h2));
}

int32_t gk_bezier_intersect_near_checked(const Piece& a, const Piece& b, int depth, GK_LIST* list)
{
    // The hull test sits here because the first entry, from gk_bezier_intersect_recursive, has
    // already passed it.
    return hulls_overlap(a, b) ? gk_bezier_intersect_near(a, b, depth, list) : 0;
}

bool common_direction(const Piece& a, const Piece& b, GK_POINT* d)
{
    GK_POINT ba, bb;
    if (!gk_cone_bisector(&a.cone, &ba))
        ba = sub(a.end, a.start);
    if (!gk_cone_bisector(&b.cone, &bb))
        bb = sub(b.end, b.start);
    // Directions that oppose each other are subtracted so they do not cancel: (1, 0) and (-1, 0.1)
    // give (2, -0.1).
    const double dot = ba.x * bb.x + ba.y * bb.y;
    const GK_POINT sum = dot > 0.0 ? GK_POINT{ba.x + bb.x, ba.y + bb.y}
                                   : GK_POINT{ba.x - bb.x, ba.y - bb.y};
    return gk_vector_normalize(&sum, d);
}

// Turns only the control points and end points; class, cone and size stay those of the unrotated
// piece, so the result must not go into hull or cone tests.
Piece rotated(const Piece& p, double* ctrl, double c, double s)
{
    static const GK_POINT origin{0.0, 0.0};
    gk_homogeneous_rotate(p.ctrl, p.n, &origin, c, s, ctrl);
    Piece r = p;
    r.ctrl = ctrl;
    gk_vector_rotate_cs(&p.start, c, s, &r.start);
    gk_vector_rotate_cs(&p.end, c, s, &r.end);
    return r;
}

// Settles a pair of short pieces: tries a touch, then a common straight stretch, and halves the
// larger piece if neither decides.
int32_t gk_bezier_intersect_near(const Piece& a, const Piece& b, int depth, GK_LIST* list)
{
    if (!visit(depth, kMaxBezierDepth))
        return 0;
    const double tol = gk_get_tolerance();
    GK_POINT d;
    GkScratch rot(3 * size_t(a.n + b.n));
    if (common_direction(a, b, &d) && rot.ok()) {
        // Turning by minus the angle of d puts the common direction on the x-axis, as the touch
        // search requires.
        const Piece ra = rotated(a, rot.get(), d.x, -d.y);
        const Piece rb = rotated(b, rot.get() + 3 * a.n, d.x, -d.y);
        double ta = 0.5, tb = 0.5;
        const int32_t m = gk_bezier_touch_search(ra, &ta, rb, &tb);
        if (m >= 1) {
            GK_POINT pa, pb;
            // Rotation leaves the parameters unchanged, so they are evaluated on the original
            // pieces to get the hit in the caller's coordinates.
            if (!eval(a, ta, 0, &pa) || !eval(b, tb, 0, &pb))
                return 0;
            const double error = l1(sub(pa, pb));
            if (error > tol)
                return 0;
            return merge_hit(list, a, ta, b, tb, mid(pa, pb), error, m) == 1 ? 1 : 0;
        }
        if (m == -1)
            return 0;
        if (m == 0) {
            double sa[2], sb[2];
            const int n = gk_bezier_intersect_collinear(ra, rb, sa, sb);
            int32_t sum = 0;
            for (int i = 0; i < n; ++i) {
                GK_POINT pa, pb;
                // Each end of the overlap is checked against the real curves and merged with -2,
                // the mark of an overlap end.
                if (eval(a, sa[i], 0, &pa) && eval(b, sb[i], 0, &pb) &&
                    l1(sub(pa, pb)) <= tol)
                    sum += merge_hit(list, a, sa[i], b, sb[i], mid(pa, pb), l1(sub(pa, pb)), -2);
            }
            if (n > 0)
                return sum;
        }
    }
    // Both pieces are within tolerance and still undecided, so halving further would gain nothing.
    if (a.size <= tol && b.size <= tol)
        return 0;
    return split_and_recurse(a, b, a.size >= b.size, [&](const Piece& x, const Piece& y) {
        return gk_bezier_intersect_near_checked(x, y, depth + 1, list);
    });
}

int32_t gk_bezier_intersect_recursive(const Piece& a, const Piece& b, int depth, GK_LIST* list)
{
    if (!visit(depth, kMaxBezierDepth) || !hulls_overlap(a, b))
        return 0;
    // Two convex pieces whose direction cones do not overlap can cross at most once; if the solver
    // misses, the pair is subdivided as usual.
    if (std::abs(a.cls) < 2 && std::abs(b.cls) < 2 && !gk_cones_overlap(&a.cone, &b.cone)) {
        bool found;
        const int32_t r = gk_bezier_intersect_single(a, b, list, &found);
        if (found)
            return r;
    }
    bool split_a;
    // A negative size cannot be compared, so that piece is halved first, and the short-pair stage
    // is entered only with two usable sizes.
    if (a.size < 0.0) {
        split_a = true;
    } else if (b.size < 0.0) {
        split_a = false;
    } else {
        split_a = a.size >= b.size;
        // The switch comes at the root of the tolerance: with a tolerance of 1e-6, for example,
        // once both pieces are below 1e-3.
        if (std::max(a.size, b.size) < std::sqrt(gk_get_tolerance()))
            return gk_bezier_intersect_near(a, b, depth, list);
    }
    return split_and_recurse(a, b, split_a, [&](const Piece& x, const Piece& y) {
        return gk_bezier_intersect_recursive(x, y, depth + 1, list);
    });
}

// Removes, among the last n records, the hits whose two parameters are the
// same point of the curve (the junction of neighbouring parts); returns how
// many went.
int32_t drop_junction_hits(GK_LIST* list, int32_t n)
{
    const double tol = gk_get_tolerance();
    int32_t removed = 0;
    GK_NODE* node = list->last;
    for (int32_t i = 0; i < n && node; ++i) {
        // Taken before the node may be removed.
        GK_NODE* prev = node->prev;
        auto* hit = static_cast<GK_INTERSECTION*>(node->data);
        if (std::fabs(hit->first.t - hit->second.t) <= tol) {
            gk_intersection_free(hit);
            gk_list_remove(list, node);
            ++removed;
        }
        node = prev;
    }
    return removed;
}

// Must follow directly on the search that gave added, since it looks at the end of the list.
// Cancelled overlap ends can make added negative, hence the lower bound of 0.
int32_t without_junctions(GK_LIST* list, int32_t added)
{
    return added - drop_junction_hits(list, std::max(added, 0));
}

int32_t gk_bezier_self_intersect_recursive(const Piece& p, int depth, GK_LIST* list)
{
    // A piece of class -1, 0 or 1 is taken as unable to cross itself, which ends the recursion.
    if (!visit(depth, kMaxBezierDepth) || std::abs(p.cls) <= 1)
        return 0;
    GkScratch buf(3 * (2 * size_t(p.n) - 1));
    Piece h1, h2;
    if (!gk_bezier_split_classified(p, buf, &h1, &h2))
        return 0;
    int32_t r = gk_bezier_self_intersect_recursive(h1, depth + 1, list);
    const double* c = h2.ctrl;
    // Direction of the second half's first control leg, multiplied by both weights to avoid a
    // division. Points (1, 2, 1) and (6, 4, 2) give (4, 0), twice the leg from (1, 2) to (3, 2).
    const GK_POINT edge{c[3] * c[2] - c[0] * c[5], c[4] * c[2] - c[1] * c[5]};
    // If the hulls lie apart along this junction direction, the halves are not searched against
    // each other; otherwise the hit at their common point is dropped again.
    if (!gk_hulls_separated_along(&h1.start, &h1.end, h1.cls, &h1.cone, &h2.start, &h2.end,
                                  h2.cls, &h2.cone, &edge))
        r += without_junctions(list, gk_bezier_intersect_recursive(h1, h2, depth + 1, list));
    return r + gk_bezier_self_intersect_recursive(h2, depth + 1, list);
}

int32_t gk_nurbs_points_self_intersect_recursive(const SplinePiece& p, int depth, GK_LIST* list)
{
    if (!visit(depth, kMaxSplineDepth) || !in_range(p))
        return 0;
    int32_t cls = 0;
    GK_CONE cone;
    // The class of the whole control polygon decides, so a simple stretch is dismissed without
    // being split into spans.
    gk_bezier_classify(p.points, p.count, &cls, &cone);
    if (std::abs(cls) <= 1)
        return 0;
    if (p.count > p.order) {
        SplinePiece left, right;
        split_spline(p, &left, &right);
        int32_t r = gk_nurbs_points_self_intersect_recursive(left, depth + 1, list);
        SplinePiece wide = left;
        // The parent's box also covers the right half, so the first box test cannot reject the
        // pair; once the left piece itself is split, its halves get boxes of their own.
        wide.box = p.box;
        r += without_junctions(
            list, gk_nurbs_points_intersect_recursive(wide, right, gk_get_tolerance(), depth + 1,
                                                      list));
        return r + gk_nurbs_points_self_intersect_recursive(right, depth + 1, list);
    }
    GkScratch buf(3 * size_t(p.order));
    double t0, t1;
    if (!buf.ok() || !span_bezier(p, buf.get(), &t0, &t1))
        return 0;
    return gk_bezier_self_intersect(buf.get(), p.order, p.d, t0, t1, p.span, list);
}

bool valid_spline(const double* p, int32_t n, int32_t order, const double* knots,
                  const GK_PARAM* start, const GK_PARAM* end)
{
    // At least order points means at least one span, so knots[order - 1] and knots[n] bound a real
    // range for the recursion.
    return p && knots && start && end && order >= 2 && n >= order;
}

SplinePiece whole_spline(const double* p, int32_t n, int32_t order, const double* knots, double d,
                         const GK_PARAM* start, const GK_PARAM* end, bool* ok)
{
    // The first span has index order - 1; splitting adds the shift, so hits report spans of the
    // whole curve.
    SplinePiece s{p, n, order, knots, order - 1, d, start, end, {}};
    *ok = gk_box_of_homogeneous(p, n, &s.box) != nullptr;
    return s;
}

}  // namespace

int32_t gk_isect_merge(GK_LIST* list, double ta, double t0a, double t1a, int32_t spana, double tb,
                       double t0b, double t1b, int32_t spanb, const GK_POINT* point,
                       double error, int32_t multiplicity)
{
    if (!list || !point)
        return 0;
    // Local to curve parameter: ta = 0.25 on a piece from 2 to 4 gives 2.5. Hits are compared in
    // curve parameters, so finds from neighbouring pieces can meet.
    const double TA = t0a + (t1a - t0a) * ta;
    const double TB = t0b + (t1b - t0b) * tb;
    const int32_t m = multiplicity;
    // Goes from the newest record back, and both parameters must agree: two passes through the
    // same point at other parameters stay separate hits.
    for (GK_NODE* node = list->last; node; node = node->prev) {
        auto* h = static_cast<GK_INTERSECTION*>(node->data);
        const double tol = gk_isect_kind_tolerance(std::max(std::abs(m), std::abs(h->kind)));
        if (std::fabs(h->first.t - TA) > tol || std::fabs(h->second.t - TB) > tol)
            continue;
        // An overlap end replaces a crossing or touch whatever the errors; otherwise the smaller
        // error wins. The count does not change, and the record keeps its near field.
        if ((m < 0 && h->kind > 0) || error < h->error) {
            *h = GK_INTERSECTION{*point, error, {TA, spana}, {TB, spanb}, m, h->near};
            return 0;
        }
        // Two equal overlap ends cancel, so a stretch found in parts keeps only its outer ends:
        // with equal errors, parts 0..0.5 and 0.5..1 leave 0 and 1. The -1 takes back the hit
        // counted earlier.
        if (m < 0 && m == h->kind) {
            gk_intersection_free(h);
            gk_list_remove(list, node);
            return -1;
        }
        if (m > 0 && h->kind > 0)
            return 0;
    }
    const GK_INTERSECTION hit{*point, error, {TA, spana}, {TB, spanb}, m, 0};
    return gk_list_append_copy(list, hit) ? 1 : 0;
}

bool gk_nurbs_span_bezier(const double* points, int32_t order, const double* K,
                          const GK_PARAM* start, const GK_PARAM* end, double* out, double* t0,
                          double* t1)
{
    if (!gk_nurbs_span_to_bezier(points, order, K, 3, out))
        return false;
    const double s = gk_get_unit_scale();
    const double k0 = K[order - 1];
    const double k1 = K[order];
    *t0 = k0;
    // Limits within the unit scale of a knot leave the span uncut on that side.
    if (start->t > k0 + s) {
        gk_bezier_keep_right(out, order, 3, (start->t - k0) / (k1 - k0), out);
        *t0 = start->t;
    }
    *t1 = k1;
    if (end->t < k1 - s) {
        // The right cut uses the remaining range, since out now starts at *t0. With knots 2 and 4,
        // start 3 and end 3.5, the first cut is at 0.5 of 2..4 and the second at 0.5 of 3..4.
        gk_bezier_keep_left(out, order, 3, (end->t - *t0) / (k1 - *t0), out);
        *t1 = end->t;
    }
    // False when the wanted stretch leaves nothing of this span; out has been overwritten by then.
    return *t1 > *t0;
}

int32_t gk_bezier_intersect(const double* pa, int32_t oa, double da, double t0a, double t1a,
                            int32_t spana, const double* pb, int32_t ob, double db, double t0b,
                            double t1b, int32_t spanb, GK_LIST* list)
{
    if (!pa || !pb || !list || oa < 2 || ob < 2)
        return 0;
    Run run(list);
    Piece a, b;
    const int dir = gk_bezier_coincident(pa, oa, da, pb, ob, db);
    // Coincident pieces would match everywhere under subdivision, so only their ends are recorded,
    // paired according to whether the pieces run the same way or opposite ways.
    if (dir != 0) {
        if (!make_piece(pa, oa, da, t0a, t1a, spana, &a) ||
            !make_piece(pb, ob, db, t0b, t1b, spanb, &b))
            return run.result(0);
        const double tol = gk_get_tolerance();
        int32_t sum = 0;
        auto ends = [&](const GK_POINT& p, double ta, const GK_POINT& q, double tb) {
            if (l1(sub(p, q)) <= tol)
                sum += merge_hit(list, a, ta, b, tb, mid(p, q), l1(sub(p, q)), -2);
        };
        if (dir > 0) {
            ends(a.start, 0.0, b.start, 0.0);
            ends(a.end, 1.0, b.end, 1.0);
        } else {
            ends(a.start, 0.0, b.end, 1.0);
            ends(a.end, 1.0, b.start, 0.0);
        }
        return run.result(sum);
    }
    if (!make_piece(pa, oa, da, t0a, t1a, spana, &a) ||
        !make_piece(pb, ob, db, t0b, t1b, spanb, &b))
        return run.result(0);
    return run.result(gk_bezier_intersect_recursive(a, b, 0, list));
}

int32_t gk_bezier_self_intersect(const double* p, int32_t order, double d, double t0, double t1,
                                 int32_t span, GK_LIST* list)
{
    if (!p || !list || order < 2)
        return 0;
    Run run(list);
    Piece piece;
    if (!make_piece(p, order, d, t0, t1, span, &piece))
        return run.result(0);
    return run.result(gk_bezier_self_intersect_recursive(piece, 0, list));
}

int32_t gk_nurbs_points_intersect(const double* pa, int32_t na, int32_t oa, const double* ka,
                                  double da, const GK_PARAM* sa, const GK_PARAM* ea,
                                  const double* pb, int32_t nb, int32_t ob, const double* kb,
                                  double db, const GK_PARAM* sb, const GK_PARAM* eb,
                                  GK_LIST* list)
{
    if (!list || !valid_spline(pa, na, oa, ka, sa, ea) || !valid_spline(pb, nb, ob, kb, sb, eb))
        return 0;
    Run run(list);
    bool ok_a, ok_b;
    const SplinePiece a = whole_spline(pa, na, oa, ka, da, sa, ea, &ok_a);
    const SplinePiece b = whole_spline(pb, nb, ob, kb, db, sb, eb, &ok_b);
    if (!ok_a || !ok_b)
        return run.result(0);
    // The boxes enclose the base control points, not the offset curves, so the margin adds both
    // offset distances to the tolerance. Offsets of 2 and -3 widen it by 5.
    const double box_tol = std::fabs(da) + std::fabs(db) + gk_get_tolerance();
    return run.result(gk_nurbs_points_intersect_recursive(a, b, box_tol, 0, list));
}

int32_t gk_nurbs_points_self_intersect(const double* p, int32_t n, int32_t order,
                                       const double* knots, double d, const GK_PARAM* start,
                                       const GK_PARAM* end, GK_LIST* list)
{
    if (!list || !valid_spline(p, n, order, knots, start, end))
        return 0;
    Run run(list);
    bool ok;
    const SplinePiece whole = whole_spline(p, n, order, knots, d, start, end, &ok);
    if (!ok)
        return run.result(0);
    return run.result(gk_nurbs_points_self_intersect_recursive(whole, 0, list));
}
