#include "geomlib/gk_offset_simple_loop.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_crossing_search.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_edge_runs.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_corner_join.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cstdint>

namespace {

// A second meeting of neighbours' carriers this close to their joint (in
// unit scales) is the joint itself, as the trim counts it.
constexpr double kJointReach = 50.0;

GK_EDGE* edge_of(const GK_NODE* n)
{
    return static_cast<GK_EDGE*>(n->data);
}

// Whether the piece holds one offset edge of each of C's edges, in C's order,
// with nothing but lines and arcs: no edge of C failed to offset, so no
// stretch of the offset's boundary is missing from the piece.
bool offsets_every_edge(const GK_CONTOUR* C, const GK_CONTOUR* piece, double d)
{
    const GK_NODE* source = C->edges->first;
    for (const GK_NODE* n = piece->edges->first; n; n = n->next) {
        const GK_EDGE* e = edge_of(n);
        if (!GkEdgeRuns::takes(e) || (e->flags & GK_EDGE_END_CAP))
            return false;
        if (!e->origin)
            continue;
        const GK_EDGE* s = source ? edge_of(source) : nullptr;
        if (!s || e->origin != (s->origin ? s->origin : s) || gk_offset_arc_collapses(s, d))
            return false;
        source = source->next;
    }
    return source == nullptr;
}

// The search for edges of different runs that meet.
class SelfCrossings {
public:
    SelfCrossings(const GK_CONTOUR* piece, bool closed)
        : runs_(piece, 200.0 * gk_get_tolerance()), closed_(closed), hits_(gk_list_new())
    {
    }
    ~SelfCrossings() { gk_list_free(hits_, gk_intersection_free); }
    SelfCrossings(const SelfCrossings&) = delete;
    SelfCrossings& operator=(const SelfCrossings&) = delete;

    // Whether no two edges meet but neighbours at their joint. An open
    // piece's last and first edges are left out: they meet at its corner.
    bool none()
    {
        return hits_ && runs_.pairs_across([&](int32_t i, int32_t j) { return edges_apart(i, j); });
    }

private:
    // Whether edge p and the edge q after it meet nowhere but at p's end:
    // their carriers meet there and once more at most, at the joint too, off
    // one of the curves' boxes, or where the curves themselves do not meet.
    // Lines that follow each other cross only at the joint, as the offset
    // splits where they would fold back.
    bool neighbours_meet_only_at_joint(int32_t p, int32_t q)
    {
        const GK_CURVE* a = runs_.edge(p)->curve;
        const GK_CURVE* b = runs_.edge(q)->curve;
        if (a->tag == GK_TAG_LINE && b->tag == GK_TAG_LINE)
            return true;
        const GK_POINT& joint = runs_.end(p);
        GK_POINT X{};
        if (!gk_carriers_meet_again(a, b, &joint, &X))
            return false;
        const double reach = kJointReach * gk_get_unit_scale();
        if (gk_point_distance(&X, &joint) <= reach &&
            gk_point_distance(&X, &runs_.start(q)) <= reach)
            return true;
        const GK_BOX at{X.x, X.y, X.x, X.y};
        if (!gk_box_overlap_within(&a->box, &at, runs_.margin()) ||
            !gk_box_overlap_within(&b->box, &at, runs_.margin()))
            return true;
        // Near the joint only their intersection tells.
        if (!find_hits(p, q))
            return false;
        for (const GK_NODE* n = hits_->first; n; n = n->next) {
            const GK_POINT& h = static_cast<const GK_INTERSECTION*>(n->data)->point;
            if (gk_point_distance(&h, &joint) > reach ||
                gk_point_distance(&h, &runs_.start(q)) > reach)
                return false;
        }
        return true;
    }

    // The intersections of edges i and j, as the trim finds them.
    bool find_hits(int32_t i, int32_t j)
    {
        gk_list_for_each(hits_, gk_intersection_free);
        gk_list_clear(hits_);
        return gk_offset_edge_hits(runs_.edge(i), runs_.edge(j), false, hits_);
    }

    bool edges_apart(int32_t i, int32_t j)
    {
        const int32_t last = runs_.size() - 1;
        if (j == i + 1)
            return neighbours_meet_only_at_joint(i, j);
        if (i == 0 && j == last)
            return !closed_ || neighbours_meet_only_at_joint(j, i);
        return find_hits(i, j) && hits_->count == 0;
    }

    GkEdgeRuns runs_;
    bool closed_;
    GK_LIST* hits_;
};

// Cuts the open piece's closing corner when its edges cross there once and
// cleanly; false, leaving them as they were, otherwise.
bool cut_closing_corner(GK_CONTOUR* piece, double d)
{
    GK_EDGE* last = gk_contour_last_edge(piece);
    GK_EDGE* first = gk_contour_first_edge(piece);
    GK_LIST* hits = gk_list_new();
    if (!hits)
        return false;
    const bool once = gk_offset_edge_hits(last, first, true, hits) && hits->count == 1;
    const bool cut = once && gk_offset_cut_concave_corner(last, first, d, hits);
    gk_list_free(hits, gk_intersection_free);
    return cut;
}

}  // namespace

bool gk_offset_close_simple_loop(const GK_CONTOUR* C, GK_CONTOUR* piece, double d)
{
    if (!C || !C->closed || !piece || !piece->edges || piece->edges->count < 2 ||
        !offsets_every_edge(C, piece, d))
        return false;
    const bool closed = piece->closed != 0;
    if (!closed && gk_contour_last_edge(piece)->corner != GK_CORNER_CONCAVE)
        return false;
    if (!SelfCrossings(piece, closed).none())
        return false;
    if (closed)
        return true;
    if (!cut_closing_corner(piece, d))
        return false;
    gk_contour_update_box(piece);
    gk_contour_update_closed(piece);
    return true;
}
