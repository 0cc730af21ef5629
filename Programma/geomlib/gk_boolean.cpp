#include "geomlib/gk_boolean.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_box_tree.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_oriented_box_tree.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_pair_index.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

namespace {

// Where along a piece its classification point lies: away from the middle,
// where a symmetric configuration could put it on a vertex of the other side.
constexpr double kTestFraction = 0.3275471;
// Step of the re-cast ray of the ray rule (2.1 degrees).
constexpr double kRayStep = 0.03665191429188093;
// The ray rule gives up after a full turn of re-cast rays.
constexpr int32_t kRayCasts = static_cast<int32_t>(2.0 * std::numbers::pi / kRayStep) + 1;
// Tolerance factor of the working values.
constexpr double kBooleanFactor = 10.0;

enum class Operation { Union, Intersection, Difference };

template <typename T>
T* data_of(const GK_NODE* node)
{
    return static_cast<T*>(node->data);
}

GK_POINT other_curve_point(const GK_CURVE* c, GK_PARAM p)
{
    GK_POINT out{0.0, 0.0};
    gk_curve_param_span(c, &p);
    gk_curve_point_at(c, &p, &out);
    return out;
}

// Line ends and an arc's own ends (which evaluation gives exactly) are
// asked for most: read inline from the data.
inline GK_POINT curve_point(const GK_CURVE* c, GK_PARAM p)
{
    if (c->tag == GK_TAG_LINE)
        return gk_line_point(static_cast<const GK_LINE*>(c->data), p.t);
    const auto* arc = c->tag == GK_TAG_ARC ? static_cast<const GK_ARC*>(c->data) : nullptr;
    if (arc && !arc->degenerate) {
        if (gk_exactly_equal(p.t, 0.0))
            return GK_POINT{arc->x0, arc->y0};
        if (gk_exactly_equal(p.t, 1.0))
            return GK_POINT{arc->x1, arc->y1};
    }
    return other_curve_point(c, p);
}

GK_POINT curve_start(const GK_CURVE* c)
{
    return curve_point(c, c->start);
}

GK_POINT curve_end(const GK_CURVE* c)
{
    return curve_point(c, c->end);
}

double distance(const GK_POINT& a, const GK_POINT& b)
{
    return gk_point_distance(&a, &b);
}

GK_CONTOUR* first_contour(const GK_CONTOUR_SET* set)
{
    return set && set->contours && set->contours->first ? data_of<GK_CONTOUR>(set->contours->first)
                                                        : nullptr;
}

// Largest side of the box round both operands' outer contours.
double operand_size(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B)
{
    const GK_CONTOUR* a = first_contour(A);
    const GK_CONTOUR* b = first_contour(B);
    if (!a || !b)
        return 0.0;
    GK_BOX box{};
    gk_box_union(&a->box, &b->box, &box);
    return std::max(box.xmax - box.xmin, box.ymax - box.ymin);
}

// --- Edges near the other operand ------------------------------------------------------

// Room for points that drift by rounding when an edge is rebuilt through them.
double near_slack()
{
    return 1000.0 * gk_get_tolerance();
}

// The edges of a set (every one with a curve), contour after contour in list
// order, with their nodes and contours. Each is a record of its own, made
// from the set's edge (its origin) and holding the set's curve until
// snapping rebuilds it, so that the set itself is never changed.
struct SetEdges {
    std::vector<GK_EDGE> records;
    std::vector<const GK_CURVE*> given;  // the set's curve of each edge
    std::vector<GK_EDGE*> edges;
    std::vector<GK_NODE*> nodes;
    std::vector<const GK_CONTOUR*> contours;  // of each edge
    std::vector<std::pair<int32_t, int32_t>> runs;  // of each edge: its contour's edges

    explicit SetEdges(const GK_CONTOUR_SET* set)
    {
        size_t count = 0;
        for (GK_NODE* cn = set->contours ? set->contours->first : nullptr; cn; cn = cn->next) {
            const GK_LIST* list = data_of<GK_CONTOUR>(cn)->edges;
            count += list ? static_cast<size_t>(list->count) : 0;
        }
        records.reserve(count);
        given.reserve(count);
        edges.reserve(count);
        nodes.reserve(count);
        contours.reserve(count);
        runs.reserve(count);
        for (GK_NODE* cn = set->contours ? set->contours->first : nullptr; cn; cn = cn->next) {
            const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
            const auto first = static_cast<int32_t>(records.size());
            for (GK_NODE* en = c->edges ? c->edges->first : nullptr; en; en = en->next) {
                GK_EDGE* e = data_of<GK_EDGE>(en);
                records.push_back(*e);
                records.back().origin = e;
                given.push_back(e->curve);
                edges.push_back(&records.back());
                nodes.push_back(en);
                contours.push_back(c);
            }
            runs.resize(records.size(), {first, static_cast<int32_t>(records.size())});
        }
    }
    SetEdges(const SetEdges&) = delete;
    SetEdges& operator=(const SetEdges&) = delete;
    ~SetEdges()
    {
        for (const GK_EDGE& e : records)
            if (rebuilt(&e))
                gk_curve_free(e.curve);
    }

    // Whether edge e holds a curve of its own, not the set's.
    bool rebuilt(const GK_EDGE* e) const
    {
        return e->curve && e->curve != given[static_cast<size_t>(e - records.data())];
    }

    // Gives edge e a new curve; one of its own goes, the set's stays.
    void rebuild(GK_EDGE* e, GK_CURVE* c) const
    {
        gk_curve_copy_user_word(e->curve, c);
        if (rebuilt(e))
            gk_curve_free(e->curve);
        e->curve = c;
    }

    int32_t size() const { return static_cast<int32_t>(edges.size()); }

    // The edge before (or after) edge i in its contour, round the end of a
    // closed one; -1 at an open contour's ends and for a lone edge.
    int32_t before(size_t i) const
    {
        const auto [first, end] = runs[i];
        const int32_t n = static_cast<int32_t>(i) > first ? static_cast<int32_t>(i) - 1
                          : contours[i]->closed           ? end - 1
                                                          : -1;
        return n == static_cast<int32_t>(i) ? -1 : n;
    }
    int32_t after(size_t i) const
    {
        const auto [first, end] = runs[i];
        const int32_t n = static_cast<int32_t>(i) + 1 < end ? static_cast<int32_t>(i) + 1
                          : contours[i]->closed            ? first
                                                           : -1;
        return n == static_cast<int32_t>(i) ? -1 : n;
    }

    // The box round every edge's box; none without edges.
    std::optional<GK_BOX> around() const
    {
        if (edges.empty())
            return std::nullopt;
        GK_BOX box = edges.front()->curve->box;
        for (const GK_EDGE* e : edges)
            gk_box_merge(&box, &e->curve->box);
        return box;
    }
};

// The carrier of a line: whether a line lies wholly on one side of it,
// farther from it than a thousand tolerances. Two such lines have no
// intersection to find, and boxes that overlap often hold them (long
// diagonal edges).
class Carrier {
public:
    // Lines farther than `margin` from it lie to one side.
    Carrier(const GK_CURVE* f, double margin)
    {
        if (f->tag != GK_TAG_LINE)
            return;
        from_ = curve_start(f);
        to_ = curve_end(f);
        const double length = gk_hypot(to_.x - from_.x, to_.y - from_.y);
        if (!(length > 0.0))
            return;
        ux_ = (to_.x - from_.x) / length;
        uy_ = (to_.y - from_.y) / length;
        margin_ = margin;
        line_ = true;
    }

    bool line() const { return line_; }
    // The line's own oriented box.
    GkOrientedBox segment() const { return GkOrientedBox::of_segment(from_, to_); }

    // Whether either line lies wholly on one side of the other's carrier.
    bool apart(const Carrier& g) const
    {
        return line_ && g.line_ && (apart(g.from_, g.to_) || g.apart(from_, to_));
    }

    // Whether both points lie on one side, farther than the margin.
    bool apart(const GK_POINT& b, const GK_POINT& c) const
    {
        if (!line_)
            return false;
        const double sb = side(b);
        const double sc = side(c);
        return (sb > margin_ && sc > margin_) || (sb < -margin_ && sc < -margin_);
    }

private:
    double side(const GK_POINT& p) const { return ux_ * (p.y - from_.y) - uy_ * (p.x - from_.x); }

    bool line_ = false;
    GK_POINT from_{0.0, 0.0};
    GK_POINT to_{0.0, 0.0};
    double ux_ = 0.0;
    double uy_ = 0.0;
    double margin_ = 0.0;
};

// The pairs of an edge of A and an edge of B that may come near each other,
// found once for snapping and cutting alike: their boxes lie within a reach
// of each other, and neither is a line lying wholly to one side of the
// other's carrier. Snapping moves edges by far less than the reach's slack,
// so the pairs that matter afterwards are among them. They are sought in
// trees of oriented boxes (a line's is the line itself), which keep apart
// the lines that run side by side where their boxes overlap (the spikes of
// stars), so that the pairs tried grow with the pairs found. Each edge's
// partners come in ascending order.
class NearPairs {
public:
    // box_a and box_b are the boxes round each set's edges.
    NearPairs(const SetEdges& a, const std::optional<GK_BOX>& box_a, const SetEdges& b,
              const std::optional<GK_BOX>& box_b, double reach)
    {
        // Only the edges that come near the box round the other set's edges
        // can have partners: an operand much smaller than the other leaves
        // most of the other's outline out of the trees.
        const Candidates ca(a, box_b, reach);
        const Candidates cb(b, box_a, reach);
        std::vector<std::pair<int32_t, int32_t>> kept;
        GkOrientedBoxTree(ca.oriented)
            .each_pair(GkOrientedBoxTree(cb.oriented), reach, [&](int32_t i, int32_t j) {
                const auto ki = static_cast<size_t>(i), kj = static_cast<size_t>(j);
                if (gk_box_overlap_within(&ca.boxes[ki], &cb.boxes[kj], reach) &&
                    !ca.carriers[ki].apart(cb.carriers[kj]))
                    kept.emplace_back(ca.edges[ki], cb.edges[kj]);
                return true;
            });
        pairs_ = GkPairIndex(kept, a.size(), b.size());
    }

    // The partners of edge i of A (side 0) or of B (side 1).
    std::pair<const int32_t*, const int32_t*> of(int side, int32_t i) const
    {
        return pairs_.of(side, static_cast<size_t>(i));
    }

private:
    // The edges of a set whose boxes come within the reach of the box round
    // the other's boxes, with their boxes, oriented boxes and carriers.
    struct Candidates {
        std::vector<int32_t> edges;
        std::vector<GK_BOX> boxes;
        std::vector<GkOrientedBox> oriented;
        std::vector<Carrier> carriers;

