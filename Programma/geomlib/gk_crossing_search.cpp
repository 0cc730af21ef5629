#include "geomlib/gk_crossing_search.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_edge_boxes.h"
#include "geomlib/gk_edge_runs.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_overlap.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Hits of neighbouring edges this close to both ends at their joint, in
// unit scales, are the joint itself and make no record.
constexpr double kJointReach = 50.0;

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
    return (st.bits & 1) && (gk_edge_at_end(st.p, pp, us) || gk_edge_at_start(st.q, pq, us)) &&
           st.p == gk_contour_last_edge(st.r) && st.q == gk_contour_first_edge(st.s);
}

bool ends_touch_last(const PairState& st, const GK_PARAM& pp, const GK_PARAM& pq, double us)
{
    return (st.bits & 2) && (gk_edge_at_start(st.p, pp, us) || gk_edge_at_end(st.q, pq, us)) &&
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
           gk_point_near_xy(u, v, gk_get_tolerance()) && gk_vector_dot(&tu, &tv) > 0.0;
}

// Whether a line and an arc, or two arcs, that follow each other on one
// contour can meet nowhere but at their joint, where no record is kept:
// their carriers meet there and at one more point at most, which lies at
// the joint too or off one of the curves' boxes.
bool neighbours_meet_only_at_joint(const PairState& st, double reach, double margin)
{
    GK_POINT u{}, v{}, X{};
    if (!neighbours_joint(st, &u, &v) || !gk_point_near_xy(u, v, gk_get_tolerance()) ||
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
    if ((gk_point_near_xy(a0, b0, tol) && gk_point_near_xy(a1, b1, tol)) ||
        (gk_point_near_xy(a0, b1, tol) && gk_point_near_xy(a1, b0, tol))) {
        const bool same = gk_point_near_xy(a0, b0, tol);
        return add_hit(hits, a->start.t, same ? b->start.t : b->end.t, a0, -2) &&
               add_hit(hits, a->end.t, same ? b->end.t : b->start.t, a1, -2);
    }
    const GK_POINT da{la->end.x - la->start.x, la->end.y - la->start.y};
    const GK_POINT db{lb->end.x - lb->start.x, lb->end.y - lb->start.y};
    const double cross = gk_vector_cross(&da, &db);
    if (std::fabs(cross) > tol * gk_vector_length(&da) * gk_vector_length(&db) ||
        (concave_join && !gk_exactly_equal(cross, 0.0))) {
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
        !gk_point_near_xy(a, b, gk_get_tolerance()))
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

bool contour_list_crossings_work(GK_LIST* contours, bool include_self, bool closed)
{
    if (!contours)
        return false;
    gk_crossings_reset_count();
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
                            gk_point_near_xy(rs, se, tol))))
                bits |= 2;
            if (!gk_box_overlap_within(&r->box, &s->box, 200.0 * tol))
                continue;
            gk_crossings_defer_sorting(true);
            const bool ok = pair_crossings(r, ri, s, si, bits, all, near);
            gk_crossings_defer_sorting(false);
            if (!ok)
                return false;
        }
    }
    for (GK_NODE* n = contours->first; n; n = n->next)
        gk_contour_crossings_sort(static_cast<GK_CONTOUR*>(n->data));
    return true;
}

}  // namespace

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

bool gk_contour_list_crossings(GK_LIST* contours, bool include_self, bool closed)
{
    return gk_guarded<bool>(false, [&] {
        return contour_list_crossings_work(contours, include_self, closed);
    });
}
