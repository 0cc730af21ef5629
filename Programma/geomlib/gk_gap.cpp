#include "geomlib/gk_gap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_linearc_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

namespace {

// Gaps at or below this are already closed, whatever the caller's gap.
constexpr double kClosedGap = 1e-6;
// Merging neighbours: tangents must agree within these.
constexpr double kMergeDot = 1e-6;
constexpr double kMergeCross = 0.000174532925199433;

GK_EDGE* edge_of(const GK_NODE* node)
{
    return static_cast<GK_EDGE*>(node->data);
}

GK_POINT curve_point(const GK_CURVE* c, const GK_PARAM& p)
{
    GK_POINT out{0.0, 0.0};
    gk_curve_point_at(c, &p, &out);
    return out;
}


GK_POINT start_of(const GK_EDGE* e)
{
    GK_POINT p{0.0, 0.0};
    gk_edge_start_point(e, &p);
    return p;
}

GK_POINT end_of(const GK_EDGE* e)
{
    GK_POINT p{0.0, 0.0};
    gk_edge_end_point(e, &p);
    return p;
}

// Unit tangent in edge direction at its start or end; (0, 0) when it vanishes.
GK_POINT unit_tangent(const GK_EDGE* e, bool at_end)
{
    GK_POINT t{0.0, 0.0};
    const GK_PARAM& p = at_end ? gk_edge_end_param(e) : gk_edge_start_param(e);
    if (!gk_curve_tangent_at(e->curve, &p, &t))
        return GK_POINT{0.0, 0.0};
    if (e->direction == -1)
        t = GK_POINT{-t.x, -t.y};
    GK_POINT u{0.0, 0.0};
    return gk_vector_normalize(&t, &u) ? u : GK_POINT{0.0, 0.0};
}

double distance(const GK_POINT& a, const GK_POINT& b)
{
    return gk_point_distance(&a, &b);
}

GK_POINT midpoint(const GK_POINT& a, const GK_POINT& b)
{
    return GK_POINT{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// Moves the data of `from` into `into` (which keeps its user word) and frees
// what `into` held.
void install(GK_CURVE* into, GK_CURVE* from)
{
    std::swap(into->tag, from->tag);
    std::swap(into->data, from->data);
    std::swap(into->box, from->box);
    std::swap(into->start, from->start);
    std::swap(into->end, from->end);
    gk_curve_free(from);
}

// An arc through its new ends and its own middle point, anything else a line.
GK_CURVE* rebuilt_through_middle(const GK_CURVE* c, const GK_POINT& s, const GK_POINT& e)
{
    GK_POINT m;
    if (c->tag == GK_TAG_ARC && gk_curve_mid_point(c, &m)) {
        if (GK_CURVE* arc = gk_arc_new_3points(&s, &m, &e))
            return arc;
    }
    return gk_line_new(&s, &e);
}

// Rebuilds the edge's curve from s to e (in edge order); direction +1. A
// line becomes the new line in place.
void rebuild_edge(GK_EDGE* edge, const GK_POINT& s, const GK_POINT& e)
{
    if (edge->curve->tag == GK_TAG_LINE) {
        GK_CURVE* c = edge->curve;
        auto* line = static_cast<GK_LINE*>(c->data);
        gk_line_data_set(&s, &e, line);
        c->start = GK_PARAM{0.0, 1};
        c->end = GK_PARAM{1.0, 2};
        gk_line_box(line, 0.0, 1.0, &c->box);
        edge->direction = 1;
        return;
    }
    GK_CURVE* c = rebuilt_through_middle(edge->curve, s, e);
    if (!c)
        return;
    gk_edge_replace_curve(edge, c);
    edge->direction = 1;
}

// Lengths below this ratio to each other make the longer edge take the gap alone.
constexpr double kMuchLonger = 10.0;

void meet_at(GK_EDGE* a, GK_EDGE* b, const GK_POINT& meet)
{
    const GK_POINT sa = start_of(a);
    const GK_POINT eb = end_of(b);
    rebuild_edge(a, sa, meet);
    rebuild_edge(b, meet, eb);
}

// --- Joining two curves exactly ----------------------------------------------------

// One curve of a join: where its joint and its far end are.
struct JoinSide {
    GK_CURVE* curve;
    bool joint_at_curve_end;
    GK_POINT joint;
    GK_POINT far;
};

GK_POINT joint_of(const GK_CURVE* c, bool joint_at_curve_end)
{
    return curve_point(c, joint_at_curve_end ? c->end : c->start);
}

JoinSide join_side(GK_CURVE* c, bool joint_at_curve_end, const GK_POINT& joint)
{
    return JoinSide{c, joint_at_curve_end, joint,
                    curve_point(c, joint_at_curve_end ? c->start : c->end)};
}

// Unit tangent at the joint in curve order; (0, 0) when it vanishes.
GK_POINT joint_tangent(const JoinSide& s)
{
    GK_POINT t{0.0, 0.0}, u{0.0, 0.0};
    const GK_PARAM& p = s.joint_at_curve_end ? s.curve->end : s.curve->start;
    if (!gk_curve_tangent_at(s.curve, &p, &t) || !gk_vector_normalize(&t, &u))
        return GK_POINT{0.0, 0.0};
    return u;
}

// Redefines the line so that its own limits map to its far end and the new joint.
void move_line_joint(const JoinSide& s, const GK_POINT& joint)
{
    GK_CURVE* c = s.curve;
    auto* line = static_cast<GK_LINE*>(c->data);
    const GK_POINT ps = s.joint_at_curve_end ? s.far : joint;
    const GK_POINT pe = s.joint_at_curve_end ? joint : s.far;
    const double t0 = c->start.t;
    const double t1 = c->end.t;
    if (t1 - t0 <= gk_get_unit_scale()) {
        line->start = ps;
        line->end = pe;
        c->start = GK_PARAM{0.0, 1};
        c->end = GK_PARAM{1.0, 2};
    } else {
        const GK_POINT d{(pe.x - ps.x) / (t1 - t0), (pe.y - ps.y) / (t1 - t0)};
        line->start = GK_POINT{ps.x - t0 * d.x, ps.y - t0 * d.y};
        line->end = GK_POINT{line->start.x + d.x, line->start.y + d.y};
    }
    gk_curve_update_box(c);
}

// The arc from its far end, keeping its tangent there, to the new joint, in
// the curve's own order; null when it cannot be built.
GK_CURVE* arc_to_joint(const JoinSide& s, const GK_POINT& joint)
{
    GK_POINT far = s.far;
    GK_POINT t{0.0, 0.0};
    if (s.joint_at_curve_end) {
        if (!gk_curve_tangent_at(s.curve, &s.curve->start, &t))
            return nullptr;
        return gk_arc_new_tangent(&far, &t, &joint);
    }
    if (!gk_curve_tangent_at(s.curve, &s.curve->end, &t))
        return nullptr;
    return gk_arc_new_end_tangent(&joint, &far, &t);
}

// Of two candidates, the one nearer to both joints together.
GK_POINT nearer_to_joints(const GK_POINT& c0, const GK_POINT& c1, const GK_POINT& j0,
                          const GK_POINT& j1)
{
    const double d0 = distance(c0, j0) + distance(c0, j1);
    const double d1 = distance(c1, j0) + distance(c1, j1);
    return d1 < d0 ? c1 : c0;
}

// A join never moves an end further than the gap it closes: a meeting
// point farther from either joint falls back to the middle of the joints.
GK_POINT within_gap(const GK_POINT& meet, const JoinSide& A, const JoinSide& B)
{
    const double gap = distance(A.joint, B.joint);
    if (distance(meet, A.joint) <= gap && distance(meet, B.joint) <= gap)
        return meet;
    return midpoint(A.joint, B.joint);
}

bool join_lines(const JoinSide& A, const JoinSide& B)
{
    const GK_POINT& p0 = A.far;
    const GK_POINT& p1 = A.joint;
    const GK_POINT& q0 = B.joint;
    const GK_POINT& q1 = B.far;
    const double scale = gk_get_unit_scale();
    GK_POINT da, db, u{0.0, 0.0}, v{0.0, 0.0};
    gk_point_sub(&p1, &p0, &da);
    gk_point_sub(&q1, &q0, &db);
    gk_vector_normalize(&da, &u);
    gk_vector_normalize(&db, &v);
    const double s = std::fabs(gk_vector_cross(&u, &v));
    GK_POINT meet;
    double ta = 0.0, tb = 0.0;
    int32_t kind = 0;
    GK_POINT hit;
    if (s <= scale && gk_vector_dot(&u, &v) < 0.0) {
        meet = midpoint(q0, p1);
    } else if (s > 0.001 && gk_line_line_intersect(static_cast<const GK_LINE*>(A.curve->data),
                                                   static_cast<const GK_LINE*>(B.curve->data), &ta,
                                                   &tb, &hit, &kind, nullptr) == 1) {
        meet = hit;
    } else {
        const double la = distance(p0, p1);
        const double lb = distance(q0, q1);
        const double lambda = la + lb > 0.0 ? la / (la + lb) : 0.5;
        meet =
            GK_POINT{(1.0 - lambda) * p0.x + lambda * q1.x, (1.0 - lambda) * p0.y + lambda * q1.y};
    }
    meet = within_gap(meet, A, B);
    move_line_joint(A, meet);
    move_line_joint(B, meet);
    return true;
}

bool join_line_arc(const JoinSide& L, const JoinSide& C)
{
    const double scale = gk_get_unit_scale();
    GK_POINT d, u{0.0, 0.0};
    gk_point_sub(&L.joint, &L.far, &d);
    gk_vector_normalize(&d, &u);
    const GK_POINT t = joint_tangent(C);
    GK_POINT meet = L.joint;
    double tl[2], ta[2];
    GK_POINT hits[2];
    int32_t kinds[2];
    const auto* line = static_cast<const GK_LINE*>(L.curve->data);
    const auto* arc = static_cast<const GK_ARC*>(C.curve->data);
    if (std::fabs(gk_vector_cross(&u, &t)) > scale &&
        gk_line_arc_intersect(line, arc, tl, ta, hits, kinds, nullptr) == 2) {
        meet = nearer_to_joints(hits[0], hits[1], L.joint, C.joint);
    } else {
        const double c = gk_vector_dot(&u, &t);
        if (std::fabs(c) < 1.0 - scale) {
            GK_POINT ap;
            gk_point_sub(&C.joint, &L.far, &ap);
            const double s = gk_vector_dot(&u, &ap);
            const double g = gk_vector_dot(&t, &ap);
            GK_POINT c0, c1;
            gk_point_add_scaled(&L.far, &u, (s + g) / (1.0 + c), &c0);
            gk_point_add_scaled(&L.far, &u, (s - g) / (1.0 - c), &c1);
            meet = nearer_to_joints(c0, c1, L.joint, C.joint);
        }
    }
    meet = within_gap(meet, L, C);
    GK_CURVE* rebuilt = arc_to_joint(C, meet);
    if (!rebuilt)
        return false;
    if (distance(meet, L.joint) > 0.0)
        move_line_joint(L, meet);
    install(C.curve, rebuilt);
    return true;
}

// Meeting point of two arcs whose joint tangents run the same way: the
// midpoint of the joints taken radially onto the larger circle.
GK_POINT tangent_meeting(const JoinSide& A, const JoinSide& B)
{
    const GK_POINT mid = midpoint(A.joint, B.joint);
    double ra = 0.0, rb = 0.0;
    const bool has_a = gk_arc_get_radius(A.curve, &ra);
    const bool has_b = gk_arc_get_radius(B.curve, &rb);
    if (!has_a && !has_b)
        return mid;
    const GK_CURVE* larger = (has_a && (!has_b || ra >= rb)) ? A.curve : B.curve;
    const double r = larger == A.curve ? ra : rb;
    GK_POINT centre, radial, unit;
    if (!gk_arc_get_centre(larger, &centre))
        return mid;
    gk_point_sub(&mid, &centre, &radial);
    if (!gk_vector_normalize(&radial, &unit))
        return mid;
    return GK_POINT{centre.x + r * unit.x, centre.y + r * unit.y};
}

bool join_arcs(const JoinSide& A, const JoinSide& B)
{
    const double scale = gk_get_unit_scale();
    const auto* a = static_cast<const GK_ARC*>(A.curve->data);
    const auto* b = static_cast<const GK_ARC*>(B.curve->data);
    const GK_POINT ta = joint_tangent(A);
    const GK_POINT tb = joint_tangent(B);
    const double cross = std::fabs(gk_vector_cross(&ta, &tb));
    const double dot = gk_vector_dot(&ta, &tb);
    double pa[2], pb[2];
    GK_POINT hits[2];
    int32_t kinds[2];
    GK_POINT meet = midpoint(A.joint, B.joint);
    const bool regular = !a->degenerate && !b->degenerate;
    if (regular && cross > scale && gk_arc_arc_intersect(a, b, pa, pb, hits, kinds, nullptr) == 2)
        meet = nearer_to_joints(hits[0], hits[1], A.joint, B.joint);
    else if (cross <= scale && dot > 0.0)
        meet = tangent_meeting(A, B);
    meet = within_gap(meet, A, B);
    GK_CURVE* ra = arc_to_joint(A, meet);
    GK_CURVE* rb = ra ? arc_to_joint(B, meet) : nullptr;
    if (!ra || !rb) {
        gk_curve_free(ra);
        return false;
    }
    install(A.curve, ra);
    install(B.curve, rb);
    return true;
}

bool joinable(const GK_CURVE* c)
{
    return c->data && (c->tag == GK_TAG_LINE || c->tag == GK_TAG_ARC);
}

// Joins the joint ja of line or arc A to the joint jb of B.
bool join_at(GK_CURVE* A, int a, GK_CURVE* B, int b, const GK_POINT& ja, const GK_POINT& jb)
{
    // Ends that already coincide are kept as they are.
    if (gk_exactly_equal(ja.x, jb.x) && gk_exactly_equal(ja.y, jb.y))
        return true;
    const JoinSide sa = join_side(A, a != -1, ja);
    const JoinSide sb = join_side(B, b == -1, jb);
    const bool line_a = A->tag == GK_TAG_LINE;
    const bool line_b = B->tag == GK_TAG_LINE;
    if (line_a && line_b)
        return join_lines(sa, sb);
    if (line_a)
        return join_line_arc(sa, sb);
    if (line_b)
        return join_line_arc(sb, sa);
    return join_arcs(sa, sb);
}

// --- Cleaning -----------------------------------------------------------------------------

bool centres_close(const GK_CURVE* r, const GK_CURVE* s, double t)
{
    GK_POINT cr, cs;
    double rr = 0.0, rs = 0.0;
    if (!gk_arc_get_centre(r, &cr) || !gk_arc_get_centre(s, &cs) || !gk_arc_get_radius(r, &rr) ||
        !gk_arc_get_radius(s, &rs))
        return false;
    return distance(cr, cs) < t && std::fabs(rr - rs) < t;
}

// The lengths of the two curves a merge walk looks at, each worked out once
// while its curve stays unchanged.
class WalkLengths {
public:
    double of(const GK_CURVE* c)
    {
        for (Known& k : known_)
            if (k.curve == c)
                return k.length;
        known_[oldest_] = Known{c, gk_curve_length(c)};
        const double length = known_[oldest_].length;
        oldest_ = 1 - oldest_;
        return length;
    }
    // Whether the curve is longer than t.
    bool longer(const GK_CURVE* c, double t) { return gk_curve_length_floor(c) > t || of(c) > t; }
    // Curves were changed or freed: an address may come back for another.
    void forget() { known_ = {}; }

private:
    struct Known {
        const GK_CURVE* curve = nullptr;
        double length = 0.0;
    };
    std::array<Known, 2> known_{};
    int oldest_ = 0;
};

bool mergeable(const GK_EDGE* r, const GK_EDGE* s, double t, WalkLengths& lengths)
{
    if (r->flags != s->flags)
        return false;
    if (lengths.longer(r->curve, t) && lengths.longer(s->curve, t))
        return false;
    const bool lines = r->curve->tag == GK_TAG_LINE && s->curve->tag == GK_TAG_LINE;
    const bool arcs = r->curve->tag == GK_TAG_ARC && s->curve->tag == GK_TAG_ARC &&
                      centres_close(r->curve, s->curve, t);
    if (!lines && !arcs)
        return false;
    if (distance(end_of(r), start_of(s)) > t)
        return false;
    const GK_POINT tr = unit_tangent(r, true);
    const GK_POINT ts = unit_tangent(s, false);
    return 1.0 - gk_vector_dot(&tr, &ts) < kMergeDot &&
           std::fabs(gk_vector_cross(&tr, &ts)) < kMergeCross;
}

GK_CURVE* merged_curve(const GK_EDGE* r, const GK_EDGE* s)
{
    const GK_POINT a = start_of(r);
    const GK_POINT b = end_of(s);
    if (r->curve->tag == GK_TAG_LINE)
        return gk_line_new(&a, &b);
    const GK_CURVE* longer =
        gk_curve_length(r->curve) >= gk_curve_length(s->curve) ? r->curve : s->curve;
    GK_POINT m;
    if (!gk_curve_mid_point(longer, &m))
        return nullptr;
    return gk_arc_new_3points(&a, &m, &b);
}

// gk_curve_is_short, saying whether it straightened a short arc in place.
bool short_or_straightened(GK_CURVE* curve, double t, bool* straightened)
{
    if (!curve || !curve->data)
        return false;
    if (curve->tag == GK_TAG_LINE)
        return gk_curve_length(curve) <= t;
    if (curve->tag != GK_TAG_ARC)
        return false;
    auto* arc = static_cast<GK_ARC*>(curve->data);
    // An arc of half a turn or less lies within the circle on its chord, so
    // its chord is no shorter than its box is wide or high.
    const GK_BOX& box = curve->box;
    const double extent = std::max(box.xmax - box.xmin, box.ymax - box.ymin);
    if (std::fabs(arc->bulge) <= 1.0 && extent > t * (1.0 + GK_ROUNDING_SLACK))
        return false;
    const GK_POINT p0 = curve_point(curve, curve->start);
    const GK_POINT p1 = curve_point(curve, curve->end);
    const double c = distance(p0, p1);
    if (c > t)
        return false;
    // The bulge's size, not its sign: a clockwise arc is no shorter than a
    // counter-clockwise one.
    const double sweep =
        arc->degenerate ? 0.0 : gk_arc_sweep_between(arc, curve->start.t, curve->end.t);
    const double w = std::fabs(std::tan(sweep / 4.0));
    const double tol = gk_get_tolerance();
    if (c * w <= (1.0 - w * w) * tol)
        return true;
    if (c * w > 2.0 * tol)
        return false;
    *arc = GK_ARC{p0.x, p0.y, 0.0, p1.x, p1.y, arc->degenerate};
    *straightened = true;
    curve->start = GK_PARAM{0.0, 0};
    curve->end = GK_PARAM{1.0, 1};
    gk_curve_update_box(curve);
    return false;
}

// The edges after the joints that dropping short edges moved, in list
// order; a merge or a straightening keeps every joint where it was. The
// walk drops edges in order, so an edge dropped after the one before it
// went is the last one noted.
class MovedJoints {
public:
    void dropped(const GK_EDGE* e, const GK_NODE* next)
    {
        if (!after_.empty() && after_.back() == e)
            after_.pop_back();
        if (next)
            after_.push_back(edge_of(next));
    }
    // Whether the joint before edge e moved, asked of the edges in order.
    bool before(const GK_EDGE* e)
    {
        if (seen_ < after_.size() && after_[seen_] == e) {
            ++seen_;
            return true;
        }
        return false;
    }

private:
    std::vector<const GK_EDGE*> after_;
    size_t seen_ = 0;
};

// Step 1 of cleaning: merge neighbours and drop short edges. True when it
// changed any edge.
bool merge_and_drop(GK_LIST* edges, double t, MovedJoints& moved)
{
    if (!edges || edges->count < 2)
        return false;
    bool changed = false;
    // Each pass either removes an edge or moves on, so the walk is bounded.
    int32_t steps = 2 * edges->count + 2;
    WalkLengths lengths;
    GK_NODE* node = edges->first;
    while (node && steps-- > 0) {
        GK_EDGE* r = edge_of(node);
        GK_NODE* next = node->next;
        GK_EDGE* s = next ? edge_of(next) : nullptr;
        if (s && mergeable(r, s, t, lengths)) {
            if (GK_CURVE* merged = merged_curve(r, s)) {
                gk_edge_replace_curve(r, merged);
                r->direction = 1;
                gk_list_remove(edges, next);
                gk_edge_free(s);
                lengths.forget();
                changed = true;
                continue;
            }
        }
        // A short arc may be straightened in place.
        const bool line = r->curve->tag == GK_TAG_LINE && r->curve->data;
        bool straightened = false;
        const bool is_short = line ? !lengths.longer(r->curve, t)
                                   : short_or_straightened(r->curve, t, &straightened);
        if (!line || is_short)
            lengths.forget();
        if (is_short) {
            moved.dropped(r, next);
            gk_list_remove(edges, node);
            gk_edge_free(r);
        }
        changed = changed || is_short || straightened;
        node = next;
    }
    return changed;
}

// Steps 1 to 3 of cleaning; the largest gap joined. `joined`: each edge
// ends exactly where the next starts, so only the joints that dropped
// edges moved are joined.
double clean_edges(GK_LIST* edges, double t, bool joined = false)
{
    double largest = 0.0;
    if (!edges)
        return largest;
    // Short edges dropped at the closing vertex may leave a wider gap there.
    const bool closed = edges->count > 1 &&
                        distance(end_of(edge_of(edges->last)), start_of(edge_of(edges->first))) <= t;
    MovedJoints moved;
    merge_and_drop(edges, t, moved);
    // The first edge's joint is the closing one, joined below.
    for (GK_NODE* n = edges->first; n; n = n->next) {
        const bool moved_before = moved.before(edge_of(n));
        if (n->prev && (moved_before || !joined))
            largest = std::max(largest, gk_edge_pair_join(edge_of(n->prev), edge_of(n)));
    }
    if (edges->count > 1) {
        GK_EDGE* last = edge_of(edges->last);
        GK_EDGE* first = edge_of(edges->first);
        if (closed || distance(end_of(last), start_of(first)) <= t)
            largest = std::max(largest, gk_edge_pair_join(last, first));
    }
    return largest;
}

// --- Trimming -----------------------------------------------------------------------------

// Moves a vertex between two kept edges when an edge between them went.
void join_kept(GK_EDGE* kept, GK_EDGE* next)
{
    if (kept && next && kept != next && kept->curve && next->curve)
        gk_curve_pair_join(kept->curve, kept->direction, next->curve, next->direction);
}

// An edge without a curve counts as one of no length.
bool shorter_than(const GK_EDGE* e, double limit)
{
    if (e->curve && gk_curve_length_floor(e->curve) >= limit)
        return false;
    const double length = e->curve ? gk_curve_length(e->curve) : 0.0;
    return length >= 0.0 && length < limit;
}

double short_edge_limit()
{
    return 100.0 * gk_get_unit_scale();
}

void drop_short_edges(GK_CONTOUR* contour)
{
    GK_LIST* edges = contour->edges;
    if (!edges || !edges->first)
        return;
    const double limit = short_edge_limit();
    const bool closed = contour->closed != 0;
    GK_EDGE* kept = closed ? edge_of(edges->last) : nullptr;
    GK_NODE* node = edges->first;
    while (node) {
        GK_NODE* next = node->next;
        GK_EDGE* e = edge_of(node);
        if (shorter_than(e, limit)) {
            if (kept == e)
                kept = nullptr;
            gk_list_remove(edges, node);
            gk_edge_free(e);
            GK_NODE* after = next ? next : (closed ? edges->first : nullptr);
            join_kept(kept, after ? edge_of(after) : nullptr);
        } else {
            kept = e;
        }
        node = next;
    }
    gk_contour_update_box(contour);
    gk_contour_update_closed(contour);
}

// The first two of the points where the curves meet, as the list form of
// the intersection finds them, and their count; -1 when it fails. Two lines
// that cross within both their ranges are met without making the list.
int32_t meeting_points(const GK_CURVE* a, const GK_CURVE* b, GK_POINT* x)
{
    if (a->tag == GK_TAG_LINE && b->tag == GK_TAG_LINE && a->data && b->data) {
        if (!gk_box_overlap(&a->box, &b->box))
            return 0;
        double ta[2], tb[2];
        GK_POINT p[2];
        int32_t kinds[2];
        uint8_t near[2] = {0, 0};
        const int32_t n = gk_curve_intersect(a, b, ta, tb, p, kinds, near);
        if (n == 0)
            return 0;
        if (n == 1 && kinds[0] == 1 && !near[0] && ta[0] >= a->start.t && ta[0] <= a->end.t &&
            tb[0] >= b->start.t && tb[0] <= b->end.t) {
            x[0] = p[0];
            return 1;
        }
    }
    GK_LIST* hits = gk_list_new();
    if (!hits)
        return -1;
    const int32_t r = gk_curve_intersect_list(a, b, hits);
    const int32_t n = r < 0 ? -1 : hits->count;
    for (int32_t i = 0; i < std::min(n, 2); ++i)
        x[i] = static_cast<GK_INTERSECTION*>(gk_node_data(i == 0 ? hits->first : hits->first->next))
                   ->point;
    gk_list_free(hits, gk_intersection_free);
    return n;
}

}  // namespace

void gk_edge_pair_meet_at(GK_EDGE* a, GK_EDGE* b, const GK_POINT* meet)
{
    if (a && b && a != b && a->curve && b->curve && meet)
        meet_at(a, b, *meet);
}

void gk_edge_pair_close_gap(GK_EDGE* a, GK_EDGE* b, double g)
{
    if (!a || !b || a == b || !a->curve || !b->curve)
        return;
    const double G = 1.1 * g;
    const GK_POINT E = end_of(a);
    const GK_POINT S = start_of(b);
    // Most joints are closed already: told without the square root.
    const double dx = E.x - S.x, dy = E.y - S.y;
    if (dx * dx + dy * dy < 0.98 * kClosedGap * kClosedGap)
        return;
    const double gap = distance(E, S);
    if (gap >= G || gap <= kClosedGap)
        return;
    GK_POINT x[2] = {{0.0, 0.0}, {0.0, 0.0}};
    const int32_t n = meeting_points(a->curve, b->curve, x);
    if (n < 0 || n > 2)
        return;
    const double L1 = gk_curve_length(a->curve);
    const double L2 = gk_curve_length(b->curve);
    const GK_POINT M = midpoint(E, S);
    if (n == 1) {
        if (distance(x[0], M) >= G)
            return;
        if (kMuchLonger * L2 < L1)
            rebuild_edge(a, start_of(a), S);
        else if (L2 > kMuchLonger * L1)
            rebuild_edge(b, E, end_of(b));
        else
            meet_at(a, b, x[0]);
        return;
    }
    if (kMuchLonger * L2 < L1) {
        rebuild_edge(a, start_of(a), S);
        return;
    }
    if (L2 > kMuchLonger * L1) {
        rebuild_edge(b, E, end_of(b));
        return;
    }
    if (n == 2) {
        const GK_POINT mx = midpoint(x[0], x[1]);
        if (distance(x[0], x[1]) >= G || distance(mx, M) >= G)
            return;
        meet_at(a, b, mx);
        return;
    }
    meet_at(a, b, M);
}

namespace {

void close_inner_gaps(GK_CONTOUR* contour, double g)
{
    for (GK_NODE* n = contour->edges->first; n && n->next; n = n->next)
        gk_edge_pair_close_gap(edge_of(n), edge_of(n->next), g);
}

// False when either contour has no edge to close the gap with.
bool close_gap_between(GK_CONTOUR* p, GK_CONTOUR* q, double g)
{
    if (!p || !q || !p->edges || !q->edges || !p->edges->last || !q->edges->first)
        return false;
    gk_edge_pair_close_gap(edge_of(p->edges->last), edge_of(q->edges->first), g);
    return true;
}

void update_box_and_closed(GK_CONTOUR* contour)
{
    gk_contour_update_box(contour);
    gk_contour_update_closed(contour);
}

}  // namespace

void gk_contour_close_gaps(GK_CONTOUR* contour, double g)
{
    if (!contour || !contour->edges)
        return;
    close_inner_gaps(contour, g);
    update_box_and_closed(contour);
}

void gk_contour_pair_close_gap(GK_CONTOUR* p, GK_CONTOUR* q, double g)
{
    if (!close_gap_between(p, q, g))
        return;
    update_box_and_closed(p);
    if (q != p)
        update_box_and_closed(q);
}

void gk_contour_list_close_gaps(GK_LIST* contours, double g)
{
    if (!contours || !contours->first)
        return;
    // Each contour's box and closed flag are worked out once, after its last gap.
    for (GK_NODE* n = contours->first; n; n = n->next) {
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        if (c && c->edges)
            close_inner_gaps(c, g);
        if (n->next)
            close_gap_between(c, static_cast<GK_CONTOUR*>(n->next->data), g);
    }
    close_gap_between(static_cast<GK_CONTOUR*>(contours->last->data),
                      static_cast<GK_CONTOUR*>(contours->first->data), g);
    for (GK_NODE* n = contours->first; n; n = n->next)
        if (auto* c = static_cast<GK_CONTOUR*>(n->data))
            update_box_and_closed(c);
}

bool gk_curve_pair_join(GK_CURVE* A, int a, GK_CURVE* B, int b)
{
    if (!A || !B || A == B || !joinable(A) || !joinable(B))
        return false;
    return join_at(A, a, B, b, joint_of(A, a != -1), joint_of(B, b == -1));
}

double gk_edge_pair_join(GK_EDGE* a, GK_EDGE* b)
{
    if (!a || !b || !a->curve || !b->curve)
        return 0.0;
    GK_CURVE* A = a->curve;
    GK_CURVE* B = b->curve;
    if (A != B && joinable(A) && joinable(B) && std::abs(a->direction) == 1 &&
        std::abs(b->direction) == 1) {
        // The joints of lines and arcs are where the edges end and start.
        const GK_POINT ja = joint_of(A, a->direction != -1);
        const GK_POINT jb = joint_of(B, b->direction == -1);
        if (gk_exactly_equal(ja.x, jb.x) && gk_exactly_equal(ja.y, jb.y))
            return 0.0;
        join_at(A, a->direction, B, b->direction, ja, jb);
        return distance(ja, jb);
    }
    const double gap = distance(end_of(a), start_of(b));
    gk_curve_pair_join(A, a->direction, B, b->direction);
    return gap;
}

GK_CONTOUR* gk_contour_append_contour(GK_CONTOUR* a, GK_CONTOUR* b)
{
    if (!a || !b || a == b || !b->edges || !b->edges->first)
        return a;
    GK_EDGE* a_last = gk_contour_last_edge(a);
    GK_EDGE* b_first = gk_contour_first_edge(b);
    if (a_last && b_first)
        gk_edge_pair_join(a_last, b_first);
    for (GK_NODE* n = b->edges->first; n; n = n->next)
        if (n->data)
            edge_of(n)->owner = a;
    gk_list_concat(a->edges, b->edges);
    gk_contour_update_box(a);
    gk_contour_update_closed(a);
    gk_contour_update_box(b);
    gk_contour_update_closed(b);
    return a;
}

namespace {

double clean_contour(GK_CONTOUR* contour, double t, bool joined)
{
    if (!contour || (contour->flags & GK_CONTOUR_CLEANED))
        return 0.0;
    const double largest = clean_edges(contour->edges, t, joined);
    gk_contour_update_box(contour);
    gk_contour_update_closed(contour);
    contour->flags |= GK_CONTOUR_CLEANED;
    return largest;
}

}  // namespace

double gk_contour_clean(GK_CONTOUR* contour, double t)
{
    return clean_contour(contour, t, false);
}

double gk_contour_clean_joined(GK_CONTOUR* contour, double t)
{
    return clean_contour(contour, t, true);
}

double gk_edge_list_clean(GK_LIST* edges, double t)
{
    return clean_edges(edges, t);
}

bool gk_edge_list_chain(GK_LIST* L, double t, GK_LIST* C)
{
    if (!L || !C)
        return !L || L->count == 0;
    if (!L->first)
        return true;
    t = std::max(t, gk_get_tolerance());
    GK_EDGE* first = static_cast<GK_EDGE*>(gk_list_remove_first(L));
    gk_list_append(C, first);
    GK_POINT chain_start = start_of(first);
    GK_POINT chain_end = end_of(first);
    // The ends of the loose edges, worked out once; an edge taken is left
    // out by clearing its node.
    struct Loose {
        GK_NODE* node;
        GK_POINT start;
        GK_POINT end;
    };
    std::vector<Loose> loose;
    loose.reserve(static_cast<size_t>(L->count));
    for (GK_NODE* n = L->first; n; n = n->next)
        loose.push_back({n, start_of(edge_of(n)), end_of(edge_of(n))});
    while (L->first) {
        Loose* best = nullptr;
        int way = 0;
        double best_d = 0.0;
        for (Loose& l : loose) {
            if (!l.node)
                continue;
            const GK_POINT* pairs[4][2] = {{&chain_end, &l.start},
                                           {&chain_end, &l.end},
                                           {&chain_start, &l.start},
                                           {&chain_start, &l.end}};
            for (int w = 0; w < 4; ++w) {
                const GK_POINT& a = *pairs[w][0];
                const GK_POINT& b = *pairs[w][1];
                // A distance is never below either of its legs: an end that
                // far apart cannot be nearer than the best.
                if (best && (std::fabs(a.x - b.x) >= best_d || std::fabs(a.y - b.y) >= best_d))
                    continue;
                const double d = distance(a, b);
                if (!best || d < best_d) {
                    best = &l;
                    way = w;
                    best_d = d;
                }
            }
        }
        if (best_d > t)
            break;
        GK_EDGE* e = edge_of(best->node);
        gk_list_remove(L, best->node);
        best->node = nullptr;
        if (way == 1 || way == 2)
            e->direction = -e->direction;
        if (way <= 1) {
            gk_list_append(C, e);
            chain_end = end_of(e);
        } else {
            gk_list_push(C, e, true);
            chain_start = start_of(e);
        }
    }
    return L->count == 0;
}

bool gk_contour_close_by_trim(GK_CONTOUR* contour, double t)
{
    if (!contour)
        return false;
    if (!contour->edges || !contour->edges->first || contour->closed)
        return true;
    GK_EDGE* last = edge_of(contour->edges->last);
    GK_EDGE* first = edge_of(contour->edges->first);
    const GK_POINT end = end_of(last);
    const GK_POINT start = start_of(first);
    bool trimmed = false;
    if (distance(start, end) <= t) {
        GK_LIST* hits = gk_list_new();
        if (hits && gk_curve_intersect_list(last->curve, first->curve, hits) > 0) {
            const GK_INTERSECTION* best = nullptr;
            double best_sum = 0.0;
            for (GK_NODE* n = hits->first; n; n = n->next) {
                const auto* h = static_cast<const GK_INTERSECTION*>(n->data);
                const double sum = std::fabs(h->first.t - gk_edge_end_param(last).t) +
                                   std::fabs(h->second.t - gk_edge_start_param(first).t);
                if (!best || sum < best_sum) {
                    best = h;
                    best_sum = sum;
                }
            }
            if (distance(best->point, start) <= t && distance(best->point, end) <= t) {
                const GK_PARAM on_last = best->first;
                const GK_PARAM on_first = best->second;
                trimmed = gk_edge_set_limits(last, nullptr, &on_last) &&
                          gk_edge_set_limits(first, &on_first, nullptr);
            }
        }
        gk_list_free(hits, gk_intersection_free);
    }
    contour->closed = trimmed ? 1 : 0;
    gk_contour_update_box(contour);
    return trimmed;
}

bool gk_contour_regroup(GK_CONTOUR* piece, double gap, GK_LIST* results)
{
    if (!piece || !results || !piece->edges)
        return false;
    const double tol = gk_get_tolerance();
    GK_LIST* loose = piece->edges;
    piece->edges = nullptr;
    bool ok = true;
    // Every round moves at least one edge out of the loose list.
    while (loose->first) {
        GK_LIST* chain = gk_list_new();
        if (!chain) {
            ok = false;
            break;
        }
        if (gk_edge_list_chain(loose, gap, chain)) {
            piece->edges = chain;
            break;
        }
        GK_CONTOUR* c = gk_contour_new(nullptr, chain);
        if (!c) {
            gk_list_free(chain, gk_edge_free);
            ok = false;
            continue;
        }
        c->origin = piece->origin ? piece->origin : piece;
        c->flags = piece->flags;
        gk_contour_close_by_trim(c, 10.0 * tol);
        gk_list_append(results, c);
    }
    if (!piece->edges) {
        gk_list_free(loose, gk_edge_free);
        piece->edges = gk_list_new();
        return false;
    }
    gk_list_delete(loose);
    for (GK_NODE* n = piece->edges->first; n; n = n->next)
        edge_of(n)->owner = piece;
    gk_contour_update_box(piece);
    gk_contour_update_closed(piece);
    gk_contour_close_by_trim(piece, 10.0 * tol);
    return ok && piece->edges->count > 0;
}

void gk_contour_set_drop_short_edges(GK_CONTOUR_SET* set)
{
    if (!set || !set->contours)
        return;
    for (GK_NODE* n = set->contours->first; n; n = n->next)
        drop_short_edges(static_cast<GK_CONTOUR*>(n->data));
}

bool gk_contour_set_has_short_edges(const GK_CONTOUR_SET* set)
{
    const double limit = short_edge_limit();
    for (GK_NODE* cn = set && set->contours ? set->contours->first : nullptr; cn; cn = cn->next) {
        const auto* c = static_cast<const GK_CONTOUR*>(cn->data);
        for (GK_NODE* en = c->edges ? c->edges->first : nullptr; en; en = en->next)
            if (shorter_than(edge_of(en), limit))
                return true;
    }
    return false;
}

bool gk_curve_is_short(GK_CURVE* curve, double t)
{
    bool straightened = false;
    return short_or_straightened(curve, t, &straightened);
}
