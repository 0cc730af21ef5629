#include "geomlib/gk_offset_direct_loop.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_linearc_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_corner_join.h"
#include "geomlib/gk_offset_simple_loop.h"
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
    bool cut = false;   // its concave corner with an arc is cut once built
    GK_EDGE* edge = nullptr;  // the offset edge, once built
};

GK_POINT right_of(const GK_POINT& p, const GK_POINT& t, double d)
{
    return GK_POINT{p.x + d * t.y, p.y - d * t.x};
}

GK_POINT midpoint(const GK_POINT& a, const GK_POINT& b)
{
    return GK_POINT{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

double distance(const GK_POINT& a, const GK_POINT& b)
{
    return gk_point_distance(&a, &b);
}

// The source edge and its offset's ends; false for anything but a line or
// a whole arc record that offsets to an arc of its own.
bool read_side(const GK_EDGE* e, double d, Side* s)
{
    const GK_CURVE* c = e->curve;
    if (!c || !c->data || std::abs(e->direction) != 1 || (e->flags & GK_EDGE_END_CAP))
        return false;
    GK_POINT p0{}, p1{}, r0{}, r1{};
    if (!gk_edge_start_eval(e, &p0, &r0) || !gk_edge_end_eval(e, &p1, &r1) ||
        !gk_vector_normalize(&r0, &s->t0) || !gk_vector_normalize(&r1, &s->t1))
        return false;
    s->source = e;
    if (c->tag == GK_TAG_LINE) {
        s->start = right_of(p0, s->t0, d);
        s->end = right_of(p1, s->t1, d);
        return true;
    }
    const auto* arc = static_cast<const GK_ARC*>(c->data);
    if (c->tag != GK_TAG_ARC || arc->degenerate || c->start.t != 0.0 || c->end.t != 1.0 ||
        !gk_arc_data_offset(arc, e->direction == -1 ? -d : d, &s->arc) || s->arc.degenerate)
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
    if (cross == 0.0)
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

// Settles the corner after a: a rounding arc, a meeting halfway, or a cut.
bool settle_corner(Side& a, Side& b, double d, double shortest)
{
    const double s = gk_vector_cross(&a.t1, &b.t0);
    const double c = gk_vector_dot(&a.t1, &b.t0);
    if (s > GK_CORNER_ANGLE_EPS) {
        a.corner = GK_CORNER_TANGENT;
        if (distance(a.end, b.start) > shortest) {
            a.turn = std::atan2(s, c);
            return true;
        }
    } else if (std::fabs(s) >= GK_CORNER_ANGLE_EPS || c >= 0.0) {
        a.corner = s >= -GK_CORNER_ANGLE_EPS ? GK_CORNER_TANGENT : GK_CORNER_CONCAVE;
    } else {
        return false;  // a cusp
    }
    if (a.corner == GK_CORNER_CONCAVE) {
        GK_POINT at{};
        if (!is_line(a) || !is_line(b)) {
            const Cut cut = arc_cut(a, b, d, &at);
            a.cut = cut == Cut::Unsure;
            if (cut != Cut::Made)
                return cut == Cut::Unsure;
        } else if (!line_cut(a, b, d, &at)) {
            return false;
        }
        a.end = at;
        b.start = at;
        return true;
    }
    const GK_POINT m = midpoint(a.end, b.start);
    a.end = m;
    b.start = m;
    return true;
}

// A line still runs its source's way after its corners were settled; one
// too short to keep is left for cleaning to drop, as it drops the others.
bool runs_on(const Side& s)
{
    const GK_POINT v{s.end.x - s.start.x, s.end.y - s.start.y};
    return !is_line(s) || gk_vector_dot(&v, &s.t0) > 0.0;
}

// An offset arc whose ends moved to meet its neighbours keeps its centre: at
// a small sweep its bulge would carry the move many times over into the
// radius. (Ends on one point would make the centre form a full circle.)
GK_CURVE* offset_arc(const Side& s, const GK_POINT& p0, const GK_POINT& p1)
{
    const GK_ARC& a = s.arc;
    const bool kept = p0.x == a.x0 && p0.y == a.y0 && p1.x == a.x1 && p1.y == a.y1;
    if (kept || distance(p0, p1) <= 1000.0 * gk_get_tolerance())
        return gk_arc_new_bulge(&p0, &p1, a.bulge);
    GK_POINT centre{};
    gk_arc_centre(&a, &centre);
    return gk_arc_new_centre_points(&centre, &p0, &p1, a.bulge > 0.0 ? 1 : -1);
}

GK_CURVE* offset_curve(const Side& s)
{
    const bool forward = s.source->direction == 1;
    const GK_POINT& p0 = forward ? s.start : s.end;
    const GK_POINT& p1 = forward ? s.end : s.start;
    GK_CURVE* c = is_line(s) ? gk_line_new(&p0, &p1) : offset_arc(s, p0, p1);
    if (c)
        c->user = s.source->curve->user;
    return c;
}

bool append_edge(GK_LIST* edges, GK_CURVE* curve, int32_t direction, GK_EDGE** out)
{
    GK_EDGE* e = curve ? gk_edge_new(nullptr, curve, direction) : nullptr;
    if (!e || !gk_list_append(edges, e)) {
        if (e)
            gk_edge_free(e);
        else
            gk_curve_free(curve);
        return false;
    }
    *out = e;
    return true;
}

// The offset edge of a side, and its rounding arc when it has one, as the
// offset's pieces would carry them.
bool append_side(GK_LIST* edges, Side& s, const Side& next)
{
    GK_EDGE*& e = s.edge;
    if (!append_edge(edges, offset_curve(s), s.source->direction, &e))
        return false;
    e->origin = s.source->origin ? s.source->origin : const_cast<GK_EDGE*>(s.source);
    e->flags = s.source->flags;
    e->corner = s.corner;
    std::memcpy(e->reserved, s.source->reserved, sizeof(e->reserved));
    if (s.turn <= 0.0)
        return true;
    GK_EDGE* r = nullptr;
    if (!append_edge(edges, gk_arc_new_bulge(&s.end, &next.start, std::tan(s.turn / 4.0)), 1,
                     &r))
        return false;
    r->corner = GK_CORNER_TANGENT;
    const uint32_t a = s.source->flags, b = next.source->flags;
    r->flags = (a & 1u) && (b & 1u) ? 1u : ((a & 2u) || (b & 2u)) ? 2u : 0u;
    return true;
}

// Cuts the concave corners that have an arc as the corner join cuts them.
bool cut_arc_corners(std::vector<Side>& sides, double d)
{
    GK_LIST* hits = gk_list_new();
    bool ok = hits != nullptr;
    for (size_t i = 0; i < sides.size() && ok; ++i)
        ok = !sides[i].cut || gk_offset_cut_concave_corner(sides[i].edge,
                                                           sides[(i + 1) % sides.size()].edge,
                                                           d, hits);
    gk_list_free(hits, gk_intersection_free);
    return ok;
}

GK_CONTOUR* build(std::vector<Side>& sides, const GK_CONTOUR* C, double d)
{
    GK_LIST* edges = gk_list_new();
    bool ok = edges != nullptr;
    for (size_t i = 0; i < sides.size() && ok; ++i)
        ok = append_side(edges, sides[i], sides[(i + 1) % sides.size()]);
    GK_CONTOUR* loop = ok ? gk_contour_new(nullptr, edges) : nullptr;
    if (!loop) {
        gk_list_free(edges, gk_edge_free);
        return nullptr;
    }
    if (!cut_arc_corners(sides, d)) {
        gk_contour_free(loop);
        return nullptr;
    }
    gk_contour_update_box(loop);
    gk_contour_update_closed(loop);
    loop->origin = C->origin ? C->origin : const_cast<GK_CONTOUR*>(C);
    return loop;
}

}  // namespace

GK_CONTOUR* gk_offset_direct_loop(GK_CONTOUR* C, double d)
{
    if (!C || !C->closed || !C->edges || C->edges->count < 2 || !(d > 0.0))
        return nullptr;
    // Arcs that collapse are common where an inward offset meets a nose:
    // told before any work.
    for (const GK_NODE* n = C->edges->first; n; n = n->next)
        if (gk_offset_arc_collapses(static_cast<const GK_EDGE*>(n->data), d))
            return nullptr;
    std::vector<Side> sides(static_cast<size_t>(C->edges->count));
    size_t k = 0;
    for (const GK_NODE* n = C->edges->first; n; n = n->next, ++k)
        if (!read_side(static_cast<const GK_EDGE*>(n->data), d, &sides[k]))
            return nullptr;
    // What cleaning would drop as too short.
    const double shortest = 100.0 * gk_get_tolerance();
    for (size_t i = 0; i < sides.size(); ++i)
        if (!settle_corner(sides[i], sides[(i + 1) % sides.size()], d, shortest))
            return nullptr;
    for (const Side& s : sides)
        if (!runs_on(s))
            return nullptr;
    return build(sides, C, d);
}
