#include "geomlib/gk_offset_direct_loop.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_linearc_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_corner_join.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One edge of C and its offset, ends in edge order.
struct Side {
    const GK_EDGE* source;
    GK_POINT start;  // of the offset
    GK_POINT end;
    GK_POINT t0;  // unit tangents of the source at its ends
    GK_POINT t1;
    GK_ARC arc;  // the offset record of an arc
    int32_t corner = GK_CORNER_UNKNOWN;
    double turn = 0.0;  // of the rounding arc after it, 0 for none
    bool cut = false;      // its concave corner with an arc is cut once built
    bool split = false;    // the offset is split at its corner into pieces
    bool beyond = false;   // an arc that collapsed: the arc beyond its centre
    GK_EDGE* edge = nullptr;      // the offset edge, once built
    GK_EDGE* rounding = nullptr;  // the rounding arc after it, once built
};

// What the corners are settled into: one loop, all cut or rounded, or
// pieces split where a concave corner cannot be cut and at the closing
// corner, as the front half of the offset and its corner join split them
// for the trim.
enum class Shape { Loop, Pieces };

// The side after side i, round the closing corner; without a division.
Side& next_side(std::vector<Side>& sides, size_t i)
{
    return sides[i + 1 < sides.size() ? i + 1 : 0];
}

GK_POINT right_of(const GK_POINT& p, const GK_POINT& t, double d)
{
    return GK_POINT{p.x + d * t.y, p.y - d * t.x};
}

double distance(const GK_POINT& a, const GK_POINT& b)
{
    return gk_point_distance(&a, &b);
}

// An arc whose radius is below d has no offset of its own: the arc beyond
// its centre between its moved ends keeps a piece connected, as the front
// half of the offset makes it, and the trim drops it again.
bool read_beyond(const GK_EDGE* e, double d, Side* s)
{
    GK_POINT q0{}, q1{};
    if (!gk_collapsed_arc_ends(e->curve, e->direction == -1 ? -d : d, &q0, &q1))
        return false;
    s->beyond = true;
    s->arc = *static_cast<const GK_ARC*>(e->curve->data);
    s->start = e->direction == 1 ? q0 : q1;
    s->end = e->direction == 1 ? q1 : q0;
    return true;
}

// The source edge and its offset's ends; false for anything but a line or
// a whole arc record that offsets to an arc of its own (or, for pieces, to
// the arc beyond its centre).
bool read_side(const GK_EDGE* e, double d, Shape shape, Side* s)
{
    const GK_CURVE* c = e->curve;
    if (!c || !c->data || std::abs(e->direction) != 1 || (e->flags & GK_EDGE_END_CAP))
        return false;
    GK_POINT p0{}, p1{}, r0{}, r1{};
    if (!gk_edge_start_eval(e, &p0, &r0) || !gk_edge_end_eval(e, &p1, &r1) ||
        !gk_vector_normalize(&r0, &s->t0))
        return false;
    // A line's tangent is the same at both ends.
    if (c->tag == GK_TAG_LINE)
        s->t1 = s->t0;
    else if (!gk_vector_normalize(&r1, &s->t1))
        return false;
    s->source = e;
    if (c->tag == GK_TAG_LINE) {
        s->start = right_of(p0, s->t0, d);
        s->end = right_of(p1, s->t1, d);
        return true;
    }
    const auto* arc = static_cast<const GK_ARC*>(c->data);
    if (c->tag != GK_TAG_ARC || arc->degenerate || !gk_exactly_equal(c->start.t, 0.0) ||
        !gk_exactly_equal(c->end.t, 1.0))
        return false;
    if (gk_offset_arc_collapses(e, d))
        return shape == Shape::Pieces && read_beyond(e, d, s);
    if (!gk_arc_data_offset(arc, e->direction == -1 ? -d : d, &s->arc) || s->arc.degenerate)
        return false;
    const GK_POINT a{s->arc.x0, s->arc.y0}, b{s->arc.x1, s->arc.y1};
    s->start = e->direction == 1 ? a : b;
    s->end = e->direction == 1 ? b : a;
    return true;
}

bool is_line(const Side& s)
{
    return s.source->curve->tag == GK_TAG_LINE;
}