        Candidates(const SetEdges& set, const std::optional<GK_BOX>& around, double reach)
        {
            if (!around)
                return;
            const auto count = static_cast<size_t>(set.size());
            edges.reserve(count);
            boxes.reserve(count);
            oriented.reserve(count);
            carriers.reserve(count);
            const double margin = near_slack();
            for (int32_t i = 0; i < set.size(); ++i) {
                const GK_CURVE* c = set.edges[static_cast<size_t>(i)]->curve;
                if (!gk_box_overlap_within(&c->box, &*around, reach))
                    continue;
                edges.push_back(i);
                boxes.push_back(c->box);
                carriers.emplace_back(c, margin);
                oriented.push_back(carriers.back().line() ? carriers.back().segment()
                                                          : GkOrientedBox::of_box(c->box));
            }
        }
    };

    GkPairIndex pairs_;
};

// --- Snapping ----------------------------------------------------------------------------

// The curve between new ends in its own order: a line, or an arc through
// `middle`; null for other tags.
GK_CURVE* rebuilt(const GK_CURVE* c, const GK_POINT& s, const GK_POINT& middle, const GK_POINT& e)
{
    if (c->tag == GK_TAG_LINE)
        return gk_line_new(&s, &e);
    if (c->tag == GK_TAG_ARC)
        return gk_arc_new_3points(&s, &middle, &e);
    return nullptr;
}

GK_POINT mid_of(const GK_CURVE* c)
{
    GK_POINT m{0.0, 0.0};
    gk_curve_mid_point(c, &m);
    return m;
}

void replace_ends(const SetEdges& set, GK_EDGE* e, const GK_POINT& s, const GK_POINT& middle,
                  const GK_POINT& end)
{
    if (GK_CURVE* c = rebuilt(e->curve, s, middle, end))
        set.rebuild(e, c);
}

GK_POINT edge_start(const GK_EDGE* e)
{
    return e->direction == -1 ? curve_end(e->curve) : curve_start(e->curve);
}

GK_POINT edge_end(const GK_EDGE* e)
{
    return e->direction == -1 ? curve_start(e->curve) : curve_end(e->curve);
}

// Rebuilds the edge with new ends given in edge order.
void move_edge_ends(const SetEdges& set, GK_EDGE* e, const GK_POINT& s, const GK_POINT& end)
{
    const GK_POINT m = mid_of(e->curve);
    if (e->direction == -1)
        replace_ends(set, e, end, m, s);
    else
        replace_ends(set, e, s, m, end);
}

bool rebuildable(const GK_EDGE* e)
{
    return e->curve && (e->curve->tag == GK_TAG_LINE || e->curve->tag == GK_TAG_ARC);
}

// The edge of the contour that meets edge i at the start (or end) of its
// curve: the one before it for a forward edge, after it for a reversed one;
// null at an open contour's ends.
GK_EDGE* neighbour_at(const SetEdges& set, size_t i, bool curve_start)
{
    const bool before = curve_start == (set.edges[i]->direction != -1);
    const int32_t n = before ? set.before(i) : set.after(i);
    return n < 0 ? nullptr : set.edges[static_cast<size_t>(n)];
}

// Moves the end of edge n that lies at `from` (joined to a moved edge) to `to`.
void follow(const SetEdges& set, GK_EDGE* n, const GK_POINT& from, const GK_POINT& to)
{
    if (!n || (gk_exactly_equal(from.x, to.x) && gk_exactly_equal(from.y, to.y)))
        return;
    const GK_POINT s = edge_start(n);
    const GK_POINT e = edge_end(n);
    if (distance(e, from) <= distance(s, from))
        move_edge_ends(set, n, s, to);
    else
        move_edge_ends(set, n, to, e);
}

// Rebuilds edge i's curve between new ends (in the curve's order) and moves
// the ends of its neighbours that met its old ends along with them, so that
// the contour stays joined; nothing moves when one of them cannot be rebuilt.
void move_curve_ends(const SetEdges& set, size_t i, const GK_POINT& s, const GK_POINT& middle,
                     const GK_POINT& end)
{
    GK_EDGE* e = set.edges[i];
    const GK_POINT old_s = curve_start(e->curve);
    const GK_POINT old_e = curve_end(e->curve);
    GK_EDGE* before = neighbour_at(set, i, true);
    GK_EDGE* after = neighbour_at(set, i, false);
    const bool s_moves = !gk_exactly_equal(s.x, old_s.x) || !gk_exactly_equal(s.y, old_s.y);
    const bool e_moves = !gk_exactly_equal(end.x, old_e.x) || !gk_exactly_equal(end.y, old_e.y);
    if (!rebuildable(e) || (s_moves && before && !rebuildable(before)) ||
        (e_moves && after && !rebuildable(after)))
        return;
    replace_ends(set, e, s, middle, end);
    if (s_moves)
        follow(set, before, old_s, s);
    if (e_moves)
        follow(set, after, old_e, end);
}

using EventList = std::list<GK_SPLIT_EVENT>;

GK_SPLIT_EVENT event_at(int32_t kind, GK_EDGE* e, GK_EDGE* f, const GK_INTERSECTION& h)
{
    return GK_SPLIT_EVENT{kind,       h.first.t, GK_PARAM{-1.0, 0}, e,       f,
                          h.second.t, -1.0,      h.point,           h.point, nullptr};
}

// The distance from p to the segment from a to b.
double segment_distance(const GK_POINT& p, const GK_POINT& a, const GK_POINT& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double along = (p.x - a.x) * dx + (p.y - a.y) * dy;
    const double t = length2 > 0.0 ? std::clamp(along / length2, 0.0, 1.0) : 0.0;
    return distance(p, GK_POINT{a.x + t * dx, a.y + t * dy});
}

// Whether point p lies farther than reach from line or arc f: outside its
// box grown by reach, or, for a line, farther from the segment. A
// degenerate arc's box is only its centre.
bool clear_of(const GK_CURVE* f, const GK_POINT& p, double reach)
{
    if (f->tag != GK_TAG_LINE &&
        (f->tag != GK_TAG_ARC || static_cast<const GK_ARC*>(f->data)->degenerate))
        return false;
    const GK_BOX at{p.x, p.y, p.x, p.y};
    if (!gk_box_overlap_within(&at, &f->box, reach))
        return true;
    return f->tag == GK_TAG_LINE && segment_distance(p, curve_start(f), curve_end(f)) > reach;
}

// Whether both ends of e lie too far from f for an event: every event puts
// an end of e within s of an intersection, which lies within the tolerance
// at unit scale s of f.
bool ends_clear(const GK_CURVE* e, const GK_CURVE* f, double s)
{
    const double reach = 2.0 * (1.0 + gk_get_tolerance_factor()) * s;
    return clear_of(f, curve_start(e), reach) && clear_of(f, curve_end(e), reach);
}

// Events of edge e against edge f, found with the unit scale set to s. The
// pair passed the carrier test when it was found, and snapping moves edges
// by far less than its margin. `hits` is the caller's empty list to work
// in, left empty.
void find_events(GK_EDGE* e, GK_EDGE* f, double s, GK_LIST* hits, EventList& out)
{
    if (!gk_box_overlap(&e->curve->box, &f->curve->box) || ends_clear(e->curve, f->curve, s))
        return;
    {
        GkToleranceScope scope(s);
        gk_curve_intersect_list(e->curve, f->curve, hits);
    }
    // More than two intersections apart give no event: a third is not kept.
    std::array<GK_INTERSECTION, 3> kept{};
    size_t count = 0;
    for (GK_NODE* n = hits->first; n && count < kept.size(); n = n->next) {
        const auto* h = data_of<GK_INTERSECTION>(n);
        if (count == 0 || distance(kept[count - 1].point, h->point) > s)
            kept[count++] = *h;
    }
    gk_list_for_each(hits, gk_intersection_free);
    gk_list_clear(hits);
    const GK_POINT es = curve_start(e->curve);
    const GK_POINT ee = curve_end(e->curve);
    if (count == 1) {
        const GK_INTERSECTION& x = kept[0];
        if (distance(x.point, es) <= s || distance(x.point, ee) <= s)
            out.push_back(event_at(GK_SPLIT_END, e, f, x));
        return;
    }
    if (count != 2 || kept[0].kind >= 0 || kept[1].kind >= 0)
        return;
    if (kept[1].first.t < kept[0].first.t)
        std::swap(kept[0], kept[1]);
    const bool at_start = distance(es, kept[0].point) <= s;
    const bool at_end = distance(ee, kept[1].point) <= s;
    if (at_start && at_end) {
        GK_SPLIT_EVENT ev = event_at(GK_SPLIT_ALONG, e, f, kept[0]);
        ev.second = kept[1].first;
        ev.other_second = kept[1].second.t;
        ev.second_point = kept[1].point;
        out.push_back(ev);
    } else if (at_start) {
        out.push_back(event_at(GK_SPLIT_END, e, f, kept[0]));
    } else if (at_end) {
        out.push_back(event_at(GK_SPLIT_END, e, f, kept[1]));
    }
}

// Last event of a chain; chains only grow by merging, one event at a time.
GK_SPLIT_EVENT* chain_tail(GK_SPLIT_EVENT* ev)
{
    while (ev->next)
        ev = ev->next;
    return ev;
}

const GK_SPLIT_EVENT& chain_last(const GK_SPLIT_EVENT& ev)
{
    const GK_SPLIT_EVENT* last = &ev;
    while (last->next)
        last = last->next;
    return *last;
}

// Sorts the events along the edge and folds near ones together; chained
// kind-2 events move to `chained`, which keeps them alive.
void merge_events(EventList& events, EventList& chained, double s)
{
    events.sort([](const GK_SPLIT_EVENT& a, const GK_SPLIT_EVENT& b) {
        return a.t < b.t || (gk_exactly_equal(a.t, b.t) && a.kind < b.kind);
    });
    // Parameters within the unit scale count as equal, kind 1 first.
    const double scale = gk_get_unit_scale();
    for (auto it = events.begin(); it != events.end() && std::next(it) != events.end(); ++it) {
        auto nx = std::next(it);
        if (std::fabs(it->t - nx->t) <= scale && it->kind > nx->kind)
            std::iter_swap(it, nx);
    }
    auto it = events.begin();
    while (it != events.end() && std::next(it) != events.end()) {
        auto nx = std::next(it);
        if (it->kind == GK_SPLIT_END && distance(it->point, nx->point) <= s) {
            it = events.erase(it);
        } else if (it->kind == GK_SPLIT_ALONG && nx->kind == GK_SPLIT_END &&
                   distance(chain_last(*it).second_point, nx->point) <= s) {
            events.erase(nx);
        } else if (it->kind == GK_SPLIT_ALONG && nx->kind == GK_SPLIT_ALONG &&
                   distance(chain_last(*it).second_point, nx->point) <= s) {
            GK_SPLIT_EVENT* tail = chain_tail(&*it);
            chained.splice(chained.end(), events, nx);
            tail->next = &chained.back();
        } else {
            ++it;
        }
    }
}

// Where an edge end near the other curve goes: to its foot there, which
// moves it least (the event's point can lie far along a curve that runs
// nearly parallel), or to the event's point when it has no foot that near.
GK_POINT end_target(const GK_CURVE* other, const GK_POINT& end, const GK_POINT& at_event, double s)
{
    GK_PARAM at{0.0, 0};
    GK_POINT foot{0.0, 0.0};
    if (gk_curve_project_point(other, &end, &at, &foot) && distance(foot, end) <= s)
        return foot;
    return at_event;
}

void snap_end_event(const SetEdges& set, size_t i, const GK_SPLIT_EVENT& ev, double s)
{
    const GK_CURVE* c = set.edges[i]->curve;
    const GK_POINT at_event = curve_point(ev.other->curve, GK_PARAM{ev.other_t, 0});
    GK_POINT start = curve_start(c);
    GK_POINT end = curve_end(c);
    GK_POINT middle = mid_of(c);
    GK_POINT* moved = nullptr;
    GK_POINT target = at_event;
    if (distance(start, ev.point) <= s) {
        moved = &start;
        target = end_target(ev.other->curve, start, at_event, s);
    } else if (distance(end, ev.point) <= s) {
        moved = &end;
        target = end_target(ev.other->curve, end, at_event, s);
    } else if (c->tag == GK_TAG_ARC) {
        moved = &middle;
    }
    // Exact comparison: a point already in place needs no rebuild.
    if (!moved || (gk_exactly_equal(moved->x, target.x) && gk_exactly_equal(moved->y, target.y)))
        return;
    *moved = target;
    move_curve_ends(set, i, start, middle, end);
}

void snap_along_event(const SetEdges& set, size_t i, const GK_SPLIT_EVENT& ev)
{
    const GK_CURVE* c = set.edges[i]->curve;
    const GK_SPLIT_EVENT& last = chain_last(ev);
    const double chord = distance(curve_start(c), curve_end(c));
    if (chord <= 0.0)
        return;
    const double q = std::min(10.0 * gk_get_unit_scale() / chord, 0.05);
    const double ratio = distance(ev.point, last.second_point) / chord;
    if (ratio < 1.0 - q || ratio > 1.0 + q)
        return;
    const GK_CURVE* other = ev.other->curve;
    const GK_POINT start = curve_point(other, GK_PARAM{ev.other_t, 0});
    const GK_POINT end = curve_point(last.other->curve, GK_PARAM{last.other_second, 0});
    GK_POINT middle = mid_of(c);
    GK_POINT foot = middle;
    GK_PARAM at{0.0, 0};
    if (gk_curve_project_point(other, &middle, &at, &foot))
        middle = foot;
    move_curve_ends(set, i, start, middle, end);
}

// Snaps every edge of the first contour of one operand (side 0 A, 1 B) to
// the edges of the other's first contour near it.
void snap_outer(const SetEdges& own, const SetEdges& other, const NearPairs& pairs, int side,
                const GK_CONTOUR* own_outer, const GK_CONTOUR* other_outer, double s)
{
    const std::unique_ptr<GK_LIST, int32_t (*)(GK_LIST*)> hits(gk_list_new(), gk_list_delete);
    if (!hits)
        return;
    for (int32_t i = 0; i < own.size() && own.contours[static_cast<size_t>(i)] == own_outer; ++i) {
        GK_EDGE* e = own.edges[static_cast<size_t>(i)];
        const auto [first, last] = pairs.of(side, i);
        if (first == last)
            continue;
        EventList events, chained;
        for (const int32_t* f = first; f != last; ++f)
            if (other.contours[static_cast<size_t>(*f)] == other_outer)
                find_events(e, other.edges[static_cast<size_t>(*f)], s, hits.get(), events);
        if (events.empty())
            continue;
        merge_events(events, chained, s);
        for (const GK_SPLIT_EVENT& ev : events) {
            if (ev.kind == GK_SPLIT_END)
                snap_end_event(own, static_cast<size_t>(i), ev, s);
            else
                snap_along_event(own, static_cast<size_t>(i), ev);
        }
    }
}

// Where a vertex of one operand goes: onto a start or the foot on an edge of
// the other within x; the last match wins. Only the partners of the edge
// ending at the vertex, whose boxes come near the vertex, can match.
GK_POINT vertex_target(const GK_POINT& v, const SetEdges& other, const int32_t* first,
                       const int32_t* last, double x)
{
    GK_POINT target = v;
    const GK_BOX at{v.x, v.y, v.x, v.y};
    const double reach = 2.0 * x + gk_get_tolerance();
    for (const int32_t* f = first; f != last; ++f) {
        const GK_EDGE* g = other.edges[static_cast<size_t>(*f)];
        if (!g->curve || !gk_box_overlap_within(&g->curve->box, &at, reach))
            continue;
        const GK_POINT gs = edge_start(g);
        if (distance(gs, v) <= x)
            target = gs;
        GK_PARAM p{0.0, 0};
        GK_POINT foot;
        if (gk_curve_project_point(g->curve, &v, &p, &foot) && distance(foot, v) <= x)
            target = foot;
    }
    return target;
}

// Snaps the vertices of one operand (side 0 A, 1 B) onto the other's edges.
void snap_vertices(const SetEdges& own, const SetEdges& other, const NearPairs& pairs, int side,
                   double x)
{
    for (int32_t i = 0; i < own.size(); ++i) {
        GK_EDGE* p = own.edges[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(i);
        const int32_t next = own.after(k);
        const auto [first, last] = pairs.of(side, i);
        // The vertex lies in p's box: far from every edge of the other, it stays.
        if (first == last || next < 0)
            continue;
        GK_EDGE* n = own.edges[static_cast<size_t>(next)];
        const GK_POINT v = edge_end(p);
        const GK_POINT target = vertex_target(v, other, first, last, x);
        if (gk_exactly_equal(target.x, v.x) && gk_exactly_equal(target.y, v.y))  // nothing moved
            continue;
        move_edge_ends(own, p, edge_start(p), target);
        move_edge_ends(own, n, target, edge_end(n));
    }
}

// --- Cutting ------------------------------------------------------------------------------

// What cutting keeps of an edge between from and to, with the length
// measured for a part (its copy need not measure it again).
enum class PieceKind { Dropped, Whole, Part };

struct PieceCut {
    PieceKind kind;
    double length;
};

// Pieces no longer than this are dropped. The operands-apart path keeps
// edges whole by the same measure, so that both paths agree.
double min_piece_length()
{
    return 10.0 * gk_get_unit_scale();
}

PieceCut piece_cut(const GK_CURVE* c, const GK_PARAM* from, const GK_PARAM* to,
                   double min_length)
{
    if (from && to && to->t <= from->t)
        return {PieceKind::Dropped, 0.0};
    const double tol = gk_get_tolerance();
    const bool uncut = !from && !to;
    // An uncut line this long needs no measuring for the tests below.
    const double floor = uncut ? gk_curve_length_floor(c) : 0.0;
    const double length =
        floor > std::max(min_length, tol) ? floor : gk_curve_length_between(c, from, to);
    if (length >= 0.0 && length <= min_length)
        return {PieceKind::Dropped, length};
    if (uncut && length > tol)
        return {PieceKind::Whole, length};
    // Only a whole edge is judged by its floor: a part's length is measured.
    return {PieceKind::Part, length};
}

// Where an edge meets an edge of the other operand.
struct EdgeHit {
    int32_t edge;  // in its operand's SetEdges
    GK_PARAM at;   // on the edge's curve
    GK_POINT point;
    int32_t kind;  // as GK_INTERSECTION's
    int32_t near;
    int32_t other;  // the other operand's edge
};

// The ends of an edge in contour order.
struct EdgeEnds {
    GK_POINT start;
    GK_POINT end;
};

// Where a piece lies against the other operand, once classified.
enum class PieceSide : uint8_t { Unclassified, Inside, Outside, Same, Opposite };

// A part of an edge cut at the other operand: its edge and the hits that
// bound it on the edge's curve (-1: the curve's own start or end).
struct Piece {
    GK_EDGE* source;
    GK_CURVE* curve;  // owned until handed to the chainer, then null; an uncut
                      // edge's piece takes the edge's own curve after the cutting
    int32_t edge;
    int32_t from_hit;
    int32_t to_hit;
    PieceSide side;
    bool borrowed;  // the curve is not the piece's own: the result gets a copy
    // A cut line or arc: the source curve limited to the piece, reading the
    // source's data, which outlives the pieces. Most pieces never reach the
    // result, so only those selected are copied.
    GK_CURVE part;
};

// A contour none of whose edges comes near the other operand: it lies
// wholly on one side of it, which one ray at its first edge tells, and goes
// to the result as it is, without being cut, chained or cleaned.
struct WholeContour {
    GK_NODE* node;  // in its set's list of contours
    int32_t side;
};

// One operand: its set (not owned; its records are taken over only when
// `owns_set`, else read and copied), its edges, where they meet the other
// operand, the pieces cut from them, and the contours kept whole. The
// pieces lie in one array in the order they were made, each side's in the
// order they were filed there, so that a large operation walks contiguous
// memory and frees it at once.
struct Operand {
    const GK_CONTOUR_SET* set;
    bool owns_set;
    SetEdges edges;
    std::vector<EdgeEnds> ends;       // of each edge, after snapping
    std::vector<EdgeHit> hits;        // edge by edge, along each edge's curve
    std::vector<int32_t> first_hit;   // of each edge, and one past the last
    std::vector<Piece> pieces;        // in the order they were made
    std::array<std::vector<int32_t>, 4> filed;  // of each side but the first
    int32_t unclassified = 0;
    std::vector<WholeContour> whole;
    std::vector<bool> in_whole;       // of each edge: its contour is kept whole
    std::optional<GK_BOX> box;        // round the edges; none without edges

    Operand(const GK_CONTOUR_SET* s, bool owns)
        : set(s), owns_set(owns), edges(s), box(edges.around())
    {
    }
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;
    ~Operand()
    {
        for (const Piece& p : pieces)
            if (!p.borrowed)
                gk_curve_free(p.curve);
    }

    // The contour of the set's node for the result: the set's own when it is
    // the operand's to give, else a copy.
    GK_CONTOUR* take_contour(GK_NODE* node) const
    {
        GK_CONTOUR* c = data_of<GK_CONTOUR>(node);
        if (owns_set)
            gk_list_remove(set->contours, node);
        else
            c = gk_contour_copy_range(c, nullptr, nullptr);
        if (!c)
            throw std::bad_alloc();
        c->owner = nullptr;
        return c;
    }

    void file(Piece& p, PieceSide side)
    {
        p.side = side;
        filed[static_cast<size_t>(side) - 1].push_back(static_cast<int32_t>(&p - pieces.data()));
        --unclassified;
    }

    const std::vector<int32_t>& on(PieceSide side) const
    {
        return filed[static_cast<size_t>(side) - 1];
    }
};

// The contours of the set whose edges have no partners, with at least one
// edge; side 0 for A, 1 for B.
void find_whole(Operand& m, const NearPairs& pairs, int side)
{
    // The edges come contour by contour, in the set's order.
    m.in_whole.assign(m.edges.edges.size(), false);
    size_t i = 0;
    for (GK_NODE* cn = m.set->contours->first; cn; cn = cn->next) {
        const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        const size_t first = i;
        bool near = false;
        for (; i < m.edges.edges.size() && m.edges.contours[i] == c; ++i) {
            const auto [p, q] = pairs.of(side, static_cast<int32_t>(i));
            near = near || p != q;
        }
        if (near || i == first)
            continue;
        m.whole.push_back(WholeContour{cn, GK_POINT_UNDECIDED});
        std::fill(m.in_whole.begin() + static_cast<std::ptrdiff_t>(first),
                  m.in_whole.begin() + static_cast<std::ptrdiff_t>(i), true);
    }
}

// Room for the pieces is reserved: appending one never throws, nor moves
// the pieces, whose curves may lie in them.
void add_piece(Operand& m, int32_t edge, int32_t from_hit, int32_t to_hit, double min_length)
{
    GK_EDGE* source = m.edges.edges[static_cast<size_t>(edge)];
    const GK_PARAM* from = from_hit < 0 ? nullptr : &m.hits[static_cast<size_t>(from_hit)].at;
    const GK_PARAM* to = to_hit < 0 ? nullptr : &m.hits[static_cast<size_t>(to_hit)].at;
    const PieceCut piece = piece_cut(source->curve, from, to, min_length);
    if (piece.kind == PieceKind::Dropped)
        return;
    // An uncut edge's piece is its whole curve, which it takes over once
    // both operands are cut (take_whole_curves) instead of copying it.
    const GK_CURVE* c = source->curve;
    if (piece.kind == PieceKind::Part && (c->tag == GK_TAG_LINE || c->tag == GK_TAG_ARC)) {
        if (gk_curve_part_too_short(c, from, to, piece.length))
            return;
        m.pieces.push_back(
            Piece{source, nullptr, edge, from_hit, to_hit, PieceSide::Unclassified, true, *c});
        Piece& p = m.pieces.back();
        if (from || to) {
            p.part.start = from ? *from : c->start;
            p.part.end = to ? *to : c->end;
            gk_curve_update_box(&p.part);
        }
        p.curve = &p.part;
        ++m.unclassified;
        return;
    }
    GK_CURVE* part = nullptr;
    if (piece.kind == PieceKind::Part) {
        part = gk_curve_sub_copy_measured(c, from, to, piece.length);
        if (!part)
            return;
    }
    m.pieces.push_back(
        Piece{source, part, edge, from_hit, to_hit, PieceSide::Unclassified, false, {}});
    ++m.unclassified;
}

// Intersects each pair of edges near each other once and files the
// intersections on both edges: both are cut at the same points. The pairs
// passed the carrier test when they were found.
void find_hits(Operand& a, Operand& b, const NearPairs& pairs)
{
    const double tol = gk_get_tolerance();
    const GkIntersectionList list(gk_list_new());
    if (!list)
        throw std::bad_alloc();
    // Crossing outlines meet about once per edge: room for that spares
    // the growing of small lists.
    a.hits.reserve(a.edges.edges.size());
    b.hits.reserve(b.edges.edges.size());
    for (int32_t i = 0; i < a.edges.size(); ++i) {
        const GK_CURVE* c = a.edges.edges[static_cast<size_t>(i)]->curve;
        const auto [first, last] = pairs.of(0, i);
        if (first == last)
            continue;
        for (const int32_t* j = first; j != last; ++j) {
            const GK_CURVE* d = b.edges.edges[static_cast<size_t>(*j)]->curve;
            if (!gk_box_overlap_within(&c->box, &d->box, tol))
                continue;
            gk_curve_intersect_list(c, d, list.get());
            for (GK_NODE* n = list->first; n; n = n->next) {
                const auto* h = data_of<GK_INTERSECTION>(n);
                a.hits.push_back(EdgeHit{i, h->first, h->point, h->kind, h->near, *j});
                b.hits.push_back(EdgeHit{*j, h->second, h->point, h->kind, h->near, i});
            }
            gk_list_for_each(list.get(), gk_intersection_free);
            gk_list_clear(list.get());
        }
    }
    for (Operand* m : {&a, &b}) {
        std::stable_sort(m->hits.begin(), m->hits.end(), [](const EdgeHit& x, const EdgeHit& y) {
            return x.edge < y.edge || (x.edge == y.edge && x.at.t < y.at.t);
        });
        m->first_hit.assign(static_cast<size_t>(m->edges.size()) + 1, 0);
        for (const EdgeHit& h : m->hits)
            ++m->first_hit[static_cast<size_t>(h.edge) + 1];
        for (size_t k = 1; k < m->first_hit.size(); ++k)
            m->first_hit[k] += m->first_hit[k - 1];
    }
}

// Cuts every edge of the operand at its hits inside its curve into pieces.
void cut(Operand& m, double min_length)
{
    // An edge gives at most one piece more than it has hits.
    m.pieces.reserve(m.edges.edges.size() + m.hits.size());
    for (int32_t i = 0; i < m.edges.size(); ++i) {
        if (m.in_whole[static_cast<size_t>(i)])
            continue;
        const GK_CURVE* c = m.edges.edges[static_cast<size_t>(i)]->curve;
        int32_t from = -1;
        const auto e = static_cast<size_t>(i);
        for (int32_t k = m.first_hit[e]; k < m.first_hit[e + 1]; ++k) {
            const double t = m.hits[static_cast<size_t>(k)].at.t;
            if (!(t > c->start.t && t < c->end.t))
                continue;
            add_piece(m, i, from, k, min_length);
            from = k;
        }
        add_piece(m, i, from, -1, min_length);
    }
    // Every piece is filed on one side at most.
    for (std::vector<int32_t>& side : m.filed)
        side.reserve(m.pieces.size());
}

// The ends of the edges that are cut; those of contours kept whole are not
// asked for.
void record_ends(Operand& m)
{
    m.ends.resize(m.edges.edges.size());
    for (size_t i = 0; i < m.edges.edges.size(); ++i) {
        const GK_EDGE* e = m.edges.edges[i];
        if (!m.in_whole[i])
            m.ends[i] = EdgeEnds{edge_start(e), edge_end(e)};
    }
}

// Hands the curves of uncut edges over to their pieces (a curve of a set
// the operand may not take is lent): the operands' edges are not looked at
// again.
void take_whole_curves(Operand& m)
{
    for (Piece& p : m.pieces) {
        if (p.curve)
            continue;
        GK_EDGE* e = p.source;
        const bool sets_curve = !m.edges.rebuilt(e);
        p.curve = e->curve;
        p.borrowed = sets_curve && !m.owns_set;
        if (sets_curve && m.owns_set)
            e->origin->curve = nullptr;
        e->curve = nullptr;
    }
}

// How near two edges come for snapping and cutting to look at them.
double near_reach()
{
    return 2.0 * gk_get_unit_scale() + gk_get_tolerance() + near_slack();
}

// Snaps and cuts both operands into pieces.
void prepare(Operand& a, Operand& b)
{
    const double scale = gk_get_unit_scale();
    const double s = 10.0 * scale;
    const NearPairs pairs(a.edges, a.box, b.edges, b.box, near_reach());
    find_whole(a, pairs, 0);
    find_whole(b, pairs, 1);
    const GK_CONTOUR* a_outer = first_contour(a.set);
    const GK_CONTOUR* b_outer = first_contour(b.set);
    snap_outer(b.edges, a.edges, pairs, 1, b_outer, a_outer, s);
    snap_outer(a.edges, b.edges, pairs, 0, a_outer, b_outer, s);
    snap_vertices(a.edges, b.edges, pairs, 0, scale);
    snap_vertices(b.edges, a.edges, pairs, 1, scale);
    record_ends(a);
    record_ends(b);
    find_hits(a, b, pairs);
    cut(a, min_piece_length());
    cut(b, min_piece_length());
    take_whole_curves(a);
    take_whole_curves(b);
}

// --- Ray rule -----------------------------------------------------------------------------

// The curves of the ray rule, and, once more than a few rays have been
// cast, the boxes of those that rays along +x from points within a box may
// meet in a tree, in the order given (pieces and edges come contour by
// contour, from neighbour to neighbour); turned rays need all the curves.
class RayCurves {
public:
    RayCurves(std::vector<GK_CURVE*> all, const GK_BOX* from)
        : curves_(std::move(all)), hits_(gk_list_new())
    {
        if (from)
            from_ = *from;
        indexable_ = from != nullptr;
    }

    const std::vector<GK_CURVE*>& curves() const { return curves_; }
    // The list a cast works in, emptied of what a cast before it left;
    // null when none could be had.
    GK_LIST* hits() const
    {
        gk_list_for_each(hits_.get(), gk_intersection_free);
        gk_list_clear(hits_.get());
        return hits_.get();
    }

    // The curves whose boxes reach the ray from p along +x within tol, in
    // order; good until the next cast, which reuses the room.
    const std::vector<const GK_CURVE*>& along_ray(const GK_POINT& p, double tol) const
    {
        std::vector<const GK_CURVE*>& out = found_;
        out.clear();
        if (indexable_ && !tree_ && ++casts_ > kScannedCasts)
            index();
        if (!tree_) {
            for (const GK_CURVE* c : curves_) {
                const GK_BOX& b = c->box;
                if (!(b.xmax < p.x - tol || b.ymin > p.y + tol || b.ymax < p.y - tol))
                    out.push_back(c);
            }
            return out;
        }
        items_.clear();
        tree_->overlapping(GK_BOX{p.x - tol, p.y - tol, HUGE_VAL, p.y + tol}, 0.0, items_);
        for (int32_t i : items_)
            out.push_back(curves_[static_cast<size_t>(listed_[static_cast<size_t>(i)])]);
        return out;
    }

private:
    // Rays cast by scanning every curve before the tree pays for itself.
    static constexpr int32_t kScannedCasts = 16;

    void index() const
    {
        const double reach = 1000.0 * gk_get_unit_scale();
        std::vector<GK_BOX> boxes;
        for (size_t i = 0; i < curves_.size(); ++i) {
            const GK_BOX& b = curves_[i]->box;
            if (b.xmax < from_.xmin - reach || b.ymax < from_.ymin - reach ||
                b.ymin > from_.ymax + reach)
                continue;
            listed_.push_back(static_cast<int32_t>(i));
            boxes.push_back(b);
        }
        tree_ = std::make_unique<GkBoxTree>(boxes, GkBoxTree::Order::AsGiven);
    }

    std::vector<GK_CURVE*> curves_;
    GK_BOX from_{};
    bool indexable_ = false;
    mutable int32_t casts_ = 0;
    mutable std::vector<int32_t> listed_;  // the curve of each tree item
    mutable std::unique_ptr<GkBoxTree> tree_;
    // Room for each cast's answer and hits: rays are cast by the thousand.
    GkIntersectionList hits_;
    mutable std::vector<const GK_CURVE*> found_;
    mutable std::vector<int32_t> items_;
};

// One cast along +x from p: a count of crossings, GK_RAY_ON_CURVE or GK_RAY_AMBIGUOUS.
int32_t cast_ray(const RayCurves& curves, const GK_POINT& p)
{
    const double scale = gk_get_unit_scale();
    const double tol = 10.0 * scale;
    const double e = 100.0 * scale;
    // The ray's record, as gk_line_new makes it, lives here: rays are cast by the thousand.
    GK_LINE line{p, GK_POINT{p.x + 10.0, p.y}};
    GK_CURVE ray{GK_TAG_LINE, &line, {}, GK_PARAM{0.0, 1}, GK_PARAM{1.0, 2}, 0};
    gk_line_box(&line, 0.0, 1.0, &ray.box);
    int32_t count = 0;
    bool ambiguous = false;
    bool on = false;
    GK_LIST* hits = curves.hits();
    for (const GK_CURVE* c : curves.along_ray(p, tol)) {
        if (!hits || on)
            break;
        if (gk_curve_intersect_general(c, &ray, hits) < 0) {
            ambiguous = true;
            continue;
        }
        for (GK_NODE* n = hits->first; n; n = n->next) {
            const auto* h = data_of<GK_INTERSECTION>(n);
            const double t = h->first.t;
            if (t < c->start.t - e || t > c->end.t + e || h->point.x < p.x - tol)
                continue;
            if (distance(h->point, p) <= tol) {
                on = true;
                break;
            }
            if (h->kind <= 0 || h->kind % 2 == 0 || t <= c->start.t + e || t > c->end.t - e)
                ambiguous = true;
            else
                ++count;
        }
        gk_list_for_each(hits, gk_intersection_free);
        gk_list_clear(hits);
    }
    if (!hits)
        ambiguous = true;
    if (on)
        return GK_RAY_ON_CURVE;
    return ambiguous ? GK_RAY_AMBIGUOUS : count;
}

// Copies of the curves that turned rays are cast at, freed with it.
struct TurnedCurves {
    std::vector<GK_CURVE*> curves;

    TurnedCurves() = default;
    TurnedCurves(const TurnedCurves&) = delete;
    TurnedCurves& operator=(const TurnedCurves&) = delete;
    ~TurnedCurves()
    {
        for (GK_CURVE* c : curves)
            gk_curve_free(c);
    }
};

int32_t classify_curves(const RayCurves& ray_curves, const GK_POINT& p)
{
    int32_t r = cast_ray(ray_curves, p);
    if (r == GK_RAY_ON_CURVE)
        return GK_POINT_ON;
    if (r != GK_RAY_AMBIGUOUS)
        return r % 2 == 1 ? GK_POINT_INSIDE : GK_POINT_OUTSIDE;
    TurnedCurves turned;
    turned.curves.reserve(ray_curves.curves().size());
    for (const GK_CURVE* c : ray_curves.curves()) {
        GK_CURVE* copy = gk_curve_copy(c);
        if (!copy)
            return GK_POINT_UNDECIDED;
        turned.curves.push_back(copy);
    }
    // Turn the ray by 2.1 degrees at a time, never more than a full turn.
    for (int32_t cast = 1; cast < kRayCasts; ++cast) {
        for (GK_CURVE* c : turned.curves)
            gk_curve_rotate(c, &p, kRayStep);
        r = cast_ray(RayCurves(turned.curves, nullptr), p);
        if (r == GK_RAY_AMBIGUOUS)
            continue;
        return r == GK_RAY_ON_CURVE ? GK_POINT_ON
                                    : (r % 2 == 1 ? GK_POINT_INSIDE : GK_POINT_OUTSIDE);
    }
    return GK_POINT_UNDECIDED;
}

// --- Classification -----------------------------------------------------------------------

// The curves of the operand's pieces, the unclassified ones first, then
// those of each side in the order they were filed.
std::vector<GK_CURVE*> operand_curves(const Operand& m)
{
    std::vector<GK_CURVE*> curves;
    curves.reserve(m.pieces.size());
    for (const Piece& p : m.pieces)
        if (p.side == PieceSide::Unclassified && p.curve)
            curves.push_back(p.curve);
    for (const std::vector<int32_t>& side : m.filed)
        for (const int32_t k : side)
            if (GK_CURVE* c = m.pieces[static_cast<size_t>(k)].curve)
                curves.push_back(c);
    return curves;
}

GK_POINT test_point(const GK_CURVE* c)
{
    return curve_point(c, GK_PARAM{c->start.t + kTestFraction * (c->end.t - c->start.t), 0});
}

// Tangent of a piece at a parameter, in the direction of its source edge.
GK_POINT piece_tangent(const Piece& piece, const GK_PARAM& at)
{
    GK_POINT t{0.0, 0.0};
    gk_curve_tangent_at(piece.curve, &at, &t);
    if (piece.source->direction == -1)
        t = GK_POINT{-t.x, -t.y};
    return t;
}

// Far above the relative rounding of a box, a circle's centre or its radius.
constexpr double kRoundingBound = 1e-13;

// Whether p lies too far from line or arc c for gk_curve_distance_to_point
// to find it within max, told without measuring: the foot it measures from
// lies on a line's part stretched by max, or on an arc's circle. Only while
// rounding stays far below max.
bool out_of_reach(const GK_CURVE* c, const GK_POINT& p, double max)
{
    const double size = std::fabs(p.x) + std::fabs(p.y);
    if (c->tag == GK_TAG_LINE) {
        const GK_BOX at{p.x, p.y, p.x, p.y};
        const double span = size + std::fabs(c->box.xmin) + std::fabs(c->box.ymin);
        return kRoundingBound * span < max && !gk_box_overlap_within(&at, &c->box, 3.0 * max);
    }
    const auto* arc = c->tag == GK_TAG_ARC ? static_cast<const GK_ARC*>(c->data) : nullptr;
    if (!arc || arc->degenerate)
        return false;
    GK_POINT centre{0.0, 0.0};
    gk_arc_centre(arc, &centre);
    const double r = gk_arc_radius(arc);
    const double span = size + std::fabs(centre.x) + std::fabs(centre.y) + r;
    return r > 0.0 && kRoundingBound * span < max && std::fabs(distance(p, centre) - r) > 2.0 * max;
}

// Files a piece of a lying on b's boundary together with b's coincident
// piece; false when there is none.
bool file_on_boundary(Piece& piece, Operand& a, Operand& b)
{
    GK_POINT mid, tangent;
    if (!gk_curve_mid_tangent(piece.curve, piece.source->direction, &mid, &tangent))
        return false;
    const double reach = 200.0 * gk_get_unit_scale();
    Piece* best = nullptr;
    GK_PARAM best_at{0.0, 0};
    double best_d = 0.0;
    for (Piece& other : b.pieces) {
        if (other.side != PieceSide::Unclassified)
            continue;
        GK_PARAM at{0.0, 0};
        double d = 0.0;
        if (out_of_reach(other.curve, mid, reach) ||
            !gk_curve_distance_to_point(other.curve, &mid, reach, &at, &d))
            continue;
        if (!best || d < best_d) {
            best = &other;
            best_at = at;
            best_d = d;
        }
    }
    if (!best)
        return false;
    gk_curve_param_span(best->curve, &best_at);
    const GK_POINT other_tangent = piece_tangent(*best, best_at);
    const PieceSide side =
        gk_vector_dot(&tangent, &other_tangent) > 0.0 ? PieceSide::Same : PieceSide::Opposite;
    a.file(piece, side);
    b.file(*best, side);
    return true;
}

// How the side of the other operand changes from a piece to the next one
// along the contour. A piece meets the other operand only at its cut ends,
// so the side stays at a vertex the other operand keeps clear of, and flips
// where one of its edges crosses one of ours cleanly: at a single crossing
// inside both edges, away from their ends and from every other hit. Anywhere
// else a ray decides.
enum class Step { Same, Flip, Unknown };

class Steps {
public:
    // Hits within `clear` of each other or of an edge end count as meeting there.
    Steps(const Operand& own, const Operand& other, double clear)
        : own_(own), other_(other), clear_(clear)
    {
    }

    // From piece p to piece q, which follows it along the contour.
    Step between(const Piece& p, const Piece& q) const
    {
        const bool forward = edge(p.edge)->direction != -1;
        if (p.edge == q.edge) {
            const int32_t cut = forward ? p.to_hit : p.from_hit;
            const int32_t again = forward ? q.from_hit : q.to_hit;
            return cut >= 0 && cut == again && crossing(cut) ? Step::Flip : Step::Unknown;
        }
        const bool q_forward = edge(q.edge)->direction != -1;
        const bool p_to_end = (forward ? p.to_hit : p.from_hit) < 0;
        const bool q_from_start = (q_forward ? q.from_hit : q.to_hit) < 0;
        return p_to_end && q_from_start && follows(p.edge, q.edge) && clear_joint(p.edge, q.edge)
                   ? Step::Same
                   : Step::Unknown;
    }

private:
    const GK_EDGE* edge(int32_t i) const { return own_.edges.edges[static_cast<size_t>(i)]; }

    const EdgeHit& hit(int32_t k) const { return own_.hits[static_cast<size_t>(k)]; }

    bool far(const GK_POINT& a, const GK_POINT& b) const
    {
        const double dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy > clear_ * clear_;
    }

    bool far_from_ends(const GK_POINT& p, const EdgeEnds& e) const
    {
        return far(p, e.start) && far(p, e.end);
    }

    // Whether edge j comes right after edge i in their contour.
    bool follows(int32_t i, int32_t j) const
    {
        const GK_CONTOUR* c = own_.edges.contours[static_cast<size_t>(i)];
        const GK_NODE* next = own_.edges.nodes[static_cast<size_t>(i)]->next;
        if (!next && c->closed)
            next = c->edges->first;
        return own_.edges.contours[static_cast<size_t>(j)] == c &&
               next == own_.edges.nodes[static_cast<size_t>(j)];
    }

    // Whether no hit of edge i lies near point v.
    bool clear_of_hits(int32_t i, const GK_POINT& v) const
    {
        for (int32_t k = own_.first_hit[static_cast<size_t>(i)];
             k < own_.first_hit[static_cast<size_t>(i) + 1]; ++k)
            if (!far(hit(k).point, v))
                return false;
        return true;
    }

    // The joint from edge i to edge j.
    bool clear_joint(int32_t i, int32_t j) const
    {
        const GK_POINT& v = own_.ends[static_cast<size_t>(i)].end;
        return !far(v, own_.ends[static_cast<size_t>(j)].start) && clear_of_hits(i, v) &&
               clear_of_hits(j, v);
    }

    // Whether hit k is a clean crossing.
    bool crossing(int32_t k) const
    {
        const EdgeHit& h = hit(k);
        if (h.kind != 1 || h.near != 0 ||
            !far_from_ends(h.point, own_.ends[static_cast<size_t>(h.edge)]) ||
            !far_from_ends(h.point, other_.ends[static_cast<size_t>(h.other)]))
            return false;
        const int32_t first = own_.first_hit[static_cast<size_t>(h.edge)];
        const int32_t last = own_.first_hit[static_cast<size_t>(h.edge) + 1];
        return (k == first || far(hit(k - 1).point, h.point)) &&
               (k + 1 == last || far(hit(k + 1).point, h.point));
    }

    const Operand& own_;
    const Operand& other_;
    double clear_;
};

int32_t stepped(Step step, int32_t side)
{
    if (step == Step::Same)
        return side;
    return side == GK_POINT_INSIDE ? GK_POINT_OUTSIDE : GK_POINT_INSIDE;
}

bool sided(int32_t code)
{
    return code == GK_POINT_INSIDE || code == GK_POINT_OUTSIDE;
}

// The operand's pieces contour by contour, each in contour order (a
// reversed edge's pieces backwards), in one array: contour k's run ends
// where ends[k] says.
struct ContourRuns {
    std::vector<Piece*> pieces;
    std::vector<size_t> ends;
};

ContourRuns contour_runs(Operand& m)
{
    ContourRuns runs;
    runs.pieces.reserve(m.pieces.size());
    const GK_CONTOUR* current = nullptr;
    for (size_t k = 0; k < m.pieces.size();) {
        const int32_t e = m.pieces[k].edge;
        size_t end = k;
        while (end < m.pieces.size() && m.pieces[end].edge == e)
            ++end;
        const GK_CONTOUR* c = m.edges.contours[static_cast<size_t>(e)];
        if (c != current && current)
            runs.ends.push_back(runs.pieces.size());
        current = c;
        const bool forward = m.edges.edges[static_cast<size_t>(e)]->direction != -1;
        for (size_t i = 0; i < end - k; ++i)
            runs.pieces.push_back(&m.pieces[forward ? k + i : end - 1 - i]);
        k = end;
    }
    if (current)
        runs.ends.push_back(runs.pieces.size());
    return runs;
}

// Whether a piece lies on the other operand's boundary, filed with the
// piece it lies along.
bool on_boundary(const Piece& p)
{
    return p.side == PieceSide::Same || p.side == PieceSide::Opposite;
}

// The side of each piece of a contour against the other operand. A ray
// decides the first piece of each stretch of pieces joined by known steps,
// and the steps decide the others; a ray at the stretch's last piece checks
// them, and a stretch that fails the check has each piece decided by its
// own ray. Pieces already filed on the boundary break stretches.
// `sides` is the caller's room for the answers, one for each piece.
void contour_sides(std::span<Piece* const> pieces, const Steps& steps, const RayCurves& others,
                   std::vector<int32_t>& sides)
{
    const auto ray = [&](const Piece* p) { return classify_curves(others, test_point(p->curve)); };
    sides.assign(pieces.size(), GK_POINT_UNDECIDED);
    // The stretch open, from `first` (none: the size) up to the piece before.
    size_t first = pieces.size();
    const auto close = [&](size_t end) {
        if (first + 1 < end) {
            const int32_t side = ray(pieces[end - 1]);
            if (sided(side) && side != sides[end - 1])
                for (size_t k = first + 1; k < end; ++k)
                    sides[k] = ray(pieces[k]);
        }
        first = pieces.size();
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (on_boundary(*pieces[k])) {
            close(k);
            continue;
        }
        const Step step = first < k && sided(sides[k - 1])
                              ? steps.between(*pieces[k - 1], *pieces[k])
                              : Step::Unknown;
        if (step != Step::Unknown) {
            sides[k] = stepped(step, sides[k - 1]);
            continue;
        }
        close(k);
        first = k;
        sides[k] = ray(pieces[k]);
    }
    close(pieces.size());
}

// The curve of the contour's first edge that has one.
const GK_CURVE* first_curve(const GK_CONTOUR* c)
{
    for (GK_NODE* en = c->edges->first; en; en = en->next)
        if (const GK_CURVE* curve = data_of<GK_EDGE>(en)->curve)
            return curve;
    return nullptr;
}

// Classifies a's unclassified pieces against everything b holds; pieces
// left undecided stay unclassified, and the pieces of b that a's pieces lie
// on are filed with them.
void classify(Operand& a, Operand& b, double clear)
{
    GK_BOX from{0.0, 0.0, -1.0, -1.0};
    bool any = false;
    for (const Piece& p : a.pieces) {
        if (p.side != PieceSide::Unclassified)
            continue;
        const GK_CURVE* c = p.curve;
        if (any)
            gk_box_merge(&from, &c->box);
        else
            from = c->box;
        any = true;
    }
    for (const WholeContour& w : a.whole) {
        const GK_BOX& box = data_of<GK_CONTOUR>(w.node)->box;
        if (any)
            gk_box_merge(&from, &box);
        else
            from = box;
        any = true;
    }
    if (!any)
        return;
    std::vector<GK_CURVE*> curves = operand_curves(b);
    for (const WholeContour& w : b.whole)
        for (GK_NODE* en = data_of<GK_CONTOUR>(w.node)->edges->first; en; en = en->next)
            if (GK_CURVE* c = data_of<GK_EDGE>(en)->curve)
                curves.push_back(c);
    const RayCurves others(std::move(curves), &from);
    for (WholeContour& w : a.whole)
        w.side = classify_curves(others, test_point(first_curve(data_of<GK_CONTOUR>(w.node))));
    const Steps steps(a, b, clear);
    const ContourRuns runs = contour_runs(a);
    std::vector<int32_t> sides;
    size_t first = 0;
    for (const size_t end : runs.ends) {
        const std::span<Piece* const> run(runs.pieces.data() + first, end - first);
        first = end;
        contour_sides(run, steps, others, sides);
        for (size_t k = 0; k < run.size(); ++k) {
            Piece& piece = *run[k];
            if (on_boundary(piece))
                continue;
            if (sided(sides[k]))
                a.file(piece, sides[k] == GK_POINT_INSIDE ? PieceSide::Inside : PieceSide::Outside);
            else if (sides[k] == GK_POINT_ON)
                file_on_boundary(piece, a, b);
        }
    }
}

// --- Selection and result ----------------------------------------------------------------

// A curve handed to the chainer, with its ends at the hand-over. The ends
// tell a curve still in place from a new one that the allocator put at the
// address of a curve the chainer merged away.
struct Handed {
    uint32_t flags;  // of the edge the curve came from
    GK_POINT start;
    GK_POINT end;
};

// In the order of the hand-over.
using HandedCurves = std::vector<std::pair<const GK_CURVE*, Handed>>;

void take_curves(Operand& m, PieceSide side, std::vector<GK_CURVE*>& curves,
                 HandedCurves& handed)
{
    for (const int32_t k : m.on(side)) {
        Piece& p = m.pieces[static_cast<size_t>(k)];
        GK_CURVE* c = p.borrowed ? gk_curve_copy(p.curve) : p.curve;
        if (!c)
            continue;
        curves.push_back(c);
        handed.emplace_back(c, Handed{p.source->flags, curve_start(c), curve_end(c)});
        p.curve = nullptr;
        p.borrowed = false;
    }
}

// Finds what was handed over with a curve: the curves' addresses are filed
// in an open-addressed table of at least twice their number, so that each
// edge of the result finds its curve in about one probe, however the
// chainer ordered them.
class HandedIndex {
public:
    explicit HandedIndex(const HandedCurves& handed) : handed_(handed)
    {
        size_t size = 16;
        while (size < 2 * handed.size())
            size *= 2;
        slots_.assign(size, kFree);
        mask_ = size - 1;
        for (size_t k = 0; k < handed.size(); ++k)
            slots_[slot_of(handed[k].first)] = static_cast<int32_t>(k);
    }

    const Handed* find(const GK_CURVE* c) const
    {
        const int32_t k = slots_[slot_of(c)];
        return k == kFree ? nullptr : &handed_[static_cast<size_t>(k)].second;
    }

private:
    static constexpr int32_t kFree = -1;

    // The slot holding c, or the free one where it would go.
    size_t slot_of(const GK_CURVE* c) const
    {
        const auto bits = reinterpret_cast<uintptr_t>(c);
        size_t s = static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask_;
        while (slots_[s] != kFree && handed_[static_cast<size_t>(slots_[s])].first != c)
            s = (s + 1) & mask_;
        return s;
    }

    const HandedCurves& handed_;
    std::vector<int32_t> slots_;
    size_t mask_ = 0;
};

// Joining consecutive edges moves curve ends by at most the chaining gap.
bool still_handed(const GK_CURVE* c, const Handed& h, double reach)
{
    const GK_POINT start = curve_start(c);
    const GK_POINT end = curve_end(c);
    return gk_point_within(&start, &h.start, reach) && gk_point_within(&end, &h.end, reach);
}

void restore_flags(const GK_LIST* contours, const HandedCurves& handed, double reach)
{
    HandedIndex index(handed);
    for (GK_NODE* cn = contours->first; cn; cn = cn->next) {
        const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        for (GK_NODE* en = c->edges ? c->edges->first : nullptr; en; en = en->next) {
            GK_EDGE* e = data_of<GK_EDGE>(en);
            const Handed* h = index.find(e->curve);
            e->flags = h && still_handed(e->curve, *h, reach) ? h->flags : 0;
        }
    }
}

// Hands the curves of the pieces that bound the result to the chainer.
void select_pieces(Operand& a, Operand& b, Operation op, std::vector<GK_CURVE*>& curves,
                   HandedCurves& handed)
{
    switch (op) {
    case Operation::Union:
        take_curves(a, PieceSide::Outside, curves, handed);
        take_curves(a, PieceSide::Same, curves, handed);
        take_curves(b, PieceSide::Outside, curves, handed);
        break;
    case Operation::Intersection:
        take_curves(a, PieceSide::Inside, curves, handed);
        take_curves(a, PieceSide::Same, curves, handed);
        take_curves(b, PieceSide::Inside, curves, handed);
        break;
    case Operation::Difference:
        take_curves(a, PieceSide::Outside, curves, handed);
        take_curves(a, PieceSide::Opposite, curves, handed);
        take_curves(b, PieceSide::Inside, curves, handed);
        break;
    }
}

// The first node appended after `before`, the list's last node before the
// appending (null for an empty list); null when nothing was appended.
GK_NODE* appended_after(const GK_LIST* list, const GK_NODE* before)
{
    return before ? before->next : list->first;
}

GK_LIST* new_list()
{
    GK_LIST* list = gk_list_new();
    if (!list)
        throw std::bad_alloc();
    return list;
}

// The sides of the other operand on which each operand keeps its boundary.
std::pair<int32_t, int32_t> kept_sides(Operation op)
{
    switch (op) {
    case Operation::Union:
        return {GK_POINT_OUTSIDE, GK_POINT_OUTSIDE};
    case Operation::Intersection:
        return {GK_POINT_INSIDE, GK_POINT_INSIDE};
    case Operation::Difference:
        break;
    }
    return {GK_POINT_OUTSIDE, GK_POINT_INSIDE};
}

// Appends the contour, or frees it and throws.
void append_contour(GK_LIST* contours, GK_CONTOUR* c)
{
    if (!gk_list_append(contours, c)) {
        gk_contour_free(c);
        throw std::bad_alloc();
    }
}

// Adds the whole contours of the operand on `side` to `contours`; false
// when one of them was left undecided.
bool take_whole(const Operand& m, int32_t side, GK_LIST* contours)
{
    bool decided = true;
    for (const WholeContour& w : m.whole) {
        decided = decided && sided(w.side);
        if (w.side == side)
            append_contour(contours, m.take_contour(w.node));
    }
    return decided;
}

// A minus B where no contour was cut, B is one contour inside A's material
// and every contour of A lies outside B: the result is A with B for one more
// hole, so A's contours keep their set and nothing is nested again. False
// when that does not hold, before anything is changed.
bool cut_out_whole(const Operand& a, const Operand& b, Operation op, GK_LIST* result)
{
    if (op != Operation::Difference || !a.pieces.empty() || !b.pieces.empty() ||
        b.whole.size() != 1 || b.set->contours->count != 1 ||
        b.whole.front().side != GK_POINT_INSIDE ||
        a.whole.size() != static_cast<size_t>(a.set->contours->count) ||
        !std::all_of(a.whole.begin(), a.whole.end(),
                     [](const WholeContour& w) { return w.side == GK_POINT_OUTSIDE; }))
        return false;
    GK_LIST* contours = new_list();
    try {
        for (GK_NODE* n = a.set->contours->first; n;) {
            GK_NODE* next = n->next;
            append_contour(contours, a.take_contour(n));
            n = next;
        }
        append_contour(contours, b.take_contour(b.set->contours->first));
    } catch (...) {
        gk_list_free(contours, gk_contour_free);
        throw;
    }
    for (GK_NODE* n = contours->first; n; n = n->next)
        gk_contour_set_orientation(data_of<GK_CONTOUR>(n), n == contours->first);
    GK_CONTOUR_SET* set = gk_contour_set_new(contours);
    if (!set || !gk_list_append(result, set)) {
        if (set)
            gk_contour_set_free(set);
        else
            gk_list_free(contours, gk_contour_free);
        throw std::bad_alloc();
    }
    return true;
}

// Chains the selected pieces, adds the whole contours kept and nests them
// all into sets appended to result; false when some pieces could not be
// closed into a contour or a whole contour's side stayed undecided.
bool assemble(Operand& a, Operand& b, Operation op, GK_LIST* result)
{
    // Room for every piece: handing the curves over never throws.
    std::vector<GK_CURVE*> curves;
    curves.reserve(a.pieces.size() + b.pieces.size());
    HandedCurves handed;
    handed.reserve(a.pieces.size() + b.pieces.size());
    select_pieces(a, b, op, curves, handed);
    const double chain_tol = 10.0 * gk_get_unit_scale();
    const GkContourList contours(gk_contour_chain_curves(curves, chain_tol));
    // The curves chained belong to the contours; the others are freed.
    bool chained = contours != nullptr;
    for (GK_CURVE* c : curves) {
        if (c) {
            chained = false;
            gk_curve_free(c);
        }
    }
    if (!contours)
        throw std::bad_alloc();
    restore_flags(contours.get(), handed, 10.0 * std::max(chain_tol, gk_get_tolerance()));
    const auto [side_a, side_b] = kept_sides(op);
    int32_t open = 0;
    const bool decided =
        take_whole(a, side_a, contours.get()) && take_whole(b, side_b, contours.get());
    if (!gk_contour_list_nest(contours.get(), result, &open))
        throw std::bad_alloc();
    return chained && decided && open == 0;
}

// What an operation that ran through came to.
GK_STATUS outcome(Operation op, bool whole, bool made)
{
    if (!whole)
        return GK_STATUS_FAILED;
    if (made)
        return GK_STATUS_DONE;
    // A union always keeps the operands' area.
    return op == Operation::Union ? GK_STATUS_FAILED : GK_STATUS_VANISHED;
}

// Whether every contour of the set is closed.
bool all_closed(const GK_CONTOUR_SET* set)
{
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next)
        if (!data_of<GK_CONTOUR>(cn)->closed)
            return false;
    return true;
}

// Whether the operands' edges all lie farther apart than the reach of
// snapping and cutting, every contour of both closed: no edge is then
// snapped or cut, each contour with edges is kept whole, and each lies
// outside the other operand, as the ray at its first edge finds (it
// crosses the other's closed contours an even number of times).
bool lie_apart(const Operand& a, const Operand& b)
{
    return a.box && b.box && !gk_box_overlap_within(&*a.box, &*b.box, near_reach()) &&
           all_closed(a.set) && all_closed(b.set);
}

// Every contour of the operand with edges kept whole, outside the other
// operand: what cutting and classifying give operands that lie apart.
void keep_whole_outside(Operand& m)
{
    m.in_whole.assign(m.edges.edges.size(), true);
    for (GK_NODE* cn = m.set->contours->first; cn; cn = cn->next) {
        const GK_LIST* edges = data_of<GK_CONTOUR>(cn)->edges;
        if (edges && edges->count > 0)
            m.whole.push_back(WholeContour{cn, GK_POINT_OUTSIDE});
    }
}

using OwnedSet = std::unique_ptr<GK_CONTOUR_SET, void (*)(GK_CONTOUR_SET*)>;

// An operand's set: the caller's, read as it is, or one the operation owns.
struct OperandSet {
    const GK_CONTOUR_SET* set;
    OwnedSet owned;
};

GK_STATUS run_operation(const OperandSet& sa, const OperandSet& sb, Operation op,
                        GK_LIST* result)
{
    gk_contour_set_drop_short_edges(sa.owned.get());
    gk_contour_set_drop_short_edges(sb.owned.get());
    Operand a(sa.set, sa.owned != nullptr);
    Operand b(sb.set, sb.owned != nullptr);
    if (lie_apart(a, b)) {
        keep_whole_outside(a);
        keep_whole_outside(b);
    } else {
        prepare(a, b);
        const double clear = 100.0 * gk_get_unit_scale();
        GkToleranceScope fine(0.01 * gk_get_unit_scale());
        classify(a, b, clear);
        classify(b, a, clear);
    }
    // Pieces left unclassified never reach the result.
    const bool classified = a.unclassified == 0 && b.unclassified == 0;
    GK_NODE* before = result->last;
    const bool closed = cut_out_whole(a, b, op, result) || assemble(a, b, op, result);
    return outcome(op, classified && closed, appended_after(result, before) != nullptr);
}

// A's contours as a copy made under the working values would have them: the
// box and the closed flag, which the tolerance decides.
void refresh_contours(GK_CONTOUR_SET* set)
{
    for (GK_NODE* n = set->contours->first; n; n = n->next) {
        gk_contour_update_box(data_of<GK_CONTOUR>(n));
        gk_contour_update_closed(data_of<GK_CONTOUR>(n));
    }
}

// Whether the operation can read the set as it is instead of a copy made
// under the working values: no edge to drop as too short, every contour's
// box and closed flag as a copy would have them, and only lines and arcs
// (a spline's record builds tables on first use).
bool readable_as_is(const GK_CONTOUR_SET* set)
{
    if (gk_contour_set_has_short_edges(set))
        return false;
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next) {
        const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        if (!gk_contour_is_current(c))
            return false;
        for (GK_NODE* en = c->edges->first; en; en = en->next) {
            const int32_t tag = data_of<GK_EDGE>(en)->curve->tag;
            if (tag != GK_TAG_LINE && tag != GK_TAG_ARC)
                return false;
        }
    }
    return true;
}

