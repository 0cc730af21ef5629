/*
 * Turns the edges of a contour into offset curves in four stages that build on each other:
 * gk_offset_copy_edges makes working copies and caps an open contour, gk_offset_split_at_corners
 * cuts them into pieces and fills convex corners, gk_offset_edges replaces each edge by its
 * offset, and gk_offset_join_variable bridges pieces of different distances. Distances that differ
 * from the general one travel beside the edges in marker lists keyed by record address, first for
 * the copies, then for the pieces. The split and the offset stage take over the list they are
 * given and free it, on failure too.
 */
#include "geomlib/gk_edge_offset.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_curve_offset.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool unit(const GK_POINT& v, GK_POINT* out)
{
    return gk_vector_normalize(&v, out);
}

GK_POINT negated(const GK_POINT& v)
{
    return GK_POINT{-v.x, -v.y};
}

// Distance of an element from a working list, x when it has no marker.
double marker_distance(const GK_LIST* markers, const void* element, double x)
{
    double d = x;
    gk_offset_marker_find(markers, element, x, &d);
    return d;
}

void free_edge_list(GK_LIST* edges)
{
    gk_list_free(edges, gk_edge_free);
}

void free_contour_list(GK_LIST* contours)
{
    gk_list_free(contours, gk_contour_free);
}

// A freed piece must not leave a marker whose key a new record could reuse.
void drop_marker(GK_LIST* markers, const void* element)
{
    // Only the first marker of the element goes. The walk ends with the removal, so n->next is not
    // read from a node that has left the list.
    for (GK_NODE* n = markers ? markers->first : nullptr; n; n = n->next) {
        auto* m = static_cast<GK_OFFSET_MARKER*>(n->data);
        if (m && m->element == element) {
            gk_offset_marker_free(m);
            gk_list_remove(markers, n);
            return;
        }
    }
}

// A null list records nothing.
bool add_marker(GK_LIST* list, void* element, double distance)
{
    if (!list)
        return true;
    GK_OFFSET_MARKER* m = gk_offset_marker_new(element, nullptr, distance);
    if (m && gk_list_append(list, m))
        return true;
    gk_offset_marker_free(m);
    return false;
}

// An end cap: a half turn at the point, from `in` to `out`.
GK_EDGE* make_cap(const GK_POINT& p, const GK_POINT& in, const GK_POINT& out)
{
    GK_CURVE* corner = gk_corner_new(&p, &in, &out);
    if (!corner)
        return nullptr;
    // The edge owns its curve once it is made; until then the corner has to be freed by hand. The
    // other makers of edges below follow the same rule.
    GK_EDGE* e = gk_edge_new(nullptr, corner, 1);
    if (!e) {
        gk_curve_free(corner);
        return nullptr;
    }
    e->flags = GK_EDGE_END_CAP;
    return e;
}

// Corner record between p's end and b's start, at the middle of the two.
GK_EDGE* make_corner_edge(const GK_EDGE* p, const GK_EDGE* b, const GK_POINT& t1,
                          const GK_POINT& t2)
{
    // The two ends may differ a little, hence the middle. The new edge names p's owner but is in
    // no list yet: the caller appends it or frees it.
    GK_POINT pe{}, bs{}, mid{};
    if (!gk_edge_end_point(p, &pe) || !gk_edge_start_point(b, &bs))
        return nullptr;
    gk_point_midpoint(&pe, &bs, &mid);
    GK_CURVE* corner = gk_corner_new(&mid, &t1, &t2);
    if (!corner)
        return nullptr;
    GK_EDGE* e = gk_edge_new(p->owner, corner, 1);
    if (!e) {
        gk_curve_free(corner);
        return nullptr;
    }
    e->corner = GK_CORNER_TANGENT;
    e->flags = gk_corner_edge_flags(p->flags, b->flags);
    return e;
}

GK_CONTOUR* new_piece(GK_CONTOUR* C, GK_LIST* pieces)
{
    GK_CONTOUR* piece = gk_contour_new(nullptr, nullptr);
    if (!piece)
        return nullptr;
    // The origin is the root contour: a contour that is itself a copy hands on its own origin
    // instead of its address.
    piece->origin = C->origin ? C->origin : C;
    if (!gk_list_append(pieces, piece)) {
        gk_contour_free(piece);
        return nullptr;
    }
    return piece;
}

bool move_edge(GK_CONTOUR* piece, GK_EDGE* e)
{
    // The owner changes only once the list holds the edge. On false the edge still belongs to the
    // caller, which frees it.
    if (!gk_list_append(piece->edges, e))
        return false;
    e->owner = piece;
    return true;
}

void finish_pieces(GK_LIST* pieces)
{
    for (GK_NODE* n = pieces->first; n; n = n->next) {
        auto* piece = static_cast<GK_CONTOUR*>(n->data);
        gk_contour_update_box(piece);
        gk_contour_update_closed(piece);
    }
}

// A place inside a spline's range where it may turn a corner (a knot of
// multiplicity order - 1 or more), seen from the span before and after it.
struct SplineBreak {
    // At a knot both places have the same parameter and differ only in the span number, which says
    // from which side of the knot the curve is evaluated.
    GK_PARAM before;
    GK_PARAM after;
};

