/*
 * Finds where two curve records meet and appends each hit, with its point and a parameter on
 * either curve, to a list. Pairs of lines and arcs go through fixed arrays, while pairs with a
 * polyline or spline go to a pairwise routine that wants its operands in a set order, after which
 * the parameters are swapped back. The bounded entry point tests the boxes first, turns overlaps
 * into hits, then merges and trims hits near the curve ends. Many helpers work on the last n
 * records of a list, so new hits must stay at its tail and counts must be kept exact. Negative
 * results are codes, and work on a local list keeps the caller's list untouched when one is
 * returned.
 */
#include "geomlib/gk_intersect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geomlib/gk_box.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_linearc_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_intersect.h"
#include "geomlib/gk_nurbs_line_intersect.h"
#include "geomlib/gk_overlap.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_pline_intersect.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

namespace {

bool is_linearc(int32_t tag)
{
    return tag == GK_TAG_LINE || tag == GK_TAG_ARC;
}

// Defined by exclusion: a tag that is not a line, arc, polyline or corner is treated as a spline,
// and its data is read as a GK_NURBS.
bool is_nurbs(int32_t tag)
{
    return !is_linearc(tag) && tag != GK_TAG_PLINE && tag != GK_TAG_CORNER;
}

// This and the three casts below do not look at the tag, so the caller must have tested it
// already.
const GK_LINE* line_of(const GK_CURVE* c)
{
    return static_cast<const GK_LINE*>(c->data);
}

const GK_ARC* arc_of(const GK_CURVE* c)
{
    return static_cast<const GK_ARC*>(c->data);
}

const GK_PLINE* pline_of(const GK_CURVE* c)
{
    return static_cast<const GK_PLINE*>(c->data);
}

const GK_NURBS* nurbs_of(const GK_CURVE* c)
{
    return static_cast<const GK_NURBS*>(c->data);
}

// An arc parameter runs from 0 to 2 for a whole turn, so on such a circle 0 and 2 name the same
// point.
bool is_full_circle(const GK_CURVE* c)
{
    const double s = gk_get_unit_scale();
    return c->tag == GK_TAG_ARC && c->start.t <= s && c->end.t >= 2.0 - s;
}

GK_INTERSECTION* hit_of(const GK_NODE* node)
{
    return static_cast<GK_INTERSECTION*>(node->data);
}

// Frees the record before its node goes. The node must not be used afterwards, so callers pick up
// its neighbour first.
void remove_hit(GK_LIST* list, GK_NODE* node)
{
    gk_intersection_free(hit_of(node));
    gk_list_remove(list, node);
}

// The first of the last n nodes (null for n <= 0).
GK_NODE* last_n(const GK_LIST* list, int32_t n)
{
    // Stepping stops at the head, so an n larger than the list gives the first node.
    GK_NODE* node = list->last;
    for (int32_t i = 1; i < n && node && node->prev; ++i)
        node = node->prev;
    return n > 0 ? node : nullptr;
}

// Moves the records of local to the end of list; returns how many moved.
int32_t hand_over(GK_LIST* list, const GkIntersectionList& local)
{
    // Read before the concat, because the records leave local there.
    const int32_t n = local->count;
    gk_list_concat(list, local.get());
    return n;
}

// The span is the whole part of the parameter: 0.7 gives 0, 1.3 gives 1 and 2.0 gives 2.
int32_t arc_span(double t)
{
    return static_cast<int32_t>(t);
}

// Hits on a line carry span 1 whatever their parameter is.
int32_t span_for(const GK_CURVE* c, double t)
{
    return c->tag == GK_TAG_LINE ? 1 : arc_span(t);
}

// Line and arc pairs: the array form's results as records.
int32_t collect_linearc(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list)
{
    // Two slots suffice, since distinct lines and circles cross at most twice.
    double ta[2], tb[2];
    GK_POINT points[2];
    int32_t kinds[2];
    uint8_t flags[2] = {0, 0};
    const int32_t n = gk_curve_intersect(a, b, ta, tb, points, kinds, flags);
    if (n <= 0)
        return n;
    const double tol = gk_get_tolerance();
    for (int32_t i = 0; i < n; ++i) {
        // A hit at the seam of a full circle is reported at 2 rather than 0. This must come before
        // the sort: parameters 0 and 1.2 become 2 and 1.2, which the swap below then puts in
        // rising order.
        if (is_full_circle(a) && std::fabs(ta[i]) <= tol)
            ta[i] = 2.0;
        if (is_full_circle(b) && std::fabs(tb[i]) <= tol)
            tb[i] = 2.0;
    }
    // The five arrays describe the same hits by index, so they are swapped together.
    if (n == 2 && ta[1] < ta[0]) {
        std::swap(ta[0], ta[1]);
        std::swap(tb[0], tb[1]);
        std::swap(points[0], points[1]);
        std::swap(kinds[0], kinds[1]);
        std::swap(flags[0], flags[1]);
    }
    for (int32_t i = 0; i < n; ++i) {
        const GK_PARAM pa{ta[i], span_for(a, ta[i])};
        const GK_PARAM pb{tb[i], span_for(b, tb[i])};
        gk_isect_add(list, &pa, &pb, &points[i], 0.0, kinds[i], flags[i]);
    }
    // This is the count of the whole list, including what was there before; the caller takes the
    // difference. It can grow by less than n because gk_isect_add merges duplicates.
    return list->count;
}

// A spline holding a NaN or an infinity keeps every subdivision box open
// (comparisons with NaN never separate), so it would only stop at the work cap.
bool finite_nurbs(const GK_NURBS* s)
{
    if (!s || s->n <= 0 || s->order <= 0 || !s->points || !s->knots)
        return false;
    const auto finite = [](double v) { return std::isfinite(v); };
    // Control points take three doubles each, and the knot vector holds n + order values.
    return std::all_of(s->points, s->points + 3 * s->n, finite) &&
           std::all_of(s->knots, s->knots + s->n + s->order, finite);
}

int32_t spline_spline(const GK_NURBS* a, const GK_CURVE* ca, const GK_NURBS* b,
                      const GK_CURVE* cb, GK_LIST* list)
{
    // Only b is tested here, because spline_with has already tested a.
    if (!finite_nurbs(b))
        return GK_ISECT_UNSUPPORTED;
    return gk_nurbs_points_intersect(a->points, a->n, a->order, a->knots, a->offset, &ca->start,
                                     &ca->end, b->points, b->n, b->order, b->knots, b->offset,
                                     &cb->start, &cb->end, list);
}

// A spline record against any other record, spline first.
int32_t spline_with(const GK_CURVE* s, const GK_CURVE* other, GK_LIST* list)
{
    const GK_NURBS* ns = nurbs_of(s);
    if (!finite_nurbs(ns))
        return GK_ISECT_UNSUPPORTED;
    if (other->tag == GK_TAG_LINE) {
        const GK_LINE* l = line_of(other);
        const double line[4] = {l->start.x, l->start.y, l->end.x, l->end.y};
        return gk_nurbs_points_intersect_line(ns->points, ns->n, ns->order, ns->knots,
                                              ns->offset, &s->start, &s->end, line, list);
    }
    if (other->tag == GK_TAG_ARC)
        return gk_nurbs_points_intersect_circle(ns->points, ns->n, ns->order, ns->knots,
                                                ns->offset, &s->start, &s->end, arc_of(other),
                                                list);
    if (other->tag == GK_TAG_PLINE) {
        // The polyline is intersected as a temporary spline owned by this block. The hits hold
        // parameters and points by value, so the copy can be freed once they are in the list.
        GK_CURVE* copy = gk_curve_to_nurbs(other);
        if (!copy)
            return 0;
        const int32_t r = spline_spline(ns, s, nurbs_of(copy), copy, list);
        gk_curve_free(copy);
        return r;
    }
    // Only another spline gets this far, as corners are turned away in gk_curve_intersect_general.
    return spline_spline(ns, s, nurbs_of(other), other, list);
}

// A polyline against a line, an arc or a polyline, polyline first.
int32_t pline_with(const GK_CURVE* p, const GK_CURVE* other, GK_LIST* list)
{
    if (other->tag == GK_TAG_LINE)
        return gk_pline_line_intersect(pline_of(p), line_of(other), list);
    // The flag tells whether the arc's end parameter lies past 1, half a turn on the arc scale: an
    // end of 1.5 gives true, an end of 1.0 gives false.
    if (other->tag == GK_TAG_ARC)
        return gk_pline_arc_intersect(pline_of(p), arc_of(other),
                                      other->end.t > 1.0 + gk_get_unit_scale(), list);
    return gk_pline_pline_intersect(pline_of(p), pline_of(other), list);
}

// The pairwise routine with the records in the order it needs.
int32_t run_pair(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list)
{
    // A spline goes before anything else, and a polyline before a line or arc. Line with spline is
    // swapped, polyline with line is not, and two records of the same class keep their order.
    const bool swap = (is_nurbs(b->tag) && !is_nurbs(a->tag)) ||
                      (b->tag == GK_TAG_PLINE && is_linearc(a->tag));
    const GK_CURVE* first = swap ? b : a;
    const GK_CURVE* second = swap ? a : b;
    const int32_t r = is_nurbs(first->tag) ? spline_with(first, second, list)
                                           : pline_with(first, second, list);
    if (r < 0)
        return r;
    // Puts the parameters back so that first belongs to a again. The whole list is swapped, so it
    // must hold nothing but the hits of this pair.
    if (swap)
        gk_isect_swap(list, list->count);
    return list->count;
}

// Converts the unit scale s from a distance into a parameter step, using how far the point moves
// at the start of the curve when the parameter grows by s. If it moves by 9s the result is s / 10;
// if it does not move, the result is s. Adding s to the divisor keeps it above zero and the result
// at most s.
double param_tolerance(const GK_CURVE* c)
{
    const double s = gk_get_unit_scale();
    GK_POINT p0, p1;
    const GK_PARAM next{c->start.t + s, c->start.span};
    // A curve that cannot be evaluated there falls back to s itself.
    if (!gk_curve_point_at(c, &c->start, &p0) || !gk_curve_point_at(c, &next, &p1))
        return s;
    const double dist = gk_point_distance(&p0, &p1);
    return s * s / (dist + s);
}

bool within(const GK_CURVE* c, double t, double tol)
{
    return t >= c->start.t - tol && t <= c->end.t + tol;
}

// The bounds are open but widened by tol, so a hit exactly at an end still counts as inside when
// tol is above zero.
bool strictly_inside(const GK_CURVE* c, double t, double tol)
{
    return t > c->start.t - tol && t < c->end.t + tol;
}

// Accepts either direction, and is false when m equals x or y.
bool strictly_between(double x, double m, double y)
{
    return (x < m && m < y) || (y < m && m < x);
}

// The two curves with their parameter tolerances, worked out on first use:
// most pairs never need them.
class Ends {
public:
    // Keeps plain pointers without owning the curves, so both must outlive this object.
    Ends(const GK_CURVE* first, const GK_CURVE* second) : a(first), b(second) {}

