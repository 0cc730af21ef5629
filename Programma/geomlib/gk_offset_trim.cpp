#include "geomlib/gk_offset_trim.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_edge_boxes.h"
#include "geomlib/gk_edge_index.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_edge_runs.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_overlap.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Upper bound of crossing records of one trim: degenerate input cannot
// make the quadratic passes below run away.
constexpr int32_t kMaxCrossings = 200000;
thread_local int32_t g_crossings_made = 0;
// While crossings are being found, records are appended and sorted once
// at the end (sorting each on arrival would be quadratic in the records),
// and their number is capped.
thread_local bool g_defer_sorting = false;

constexpr double kSameDirectionSine = 0.005729577951308231;
// Hits of neighbouring edges this close to both ends at their joint, in
// unit scales, are the joint itself and make no record.
constexpr double kJointReach = 50.0;

GK_CONTOUR* contour_of(const GK_CROSSING* c)
{
    return c && c->location.edge ? c->location.edge->owner : nullptr;
}

GK_CROSSING* rec(const GK_NODE* n)
{
    return static_cast<GK_CROSSING*>(n->data);
}

GK_POINT point_of(const GK_CROSSING* c)
{
    return GK_POINT{c->x, c->y};
}

bool near_xy(const GK_POINT& a, const GK_POINT& b, double e)
{
    return std::fabs(a.x - b.x) <= e && std::fabs(a.y - b.y) <= e;
}

bool at_edge_start(const GK_EDGE* e, const GK_PARAM& p, double e_tol)
{
    return std::fabs(p.t - gk_edge_start_param(e).t) <= e_tol;
}

bool at_edge_end(const GK_EDGE* e, const GK_PARAM& p, double e_tol)
{
    return std::fabs(p.t - gk_edge_end_param(e).t) <= e_tol;
}

int32_t edge_index(const GK_EDGE* e)
{
    int32_t i = 0;
    for (GK_NODE* n = e->owner ? e->owner->edges->first : nullptr; n; n = n->next, ++i)
        if (n->data == e)
            return i;
    return -1;
}

// edge_index(a) < edge_index(b), in one walk of their contour when they
// share it.
bool edge_before(const GK_EDGE* a, const GK_EDGE* b)
{
    if (a->owner != b->owner || !a->owner)
        return edge_index(a) < edge_index(b);
    int32_t ia = -1, ib = -1, i = 0;
    for (GK_NODE* n = a->owner->edges->first; n && (ia < 0 || ib < 0); n = n->next, ++i) {
        if (n->data == a)
            ia = i;
        if (n->data == b)
            ib = i;
    }
    return ia < ib;
}

GK_PARAM with_span(const GK_EDGE* e, double t)
{
    GK_PARAM p{t, 0};
    gk_curve_param_span(e->curve, &p);
    return p;
}

bool point_at_mean(const GK_EDGE* e, const GK_PARAM& a, const GK_PARAM& b, GK_POINT* out)
{
    const GK_PARAM m = with_span(e, (a.t + b.t) / 2);
    return gk_edge_point_at(e, &m, out);
}

bool edge_middle(const GK_EDGE* e, GK_POINT* out)
{
    return e && e->curve && point_at_mean(e, e->curve->start, e->curve->end, out);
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
        const double length = e->curve ? gk_curve_length(e->curve) : -1.0;
        if (length > best) {
            best = length;
            longest = e;
        }
    }
    return longest ? edge_middle(longest, out) : gk_contour_start_point(c, out);
}

void free_record(GK_CROSSING* c)
{
    if (c->twin)
        c->twin->twin = nullptr;
    gk_mem_free(c);
}

void discard(GK_CROSSING* c, bool with_twin)
{
    c->flags |= GK_CROSS_DISCARDED;
    if (with_twin && c->twin)
        c->twin->flags |= GK_CROSS_DISCARDED;
}

bool is_discarded(const GK_CROSSING* c)
{
    return (c->flags & GK_CROSS_DISCARDED) != 0;
}

void set_side(GK_CROSSING* c, uint32_t bit)
{
    c->flags = (c->flags | bit) & ~GK_CROSS_UNCLASSIFIED;
}

uint32_t type_flags(int32_t type, bool twin)
{
    switch (type) {
    case 2:
    case 16:
        return twin ? (GK_CROSS_BEFORE_KEPT | GK_CROSS_AFTER_DROPPED)
                    : (GK_CROSS_BEFORE_DROPPED | GK_CROSS_AFTER_KEPT);
    case 4:
    case 8:
        return twin ? (GK_CROSS_BEFORE_DROPPED | GK_CROSS_AFTER_KEPT)
                    : (GK_CROSS_BEFORE_KEPT | GK_CROSS_AFTER_DROPPED);
    case 32:
        return GK_CROSS_SAME_START;
    case 64:
        return GK_CROSS_SAME_END;
    case 128:
        return twin ? GK_CROSS_OPPOSITE_END : GK_CROSS_OPPOSITE_START;
    case 256:
        return twin ? GK_CROSS_OPPOSITE_START : GK_CROSS_OPPOSITE_END;
    default:
        return GK_CROSS_UNCLASSIFIED;
    }
}

GK_CROSSING* make_record(GK_EDGE* e, const GK_PARAM& p, uint32_t flags, const GK_POINT* point)
{
    if (!e || !e->owner || !e->curve || (g_defer_sorting && g_crossings_made >= kMaxCrossings))
        return nullptr;
    GK_POINT at{};
    if (point)
        at = *point;
    else if (!gk_edge_point_at(e, &p, &at))
        return nullptr;
    auto* c = static_cast<GK_CROSSING*>(gk_mem_alloc(sizeof(GK_CROSSING)));
    if (!c)
        return nullptr;
    *c = GK_CROSSING{at.x, at.y, nullptr, GK_LOCATION{e, p}, flags, -1};
    ++g_crossings_made;
    return c;
}

bool insert_sorted(GK_CROSSING* c)
{
    GK_CONTOUR* owner = contour_of(c);
    if (!owner->crossings && !(owner->crossings = gk_list_new()))
        return false;
    if (g_defer_sorting)
        return gk_list_append(owner->crossings, c) != nullptr;
    GK_NODE* n = owner->crossings->first;
    while (n && gk_crossing_compare(c, rec(n)) >= 0)
        n = n->next;
    return gk_list_insert_before(owner->crossings, n, c) != nullptr;
}

// Removes the record from its contour's list and frees it.
void unlink_record(GK_CROSSING* c)
{
    GK_CONTOUR* owner = contour_of(c);
    if (owner && owner->crossings)
        gk_list_remove_data(owner->crossings, c);
    free_record(c);
}

bool single_live(const GK_CONTOUR* contour)
{
    int32_t k = 0;
    for (GK_NODE* n = contour->crossings ? contour->crossings->first : nullptr; n && k < 2;
         n = n->next)
        if (!is_discarded(rec(n)))
            ++k;
    return k == 1;
}

// The positions in the contour's edge list of the edges the records lie
// on, by edge, in one walk over the list that ends once all are found.
class RecordEdgeIndex {
public:
    explicit RecordEdgeIndex(const GK_CONTOUR* contour)
    {
        for (GK_NODE* n = contour->crossings->first; n; n = n->next)
            slots_.push_back({rec(n)->location.edge, 0});
        std::sort(slots_.begin(), slots_.end());
        slots_.erase(std::unique(slots_.begin(), slots_.end()), slots_.end());
        size_t found = 0;
        int32_t i = 0;
        for (GK_NODE* n = contour->edges->first; n && found < slots_.size(); n = n->next, ++i)
            if (Slot* s = find(static_cast<const GK_EDGE*>(n->data))) {
                s->index = i;
                ++found;
            }
    }
    int32_t of(const GK_EDGE* e) { return find(e)->index; }

private:
    struct Slot {
        const GK_EDGE* edge;
        int32_t index;
        bool operator<(const Slot& o) const { return std::less<const GK_EDGE*>()(edge, o.edge); }
        bool operator==(const Slot& o) const { return edge == o.edge; }
    };
    Slot* find(const GK_EDGE* e)
    {
        const auto at = std::lower_bound(slots_.begin(), slots_.end(), Slot{e, 0});
        return at != slots_.end() && at->edge == e ? &*at : nullptr;
    }
    std::vector<Slot> slots_;
};