std::vector<SplineBreak> spline_breaks(const GK_CURVE* c)
{
    std::vector<SplineBreak> breaks;
    if (c->tag != GK_TAG_SPLINE)
        return breaks;
    const auto* nurbs = static_cast<const GK_NURBS*>(c->data);
    const double us = gk_get_unit_scale();
    // Each round takes one run of equal knots, i to j - 1. With order 3, n = 5 and knots 0 0 0 1 1
    // 2 2 2 the run at 1 is i = 3, j = 5; its length 2 reaches order - 1, so it is a break between
    // span 2 and span 4. In an order-2 spline a single inner knot is enough.
    for (int32_t i = nurbs->order; i < nurbs->n;) {
        const double u = nurbs->knots[i];
        int32_t j = i;
        while (j < nurbs->n && gk_exactly_equal(nurbs->knots[j], u))
            ++j;
        // A knot at an end of the curve's own range would cut off a part of no length, so it must
        // lie inside by more than the unit scale.
        if (j - i >= nurbs->order - 1 && u > c->start.t + us && u < c->end.t - us)
            breaks.push_back(SplineBreak{GK_PARAM{u, i - 1}, GK_PARAM{u, j - 1}});
        i = j;
    }
    return breaks;
}

// The part of the curve between two places: a line for a span of an
// order-2 spline, which is straight.
GK_CURVE* curve_part(const GK_CURVE* c, const GK_PARAM& from, const GK_PARAM& to)
{
    const auto* nurbs = static_cast<const GK_NURBS*>(c->data);
    // The tag is tested first, because the order means something only when the data is a spline's.
    if (c->tag != GK_TAG_SPLINE || nurbs->order != 2)
        return gk_curve_sub_copy(c, &from, &to);
    GK_POINT a{}, b{};
    if (!gk_curve_point_at(c, &from, &a) || !gk_curve_point_at(c, &to, &b))
        return nullptr;
    GK_CURVE* line = gk_line_new(&a, &b);
    if (line)
        gk_curve_copy_user_word(c, line);
    return line;
}

// Copy of the edge (owner cleared) whose curve is the part between the
// places (in curve order); true without a copy when that part has no length.
bool append_part(const GK_EDGE* e, const GK_PARAM& from, const GK_PARAM& to, GK_LIST* copies)
{
    GK_CURVE* part = curve_part(e->curve, from, to);
    if (!part)
        return true;
    // The places follow the curve, not the travel of the edge, so the copy needs the edge's
    // direction to run the right way.
    GK_EDGE* copy = gk_edge_new(nullptr, part, e->direction);
    if (!copy) {
        gk_curve_free(part);
        return false;
    }
    copy->origin = e->origin ? e->origin : const_cast<GK_EDGE*>(e);
    copy->flags = e->flags;
    if (gk_list_append(copies, copy))
        return true;
    gk_edge_free(copy);
    return false;
}

// Copies of an edge (owner cleared), cut where a spline may turn a corner,
// and in two when it is the contour's only edge and closed: corners and
// self-crossings of the offset then lie between two edges. In edge order;
// only the last copy keeps the edge's corner code.
bool append_edge_parts(const GK_EDGE* e, bool lone, GK_LIST* copies)
{
    std::vector<SplineBreak> cuts = e->curve ? spline_breaks(e->curve) : std::vector<SplineBreak>{};
    if (cuts.empty() && lone && e->curve && gk_curve_is_closed(e->curve)) {
        // A closed curve from 0 to 1 is cut at 0.5. The span number is filled in by the call
        // below, and both sides of the cut share it, as the curve does not turn a corner there.
        GK_PARAM mid{(e->curve->start.t + e->curve->end.t) / 2.0, 0};
        gk_curve_param_span(e->curve, &mid);
        cuts.push_back(SplineBreak{mid, mid});
    }
    if (cuts.empty()) {
        GK_EDGE* copy = gk_edge_copy(e);
        if (!copy || !gk_list_append(copies, copy)) {
            gk_edge_free(copy);
            return false;
        }
        copy->owner = nullptr;
        return true;
    }
    // Each part runs from the far side of one cut to the near side of the next, so there is one
    // part more than cuts: cuts at 1 and 2 in a range 0 to 3 give 0 to 1, 1 to 2 and 2 to 3.
    std::vector<GK_PARAM> from{e->curve->start}, to;
    for (const SplineBreak& b : cuts) {
        to.push_back(b.before);
        from.push_back(b.after);
    }
    to.push_back(e->curve->end);
    const size_t parts = from.size();
    for (size_t k = 0; k < parts; ++k) {
        // A reversed edge travels its curve backwards, so its parts are taken from the last: 2, 1,
        // 0 for three of them.
        const size_t i = e->direction == -1 ? parts - 1 - k : k;
        if (!append_part(e, from[i], to[i], copies))
            return false;
    }
    static_cast<GK_EDGE*>(copies->last->data)->corner = e->corner;
    return true;
}

// Lines from point to point of a polygon, appended to the list.
bool append_polygon_lines(const GK_POINT* pts, int32_t n, int32_t user, GK_LIST* curves)
{
    // n points give n - 1 lines. On failure the lines already appended stay in the list, for its
    // owner to free.
    for (int32_t i = 0; i + 1 < n; ++i) {
        GK_CURVE* line = gk_line_new(&pts[i], &pts[i + 1]);
        if (!line || !gk_list_append(curves, line)) {
            gk_curve_free(line);
            return false;
        }
        line->user = user;
    }
    return true;
}