    double tol_a() { return tol(tol_a_, a); }
    double tol_b() { return tol(tol_b_, b); }

    const GK_CURVE* a;
    const GK_CURVE* b;

private:
    // Each tolerance costs two curve evaluations, so it is kept for the merging and trimming
    // passes that share one Ends.
    static double tol(std::optional<double>& cached, const GK_CURVE* c)
    {
        if (!cached)
            cached = param_tolerance(c);
        return *cached;
    }

    std::optional<double> tol_a_;
    std::optional<double> tol_b_;
};

// One record for a near-flagged pair that straddles an end of both curves.
bool merge_straddling(const Ends& e, GK_INTERSECTION* h1, const GK_INTERSECTION* h2)
{
    const double s = gk_get_unit_scale();
    // The two arrays are read in step and list the four pairings: start with start, end with
    // start, start with end, end with end.
    const GK_PARAM* ends_a[4] = {&e.a->start, &e.a->end, &e.a->start, &e.a->end};
    const GK_PARAM* ends_b[4] = {&e.b->start, &e.b->start, &e.b->end, &e.b->end};
    for (int i = 0; i < 4; ++i) {
        // The two hits must lie on opposite sides of the chosen end on both curves. Parameters
        // -0.1 and 0.1 on a with 0.9 and 1.1 on b, both ranges being 0 to 1, match only the start
        // of a with the end of b.
        if (!strictly_between(h1->first.t, ends_a[i]->t, h2->first.t) ||
            !strictly_between(h1->second.t, ends_b[i]->t, h2->second.t))
            continue;
        // Straddling in parameter is not enough: the two end points must also lie closer than the
        // unit scale. Then h1 is overwritten with the exact ends and its near flag cleared, and
        // the caller removes h2.
        GK_POINT pa, pb;
        if (!gk_curve_point_at(e.a, ends_a[i], &pa) || !gk_curve_point_at(e.b, ends_b[i], &pb) ||
            gk_point_distance(&pa, &pb) >= s)
            continue;
        *h1 = GK_INTERSECTION{pa, 0.0, *ends_a[i], *ends_b[i], 1, 0};
        return true;
    }
    return false;
}

bool inside_both(Ends& e, const GK_INTERSECTION* h, double factor)
{
    // Most hits lie inside both ranges, where no tolerance need be worked out.
    return (within(e.a, h->first.t, 0.0) || within(e.a, h->first.t, factor * e.tol_a())) &&
           (within(e.b, h->second.t, 0.0) || within(e.b, h->second.t, factor * e.tol_b()));
}

// Moves a record lying just outside onto an end point of either curve that
// lies on the other; false when none does.
bool snap_to_end(const Ends& e, GK_INTERSECTION* h)
{
    const double s = gk_get_unit_scale();
    struct Try {
        const GK_CURVE* from;
        const GK_PARAM* at;
        const GK_CURVE* onto;
        // Tells which side of the record takes the end's own parameter; the projected one goes to
        // the other side.
        bool from_first;
    };
    // The first end that fits wins, so ends of a take precedence over ends of b.
    const Try tries[4] = {{e.a, &e.a->start, e.b, true},
                          {e.a, &e.a->end, e.b, true},
                          {e.b, &e.b->start, e.a, false},
                          {e.b, &e.b->end, e.a, false}};
    for (const Try& t : tries) {
        GK_POINT p, foot;
        GK_PARAM q{0.0, 0};
        if (!gk_curve_point_at(t.from, t.at, &p))
            continue;
        gk_curve_project_point(t.onto, &p, &q, &foot);
        // The projection may land outside the range of the other curve, so it is pulled back to
        // the nearest end. Its span and foot point are then worked out anew, since the earlier
        // ones belong to the unclamped parameter.
        q.t = std::clamp(q.t, t.onto->start.t, t.onto->end.t);
        gk_curve_param_span(t.onto, &q);
        if (!gk_curve_point_at(t.onto, &q, &foot) || gk_point_distance(&p, &foot) >= s)
            continue;
        // The end point itself becomes the hit's point; error, kind and near are left as they
        // were.
        h->point = p;
        h->first = t.from_first ? *t.at : q;
        h->second = t.from_first ? q : *t.at;
        return true;
    }
    return false;
}

}  // namespace