// The set itself when it can be read as it is, else a copy.
OperandSet operand_set(const GK_CONTOUR_SET* set)
{
    if (readable_as_is(set))
        return {set, OwnedSet(nullptr, gk_contour_set_free)};
    OwnedSet copy(gk_contour_set_copy(set), gk_contour_set_free);
    if (!copy)
        throw std::bad_alloc();
    const GK_CONTOUR_SET* s = copy.get();
    return {s, std::move(copy)};
}

// The operation on A and B, where `owned` (null or A itself) is the
// caller's to give up: the operation then works on it instead of a copy.
GK_LIST* basic_operation(const GK_CONTOUR_SET* A, OwnedSet owned, const GK_CONTOUR_SET* B,
                         GK_LIST* result, Operation op, GK_STATUS* status)
{
    if (!result || !A || !B || !A->contours || !B->contours) {
        gk_status_set(status, result ? GK_STATUS_FAILED : GK_STATUS_NO_MEMORY);
        return result;
    }
    if (!gk_contour_set_is_finite(A) || !gk_contour_set_is_finite(B)) {
        gk_status_set(status, GK_STATUS_NON_FINITE);
        return result;
    }
    // The working values come from the operands' size, not from the caller.
    const GkToleranceScope working(kBooleanFactor, gk_unit_scale_for_size(operand_size(A, B)));
    if (owned)
        refresh_contours(owned.get());
    const OperandSet sa =
        owned ? OperandSet{owned.get(), std::move(owned)} : operand_set(A);
    const OperandSet sb = operand_set(B);
    gk_status_set(status, run_operation(sa, sb, op, result));
    return result;
}