// Point p of the arc moved by d to the right of the arc's direction, where
// the tangent there is t.
GK_POINT moved_right(const GK_POINT& p, const GK_POINT& t, double d)
{
    // The right of a unit direction (x, y) is (y, -x): a point moved by 2 along an arc heading (1,
    // 0) there goes 2 down, and a negative d moves it to the left.
    GK_POINT u{};
    unit(t, &u);
    return GK_POINT{p.x + d * u.y, p.y - d * u.x};
}

// An arc whose radius is below the distance on its centre's side has no
// offset of its own. The arc beyond the centre between its moved ends
// keeps the piece connected where dropping it would leave a gap; each of
// its inner points lies nearer than d to one of the arc's ends, so the
// trim drops it again. Null when the arc does not collapse so.
GK_CURVE* collapsed_arc_offset(const GK_CURVE* arc, double d)
{
    GK_POINT c{}, q0{}, q1{};
    int32_t direction = 0;
    if (!gk_collapsed_arc_ends(arc, d, &q0, &q1) || !gk_arc_get_centre(arc, &c) ||
        !gk_arc_get_direction(arc, &direction))
        return nullptr;
    // Centre and direction stay those of the old arc, and the radius becomes the distance less the
    // old radius: radius 2 at distance 5 gives 3.
    return gk_arc_new_centre_points(&c, &q0, &q1, direction);
}

// The offset curves of one edge into `curves`; the count that decides
// whether the edge offset to one curve (a polygon counts as one). -1 when
// an allocation failed.
int32_t offset_edge_curves(GK_EDGE* e, double d, int32_t corner_mode, GK_LIST* curves)
{
    // The side is taken along the curve, and a reversed edge travels against it, so its distance
    // changes sign: 3 becomes -3. offset_piece does the same for its offset in place.
    const double signed_d = e->direction == -1 ? -d : d;
    int32_t n = gk_curve_offset(e->curve, signed_d, curves);
    if (n == 0) {
        if (GK_CURVE* beyond = collapsed_arc_offset(e->curve, signed_d)) {
            if (!gk_list_append(curves, beyond)) {
                gk_curve_free(beyond);
                return -1;
            }
            n = 1;
        }
    }
    // Only a corner or cap arc is turned into lines, and only when the mode asks for it; mode 0
    // keeps the arc.
    if (e->curve->tag != GK_TAG_CORNER || corner_mode == 0 || n != 1)
        return n;
    auto* arc = static_cast<GK_CURVE*>(gk_list_last_data(curves));
    GK_POINT pts[4];
    // Mode 1 asks for three points, which give two lines; other modes ask for four, which give
    // three. An arc of a half turn or more gets four points in either mode.
    const int32_t count = gk_curve_corner_polygon(arc, corner_mode == 1 ? 3 : 4, pts);
    if (count == 0)
        return n;
    // The arc leaves the list before it is freed, so the list does not free it a second time, and
    // its user word is read while it still exists.
    gk_list_remove_last(curves);
    const int32_t user = arc->user;
    gk_curve_free(arc);
    return append_polygon_lines(pts, count, user, curves) ? 1 : -1;
}

// Puts the offset edges of e's curves in front of e's node; the last of
// them, or null when none was made. False when an allocation failed.
bool insert_offsets(GK_CONTOUR* piece, GK_NODE* at, GK_LIST* curves, GK_EDGE** last)
{
    const auto* e = static_cast<const GK_EDGE*>(at->data);
    *last = nullptr;
    // Taking curves from the front and inserting each before the same node keeps their order. It
    // also leaves the list empty, ready for the next edge of the piece.
    while (curves->count > 0) {
        auto* c = static_cast<GK_CURVE*>(gk_list_remove_first(curves));
        GK_EDGE* oe = gk_edge_new(piece, c, e->direction);
        if (!oe || !gk_list_insert_before(piece->edges, at, oe)) {
            // Freeing an edge frees its curve with it, so c is freed on its own only when no edge
            // was made.
            gk_edge_free(oe);
            if (!oe)
                gk_curve_free(c);
            return false;
        }
        oe->flags |= e->flags;
        // A corner or cap edge is made here and freed below: no origin.
        oe->origin = e->origin;
        *last = oe;
    }
    return true;
}

// Replaces the piece's edges by their offsets. 1 all offset to one curve
// each, 0 some did not, -1 allocation failure. An edge whose curve offsets to
// one record of its own kind keeps its place and becomes that record.
int32_t offset_piece(GK_CONTOUR* piece, double d, int32_t corner_mode)
{
    GK_LIST* curves = gk_list_new();
    if (!curves)
        return -1;
    int32_t result = 1;
    GK_NODE* n = piece->edges->first;
    while (n && result >= 0) {
        // Taken now, because n is removed from the list before the loop moves on.
        GK_NODE* next = n->next;
        auto* e = static_cast<GK_EDGE*>(n->data);
        const double signed_d = e->direction == -1 ? -d : d;
        // A corner that is to become lines must not be offset in place, as it would then stay an
        // arc.
        if (e->curve && (corner_mode == 0 || e->curve->tag != GK_TAG_CORNER) &&
            gk_curve_offset_in_place(e->curve, signed_d)) {
            n = next;
            continue;
        }
        const int32_t count = e->curve ? offset_edge_curves(e, d, corner_mode, curves) : 0;
        GK_EDGE* last = nullptr;
        if (count < 0 || !insert_offsets(piece, n, curves, &last)) {
            result = -1;
            break;
        }
        // Only an edge that became one curve still ends as the old one did, so only then is its
        // corner code passed on. With no curve or several, the result 0 makes gk_offset_edges
        // regroup the piece.
        if (count == 1 && last)
            last->corner = e->corner;
        else
            result = 0;
        // The old edge goes last, because its direction, flags and origin are read while its
        // offsets are put in.
        gk_list_remove(piece->edges, n);
        gk_edge_free(e);
        n = next;
    }
    // Empty after a full run; after a failure it frees the curves that had not become edges.
    gk_list_free(curves, gk_curve_free);
    if (result < 0)
        return -1;
    if (result == 0 && piece->edges->last)
        static_cast<GK_EDGE*>(piece->edges->last->data)->corner = GK_CORNER_UNKNOWN;
    gk_contour_update_box(piece);
    gk_contour_update_closed(piece);
    return result;
}