// Returns true only when a new record is appended. A hit that matches an existing one gives false,
// even when it replaces that record's values.
bool gk_isect_add(GK_LIST* list, const GK_PARAM* first, const GK_PARAM* second,
                  const GK_POINT* point, double error, int32_t kind, int32_t near)
{
    if (!list || !first || !second || !point)
        return false;
    for (GK_NODE* node = list->last; node; node = node->prev) {
        GK_INTERSECTION* h = hit_of(node);
        // The larger of the two kinds sets the tolerance. Both parameters must agree within it, so
        // two passes of a curve through one point remain separate hits.
        const double d = gk_isect_kind_tolerance(std::max(kind, h->kind));
        if (std::fabs(h->first.t - first->t) > d || std::fabs(h->second.t - second->t) > d)
            continue;
        // The record with the smaller error stays, and on a tie the older one does. The exception
        // is a new hit of negative kind meeting a record of kind 1 or more, which replaces it
        // whatever the errors are.
        if ((kind >= 0 || h->kind < 1) && error >= h->error)
            return false;
        h->point = *point;
        h->error = error;
        h->first = *first;
        h->second = *second;
        h->kind = kind;
        return false;
    }
    const GK_INTERSECTION hit{*point, error, *first, *second, kind, near};
    return gk_list_append_copy(list, hit) != nullptr;
}