GK_LIST* guarded(const GK_CONTOUR_SET* A, OwnedSet owned, const GK_CONTOUR_SET* B,
                 GK_LIST* result, Operation op, GK_STATUS* status)
{
    // Made here, the result is the caller's also when the operation runs out of memory.
    if (!result)
        result = gk_list_new();
    try {
        return basic_operation(A, std::move(owned), B, result, op, status);
    } catch (const std::bad_alloc&) {
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return result;
    }
}

GK_LIST* guarded(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B, GK_LIST* result, Operation op,
                 GK_STATUS* status)
{
    return guarded(A, OwnedSet(nullptr, gk_contour_set_free), B, result, op, status);
}

// The operation on a set the caller gives up, which goes with it.
GK_LIST* consuming(GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B, GK_LIST* result, Operation op,
                   GK_STATUS* status)
{
    return guarded(A, OwnedSet(A, gk_contour_set_free), B, result, op, status);
}

// --- List forms ---------------------------------------------------------------------------

int32_t edge_total(const GK_CONTOUR_SET* set)
{
    int32_t total = 0;
    for (GK_NODE* cn = set->contours ? set->contours->first : nullptr; cn; cn = cn->next) {
        const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        total += c->edges ? c->edges->count : 0;
    }
    return total;
}

bool outer_boxes_overlap(const GK_CONTOUR_SET* r, const GK_CONTOUR_SET* s)
{
    const GK_CONTOUR* a = first_contour(r);
    const GK_CONTOUR* b = first_contour(s);
    return a && b && gk_box_overlap(&a->box, &b->box);
}