// Transition between piece A (distance a) and B (distance b); false on
// allocation failure.
bool add_transition(GK_CONTOUR* A, GK_CONTOUR* B, double a, double b, int32_t corner_mode)
{
    const double tol = gk_get_tolerance();
    const double us = gk_get_unit_scale();
    GK_POINT P{}, Q{}, t1{}, t2{};
    // Equal distances, missing ends, ends that already meet and parallel tangents need no
    // transition or allow none. All of them count as success, and the pieces stay as they are.
    if (std::fabs(a - b) <= tol || !gk_contour_end_eval(A, &P, &t1) ||
        !gk_contour_start_eval(B, &Q, &t2))
        return true;
    if (std::fabs(P.x - Q.x) <= tol && std::fabs(P.y - Q.y) <= tol)
        return true;
    if (!unit(t1, &t1) || !unit(t2, &t2))
        return true;
    // The transition turns with the smaller distance as radius, and a straight line makes up the
    // difference on one side or both. For a right angle at the origin with t1 = (1, 0), t2 = (0,
    // 1), a = 1 and b = 3, P is (0, -1) and Q is (3, 0); v = 1 and w = 0 give lambda = 2 and mu =
    // 0. The line runs to P1 = (2, -1) and a quarter arc of radius 1 ends at Q1 = Q. With a = 3
    // and b = 1 lambda is 0 and mu is 2, so the line follows the arc.
    const double m = std::min(a, b);
    const double v = gk_vector_cross(&t1, &t2);
    const double w = gk_vector_dot(&t1, &t2);
    // v is the divisor below, so nearly parallel tangents must leave here.
    if (std::fabs(v) <= us)
        return true;
    const double lambda = (b - m + w * (m - a)) / v;
    const double mu = -((m - b) * w + (m - a)) / v;
    // A negative length would mean going back over A or B rather than extending them, so nothing
    // is added.
    if (lambda < -us || mu < -us)
        return true;
    GK_POINT P1{}, Q1{};
    gk_point_add_scaled(&P, &t1, lambda, &P1);
    gk_point_add_scaled(&Q, &t2, -mu, &Q1);
    GK_LIST* curves = gk_list_new();
    if (!curves)
        return false;
    bool ok = true;
    if (lambda > us) {
        GK_CURVE* line = gk_line_new(&P, &P1);
        ok = line && gk_list_append(curves, line);
        if (!ok)
            gk_curve_free(line);
    }
    GK_CURVE* arc = nullptr;
    // The tangent is fixed at the end that belongs to the smaller distance: t1 at P1 when A is
    // nearer, t2 at Q1 when B is.
    if (ok)
        arc = std::fabs(b) > std::fabs(a) ? gk_arc_new_tangent(&P1, &t1, &Q1)
                                          : gk_arc_new_end_tangent(&P1, &Q1, &t2);
    GK_POINT pts[4];
    const int32_t count =
        arc && corner_mode != 0 ? gk_curve_corner_polygon(arc, corner_mode == 1 ? 3 : 4, pts) : 0;
    if (count > 0) {
        gk_curve_free(arc);
        ok = ok && append_polygon_lines(pts, count, 0, curves);
    } else if (arc && ok) {
        ok = gk_list_append(curves, arc) != nullptr;
        if (!ok)
            gk_curve_free(arc);
    }
    // The first line and then the arc, or the polygon in its place, go to the end of A in the
    // order of travel.
    while (ok && curves->count > 0) {
        auto* c = static_cast<GK_CURVE*>(gk_list_remove_first(curves));
        GK_EDGE* e = gk_edge_new(A, c, 1);
        if (!e || !gk_list_append(A->edges, e)) {
            gk_edge_free(e);
            if (!e)
                gk_curve_free(c);
            ok = false;
        }
    }
    // The line up to Q goes in front of B, so that A now ends where B starts, at Q1, and the merge
    // in gk_offset_join_variable finds the two ends meeting.
    if (ok && mu > us) {
        GK_CURVE* line = gk_line_new(&Q1, &Q);
        GK_EDGE* e = line ? gk_edge_new(B, line, 1) : nullptr;
        ok = e && gk_list_push(B->edges, e, true);
        if (!ok) {
            if (e)
                gk_edge_free(e);
            else
                gk_curve_free(line);
        }
    }
    gk_list_free(curves, gk_curve_free);
    // Either piece may have gained edges even when a later step failed, so both are refreshed in
    // any case.
    gk_contour_update_box(A);
    gk_contour_update_closed(A);
    gk_contour_update_box(B);
    gk_contour_update_closed(B);
    return ok;
}