// Sorts the records of the contour in contour order, keeping the order of
// arrival among records at one place.
bool sort_crossings(GK_CONTOUR* contour)
{
    if (!contour->crossings || contour->crossings->count < 2)
        return true;
    RecordEdgeIndex index(contour);
    const int32_t i = contour->edges->count;
    std::vector<GK_CROSSING*> records;
    records.reserve(size_t(contour->crossings->count));
    for (GK_NODE* n = contour->crossings->first; n; n = n->next)
        records.push_back(rec(n));
    // Key: edge index and the way along the edge; a record at an edge's end
    // sits at the start of the edge after it.
    const double us = gk_get_unit_scale();
    struct Keyed {
        int32_t edge;
        double along;
        GK_CROSSING* record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (GK_CROSSING* c : records) {
        const GK_EDGE* e = c->location.edge;
        const GK_PARAM& p = c->location.position;
        const int32_t k = index.of(e);
        if (k + 1 < i && at_edge_end(e, p, us))
            keyed.push_back({k + 1, 0.0, c});
        else if (at_edge_start(e, p, us))
            keyed.push_back({k, 0.0, c});
        else
            keyed.push_back({k, std::fabs(p.t - gk_edge_start_param(e).t), c});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.edge != b.edge ? a.edge < b.edge : a.along < b.along;
    });
    for (size_t k = 0; k < keyed.size(); ++k)
        records[k] = keyed[k].record;
    GK_NODE* n = contour->crossings->first;
    for (GK_CROSSING* c : records) {
        n->data = c;
        n = n->next;
    }
    return true;
}

// --- Finding crossings ------------------------------------------------------------------

struct PairState {
    GK_EDGE* p;
    GK_EDGE* q;
    GK_CONTOUR* r;
    GK_CONTOUR* s;
    int32_t bits;
    int32_t last_mark;  // 0 before the first overlap mark of the pair
    GK_EDGE* p_prev;    // p's neighbours on its contour (gk_edge_prev, gk_edge_next)
    GK_EDGE* p_next;
};

bool tangent_unit(const GK_EDGE* e, const GK_PARAM& pos, GK_POINT* t)
{
    GK_POINT raw{};
    return gk_edge_tangent_at(e, &pos, &raw) && gk_vector_normalize(&raw, t);
}

bool ends_touch_first(const PairState& st, const GK_PARAM& pp, const GK_PARAM& pq, double us)
{
    return (st.bits & 1) && (at_edge_end(st.p, pp, us) || at_edge_start(st.q, pq, us)) &&
           st.p == gk_contour_last_edge(st.r) && st.q == gk_contour_first_edge(st.s);
}

bool ends_touch_last(const PairState& st, const GK_PARAM& pp, const GK_PARAM& pq, double us)
{
    return (st.bits & 2) && (at_edge_start(st.p, pp, us) || at_edge_end(st.q, pq, us)) &&
           st.p == gk_contour_first_edge(st.r) && st.q == gk_contour_last_edge(st.s);
}

// Whether X is the shared vertex of two consecutive edges of one contour.
bool at_shared_vertex(const PairState& st, const GK_POINT& X, double e)
{
    const GK_EDGE* p = st.p;
    const GK_EDGE* q = st.q;
    GK_POINT a{}, b{};
    if (st.p_next == q && gk_edge_end_point(p, &a) && gk_edge_start_point(q, &b) &&
        gk_point_distance(&a, &X) <= e && gk_point_distance(&b, &X) <= e)
        return true;
    return st.p_prev == q && gk_edge_start_point(p, &a) && gk_edge_end_point(q, &b) &&
           gk_point_distance(&a, &X) <= e && gk_point_distance(&b, &X) <= e;
}

// The joint of two edges that follow each other on one contour: p's end and
// q's start, or p's start and q's end. False when they are not neighbours.
bool neighbours_joint(const PairState& st, GK_POINT* on_p, GK_POINT* on_q)
{
    if (st.p->owner != st.q->owner)
        return false;
    if (st.p_next == st.q)
        return gk_edge_end_point(st.p, on_p) && gk_edge_start_point(st.q, on_q);
    return st.p_prev == st.q && gk_edge_start_point(st.p, on_p) && gk_edge_end_point(st.q, on_q);
}

// Whether every hit of a line and an arc that follow each other on one
// contour lies within e of both ends at their joint, where no record is kept:
// the hits lie in both boxes widened by the hit tolerance, and those meet
// only there. A line and an arc never overlap, so no overlap record is lost.
bool meet_only_at_joint(const PairState& st, double e)
{
    const GK_CURVE* a = st.p->curve;
    const GK_CURVE* b = st.q->curve;
    const bool line_arc = (a->tag == GK_TAG_LINE && b->tag == GK_TAG_ARC) ||
                          (a->tag == GK_TAG_ARC && b->tag == GK_TAG_LINE);
    GK_POINT u{}, v{};
    if (!line_arc || !neighbours_joint(st, &u, &v))
        return false;
    const double m = 2.0 * gk_get_tolerance();
    const GK_BOX meet{std::max(a->box.xmin, b->box.xmin) - m, std::max(a->box.ymin, b->box.ymin) - m,
                      std::min(a->box.xmax, b->box.xmax) + m, std::min(a->box.ymax, b->box.ymax) + m};
    if (meet.xmin > meet.xmax || meet.ymin > meet.ymax)
        return true;
    const double limit2 = 0.998 * e * e;
    for (const GK_POINT corner : {GK_POINT{meet.xmin, meet.ymin}, GK_POINT{meet.xmax, meet.ymin},
                                  GK_POINT{meet.xmin, meet.ymax}, GK_POINT{meet.xmax, meet.ymax}})
        if (gk_point_distance_sq(&corner, &u) > limit2 || gk_point_distance_sq(&corner, &v) > limit2)
            return false;
    return true;
}

// Whether p and q are lines that follow each other on one contour, meet at
// their joint and run on there. Such lines cross nowhere but at the joint,
// where no record is kept; their computed crossing strays from it by the
// rounding over the sine of their angle, far beyond the joint reach when
// they are nearly collinear.
bool lines_run_on_at_joint(const PairState& st)
{
    if (st.p->curve->tag != GK_TAG_LINE || st.q->curve->tag != GK_TAG_LINE ||
        st.p->owner != st.q->owner)
        return false;
    const GK_EDGE* first = st.p_next == st.q ? st.p : st.p_prev == st.q ? st.q : nullptr;
    if (!first)
        return false;
    const GK_EDGE* second = first == st.p ? st.q : st.p;
    GK_POINT u{}, v{}, tu{}, tv{};
    return gk_edge_end_eval(first, &u, &tu) && gk_edge_start_eval(second, &v, &tv) &&
           near_xy(u, v, gk_get_tolerance()) && gk_vector_dot(&tu, &tv) > 0.0;
}

// Whether a line and an arc, or two arcs, that follow each other on one
// contour can meet nowhere but at their joint, where no record is kept:
// their carriers meet there and at one more point at most, which lies at
// the joint too or off one of the curves' boxes.
bool neighbours_meet_only_at_joint(const PairState& st, double reach, double margin)
{
    GK_POINT u{}, v{}, X{};
    if (!neighbours_joint(st, &u, &v) || !near_xy(u, v, gk_get_tolerance()) ||
        !gk_carriers_meet_again(st.p->curve, st.q->curve, &u, &X))
        return false;
    if (gk_point_distance(&X, &u) <= reach && gk_point_distance(&X, &v) <= reach)
        return true;
    const GK_BOX at{X.x, X.y, X.x, X.y};
    return !gk_box_overlap_within(&st.p->curve->box, &at, margin) ||
           !gk_box_overlap_within(&st.q->curve->box, &at, margin);
}

int32_t overlap_mark(PairState& st, const GK_PARAM& pp, const GK_PARAM& pq)
{
    GK_POINT tp{}, tq{};
    const bool same = tangent_unit(st.p, pp, &tp) && tangent_unit(st.q, pq, &tq) &&
                      gk_vector_dot(&tp, &tq) > 0.0;
    const int32_t lo = same ? 32 : 128;
    const int32_t hi = same ? 64 : 256;
    int32_t mark;
    if (st.last_mark == 0)
        mark = st.p->direction == -1 ? hi : lo;
    else
        mark = (st.last_mark == lo || st.last_mark == 32 || st.last_mark == 128) ? hi : lo;
    st.last_mark = mark;
    return mark;
}

bool crossing_record(PairState& st, const GK_INTERSECTION& X)
{
    const double us = gk_get_unit_scale();
    if (st.p->owner == st.q->owner && at_shared_vertex(st, X.point, kJointReach * us))
        return true;
    if (X.second.t < st.q->curve->start.t - us)
        return true;
    int32_t type;
    if (X.kind < 1) {
        if (X.kind == -1)
            type = 1;
        else if (ends_touch_first(st, X.first, X.second, us))
            type = 8;
        else if (ends_touch_last(st, X.first, X.second, us))
            type = 2;
        else
            type = overlap_mark(st, X.first, X.second);
    } else if (ends_touch_first(st, X.first, X.second, us)) {
        type = 4;
    } else if (ends_touch_last(st, X.first, X.second, us)) {
        type = 16;
    } else {
        GK_POINT tp{}, tq{};
        type = 1;
        if (X.kind == 1 && tangent_unit(st.p, X.first, &tp) && tangent_unit(st.q, X.second, &tq)) {
            const double s = gk_vector_cross(&tp, &tq);
            type = s > us ? 16 : (s < -us ? 8 : 1);
        }
    }
    return gk_crossing_new(st.p, &X.first, st.q, &X.second, type, &X.point) != nullptr;
}

