/*
 * Decides which stretches of the raw offset pieces lie at the offset distance from the source
 * contour, and builds the result contours from them. The trim comes first: it finds where the
 * pieces cross, marks the sides of the crossings as kept or dropped, adds records at open ends and
 * purges the discarded crossings. The merge then reads those marks through the span rule, collects
 * the stretches that pass and assembles them. The flags on the crossing records are the state the
 * two steps share, so the merge has to follow the trim on the same pieces. A side is judged by a
 * single test point, compared with the nearest point of the source contour.
 */
#include "geomlib/gk_offset_trim.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_crossing_prune.h"
#include "geomlib/gk_crossing_search.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_edge_index.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_kept_spans.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>

namespace {

// Takes the point at the mean of the curve's end parameters. A missing edge or curve gives false,
// so callers may pass a neighbour that does not exist.
bool edge_middle(const GK_EDGE* e, GK_POINT* out)
{
    return e && e->curve && gk_edge_point_at_mean(e, e->curve->start, e->curve->end, out);
}

// The middle of the contour's longest edge; its start point for a contour
// whose edges have no length.
bool middle_of_longest_edge(const GK_CONTOUR* c, GK_POINT* out)
{
    const GK_EDGE* longest = nullptr;
    double best = 0.0;
    for (GK_NODE* n = c->edges ? c->edges->first : nullptr; n; n = n->next) {
        const auto* e = static_cast<const GK_EDGE*>(n->data);
        // An edge that cannot be longer than the longest so far is not measured.
        if (longest && e->curve && gk_curve_length_ceiling(e->curve) <= best)
            continue;
        // An edge without a curve counts as -1 and one without length as 0; neither exceeds the
        // starting best of 0, so a contour of such edges leaves longest null and falls back to its
        // start point.
        const double length = e->curve ? gk_curve_length(e->curve) : -1.0;
        if (length > best) {
            best = length;
            longest = e;
        }
    }
    return longest ? edge_middle(longest, out) : gk_contour_start_point(c, out);
}

// Tells records at different places from records that mark the same place. On one edge the
// parameters are compared; across edges the question is whether both sit at the same vertex, where
// parameters of different curves cannot be compared.
bool distinct(const GK_CROSSING* a, const GK_CROSSING* b)
{
    const double tol = gk_get_tolerance();
    if (a->location.edge == b->location.edge)
        return std::fabs(a->location.position.t - b->location.position.t) > tol;
    return !gk_crossings_same_vertex(a, b, gk_get_unit_scale());
}

// Whether q and r can be put on one edge (moving a place at an edge's end
// onto the next edge's start, or at an edge's start onto the previous
// edge's end); gives that edge and both places on it.
bool on_one_edge(const GK_LOCATION& q, const GK_LOCATION& r, const GK_EDGE** e, GK_PARAM* pq,
                 GK_PARAM* pr)
{
    // q must come before r along the contour, because only r's edge following q's edge is looked
    // for. With q at 0.3 on edge A and r at the start of the next edge B, the answer is A, 0.3 and
    // A's end parameter.
    const double us = gk_get_unit_scale();
    if (q.edge == r.edge) {
        *e = q.edge;
        *pq = q.position;
        *pr = r.position;
        return true;
    }
    const GK_EDGE* rp = gk_edge_prev(r.edge);
    if (rp == q.edge && gk_edge_at_start(r.edge, r.position, us)) {
        *e = q.edge;
        *pq = q.position;
        *pr = gk_edge_end_param(q.edge);
        return true;
    }
    const GK_EDGE* qn = gk_edge_next(q.edge);
    if (qn == r.edge && gk_edge_at_end(q.edge, q.position, us)) {
        *e = r.edge;
        *pq = gk_edge_start_param(r.edge);
        *pr = r.position;
        return true;
    }
    return false;
}

// Classification reads a crossing's neighbours through its list node, so a record that is in no
// list gives null and cannot be judged.
GK_NODE* node_of(const GK_CROSSING* c)
{
    GK_CONTOUR* owner = gk_crossing_contour(c);
    return owner && owner->crossings ? gk_list_find(owner->crossings, c) : nullptr;
}

bool is_cap(const GK_EDGE* e)
{
    return e && (e->flags & GK_EDGE_END_CAP) != 0;
}

// Whether an end cap next to the record keeps the stretches round it.
bool cap_keeps(const GK_CROSSING* R)
{
    // A record at a vertex belongs to one edge only, so the edge on the other side of that vertex
    // has to be asked as well.
    const double tol = gk_get_tolerance();
    const GK_EDGE* e = R->location.edge;
    if (is_cap(e))
        return true;
    if (gk_edge_at_start(e, R->location.position, tol) && is_cap(gk_edge_prev(e)))
        return true;
    return gk_edge_at_end(e, R->location.position, tol) && is_cap(gk_edge_next(e));
}

// 0 left out, 1 kept, 3 undecided.
int32_t decide_side(const GK_NODE* node, bool after, GK_CONTOUR* C, double x,
                    const GK_OFFSET_OPTIONS* options)
{
    GK_CROSSING* R = gk_crossing_at(node);
    const uint32_t dropped_bit = after ? GK_CROSS_AFTER_DROPPED : GK_CROSS_BEFORE_DROPPED;
    const uint32_t kept_bit = after ? GK_CROSS_AFTER_KEPT : GK_CROSS_BEFORE_KEPT;
    // A verdict already on the record is reused, which saves the search for the nearest point and
    // keeps a side from being judged twice with different answers.
    if (R->flags & dropped_bit)
        return 0;
    if (R->flags & kept_bit)
        return 1;
    if (cap_keeps(R))
        return 1;
    GK_POINT tp{};
    // Without a test point no bit is set, and the 3 matches neither kept nor dropped in the
    // caller.
    if (!gk_crossing_test_point(node, after, &tp))
        return 3;
    const bool valid = gk_offset_point_is_valid(C, x, options, &tp);
    gk_crossing_set_side(R, valid ? kept_bit : dropped_bit);
    return valid ? 1 : 0;
}

// End record of a piece at one place unless a record is there already.
bool piece_end_record(GK_CONTOUR* piece, GK_EDGE* e, bool at_start, int32_t valid_type,
                      int32_t invalid_type, GK_CONTOUR* C, double x,
                      const GK_OFFSET_OPTIONS* options)
{
    const double us = gk_get_unit_scale();
    const GK_LOCATION place = at_start ? gk_edge_start_location(e) : gk_edge_end_location(e);
    // Only the outermost record is looked at, which relies on the list running in order along the
    // piece.
    GK_NODE* n = piece->crossings ? (at_start ? piece->crossings->first : piece->crossings->last)
                                  : nullptr;
    if (n) {
        GK_CROSSING* c = gk_crossing_at(n);
        // The neighbour in the list, never round the closing vertex.
        const GK_NODE* en = gk_list_find(piece->edges, e);
        const GK_NODE* bn = en ? (at_start ? en->prev : en->next) : nullptr;
        const auto* beside = bn ? static_cast<const GK_EDGE*>(bn->data) : nullptr;
        // The same vertex may be recorded on the neighbouring edge. Moving the record onto this
        // edge lets the parameter test below recognise it, so that no second record is made at
        // that place.
        if (c->location.edge == beside && beside &&
            (at_start ? gk_edge_at_end(beside, c->location.position, us)
                      : gk_edge_at_start(beside, c->location.position, us)))
            c->location = place;
        if (c->location.edge == e && std::fabs(c->location.position.t - place.position.t) <= us)
            return true;
    }
    GK_POINT p{};
    // An end whose point cannot be computed goes without a record and is not a failure; only a
    // record that cannot be created gives false.
    if (!gk_edge_point_at(e, &place.position, &p))
        return true;
    const int32_t type = gk_offset_point_is_valid(C, x, options, &p) ? valid_type : invalid_type;
    return gk_crossing_new(e, &place.position, nullptr, nullptr, type, &p) != nullptr;
}

void classify_node(const GK_NODE* node, GK_CONTOUR* C, double x,
                   const GK_OFFSET_OPTIONS* options)
{
    GK_CROSSING* R = gk_crossing_at(node);
    if (gk_crossing_is_discarded(R))
        return;
    // The crossing's own sides are not tested here; the twin is marked instead. When the twin is
    // classified, that mark leaves one of its sides at 3 and has only the other one tested.
    if (R->flags & (GK_CROSS_SAME_START | GK_CROSS_SAME_END)) {
        if (R->twin)
            R->twin->flags =
                (R->flags & GK_CROSS_SAME_START) ? GK_CROSS_OPPOSITE_START : GK_CROSS_OPPOSITE_END;
        return;
    }
    GK_CONTOUR* own = gk_crossing_contour(R);
    // On a closed contour with a single crossing, the stretch after it and the stretch before it
    // are the same loop, so there is nothing to divide.
    if (own->closed && gk_contour_has_one_live_crossing(own)) {
        gk_crossing_discard(R, false);
        return;
    }
    const bool only_after = (R->flags & GK_CROSS_OPPOSITE_END) != 0;
    const bool only_before = (R->flags & GK_CROSS_OPPOSITE_START) != 0;
    const int32_t b = only_after ? 3 : decide_side(node, false, C, x, options);
    const int32_t a = only_before ? 3 : decide_side(node, true, C, x, options);
    // With equal verdicts nothing changes at this crossing, so it bounds no span. Before 1 and
    // after 0 stays as a boundary, 1 and 1 is discarded, and a 3 on either side keeps the record.
    if ((b == 1 && a == 1) || (b == 0 && a == 0))
        gk_crossing_discard(R, true);
}

bool offset_trim_work(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options,
                      GK_LIST* pieces)
{
    if (!C || !pieces)
        return false;
    const GkEdgeIndexScope index(C);
    if (!gk_contour_list_crossings(pieces, true, C->closed != 0))
        return false;
    for (GK_NODE* n = pieces->first; n; n = n->next)
        gk_contour_crossings_prune(static_cast<GK_CONTOUR*>(n->data));
    // Discarding only marks a record, so the lists can be walked while they are classified. End
    // records are added after this loop, so that they do not act as neighbours when test points
    // are chosen, and purging comes last.
    for (GK_NODE* n = pieces->first; n; n = n->next) {
        auto* piece = static_cast<GK_CONTOUR*>(n->data);
        for (GK_NODE* m = piece->crossings ? piece->crossings->first : nullptr; m; m = m->next)
            classify_node(m, C, x, options);
    }
    for (GK_NODE* n = pieces->first; n; n = n->next)
        if (!gk_offset_open_end_crossings(static_cast<GK_CONTOUR*>(n->data), C, x, options))
            return false;
    for (GK_NODE* n = pieces->first; n; n = n->next)
        gk_contour_crossings_purge(static_cast<GK_CONTOUR*>(n->data), false);
    return true;
}

}  // namespace