void free_sets(GK_LIST* sets)
{
    gk_list_free(sets, gk_contour_set_free);
}

// Copies of every set of the list; null when any copy fails.
GK_LIST* copy_sets(const GK_LIST* sets)
{
    GK_LIST* out = gk_list_new();
    for (GK_NODE* n = sets && out ? sets->first : nullptr; n; n = n->next) {
        GK_CONTOUR_SET* copy = gk_contour_set_copy(data_of<GK_CONTOUR_SET>(n));
        if (!copy || !gk_list_append(out, copy)) {
            gk_contour_set_free(copy);
            free_sets(out);
            return nullptr;
        }
    }
    return out;
}

bool fewer_edges(const GK_CONTOUR_SET* a, const GK_CONTOUR_SET* b)
{
    return edge_total(a) <= edge_total(b);
}

// The end of a list form. `out` (null when a step ran out of memory) joins
// the result; on a failure a result list made here is freed as well and null
// goes back, while a caller's result keeps exactly what it held.
GK_LIST* handed_back(GK_LIST* out, GK_LIST* result, bool made_here, GK_STATUS* status)
{
    if (!out || !result) {
        free_sets(out);
        if (made_here)
            gk_list_delete(result);
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return nullptr;
    }
    gk_list_concat(result, out);
    gk_list_delete(out);
    gk_status_set(status, GK_STATUS_DONE);
    return result;
}