bool add_hit(GK_LIST* hits, double ta, double tb, const GK_POINT& point, int32_t kind)
{
    const GK_INTERSECTION hit{point, 0.0, GK_PARAM{ta, 1}, GK_PARAM{tb, 1}, kind, 0};
    return gk_list_append_copy(hits, hit) != nullptr;
}

GK_POINT line_at(const GK_LINE* l, double t)
{
    return GK_POINT{l->start.x + t * (l->end.x - l->start.x),
                    l->start.y + t * (l->end.y - l->start.y)};
}

// Line pairs of contours: equal lines overlap, crossings need a clear
// angle unless the lines meet at a concave join, nearly parallel lines give
// the overlap of their projections.
bool line_line_hits(const GK_CURVE* a, const GK_CURVE* b, bool concave_join, GK_LIST* hits)
{
    const double tol = gk_get_tolerance();
    const double us = gk_get_unit_scale();
    const auto* la = static_cast<const GK_LINE*>(a->data);
    const auto* lb = static_cast<const GK_LINE*>(b->data);
    const GK_POINT a0 = line_at(la, a->start.t), a1 = line_at(la, a->end.t);
    const GK_POINT b0 = line_at(lb, b->start.t), b1 = line_at(lb, b->end.t);
    if ((near_xy(a0, b0, tol) && near_xy(a1, b1, tol)) ||
        (near_xy(a0, b1, tol) && near_xy(a1, b0, tol))) {
        const bool same = near_xy(a0, b0, tol);
        return add_hit(hits, a->start.t, same ? b->start.t : b->end.t, a0, -2) &&
               add_hit(hits, a->end.t, same ? b->end.t : b->start.t, a1, -2);
    }
    const GK_POINT da{la->end.x - la->start.x, la->end.y - la->start.y};
    const GK_POINT db{lb->end.x - lb->start.x, lb->end.y - lb->start.y};
    const double cross = gk_vector_cross(&da, &db);
    if (std::fabs(cross) > tol * gk_vector_length(&da) * gk_vector_length(&db) ||
        (concave_join && cross != 0.0)) {
        const GK_POINT w{lb->start.x - la->start.x, lb->start.y - la->start.y};
        const double ta = gk_vector_cross(&w, &db) / cross;
        const double tb = gk_vector_cross(&w, &da) / cross;
        if (ta < a->start.t - us || ta > a->end.t + us || tb < b->start.t - us ||
            tb > b->end.t + us)
            return true;
        return add_hit(hits, ta, tb, line_at(la, ta), 1);
    }
    GK_POINT foot{};
    gk_line_param_of_point(&a0, &a1, &b0, &foot);
    if (gk_point_distance(&foot, &b0) > tol)
        return true;
    double ta[2], tb[2];
    GK_POINT pts[2];
    int32_t kinds[2];
    const int n = gk_line_overlap(la, a->start.t, a->end.t, lb, b->start.t, b->end.t, ta, tb, pts,
                                  kinds);
    for (int i = 0; i < n; ++i)
        if (!add_hit(hits, ta[i], tb[i], pts[i], kinds[i]))
            return false;
    return true;
}

bool record_hits(PairState& st, GK_LIST* hits)
{
    for (GK_NODE* n = hits->first; n; n = n->next) {
        auto* h = static_cast<GK_INTERSECTION*>(n->data);
        auto* h2 = n->next ? static_cast<GK_INTERSECTION*>(n->next->data) : nullptr;
        if (h->kind == -2 && h2 && h2->kind == -2) {
            // Nearly parallel neighbours overlap only by their gap at the joint.
            const double reach = kJointReach * gk_get_unit_scale();
            if (st.p->owner == st.q->owner && at_shared_vertex(st, h->point, reach) &&
                at_shared_vertex(st, h2->point, reach)) {
                n = n->next;
                continue;
            }
            // Along p's direction the first end opens the overlap.
            const bool forward = st.p->direction != -1;
            const GK_INTERSECTION& first = forward ? *h : *h2;
            const GK_INTERSECTION& second = forward ? *h2 : *h;
            if (!gk_crossing_new(st.p, &first.first, st.q, &first.second, 128, &first.point) ||
                !gk_crossing_new(st.p, &second.first, st.q, &second.second, 256, &second.point))
                return false;
            n = n->next;
            continue;
        }
        if (!crossing_record(st, *h))
            return false;
    }
    return true;
}

// The hit at the joint of consecutive pieces split at a concave corner,
// whose ends were made to meet there: nearly tangent curves cross there all
// the same, though their intersection misses it under a small tolerance.
bool add_concave_joint(const PairState& st, bool first_join, GK_LIST* hits)
{
    const GK_PARAM tp = first_join ? gk_edge_end_param(st.p) : gk_edge_start_param(st.p);
    const GK_PARAM tq = first_join ? gk_edge_start_param(st.q) : gk_edge_end_param(st.q);
    GK_POINT a{}, b{};
    if (!gk_edge_point_at(st.p, &tp, &a) || !gk_edge_point_at(st.q, &tq, &b) ||
        !near_xy(a, b, gk_get_tolerance()))
        return true;
    return add_hit(hits, tp.t, tq.t, a, 1);
}

// Edges that may meet each edge: items of later contours, and of the
// edge's own contour from the edge on when self pairs are included.
struct Candidates {
    std::vector<int32_t> items;
    std::vector<size_t> from;  // per item, then the end

    std::pair<const int32_t*, const int32_t*> of(int32_t p, int32_t lo, int32_t hi) const
    {
        const int32_t* b = items.data() + from[static_cast<size_t>(p)];
        const int32_t* e = items.data() + from[static_cast<size_t>(p) + 1];
        return {std::lower_bound(b, e, lo), std::lower_bound(b, e, hi)};
    }
    std::pair<const int32_t*, const int32_t*> all_of(int32_t p) const
    {
        return {items.data() + from[static_cast<size_t>(p)],
                items.data() + from[static_cast<size_t>(p) + 1]};
    }
};

// The pairs of edges whose boxes lie within the margin, but for those that
// cannot meet: an edge and itself when it is a line or an arc, edges of
// one contour without self pairs.
std::vector<std::pair<int32_t, int32_t>> near_pairs(const GkEdgeBoxes& all, bool include_self,
                                                    double margin)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // Each edge meets itself and its neighbours at least.
    pairs.reserve(3 * static_cast<size_t>(all.size()));
    all.tree().overlapping_pairs(margin, pairs);
    const auto simple = [&](int32_t i) {
        const int32_t tag = all.edge(i)->curve->tag;
        return tag == GK_TAG_LINE || tag == GK_TAG_ARC;
    };
    std::erase_if(pairs, [&](const auto& ij) {
        if (ij.first == ij.second)
            return !include_self || simple(ij.first);
        return !include_self && all.contour_of(ij.first) == all.contour_of(ij.second);
    });
    return pairs;
}

// The pairs of contours of lines and arcs that may meet elsewhere than at
// a joint: edges of different runs whose boxes lie within the margin.
std::vector<std::pair<int32_t, int32_t>> run_pairs(const GK_LIST* contours, bool include_self,
                                                   double margin)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    GkEdgeRuns(contours, include_self, margin).pairs_across([&](int32_t i, int32_t j) {
        pairs.emplace_back(i, j);
        return true;
    });
    return pairs;
}

Candidates candidates_of(const GK_LIST* contours, const GkEdgeBoxes& all, bool include_self,
                         double margin)
{
    const std::vector<std::pair<int32_t, int32_t>> pairs =
        GkEdgeRuns::takes(contours) ? run_pairs(contours, include_self, margin)
                                    : near_pairs(all, include_self, margin);
    Candidates c;
    c.from.assign(static_cast<size_t>(all.size()) + 1, 0);
    for (const auto& [i, j] : pairs)
        ++c.from[static_cast<size_t>(i) + 1];
    for (size_t k = 1; k < c.from.size(); ++k)
        c.from[k] += c.from[k - 1];
    c.items.resize(pairs.size());
    std::vector<size_t> fill(c.from.begin(), c.from.end() - 1);
    for (const auto& [i, j] : pairs)
        c.items[fill[static_cast<size_t>(i)]++] = j;
    for (size_t k = 0; k + 1 < c.from.size(); ++k)
        if (c.from[k + 1] - c.from[k] > 1)
            std::sort(c.items.begin() + static_cast<std::ptrdiff_t>(c.from[k]),
                      c.items.begin() + static_cast<std::ptrdiff_t>(c.from[k + 1]));
    return c;
}

