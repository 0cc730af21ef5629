/*
 * Flattens the edges of one or more contours into arrays and groups consecutive edges into runs
 * that never turn back in x or y, so the box of a run of several edges follows from its two end
 * points. A sweep over the run boxes then gives the pairs near enough to need a closer look. The
 * constructors do not check their input: the takes tests state what they rely on.
 */
#include "geomlib/gk_edge_runs.h"

#include "geomlib/gk_list.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

int sign_of(double v)
{
    return (v > 0.0) - (v < 0.0);
}

GK_EDGE* edge_of(const GK_NODE* n)
{
    return static_cast<GK_EDGE*>(n->data);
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

}  // namespace

GkEdgeRuns::GkEdgeRuns(const GK_CONTOUR* contour, double margin) : margin_(margin)
{
    add(contour);
}

GkEdgeRuns::GkEdgeRuns(const GK_LIST* contours, bool within, double margin)
    : within_(within), margin_(margin)
{
    for (const GK_NODE* n = contours->first; n; n = n->next)
        add(static_cast<const GK_CONTOUR*>(n->data));
}

void GkEdgeRuns::add(const GK_CONTOUR* contour)
{
    // Edge indices go on across contours; the count stored in the list must match its nodes, as it
    // sizes the end point arrays.
    const auto first = static_cast<int32_t>(edges_.size());
    const size_t count = edges_.size() + static_cast<size_t>(contour->edges->count);
    edges_.reserve(count);
    start_.resize(count);
    end_.resize(count);
    for (const GK_NODE* n = contour->edges->first; n; n = n->next) {
        const size_t i = edges_.size();
        edges_.push_back(edge_of(n));
        gk_edge_start_point(edge_of(n), &start_[i]);
        gk_edge_end_point(edge_of(n), &end_[i]);
    }
    // A contour without edges makes no run and uses up no number: contours of 3, 0 and 2 edges
    // give runs numbered 0 and 1.
    make_runs(first, runs_.empty() ? 0 : runs_.back().contour + 1);
}

bool GkEdgeRuns::takes(const GK_EDGE* e)
{
    return e && e->curve && e->curve->data && std::abs(e->direction) == 1 &&
           (e->curve->tag == GK_TAG_LINE || e->curve->tag == GK_TAG_ARC);
}

bool GkEdgeRuns::takes(const GK_CONTOUR* contour)
{
    for (const GK_NODE* n = contour && contour->edges ? contour->edges->first : nullptr; n;
         n = n->next)
        if (!takes(edge_of(n)))
            return false;
    // A null contour skips the loop and is refused here; an empty edge list is accepted.
    return contour && contour->edges;
}

bool GkEdgeRuns::takes(const GK_LIST* contours)
{
    for (const GK_NODE* n = contours ? contours->first : nullptr; n; n = n->next)
        if (!takes(static_cast<const GK_CONTOUR*>(n->data)))
            return false;
    return contours != nullptr;
}

bool GkEdgeRuns::monotone(int32_t i) const
{
    // An arc qualifies when it does not bulge past the box of its ends: a quarter from (1,0) to
    // (0,1) does, a half circle from (1,0) to (-1,0) does not.
    return edge(i)->curve->tag == GK_TAG_LINE ||
           box_within(edge(i)->curve->box, box_of(start(i), end(i)));
}

// An edge that turns back in x or y is a run of its own. The runs of the
// contour whose edges start at `first`.
void GkEdgeRuns::make_runs(int32_t first, int32_t contour)
{
    const size_t from = runs_.size();
    int sx = 0, sy = 0;
    bool extendable = false;
    for (int32_t i = first; i < size(); ++i) {
        const bool mono = monotone(i);
        const int ex = sign_of(end(i).x - start(i).x);
        const int ey = sign_of(end(i).y - start(i).y);
        // A zero sign fits either way. Signs (1,0), (1,1), (0,1) share a run; (-1,1) then starts a
        // new one.
        const bool fits = (ex == 0 || sx == 0 || ex == sx) && (ey == 0 || sy == 0 || ey == sy);
        if (extendable && mono && fits) {
            runs_.back().last = i;
            sx = ex != 0 ? ex : sx;
            sy = ey != 0 ? ey : sy;
        } else {
            runs_.push_back(Run{i, i, contour, {}});
            sx = ex;
            sy = ey;
        }
        // Keeps the next edge from joining one that turns back.
        extendable = mono;
    }
    // Boxes wait until here because a run's last edge is final only now.
    for (size_t r = from; r < runs_.size(); ++r)
        runs_[r].box = stretch_box(runs_[r].first, runs_[r].last);
}

GK_BOX GkEdgeRuns::stretch_box(int32_t a, int32_t b) const
{
    // A single edge may turn back, so its own box is needed; a longer stretch must lie within one
    // run.
    if (a == b)
        return edge(a)->curve->box;
    return box_of(start(a), end(b));
}

std::vector<std::pair<int32_t, int32_t>> GkEdgeRuns::near_runs() const
{
    std::vector<int32_t> order(runs_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) { return runs_[a].box.xmin < runs_[b].box.xmin; });
    std::vector<std::pair<int32_t, int32_t>> near;
    std::vector<int32_t> open;
    for (int32_t r : order) {
        const GK_BOX& box = runs_[static_cast<size_t>(r)].box;
        // Runs come by rising xmin, so one left behind here cannot meet a later one: with margin
        // 0.5, a box ending at 2 is dropped at xmin 2.6.
        std::erase_if(open, [&](int32_t o) { return runs_[o].box.xmax + margin_ < box.xmin; });
        for (int32_t o : open)
            if ((within_ || runs_[static_cast<size_t>(o)].contour !=
                                runs_[static_cast<size_t>(r)].contour) &&
                gk_box_overlap_within(&runs_[static_cast<size_t>(o)].box, &box, margin_))
                near.emplace_back(std::min(o, r), std::max(o, r));
        // Added after the loop, so a run is not paired with itself and a pair appears once.
        open.push_back(r);
    }
    return near;
}