int32_t gk_curve_intersect(const GK_CURVE* a, const GK_CURVE* b, double* ta, double* tb,
                           GK_POINT* points, int32_t* kinds, uint8_t* near_flags)
{
    // Tested before the null checks, so two null pointers also give this code.
    if (a == b)
        return GK_ISECT_SAME_RECORD;
    if (!a || !b || !a->data || !b->data || !is_linearc(a->tag) || !is_linearc(b->tag))
        return GK_ISECT_UNSUPPORTED;
    if (a->tag == GK_TAG_LINE && b->tag == GK_TAG_LINE) {
        if (near_flags)
            near_flags[0] = 0;
        return gk_line_line_intersect(line_of(a), line_of(b), ta, tb, points, kinds, near_flags);
    }
    if (a->tag == GK_TAG_LINE)
        return gk_line_arc_intersect(line_of(a), arc_of(b), ta, tb, points, kinds, near_flags);
    // The line routine takes the line first, so the output arrays are passed crosswise and ta
    // still holds the parameters on a.
    if (b->tag == GK_TAG_LINE)
        return gk_line_arc_intersect(line_of(b), arc_of(a), tb, ta, points, kinds, near_flags);
    return gk_arc_arc_intersect(arc_of(a), arc_of(b), ta, tb, points, kinds, near_flags);
}