bool ends_meet(const GK_CONTOUR* a, const GK_CONTOUR* b)
{
    const double tol = gk_get_tolerance();
    GK_POINT e{}, s{};
    // The test is made axis by axis, so ends that are off by a full tolerance in both x and y
    // still meet.
    return gk_contour_end_point(a, &e) && gk_contour_start_point(b, &s) &&
           std::fabs(e.x - s.x) <= tol && std::fabs(e.y - s.y) <= tol;
}

// Cusp decision by the curvatures at e1's end and e2's start.
int32_t cusp_code(const GK_EDGE* e1, const GK_EDGE* e2)
{
    // A reversed edge ends at its curve's start and starts at its curve's end.
    const GK_PARAM p1 = e1->direction == -1 ? e1->curve->start : e1->curve->end;
    const GK_PARAM p2 = e2->direction == -1 ? e2->curve->end : e2->curve->start;
    double k1 = 0.0, k2 = 0.0;
    int32_t c1 = 0, c2 = 0;
    // When a curvature cannot be had, its value and sign stay 0 and the edge counts as straight.
    gk_edge_curvature_sign(e1, &p1, &k1, &c1);
    gk_edge_curvature_sign(e2, &p2, &k2, &c2);
    // The signs are those along the travel. If e1 bends negative the cusp is convex, unless e2
    // bends positive and more sharply: -0.5 then 0.2 is convex, -0.2 then 0.5 concave. Otherwise
    // it is concave, unless e2 bends negative at least as sharply: 0 then -0.3 is convex, and two
    // straight edges give concave.
    if (c1 == -1) {
        if (c2 != 1)
            return GK_CORNER_CONVEX;
        return std::fabs(k1) >= std::fabs(k2) ? GK_CORNER_CONVEX : GK_CORNER_CONCAVE;
    }
    if (c2 != -1)
        return GK_CORNER_CONCAVE;
    return std::fabs(k1) > std::fabs(k2) ? GK_CORNER_CONCAVE : GK_CORNER_CONVEX;
}

}  // namespace

double gk_offset_gap(double d)
{
    // A small angle between two tangents opens a gap that grows with the distance, so the limit
    // does too, but it does not fall below 100 tolerances: 0.1 for a tolerance of 0.001.
    return std::max(100.0 * gk_get_tolerance(), 2.0 * std::fabs(d) * GK_CORNER_ANGLE_EPS);
}

GK_OFFSET_MARKER* gk_offset_marker_find(const GK_LIST* markers, const void* element, double x,
                                        double* out)
{
    const double tol = gk_get_tolerance();
    for (GK_NODE* n = markers ? markers->first : nullptr; n; n = n->next) {
        auto* m = static_cast<GK_OFFSET_MARKER*>(n->data);
        if (!m || m->element != element)
            continue;
        // The marker gives the size and x the sign: x = 5 with a marker of -3 gives 3, x = -5 with
        // 3 gives -3. When x is zero within the tolerance, the marker's own sign counts. Without a
        // marker the result is x itself.
        if (out) {
            if (x > tol)
                *out = std::fabs(m->distance);
            else if (x < -tol)
                *out = -std::fabs(m->distance);
            else
                *out = m->distance;
        }
        return m;
    }
    if (out)
        *out = x;
    return nullptr;
}

GK_OFFSET_MARKER* gk_offset_distance_for(const GK_OFFSET_OPTIONS* options, const void* element,
                                         double x, double* out)
{
    return gk_offset_marker_find(options ? options->markers : nullptr, element, x, out);
}

double gk_offset_effective_distance(double x, const GK_OFFSET_OPTIONS* options)
{
    if (!options)
        return x;
    // The largest size among x and the markers wins, with the sign of x unless x is about zero: x
    // = -2 with markers 5 and 1 gives -5, x = 0 with markers -4 and 3 gives -4. On equal sizes the
    // earlier value stays.
    double kept = x;
    for (GK_NODE* n = options->markers ? options->markers->first : nullptr; n; n = n->next) {
        auto* m = static_cast<GK_OFFSET_MARKER*>(n->data);
        if (m && std::fabs(m->distance) > std::fabs(kept))
            kept = m->distance;
    }
    if (std::fabs(x) > gk_get_tolerance())
        return std::copysign(std::fabs(kept), x);
    return kept;
}

bool gk_edge_curvature_sign(const GK_EDGE* edge, const GK_PARAM* position, double* curvature,
                            int32_t* sign)
{
    double k = 0.0;
    if (!edge || !edge->curve || !position || !gk_curve_curvature_at(edge->curve, position, &k))
        return false;
    // Going the other way along a curve turns a left bend into a right one. Both outputs are left
    // untouched when the function returns false.
    if (edge->direction == -1)
        k = -k;
    const double tol = gk_get_tolerance();
    if (curvature)
        *curvature = k;
    if (sign)
        *sign = k > tol ? 1 : (k < -tol ? -1 : 0);
    return true;
}

