#include "geomlib/gk_edge_index.h"

#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>

namespace {

thread_local const GkEdgeIndexScope* t_scope = nullptr;

// Questions a scope answers by passes over the boxes before it builds its tree.
constexpr int32_t kPassesBeforeTree = 2;

// Feet farther than the nearest by a thousand tolerances cannot sway the
// tie rule, whose steps are one tolerance each.
double sway_margin()
{
    return 1000.0 * gk_get_tolerance();
}

double near_box_distance(const GK_BOX& b, const GK_POINT& p)
{
    const double dx = p.x < b.xmin ? b.xmin - p.x : p.x > b.xmax ? p.x - b.xmax : 0.0;
    const double dy = p.y < b.ymin ? b.ymin - p.y : p.y > b.ymax ? p.y - b.ymax : 0.0;
    return std::sqrt(dx * dx + dy * dy);
}

// No point of a curve lies farther than its box's farthest corner.
double far_box_distance(const GK_BOX& b, const GK_POINT& p)
{
    const double dx = std::max(std::fabs(p.x - b.xmin), std::fabs(p.x - b.xmax));
    const double dy = std::max(std::fabs(p.y - b.ymin), std::fabs(p.y - b.ymax));
    return std::sqrt(dx * dx + dy * dy);
}

bool takes_part(const GK_EDGE* e)
{
    return e && e->curve && e->curve->tag != GK_TAG_CORNER;
}

// The nearest of the feet offered so far: a foot nearer by more than the
// tolerance wins; among feet as near within it, the one the point lies most
// squarely off. The outcome hangs on the order of the offers.
class NearestFoot {
public:
    NearestFoot(const GK_POINT& point, double tol) : point_(point), tol_(tol) {}

    void offer(GK_EDGE* e, const GK_PARAM& param, const GK_POINT& f)
    {
        if (found_ && clearly_farther(f))
            return;
        const double d = gk_point_distance(&point_, &f);
        // Farther than the best by more than the tolerance: the tangent
        // cannot sway it.
        if (found_ && !(d < best_d_ - tol_) && !(std::fabs(d - best_d_) <= tol_))
            return;
        GK_POINT t{};
        GK_POINT unit{};
        double along = 0.0;
        if (gk_edge_tangent_at(e, &param, &t) && gk_vector_normalize(&t, &unit)) {
            const GK_POINT pf{point_.x - f.x, point_.y - f.y};
            along = std::fabs(gk_vector_dot(&pf, &unit));
        }
        const bool better = !found_ || d < best_d_ - tol_ ||
                            (std::fabs(d - best_d_) <= tol_ && along < best_along_);
        if (!better)
            return;
        found_ = true;
        best_d_ = d;
        best_along_ = along;
        best_loc_ = GK_LOCATION{e, param};
        best_foot_ = f;
    }

    bool give(GK_LOCATION* location, GK_POINT* foot) const
    {
        if (!found_)
            return false;
        if (location)
            *location = best_loc_;
        if (foot)
            *foot = best_foot_;
        return true;
    }

private:
    // Farther than the best by well over the tolerance, without the cost of
    // the exact distance.
    bool clearly_farther(const GK_POINT& f) const
    {
        const double dx = point_.x - f.x, dy = point_.y - f.y;
        const double beyond = (best_d_ + tol_) * (1.0 + 1e-9);
        return dx * dx + dy * dy > beyond * beyond;
    }

    GK_POINT point_;
    double tol_;
    bool found_ = false;
    double best_d_ = 0.0;
    double best_along_ = 0.0;
    GK_LOCATION best_loc_{};
    GK_POINT best_foot_{};
};

}  // namespace

// An edge's ends as its curve gives them.
struct GkEdgeEnds {
    bool known = false;
    bool has_start = false;
    GK_POINT start{};
    bool has_end = false;
    GK_POINT end{};

    static GkEdgeEnds of(const GK_EDGE* e)
    {
        GkEdgeEnds ends;
        ends.known = true;
        ends.has_start = gk_curve_start_point(e->curve, &ends.start);
        ends.has_end = gk_curve_end_point(e->curve, &ends.end);
        return ends;
    }
};

// What one edge offers: its foot (when the projection gives one) and its ends.
struct GkEdgeFeet {
    int32_t item;
    bool projected;
    GK_PARAM param;
    GK_POINT foot;
    bool has_start;
    GK_POINT start;
    bool has_end;
    GK_POINT end;

    // The ends offered too when given.
    static GkEdgeFeet of(int32_t item, const GK_EDGE* e, const GK_POINT& point,
                         const GkEdgeEnds* ends)
    {
        GkEdgeFeet f{item, false, {}, {}, false, {}, false, {}};
        f.projected = gk_curve_project_point(e->curve, &point, &f.param, &f.foot);
        if (ends) {
            f.has_start = ends->has_start;
            f.start = ends->start;
            f.has_end = ends->has_end;
            f.end = ends->end;
        }
        return f;
    }

    // Only bounds the search, which leaves room for rounding: no exact
    // distance needed.
    double nearest(const GK_POINT& point) const
    {
        double d2 = HUGE_VAL;
        const auto take = [&](const GK_POINT& p) {
            const double dx = point.x - p.x, dy = point.y - p.y;
            d2 = std::min(d2, dx * dx + dy * dy);
        };
        if (projected)
            take(foot);
        if (has_start)
            take(start);
        if (has_end)
            take(end);
        return std::sqrt(d2);
    }

