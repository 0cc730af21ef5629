#include "geomlib/gk_offset_simple_loop.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_corner_join.h"
#include "geomlib/gk_offset_trim.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// A second meeting of neighbours' carriers this close to their joint (in
// unit scales) is the joint itself, as the trim counts it.
constexpr double kJointReach = 50.0;

int sign_of(double v)
{
    return (v > 0.0) - (v < 0.0);
}

GK_EDGE* edge_of(const GK_NODE* n)
{
    return static_cast<GK_EDGE*>(n->data);
}

bool plain_edge(const GK_EDGE* e)
{
    return e->curve && e->curve->data && std::abs(e->direction) == 1 &&
           !(e->flags & GK_EDGE_END_CAP) &&
           (e->curve->tag == GK_TAG_LINE || e->curve->tag == GK_TAG_ARC);
}

// Whether the piece holds one offset edge of each of C's edges, in C's order,
// with nothing but lines and arcs: no edge of C failed to offset, so no
// stretch of the offset's boundary is missing from the piece.
bool offsets_every_edge(const GK_CONTOUR* C, const GK_CONTOUR* piece, double d)
{
    const GK_NODE* source = C->edges->first;
    for (const GK_NODE* n = piece->edges->first; n; n = n->next) {
        const GK_EDGE* e = edge_of(n);
        if (!plain_edge(e))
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

GK_BOX box_of(const GK_POINT& a, const GK_POINT& b)
{
    return GK_BOX{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool box_within(const GK_BOX& inner, const GK_BOX& outer)
{
    return inner.xmin >= outer.xmin && inner.ymin >= outer.ymin && inner.xmax <= outer.xmax &&
           inner.ymax <= outer.ymax;
}

// The edges of a piece in runs that go one way in x and in y, and the
// search for edges of different runs that meet.
class SelfCrossings {
public:
    SelfCrossings(const GK_CONTOUR* piece, bool closed)
        : closed_(closed), margin_(200.0 * gk_get_tolerance()), hits_(gk_list_new())
    {
        const auto count = static_cast<size_t>(piece->edges->count);
        edges_.reserve(count);
        start_.resize(count);
        end_.resize(count);
        for (const GK_NODE* n = piece->edges->first; n; n = n->next) {
            const size_t i = edges_.size();
            edges_.push_back(edge_of(n));
            gk_edge_start_point(edge_of(n), &start_[i]);
            gk_edge_end_point(edge_of(n), &end_[i]);
        }
        make_runs();
    }
    ~SelfCrossings() { gk_list_free(hits_, gk_intersection_free); }
    SelfCrossings(const SelfCrossings&) = delete;
    SelfCrossings& operator=(const SelfCrossings&) = delete;

    // Whether no two edges meet but neighbours at their joint. An open
    // piece's last and first edges are left out: they meet at its corner.
    bool none()
    {
        if (!hits_)
            return false;
        std::vector<int32_t> order(runs_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int32_t a, int32_t b) { return runs_[a].box.xmin < runs_[b].box.xmin; });
        std::vector<int32_t> open;
        for (int32_t r : order) {
            const GK_BOX& box = runs_[r].box;
            std::erase_if(open, [&](int32_t o) { return runs_[o].box.xmax + margin_ < box.xmin; });
            for (int32_t o : open)
                if (gk_box_overlap_within(&runs_[o].box, &box, margin_) &&
                    !apart(std::min(o, r), std::max(o, r)))
                    return false;
            open.push_back(r);
        }
        return true;
    }

    // Whether edge p and the edge q after it meet nowhere but at p's end:
    // their carriers meet there and once more at most, at the joint too, off
    // one of the curves' boxes, or where the curves themselves do not meet.
    // Lines that follow each other cross only at the joint, as the offset
    // splits where they would fold back.
    bool neighbours_meet_only_at_joint(int32_t p, int32_t q)
    {
        const GK_CURVE* a = edges_[p]->curve;
        const GK_CURVE* b = edges_[q]->curve;
        if (a->tag == GK_TAG_LINE && b->tag == GK_TAG_LINE)
            return true;
        GK_POINT X{};
        if (!gk_carriers_meet_again(a, b, &end_[p], &X))
            return false;
        const double reach = kJointReach * gk_get_unit_scale();
        if (gk_point_distance(&X, &end_[p]) <= reach && gk_point_distance(&X, &start_[q]) <= reach)
            return true;
        const GK_BOX at{X.x, X.y, X.x, X.y};
        if (!gk_box_overlap_within(&a->box, &at, margin_) ||
            !gk_box_overlap_within(&b->box, &at, margin_))
            return true;
        // Near the joint only their intersection tells.
        if (!find_hits(p, q))
            return false;
        for (const GK_NODE* n = hits_->first; n; n = n->next) {
            const GK_POINT& h = static_cast<const GK_INTERSECTION*>(n->data)->point;
            if (gk_point_distance(&h, &end_[p]) > reach ||
                gk_point_distance(&h, &start_[q]) > reach)
                return false;
        }
        return true;
    }

private:
    struct Run {
        int32_t first;
        int32_t last;
        GK_BOX box;
    };

    bool monotone(int32_t i) const
    {
        return edges_[i]->curve->tag == GK_TAG_LINE ||
               box_within(edges_[i]->curve->box, box_of(start_[i], end_[i]));
    }

    // An edge that turns back in x or y is a run of its own.
    void make_runs()
    {
        int sx = 0, sy = 0;
        bool extendable = false;
        for (int32_t i = 0; i < static_cast<int32_t>(edges_.size()); ++i) {
            const bool mono = monotone(i);
            const int ex = sign_of(end_[i].x - start_[i].x);
            const int ey = sign_of(end_[i].y - start_[i].y);
            const bool fits = (ex == 0 || sx == 0 || ex == sx) && (ey == 0 || sy == 0 || ey == sy);
            if (extendable && mono && fits) {
                runs_.back().last = i;
                sx = ex != 0 ? ex : sx;
                sy = ey != 0 ? ey : sy;
            } else {
                runs_.push_back(Run{i, i, {}});
                sx = ex;
                sy = ey;
            }
            extendable = mono;
        }
        for (Run& r : runs_)
            r.box = stretch_box(r.first, r.last);
    }

    GK_BOX stretch_box(int32_t a, int32_t b) const
    {
        if (a == b)
            return edges_[a]->curve->box;
        return box_of(start_[a], end_[b]);
    }

    // Edges a0..a1 of one run and b0..b1 of a later one (a0 < b0) meet
    // nowhere but where neighbours join.
    bool stretches_apart(int32_t a0, int32_t a1, int32_t b0, int32_t b1)
    {
        const GK_BOX A = stretch_box(a0, a1);
        const GK_BOX B = stretch_box(b0, b1);
        if (!gk_box_overlap_within(&A, &B, margin_))
            return true;
        if (a0 == a1 && b0 == b1)
            return edges_apart(a0, b0);
        if (a1 - a0 >= b1 - b0) {
            const int32_t m = a0 + (a1 - a0) / 2;
            return stretches_apart(a0, m, b0, b1) && stretches_apart(m + 1, a1, b0, b1);
        }
        const int32_t m = b0 + (b1 - b0) / 2;
        return stretches_apart(a0, a1, b0, m) && stretches_apart(a0, a1, m + 1, b1);
    }

    bool apart(int32_t r, int32_t s)
    {
        return stretches_apart(runs_[r].first, runs_[r].last, runs_[s].first, runs_[s].last);
    }

    // The intersections of edges i and j, as the trim finds them.
    bool find_hits(int32_t i, int32_t j)
    {
        gk_list_for_each(hits_, gk_intersection_free);
        gk_list_clear(hits_);
        return gk_offset_edge_hits(edges_[i], edges_[j], false, hits_);
    }

    bool edges_apart(int32_t i, int32_t j)
    {
        const int32_t last = static_cast<int32_t>(edges_.size()) - 1;
        if (j == i + 1)
            return neighbours_meet_only_at_joint(i, j);
        if (i == 0 && j == last)
            return !closed_ || neighbours_meet_only_at_joint(j, i);
        return find_hits(i, j) && hits_->count == 0;
    }

    std::vector<GK_EDGE*> edges_;
    std::vector<GK_POINT> start_;
    std::vector<GK_POINT> end_;
    std::vector<Run> runs_;
    bool closed_;
    double margin_;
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