int32_t gk_curve_intersect_general(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list)
{
    if (a == b)
        return gk_curve_self_intersect(a, list);
    if (!a || !b || !list || !a->data || !b->data || a->tag == GK_TAG_CORNER ||
        b->tag == GK_TAG_CORNER)
        return GK_ISECT_UNSUPPORTED;
    if (is_linearc(a->tag) && is_linearc(b->tag)) {
        // A failure adds nothing, so the records can go straight to the list.
        const int32_t before = list->count;
        const int32_t r = collect_linearc(a, b, list);
        // Counts only what was added, as the list may already have held records.
        return r < 0 ? r : list->count - before;
    }
    // A fresh list lets the steps below pass local->count and touch only this pair's hits.
    const GkIntersectionList local(gk_list_new());
    if (!local)
        return 0;
    const int32_t r = run_pair(a, b, local.get());
    if (r < 0)
        return r;
    // On a closed curve the end is the start point again, so hits of positive kind at the end
    // parameter are dropped. The parameters are already in a, b order here, which is why 1 means a
    // and 2 means b.
    if (gk_curve_is_closed(a))
        gk_isect_remove_at_param(local.get(), &a->end, 1, local->count);
    if (gk_curve_is_closed(b))
        gk_isect_remove_at_param(local.get(), &b->end, 2, local->count);
    // Matches hits on the arc that carry span 3 and a parameter within the unit scale of 2; it is
    // applied only when the other curve is a spline.
    const GK_PARAM seam{2.0, 3};
    if (a->tag == GK_TAG_ARC && is_nurbs(b->tag))
        gk_isect_remove_at_param(local.get(), &seam, 1, local->count);
    if (b->tag == GK_TAG_ARC && is_nurbs(a->tag))
        gk_isect_remove_at_param(local.get(), &seam, 2, local->count);
    // Snapping follows the removals, which therefore compare the parameters as they were computed.
    if (is_nurbs(a->tag) || is_nurbs(b->tag))
        gk_isect_snap(local.get(), a, b, local->count);
    return hand_over(list, local);
}

// Only polylines and records tagged exactly as splines are searched; other tags, like null input,
// give 0 rather than an error code.
int32_t gk_curve_self_intersect(const GK_CURVE* record, GK_LIST* list)
{
    if (!record || !record->data || !list ||
        (record->tag != GK_TAG_PLINE && record->tag != GK_TAG_SPLINE))
        return 0;
    // Held so that a failure on the way frees the hits found so far.
    const GkIntersectionList local(gk_list_new());
    if (!local)
        return 0;
    int32_t r;
    if (record->tag == GK_TAG_PLINE) {
        r = gk_pline_self_intersect(pline_of(record), local.get());
    } else {
        const GK_NURBS* s = nurbs_of(record);
        if (!finite_nurbs(s))
            return GK_ISECT_UNSUPPORTED;
        r = gk_nurbs_points_self_intersect(s->points, s->n, s->order, s->knots, s->offset,
                                           &record->start, &record->end, local.get());
    }
    if (r < 0)
        return r;
    // Both parameters belong to the same curve, so a hit is dropped when either one lies at the
    // end. This covers the joint where the curve closes on itself.
    if (gk_curve_is_closed(record)) {
        gk_isect_remove_at_param(local.get(), &record->end, 1, local->count);
        gk_isect_remove_at_param(local.get(), &record->end, 2, local->count);
    }
    if (record->tag == GK_TAG_SPLINE)
        gk_isect_snap(local.get(), record, record, local->count);
    return hand_over(list, local);
}