int32_t gk_edge_convexity(GK_EDGE* e1, GK_EDGE* e2, GK_POINT* t1_out, GK_POINT* t2_out)
{
    if (!e1 || !e2 || !e1->curve || !e2->curve)
        return GK_CORNER_UNKNOWN;
    GK_POINT t1{}, t2{};
    // Both tangents are made unit vectors here, and the callers' copies are too, so split can hand
    // them straight to the corner record.
    const bool have = gk_edge_end_tangent(e1, &t1) && gk_edge_start_tangent(e2, &t2) &&
                      unit(t1, &t1) && unit(t2, &t2);
    if (t1_out)
        *t1_out = t1;
    if (t2_out)
        *t2_out = t2;
    // An edge next to a corner record, or one whose tangent cannot be had, counts as tangent, so
    // no second corner is put beside the first.
    int32_t code = GK_CORNER_TANGENT;
    if (e1->curve->tag != GK_TAG_CORNER && e2->curve->tag != GK_TAG_CORNER && have) {
        // Cross and dot product settle a plain bend. Where they leave the code unknown, the
        // curvatures on the two sides decide.
        code = gk_corner_code(gk_vector_cross(&t1, &t2), gk_vector_dot(&t1, &t2));
        if (code == GK_CORNER_UNKNOWN)
            code = cusp_code(e1, e2);
    }
    // The code is also stored in e1, so a call changes the edge and is not a mere question.
    e1->corner = code;
    return code;
}

uint32_t gk_corner_edge_flags(uint32_t before, uint32_t after)
{
    // Bit 1 survives only when both neighbours have it and then stands alone; otherwise bit 2 of
    // either one is enough. So 1 and 1 give 1, 1 and 2 give 2, and 1 and 0 give 0.
    if ((before & 1u) && (after & 1u))
        return 1u;
    return (before & 2u) || (after & 2u) ? 2u : 0u;
}

bool gk_offset_arc_collapses(const GK_EDGE* e, double d)
{
    int32_t direction = 0;
    double radius = 0.0;
    // Arc direction and edge direction must differ, which puts the centre on the side the offset
    // moves to. A radius equal to the distance already counts as collapsed, as the offset would
    // shrink to a point.
    return e->curve && e->curve->tag == GK_TAG_ARC &&
           gk_arc_get_direction(e->curve, &direction) &&
           (direction == 1) != (e->direction == 1) && gk_arc_get_radius(e->curve, &radius) &&
           radius <= d;
}

bool gk_collapsed_arc_ends(const GK_CURVE* arc, double d, GK_POINT* q0, GK_POINT* q1)
{
    GK_POINT c{}, p0{}, p1{}, t0{}, t1{};
    if (!arc || arc->tag != GK_TAG_ARC || !gk_arc_get_centre(arc, &c) ||
        !gk_curve_start_point(arc, &p0) || !gk_curve_end_point(arc, &p1) ||
        !gk_curve_tangent_at(arc, &arc->start, &t0) || !gk_curve_tangent_at(arc, &arc->end, &t1))
        return false;
    *q0 = moved_right(p0, t0, d);
    *q1 = moved_right(p1, t1, d);
    // Each end is compared with its moved place as seen from the centre. An end at (2, 0) from the
    // centre, moved 5 towards it, lands at (-3, 0); the dot product -6 shows it has passed the
    // centre. Moved by 1 it lands at (1, 0), and 2 means it has not.
    const GK_POINT r0{p0.x - c.x, p0.y - c.y}, s0{q0->x - c.x, q0->y - c.y};
    const GK_POINT r1{p1.x - c.x, p1.y - c.y}, s1{q1->x - c.x, q1->y - c.y};
    const double tol = gk_get_tolerance();
    // The new arc also needs a radius and two distinct ends, so a full circle, whose moved ends
    // coincide, gives false. q0 and q1 have been written by then, so they count only when the
    // result is true.
    return gk_vector_dot(&r0, &s0) < 0.0 && gk_vector_dot(&r1, &s1) < 0.0 &&
           gk_vector_length(&s0) > tol && gk_point_distance(q0, q1) > tol;
}

// The points after the first lie on the arc's tangents, so the polygon runs outside the arc and
// touches it at its ends. The return value is the number of points written, which may be 4 when 3
// were asked for, so out needs room for four.
int32_t gk_curve_corner_polygon(const GK_CURVE* arc, int32_t count, GK_POINT* out)
{
    if (!arc || arc->tag != GK_TAG_ARC || !arc->data || !out)
        return 0;
    const auto* a = static_cast<const GK_ARC*>(arc->data);
    const double b = a->bulge;
    const GK_POINT P0{a->x0, a->y0}, P3{a->x1, a->y1};
    const double dx = P3.x - P0.x, dy = P3.y - P0.y;
    // The middle point is where the end tangents meet. A quarter turn from (0, 0) to (1, 1) has a
    // bulge of about 0.414, so f is 0.5 and the point is (1, 0). At a bulge of 1, a half turn, the
    // tangents are parallel and f would divide by zero, so the four-point form takes over.
    if (count == 3 && std::fabs(b) < 1.0 - gk_get_unit_scale()) {
        const double f = b / (1.0 - b * b);
        out[0] = P0;
        out[1] = GK_POINT{(P0.x + P3.x) / 2 + f * dy, (P0.y + P3.y) / 2 - f * dx};
        out[2] = P3;
        return 3;
    }
    // For a half turn from (0, 0) to (2, 0) with bulge 1, h is 0 and the points between are (0,
    // -1) and (2, -1): three sides of a box around the half circle.
    const double h = (1.0 - b * b) / 4.0;
    out[0] = P0;
    out[1] = GK_POINT{P0.x + h * dx + b / 2 * dy, P0.y + h * dy - b / 2 * dx};
    out[2] = GK_POINT{P3.x - h * dx + b / 2 * dy, P3.y - h * dy - b / 2 * dx};
    out[3] = P3;
    return 4;
}