// Crossings of contour r (number ri) with contour s (number si), edge pair by
// edge pair in contour order; pairs of edges whose boxes lie apart find none.
// The edges before and after edge p of contour r, as gk_edge_prev and
// gk_edge_next give them, without searching r's list for p.
std::pair<GK_EDGE*, GK_EDGE*> neighbours(const GK_CONTOUR* r, const GK_NODE* node)
{
    const auto* e = static_cast<const GK_EDGE*>(node->data);
    if (e->owner != r)
        return {gk_edge_prev(e), gk_edge_next(e)};
    auto at = [](const GK_NODE* n) { return static_cast<GK_EDGE*>(n->data); };
    return {node->prev ? at(node->prev) : r->closed ? at(r->edges->last) : nullptr,
            node->next ? at(node->next) : r->closed ? at(r->edges->first) : nullptr};
}

bool pair_crossings(GK_CONTOUR* r, int32_t ri, GK_CONTOUR* s, int32_t si, int32_t bits,
                    const GkEdgeBoxes& all, const Candidates& near)
{
    GK_LIST* hits = gk_list_new();
    if (!hits)
        return false;
    bool ok = true;
    for (int32_t p = all.first_of(ri); p < all.first_of(ri + 1) && ok; ++p) {
        const auto [begin, end] = near.of(p, all.first_of(si), all.first_of(si + 1));
        const auto [p_prev, p_next] = neighbours(r, all.node(p));
        for (const int32_t* q = begin; q != end && ok; ++q) {
            PairState st{all.edge(p), all.edge(*q), r, s, bits, 0, p_prev, p_next};
            if (meet_only_at_joint(st, kJointReach * gk_get_unit_scale()) ||
                lines_run_on_at_joint(st) ||
                neighbours_meet_only_at_joint(st, kJointReach * gk_get_unit_scale(),
                                              200.0 * gk_get_tolerance()))
                continue;
            const bool first_join = (bits & 1) && st.p == gk_contour_last_edge(r) &&
                                    st.q == gk_contour_first_edge(s);
            const bool last_join = (bits & 2) && st.p == gk_contour_first_edge(r) &&
                                   st.q == gk_contour_last_edge(s);
            const bool concave = (first_join && st.p->corner == GK_CORNER_CONCAVE) ||
                                 (last_join && st.q->corner == GK_CORNER_CONCAVE);
            ok = gk_offset_edge_hits(st.p, st.q, concave, hits) &&
                 (!concave || hits->count > 0 || add_concave_joint(st, first_join, hits)) &&
                 record_hits(st, hits);
            gk_list_for_each(hits, gk_intersection_free);
            gk_list_clear(hits);
        }
    }
    gk_list_delete(hits);
    return ok;
}

// --- Pruning and purging ----------------------------------------------------------------

bool coincide(const GK_CROSSING* a, const GK_CROSSING* b)
{
    const double tol = gk_get_tolerance();
    if (!near_xy(point_of(a), point_of(b), tol))
        return false;
    return a->location.edge == b->location.edge ||
           gk_edge_next(a->location.edge) == b->location.edge;
}

bool consecutive_edges(const GK_EDGE* a, const GK_EDGE* b)
{
    return gk_edge_next(a) == b || gk_edge_prev(a) == b;
}

// Whether record a sits at the vertex a and b's edges share, or the edges
// run on there without a visible turn.
bool vertex_duplicate(const GK_CROSSING* a, const GK_CROSSING* b, double e)
{
    const GK_EDGE* ea = a->location.edge;
    const GK_EDGE* eb = b->location.edge;
    const bool b_after = gk_edge_next(ea) == eb;
    GK_POINT v{}, t1{}, t2{};
    const bool have = b_after ? gk_edge_end_eval(ea, &v, &t1) && gk_edge_start_tangent(eb, &t2)
                              : gk_edge_start_eval(ea, &v, &t2) && gk_edge_end_tangent(eb, &t1);
    if (!have)
        return false;
    const GK_POINT pa = point_of(a);
    if (gk_point_distance(&pa, &v) <= e)
        return true;
    if (!gk_vector_normalize(&t1, &t1) || !gk_vector_normalize(&t2, &t2))
        return false;
    return std::fabs(gk_vector_cross(&t1, &t2)) < kSameDirectionSine &&
           gk_vector_dot(&t1, &t2) > 0.0;
}

bool on_first_edge(const GK_CROSSING* c)
{
    return c && c->location.edge == gk_contour_first_edge(contour_of(c));
}

bool on_last_edge(const GK_CROSSING* c)
{
    return c && c->location.edge == gk_contour_last_edge(contour_of(c));
}

// Which of a coinciding pair goes (null: neither).
GK_CROSSING* coinciding_loser(GK_CROSSING* a, GK_CROSSING* b)
{
    if (is_discarded(a) || is_discarded(b))
        return nullptr;
    const bool a_open = (a->flags & GK_CROSS_UNCLASSIFIED) != 0;
    const bool b_open = (b->flags & GK_CROSS_UNCLASSIFIED) != 0;
    if (!a_open)
        return b_open ? b : nullptr;
    if (!b_open)
        return a;
    const bool wraps = (on_first_edge(a) && on_last_edge(a->twin)) ||
                       (on_last_edge(a) && on_first_edge(a->twin));
    return wraps ? a : b;
}

bool discard_coinciding(GK_CONTOUR* contour)
{
    bool any = false;
    for (GK_NODE* n = contour->crossings->first; n && n->next; n = n->next) {
        GK_CROSSING* a = rec(n);
        GK_CROSSING* b = rec(n->next);
        if (!coincide(a, b))
            continue;
        if (GK_CROSSING* loser = coinciding_loser(a, b)) {
            discard(loser, false);
            any = true;
        }
    }
    return any;
}

bool prune_vertex_pairs(GK_CONTOUR* contour)
{
    const double e = 10.0 * gk_get_unit_scale();
    bool any = false;
    for (GK_NODE* n = contour->crossings->first; n && n->next; n = n->next) {
        GK_CROSSING* a = rec(n);
        GK_CROSSING* b = rec(n->next);
        // Twins are the two sides of one crossing, never two copies of it.
        if (is_discarded(a) || a->twin == b ||
            !consecutive_edges(a->location.edge, b->location.edge))
            continue;
        const GK_POINT pa = point_of(a), pb = point_of(b);
        if (gk_point_distance(&pa, &pb) <= e && vertex_duplicate(a, b, e)) {
            // The two count as one: an overlap end outweighs a plain touch.
            const bool keep_a = !(a->flags & GK_CROSS_UNCLASSIFIED) &&
                                (b->flags & GK_CROSS_UNCLASSIFIED) && !is_discarded(b);
            discard(keep_a ? b : a, true);
            any = true;
        }
    }
    return any;
}

// Record bound of a "repeat until stable" loop: each pass removes one.
int32_t pass_bound(const GK_CONTOUR* contour)
{
    return (contour->crossings ? contour->crossings->count : 0) + 1;
}

// --- Test points and classification -----------------------------------------------------

bool same_vertex(const GK_CROSSING* a, const GK_CROSSING* b, double us)
{
    const GK_EDGE* ea = a->location.edge;
    const GK_EDGE* eb = b->location.edge;
    // The places first: finding an edge's neighbour walks its contour.
    return (at_edge_end(ea, a->location.position, us) &&
            at_edge_start(eb, b->location.position, us) && gk_edge_next(ea) == eb) ||
           (at_edge_end(eb, b->location.position, us) &&
            at_edge_start(ea, a->location.position, us) && gk_edge_next(eb) == ea);
}

bool distinct(const GK_CROSSING* a, const GK_CROSSING* b)
{
    const double tol = gk_get_tolerance();
    if (a->location.edge == b->location.edge)
        return std::fabs(a->location.position.t - b->location.position.t) > tol;
    return !same_vertex(a, b, gk_get_unit_scale());
}

// Whether q and r can be put on one edge (moving a place at an edge's end
// onto the next edge's start, or at an edge's start onto the previous
// edge's end); gives that edge and both places on it.
bool on_one_edge(const GK_LOCATION& q, const GK_LOCATION& r, const GK_EDGE** e, GK_PARAM* pq,
                 GK_PARAM* pr)
{
    const double us = gk_get_unit_scale();
    if (q.edge == r.edge) {
        *e = q.edge;
        *pq = q.position;
        *pr = r.position;
        return true;
    }
    const GK_EDGE* rp = gk_edge_prev(r.edge);
    if (rp == q.edge && at_edge_start(r.edge, r.position, us)) {
        *e = q.edge;
        *pq = q.position;
        *pr = gk_edge_end_param(q.edge);
        return true;
    }
    const GK_EDGE* qn = gk_edge_next(q.edge);
    if (qn == r.edge && at_edge_end(q.edge, q.position, us)) {
        *e = r.edge;
        *pq = gk_edge_start_param(r.edge);
        *pr = r.position;
        return true;
    }
    return false;
}