// A list holding only a copy of A; null when memory ran out.
GK_LIST* list_of_copy(const GK_CONTOUR_SET* A)
{
    GK_LIST* list = gk_list_new();
    GK_CONTOUR_SET* copy = list ? gk_contour_set_copy(A) : nullptr;
    if (copy && gk_list_append(list, copy))
        return list;
    gk_contour_set_free(copy);
    free_sets(list);
    return nullptr;
}

// head ∪ S appended to `next`, head given up; a copy of S when there is no
// head. False when memory ran out.
bool add_union(GK_CONTOUR_SET* head, const GK_CONTOUR_SET* S, GK_LIST* next)
{
    if (!next) {
        gk_contour_set_free(head);
        return false;
    }
    if (!head) {
        GK_CONTOUR_SET* copy = gk_contour_set_copy(S);
        if (copy && gk_list_append(next, copy))
            return true;
        gk_contour_set_free(copy);
        return false;
    }
    GK_STATUS step = GK_STATUS_DONE;
    consuming(head, S, next, Operation::Union, &step);
    return step != GK_STATUS_NO_MEMORY;
}

// A united with the sets one after the other; null when a step ran out of
// memory.
GK_LIST* united(const GK_CONTOUR_SET* A, const GK_LIST* sets)
{
    GK_LIST* running = list_of_copy(A);
    for (GK_NODE* n = sets && running ? sets->first : nullptr; n; n = n->next) {
        auto* head = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(running));
        GK_LIST* next = gk_list_new();
        if (!add_union(head, data_of<const GK_CONTOUR_SET>(n), next)) {
            free_sets(next);
            free_sets(running);
            return nullptr;
        }
        gk_list_concat(next, running);
        gk_list_delete(running);
        running = next;
    }
    return running;
}