bool gk_crossing_test_point(const GK_NODE* self, bool forward, GK_POINT* out)
{
    const double us = gk_get_unit_scale();
    const GK_CROSSING* R = gk_crossing_at(self);
    const GK_CROSSING* Q = nullptr;
    // Discarded records and records at R's own place are passed over: a mean taken with one of the
    // latter would fall back on the crossing itself, where both sides look alike.
    for (const GK_NODE* n = forward ? self->next : self->prev; n;
         n = forward ? n->next : n->prev) {
        if (!gk_crossing_is_discarded(gk_crossing_at(n)) && distinct(gk_crossing_at(n), R)) {
            Q = gk_crossing_at(n);
            break;
        }
    }
    const GK_EDGE* e = R->location.edge;
    if (Q) {
        const GK_EDGE* on = nullptr;
        GK_PARAM pq{}, pr{};
        // The two places are swapped when going backward, since the earlier one has to come first.
        // Going forward from 0.2 to a record at 0.6 on the same edge tests the point at 0.4.
        if (on_one_edge(forward ? R->location : Q->location, forward ? Q->location : R->location,
                        &on, &pq, &pr))
            return gk_edge_point_at_mean(on, pq, pr, out);
        // The two records cannot be put on one edge, so the end of R's edge in the direction of
        // travel stands in for a mean.
        return forward ? gk_edge_end_point(e, out) : gk_edge_start_point(e, out);
    }
    // No further record lies this way. Halfway to the edge's end will do unless R is already
    // within a unit scale of it; then the point has to come from the next edge.
    const GK_PARAM limit = forward ? gk_edge_end_param(e) : gk_edge_start_param(e);
    if (std::fabs(R->location.position.t - limit.t) > us)
        return gk_edge_point_at_mean(e, limit, R->location.position, out);
    const GK_EDGE* neighbour = forward ? gk_edge_next(e) : gk_edge_prev(e);
    GK_CONTOUR* C = gk_crossing_contour(R);
    const bool at_contour_end =
        forward ? e == gk_contour_last_edge(C) : e == gk_contour_first_edge(C);
    if (!at_contour_end)
        return edge_middle(neighbour, out);
    // An open contour has nothing beyond its end, so this side stays undecided.
    if (!C->closed)
        return false;
    // Round the closing vertex: the far end of the contour.
    const GK_EDGE* far = forward ? gk_contour_first_edge(C) : gk_contour_last_edge(C);
    // The walk above stops at the ends of the list, so records beyond the closing vertex have to
    // be looked up here.
    const GK_NODE* end_node = forward ? C->crossings->first : C->crossings->last;
    const GK_CROSSING* end_rec = end_node ? gk_crossing_at(end_node) : nullptr;
    const GK_PARAM far_limit = forward ? gk_edge_start_param(far) : gk_edge_end_param(far);
    if (!end_rec || end_rec->location.edge != far ||
        std::fabs(end_rec->location.position.t - far_limit.t) > us)
        return edge_middle(far, out);
    // A record sits on the closing vertex itself, so the stretch to test runs from there to the
    // next record on the same edge, or to the edge's other end when there is none.
    const GK_NODE* beyond = forward ? end_node->next : end_node->prev;
    const GK_PARAM other = beyond && gk_crossing_at(beyond)->location.edge == far
                               ? gk_crossing_at(beyond)->location.position
                               : (forward ? gk_edge_end_param(far) : gk_edge_start_param(far));
    return gk_edge_point_at_mean(far, far_limit, other, out);
}