GK_NODE* node_of(const GK_CROSSING* c)
{
    GK_CONTOUR* owner = contour_of(c);
    return owner && owner->crossings ? gk_list_find(owner->crossings, c) : nullptr;
}

// The test point between R and the distinct record before it (after it
// when forward). False when there is none.
bool test_point(const GK_NODE* self, bool forward, GK_POINT* out)
{
    const double us = gk_get_unit_scale();
    const GK_CROSSING* R = rec(self);
    const GK_CROSSING* Q = nullptr;
    for (const GK_NODE* n = forward ? self->next : self->prev; n;
         n = forward ? n->next : n->prev) {
        if (!is_discarded(rec(n)) && distinct(rec(n), R)) {
            Q = rec(n);
            break;
        }
    }
    const GK_EDGE* e = R->location.edge;
    if (Q) {
        const GK_EDGE* on = nullptr;
        GK_PARAM pq{}, pr{};
        if (on_one_edge(forward ? R->location : Q->location, forward ? Q->location : R->location,
                        &on, &pq, &pr))
            return point_at_mean(on, pq, pr, out);
        return forward ? gk_edge_end_point(e, out) : gk_edge_start_point(e, out);
    }
    const GK_PARAM limit = forward ? gk_edge_end_param(e) : gk_edge_start_param(e);
    if (std::fabs(R->location.position.t - limit.t) > us)
        return point_at_mean(e, limit, R->location.position, out);
    const GK_EDGE* neighbour = forward ? gk_edge_next(e) : gk_edge_prev(e);
    GK_CONTOUR* C = contour_of(R);
    const bool at_contour_end =
        forward ? e == gk_contour_last_edge(C) : e == gk_contour_first_edge(C);
    if (!at_contour_end)
        return edge_middle(neighbour, out);
    if (!C->closed)
        return false;
    // Round the closing vertex: the far end of the contour.
    const GK_EDGE* far = forward ? gk_contour_first_edge(C) : gk_contour_last_edge(C);
    const GK_NODE* end_node = forward ? C->crossings->first : C->crossings->last;
    const GK_CROSSING* end_rec = end_node ? rec(end_node) : nullptr;
    const GK_PARAM far_limit = forward ? gk_edge_start_param(far) : gk_edge_end_param(far);
    if (!end_rec || end_rec->location.edge != far ||
        std::fabs(end_rec->location.position.t - far_limit.t) > us)
        return edge_middle(far, out);
    const GK_NODE* beyond = forward ? end_node->next : end_node->prev;
    const GK_PARAM other = beyond && rec(beyond)->location.edge == far
                               ? rec(beyond)->location.position
                               : (forward ? gk_edge_end_param(far) : gk_edge_start_param(far));
    return point_at_mean(far, far_limit, other, out);
}

bool is_cap(const GK_EDGE* e)
{
    return e && (e->flags & GK_EDGE_END_CAP) != 0;
}

// Whether an end cap next to the record keeps the stretches round it.
bool cap_keeps(const GK_CROSSING* R)
{
    const double tol = gk_get_tolerance();
    const GK_EDGE* e = R->location.edge;
    if (is_cap(e))
        return true;
    if (at_edge_start(e, R->location.position, tol) && is_cap(gk_edge_prev(e)))
        return true;
    return at_edge_end(e, R->location.position, tol) && is_cap(gk_edge_next(e));
}

// 0 left out, 1 kept, 3 undecided.
int32_t decide_side(const GK_NODE* node, bool after, GK_CONTOUR* C, double x,
                    const GK_OFFSET_OPTIONS* options)
{
    GK_CROSSING* R = rec(node);
    const uint32_t dropped_bit = after ? GK_CROSS_AFTER_DROPPED : GK_CROSS_BEFORE_DROPPED;
    const uint32_t kept_bit = after ? GK_CROSS_AFTER_KEPT : GK_CROSS_BEFORE_KEPT;
    if (R->flags & dropped_bit)
        return 0;
    if (R->flags & kept_bit)
        return 1;
    if (cap_keeps(R))
        return 1;
    GK_POINT tp{};
    if (!test_point(node, after, &tp))
        return 3;
    const bool valid = gk_offset_point_is_valid(C, x, options, &tp);
    set_side(R, valid ? kept_bit : dropped_bit);
    return valid ? 1 : 0;
}

GK_LOCATION start_location(GK_EDGE* e)
{
    return GK_LOCATION{e, gk_edge_start_param(e)};
}

GK_LOCATION end_location(GK_EDGE* e)
{
    return GK_LOCATION{e, gk_edge_end_param(e)};
}

// End record of a piece at one place unless a record is there already.
bool piece_end_record(GK_CONTOUR* piece, GK_EDGE* e, bool at_start, int32_t valid_type,
                      int32_t invalid_type, GK_CONTOUR* C, double x,
                      const GK_OFFSET_OPTIONS* options)
{
    const double us = gk_get_unit_scale();
    const GK_LOCATION place = at_start ? start_location(e) : end_location(e);
    GK_NODE* n = piece->crossings ? (at_start ? piece->crossings->first : piece->crossings->last)
                                  : nullptr;
    if (n) {
        GK_CROSSING* c = rec(n);
        // The neighbour in the list, never round the closing vertex.
        const GK_NODE* en = gk_list_find(piece->edges, e);
        const GK_NODE* bn = en ? (at_start ? en->prev : en->next) : nullptr;
        const auto* beside = bn ? static_cast<const GK_EDGE*>(bn->data) : nullptr;
        if (c->location.edge == beside && beside &&
            (at_start ? at_edge_end(beside, c->location.position, us)
                      : at_edge_start(beside, c->location.position, us)))
            c->location = place;
        if (c->location.edge == e && std::fabs(c->location.position.t - place.position.t) <= us)
            return true;
    }
    GK_POINT p{};
    if (!gk_edge_point_at(e, &place.position, &p))
        return true;
    const int32_t type = gk_offset_point_is_valid(C, x, options, &p) ? valid_type : invalid_type;
    return gk_crossing_new(e, &place.position, nullptr, nullptr, type, &p) != nullptr;
}

// --- Set rule ---------------------------------------------------------------------------

// Side of the test point before (after) the record against its twin's
// contour, trying the records before (after) it, wrapping round, until one
// answers inside or outside. 0 inside, 1 outside, 3 undecided.
int32_t set_side_of(GK_NODE* n, bool after)
{
    GK_CONTOUR* own = contour_of(rec(n));
    for (int32_t k = 0; n && k < own->crossings->count; ++k) {
        GK_CROSSING* c = rec(n);
        GK_POINT tp{};
        if (!is_discarded(c) && c->twin && test_point(n, after, &tp)) {
            const int32_t side = gk_contour_side_of_point(contour_of(c->twin), &tp);
            if (side == 0 || side == 1)
                return side;
        }
        n = after ? (n->next ? n->next : own->crossings->first)
                  : (n->prev ? n->prev : own->crossings->last);
    }
    return 3;
}

// Set rule: 0x2 / 0x8 inside the twin's contour, 0x4 / 0x10 outside.
void classify_set_record(GK_NODE* node)
{
    GK_CROSSING* R = rec(node);
    if (is_discarded(R))
        return;
    if (single_live(contour_of(R))) {
        discard(R, true);
        return;
    }
    int32_t before = 3, after = 3;
    if (R->flags & GK_CROSS_BEFORE_DROPPED)
        before = 0;
    else if (R->flags & GK_CROSS_BEFORE_KEPT)
        before = 1;
    else if ((before = set_side_of(node, false)) != 3)
        set_side(R, before == 0 ? GK_CROSS_BEFORE_DROPPED : GK_CROSS_BEFORE_KEPT);
    if (R->flags & GK_CROSS_AFTER_DROPPED)
        after = 0;
    else if (R->flags & GK_CROSS_AFTER_KEPT)
        after = 1;
    else if ((after = set_side_of(node, true)) != 3)
        set_side(R, after == 0 ? GK_CROSS_AFTER_DROPPED : GK_CROSS_AFTER_KEPT);
    if (before != 3 && before == after)
        discard(R, false);
}