// The crossing of two offset lines, a before b, within both and leaving
// each some length, no farther than d from a's end and b's start: the
// stretches cut off lie nearer than d to the other edge.
bool line_cut(const Side& a, const Side& b, double d, GK_POINT* at)
{
    const GK_POINT u{a.end.x - a.start.x, a.end.y - a.start.y};
    const GK_POINT v{b.end.x - b.start.x, b.end.y - b.start.y};
    const double cross = gk_vector_cross(&u, &v);
    if (gk_exactly_equal(cross, 0.0))
        return false;
    const GK_POINT w{b.start.x - a.start.x, b.start.y - a.start.y};
    const double ta = gk_vector_cross(&w, &v) / cross;
    const double tb = gk_vector_cross(&w, &u) / cross;
    const double us = gk_get_unit_scale();
    if (ta <= us || ta > 1.0 + us || tb < -us || tb >= 1.0 - us)
        return false;
    *at = GK_POINT{a.start.x + ta * u.x, a.start.y + ta * u.y};
    return distance(*at, a.end) <= d && distance(*at, b.start) <= d;
}

// The offset of a side as a record in edge order.
GK_LINE edge_line(const Side& s)
{
    return GK_LINE{s.start, s.end};
}

// An arc's own record, not its ends as met with its neighbours: at a small
// sweep the bulge through moved ends would be another circle.
GK_ARC edge_arc(const Side& s)
{
    const GK_ARC& a = s.arc;
    if (s.source->direction == 1)
        return a;
    return GK_ARC{a.x1, a.y1, -a.bulge, a.x0, a.y0, a.degenerate};
}

// The meetings of the offsets of a and b, at least one an arc, with their
// parameters (0 to 1 along each) on a and on b.
int side_hits(const Side& a, const Side& b, double* ta, double* tb, GK_POINT* p, int32_t* kinds,
              uint8_t* flags)
{
    if (is_line(a)) {
        const GK_LINE l = edge_line(a);
        const GK_ARC r = edge_arc(b);
        return gk_line_arc_intersect(&l, &r, ta, tb, p, kinds, flags);
    }
    const GK_ARC r = edge_arc(a);
    if (is_line(b)) {
        const GK_LINE l = edge_line(b);
        return gk_line_arc_intersect(&l, &r, tb, ta, p, kinds, flags);
    }
    const GK_ARC q = edge_arc(b);
    return gk_arc_arc_intersect(&r, &q, ta, tb, p, kinds, flags);
}

enum class Reach { Inside, Outside, Unsure };

// Where a parameter lies on a side's 0 to 1, leaving out a margin at the
// ends where rounding decides.
Reach reach_of(double t)
{
    const double m = 2.0 * gk_get_unit_scale();
    if (t >= 0.0 && t <= 1.0)
        return Reach::Inside;
    return t < -m || t > 1.0 + m ? Reach::Outside : Reach::Unsure;
}

enum class Cut { Made, None, Unsure };

bool inside_both(double ta, double tb)
{
    return reach_of(ta) == Reach::Inside && reach_of(tb) == Reach::Inside;
}

bool outside_either(double ta, double tb)
{
    return reach_of(ta) == Reach::Outside || reach_of(tb) == Reach::Outside;
}

// Two meetings of nearly tangent curves, one within both offsets and one
// beyond: the one within is their crossing, as the intersection's list form
// reconciles such a pair.
void settle_near_pair(int n, const double* ta, const double* tb, int32_t* kinds, uint8_t* flags)
{
    if (n != 2 || !flags[0] || !flags[1])
        return;
    for (int i = 0; i < 2; ++i) {
        if (inside_both(ta[i], tb[i]) && outside_either(ta[1 - i], tb[1 - i])) {
            kinds[i] = 1;
            flags[i] = 0;
        }
    }
}