bool gk_offset_point_is_valid(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options,
                              const GK_POINT* point)
{
    if (!C || !point)
        return false;
    GK_LOCATION L{};
    GK_POINT F{}, t{};
    // A point that cannot be judged, for want of a nearest point or of a tangent there, counts as
    // valid, so it is kept rather than cut away.
    if (!gk_contour_nearest_point(C, point, true, &L, &F))
        return true;
    if (!gk_edge_tangent_at(L.edge, &L.position, &t) || !gk_vector_normalize(&t, &t))
        return true;
    double d = x;
    gk_offset_distance_for(options, L.edge, x, &d);
    const double tol = gk_get_tolerance();
    // The foot F is moved by d to the right of the tangent. With F at (0, 0), tangent (1, 0) and d
    // = 2, Q is (0, -2); a negative d puts it on the left.
    const GK_POINT Q{F.x + d * t.y, F.y - d * t.x};
    if (gk_point_near_xy(*point, Q, tol))
        return true;
    const GK_CURVE* c = L.edge->curve;
    // Inside an edge the offset point is unique, so missing Q settles it. At an edge's end the
    // foot may be a corner, where points of a rounding arc lie in directions other than this
    // edge's normal; there the distance alone decides.
    if (std::fabs(L.position.t - c->start.t) > tol && std::fabs(L.position.t - c->end.t) > tol)
        return false;
    return std::fabs(std::fabs(d) - gk_point_distance(point, &F)) <= gk_get_unit_scale();
}