namespace {

int32_t add_overlap(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int n, const double* ta,
                    const double* tb, const GK_POINT* points, const int32_t* kinds)
{
    for (int i = 0; i < n; ++i) {
        const GK_PARAM pa{ta[i], span_for(a, ta[i])};
        const GK_PARAM pb{tb[i], span_for(b, tb[i])};
        gk_isect_add(list, &pa, &pb, &points[i], 0.0, kinds[i], 0);
    }
    return list->count;
}

// Bounded overlap of two collinear lines or two arcs on one circle.
int32_t overlap_into_list(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list)
{
    double ta[4], tb[4];
    GK_POINT points[4];
    int32_t kinds[4];
    int n = 0;
    if (a->tag == GK_TAG_LINE && b->tag == GK_TAG_LINE)
        n = gk_line_overlap(line_of(a), a->start.t, a->end.t, line_of(b), b->start.t, b->end.t,
                            ta, tb, points, kinds);
    else if (a->tag == GK_TAG_ARC && b->tag == GK_TAG_ARC)
        n = gk_arc_overlap(arc_of(a), a->start.t, a->end.t, arc_of(b), b->start.t, b->end.t, ta,
                           tb, points, kinds);
    else
        return GK_ISECT_OVERLAP;
    // A pair of any other types has returned the overlap code unchanged, which the caller passes
    // on as a failure.
    return add_overlap(list, a, b, n, ta, tb, points, kinds);
}

// The intersections limited to the records' ranges and cleaned at their
// ends, appended to a list that holds no other records to merge with; how
// many, or a negative code (then nothing is appended).
int32_t intersect_cleaned(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list)
{
    // Remembered so that the cleaning covers just the records added below.
    const int32_t before = list->count;
    int32_t r = gk_curve_intersect_general(a, b, list);
    // Overlapping carriers are no failure yet: the stretch shared by the two ranges is turned into
    // ordinary hits, which then go through the same cleaning.
    if (r == GK_ISECT_OVERLAP)
        r = overlap_into_list(a, b, list);
    if (r < 0)
        return r;
    gk_isect_clean_ends(list, a, b, list->count - before);
    return list->count - before;
}

}  // namespace

int32_t gk_curve_intersect_list(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list)
{
    // A record against itself skips the box test and the trimming of ends.
    if (a == b)
        return gk_curve_self_intersect(a, list);
    if (!a || !b || !list)
        return GK_ISECT_UNSUPPORTED;
    // Cheap rejection that relies on the stored boxes matching the geometry; a box that is too
    // small would lose hits.
    if (!gk_box_overlap(&a->box, &b->box))
        return 0;
    // Callers mostly pass an empty list, which can take the records at once.
    if (list->count == 0)
        return intersect_cleaned(a, b, list);
    // With records already in the list, the new hits are collected apart. Otherwise gk_isect_add
    // could merge them with older ones and the counts would no longer describe this pair.
    const GkIntersectionList local(gk_list_new());
    if (!local)
        return 0;
    const int32_t r = intersect_cleaned(a, b, local.get());
    if (r < 0)
        return r;
    return hand_over(list, local);
}