// The cut of a concave corner with an arc, on the terms of the corner join:
// the meeting latest on a and earliest on b, a clean crossing within d of
// both ends that leaves each some length. Unsure where the meetings touch,
// nearly touch or lie at an end: the corner join's own search decides then.
Cut arc_cut(const Side& a, const Side& b, double d, GK_POINT* at)
{
    double ta[2], tb[2];
    GK_POINT p[2];
    int32_t kinds[2];
    uint8_t flags[2] = {0, 0};
    const int n = side_hits(a, b, ta, tb, p, kinds, flags);
    if (n < 0)
        return Cut::Unsure;
    settle_near_pair(n, ta, tb, kinds, flags);
    int best = -1;
    bool inside[2] = {false, false};
    for (int i = 0; i < n; ++i) {
        const Reach ra = reach_of(ta[i]), rb = reach_of(tb[i]);
        if (ra == Reach::Outside || rb == Reach::Outside)
            continue;
        if (ra == Reach::Unsure || rb == Reach::Unsure || kinds[i] != 1 || flags[i])
            return Cut::Unsure;
        inside[i] = true;
        if (best < 0 || ta[i] > ta[best])
            best = i;
    }
    if (best < 0)
        return Cut::None;
    for (int i = 0; i < n; ++i)
        if (inside[i] && tb[i] < tb[best])
            return Cut::None;
    const double us = gk_get_unit_scale();
    if (ta[best] <= us || tb[best] >= 1.0 - us || distance(p[best], a.end) > d ||
        distance(p[best], b.start) > d)
        return Cut::None;
    *at = p[best];
    return Cut::Made;
}

// Settles the corner after a: a rounding arc, a meeting halfway, a cut, or
// for pieces a split. `closing`: the corner between C's last and first edge.
bool settle_corner(Side& a, Side& b, double d, double shortest, Shape shape, bool closing)
{
    const double s = gk_vector_cross(&a.t1, &b.t0);
    const double c = gk_vector_dot(&a.t1, &b.t0);
    const int32_t code = gk_corner_code(s, c);
    if (code == GK_CORNER_UNKNOWN)
        return false;  // a cusp
    a.corner = code == GK_CORNER_CONVEX ? GK_CORNER_TANGENT : code;
    if (code == GK_CORNER_CONVEX && distance(a.end, b.start) > shortest) {
        a.turn = std::atan2(s, c);
        return true;
    }
    // The arcs beyond the centres of two arcs that collapse lie nearer than
    // d to C but at their ends, and the trim drops them: where they meet at
    // a corner, they meet halfway like a tangent joint, which keeps their
    // piece whole.
    const bool beyond = a.beyond && b.beyond;
    if (a.corner == GK_CORNER_CONCAVE && !beyond) {
        if (shape == Shape::Pieces && closing) {
            a.split = true;
            return true;
        }
        GK_POINT at{};
        bool made = false;
        if (!is_line(a) || !is_line(b) || a.beyond || b.beyond) {
            const Cut cut = a.beyond || b.beyond ? Cut::Unsure : arc_cut(a, b, d, &at);
            a.cut = cut == Cut::Unsure;
            if (a.cut)
                return true;
            made = cut == Cut::Made;
        } else {
            made = line_cut(a, b, d, &at);
        }
        if (!made) {
            a.split = shape == Shape::Pieces;
            return a.split;
        }
        a.end = at;
        b.start = at;
        return true;
    }
    GK_POINT m{};
    gk_point_midpoint(&a.end, &b.start, &m);
    a.end = m;
    b.start = m;
    return true;
}

// A line still runs its source's way after its corners were settled, and
// an arc of less than half a turn still turns its way round its centre:
// cuts at both its ends did not pass each other. One too short to keep is
// left for cleaning to drop, as it drops the others.
bool runs_on(const Side& s)
{
    if (is_line(s)) {
        const GK_POINT v{s.end.x - s.start.x, s.end.y - s.start.y};
        return gk_vector_dot(&v, &s.t0) > 0.0;
    }
    if (std::fabs(s.arc.bulge) >= 1.0)
        return true;
    GK_POINT c{};
    gk_arc_centre(&s.arc, &c);
    const GK_POINT a{s.start.x - c.x, s.start.y - c.y}, b{s.end.x - c.x, s.end.y - c.y};
    const bool left = (s.arc.bulge > 0.0) == (s.source->direction == 1);
    const double turn = gk_vector_cross(&a, &b);
    return left ? turn > 0.0 : turn < 0.0;
}

// The centre and radius of a side's offset arc: of the offset record, or of
// the arc beyond the centre of one that collapsed.
double arc_circle(const Side& s, double d, GK_POINT* centre)
{
    gk_arc_centre(&s.arc, centre);
    const double r = gk_arc_radius(&s.arc);
    return s.beyond ? d - r : r;
}