// Pairs of overlap ends that close an overlap right where it opened.
bool discard_empty_overlaps(GK_CONTOUR* contour)
{
    bool any = false;
    for (GK_NODE* n = contour->crossings->first; n && n->next; n = n->next) {
        GK_CROSSING* a = rec(n);
        GK_CROSSING* b = rec(n->next);
        if (is_discarded(a) || is_discarded(b) || !coincide(a, b))
            continue;
        const bool same = (a->flags & GK_CROSS_SAME_END) && (b->flags & GK_CROSS_SAME_START);
        const bool opposite = (a->flags & GK_CROSS_OPPOSITE_END) && (b->flags >= 0x80u);
        if (same || opposite) {
            discard(a, true);
            discard(b, true);
            any = true;
        }
    }
    return any;
}

bool set_end_records(GK_CONTOUR* contour)
{
    const double us = gk_get_unit_scale();
    GK_EDGE* first = gk_contour_first_edge(contour);
    GK_EDGE* last = gk_contour_last_edge(contour);
    if (!first)
        return true;
    const GK_LOCATION s = start_location(first), e = end_location(last);
    GK_NODE* fn = contour->crossings->first;
    if (fn && rec(fn)->location.edge == first &&
        std::fabs(rec(fn)->location.position.t - s.position.t) <= us) {
        if (rec(fn)->twin)
            rec(fn)->twin->twin = nullptr;
        rec(fn)->twin = nullptr;
        rec(fn)->flags = GK_CROSS_AFTER_DROPPED;
    } else if (!gk_crossing_new(first, &s.position, nullptr, nullptr, 8, nullptr)) {
        return false;
    }
    GK_NODE* ln = contour->crossings->last;
    if (ln && rec(ln)->location.edge == last &&
        std::fabs(rec(ln)->location.position.t - e.position.t) <= us &&
        ln != contour->crossings->first) {
        if (rec(ln)->twin)
            rec(ln)->twin->twin = nullptr;
        rec(ln)->twin = nullptr;
        rec(ln)->flags = GK_CROSS_BEFORE_DROPPED;
        return true;
    }
    return gk_crossing_new(last, &e.position, nullptr, nullptr, 2, nullptr) != nullptr;
}

// Middle point of a kept span.
bool span_middle(const GK_KEPT_SPAN* sp, GK_POINT* out)
{
    if (sp->from.edge == sp->to.edge)
        return point_at_mean(sp->from.edge, sp->from.position, sp->to.position, out);
    const double a = gk_edge_length_between(sp->from.edge, &sp->from.position, nullptr);
    const double b = gk_edge_length_between(sp->to.edge, nullptr, &sp->to.position);
    if (a >= b)
        return point_at_mean(sp->from.edge, sp->from.position, gk_edge_end_param(sp->from.edge),
                             out);
    return point_at_mean(sp->to.edge, gk_edge_start_param(sp->to.edge), sp->to.position, out);
}

bool inside_other_hole(const GK_KEPT_SPAN* sp, const GK_LIST* contours)
{
    GK_POINT mid{};
    if (!span_middle(sp, &mid))
        return false;
    const GK_CONTOUR* own = sp->from.edge->owner;
    for (GK_NODE* n = contours->first; n; n = n->next) {
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        if (c != own && gk_contour_orientation(c) == GK_ORIENT_CW &&
            gk_contour_classify_point(c, &mid) == GK_POINT_OUTSIDE)
            return true;
    }
    return false;
}

void free_spans(GK_LIST* spans)
{
    gk_list_for_each(spans, gk_mem_free);
    gk_list_delete(spans);
}

GK_KEPT_SPAN* nearest_span(GK_LIST* spans, const GK_POINT& E, GK_NODE** where)
{
    const double tol = gk_get_tolerance();
    GK_NODE* best = nullptr;
    double best_d = 0.0;
    for (GK_NODE* n = spans->first; n; n = n->next) {
        auto* sp = static_cast<GK_KEPT_SPAN*>(n->data);
        const double d = gk_point_distance(&sp->from_point, &E);
        if (d <= 0.1 * tol) {
            *where = n;
            return sp;
        }
        if (d <= 100.0 * tol && (!best || d < best_d)) {
            best = n;
            best_d = d;
        }
    }
    *where = best;
    return best ? static_cast<GK_KEPT_SPAN*>(best->data) : nullptr;
}

bool copy_range(GK_EDGE* e, const GK_PARAM* from, const GK_PARAM* to, GK_LIST* result)
{
    GK_EDGE* copy = gk_edge_copy_trimmed(e, from, to);
    if (!copy)
        return true;  // nothing left of the edge between the places
    // The sources are working edges freed after assembly: never point at them.
    copy->origin = e->origin;
    if (gk_list_append(result, copy))
        return true;
    gk_edge_free(copy);
    return false;
}

// Whether a comes after b on one edge, in the edge's direction.
bool after_on_edge(const GK_EDGE* e, const GK_PARAM& a, const GK_PARAM& b)
{
    return e->direction == -1 ? a.t < b.t : a.t > b.t;
}

bool rule_keeps(GK_SPAN_RULE rule, const GK_CROSSING* s, const GK_CROSSING* r)
{
    if (s->location.edge == r->location.edge &&
        std::fabs(s->location.position.t - r->location.position.t) <= gk_get_unit_scale())
        return false;
    return rule(s, r);
}

bool has(const GK_CROSSING* c, uint32_t bit)
{
    return (c->flags & bit) != 0;
}

void classify_node(const GK_NODE* node, GK_CONTOUR* C, double x,
                   const GK_OFFSET_OPTIONS* options)
{
    GK_CROSSING* R = rec(node);
    if (is_discarded(R))
        return;
    if (R->flags & (GK_CROSS_SAME_START | GK_CROSS_SAME_END)) {
        if (R->twin)
            R->twin->flags =
                (R->flags & GK_CROSS_SAME_START) ? GK_CROSS_OPPOSITE_START : GK_CROSS_OPPOSITE_END;
        return;
    }
    GK_CONTOUR* own = contour_of(R);
    if (own->closed && single_live(own)) {
        discard(R, false);
        return;
    }
    const bool only_after = (R->flags & GK_CROSS_OPPOSITE_END) != 0;
    const bool only_before = (R->flags & GK_CROSS_OPPOSITE_START) != 0;
    const int32_t b = only_after ? 3 : decide_side(node, false, C, x, options);
    const int32_t a = only_before ? 3 : decide_side(node, true, C, x, options);
    if ((b == 1 && a == 1) || (b == 0 && a == 0))
        discard(R, true);
}

}  // namespace

GK_CROSSING* gk_crossing_new(GK_EDGE* a, const GK_PARAM* pa, GK_EDGE* b, const GK_PARAM* pb,
                             int32_t type, const GK_POINT* point)
{
    if (!a || !pa || (b && !pb))
        return nullptr;
    GK_CROSSING* ra = make_record(a, *pa, type_flags(type, false), point);
    if (!ra)
        return nullptr;
    GK_CROSSING* rb = nullptr;
    if (b) {
        rb = make_record(b, *pb, type_flags(type, true), point);
        if (!rb) {
            free_record(ra);
            return nullptr;
        }
        ra->twin = rb;
        rb->twin = ra;
    }
    if (!insert_sorted(ra)) {
        if (rb)
            free_record(rb);
        free_record(ra);
        return nullptr;
    }
    if (rb && !insert_sorted(rb)) {
        free_record(rb);
        unlink_record(ra);
        return nullptr;
    }
    return ra;
}

int32_t gk_crossing_compare(const GK_CROSSING* a, const GK_CROSSING* b)
{
    const double us = gk_get_unit_scale();
    const GK_EDGE* ea = a->location.edge;
    const GK_EDGE* eb = b->location.edge;
    const double ta = a->location.position.t, tb = b->location.position.t;
    if (ea == eb) {
        if (std::fabs(ta - tb) <= us)
            return 0;
        const bool a_first = ea->direction == -1 ? ta > tb : ta < tb;
        return a_first ? -1 : 1;
    }
    if (same_vertex(a, b, us))
        return 0;
    return edge_before(ea, eb) ? -1 : 1;
}