// Looks at the last n records from the tail backwards. A which of 1 compares the first parameter,
// any other value the second.
int32_t gk_isect_remove_at_param(GK_LIST* list, const GK_PARAM* param, int32_t which, int32_t n)
{
    if (!list || !param)
        return 0;
    const double s = gk_get_unit_scale();
    int32_t removed = 0;
    GK_NODE* node = list->last;
    for (int32_t i = 0; i < n && node; ++i) {
        // Taken before the node can be removed.
        GK_NODE* prev = node->prev;
        const GK_INTERSECTION* h = hit_of(node);
        const GK_PARAM& p = which == 1 ? h->first : h->second;
        // Hits of kind 0 or below stay even when they lie at the parameter, and so do hits whose
        // span differs.
        if (p.span == param->span && h->kind > 0 && std::fabs(p.t - param->t) <= s) {
            remove_hit(list, node);
            ++removed;
        }
        node = prev;
    }
    return removed;
}

// Moves a parameter that lies within d of a natural break of the curve exactly onto it. Only the
// value changes; the span stays as it was.
void gk_param_snap(const GK_CURVE* record, double d, GK_PARAM* param)
{
    if (!record || !param)
        return;
    auto snap_to = [&](double value) {
        if (std::fabs(param->t - value) <= d)
            param->t = value;
    };
    switch (record->tag) {
    case GK_TAG_LINE:
        snap_to(0.0);
        snap_to(1.0);
        return;
    case GK_TAG_ARC:
        // Quarter turns of the circle; 2.0 is not among them and is left alone.
        for (double v : {0.0, 0.5, 1.0, 1.5})
            snap_to(v);
        return;
    case GK_TAG_PLINE:
        // Whole numbers are the vertices of a polyline: with d = 0.001 a parameter of 2.9995
        // becomes 3, while 2.99 stays.
        snap_to(std::round(param->t));
        return;
    case GK_TAG_CORNER:
        return;
    default: {
        const GK_NURBS* n = nurbs_of(record);
        // Only spans from order - 1 to n - 1 bound the curve's domain. For order 4 with 6 control
        // points these are 3, 4 and 5, and a hit with another span is left unsnapped.
        if (n && param->span >= n->order - 1 && param->span < n->n)
            gk_nurbs_knot_snap(n, d, &param->t, param->span);
        return;
    }
    }
}

void gk_isect_snap(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int32_t n)
{
    if (!list)
        return;
    for (GK_NODE* node = last_n(list, n); node; node = node->next) {
        GK_INTERSECTION* h = hit_of(node);
        // Taken for each hit, because the tolerance depends on its kind.
        const double d = gk_isect_kind_tolerance(h->kind);
        gk_param_snap(a, d, &h->first);
        gk_param_snap(b, d, &h->second);
    }
}

// Exchanges only the two parameters; point, error, kind and near do not depend on the order of the
// curves.
void gk_isect_swap(GK_LIST* list, int32_t n)
{
    if (!list)
        return;
    for (GK_NODE* node = last_n(list, n); node; node = node->next) {
        GK_INTERSECTION* h = hit_of(node);
        std::swap(h->first, h->second);
    }
}

namespace {

// Reduces neighbouring hits that are both flagged near to one where the curve ends call for it,
// and returns how many were removed. Only adjacent records are compared, so the result depends on
// the order of the list.
int32_t merge_pairs(GK_LIST* list, Ends& e, int32_t n)
{
    const GK_CURVE* a = e.a;
    const GK_CURVE* b = e.b;
    int32_t removed = 0;
    GK_NODE* node = last_n(list, n);
    while (node && node->next) {
        GK_INTERSECTION* h1 = hit_of(node);
        GK_INTERSECTION* h2 = hit_of(node->next);
        if (!h1->near || !h2->near) {
            node = node->next;
            continue;
        }
        // A hit counts as inside only when it lies in the range of both curves.
        const bool in1 = strictly_inside(a, h1->first.t, e.tol_a()) &&
                         strictly_inside(b, h1->second.t, e.tol_b());
        const bool in2 = strictly_inside(a, h2->first.t, e.tol_a()) &&
                         strictly_inside(b, h2->second.t, e.tol_b());
        // With exactly one of the two inside, that one stays as a plain hit of kind 1. The loop
        // goes on from it without stepping, and its cleared flag makes the next turn move past it.
        if (in1 != in2) {
            GK_INTERSECTION* kept = in1 ? h1 : h2;
            kept->near = 0;
            kept->kind = 1;
            if (in1) {
                remove_hit(list, node->next);
            } else {
                // Here the current node goes, so the walk must move to its successor first.
                GK_NODE* next = node->next;
                remove_hit(list, node);
                node = next;
            }
            ++removed;
            continue;
        }
        // Both inside or both outside. Hits at (-0.1, 0.9) and (0.1, 1.1) on ranges 0 to 1 are
        // each outside one curve, yet become a single hit at (0, 1) if those ends coincide. A pair
        // that cannot be merged stays as it is.
        if (merge_straddling(e, h1, h2)) {
            remove_hit(list, node->next);
            ++removed;
        }
        node = node->next;
    }
    return removed;
}

}  // namespace