// A ∩ S for each set S; null when a step ran out of memory.
GK_LIST* intersected(const GK_CONTOUR_SET* A, const GK_LIST* sets)
{
    GK_LIST* out = gk_list_new();
    for (GK_NODE* n = sets && out ? sets->first : nullptr; n; n = n->next) {
        GK_STATUS step = GK_STATUS_DONE;
        gk_contour_set_intersection(A, data_of<const GK_CONTOUR_SET>(n), out, &step);
        if (step == GK_STATUS_NO_MEMORY) {
            free_sets(out);
            return nullptr;
        }
    }
    return out;
}

// The running sets less one set of the union; `running` is used up. Null
// when a step ran out of memory.
GK_LIST* less_one(GK_LIST* running, const GK_CONTOUR_SET* cut)
{
    GK_LIST* next = gk_list_new();
    bool whole = next != nullptr;
    // The running sets are the loop's own: each difference takes its set
    // over instead of copying it.
    while (whole) {
        auto* r = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(running));
        if (!r)
            break;
        GK_STATUS step = GK_STATUS_DONE;
        consuming(r, cut, next, Operation::Difference, &step);
        whole = step != GK_STATUS_NO_MEMORY;
    }
    free_sets(running);
    if (whole)
        return next;
    free_sets(next);
    return nullptr;
}