namespace {

bool contour_list_crossings_work(GK_LIST* contours, bool include_self, bool closed)
{
    if (!contours)
        return false;
    g_crossings_made = 0;
    const double tol = gk_get_tolerance();
    const GkEdgeBoxes all = GkEdgeBoxes::of_list(contours);
    std::vector<GK_NODE*> nodes;
    for (GK_NODE* n = contours->first; n; n = n->next)
        nodes.push_back(n);
    const Candidates near = candidates_of(contours, all, include_self, 200.0 * tol);
    int32_t ri = 0;
    for (GK_NODE* rn = contours->first; rn; rn = rn->next, ++ri) {
        auto* r = static_cast<GK_CONTOUR*>(rn->data);
        // Only the contours some edge of r may meet, in list order.
        std::vector<int32_t> met;
        for (int32_t p = all.first_of(ri); p < all.first_of(ri + 1); ++p)
            for (auto [q, end] = near.all_of(p); q != end; ++q)
                met.push_back(all.contour_of(*q));
        std::sort(met.begin(), met.end());
        met.erase(std::unique(met.begin(), met.end()), met.end());
        for (int32_t si : met) {
            GK_NODE* sn = nodes[si];
            auto* s = static_cast<GK_CONTOUR*>(sn->data);
            int32_t bits = sn == rn->next ? 1 : 0;
            GK_POINT rs{}, se{};
            if (rn == contours->first && sn == contours->last && r != s &&
                (closed || (gk_contour_start_point(r, &rs) && gk_contour_end_point(s, &se) &&
                            near_xy(rs, se, tol))))
                bits |= 2;
            if (!gk_box_overlap_within(&r->box, &s->box, 200.0 * tol))
                continue;
            g_defer_sorting = true;
            const bool ok = pair_crossings(r, ri, s, si, bits, all, near);
            g_defer_sorting = false;
            if (!ok)
                return false;
        }
    }
    for (GK_NODE* n = contours->first; n; n = n->next)
        sort_crossings(static_cast<GK_CONTOUR*>(n->data));
    return true;
}

}  // namespace

bool gk_crossing_cap_reached()
{
    return g_crossings_made >= kMaxCrossings;
}

void gk_contour_crossings_purge(GK_CONTOUR* contour, bool with_twins)
{
    if (!contour || !contour->crossings)
        return;
    GK_NODE* n = contour->crossings->first;
    while (n) {
        GK_NODE* next = n->next;
        GK_CROSSING* c = rec(n);
        if (is_discarded(c)) {
            if (with_twins && c->twin) {
                GK_CROSSING* twin = c->twin;
                if (next && next->data == twin)
                    next = next->next;
                unlink_record(twin);
            }
            gk_list_remove(contour->crossings, n);
            free_record(c);
        }
        n = next;
    }
}

void gk_contour_crossings_free(GK_CONTOUR* contour)
{
    if (!contour || !contour->crossings)
        return;
    for (GK_NODE* n = contour->crossings->first; n; n = n->next)
        free_record(rec(n));
    gk_list_delete(contour->crossings);
    contour->crossings = nullptr;
}

void gk_contour_crossings_prune(GK_CONTOUR* contour)
{
    if (!contour || !contour->crossings)
        return;
    for (int32_t pass = pass_bound(contour); pass > 0; --pass) {
        bool any = prune_vertex_pairs(contour);
        any = discard_coinciding(contour) || any;
        if (!any)
            return;
        gk_contour_crossings_purge(contour, false);
    }
}

bool gk_offset_edge_hits(const GK_EDGE* p, const GK_EDGE* q, bool concave_join, GK_LIST* hits)
{
    const GK_CURVE* a = p->curve;
    const GK_CURVE* b = q->curve;
    if (!a || !b || a->tag == GK_TAG_CORNER || b->tag == GK_TAG_CORNER ||
        !gk_box_overlap_within(&a->box, &b->box, 200.0 * gk_get_tolerance()))
        return true;
    if (a == b) {
        if (a->tag == GK_TAG_LINE || a->tag == GK_TAG_ARC)
            return true;
        gk_curve_intersect_list(a, a, hits);
        return true;
    }
    if (a->tag == GK_TAG_LINE && b->tag == GK_TAG_LINE)
        return line_line_hits(a, b, concave_join, hits);
    if (gk_curve_intersect_list(a, b, hits) <= 0)
        return true;
    if (a->tag == GK_TAG_ARC && b->tag == GK_TAG_ARC) {
        GK_NODE* n = hits->first;
        while (n) {
            GK_NODE* next = n->next;
            auto* h = static_cast<GK_INTERSECTION*>(n->data);
            if (h->kind % 2 == 0) {
                gk_intersection_free(h);
                gk_list_remove(hits, n);
            }
            n = next;
        }
    }
    return true;
}

bool gk_offset_point_is_valid(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options,
                              const GK_POINT* point)
{
    if (!C || !point)
        return false;
    GK_LOCATION L{};
    GK_POINT F{}, t{};
    if (!gk_contour_nearest_point(C, point, true, &L, &F))
        return true;
    if (!gk_edge_tangent_at(L.edge, &L.position, &t) || !gk_vector_normalize(&t, &t))
        return true;
    double d = x;
    gk_offset_distance_for(options, L.edge, x, &d);
    const double tol = gk_get_tolerance();
    const GK_POINT Q{F.x + d * t.y, F.y - d * t.x};
    if (near_xy(*point, Q, tol))
        return true;
    const GK_CURVE* c = L.edge->curve;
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
    if (!C || !result || (C->closed && !result->closed))
        return false;
    return gk_offset_result_at_distance(C, result, x, options);
}

void gk_crossing_classify(GK_CROSSING* R, GK_CONTOUR* C, double x,
                          const GK_OFFSET_OPTIONS* options)
{
    if (const GK_NODE* node = R ? node_of(R) : nullptr)
        classify_node(node, C, x, options);
}

bool gk_offset_open_end_crossings(GK_CONTOUR* piece, GK_CONTOUR* C, double x,
                                  const GK_OFFSET_OPTIONS* options)
{
    if (!piece)
        return false;
    GK_EDGE* first = gk_contour_first_edge_without(piece, GK_EDGE_END_CAP);
    GK_EDGE* last = gk_contour_last_edge_without(piece, GK_EDGE_END_CAP);
    if (!first || !last)
        return true;
    return piece_end_record(piece, first, true, 16, 8, C, x, options) &&
           piece_end_record(piece, last, false, 4, 2, C, x, options);
}

bool gk_span_rule_offset(const GK_CROSSING* s, const GK_CROSSING* r)
{
    return (has(s, GK_CROSS_AFTER_KEPT) && has(r, GK_CROSS_BEFORE_KEPT)) ||
           (has(s, GK_CROSS_AFTER_KEPT) && has(r, GK_CROSS_SAME_START)) ||
           (has(s, GK_CROSS_SAME_END) && has(r, GK_CROSS_BEFORE_KEPT)) ||
           (has(s, GK_CROSS_AFTER_KEPT) && has(r, GK_CROSS_OPPOSITE_START)) ||
           (has(s, GK_CROSS_OPPOSITE_END) && has(r, GK_CROSS_BEFORE_KEPT)) ||
           (has(s, GK_CROSS_SAME_START) && has(r, GK_CROSS_SAME_END));
}

// Keeps what lies inside the other contours' material on both ends.
bool gk_span_rule_set(const GK_CROSSING* s, const GK_CROSSING* r)
{
    return (has(s, GK_CROSS_AFTER_DROPPED) && has(r, GK_CROSS_BEFORE_DROPPED)) ||
           (has(s, GK_CROSS_OPPOSITE_START) && has(r, GK_CROSS_OPPOSITE_END)) ||
           (has(s, GK_CROSS_OPPOSITE_START) && has(r, GK_CROSS_AFTER_DROPPED)) ||
           (has(s, GK_CROSS_BEFORE_DROPPED) && has(r, GK_CROSS_OPPOSITE_END));
}

int32_t gk_contour_side_of_point(GK_CONTOUR* contour, const GK_POINT* point)
{
    if (!contour || !point)
        return GK_POINT_UNDECIDED;
    if (contour->closed)
        return gk_contour_classify_point(contour, point);
    GK_LOCATION L{};
    GK_POINT F{}, t{};
    if (!gk_contour_nearest_point(contour, point, true, &L, &F) ||
        !gk_edge_tangent_at(L.edge, &L.position, &t))
        return GK_POINT_UNDECIDED;
    if (near_xy(*point, F, gk_get_tolerance()))
        return GK_POINT_ON;
    const double side = (point->x - F.x) * t.y - (point->y - F.y) * t.x;
    return side > 0.0 ? GK_POINT_OUTSIDE : GK_POINT_INSIDE;
}

bool gk_contour_collect_spans(GK_CONTOUR* contour, GK_SPAN_RULE rule, GK_LIST* spans)
{
    if (!contour || !rule || !spans)
        return false;
    gk_contour_crossings_purge(contour, false);
    for (GK_NODE* n = contour->crossings ? contour->crossings->first : nullptr; n && n->next;
         n = n->next) {
        const GK_CROSSING* s = rec(n);
        const GK_CROSSING* r = rec(n->next);
        if (!rule_keeps(rule, s, r))
            continue;
        const GK_KEPT_SPAN span{s->location, r->location, point_of(s), point_of(r)};
        if (!gk_list_append_copy(spans, span))
            return false;
    }
    return true;
}