int32_t gk_isect_merge_pairs(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int32_t n)
{
    if (!list || !a || !b)
        return 0;
    Ends e(a, b);
    return merge_pairs(list, e, n);
}

// Merges near pairs first, then drops hits outside the ranges, and returns how many of the last n
// remain.
int32_t gk_isect_clean_ends(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int32_t n)
{
    if (!list || !a || !b || n <= 0)
        return 0;
    Ends e(a, b);
    // The merging shortens the tail, so n must shrink with it: of 5 records with one merged away,
    // the last 4 are walked. With the old n the walk would reach into earlier records.
    n -= merge_pairs(list, e, n);
    int32_t kept = 0;
    GK_NODE* node = last_n(list, n);
    while (node) {
        GK_NODE* next = node->next;
        GK_INTERSECTION* h = hit_of(node);
        // Within one tolerance a hit is kept as it is. Between one and two tolerances it is kept
        // only if it can be moved onto an end point that lies on the other curve. Beyond that it
        // is removed.
        if (inside_both(e, h, 1.0) || (inside_both(e, h, 2.0) && snap_to_end(e, h)))
            ++kept;
        else
            remove_hit(list, node);
        node = next;
    }
    return kept;
}

// Given one common point of two carriers, finds the other by reflection instead of solving for it.
// The joint must lie on both carriers. Where they only touch, the result is the joint itself, and
// X is not written when the function returns false.
bool gk_carriers_meet_again(const GK_CURVE* a, const GK_CURVE* b, const GK_POINT* joint,
                            GK_POINT* X)
{
    const GK_POINT& J = *joint;
    // Puts the arc second, so that one branch serves both orders. Two lines then fail the next
    // test, as they have no second meeting point.
    if (a->tag == GK_TAG_ARC && b->tag == GK_TAG_LINE)
        std::swap(a, b);
    GK_POINT c{};
    if (b->tag != GK_TAG_ARC || !gk_arc_get_centre(b, &c))
        return false;
    if (a->tag == GK_TAG_LINE) {
        const auto* l = static_cast<const GK_LINE*>(a->data);
        GK_POINT u{l->end.x - l->start.x, l->end.y - l->start.y};
        if (!gk_vector_normalize(&u, &u))
            return false;
        // Mirrors the joint about the foot of the perpendicular from the centre onto the line.
        // With centre (0, 0), joint (3, 4) and direction (1, 0), s is -6 and X is (-3, 4). A line
        // of zero length has no direction and has already given false.
        const double s = -2.0 * (u.x * (J.x - c.x) + u.y * (J.y - c.y));
        *X = GK_POINT{J.x + s * u.x, J.y + s * u.y};
        return true;
    }
    GK_POINT o{};
    if (a->tag != GK_TAG_ARC || !gk_arc_get_centre(a, &o))
        return false;
    // Both circles are symmetric about the line through their centres, so the second point is the
    // joint mirrored in it. Concentric circles have no such line and give false.
    GK_POINT w{c.x - o.x, c.y - o.y};
    if (!gk_vector_normalize(&w, &w))
        return false;
    const GK_POINT r{J.x - o.x, J.y - o.y};
    // Length of r along the line of centres. With centres (0, 0) and (6, 0) and joint (3, 4) it is
    // 3, and X becomes (2 * 3 - 3, 0 - 4) = (3, -4).
    const double along = r.x * w.x + r.y * w.y;
    *X = GK_POINT{o.x + 2.0 * along * w.x - r.x, o.y + 2.0 * along * w.y - r.y};
    return true;
}