namespace {

GK_LIST* offset_copy_edges_work(GK_CONTOUR* C, double x, const GK_LIST* M, GK_LIST* W)
{
    if (!C || !C->edges || C->edges->count == 0)
        return nullptr;
    GK_LIST* copies = gk_list_new();
    if (!copies)
        return nullptr;
    const bool lone = C->edges->count == 1;
    for (GK_NODE* n = C->edges->first; n; n = n->next) {
        auto* e = static_cast<GK_EDGE*>(n->data);
        double d = x;
        // M is keyed by the contour's own edges and W by the copies, so a distance found for an
        // edge is written again for what is made from it. With no W the markers are not looked at.
        const bool marked = W && gk_offset_marker_find(M, e, x, &d);
        // Remembers where this edge's copies begin: a split edge gives several, and each must
        // carry its distance.
        GK_NODE* before = copies->last;
        if (!append_edge_parts(e, lone, copies)) {
            free_edge_list(copies);
            return nullptr;
        }
        for (GK_NODE* m = before ? before->next : copies->first; m && marked; m = m->next) {
            if (!add_marker(W, m->data, d)) {
                free_edge_list(copies);
                return nullptr;
            }
        }
    }
    if (copies->count == 0) {
        gk_list_delete(copies);
        return nullptr;
    }
    // A closed contour has no ends to cap. The call also refreshes the closed state kept in C.
    if (gk_contour_update_closed(C))
        return copies;
    auto* first = static_cast<GK_EDGE*>(copies->first->data);
    auto* last = static_cast<GK_EDGE*>(copies->last->data);
    GK_POINT p{}, t{}, q{}, u{};
    GK_EDGE* start_cap = nullptr;
    GK_EDGE* end_cap = nullptr;
    if (gk_edge_start_eval(first, &p, &t) && unit(t, &t) && gk_edge_end_eval(last, &q, &u) &&
        unit(u, &u)) {
        // The caps turn the offset round the ends, so the result runs along both sides. For a line
        // from (0, 0) to (10, 0) at distance 2 the start cap goes from (0, 2) round to (0, -2),
        // the edge follows to (10, -2), and the end cap leads to (10, 2).
        start_cap = make_cap(p, negated(t), t);
        end_cap = make_cap(q, u, negated(u));
    }
    if (!start_cap || !end_cap || !gk_list_push(copies, start_cap, true)) {
        gk_edge_free(start_cap);
        gk_edge_free(end_cap);
        free_edge_list(copies);
        return nullptr;
    }
    // The caps fit their neighbours smoothly, so both joins are marked tangent: this one here, and
    // the one after the last edge below.
    start_cap->corner = GK_CORNER_TANGENT;
    if (!gk_list_append(copies, end_cap)) {
        gk_edge_free(end_cap);
        free_edge_list(copies);
        return nullptr;
    }
    last->corner = GK_CORNER_TANGENT;
    return copies;
}

}  // namespace

GK_LIST* gk_offset_split_at_corners(GK_CONTOUR* C, GK_LIST* copies, double x, const GK_LIST* W,
                                    GK_LIST* R)
{
    GK_LIST* pieces = gk_list_new();
    if (!C || !copies || copies->count == 0 || !pieces) {
        gk_list_delete(pieces);
        free_edge_list(copies);
        return nullptr;
    }
    const double tol = gk_get_tolerance();
    auto fail = [&]() -> GK_LIST* {
        free_edge_list(copies);
        free_contour_list(pieces);
        return nullptr;
    };
    GK_CONTOUR* piece = new_piece(C, pieces);
    if (!piece)
        return fail();
    auto* p = static_cast<GK_EDGE*>(gk_list_remove_first(copies));
    if (!move_edge(piece, p)) {
        gk_edge_free(p);
        return fail();
    }
    double dp = marker_distance(W, p, x);
    // A piece gets a marker only when its distance differs from x, since a missing marker reads
    // back as x. One per piece is enough, because a change of distance starts a new piece.
    if (std::fabs(dp - x) > tol && !add_marker(R, piece, dp))
        return fail();
    const double d_first = dp;
    while (copies->count > 0) {
        auto* b = static_cast<GK_EDGE*>(gk_list_remove_first(copies));
        const double db = marker_distance(W, b, x);
        const bool same = std::fabs(dp - db) <= tol;
        GK_POINT t1{}, t2{};
        // This also writes the corner code into p, which the convex case below replaces by
        // tangent.
        const int32_t code = gk_edge_convexity(p, b, &t1, &t2);
        GK_EDGE* corner = nullptr;
        // A corner is made only between edges of equal distance. In the branch that starts a new
        // piece it is therefore null, and there is nothing more to free than b.
        if (code == GK_CORNER_CONVEX && same && !(corner = make_corner_edge(p, b, t1, t2))) {
            gk_edge_free(b);
            return fail();
        }
        // A concave corner or a change of distance ends the piece, a convex corner is filled with
        // a corner edge, and a tangent join simply goes on. A closed square with four convex
        // corners and one distance becomes one piece of eight edges.
        if (code == GK_CORNER_CONCAVE || !same) {
            piece = new_piece(C, pieces);
            if (!piece || (std::fabs(db - x) > tol && !add_marker(R, piece, db))) {
                gk_edge_free(b);
                return fail();
            }
        } else if (corner) {
            if (!move_edge(piece, corner)) {
                gk_edge_free(corner);
                gk_edge_free(b);
                return fail();
            }
            p->corner = GK_CORNER_TANGENT;
        }
        if (!move_edge(piece, b)) {
            gk_edge_free(b);
            return fail();
        }
        p = b;
        dp = db;
    }
    // The join from the last edge back to the first is not met in the loop. A convex one gets its
    // corner at the end of the last piece, provided both edges have the same distance.
    if (gk_contour_update_closed(C)) {
        auto* first = gk_contour_first_edge(static_cast<GK_CONTOUR*>(pieces->first->data));
        GK_POINT t1{}, t2{};
        const int32_t code = gk_edge_convexity(p, first, &t1, &t2);
        if (code == GK_CORNER_CONVEX && std::fabs(dp - d_first) <= tol) {
            GK_EDGE* corner = make_corner_edge(p, first, t1, t2);
            if (!corner || !move_edge(piece, corner)) {
                gk_edge_free(corner);
                return fail();
            }
            p->corner = GK_CORNER_TANGENT;
        }
    }
    // The loop has emptied the list, so only the list itself is left to free.
    gk_list_delete(copies);
    finish_pieces(pieces);
    return pieces;
}