bool gk_offset_result_at_distance(GK_CONTOUR* C, const GK_CONTOUR* result, double x,
                                  const GK_OFFSET_OPTIONS* options)
{
    // Not the start point: it is a crossing of two offset edges, computed
    // with the rounding a crossing of nearly tangent edges carries.
    GK_POINT at{};
    if (!C || !result || !middle_of_longest_edge(result, &at))
        return false;
    if (gk_offset_point_is_valid(C, x, options, &at))
        return true;
    // Closing the gaps at nearly tangent joints tilts an edge by up to the
    // gap, however small the tolerance.
    GK_LOCATION L{};
    GK_POINT F{}, t{};
    if (!gk_contour_nearest_point(C, &at, true, &L, &F) ||
        !gk_edge_tangent_at(L.edge, &L.position, &t))
        return false;
    // The second, looser test asks for the right side and for a distance within the joint gap. The
    // tangent need not be of unit length, since only the sign of the dot product counts. With d =
    // 2 and tangent (1, 0), right is (0, -2); a point at (0, -2.001) from the foot gives 4.002 and
    // is off by 0.001.
    double d = x;
    gk_offset_distance_for(options, L.edge, x, &d);
    const GK_POINT right{d * t.y, -d * t.x};
    const GK_POINT away{at.x - F.x, at.y - F.y};
    return gk_vector_dot(&right, &away) > 0.0 &&
           std::fabs(gk_point_distance(&at, &F) - std::fabs(d)) <= gk_offset_gap(d);
}

bool gk_offset_result_is_valid(GK_CONTOUR* C, GK_CONTOUR* result, double x,
                               const GK_OFFSET_OPTIONS* options)
{
    // A closed source must give a closed result; for an open source either kind goes on to the
    // distance test.
    if (!C || !result || (C->closed && !result->closed))
        return false;
    return gk_offset_result_at_distance(C, result, x, options);
}

void gk_crossing_classify(GK_CROSSING* R, GK_CONTOUR* C, double x,
                          const GK_OFFSET_OPTIONS* options)
{
    // A null record, or one not found in its contour's list, is left as it is.
    if (const GK_NODE* node = R ? node_of(R) : nullptr)
        classify_node(node, C, x, options);
}