// A list holding only A, which it takes over; null (A freed) when memory
// ran out.
GK_LIST* list_of(GK_CONTOUR_SET* A)
{
    GK_LIST* list = gk_list_new();
    if (list && gk_list_append(list, A))
        return list;
    gk_contour_set_free(A);
    free_sets(list);
    return nullptr;
}

// The running sets less each set of the union (not null) in turn; `running`
// is used up. Null when a step ran out of memory.
GK_LIST* subtracted(GK_LIST* running, const GK_LIST* merged)
{
    for (GK_NODE* un = running ? merged->first : nullptr; un && running; un = un->next)
        running = less_one(running, data_of<const GK_CONTOUR_SET>(un));
    return running;
}

// One merge attempt of r with s: the merged set, or null when they stay
// apart. `whole` turns false when memory ran out.
GK_CONTOUR_SET* merged(const GK_CONTOUR_SET* r, const GK_CONTOUR_SET* s, bool& whole)
{
    GK_STATUS status = GK_STATUS_DONE;
    GK_LIST* u = gk_contour_set_union(r, s, nullptr, &status);
    whole = u && status != GK_STATUS_NO_MEMORY;
    GK_CONTOUR_SET* one = nullptr;
    // Two sets mean no overlap; more than two would drop area, so they are
    // treated the same way and both inputs stay.
    if (whole && u->count == 1)
        one = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(u));
    free_sets(u);
    return one;
}

// Takes the first set of L out into `out`; false (the set freed) when
// memory ran out.
bool move_first(GK_LIST* L, GK_LIST* out)
{
    auto* r = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(L));
    if (gk_list_append(out, r))
        return true;
    gk_contour_set_free(r);
    return false;
}

// One round of the merge: the smallest set merged with the first it overlaps
// into one at L's front, or moved out into `out`. False when memory ran out.
bool merge_round(GK_LIST* L, GK_LIST* out)
{
    gk_list_sort(L, fewer_edges);
    GK_NODE* rn = L->first;
    auto* r = data_of<GK_CONTOUR_SET>(rn);
    for (GK_NODE* sn = rn->next; sn; sn = sn->next) {
        auto* s = data_of<GK_CONTOUR_SET>(sn);
        if (!outer_boxes_overlap(r, s))
            continue;
        bool whole = true;
        GK_CONTOUR_SET* m = merged(r, s, whole);
        if (!whole)
            return false;
        if (!m)
            continue;
        gk_list_remove(L, sn);
        gk_list_remove(L, rn);
        gk_contour_set_free(r);
        gk_contour_set_free(s);
        if (gk_list_push(L, m, true))
            return true;
        gk_contour_set_free(m);
        return false;
    }
    return move_first(L, out);
}

// L's sets merged where they overlap, in a list of their own; L is left
// empty. Null when memory ran out.
GK_LIST* merged_sets(GK_LIST* L)
{
    GK_LIST* out = gk_list_new();
    bool whole = out != nullptr;
    // Every round either merges two sets into one or moves one set out, so
    // the loop ends after at most as many rounds as L held sets.
    while (whole && L->count > 1)
        whole = merge_round(L, out);
    if (whole && L->first)
        whole = move_first(L, out);
    if (whole)
        return out;
    free_sets(out);
    while (auto* s = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(L)))
        gk_contour_set_free(s);
    return nullptr;
}

// Both forms of a difference from a union: `running`, the list of A alone
// (taken over; null when making it ran out of memory), less each set of the
// union, into the result.
GK_LIST* subtract_merged_running(bool has_set, GK_LIST* running, const GK_LIST* merged, GK_LIST* result,
                                 GK_STATUS* status)
{
    const bool made_here = !result;
    if (made_here)
        result = gk_list_new();
    if (result && !has_set) {
        gk_status_set(status, GK_STATUS_DONE);
        return result;
    }
    if (!result || !merged) {
        free_sets(running);
        running = nullptr;
    }
    return handed_back(subtracted(running, merged), result, made_here, status);
}

}  // namespace

GK_LIST* gk_contour_set_union(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B, GK_LIST* result,
                              GK_STATUS* status)
{
    return guarded(A, B, result, Operation::Union, status);
}

GK_LIST* gk_contour_set_intersection(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B,
                                     GK_LIST* result, GK_STATUS* status)
{
    return guarded(A, B, result, Operation::Intersection, status);
}

GK_LIST* gk_contour_set_difference(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B,
                                   GK_LIST* result, GK_STATUS* status)
{
    return guarded(A, B, result, Operation::Difference, status);
}

GK_LIST* gk_contour_set_unite_list(const GK_CONTOUR_SET* A, const GK_LIST* sets, GK_LIST* result,
                                   GK_STATUS* status)
{
    const bool made_here = !result;
    if (made_here)
        result = gk_list_new();
    if (result && !A) {
        gk_status_set(status, GK_STATUS_DONE);
        return result;
    }
    return handed_back(result ? united(A, sets) : nullptr, result, made_here, status);
}

GK_LIST* gk_contour_set_intersect_list(const GK_CONTOUR_SET* A, const GK_LIST* sets,
                                       GK_LIST* result, GK_STATUS* status)
{
    const bool made_here = !result;
    if (made_here)
        result = gk_list_new();
    return handed_back(result ? intersected(A, sets) : nullptr, result, made_here, status);
}

GK_LIST* gk_contour_set_subtract_list(const GK_CONTOUR_SET* A, const GK_LIST* sets, GK_LIST* result,
                                      GK_STATUS* status)
{
    GK_LIST* U = A ? gk_contour_set_list_merged(sets) : nullptr;
    GK_LIST* out = gk_contour_set_subtract_merged(A, U, result, status);
    free_sets(U);
    return out;
}

GK_LIST* gk_contour_set_list_merged(const GK_LIST* sets)
{
    // The merge consumes its list: work on copies so the caller's sets stay.
    GK_LIST* copies = copy_sets(sets);
    GK_LIST* U = copies ? gk_contour_set_list_union(copies, nullptr) : nullptr;
    free_sets(copies);
    return U;
}

GK_LIST* gk_contour_set_subtract_merged(const GK_CONTOUR_SET* A, const GK_LIST* merged,
                                        GK_LIST* result, GK_STATUS* status)
{
    return subtract_merged_running(A != nullptr, A ? list_of_copy(A) : nullptr, merged, result, status);
}

GK_LIST* gk_contour_set_subtract_merged_taking(GK_CONTOUR_SET* A, const GK_LIST* merged,
                                               GK_LIST* result, GK_STATUS* status)
{
    return subtract_merged_running(A != nullptr, A ? list_of(A) : nullptr, merged, result, status);
}

GK_LIST* gk_contour_set_list_union(GK_LIST* L, GK_LIST* result, GK_STATUS* status)
{
    const bool made_here = !result;
    if (made_here)
        result = gk_list_new();
    if (result && !L) {
        gk_status_set(status, GK_STATUS_DONE);
        return result;
    }
    return handed_back(result ? merged_sets(L) : nullptr, result, made_here, status);
}

int32_t gk_curves_classify_point(const GK_LIST* curves, const GK_POINT* point)
{
    if (!curves || !point)
        return GK_POINT_UNDECIDED;
    try {
        std::vector<GK_CURVE*> list;
        for (GK_NODE* n = curves->first; n; n = n->next)
            if (n->data)
                list.push_back(data_of<GK_CURVE>(n));
        return classify_curves(RayCurves(std::move(list), nullptr), *point);
    } catch (const std::bad_alloc&) {
        return GK_POINT_UNDECIDED;
    }
}