GK_LIST* gk_offset_edges(GK_LIST* pieces, double d, const GK_OFFSET_OPTIONS* options, GK_LIST* R)
{
    GK_LIST* out = gk_list_new();
    if (!pieces || !out) {
        gk_list_delete(out);
        free_contour_list(pieces);
        return nullptr;
    }
    const int32_t mode = options ? options->corner_mode : 0;
    const double gap = gk_offset_gap(d);
    bool failed_before = false;
    while (pieces->count > 0) {
        auto* piece = static_cast<GK_CONTOUR*>(gk_list_remove_first(pieces));
        // Only the size of the distance is used; the side follows from the direction of each edge.
        const double pd = std::fabs(marker_distance(R, piece, d));
        const int32_t r = offset_piece(piece, pd, mode);
        bool ok = r >= 0;
        // Once one piece had an edge that did not become a single curve, the pieces after it are
        // regrouped too, even when their own edges all did.
        if (ok && (r == 0 || failed_before)) {
            failed_before = true;
            // False also for a piece left empty, which is simply dropped.
            ok = gk_contour_regroup(piece, gap, out) || (piece->edges && piece->edges->count == 0);
        }
        if (ok && piece->edges->count == 0) {
            drop_marker(R, piece);
            gk_contour_free(piece);
            continue;
        }
        // The piece is in neither list at this point, so it is freed on its own before both lists.
        if (!ok || !gk_list_append(out, piece)) {
            gk_contour_free(piece);
            free_contour_list(pieces);
            free_contour_list(out);
            return nullptr;
        }
    }
    gk_list_delete(pieces);
    gk_contour_list_close_gaps(out, gap);
    return out;
}

bool gk_offset_join_variable(GK_LIST* pieces, bool closed, double x,
                             const GK_OFFSET_OPTIONS* options, GK_LIST* R)
{
    // Without markers there is one distance throughout and nothing to bridge. An effective
    // distance of zero or less is left alone as well.
    if (!pieces || !options || !options->markers || options->markers->count == 0 ||
        gk_offset_effective_distance(x, options) <= 0.0)
        return true;
    const int32_t mode = options->corner_mode;
    for (GK_NODE* n = pieces->first; n; n = n->next) {
        GK_NODE* next = n->next;
        // The last piece is followed by the first only in a closed contour, and only when there
        // are at least two, so that a piece is not joined to itself.
        if (!next && !(closed && pieces->count >= 2))
            break;
        if (!next)
            next = pieces->first;
        auto* A = static_cast<GK_CONTOUR*>(n->data);
        auto* B = static_cast<GK_CONTOUR*>(next->data);
        if (!add_transition(A, B, std::fabs(marker_distance(R, A, x)),
                            std::fabs(marker_distance(R, B, x)), mode))
            return false;
    }
    // Merging waits until all transitions are in, because it frees pieces and drops the markers
    // the first pass reads. After a merge n stays where it is, so a run of meeting pieces ends up
    // in its first one. The last piece is not merged into the first here.
    GK_NODE* n = pieces->first;
    while (n && n->next) {
        auto* a = static_cast<GK_CONTOUR*>(n->data);
        auto* b = static_cast<GK_CONTOUR*>(n->next->data);
        if (!ends_meet(a, b)) {
            n = n->next;
            continue;
        }
        gk_contour_append_contour(a, b);
        gk_list_remove(pieces, n->next);
        drop_marker(R, b);
        gk_contour_free(b);
    }
    return true;
}

void gk_offset_marker_list_free(GK_LIST* markers)
{
    gk_list_free(markers, gk_offset_marker_free);
}

GK_LIST* gk_offset_copy_edges(GK_CONTOUR* C, double x, const GK_LIST* M, GK_LIST* W)
{
    // The work keeps its cuts in std::vector, which can throw when memory runs out, so it runs
    // inside the guard with null as the fallback, the same value its other failures give.
    return gk_guarded<GK_LIST*>(nullptr, [&] { return offset_copy_edges_work(C, x, M, W); });
}
