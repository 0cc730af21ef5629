#include "geomlib/gk_offset_corner_join.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing_search.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>
#include <optional>

namespace {

struct CornerCut {
    GK_PARAM on_a;  // where a ends
    GK_PARAM on_b;  // where b starts
    GK_POINT at;
};

bool can_join(const GK_EDGE* e)
{
    return e && e->curve && (e->curve->tag == GK_TAG_LINE || e->curve->tag == GK_TAG_ARC) &&
           !(e->flags & GK_EDGE_END_CAP) && std::abs(e->direction) == 1;
}

// A curve parameter as a distance along the edge's own direction.
double along(const GK_EDGE* e, double t)
{
    return e->direction == -1 ? -t : t;
}

const GK_INTERSECTION* hit(const GK_NODE* n)
{
    return static_cast<const GK_INTERSECTION*>(n->data);
}

// The crossing of a's end with b's start: the hit latest on a, which must
// be the earliest on b too, a clean crossing within d of both ends that
// leaves each edge some length. Only such a crossing is sure to cut off
// nothing but the stretches the trim would drop.
std::optional<CornerCut> corner_cut(const GK_EDGE* a, const GK_EDGE* b, double d, GK_LIST* hits)
{
    gk_list_for_each(hits, gk_intersection_free);
    gk_list_clear(hits);
    if (a->corner != GK_CORNER_CONCAVE || !can_join(a) || !can_join(b) ||
        !gk_offset_edge_hits(a, b, true, hits) || hits->count == 0)
        return std::nullopt;
    const GK_INTERSECTION* best = hit(hits->first);
    for (const GK_NODE* n = hits->first; n; n = n->next) {
        if (hit(n)->kind != 1)
            return std::nullopt;
        if (along(a, hit(n)->first.t) > along(a, best->first.t))
            best = hit(n);
    }
    for (const GK_NODE* n = hits->first; n; n = n->next)
        if (along(b, hit(n)->second.t) < along(b, best->second.t))
            return std::nullopt;
    const double us = gk_get_unit_scale();
    GK_POINT a_end{}, b_start{};
    if (!gk_edge_end_point(a, &a_end) || !gk_edge_start_point(b, &b_start) ||
        gk_point_distance(&best->point, &a_end) > d ||
        gk_point_distance(&best->point, &b_start) > d ||
        along(a, best->first.t) <= along(a, gk_edge_start_param(a).t) + us ||
        along(b, best->second.t) >= along(b, gk_edge_end_param(b).t) - us)
        return std::nullopt;
    return CornerCut{best->first, best->second, best->point};
}

// Joins B onto A when their corner allows; B is then left empty. A's box
// and closed flag are left for the caller, who works them out once. A piece
// that closes on itself (a loop regrouped from a failed one) stays whole.
bool join_pieces(GK_CONTOUR* A, GK_CONTOUR* B, double d, GK_LIST* hits)
{
    if (A->closed || B->closed)
        return false;
    GK_EDGE* a = gk_contour_last_edge(A);
    GK_EDGE* b = gk_contour_first_edge(B);
    if (!a || !b || !gk_offset_cut_concave_corner(a, b, d, hits))
        return false;
    for (GK_NODE* n = B->edges->first; n; n = n->next)
        static_cast<GK_EDGE*>(n->data)->owner = A;
    gk_list_concat(A->edges, B->edges);
    return true;
}

GK_CONTOUR* piece_of(const GK_NODE* n)
{
    return static_cast<GK_CONTOUR*>(n->data);
}

}  // namespace

bool gk_offset_cut_concave_corner(GK_EDGE* a, GK_EDGE* b, double d, GK_LIST* hits)
{
    const std::optional<CornerCut> at = corner_cut(a, b, d, hits);
    if (!at)
        return false;
    if (a->curve->tag == GK_TAG_LINE && b->curve->tag == GK_TAG_LINE) {
        // Two lines are rebuilt to meet at the crossing itself.
        gk_edge_pair_meet_at(a, b, &at->at);
        return true;
    }
    if (!gk_edge_set_limits(a, nullptr, &at->on_a) || !gk_edge_set_limits(b, &at->on_b, nullptr))
        return false;
    gk_edge_pair_join(a, b);
    return true;
}

void gk_offset_join_concave_corners(GK_LIST* pieces, double d)
{
    GK_LIST* hits = pieces ? gk_list_new() : nullptr;
    if (!hits)
        return;
    GK_NODE* n = pieces->first;
    while (n && n->next) {
        if (!join_pieces(piece_of(n), piece_of(n->next), d, hits)) {
            n = n->next;
            continue;
        }
        gk_contour_free(piece_of(n->next));
        gk_list_remove(pieces, n->next);
    }
    for (GK_NODE* m = pieces->first; m; m = m->next) {
        gk_contour_update_box(piece_of(m));
        gk_contour_update_closed(piece_of(m));
    }
    gk_list_free(hits, gk_intersection_free);
}