// A point taken radially onto the circle.
GK_POINT onto(const GK_POINT& p, const GK_POINT& c, double r)
{
    GK_POINT u{p.x - c.x, p.y - c.y};
    if (!gk_vector_normalize(&u, &u))
        return p;
    return GK_POINT{c.x + r * u.x, c.y + r * u.y};
}

// An offset arc whose ends moved to meet its neighbours keeps its circle:
// it is built between the ends taken onto the circle, and then given the
// ends themselves, which lie off it by no more than rounding and the sag of
// a meeting halfway. Its bulge through the moved ends, or a centre form
// through ends at different radii, would carry the move many times over
// into the radius at a small sweep.
GK_CURVE* offset_arc(const Side& s, double d, const GK_POINT& p0, const GK_POINT& p1)
{
    const GK_ARC& a = s.arc;
    const bool kept = gk_exactly_equal(p0.x, a.x0) && gk_exactly_equal(p0.y, a.y0) &&
                      gk_exactly_equal(p1.x, a.x1) && gk_exactly_equal(p1.y, a.y1);
    if (kept && !s.beyond)
        return gk_arc_new_bulge(&p0, &p1, a.bulge);
    GK_POINT c{};
    const double r = arc_circle(s, d, &c);
    const GK_POINT q0 = onto(p0, c, r), q1 = onto(p1, c, r);
    GK_CURVE* arc = gk_arc_new_centre_points(&c, &q0, &q1, a.bulge > 0.0 ? 1 : -1);
    if (!arc || arc->tag != GK_TAG_ARC || !gk_exactly_equal(arc->end.t, 1.0)) {
        gk_curve_free(arc);
        return nullptr;
    }
    auto* rec = static_cast<GK_ARC*>(arc->data);
    rec->x0 = p0.x;
    rec->y0 = p0.y;
    rec->x1 = p1.x;
    rec->y1 = p1.y;
    gk_curve_update_box(arc);
    return arc;
}

GK_CURVE* offset_curve(const Side& s, double d)
{
    const bool forward = s.source->direction == 1;
    const GK_POINT& p0 = forward ? s.start : s.end;
    const GK_POINT& p1 = forward ? s.end : s.start;
    GK_CURVE* c = is_line(s) ? gk_line_new(&p0, &p1) : offset_arc(s, d, p0, p1);
    if (c)
        c->user = s.source->curve->user;
    return c;
}

GK_EDGE* new_edge(GK_CURVE* curve, int32_t direction)
{
    GK_EDGE* e = curve ? gk_edge_new(nullptr, curve, direction) : nullptr;
    if (!e)
        gk_curve_free(curve);
    return e;
}

// The side's offset edge and the rounding arc after it, as the offset's
// pieces would carry them.
bool make_side_edges(Side& s, const Side& next, double d)
{
    s.edge = new_edge(offset_curve(s, d), s.source->direction);
    if (!s.edge)
        return false;
    s.edge->origin = s.source->origin ? s.source->origin : const_cast<GK_EDGE*>(s.source);
    s.edge->flags = s.source->flags;
    s.edge->corner = s.corner;
    std::memcpy(s.edge->reserved, s.source->reserved, sizeof(s.edge->reserved));
    if (s.turn <= 0.0)
        return true;
    s.rounding = new_edge(gk_arc_new_bulge(&s.end, &next.start, std::tan(s.turn / 4.0)), 1);
    if (!s.rounding)
        return false;
    s.rounding->corner = GK_CORNER_TANGENT;
    s.rounding->flags = gk_corner_edge_flags(s.source->flags, next.source->flags);
    return true;
}

void free_side_edges(std::vector<Side>& sides)
{
    for (Side& s : sides) {
        gk_edge_free(s.edge);
        gk_edge_free(s.rounding);
        s.edge = nullptr;
        s.rounding = nullptr;
    }
}

// Cuts the concave corners that have an arc as the corner join cuts them;
// one it cannot cut splits the pieces there, or leaves no loop.
bool cut_arc_corners(std::vector<Side>& sides, double d, Shape shape)
{
    GK_LIST* hits = gk_list_new();
    bool ok = hits != nullptr;
    for (size_t i = 0; i < sides.size() && ok; ++i) {
        Side& a = sides[i];
        if (!a.cut || gk_offset_cut_concave_corner(a.edge, next_side(sides, i).edge,
                                                   d, hits))
            continue;
        a.split = true;
        ok = shape == Shape::Pieces;
    }
    gk_list_free(hits, gk_intersection_free);
    return ok;
}