    void offer_to(NearestFoot& best, GK_EDGE* e) const
    {
        if (projected)
            best.offer(e, param, foot);
        if (has_start)
            best.offer(e, e->curve->start, start);
        if (has_end)
            best.offer(e, e->curve->end, end);
    }
};

GkEdgeIndex::GkEdgeIndex(const GK_CONTOUR* contour)
    : contour_(contour),
      edges_(GkEdgeBoxes::of_contour(contour)),
      ends_(static_cast<size_t>(edges_.size()))
{
}

const GkEdgeEnds& GkEdgeIndex::ends_of(int32_t item) const
{
    GkEdgeEnds& ends = ends_[static_cast<size_t>(item)];
    if (!ends.known)
        ends = GkEdgeEnds::of(edges_.edge(item));
    return ends;
}

GkEdgeIndex::~GkEdgeIndex() = default;

bool GkEdgeIndex::nearest_point(const GK_POINT& point, bool with_ends, GK_LOCATION* location,
                                GK_POINT* foot) const
{
    // Edges whose feet cannot sway the outcome are skipped.
    const double tol = gk_get_tolerance();
    const double margin = sway_margin();
    std::vector<GkEdgeFeet>& near = near_;
    near.clear();
    const auto feet_of = [&](int32_t item) {
        const GkEdgeEnds* ends = with_ends ? &ends_of(item) : nullptr;
        return GkEdgeFeet::of(item, edges_.edge(item), point, ends);
    };
    GkBoxTree::Walk walk(edges_.tree(), point);
    // Points asked about one after another mostly lie near each other: the
    // nearest edge of the last question bounds the search from the start.
    // Only edges farther than any bound plus the margin are left out, and
    // they never sway the outcome.
    double reach = HUGE_VAL;
    if (last_nearest_ >= 0) {
        reach = feet_of(last_nearest_).nearest(point);
        walk.reach(reach + margin);
    }
    int32_t nearest_item = -1;
    double nearest = HUGE_VAL;
    int32_t item = 0;
    double box_distance = 0.0;
    while (walk.next(&item, &box_distance)) {
        if (box_distance > reach + margin || !takes_part(edges_.edge(item)))
            continue;
        near.push_back(feet_of(item));
        const double d = near.back().nearest(point);
        if (d < nearest) {
            nearest = d;
            nearest_item = item;
        }
        reach = std::min(reach, d);
        walk.reach(reach + margin);
    }
    last_nearest_ = nearest_item;
    // The offers in contour order, as the scan over all edges makes them.
    std::sort(near.begin(), near.end(),
              [](const GkEdgeFeet& a, const GkEdgeFeet& b) { return a.item < b.item; });
    NearestFoot best(point, tol);
    for (const GkEdgeFeet& f : near)
        f.offer_to(best, edges_.edge(f.item));
    return best.give(location, foot);
}

namespace {

// The scan over the edges whose boxes lie within `bound` of the point (all
// of them for an infinite bound), in contour order.
bool scan_within(const GK_CONTOUR* contour, const GK_POINT& point, bool with_ends, double bound,
                 GK_LOCATION* location, GK_POINT* foot)
{
    NearestFoot best(point, gk_get_tolerance());
    for (GK_NODE* n = contour->edges->first; n; n = n->next)
        if (auto* e = static_cast<GK_EDGE*>(n->data);
            takes_part(e) &&
            (std::isinf(bound) || near_box_distance(e->curve->box, point) <= bound)) {
            const GkEdgeEnds ends = with_ends ? GkEdgeEnds::of(e) : GkEdgeEnds{};
            GkEdgeFeet::of(0, e, point, with_ends ? &ends : nullptr).offer_to(best, e);
        }
    return best.give(location, foot);
}

// The scan, leaving out the edges whose box lies farther than some edge's
// farthest corner plus the margin: they never sway the outcome.
bool nearest_by_boxes(const GK_CONTOUR* contour, const GK_POINT& point, bool with_ends,
                      GK_LOCATION* location, GK_POINT* foot)
{
    double bound = HUGE_VAL;
    for (const GK_NODE* n = contour->edges->first; n; n = n->next)
        if (const auto* e = static_cast<const GK_EDGE*>(n->data); takes_part(e))
            bound = std::min(bound, far_box_distance(e->curve->box, point));
    return scan_within(contour, point, with_ends, bound + sway_margin(), location, foot);
}

}  // namespace

GkEdgeIndexScope::GkEdgeIndexScope(const GK_CONTOUR* contour)
    : contour_(contour), saved_(t_scope)
{
    // Within a scope of the same contour, which has not changed since, that
    // scope serves.
    if (t_scope && t_scope->contour() == contour)
        return;
    t_scope = this;
}

GkEdgeIndexScope::~GkEdgeIndexScope()
{
    t_scope = saved_;
}

bool GkEdgeIndexScope::nearest_point(const GK_POINT& point, bool with_ends,
                                     GK_LOCATION* location, GK_POINT* foot) const
{
    if (!index_ && asked_ < kPassesBeforeTree) {
        ++asked_;
        return nearest_by_boxes(contour_, point, with_ends, location, foot);
    }
    if (!index_)
        index_.emplace(contour_);
    return index_->nearest_point(point, with_ends, location, foot);
}

bool gk_contour_nearest_point(const GK_CONTOUR* contour, const GK_POINT* point, bool with_ends,
                              GK_LOCATION* location, GK_POINT* foot)
{
    if (!contour || !contour->edges || !point)
        return false;
    if (t_scope && t_scope->contour() == contour)
        return t_scope->nearest_point(*point, with_ends, location, foot);
    return scan_within(contour, *point, with_ends, HUGE_VAL, location, foot);
}
