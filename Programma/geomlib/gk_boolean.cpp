#include "geomlib/gk_boolean.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "geomlib/gk_box.h"
#include "geomlib/gk_box_tree.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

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

GK_POINT curve_point(const GK_CURVE* c, GK_PARAM p)
{
    GK_POINT out{0.0, 0.0};
    gk_curve_param_span(c, &p);
    gk_curve_point_at(c, &p, &out);
    return out;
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

// --- Pieces and operands ----------------------------------------------------------------

GK_PIECE* piece_new(GK_EDGE* source, GK_CURVE* curve)
{
    auto* p = static_cast<GK_PIECE*>(gk_mem_alloc(sizeof(GK_PIECE)));
    if (p)
        *p = GK_PIECE{source, curve, curve, GK_PIECE_TAG};
    return p;
}

void piece_free(GK_PIECE* p)
{
    if (!p)
        return;
    gk_curve_free(p->curve);
    gk_mem_free(p);
}

GK_LIST** operand_lists(GK_BOOL_OPERAND& op, int i)
{
    GK_LIST** lists[5] = {&op.pieces, &op.inside, &op.outside, &op.same, &op.opposite};
    return lists[i];
}

bool operand_init(GK_BOOL_OPERAND& op, GK_CONTOUR_SET* set)
{
    op = GK_BOOL_OPERAND{set, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 5; ++i) {
        *operand_lists(op, i) = gk_list_new();
        if (!*operand_lists(op, i))
            return false;
    }
    return true;
}

void operand_free(GK_BOOL_OPERAND& op)
{
    for (int i = 0; i < 5; ++i) {
        gk_list_free(*operand_lists(op, i), piece_free);
        *operand_lists(op, i) = nullptr;
    }
}

// --- Edges near the other operand ------------------------------------------------------

// Room for points that drift by rounding when an edge is rebuilt through them.
double near_slack()
{
    return 1000.0 * gk_get_tolerance();
}

// Grows box round the curve boxes of the contour's edges; false while empty.
bool merge_edge_boxes(const GK_CONTOUR* c, bool any, GK_BOX& box)
{
    for (GK_NODE* en = c && c->edges ? c->edges->first : nullptr; en; en = en->next) {
        const GK_EDGE* e = data_of<GK_EDGE>(en);
        if (!e->curve)
            continue;
        if (any)
            gk_box_merge(&box, &e->curve->box);
        else
            box = e->curve->box;
        any = true;
    }
    return any;
}

// Box round the curves of the set's edges; an empty box when it has none.
GK_BOX set_box(const GK_CONTOUR_SET* set)
{
    GK_BOX box{0.0, 0.0, -1.0, -1.0};
    bool any = false;
    for (GK_NODE* cn = set->contours ? set->contours->first : nullptr; cn; cn = cn->next)
        any = merge_edge_boxes(data_of<GK_CONTOUR>(cn), any, box);
    return box;
}

// The edges of some contours that come within `reach` of a box, in list
// order, and their boxes in a tree. Asked only about boxes inside that box
// within at most `reach`, it answers as a tree of all the edges would: the
// edges left out lie too far, and an operation whose other operand is small
// leaves most of its own outline out.
class NearEdges {
public:
    static NearEdges of_contour(const GK_CONTOUR* c, const GK_BOX& around, double reach)
    {
        std::vector<GK_EDGE*> edges;
        collect(c, around, reach, edges);
        return NearEdges(std::move(edges));
    }

    static NearEdges of_set(const GK_CONTOUR_SET* set, const GK_BOX& around, double reach)
    {
        std::vector<GK_EDGE*> edges;
        for (GK_NODE* cn = set && set->contours ? set->contours->first : nullptr; cn; cn = cn->next)
            collect(data_of<GK_CONTOUR>(cn), around, reach, edges);
        return NearEdges(std::move(edges));
    }

    GK_EDGE* edge(int32_t item) const { return edges_[static_cast<size_t>(item)]; }
    int32_t size() const { return static_cast<int32_t>(edges_.size()); }
    // Round every item's box; meaningless when there are none.
    const GK_BOX& box() const { return all_; }
    // Whether no item's box lies within e of the box.
    bool apart(const GK_BOX& box, double e) const
    {
        return edges_.empty() || !gk_box_overlap_within(&all_, &box, e);
    }
    // Appends the items whose boxes lie within e of the box, ascending.
    void overlapping(const GK_BOX& box, double e, std::vector<int32_t>& out) const
    {
        tree_.overlapping(box, e, out);
    }

private:
    explicit NearEdges(std::vector<GK_EDGE*> edges) : edges_(std::move(edges)), tree_(boxes())
    {
        for (size_t i = 0; i < edges_.size(); ++i) {
            if (i == 0)
                all_ = edges_[i]->curve->box;
            else
                gk_box_merge(&all_, &edges_[i]->curve->box);
        }
    }

    static void collect(const GK_CONTOUR* c, const GK_BOX& around, double reach,
                        std::vector<GK_EDGE*>& out)
    {
        for (GK_NODE* en = c && c->edges ? c->edges->first : nullptr; en; en = en->next) {
            GK_EDGE* e = data_of<GK_EDGE>(en);
            if (e->curve && gk_box_overlap_within(&e->curve->box, &around, reach))
                out.push_back(e);
        }
    }

    std::vector<GK_BOX> boxes() const
    {
        std::vector<GK_BOX> out;
        out.reserve(edges_.size());
        for (const GK_EDGE* e : edges_)
            out.push_back(e->curve->box);
        return out;
    }

    std::vector<GK_EDGE*> edges_;
    GkBoxTree tree_;
    GK_BOX all_{};  // round every item's box
};

// --- Snapping ----------------------------------------------------------------------------

GK_POINT curve_start(const GK_CURVE* c)
{
    return curve_point(c, c->start);
}

GK_POINT curve_end(const GK_CURVE* c)
{
    return curve_point(c, c->end);
}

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

void replace_ends(GK_EDGE* e, const GK_POINT& s, const GK_POINT& middle, const GK_POINT& end)
{
    if (GK_CURVE* c = rebuilt(e->curve, s, middle, end))
        gk_edge_replace_curve(e, c);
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
void move_edge_ends(GK_EDGE* e, const GK_POINT& s, const GK_POINT& end)
{
    const GK_POINT m = mid_of(e->curve);
    if (e->direction == -1)
        replace_ends(e, end, m, s);
    else
        replace_ends(e, s, m, end);
}

bool rebuildable(const GK_EDGE* e)
{
    return e->curve && (e->curve->tag == GK_TAG_LINE || e->curve->tag == GK_TAG_ARC);
}

// The edge of the contour that meets edge node en at the start (or end) of
// en's curve: the one before en for a forward edge, after it for a reversed
// one; null at an open contour's ends.
GK_EDGE* neighbour_at(const GK_CONTOUR* c, GK_NODE* en, bool curve_start)
{
    const bool before = curve_start == (data_of<GK_EDGE>(en)->direction != -1);
    GK_NODE* n = before ? en->prev : en->next;
    if (!n && c->closed)
        n = before ? c->edges->last : c->edges->first;
    return n && n != en ? data_of<GK_EDGE>(n) : nullptr;
}

// Moves the end of edge n that lies at `from` (joined to a moved edge) to `to`.
void follow(GK_EDGE* n, const GK_POINT& from, const GK_POINT& to)
{
    if (!n || (from.x == to.x && from.y == to.y))
        return;
    const GK_POINT s = edge_start(n);
    const GK_POINT e = edge_end(n);
    if (distance(e, from) <= distance(s, from))
        move_edge_ends(n, s, to);
    else
        move_edge_ends(n, to, e);
}

// Rebuilds edge en's curve between new ends (in the curve's order) and moves
// the ends of its neighbours that met its old ends along with them, so that
// the contour stays joined; nothing moves when one of them cannot be rebuilt.
void move_curve_ends(const GK_CONTOUR* c, GK_NODE* en, const GK_POINT& s, const GK_POINT& middle,
                     const GK_POINT& end)
{
    GK_EDGE* e = data_of<GK_EDGE>(en);
    const GK_POINT old_s = curve_start(e->curve);
    const GK_POINT old_e = curve_end(e->curve);
    GK_EDGE* before = neighbour_at(c, en, true);
    GK_EDGE* after = neighbour_at(c, en, false);
    const bool s_moves = s.x != old_s.x || s.y != old_s.y;
    const bool e_moves = end.x != old_e.x || end.y != old_e.y;
    if (!rebuildable(e) || (s_moves && before && !rebuildable(before)) ||
        (e_moves && after && !rebuildable(after)))
        return;
    replace_ends(e, s, middle, end);
    if (s_moves)
        follow(before, old_s, s);
    if (e_moves)
        follow(after, old_e, end);
}

using EventList = std::list<GK_SPLIT_EVENT>;

// The carrier of a line: whether a line lies wholly on one side of it,
// farther from it than a thousand tolerances. Two such lines have no
// intersection to find, and boxes that overlap often hold them (long
// diagonal edges).
class Carrier {
public:
    explicit Carrier(const GK_CURVE* f)
    {
        if (f->tag != GK_TAG_LINE)
            return;
        from_ = curve_start(f);
        const GK_POINT to = curve_end(f);
        const double length = distance(from_, to);
        if (!(length > 0.0))
            return;
        ux_ = (to.x - from_.x) / length;
        uy_ = (to.y - from_.y) / length;
        margin_ = 1000.0 * gk_get_tolerance();
        line_ = true;
    }

    bool apart(const GK_CURVE* g) const
    {
        if (!line_ || g->tag != GK_TAG_LINE)
            return false;
        const double sb = side(curve_start(g));
        const double sc = side(curve_end(g));
        return (sb > margin_ && sc > margin_) || (sb < -margin_ && sc < -margin_);
    }

private:
    double side(const GK_POINT& p) const { return ux_ * (p.y - from_.y) - uy_ * (p.x - from_.x); }

    bool line_ = false;
    GK_POINT from_{0.0, 0.0};
    double ux_ = 0.0;
    double uy_ = 0.0;
    double margin_ = 0.0;
};

GK_SPLIT_EVENT event_at(int32_t kind, GK_EDGE* e, GK_EDGE* f, const GK_INTERSECTION& h)
{
    return GK_SPLIT_EVENT{kind,       h.first.t, GK_PARAM{-1.0, 0}, e,       f,
                          h.second.t, -1.0,      h.point,           h.point, nullptr};
}

// Events of edge e (of the given carrier) against edge f, found with the unit
// scale set to s.
void find_events(GK_EDGE* e, const Carrier& carrier, GK_EDGE* f, double s, EventList& out)
{
    if (!gk_box_overlap(&e->curve->box, &f->curve->box) || carrier.apart(f->curve))
        return;
    GK_LIST* hits = gk_list_new();
    if (!hits)
        return;
    {
        GkToleranceScope scope(s);
        gk_curve_intersect_list(e->curve, f->curve, hits);
    }
    std::vector<GK_INTERSECTION> kept;
    for (GK_NODE* n = hits->first; n; n = n->next) {
        const auto* h = data_of<GK_INTERSECTION>(n);
        if (kept.empty() || distance(kept.back().point, h->point) > s)
            kept.push_back(*h);
    }
    gk_list_free(hits, gk_intersection_free);
    const GK_POINT es = curve_start(e->curve);
    const GK_POINT ee = curve_end(e->curve);
    if (kept.size() == 1) {
        const GK_INTERSECTION& x = kept[0];
        if (distance(x.point, es) <= s || distance(x.point, ee) <= s)
            out.push_back(event_at(GK_SPLIT_END, e, f, x));
        return;
    }
    if (kept.size() != 2 || kept[0].kind >= 0 || kept[1].kind >= 0)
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
        return a.t < b.t || (a.t == b.t && a.kind < b.kind);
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

void snap_end_event(const GK_CONTOUR* contour, GK_NODE* en, const GK_SPLIT_EVENT& ev, double s)
{
    const GK_CURVE* c = data_of<GK_EDGE>(en)->curve;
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
    if (!moved || (moved->x == target.x && moved->y == target.y))
        return;
    *moved = target;
    move_curve_ends(contour, en, start, middle, end);
}

void snap_along_event(const GK_CONTOUR* contour, GK_NODE* en, const GK_SPLIT_EVENT& ev)
{
    const GK_CURVE* c = data_of<GK_EDGE>(en)->curve;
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
    move_curve_ends(contour, en, start, middle, end);
}

// Snaps every edge of contour e_side to the edges of contour f_side.
void snap_contour(GK_CONTOUR* e_side, GK_CONTOUR* f_side, double s)
{
    GK_BOX around{};
    if (!e_side || !f_side || !e_side->edges || !f_side->edges ||
        !merge_edge_boxes(e_side, false, around))
        return;
    const double tol = gk_get_tolerance();
    const NearEdges others = NearEdges::of_contour(f_side, around, tol + near_slack());
    std::vector<int32_t> near;
    for (GK_NODE* en = e_side->edges->first; en; en = en->next) {
        GK_EDGE* e = data_of<GK_EDGE>(en);
        if (!e->curve)
            continue;
        near.clear();
        others.overlapping(e->curve->box, tol, near);
        if (near.empty())
            continue;
        EventList events, chained;
        const Carrier carrier(e->curve);
        for (int32_t f : near)
            find_events(e, carrier, others.edge(f), s, events);
        merge_events(events, chained, s);
        for (const GK_SPLIT_EVENT& ev : events) {
            if (ev.kind == GK_SPLIT_END)
                snap_end_event(e_side, en, ev, s);
            else
                snap_along_event(e_side, en, ev);
        }
    }
}

// Where a vertex of one operand goes: onto a start or the foot on an edge of
// the other within x; the last match wins. Only edges whose boxes come
// near can match.
GK_POINT vertex_target(const GK_POINT& v, const NearEdges& other, double x)
{
    GK_POINT target = v;
    std::vector<int32_t> near;
    other.overlapping(GK_BOX{v.x, v.y, v.x, v.y}, 2.0 * x + gk_get_tolerance(), near);
    for (int32_t item : near) {
        const GK_EDGE* g = other.edge(item);
        const GK_POINT gs = edge_start(g);
        if (distance(gs, v) <= x)
            target = gs;
        GK_PARAM at{0.0, 0};
        GK_POINT foot;
        if (gk_curve_project_point(g->curve, &v, &at, &foot) && distance(foot, v) <= x)
            target = foot;
    }
    return target;
}

void snap_vertex(GK_EDGE* p, GK_EDGE* n, const NearEdges& other, double x)
{
    // The vertex lies in p's box: far from every edge of the other, it stays.
    if (!p->curve || !n->curve || p == n ||
        other.apart(p->curve->box, 2.0 * x + gk_get_tolerance() + near_slack()))
        return;
    const GK_POINT v = edge_end(p);
    const GK_POINT target = vertex_target(v, other, x);
    if (target.x == v.x && target.y == v.y)  // exact: nothing moved
        return;
    move_edge_ends(p, edge_start(p), target);
    move_edge_ends(n, target, edge_end(n));
}

void snap_vertices(GK_CONTOUR_SET* set, const GK_CONTOUR_SET* other_set, double x)
{
    const NearEdges other =
        NearEdges::of_set(other_set, set_box(set), 2.0 * x + gk_get_tolerance() + near_slack());
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next) {
        GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        if (!c->edges || !c->edges->first)
            continue;
        for (GK_NODE* en = c->edges->first; en->next; en = en->next)
            snap_vertex(data_of<GK_EDGE>(en), data_of<GK_EDGE>(en->next), other, x);
        if (c->closed)
            snap_vertex(data_of<GK_EDGE>(c->edges->last), data_of<GK_EDGE>(c->edges->first), other,
                        x);
        gk_contour_update_box(c);
    }
}

// --- Cutting ------------------------------------------------------------------------------

// What cutting keeps of an edge between from and to.
enum class PieceKind { Dropped, Whole, Part };

// Pieces no longer than this are dropped. The operands-apart path keeps
// edges whole by the same measure, so that both paths agree.
double min_piece_length()
{
    return 10.0 * gk_get_unit_scale();
}

PieceKind piece_kind(const GK_CURVE* c, const GK_PARAM* from, const GK_PARAM* to,
                     double min_length)
{
    if (from && to && to->t <= from->t)
        return PieceKind::Dropped;
    const double tol = gk_get_tolerance();
    const bool uncut = !from && !to;
    // An uncut line this long needs no measuring for the tests below.
    const double floor = uncut ? gk_curve_length_floor(c) : 0.0;
    const double length =
        floor > std::max(min_length, tol) ? floor : gk_curve_length_between(c, from, to);
    if (length >= 0.0 && length <= min_length)
        return PieceKind::Dropped;
    return uncut && length > tol ? PieceKind::Whole : PieceKind::Part;
}

void add_piece(GK_BOOL_OPERAND& op, GK_EDGE* source, const GK_PARAM* from, const GK_PARAM* to,
               double min_length)
{
    const PieceKind kind = piece_kind(source->curve, from, to, min_length);
    if (kind == PieceKind::Dropped)
        return;
    // An uncut edge's piece is its whole curve, which it takes over once
    // both operands are cut (take_whole_curves) instead of copying it.
    GK_CURVE* part = kind == PieceKind::Part ? gk_curve_sub_copy(source->curve, from, to) : nullptr;
    if (kind == PieceKind::Part && !part)
        return;
    GK_PIECE* piece = piece_new(source, part);
    if (!piece || !gk_list_append(op.pieces, piece)) {
        if (piece)
            piece_free(piece);
        else
            gk_curve_free(part);
    }
}

// What cutting an edge needs, kept from edge to edge.
struct CutScratch {
    GK_LIST* hits;
    std::vector<int32_t> near;
    std::vector<GK_PARAM> cuts;
};

// Cuts the edge where it meets the other operand's edges (those whose
// boxes overlap its own: the others have no intersections).
void cut_edge(GK_BOOL_OPERAND& op, GK_EDGE* e, const NearEdges& other, double min_length,
              CutScratch& scratch)
{
    const GK_CURVE* c = e->curve;
    std::vector<GK_PARAM>& cuts = scratch.cuts;
    cuts.clear();
    scratch.near.clear();
    other.overlapping(c->box, gk_get_tolerance(), scratch.near);
    GK_LIST* hits = scratch.hits;
    if (!scratch.near.empty()) {
        const Carrier carrier(c);
        for (int32_t f : scratch.near)
            if (!carrier.apart(other.edge(f)->curve))
                gk_curve_intersect_list(c, other.edge(f)->curve, hits);
    }
    for (GK_NODE* n = hits->first; n; n = n->next) {
        const GK_PARAM& p = data_of<GK_INTERSECTION>(n)->first;
        if (p.t > c->start.t && p.t < c->end.t)
            cuts.push_back(p);
    }
    gk_list_for_each(hits, gk_intersection_free);
    gk_list_clear(hits);
    std::sort(cuts.begin(), cuts.end(),
              [](const GK_PARAM& a, const GK_PARAM& b) { return a.t < b.t; });
    const GK_PARAM* from = nullptr;
    for (const GK_PARAM& p : cuts) {
        add_piece(op, e, from, &p, min_length);
        from = &p;
    }
    add_piece(op, e, from, nullptr, min_length);
}

void cut_set(GK_BOOL_OPERAND& op, const GK_CONTOUR_SET* other_set, double min_length)
{
    const NearEdges other =
        NearEdges::of_set(other_set, set_box(op.set), gk_get_tolerance() + near_slack());
    const std::unique_ptr<GK_LIST, int32_t (*)(GK_LIST*)> hits(gk_list_new(), gk_list_delete);
    if (!hits)
        throw std::bad_alloc();
    CutScratch scratch{hits.get(), {}, {}};
    for (GK_NODE* cn = op.set->contours->first; cn; cn = cn->next) {
        const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        for (GK_NODE* en = c->edges ? c->edges->first : nullptr; en; en = en->next) {
            GK_EDGE* e = data_of<GK_EDGE>(en);
            if (e->curve)
                cut_edge(op, e, other, min_length, scratch);
        }
    }
}

// Hands the curves of uncut edges over to their pieces: the operands'
// edges are not looked at again.
void take_whole_curves(GK_BOOL_OPERAND& op)
{
    for (GK_NODE* n = op.pieces->first; n; n = n->next) {
        GK_PIECE* p = data_of<GK_PIECE>(n);
        if (p->curve)
            continue;
        p->curve = p->handed = p->source->curve;
        p->source->curve = nullptr;
    }
}

// Snaps and cuts both operands into pieces.
void prepare(GK_BOOL_OPERAND& a, GK_BOOL_OPERAND& b)
{
    const double scale = gk_get_unit_scale();
    const double s = 10.0 * scale;
    snap_contour(first_contour(b.set), first_contour(a.set), s);
    snap_contour(first_contour(a.set), first_contour(b.set), s);
    snap_vertices(a.set, b.set, scale);
    snap_vertices(b.set, a.set, scale);
    cut_set(a, b.set, min_piece_length());
    cut_set(b, a.set, min_piece_length());
    take_whole_curves(a);
    take_whole_curves(b);
}

// --- Ray rule -----------------------------------------------------------------------------

// The curves of the ray rule, and the boxes of those that rays cast along +x
// from points within a box (and questions near such points) may meet in a
// tree; turned rays need all the curves.
struct RayCurves {
    std::vector<GK_CURVE*> curves;
    std::vector<int32_t> listed;  // the curve of each tree item
    std::unique_ptr<GkBoxTree> tree;

    RayCurves(std::vector<GK_CURVE*> all, const GK_BOX* from) : curves(std::move(all))
    {
        if (!from)
            return;
        const double reach = 1000.0 * gk_get_unit_scale();
        std::vector<GK_BOX> boxes;
        for (size_t i = 0; i < curves.size(); ++i) {
            const GK_BOX& b = curves[i]->box;
            if (b.xmax < from->xmin - reach || b.ymax < from->ymin - reach ||
                b.ymin > from->ymax + reach)
                continue;
            listed.push_back(static_cast<int32_t>(i));
            boxes.push_back(b);
        }
        tree = std::make_unique<GkBoxTree>(boxes);
    }

    // The curves whose boxes reach the ray from p along +x within tol, in order.
    std::vector<const GK_CURVE*> along_ray(const GK_POINT& p, double tol) const
    {
        std::vector<const GK_CURVE*> out;
        if (!tree) {
            for (const GK_CURVE* c : curves) {
                const GK_BOX& b = c->box;
                if (!(b.xmax < p.x - tol || b.ymin > p.y + tol || b.ymax < p.y - tol))
                    out.push_back(c);
            }
            return out;
        }
        std::vector<int32_t> items;
        tree->overlapping(GK_BOX{p.x - tol, p.y - tol, HUGE_VAL, p.y + tol}, 0.0, items);
        for (int32_t i : items)
            out.push_back(indexed(i));
        return out;
    }

    const GK_CURVE* indexed(int32_t item) const
    {
        return curves[static_cast<size_t>(listed[static_cast<size_t>(item)])];
    }
};

// One cast along +x from p: a count of crossings, GK_RAY_ON_CURVE or GK_RAY_AMBIGUOUS.
int32_t cast_ray(const RayCurves& curves, const GK_POINT& p)
{
    const double scale = gk_get_unit_scale();
    const double tol = 10.0 * scale;
    const double e = 100.0 * scale;
    const GK_POINT far{p.x + 10.0, p.y};
    GK_CURVE* ray = gk_line_new(&p, &far);
    if (!ray)
        return GK_RAY_AMBIGUOUS;
    int32_t count = 0;
    bool ambiguous = false;
    bool on = false;
    GK_LIST* hits = gk_list_new();
    for (const GK_CURVE* c : curves.along_ray(p, tol)) {
        if (!hits || on)
            break;
        if (gk_curve_intersect_general(c, ray, hits) < 0) {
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
    if (hits)
        gk_list_free(hits, gk_intersection_free);
    else
        ambiguous = true;
    gk_curve_free(ray);
    if (on)
        return GK_RAY_ON_CURVE;
    return ambiguous ? GK_RAY_AMBIGUOUS : count;
}

int32_t classify_curves(const RayCurves& ray_curves, const GK_POINT& p)
{
    int32_t r = cast_ray(ray_curves, p);
    if (r == GK_RAY_ON_CURVE)
        return GK_POINT_ON;
    if (r != GK_RAY_AMBIGUOUS)
        return r % 2 == 1 ? GK_POINT_INSIDE : GK_POINT_OUTSIDE;
    std::vector<GK_CURVE*> turned;
    for (const GK_CURVE* c : ray_curves.curves) {
        GK_CURVE* copy = gk_curve_copy(c);
        if (!copy) {
            for (GK_CURVE* t : turned)
                gk_curve_free(t);
            return GK_POINT_UNDECIDED;
        }
        turned.push_back(copy);
    }
    int32_t answer = GK_POINT_UNDECIDED;
    // Turn the ray by 2.1 degrees at a time, never more than a full turn.
    for (int32_t cast = 1; cast < kRayCasts; ++cast) {
        for (GK_CURVE* c : turned)
            gk_curve_rotate(c, &p, kRayStep);
        r = cast_ray(RayCurves(turned, nullptr), p);
        if (r == GK_RAY_AMBIGUOUS)
            continue;
        answer =
            r == GK_RAY_ON_CURVE ? GK_POINT_ON : (r % 2 == 1 ? GK_POINT_INSIDE : GK_POINT_OUTSIDE);
        break;
    }
    for (GK_CURVE* c : turned)
        gk_curve_free(c);
    return answer;
}

// --- Classification -----------------------------------------------------------------------

std::vector<GK_CURVE*> operand_curves(GK_BOOL_OPERAND& op)
{
    std::vector<GK_CURVE*> curves;
    for (int i = 0; i < 5; ++i) {
        for (GK_NODE* n = (*operand_lists(op, i))->first; n; n = n->next) {
            if (GK_CURVE* c = data_of<GK_PIECE>(n)->curve)
                curves.push_back(c);
        }
    }
    return curves;
}

GK_POINT test_point(const GK_CURVE* c)
{
    return curve_point(c, GK_PARAM{c->start.t + kTestFraction * (c->end.t - c->start.t), 0});
}

// Tangent of a piece at a parameter, in the direction of its source edge.
GK_POINT piece_tangent(const GK_PIECE* piece, const GK_PARAM& at)
{
    GK_POINT t{0.0, 0.0};
    gk_curve_tangent_at(piece->curve, &at, &t);
    if (piece->source->direction == -1)
        t = GK_POINT{-t.x, -t.y};
    return t;
}

// Files a piece lying on b's boundary together with b's coincident piece;
// false when there is none.
bool file_on_boundary(GK_PIECE* piece, GK_BOOL_OPERAND& a, GK_BOOL_OPERAND& b)
{
    GK_POINT mid, tangent;
    if (!gk_curve_mid_tangent(piece->curve, piece->source->direction, &mid, &tangent))
        return false;
    const double reach = 200.0 * gk_get_unit_scale();
    GK_NODE* best = nullptr;
    GK_PARAM best_at{0.0, 0};
    double best_d = 0.0;
    for (GK_NODE* n = b.pieces->first; n; n = n->next) {
        const GK_PIECE* other = data_of<GK_PIECE>(n);
        GK_PARAM at{0.0, 0};
        double d = 0.0;
        if (!gk_curve_distance_to_point(other->curve, &mid, reach, &at, &d))
            continue;
        if (!best || d < best_d) {
            best = n;
            best_at = at;
            best_d = d;
        }
    }
    if (!best)
        return false;
    GK_PIECE* other = data_of<GK_PIECE>(best);
    gk_curve_param_span(other->curve, &best_at);
    const GK_POINT other_tangent = piece_tangent(other, best_at);
    const bool same = gk_vector_dot(&tangent, &other_tangent) > 0.0;
    gk_list_append(same ? a.same : a.opposite, piece);
    gk_list_remove(b.pieces, best);
    gk_list_append(same ? b.same : b.opposite, other);
    return true;
}

// The start and end of a piece's curve.
struct PieceEnds {
    GK_POINT at[2];
};

PieceEnds ends_of(const GK_CURVE* c)
{
    return PieceEnds{{curve_start(c), curve_end(c)}};
}

// The end of piece p where piece q starts or ends, when they meet.
bool joint(const PieceEnds& p, const PieceEnds& q, double reach, GK_POINT* at)
{
    for (const GK_POINT& a : p.at) {
        for (const GK_POINT& b : q.at) {
            if (gk_point_within(&a, &b, reach)) {
                *at = a;
                return true;
            }
        }
    }
    return false;
}

// Whether every line and arc of the other side keeps more than `margin`
// from v (any other curve near it counts as reaching it).
bool clear_of(const RayCurves& others, const GK_POINT& v, double margin,
              std::vector<int32_t>& near)
{
    near.clear();
    others.tree->overlapping(GK_BOX{v.x, v.y, v.x, v.y}, margin, near);
    for (int32_t i : near) {
        const GK_CURVE* c = others.indexed(i);
        GK_PARAM at{0.0, 0};
        double d = 0.0;
        if ((c->tag != GK_TAG_LINE && c->tag != GK_TAG_ARC) ||
            gk_curve_distance_to_point(c, &v, margin, &at, &d))
            return false;
    }
    return true;
}

// Whether piece q lies on the side where p was found. A piece meets the
// other side only at its cut ends, so q is on p's side when it continues p
// through a point clear of the other side: casting a ray from q would only
// repeat the answer.
bool continues_side(const PieceEnds* p, const PieceEnds& q, const RayCurves& others,
                    std::vector<int32_t>& scratch)
{
    const double scale = gk_get_unit_scale();
    GK_POINT v{};
    return p && joint(*p, q, 10.0 * scale, &v) && clear_of(others, v, 100.0 * scale, scratch);
}

// Classifies a's unclassified pieces against everything b holds; pieces
// left undecided stay where they are.
void classify(GK_BOOL_OPERAND& a, GK_BOOL_OPERAND& b)
{
    std::vector<GK_NODE*> nodes;
    GK_BOX from{0.0, 0.0, -1.0, -1.0};
    for (GK_NODE* n = a.pieces->first; n; n = n->next) {
        const GK_CURVE* c = data_of<GK_PIECE>(n)->curve;
        if (nodes.empty())
            from = c->box;
        else
            gk_box_merge(&from, &c->box);
        nodes.push_back(n);
    }
    const RayCurves others(operand_curves(b), &from);
    // The ends of the last piece found inside or outside, when it came just before.
    PieceEnds sided_ends{};
    const PieceEnds* sided = nullptr;
    int32_t side = GK_POINT_UNDECIDED;
    std::vector<int32_t> scratch;
    for (GK_NODE* n : nodes) {
        GK_PIECE* piece = data_of<GK_PIECE>(n);
        const PieceEnds ends = ends_of(piece->curve);
        const int32_t code = continues_side(sided, ends, others, scratch)
                                 ? side
                                 : classify_curves(others, test_point(piece->curve));
        sided = nullptr;
        if (code == GK_POINT_INSIDE || code == GK_POINT_OUTSIDE) {
            gk_list_remove(a.pieces, n);
            gk_list_append(code == GK_POINT_INSIDE ? a.inside : a.outside, piece);
            sided_ends = ends;
            sided = &sided_ends;
            side = code;
        } else if (code == GK_POINT_ON && file_on_boundary(piece, a, b)) {
            gk_list_remove(a.pieces, n);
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

void take_curves(GK_LIST* pieces, GK_LIST* curves, HandedCurves& handed)
{
    for (GK_NODE* n = pieces->first; n; n = n->next) {
        GK_PIECE* p = data_of<GK_PIECE>(n);
        if (!p->curve || !gk_list_append(curves, p->curve))
            continue;
        handed.emplace_back(p->curve,
                            Handed{p->source->flags, curve_start(p->curve), curve_end(p->curve)});
        p->curve = nullptr;
    }
}

// Finds what was handed over with a curve. The chainer keeps runs of the
// hand-over, forwards or turned round, so the entries near the last one
// found are tried first, nearest first. The few jumps between runs (where
// a cut joins the other operand) are scanned for; the curves are sorted for
// a search only when there are many.
class HandedIndex {
public:
    explicit HandedIndex(const HandedCurves& handed) : handed_(handed) {}

    const Handed* find(const GK_CURVE* c)
    {
        for (size_t step = 1; step <= kNear; ++step) {
            for (const size_t k : {last_ + step, last_ - step}) {
                if (k < handed_.size() && handed_[k].first == c)
                    return found(k);
            }
        }
        if (scans_ < kScans) {
            ++scans_;
            for (size_t k = 0; k < handed_.size(); ++k)
                if (handed_[k].first == c)
                    return found(k);
            return nullptr;
        }
        if (sorted_.empty()) {
            sorted_.reserve(handed_.size());
            for (size_t i = 0; i < handed_.size(); ++i)
                sorted_.emplace_back(handed_[i].first, i);
            std::sort(sorted_.begin(), sorted_.end());
        }
        const auto it = std::lower_bound(sorted_.begin(), sorted_.end(),
                                         std::pair<const GK_CURVE*, size_t>{c, 0});
        if (it == sorted_.end() || it->first != c)
            return nullptr;
        return found(it->second);
    }

private:
    // How far from the last entry found a curve is looked for in order.
    static constexpr size_t kNear = 16;
    // How many misses are scanned for before the curves are sorted.
    static constexpr int32_t kScans = 8;

    const Handed* found(size_t k)
    {
        last_ = k;
        return &handed_[k].second;
    }

    const HandedCurves& handed_;
    size_t last_ = static_cast<size_t>(-1);  // so that the first entry is tried first
    int32_t scans_ = 0;
    std::vector<std::pair<const GK_CURVE*, size_t>> sorted_;
};

// Joining consecutive edges moves curve ends by at most the chaining gap.
bool still_handed(const GK_CURVE* c, const Handed& h, double reach)
{
    const GK_POINT start = curve_start(c);
    const GK_POINT end = curve_end(c);
    return gk_point_within(&start, &h.start, reach) && gk_point_within(&end, &h.end, reach);
}

void restore_flags(GK_NODE* first_new, const HandedCurves& handed, double reach)
{
    HandedIndex index(handed);
    for (GK_NODE* sn = first_new; sn; sn = sn->next) {
        const GK_CONTOUR_SET* set = data_of<GK_CONTOUR_SET>(sn);
        for (GK_NODE* cn = set->contours ? set->contours->first : nullptr; cn; cn = cn->next) {
            const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
            for (GK_NODE* en = c->edges ? c->edges->first : nullptr; en; en = en->next) {
                GK_EDGE* e = data_of<GK_EDGE>(en);
                const Handed* h = index.find(e->curve);
                e->flags = h && still_handed(e->curve, *h, reach) ? h->flags : 0;
            }
        }
    }
}

int32_t piece_count(GK_BOOL_OPERAND& op)
{
    int32_t count = 0;
    for (int i = 0; i < 5; ++i)
        count += (*operand_lists(op, i))->count;
    return count;
}

// Hands the curves of the pieces that bound the result to the chainer.
void select_pieces(GK_BOOL_OPERAND& a, GK_BOOL_OPERAND& b, Operation op, GK_LIST* curves,
                   HandedCurves& handed)
{
    switch (op) {
    case Operation::Union:
        take_curves(a.outside, curves, handed);
        take_curves(a.same, curves, handed);
        take_curves(b.outside, curves, handed);
        break;
    case Operation::Intersection:
        take_curves(a.inside, curves, handed);
        take_curves(a.same, curves, handed);
        take_curves(b.inside, curves, handed);
        break;
    case Operation::Difference:
        take_curves(a.outside, curves, handed);
        take_curves(a.opposite, curves, handed);
        take_curves(b.inside, curves, handed);
        break;
    }
}

// The first node appended after `before`, the list's last node before the
// appending (null for an empty list); null when nothing was appended.
GK_NODE* appended_after(const GK_LIST* list, const GK_NODE* before)
{
    return before ? before->next : list->first;
}

// Chains the curves handed over into sets appended to result and frees
// those left; false when some could not be closed into a contour.
bool chain_curves(GK_LIST* curves, const HandedCurves& handed, GK_LIST* result)
{
    GK_NODE* before = result->last;
    const double chain_tol = 10.0 * gk_get_unit_scale();
    int32_t open_chains = 0;
    gk_contours_from_curve_list(curves, nullptr, chain_tol, result, &open_chains);
    const double reach = 10.0 * std::max(chain_tol, gk_get_tolerance());
    restore_flags(appended_after(result, before), handed, reach);
    const bool closed = open_chains == 0 && curves->count == 0;
    gk_list_free(curves, gk_curve_free);
    return closed;
}

GK_LIST* new_curve_list()
{
    GK_LIST* curves = gk_list_new();
    if (!curves)
        throw std::bad_alloc();
    return curves;
}

// Chains the selected curves into sets appended to result; false when some
// could not be closed into a contour.
bool chain_result(GK_BOOL_OPERAND& a, GK_BOOL_OPERAND& b, Operation op, GK_LIST* result)
{
    GK_LIST* curves = new_curve_list();
    HandedCurves handed;
    handed.reserve(static_cast<size_t>(piece_count(a) + piece_count(b)));
    select_pieces(a, b, op, curves, handed);
    return chain_curves(curves, handed, result);
}

// --- Operands apart -----------------------------------------------------------------------

// When no edge of one operand comes near the other, nothing is snapped or
// cut and each contour lies wholly on one side of the other operand: its
// first edge tells the side of all, and its edges go to the chainer whole.

// Whether no edge of one set comes within `reach` of an edge of the other.
bool boundaries_apart(const GK_CONTOUR_SET* a, const GK_CONTOUR_SET* b, double reach)
{
    const NearEdges a_near = NearEdges::of_set(a, set_box(b), reach);
    if (a_near.size() == 0)
        return true;
    const NearEdges b_near = NearEdges::of_set(b, a_near.box(), reach);
    std::vector<int32_t> near;
    for (int32_t i = 0; i < a_near.size() && near.empty(); ++i)
        b_near.overlapping(a_near.edge(i)->curve->box, reach, near);
    return near.empty();
}

// A contour's edges that cutting would keep whole, and its side of the
// other operand.
struct SidedContour {
    std::vector<const GK_EDGE*> edges;
    int32_t side = GK_POINT_UNDECIDED;
};

// False when cutting would copy part of an edge instead.
bool whole_edges(const GK_CONTOUR_SET* set, std::vector<SidedContour>& out)
{
    const double min_length = min_piece_length();
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next) {
        const GK_CONTOUR* c = data_of<GK_CONTOUR>(cn);
        SidedContour sided;
        for (GK_NODE* en = c->edges ? c->edges->first : nullptr; en; en = en->next) {
            const GK_EDGE* e = data_of<GK_EDGE>(en);
            if (!e->curve)
                continue;
            const PieceKind kind = piece_kind(e->curve, nullptr, nullptr, min_length);
            if (kind == PieceKind::Part)
                return false;
            if (kind == PieceKind::Whole)
                sided.edges.push_back(e);
        }
        out.push_back(std::move(sided));
    }
    return true;
}

std::vector<GK_CURVE*> curves_of(const std::vector<SidedContour>& contours)
{
    std::vector<GK_CURVE*> curves;
    for (const SidedContour& c : contours)
        for (const GK_EDGE* e : c.edges)
            curves.push_back(e->curve);
    return curves;
}

// The side of each contour from a ray cast at its first edge; false when one
// stays undecided. `around`: a box round the contours.
bool find_sides(std::vector<SidedContour>& contours, const GK_BOX& around,
                const std::vector<SidedContour>& others)
{
    // One ray per contour: indexing the curves pays only for many.
    constexpr size_t kIndexedContours = 16;
    const RayCurves rays(curves_of(others),
                         contours.size() > kIndexedContours ? &around : nullptr);
    for (SidedContour& c : contours) {
        if (c.edges.empty())
            continue;
        c.side = classify_curves(rays, test_point(c.edges.front()->curve));
        if (c.side != GK_POINT_INSIDE && c.side != GK_POINT_OUTSIDE)
            return false;
    }
    return true;
}

// Hands copies of the curves of the contours on `side` to the chainer, in
// order; false when out of memory.
bool take_sided(const std::vector<SidedContour>& contours, int32_t side, GK_LIST* curves,
                HandedCurves& handed)
{
    for (const SidedContour& c : contours) {
        if (c.side != side)
            continue;
        for (const GK_EDGE* e : c.edges) {
            GK_CURVE* curve = gk_curve_copy(e->curve);
            if (!curve || !gk_list_append(curves, curve)) {
                gk_curve_free(curve);
                return false;
            }
            handed.emplace_back(curve, Handed{e->flags, curve_start(curve), curve_end(curve)});
        }
    }
    return true;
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

// The operation on operands whose outlines lie apart, worked from the
// operands themselves, which it leaves as they are; nullopt when that does
// not hold, or a contour's side stays undecided, before anything is made.
std::optional<GK_STATUS> operate_apart(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B,
                                       Operation op, GK_LIST* result)
{
    // Without short edges cleaning would leave the operands as they are.
    if (gk_contour_set_has_short_edges(A) || gk_contour_set_has_short_edges(B) ||
        !boundaries_apart(A, B, near_slack()))
        return std::nullopt;
    std::vector<SidedContour> a, b;
    if (!whole_edges(A, a) || !whole_edges(B, b))
        return std::nullopt;
    {
        GkToleranceScope fine(0.01 * gk_get_unit_scale());
        if (!find_sides(a, set_box(A), b) || !find_sides(b, set_box(B), a))
            return std::nullopt;
    }
    const auto [side_a, side_b] = kept_sides(op);
    GK_LIST* curves = new_curve_list();
    HandedCurves handed;
    if (!take_sided(a, side_a, curves, handed) || !take_sided(b, side_b, curves, handed)) {
        gk_list_free(curves, gk_curve_free);
        return GK_STATUS_NO_MEMORY;
    }
    GK_NODE* before = result->last;
    const bool closed = chain_curves(curves, handed, result);
    return outcome(op, closed, appended_after(result, before) != nullptr);
}

GK_STATUS run_operation(GK_CONTOUR_SET* sa, GK_CONTOUR_SET* sb, Operation op, GK_LIST* result)
{
    gk_contour_set_drop_short_edges(sa);
    gk_contour_set_drop_short_edges(sb);
    GK_BOOL_OPERAND a{}, b{};
    struct Operands {
        GK_BOOL_OPERAND& a;
        GK_BOOL_OPERAND& b;
        ~Operands()
        {
            operand_free(a);
            operand_free(b);
        }
    } owner{a, b};
    if (!operand_init(a, sa) || !operand_init(b, sb))
        return GK_STATUS_NO_MEMORY;
    prepare(a, b);
    {
        GkToleranceScope fine(0.01 * gk_get_unit_scale());
        classify(a, b);
        classify(b, a);
    }
    // Pieces left unclassified never reach the result.
    const bool classified = a.pieces->count == 0 && b.pieces->count == 0;
    GK_NODE* before = result->last;
    const bool closed = chain_result(a, b, op, result);
    return outcome(op, classified && closed, appended_after(result, before) != nullptr);
}

GK_LIST* basic_operation(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B, GK_LIST* result,
                         Operation op, GK_STATUS* status)
{
    if (!result)
        result = gk_list_new();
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
    if (const std::optional<GK_STATUS> done = operate_apart(A, B, op, result)) {
        gk_status_set(status, *done);
        return result;
    }
    GK_CONTOUR_SET* sa = gk_contour_set_copy(A);
    GK_CONTOUR_SET* sb = gk_contour_set_copy(B);
    const GK_STATUS done = sa && sb ? run_operation(sa, sb, op, result) : GK_STATUS_NO_MEMORY;
    gk_contour_set_free(sa);
    gk_contour_set_free(sb);
    gk_status_set(status, done);
    return result;
}

GK_LIST* guarded(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B, GK_LIST* result, Operation op,
                 GK_STATUS* status)
{
    try {
        return basic_operation(A, B, result, op, status);
    } catch (const std::bad_alloc&) {
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return result;
    }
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

// One merge attempt of r with s: the merged set, or null when they stay apart.
GK_CONTOUR_SET* merged(const GK_CONTOUR_SET* r, const GK_CONTOUR_SET* s)
{
    GK_LIST* u = gk_contour_set_union(r, s, nullptr);
    GK_CONTOUR_SET* one = nullptr;
    // Two sets mean no overlap; more than two would drop area, so they are
    // treated the same way and both inputs stay.
    if (u && u->count == 1)
        one = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(u));
    free_sets(u);
    return one;
}

bool fewer_edges(const GK_CONTOUR_SET* a, const GK_CONTOUR_SET* b)
{
    return edge_total(a) <= edge_total(b);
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

GK_LIST* gk_contour_set_unite_list(const GK_CONTOUR_SET* A, const GK_LIST* sets, GK_LIST* result)
{
    if (!result)
        result = gk_list_new();
    if (!result || !A)
        return result;
    GK_LIST* running = gk_list_new();
    GK_CONTOUR_SET* first = gk_contour_set_copy(A);
    if (!running || !first || !gk_list_append(running, first)) {
        gk_contour_set_free(first);
        free_sets(running);
        return result;
    }
    for (GK_NODE* n = sets ? sets->first : nullptr; n; n = n->next) {
        const auto* S = data_of<const GK_CONTOUR_SET>(n);
        GK_CONTOUR_SET* head = static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(running));
        GK_LIST* next = nullptr;
        if (head) {
            next = gk_contour_set_union(head, S, nullptr);
        } else if ((next = gk_list_new())) {
            if (GK_CONTOUR_SET* copy = gk_contour_set_copy(S))
                gk_list_append(next, copy);
        }
        gk_contour_set_free(head);
        if (!next)
            break;
        gk_list_concat(next, running);
        gk_list_delete(running);
        running = next;
    }
    gk_list_concat(result, running);
    gk_list_delete(running);
    return result;
}

GK_LIST* gk_contour_set_intersect_list(const GK_CONTOUR_SET* A, const GK_LIST* sets,
                                       GK_LIST* result)
{
    if (!result)
        result = gk_list_new();
    for (GK_NODE* n = sets && result ? sets->first : nullptr; n; n = n->next)
        gk_contour_set_intersection(A, data_of<const GK_CONTOUR_SET>(n), result);
    return result;
}

GK_LIST* gk_contour_set_subtract_list(const GK_CONTOUR_SET* A, const GK_LIST* sets, GK_LIST* result)
{
    if (!result)
        result = gk_list_new();
    if (!result || !A)
        return result;
    // The merge consumes its list: work on copies so the caller's sets stay.
    GK_LIST* copies = copy_sets(sets);
    GK_LIST* U = copies ? gk_contour_set_list_union(copies, nullptr) : nullptr;
    free_sets(copies);
    GK_LIST* running = gk_list_new();
    GK_CONTOUR_SET* first = gk_contour_set_copy(A);
    if (!U || !running || !first || !gk_list_append(running, first)) {
        gk_contour_set_free(first);
        free_sets(running);
        free_sets(U);
        return result;
    }
    for (GK_NODE* un = U->first; un; un = un->next) {
        GK_LIST* next = gk_list_new();
        if (!next)
            break;
        for (GK_NODE* rn = running->first; rn; rn = rn->next)
            gk_contour_set_difference(data_of<GK_CONTOUR_SET>(rn), data_of<GK_CONTOUR_SET>(un),
                                      next);
        free_sets(running);
        running = next;
    }
    gk_list_concat(result, running);
    gk_list_delete(running);
    free_sets(U);
    return result;
}

GK_LIST* gk_contour_set_list_union(GK_LIST* L, GK_LIST* result)
{
    if (!result)
        result = gk_list_new();
    if (!result || !L)
        return result;
    // Every round either merges two sets into one or moves one set out, so
    // the loop ends after at most as many rounds as L held sets.
    while (L->count > 1) {
        gk_list_sort(L, fewer_edges);
        GK_NODE* rn = L->first;
        auto* r = data_of<GK_CONTOUR_SET>(rn);
        bool merged_any = false;
        for (GK_NODE* sn = rn->next; sn; sn = sn->next) {
            auto* s = data_of<GK_CONTOUR_SET>(sn);
            if (!outer_boxes_overlap(r, s))
                continue;
            GK_CONTOUR_SET* m = merged(r, s);
            if (!m)
                continue;
            gk_list_remove(L, sn);
            gk_list_remove(L, rn);
            gk_contour_set_free(r);
            gk_contour_set_free(s);
            gk_list_push(L, m, true);
            merged_any = true;
            break;
        }
        if (!merged_any) {
            gk_list_remove(L, rn);
            gk_list_append(result, r);
        }
    }
    if (L->first)
        gk_list_append(result, gk_list_remove_first(L));
    return result;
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