bool gk_offset_open_end_crossings(GK_CONTOUR* piece, GK_CONTOUR* C, double x,
                                  const GK_OFFSET_OPTIONS* options)
{
    if (!piece)
        return false;
    // End caps are passed over, so the records go to the outermost real offset edges. A piece
    // without such an edge needs no records and counts as done.
    GK_EDGE* first = gk_contour_first_edge_without(piece, GK_EDGE_END_CAP);
    GK_EDGE* last = gk_contour_last_edge_without(piece, GK_EDGE_END_CAP);
    if (!first || !last)
        return true;
    // The first number of each pair is used when the end point is valid and the second when it is
    // not: 16 or 8 at the start, 4 or 2 at the end.
    return piece_end_record(piece, first, true, 16, 8, C, x, options) &&
           piece_end_record(piece, last, false, 4, 2, C, x, options);
}

// Accepts the stretch from s to r when both ends speak for it: s by what follows it, r by what
// comes before it. A same or opposite mark takes the place of a verdict at one end. If s has only
// its after side kept and r only its before side dropped, the stretch is refused.
bool gk_span_rule_offset(const GK_CROSSING* s, const GK_CROSSING* r)
{
    const auto has = gk_crossing_has;
    return (has(s, GK_CROSS_AFTER_KEPT) && has(r, GK_CROSS_BEFORE_KEPT)) ||
           (has(s, GK_CROSS_AFTER_KEPT) && has(r, GK_CROSS_SAME_START)) ||
           (has(s, GK_CROSS_SAME_END) && has(r, GK_CROSS_BEFORE_KEPT)) ||
           (has(s, GK_CROSS_AFTER_KEPT) && has(r, GK_CROSS_OPPOSITE_START)) ||
           (has(s, GK_CROSS_OPPOSITE_END) && has(r, GK_CROSS_BEFORE_KEPT)) ||
           (has(s, GK_CROSS_SAME_START) && has(r, GK_CROSS_SAME_END));
}

bool gk_offset_trim(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* pieces)
{
    return gk_guarded<bool>(false, [&] { return offset_trim_work(C, x, options, pieces); });
}

bool gk_offset_merge_results(GK_LIST* pieces, GK_LIST* result)
{
    if (!pieces || !result)
        return false;
    GK_LIST* spans = gk_list_new();
    bool ok = spans != nullptr;
    for (GK_NODE* n = pieces->first; n && ok; n = n->next)
        ok = gk_contour_collect_spans(static_cast<GK_CONTOUR*>(n->data), gk_span_rule_offset,
                                      spans);
    // Remembers where the new contours will begin, so that the joining below leaves alone those
    // already in the list. Null means the list was empty.
    GK_NODE* before = result->last;
    // The pieces are left to be freed: their whole edges move to the results.
    if (ok)
        ok = gk_span_list_assemble_taking(spans, result);
    else
        gk_span_list_free(spans);
    for (GK_NODE* n = pieces->first; n; n = n->next)
        gk_contour_crossings_free(static_cast<GK_CONTOUR*>(n->data));
    // One limit serves for two measures: the distance between the ends and, as the tangents are of
    // unit length, the sine of the angle between them. At a tolerance of 1e-6 both may reach
    // 0.001.
    const double e = 1000.0 * gk_get_tolerance();
    GK_NODE* n = before ? before->next : result->first;
    while (n && n->next) {
        auto* a = static_cast<GK_CONTOUR*>(n->data);
        auto* b = static_cast<GK_CONTOUR*>(n->next->data);
        GK_POINT pa{}, ta{}, pb{}, tb{};
        // Only open contours next to each other in the list are joined, the end of the first to
        // the start of the second.
        const bool join = !a->closed && !b->closed && gk_contour_end_eval(a, &pa, &ta) &&
                          gk_contour_start_eval(b, &pb, &tb) && gk_point_distance(&pa, &pb) <= e &&
                          gk_vector_normalize(&ta, &ta) && gk_vector_normalize(&tb, &tb) &&
                          std::fabs(gk_vector_cross(&ta, &tb)) <= e;
        if (!join) {
            n = n->next;
            continue;
        }
        // The position stays on the extended contour, so it is compared with the next one too and
        // a chain of three closes up in one pass. The node leaves the list before its contour is
        // freed.
        gk_contour_append_contour(a, b);
        gk_list_remove(result, n->next);
        gk_contour_free(b);
    }
    // Tells only whether collecting and assembling the spans worked; the crossings are freed and
    // the joining is run in either case.
    return ok;
}