namespace {

// Moves a whole edge of a working contour to the result instead of copying
// it; its node keeps no edge. False when it cannot be appended.
bool take_edge(GK_NODE* n, GK_LIST* result)
{
    auto* e = static_cast<GK_EDGE*>(n->data);
    if (e->curve->end.t - e->curve->start.t <= gk_get_unit_scale())
        return true;  // as a copy of it would be, it is left out
    if (!gk_list_append(result, e))
        return false;
    n->data = nullptr;
    return true;
}

// The stretch between the places, copied; with `take`, the edges strictly
// inside it are moved instead (the contour is a working one that nothing
// reads again but its other stretches, which never cover them).
bool collect_edges(const GK_LOCATION* from, const GK_LOCATION* to, uint32_t mask,
                   GK_LIST* result, bool take)
{
    if (!from || !to || !from->edge || !to->edge || !result || !from->edge->owner)
        return false;
    const double us = gk_get_unit_scale();
    GK_EDGE* fe = from->edge;
    if (fe == to->edge && std::fabs(from->position.t - to->position.t) <= us) {
        if (!gk_edge_is_closed(fe) || (fe->flags & mask))
            return true;
        return copy_range(fe, nullptr, nullptr, result);
    }
    if (fe == to->edge && !after_on_edge(fe, from->position, to->position))
        return (fe->flags & mask) || copy_range(fe, &from->position, &to->position, result);
    // From `from` round to `to`, wrapping at the end of the edge list.
    const GK_LIST* edges = fe->owner->edges;
    GK_NODE* n = gk_list_find(edges, fe);
    for (int32_t k = 0; n && k <= edges->count; ++k) {
        auto* e = static_cast<GK_EDGE*>(n->data);
        GK_NODE* next = n->next ? n->next : edges->first;
        const bool first = k == 0;
        const bool last = !first && e == to->edge;
        if (e && !(e->flags & mask)) {
            const bool inside = !first && !last;
            const bool ok = take && inside
                                ? take_edge(n, result)
                                : copy_range(e, first ? &from->position : nullptr,
                                             last ? &to->position : nullptr, result);
            if (!ok)
                return false;
        }
        if (last)
            return true;
        n = next;
    }
    return true;
}

bool assemble_spans(GK_LIST* spans, GK_LIST* result, bool take)
{
    if (!spans || !result)
        return false;
    const double tol = gk_get_tolerance();
    bool ok = true;
    while (ok && spans->count > 0) {
        auto* sp = static_cast<GK_KEPT_SPAN*>(gk_list_remove_first(spans));
        const GK_POINT S = sp->from_point;
        GK_LIST* edges = gk_list_new();
        bool closed = false;
        for (int32_t guard = spans->count + 1; sp && edges && guard > 0; --guard) {
            ok = collect_edges(&sp->from, &sp->to, 0, edges, take);
            const GK_POINT E = sp->to_point;
            gk_mem_free(sp);
            sp = nullptr;
            if (!ok)
                break;
            if (edges->count > 0 && gk_point_distance(&S, &E) <= 100.0 * tol) {
                closed = true;
                break;
            }
            GK_NODE* where = nullptr;
            sp = nearest_span(spans, E, &where);
            if (sp)
                gk_list_remove(spans, where);
        }
        gk_mem_free(sp);
        if (!edges || !ok) {
            gk_list_free(edges, gk_edge_free);
            ok = false;
            break;
        }
        if (edges->count == 0) {
            gk_list_delete(edges);
            continue;
        }
        GK_CONTOUR* c = gk_contour_new(nullptr, edges);
        if (!c) {
            gk_list_free(edges, gk_edge_free);
            ok = false;
            break;
        }
        if (closed)
            c->closed = 1;
        if ((closed && std::fabs(gk_contour_area(c)) <= tol) || !gk_list_append(result, c)) {
            ok = ok && closed;
            gk_contour_free(c);
        }
    }
    free_spans(spans);
    return ok;
}

}  // namespace

bool gk_contour_collect_edges_between(const GK_LOCATION* from, const GK_LOCATION* to,
                                      uint32_t mask, GK_LIST* result)
{
    return collect_edges(from, to, mask, result, false);
}

bool gk_span_list_assemble(GK_LIST* spans, GK_LIST* result)
{
    return assemble_spans(spans, result, false);
}

namespace {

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

bool gk_offset_merge_results(GK_LIST* pieces, GK_LIST* result)
{
    if (!pieces || !result)
        return false;
    GK_LIST* spans = gk_list_new();
    bool ok = spans != nullptr;
    for (GK_NODE* n = pieces->first; n && ok; n = n->next)
        ok = gk_contour_collect_spans(static_cast<GK_CONTOUR*>(n->data), gk_span_rule_offset,
                                      spans);
    GK_NODE* before = result->last;
    // The pieces are left to be freed: their whole edges move to the results.
    if (ok)
        ok = assemble_spans(spans, result, true);
    else
        free_spans(spans);
    for (GK_NODE* n = pieces->first; n; n = n->next)
        gk_contour_crossings_free(static_cast<GK_CONTOUR*>(n->data));
    const double e = 1000.0 * gk_get_tolerance();
    GK_NODE* n = before ? before->next : result->first;
    while (n && n->next) {
        auto* a = static_cast<GK_CONTOUR*>(n->data);
        auto* b = static_cast<GK_CONTOUR*>(n->next->data);
        GK_POINT pa{}, ta{}, pb{}, tb{};
        const bool join = !a->closed && !b->closed && gk_contour_end_eval(a, &pa, &ta) &&
                          gk_contour_start_eval(b, &pb, &tb) && gk_point_distance(&pa, &pb) <= e &&
                          gk_vector_normalize(&ta, &ta) && gk_vector_normalize(&tb, &tb) &&
                          std::fabs(gk_vector_cross(&ta, &tb)) <= e;
        if (!join) {
            n = n->next;
            continue;
        }
        gk_contour_append_contour(a, b);
        gk_list_remove(result, n->next);
        gk_contour_free(b);
    }
    return ok;
}

namespace {

GK_LIST* offset_trim_contours_work(GK_LIST* contours, GK_LIST* result)
{
    if (!contours)
        return nullptr;
    GK_LIST* out = result ? result : gk_list_new();
    if (!out)
        return nullptr;
    auto each = [&](auto fn) {
        for (GK_NODE* n = contours->first; n; n = n->next)
            fn(static_cast<GK_CONTOUR*>(n->data));
    };
    bool ok = gk_contour_list_crossings(contours, false, false);
    if (ok) {
        each([](GK_CONTOUR* c) {
            if (!c->crossings)
                return;
            for (int32_t pass = pass_bound(c); pass > 0 && discard_coinciding(c); --pass)
                gk_contour_crossings_purge(c, false);
            for (int32_t pass = pass_bound(c); pass > 0 && discard_empty_overlaps(c); --pass)
                gk_contour_crossings_purge(c, true);
        });
        each([](GK_CONTOUR* c) {
            for (GK_NODE* m = c->crossings ? c->crossings->first : nullptr; m; m = m->next)
                classify_set_record(m);
        });
        each([&](GK_CONTOUR* c) {
            if (ok && !c->crossings && !(c->crossings = gk_list_new()))
                ok = false;
            ok = ok && set_end_records(c);
        });
        each([](GK_CONTOUR* c) { gk_contour_crossings_purge(c, true); });
    }
    GK_LIST* spans = ok ? gk_list_new() : nullptr;
    ok = ok && spans;
    each([&](GK_CONTOUR* c) { ok = ok && gk_contour_collect_spans(c, gk_span_rule_set, spans); });
    if (ok) {
        GK_NODE* n = spans->first;
        while (n) {
            GK_NODE* next = n->next;
            auto* sp = static_cast<GK_KEPT_SPAN*>(n->data);
            if (inside_other_hole(sp, contours)) {
                gk_mem_free(sp);
                gk_list_remove(spans, n);
            }
            n = next;
        }
        ok = gk_span_list_assemble(spans, out);
    } else if (spans) {
        free_spans(spans);
    }
    each([](GK_CONTOUR* c) { gk_contour_crossings_free(c); });
    if (!ok && !result)
        gk_list_free(out, gk_contour_free);
    return ok ? out : nullptr;
}

}  // namespace

bool gk_contour_list_crossings(GK_LIST* contours, bool include_self, bool closed)
{
    return gk_guarded<bool>(false, [&] {
        return contour_list_crossings_work(contours, include_self, closed);
    });
}

bool gk_offset_trim(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* pieces)
{
    return gk_guarded<bool>(false, [&] { return offset_trim_work(C, x, options, pieces); });
}

GK_LIST* gk_offset_trim_contours(GK_LIST* contours, GK_LIST* result)
{
    return gk_guarded<GK_LIST*>(nullptr, [&] {
        return offset_trim_contours_work(contours, result);
    });
}