// A contour of the edges, their box and closed flag worked out; null (the
// list freed) when it cannot be made.
GK_CONTOUR* contour_of(GK_LIST* edges, const GK_CONTOUR* C)
{
    GK_CONTOUR* c = gk_contour_new(nullptr, edges);
    if (!c) {
        gk_list_free(edges, gk_edge_free);
        return nullptr;
    }
    c->origin = C->origin ? C->origin : const_cast<GK_CONTOUR*>(C);
    return c;
}

bool take(GK_LIST* edges, GK_EDGE*& e)
{
    if (e && !gk_list_append(edges, e))
        return false;
    e = nullptr;
    return true;
}

// Moves the sides' edges into contours, a new one after each split.
GK_LIST* assemble(std::vector<Side>& sides, const GK_CONTOUR* C)
{
    GK_LIST* out = gk_list_new();
    GK_LIST* edges = nullptr;
    bool ok = out != nullptr;
    for (size_t i = 0; i < sides.size() && ok; ++i) {
        Side& s = sides[i];
        ok = (edges || (edges = gk_list_new())) && take(edges, s.edge) && take(edges, s.rounding);
        if (ok && (s.split || i + 1 == sides.size())) {
            GK_CONTOUR* piece = contour_of(edges, C);
            edges = nullptr;
            ok = piece && gk_list_append(out, piece);
            if (!ok)
                gk_contour_free(piece);
        }
    }
    if (!ok) {
        gk_list_free(edges, gk_edge_free);
        gk_list_free(out, gk_contour_free);
        free_side_edges(sides);
        return nullptr;
    }
    return out;
}

// The sides of C's offset by d with their corners settled, or none.
std::vector<Side> settled_sides(GK_CONTOUR* C, double d, Shape shape)
{
    std::vector<Side> sides;
    sides.reserve(static_cast<size_t>(C->edges->count));
    for (const GK_NODE* n = C->edges->first; n; n = n->next)
        if (!read_side(static_cast<const GK_EDGE*>(n->data), d, shape, &sides.emplace_back()))
            return {};
    // What cleaning would drop as too short.
    const double shortest = 100.0 * gk_get_tolerance();
    for (size_t i = 0; i < sides.size(); ++i)
        if (!settle_corner(sides[i], next_side(sides, i), d, shortest, shape,
                           i + 1 == sides.size()))
            return {};
    for (const Side& s : sides)
        if (!runs_on(s))
            return {};
    return sides;
}

GK_LIST* offset_sides(GK_CONTOUR* C, double d, Shape shape)
{
    if (!C || !C->closed || !C->edges || C->edges->count < 2 || !(d > 0.0))
        return nullptr;
    std::vector<Side> sides = settled_sides(C, d, shape);
    if (sides.empty())
        return nullptr;
    bool ok = true;
    for (size_t i = 0; i < sides.size() && ok; ++i)
        ok = make_side_edges(sides[i], next_side(sides, i), d);
    if (!ok || !cut_arc_corners(sides, d, shape)) {
        free_side_edges(sides);
        return nullptr;
    }
    return assemble(sides, C);
}

}  // namespace

GK_CONTOUR* gk_offset_direct_loop(GK_CONTOUR* C, double d)
{
    if (!C || !C->edges)
        return nullptr;
    // Arcs that collapse are common where an inward offset meets a nose:
    // told before any work.
    for (const GK_NODE* n = C->edges->first; n; n = n->next)
        if (gk_offset_arc_collapses(static_cast<const GK_EDGE*>(n->data), d))
            return nullptr;
    GK_LIST* one = offset_sides(C, d, Shape::Loop);
    auto* loop = one ? static_cast<GK_CONTOUR*>(gk_list_remove_first(one)) : nullptr;
    gk_list_free(one, gk_contour_free);
    return loop;
}

GK_LIST* gk_offset_direct_pieces(GK_CONTOUR* C, double d)
{
    return offset_sides(C, d, Shape::Pieces);
}
