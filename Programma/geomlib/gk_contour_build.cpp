// Building contours from loose curves and nesting closed contours into
// contour sets (an outer contour with the holes inside it).

#include "geomlib/gk_contour_build.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_box_tree.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_oriented_box_tree.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_pair_index.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

namespace {

GK_CURVE* curve_at(const GK_NODE* node)
{
    return static_cast<GK_CURVE*>(node->data);
}

GK_CONTOUR* contour_at(const GK_NODE* node)
{
    return static_cast<GK_CONTOUR*>(node->data);
}

bool is_full_circle(const GK_CURVE* c)
{
    const double tol = gk_get_tolerance();
    return c->tag == GK_TAG_ARC && std::fabs(c->start.t) <= tol &&
           std::fabs(c->end.t - 2.0) <= tol;
}

// --- Chaining --------------------------------------------------------------------------

enum class Join { append_forward, append_reversed, prepend_reversed, prepend_forward };

struct Chain {
    GK_CONTOUR* contour;
    GK_POINT start;
    GK_POINT end;
    bool joined = true;  // each edge ends exactly where the next starts
};

// The curve's start and end points, as gk_curve_start_point and
// gk_curve_end_point give them.
struct CurveEnds {
    GK_POINT start;
    GK_POINT end;
};

// The ends of a curve; false when it has none. Most curves chained are
// lines, whose ends are read inline from their data.
bool curve_ends(const GK_CURVE* c, CurveEnds* ends)
{
    if (c && c->tag == GK_TAG_LINE && c->data) {
        const auto* line = static_cast<const GK_LINE*>(c->data);
        *ends = CurveEnds{gk_line_point(line, c->start.t), gk_line_point(line, c->end.t)};
        return true;
    }
    return gk_curve_start_point(c, &ends->start) && gk_curve_end_point(c, &ends->end);
}

// Whether b is exactly the finite point a.
bool same_point(const GK_POINT& a, const GK_POINT& b)
{
    return std::isfinite(a.x) && std::isfinite(a.y) && gk_exactly_equal(a.x, b.x) &&
           gk_exactly_equal(a.y, b.y);
}

// `known` saves working out the curve's ends again.
bool add_edge(Chain& chain, GK_CURVE* curve, Join how, const CurveEnds* known = nullptr)
{
    const bool reversed = how == Join::append_reversed || how == Join::prepend_reversed;
    GK_EDGE* edge = gk_edge_new(chain.contour, curve, reversed ? -1 : 1);
    if (!edge)
        return false;
    const bool at_front = how == Join::prepend_reversed || how == Join::prepend_forward;
    if (!gk_list_push(chain.contour->edges, edge, at_front)) {
        gk_edge_free_keep_curve(edge);
        return false;
    }
    GK_POINT s{};
    GK_POINT e{};
    if (known) {
        s = reversed ? known->end : known->start;
        e = reversed ? known->start : known->end;
    } else {
        gk_edge_start_point(edge, &s);
        gk_edge_end_point(edge, &e);
    }
    if (chain.contour->edges->count == 1) {
        chain.contour->box = curve->box;
        chain.start = s;
        chain.end = e;
    } else {
        gk_box_merge(&chain.contour->box, &curve->box);
        if (at_front)
            chain.start = s;
        else
            chain.end = e;
    }
    return true;
}

// The end points of the curves waiting to be chained, hashed by cells at
// least four times the chaining distance wide: a chain end finds the curves
// within that distance in the one to four cells round it, without looking
// at the others. The ends are filed by cell once, when first needed: an
// open-addressed table leads from a cell to a chain of its ends. Curves that
// follow each other end to start, as the edges of a contour handed over
// whole do, are taken in turn without the table. Curves are named by their
// index in the array chained.
class EndGrid {
public:
    EndGrid(const std::vector<GK_CURVE*>& curves, double t)
        : t_(t), waiting_of_(curves.size(), -1)
    {
        waiting_.reserve(curves.size());
        for (size_t i = 0; i < curves.size(); ++i) {
            CurveEnds ends{};
            if (!curve_ends(curves[i], &ends))
                continue;
            const Waiting w{static_cast<int32_t>(i), ends.start, ends.end, true};
            reach_ = std::max({reach_, std::fabs(w.start.x), std::fabs(w.start.y),
                               std::fabs(w.end.x), std::fabs(w.end.y)});
            waiting_of_[i] = static_cast<int32_t>(waiting_.size());
            waiting_.push_back(w);
        }
    }

    // The curve to join next: the least distance from a chain end to a
    // curve end (first the curve earlier in the list, then end before
    // start of the chain, start before end of the curve); null when none
    // lies within t; -1 when none does. `exact`: the ends joined coincide.
    int32_t take_nearest(const Chain& chain, Join* how, CurveEnds* ends, bool* exact)
    {
        // The first curve still waiting, starting exactly where the chain
        // ends, wins by those rules: nothing is nearer, none comes before.
        const int32_t first = first_live();
        if (first >= 0 && same_point(chain.end, waiting_[first].start)) {
            *how = Join::append_forward;
            *exact = true;
            return take(first, ends);
        }
        index_ends();
        // A neighbour in the list of the curve taken last that meets an end
        // of the chain exactly wins too, when no curve before it has an end
        // exactly at either end of the chain: chains that run backwards, or
        // past a curve left for another chain, do not search at every step.
        for (const int32_t c : {last_taken_ - 1, last_taken_ + 1}) {
            const int k = exact_join(c, chain);
            if (k < 0)
                continue;
            if (earlier_end_at(chain.end, c) || earlier_end_at(chain.start, c))
                break;
            *how = static_cast<Join>(k);
            *exact = true;
            return take(c, ends);
        }
        int32_t best = -1;
        int k_best = 0;
        double best_d = 0.0;
        bool seen = false;
        auto consider = [&](int32_t i) {
            const Waiting& w = waiting_[i];
            if (!w.live)
                return;
            const JoinEnds je = join_ends(chain, w);
            for (int k = 0; k < 4; ++k) {
                const GK_POINT* from = je.from[k];
                const GK_POINT* to = je.to[k];
                // Ends more than t apart along an axis are never joined: their
                // distance is not worked out, but a distance that is not a
                // number still loses to them.
                if (std::fabs(from->x - to->x) > t_ || std::fabs(from->y - to->y) > t_) {
                    if (!seen)
                        best_d = HUGE_VAL;
                    seen = true;
                    continue;
                }
                const double d = gk_point_distance(from, to);
                if (!seen || d < best_d ||
                    (gk_exactly_equal(d, best_d) && (i < best || (i == best && k < k_best)))) {
                    best = i;
                    k_best = k;
                    best_d = d;
                }
                seen = true;
            }
        };
        visit_near(chain.end, consider);
        visit_near(chain.start, consider);
        if (best < 0 || !(best_d <= t_))
            return -1;
        *how = static_cast<Join>(k_best);
        *exact = gk_exactly_equal(best_d, 0.0);
        return take(best, ends);
    }

    // The ends of a curve as filed; false when it has none.
    bool ends_of(int32_t curve, CurveEnds* ends) const
    {
        const int32_t w = waiting_of_[static_cast<size_t>(curve)];
        if (w < 0)
            return false;
        const Waiting& filed = waiting_[static_cast<size_t>(w)];
        *ends = CurveEnds{filed.start, filed.end};
        return true;
    }

    // The curve left some other way.
    void taken(int32_t curve)
    {
        const int32_t w = waiting_of_[static_cast<size_t>(curve)];
        if (w >= 0) {
            waiting_[static_cast<size_t>(w)].live = false;
            last_taken_ = w;
        }
    }

private:
    struct Waiting {
        int32_t curve;
        GK_POINT start;
        GK_POINT end;
        bool live;
    };

    // A cell and the first of its ends; no first end marks a free slot.
    struct Slot {
        uint64_t key;
        int32_t head;
    };

    std::pair<int64_t, int64_t> cell_of(const GK_POINT& p) const
    {
        return {static_cast<int64_t>(std::floor(p.x / cell_)),
                static_cast<int64_t>(std::floor(p.y / cell_))};
    }

    static uint64_t key(int64_t ix, int64_t iy)
    {
        return static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(iy);
    }

    uint64_t key_of(const GK_POINT& p) const
    {
        const auto [ix, iy] = cell_of(p);
        return key(ix, iy);
    }

    size_t slot_of(uint64_t k) const
    {
        // The key's high bits are the best mixed.
        size_t s = static_cast<size_t>((k ^ k >> 29) * 0xBF58476D1CE4E5B9ull >> 32) & mask_;
        while (slots_[s].head >= 0 && slots_[s].key != k)
            s = (s + 1) & mask_;
        return s;
    }

    // The chain end and curve end each way of joining brings together, as
    // Join counts the ways.
    struct JoinEnds {
        const GK_POINT* from[4];
        const GK_POINT* to[4];
    };

    static JoinEnds join_ends(const Chain& chain, const Waiting& w)
    {
        return JoinEnds{{&chain.end, &chain.end, &chain.start, &chain.start},
                        {&w.start, &w.end, &w.start, &w.end}};
    }

    // The first way (as Join counts them) in which waiting curve c meets an
    // end of the chain exactly; -1 when none does.
    int exact_join(int32_t c, const Chain& chain) const
    {
        if (c < 0 || c >= static_cast<int32_t>(waiting_.size()) || !waiting_[c].live)
            return -1;
        const JoinEnds je = join_ends(chain, waiting_[c]);
        for (int k = 0; k < 4; ++k)
            if (same_point(*je.from[k], *je.to[k]))
                return k;
        return -1;
    }

    // Whether a curve still waiting before `item` has an end exactly at p.
    bool earlier_end_at(const GK_POINT& p, int32_t item) const
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        bool found = false;
        visit_cell(key_of(p), [&](int32_t i) {
            const Waiting& w = waiting_[i];
            found = found ||
                    (i < item && w.live && (same_point(w.start, p) || same_point(w.end, p)));
        });
        return found;
    }

    int32_t take(int32_t i, CurveEnds* ends)
    {
        last_taken_ = i;
        Waiting& w = waiting_[i];
        w.live = false;
        *ends = CurveEnds{w.start, w.end};
        return w.curve;
    }

    // The first curve still waiting; -1 when none is.
    int32_t first_live()
    {
        while (first_live_ < static_cast<int32_t>(waiting_.size()) && !waiting_[first_live_].live)
            ++first_live_;
        return first_live_ < static_cast<int32_t>(waiting_.size()) ? first_live_ : -1;
    }

    void index_ends()
    {
        if (indexed_)
            return;
        indexed_ = true;
        // Cells no finer than 2^-40 of the reach keep cell numbers exact.
        cell_ = std::max(4.0 * t_, std::ldexp(reach_, -40));
        size_t size = 16;
        while (size < 4 * waiting_.size())
            size *= 2;
        slots_.assign(size, Slot{0, -1});
        mask_ = size - 1;
        items_.reserve(2 * waiting_.size());
        next_.reserve(2 * waiting_.size());
        for (int32_t i = 0; i < static_cast<int32_t>(waiting_.size()); ++i) {
            for (const GK_POINT& p : {waiting_[i].start, waiting_[i].end}) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    continue;
                const uint64_t k = key_of(p);
                Slot& slot = slots_[slot_of(k)];
                slot.key = k;
                next_.push_back(slot.head);
                slot.head = static_cast<int32_t>(items_.size());
                items_.push_back(i);
            }
        }
    }

    // Visits the curve of each end in the cell; the order is of no account,
    // the ties of take_nearest go by list order.
    template <typename Visit>
    void visit_cell(uint64_t k, Visit&& visit) const
    {
        for (int32_t e = slots_[slot_of(k)].head; e >= 0; e = next_[static_cast<size_t>(e)])
            visit(items_[static_cast<size_t>(e)]);
    }

    template <typename Visit>
    void visit_near(const GK_POINT& p, Visit&& visit) const
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        // The square within t of p, with room for rounding the cell numbers.
        const double r = 1.5 * t_;
        const auto [x0, y0] = cell_of(GK_POINT{p.x - r, p.y - r});
        const auto [x1, y1] = cell_of(GK_POINT{p.x + r, p.y + r});
        for (int64_t ix = x0; ix <= x1; ++ix)
            for (int64_t iy = y0; iy <= y1; ++iy)
                visit_cell(key(ix, iy), visit);
    }

    double t_;
    double reach_ = 0.0;
    double cell_ = 0.0;
    bool indexed_ = false;
    int32_t first_live_ = 0;
    int32_t last_taken_ = -1;
    std::vector<Waiting> waiting_;
    std::vector<int32_t> waiting_of_;  // of each curve, -1 when it has no ends
    std::vector<int32_t> items_;  // the curve of each end filed
    std::vector<int32_t> next_;   // the next end of the same cell, or -1
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// The curves to chain; a curve chained leaves its place (null).
struct WaitingCurves {
    std::vector<GK_CURVE*>& curves;
    size_t left;
    size_t first = 0;  // no curve waits before it

    void take(int32_t i)
    {
        curves[static_cast<size_t>(i)] = nullptr;
        --left;
    }

    // The first curve still waiting; -1 when none is.
    int32_t first_waiting()
    {
        while (first < curves.size() && !curves[first])
            ++first;
        return first < curves.size() ? static_cast<int32_t>(first) : -1;
    }
};

// Grows the chain from the waiting curves until it closes, they run out or
// nothing is near. Each pass takes one curve, so the loop is bounded by
// their count.
bool grow_chain(Chain& chain, WaitingCurves& waiting, EndGrid& ends, double t)
{
    while (waiting.left > 0 && !gk_point_within(&chain.start, &chain.end, t)) {
        Join how = Join::append_forward;
        CurveEnds at{};
        bool exact = false;
        const int32_t best = ends.take_nearest(chain, &how, &at, &exact);
        if (best < 0)
            return true;
        chain.joined = chain.joined && exact;
        if (!add_edge(chain, waiting.curves[static_cast<size_t>(best)], how, &at))
            return false;
        waiting.take(best);
    }
    return true;
}

void give_back_curves(GK_CONTOUR* contour, GK_LIST* curves)
{
    while (GK_EDGE* e = static_cast<GK_EDGE*>(gk_list_remove_first(contour->edges))) {
        if (e->curve)
            gk_list_append(curves, e->curve);
        gk_edge_free_keep_curve(e);
    }
    gk_contour_free(contour);
}

// --- Nesting ---------------------------------------------------------------------------

// The orientations of the contours of a list being nested, by their place
// in it: each a pass over all the contour's edges, worked out when first
// asked. Turning a contour round negates every term of its area, so a
// turned contour takes the other orientation (or still none) without a
// new pass.
class Orientations {
public:
    int32_t of(size_t place, const GK_CONTOUR* c)
    {
        if (place >= known_.size())
            known_.resize(place + 1, kUnknown);
        if (known_[place] == kUnknown)
            known_[place] = gk_contour_orientation(c);
        return known_[place];
    }

    // gk_contour_set_orientation through the kept orientations.
    bool set(size_t place, GK_CONTOUR* c, bool counter_clockwise)
    {
        return c && gk_contour_update_closed(c) && turn(place, c, counter_clockwise);
    }

    // set for a contour known to be closed.
    bool turn(size_t place, GK_CONTOUR* c, bool counter_clockwise)
    {
        const int32_t was = of(place, c);
        if ((was == GK_ORIENT_CCW) == counter_clockwise)
            return false;
        gk_contour_reverse(c);
        if (was != GK_ORIENT_NONE)
            known_[place] = counter_clockwise ? GK_ORIENT_CCW : GK_ORIENT_CW;
        return true;
    }

    // The contour at the place left the list.
    void forget(size_t place)
    {
        if (place < known_.size())
            known_[place] = kUnknown;
    }

private:
    static constexpr int32_t kUnknown = -1;
    std::vector<int32_t> known_;
};

// A contour to nest, with its place in the list and its orientation.
struct PlacedEntry {
    GK_NEST_ENTRY entry;
    size_t place;
    int32_t orientation;
};

std::vector<PlacedEntry> nest_entries(const GK_LIST* contours, Orientations& orientations)
{
    std::vector<PlacedEntry> entries;
    entries.reserve(static_cast<size_t>(contours->count));
    size_t place = 0;
    for (GK_NODE* n = contours->first; n; n = n->next, ++place) {
        GK_CONTOUR* c = contour_at(n);
        if (!c || !gk_contour_update_closed(c))
            continue;
        PlacedEntry placed{{}, place, orientations.of(place, c)};
        GK_NEST_ENTRY& entry = placed.entry;
        entry.contour = c;
        entry.rightmost_x = gk_contour_rightmost(c, &entry.rightmost);
        entry.outer = placed.orientation == GK_ORIENT_CCW ? 1 : 0;
        entries.push_back(placed);
    }
    const double tol = gk_get_tolerance();
    std::stable_sort(entries.begin(), entries.end(),
                     [tol](const PlacedEntry& pa, const PlacedEntry& pb) {
                         const GK_NEST_ENTRY& a = pa.entry;
                         const GK_NEST_ENTRY& b = pb.entry;
                         if (std::fabs(a.rightmost_x - b.rightmost_x) > tol)
                             return a.rightmost_x > b.rightmost_x;
                         const double area_a = std::fabs(gk_contour_area(a.contour));
                         const double area_b = std::fabs(gk_contour_area(b.contour));
                         if (std::fabs(area_a - area_b) > tol)
                             return area_a > area_b;
                         return a.outer > b.outer;
                     });
    return entries;
}

// Where contour c lies against `against`: the first of c's start point and
// its edges' middle points that is not on `against` decides, so that a
// contour touching the other at its start point is not taken for one inside
// it. GK_POINT_ON when every point lies on it.
// `orientation` is against's gk_contour_orientation.
int32_t contour_side(const GK_CONTOUR* c, const GK_CONTOUR* against, int32_t orientation)
{
    GK_POINT p{};
    if (gk_contour_start_point(c, &p)) {
        const int32_t code = gk_contour_classify_point_oriented(against, &p, orientation);
        if (code == GK_POINT_INSIDE || code == GK_POINT_OUTSIDE)
            return code;
    }
    for (GK_NODE* n = c->edges ? c->edges->first : nullptr; n; n = n->next) {
        if (!gk_edge_mid_point(static_cast<const GK_EDGE*>(n->data), &p))
            continue;
        const int32_t code = gk_contour_classify_point_oriented(against, &p, orientation);
        if (code == GK_POINT_INSIDE || code == GK_POINT_OUTSIDE)
            return code;
    }
    return GK_POINT_ON;
}

int32_t contour_side(const GK_CONTOUR* c, const GK_CONTOUR* against)
{
    return contour_side(c, against, gk_contour_orientation(against));
}

// Whether c can be a hole of `outer`: inside it, or lying on it all along
// while enclosing less.
bool within(const GK_CONTOUR* c, const GK_CONTOUR* outer)
{
    const int32_t code = contour_side(c, outer);
    return code == GK_POINT_INSIDE ||
           (code == GK_POINT_ON &&
            std::fabs(gk_contour_area(c)) < std::fabs(gk_contour_area(outer)));
}

// A chain waiting to be nested, with what rules out most questions about
// it cheaply: its box, the box along it (thin where the chain runs slantwise,
// as slivers between the spikes of stars do) and the start point that
// contour_side looks at first.
struct Waiting {
    GK_NEST_ENTRY entry;
    GK_BOX box;
    GkOrientedBox along;
    bool tight_box;  // every edge a line or an arc, whose boxes are their extent
    bool has_start;
    GK_POINT start;
    bool alive;
    int32_t containers;             // living chains whose loop holds it
    std::vector<int32_t> contains;  // chains whose loop it holds
    int32_t orientation;            // its contour's
    size_t place;                   // its contour's in the list
    std::vector<std::pair<int32_t, int32_t>> measured;  // chain, side: classified against
};

// Points whose hull holds the edge: a line's ends, the corners of another
// curve's box.
void add_hull_points(const GK_EDGE* edge, std::vector<GK_POINT>& points)
{
    const GK_CURVE* c = edge->curve;
    if (c->tag == GK_TAG_LINE && c->data) {
        const auto* line = static_cast<const GK_LINE*>(c->data);
        const bool reversed = edge->direction < 0;
        points.push_back(gk_line_point(line, reversed ? c->end.t : c->start.t));
        points.push_back(gk_line_point(line, reversed ? c->start.t : c->end.t));
        return;
    }
    const GK_BOX& b = edge->curve->box;
    points.insert(points.end(), {GK_POINT{b.xmin, b.ymin}, GK_POINT{b.xmax, b.ymin},
                                 GK_POINT{b.xmax, b.ymax}, GK_POINT{b.xmin, b.ymax}});
}

std::vector<Waiting> waiting_chains(const GK_LIST* chains, Orientations& orientations)
{
    std::vector<Waiting> out;
    std::vector<GK_POINT> hull;
    const std::vector<PlacedEntry> entries = nest_entries(chains, orientations);
    out.reserve(entries.size());
    // A lone chain is never asked about another's loop.
    const bool lone = entries.size() == 1;
    for (const PlacedEntry& placed : entries) {
        const GK_NEST_ENTRY& e = placed.entry;
        Waiting w{e, {}, {}, true, false, {}, true, 0, {}, placed.orientation, placed.place, {}};
        bool first = true;
        hull.clear();
        for (GK_NODE* n = e.contour->edges->first; n; n = n->next) {
            const auto* edge = static_cast<const GK_EDGE*>(n->data);
            if (!edge || !edge->curve)
                continue;
            w.tight_box = w.tight_box &&
                          (edge->curve->tag == GK_TAG_LINE || edge->curve->tag == GK_TAG_ARC);
            if (first)
                w.box = edge->curve->box;
            else
                gk_box_merge(&w.box, &edge->curve->box);
            first = false;
            if (!lone)
                add_hull_points(edge, hull);
        }
        w.along = hull.empty() ? GkOrientedBox::of_box(w.box)
                               : GkOrientedBox::of_points(hull.data(),
                                                          static_cast<int32_t>(hull.size()));
        w.has_start = !first && gk_contour_start_point(e.contour, &w.start);
        out.push_back(std::move(w));
    }
    return out;
}

// The margin round a chain's box within which side_of classifies.
double box_margin()
{
    return 100.0 * gk_get_tolerance();
}

// Whether c's start point lies clear of either box of the other chain by
// more than the margin: then c lies outside the other's loop.
bool clear_of(const Waiting& c, const Waiting& against)
{
    const double margin = box_margin();
    const GK_BOX& b = against.box;
    return c.has_start && (c.start.x < b.xmin - margin || c.start.x > b.xmax + margin ||
                           c.start.y < b.ymin - margin || c.start.y > b.ymax + margin ||
                           !against.along.holds(c.start, margin));
}

// contour_side of c against `against`, answered at once when c lies clear
// of the other: outside its loop, which is outside the material of a
// counter-clockwise contour and inside that of another.
// `measured` tells whether c's points were classified against the contour.
int32_t side_of(const Waiting& c, const Waiting& against, bool* measured = nullptr)
{
    if (clear_of(c, against))
        return against.entry.outer ? GK_POINT_OUTSIDE : GK_POINT_INSIDE;
    if (measured)
        *measured = true;
    return contour_side(c.entry.contour, against.entry.contour, against.orientation);
}

// Whether c lies in the material-free inside of the other chain's loop; a
// side that took classifying is kept in c.
bool inside_loop(Waiting& c, const Waiting& other, int32_t other_index)
{
    bool measured = false;
    const int32_t code = side_of(c, other, &measured);
    if (measured)
        c.measured.emplace_back(other_index, code);
    return other.entry.outer ? code == GK_POINT_INSIDE : code == GK_POINT_OUTSIDE;
}

// The side of c against chain `index`, as kept while that chain has not
// been turned round since.
int32_t kept_side(const Waiting& c, const Waiting& against, int32_t index, bool turned)
{
    if (!turned) {
        for (const auto& [j, code] : c.measured)
            if (j == index)
                return code;
    }
    return side_of(c, against);
}

// within over waiting chains; `outer` is chain `index`.
bool within(const Waiting& c, const Waiting& outer, int32_t index, bool turned)
{
    const int32_t code = kept_side(c, outer, index, turned);
    return code == GK_POINT_INSIDE ||
           (code == GK_POINT_ON && std::fabs(gk_contour_area(c.entry.contour)) <
                                       std::fabs(gk_contour_area(outer.entry.contour)));
}

// The pairs of a chain and a chain it does not lie clear of: only these
// can put one chain in the other's loop. They are sought among the pairs of
// a start point and a box round a chain within twice the margin of
// side_of, in one walk of two trees, or by trying every pair when there
// are few chains and no box holds a NaN (the walk finds the same pairs
// then). Each start's boxes and each box's starts come in ascending order.
// Long slivers running slantwise have boxes round them that hold the start
// points of many others, which their boxes along them keep clear of.
class NearStarts {
public:
    explicit NearStarts(const std::vector<Waiting>& chains)
    {
        Found found{chains, {}};
        // A lone chain has no other to lie near.
        if (chains.size() > 1) {
            const std::vector<GK_BOX> starts = boxes_of(chains, true);
            const std::vector<GK_BOX> boxes = boxes_of(chains, false);
            const double e = 2.0 * box_margin();
            if (chains.size() <= kTriedInFull && !any_nan(starts) && !any_nan(boxes)) {
                for (size_t i = 0; i < starts.size(); ++i)
                    for (size_t j = 0; j < boxes.size(); ++j)
                        if (GkBoxTree::near(starts[i], boxes[j], e))
                            found(static_cast<int32_t>(i), static_cast<int32_t>(j));
            } else {
                GkBoxTree(starts).each_pair(GkBoxTree(boxes), e, found);
            }
        }
        const auto n = static_cast<int32_t>(chains.size());
        pairs_ = GkPairIndex(found.pairs, n, n);
    }

    // The chains whose boxes lie near the start point of chain i (side 0),
    // or whose start points lie near the box of chain i (side 1).
    std::pair<const int32_t*, const int32_t*> of(int side, size_t i) const { return pairs_.of(side, i); }

private:
    static constexpr size_t kTriedInFull = 24;

    // The pairs of a start and a box it does not lie clear of, as offered.
    struct Found {
        const std::vector<Waiting>& chains;
        std::vector<std::pair<int32_t, int32_t>> pairs;

        bool operator()(int32_t start, int32_t box)
        {
            if (!clear_of(chains[static_cast<size_t>(start)], chains[static_cast<size_t>(box)]))
                pairs.emplace_back(start, box);
            return true;
        }
    };

    static bool any_nan(const std::vector<GK_BOX>& boxes)
    {
        return std::any_of(boxes.begin(), boxes.end(), [](const GK_BOX& b) {
            return std::isnan(b.xmin) || std::isnan(b.ymin) || std::isnan(b.xmax) ||
                   std::isnan(b.ymax);
        });
    }

    static std::vector<GK_BOX> boxes_of(const std::vector<Waiting>& chains, bool starts)
    {
        std::vector<GK_BOX> out;
        out.reserve(chains.size());
        for (const Waiting& w : chains) {
            // A chain without a start point is classified against every box.
            const GK_BOX all{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
            out.push_back(!starts ? w.box
                          : w.has_start ? GK_BOX{w.start.x, w.start.y, w.start.x, w.start.y}
                                        : all);
        }
        return out;
    }

    GkPairIndex pairs_;
};

// Whether c can lie in the loop of `outer`, or on it all along, as far as
// their boxes tell: then c lies within the margin round outer's box, when
// c's box is no larger than c (outer's box is never smaller than outer).
bool box_within(const Waiting& c, const Waiting& outer)
{
    const double m = box_margin();
    return !c.tight_box ||
           (c.box.xmin >= outer.box.xmin - m && c.box.xmax <= outer.box.xmax + m &&
            c.box.ymin >= outer.box.ymin - m && c.box.ymax <= outer.box.ymax + m);
}

// Which chains lie in which loops does not change while they wait: asked
// once per pair, then counted down as chains leave.
void count_containers(std::vector<Waiting>& chains, const NearStarts& near)
{
    for (size_t i = 0; i < chains.size(); ++i) {
        const Waiting& c = chains[i];
        const auto [first, last] = near.of(0, i);
        for (const int32_t* at = first; at != last; ++at) {
            const int32_t j = *at;
            if (static_cast<size_t>(j) != i && box_within(c, chains[static_cast<size_t>(j)]) &&
                inside_loop(chains[i], chains[static_cast<size_t>(j)], j)) {
                ++chains[i].containers;
                chains[static_cast<size_t>(j)].contains.push_back(static_cast<int32_t>(i));
            }
        }
    }
}

void leave(std::vector<Waiting>& chains, Waiting& w)
{
    w.alive = false;
    for (int32_t i : w.contains)
        --chains[i].containers;
}

// Nests the waiting chains into sets: the one farthest right still waiting
// is an outer contour, the top-level chains inside it its holes. Waiting
// chains are closed (turning a contour round keeps its ends).
bool nest_waiting(std::vector<Waiting>& waiting, GK_LIST* result, Orientations& orientations)
{
    const NearStarts near(waiting);
    count_containers(waiting, near);
    for (Waiting& o : waiting) {
        if (!o.alive)
            continue;
        leave(waiting, o);
        GK_CONTOUR* outer = o.entry.contour;
        const bool turned = orientations.turn(o.place, outer, true);
        o.orientation = orientations.of(o.place, outer);
        o.entry.outer = o.orientation == GK_ORIENT_CCW ? 1 : 0;
        // The set, and the outer contour in it, are freed when the nesting throws before
        // the set is in the result.
        GkContourSetPtr set(gk_contour_set_from_contour(outer));
        if (!set) {
            gk_contour_free(outer);
            return false;
        }
        std::vector<Waiting*> holes;
        const auto [first, last] = near.of(1, static_cast<size_t>(&o - waiting.data()));
        for (const int32_t* at = first; at != last; ++at) {
            Waiting& w = waiting[static_cast<size_t>(*at)];
            if (w.alive && w.containers == 0 && w.entry.rightmost_x >= outer->box.xmin &&
                box_within(w, o) &&
                within(w, o, static_cast<int32_t>(&o - waiting.data()), turned))
                holes.push_back(&w);
        }
        for (Waiting* h : holes) {
            leave(waiting, *h);
            GK_CONTOUR* c = h->entry.contour;
            orientations.turn(h->place, c, false);
            c->owner = set.get();
            if (!gk_list_append(set->contours, c)) {
                gk_contour_free(c);
                throw std::bad_alloc();
            }
        }
        if (!gk_list_append(result, set.get()))
            throw std::bad_alloc();
        set.release();
    }
    return true;
}

// nest_closed_chains for a list of one chain, without the search for holes:
// counter-clockwise, in a set of its own.
bool nest_lone_chain(GK_LIST* chains, GK_LIST* result, Orientations& orientations)
{
    GK_NODE* node = chains->first;
    GK_CONTOUR* c = contour_at(node);
    if (!c || !c->closed)
        return true;
    orientations.turn(0, c, true);
    gk_list_remove(chains, node);
    GK_CONTOUR_SET* set = gk_contour_set_from_contour(c);
    if (!set) {
        gk_contour_free(c);
        return false;
    }
    if (!gk_list_append(result, set)) {
        gk_contour_set_free(set);
        return false;
    }
    return true;
}

// Sets of the closed chains: the entry farthest right is an outer contour,
// the top-level chains inside it its holes. The chains nested (or freed)
// leave the list. Their closed flags are current (turning a contour round
// keeps its ends).
bool nest_closed_chains(GK_LIST* chains, GK_LIST* result, Orientations& orientations)
{
    if (chains->count == 1)
        return nest_lone_chain(chains, result, orientations);
    std::vector<Waiting> waiting = waiting_chains(chains, orientations);
    std::vector<bool> gone(static_cast<size_t>(chains->count), false);
    // The chains that left belong to a set or were freed, also when the
    // nesting ran out of memory half way: none may stay in the list.
    const auto remove_gone = [&] {
        for (const Waiting& w : waiting)
            if (!w.alive)
                gone[w.place] = true;
        size_t place = 0;
        for (GK_NODE* n = chains->first; n; ++place) {
            GK_NODE* next = n->next;
            if (gone[place])
                gk_list_remove(chains, n);
            n = next;
        }
    };
    bool nested = false;
    try {
        nested = nest_waiting(waiting, result, orientations);
    } catch (...) {
        remove_gone();
        throw;
    }
    remove_gone();
    return nested;
}

}  // namespace

bool gk_curve_list_normalize(GK_LIST* curves)
{
    if (!curves)
        return false;
    bool changed = false;
    for (GK_NODE* n = curves->first; n;) {
        GK_CURVE* c = curve_at(n);
        GK_NODE* next = n->next;
        if (c && is_full_circle(c)) {
            GK_CURVE* other = gk_arc_new_complement(c);
            if (other) {
                c->end = GK_PARAM{1.0, 0};
                gk_curve_update_box(c);
                gk_list_insert_after(curves, n, other);
                changed = true;
            }
        } else if (c && c->tag == GK_TAG_PLINE) {
            GK_LIST* spans = gk_pline_explode(c, nullptr);
            if (spans) {
                for (GK_NODE* s = spans->first; s; s = s->next)
                    gk_list_insert_before(curves, n, s->data);
                gk_list_delete(spans);
                gk_list_remove(curves, n);
                gk_curve_free(c);
                changed = true;
            }
        }
        n = next;
    }
    return changed;
}

namespace {

// Chains the curves, starting with curve `first` (-1: the first waiting):
// closed chains first, then open ones.
GK_LIST* chain_curves(std::vector<GK_CURVE*>& curves, int32_t first, double t)
{
    // The chains made are freed with the curves they took when the chaining throws.
    GkContourList closed(gk_list_new());
    GkContourList open(gk_list_new());
    if (!closed || !open)
        return nullptr;
    t = std::max(t, gk_get_tolerance());
    WaitingCurves waiting{curves, static_cast<size_t>(std::count_if(
                                      curves.begin(), curves.end(),
                                      [](const GK_CURVE* c) { return c != nullptr; }))};
    EndGrid ends(curves, t);
    while (waiting.left > 0) {
        const int32_t seed = first >= 0 ? first : waiting.first_waiting();
        first = -1;
        GkContourPtr contour(gk_contour_new(nullptr, nullptr));
        Chain chain{contour.get(), {}, {}};
        CurveEnds seed_ends{};
        const bool known = ends.ends_of(seed, &seed_ends);
        if (!contour || !add_edge(chain, curves[static_cast<size_t>(seed)], Join::append_forward,
                                  known ? &seed_ends : nullptr))
            break;
        ends.taken(seed);
        waiting.take(seed);
        const bool grown = grow_chain(chain, waiting, ends, t);
        chain.contour->closed = gk_point_within(&chain.start, &chain.end, t) ? 1 : 0;
        if (chain.joined)
            gk_contour_clean_joined(chain.contour, t);
        else
            gk_contour_clean(chain.contour, t);
        if (contour->edges->first) {
            if (!gk_list_append(contour->closed ? closed.get() : open.get(), contour.get()))
                throw std::bad_alloc();
            contour.release();
        }
        if (!grown)
            break;
    }
    gk_list_concat(closed.get(), open.get());
    return closed.release();
}

bool needs_normalizing(const GK_CURVE* c)
{
    return c && (is_full_circle(c) || c->tag == GK_TAG_PLINE);
}

GK_LIST* contour_chain_list_work(GK_LIST* curves, GK_CURVE* first, double t)
{
    if (!curves)
        return nullptr;
    gk_curve_list_normalize(curves);
    std::vector<GK_NODE*> nodes;
    std::vector<GK_CURVE*> waiting;
    nodes.reserve(static_cast<size_t>(curves->count));
    waiting.reserve(static_cast<size_t>(curves->count));
    int32_t start = -1;
    for (GK_NODE* n = curves->first; n; n = n->next) {
        if (first && start < 0 && curve_at(n) == first)
            start = static_cast<int32_t>(waiting.size());
        nodes.push_back(n);
        waiting.push_back(curve_at(n));
    }
    // The curves taken leave the list even when chaining fails on the way.
    const auto remove_taken = [&] {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!waiting[i])
                gk_list_remove(curves, nodes[i]);
    };
    GK_LIST* chains = nullptr;
    try {
        chains = chain_curves(waiting, start, t);
    } catch (...) {
        remove_taken();
        throw;
    }
    remove_taken();
    return chains;
}

GK_LIST* contour_chain_curves_work(std::vector<GK_CURVE*>& curves, double t)
{
    if (std::none_of(curves.begin(), curves.end(), needs_normalizing))
        return chain_curves(curves, -1, t);
    // Split curves through the list form, which splits them. Each curve is in the
    // array or in the list, which frees those left in it when the work fails.
    const GkCurveList list(gk_list_new());
    if (!list)
        return nullptr;
    for (GK_CURVE*& c : curves) {
        if (!c)
            continue;
        if (!gk_list_append(list.get(), c))
            return nullptr;
        c = nullptr;
    }
    GkContourList chains(contour_chain_list_work(list.get(), nullptr, t));
    if (!chains)
        return nullptr;
    // The curves left go back to the array, which splitting may have made too small.
    if (static_cast<size_t>(list->count) > curves.size())
        curves.resize(static_cast<size_t>(list->count));
    for (size_t i = 0; list->first; ++i)
        curves[i] = static_cast<GK_CURVE*>(gk_list_remove_first(list.get()));
    return chains.release();
}

}  // namespace

GK_CONTOUR* gk_contour_from_curve(GK_CONTOUR_SET* owner, const GK_CURVE* pline)
{
    if (!pline || pline->tag != GK_TAG_PLINE)
        return nullptr;
    GK_LIST* spans = gk_pline_explode(pline, nullptr);
    if (!spans)
        return nullptr;
    GK_CURVE* first = spans->first ? curve_at(spans->first) : nullptr;
    GK_LIST* chains = gk_contour_chain_list(spans, first, 10.0 * gk_get_tolerance());
    GK_CONTOUR* result = chains ? static_cast<GK_CONTOUR*>(gk_list_remove_first(chains)) : nullptr;
    if (result)
        result->owner = owner;
    gk_list_free(chains, gk_contour_free);
    gk_list_free(spans, gk_curve_free);
    return result;
}

namespace {

GK_LIST* contour_list_nest_work(GK_LIST* contours, GK_LIST* result, int32_t* open)
{
    if (open)
        *open = 0;
    if (!result)
        result = gk_list_new();
    if (!result || !contours)
        return result;
    Orientations orientations;
    // The place each kept contour will have once the others have left.
    size_t kept = 0;
    for (GK_NODE* n = contours->first; n;) {
        GK_NODE* next = n->next;
        GK_CONTOUR* c = contour_at(n);
        // A closed contour without orientation encloses no area: nested, it
        // would take everything outside it for its holes.
        if (c->closed && orientations.of(kept, c) != GK_ORIENT_NONE) {
            orientations.set(kept, c, true);
            ++kept;
        } else {
            if (!c->closed && open)
                ++*open;
            orientations.forget(kept);
            gk_list_remove(contours, n);
            gk_contour_free(c);
        }
        n = next;
    }
    nest_closed_chains(contours, result, orientations);
    return result;
}

GK_LIST* contours_from_curve_list_work(GK_LIST* curves, GK_CURVE* first, double t,
                                       GK_LIST* result, int32_t* open_chains)
{
    // A result made here goes with the work when it fails.
    GkContourSetList made(result ? nullptr : gk_list_new());
    if (!result)
        result = made.get();
    if (!result)
        return nullptr;
    const GkContourList chains(gk_contour_chain_list(curves, first, t));
    if (open_chains)
        *open_chains = 0;
    // No chains from a list means memory ran out: a failure, not "no sets".
    if (!chains && curves)
        return nullptr;
    if (chains)
        contour_list_nest_work(chains.get(), result, open_chains);
    made.release();
    return result;
}

// The pieces of a record as they are chained: a polyline's spans, a copy
// of any other record. False when memory ran out or there is no record.
bool append_pieces(GK_LIST* curves, const GK_CURVE* record)
{
    if (record && record->tag == GK_TAG_PLINE)
        return gk_pline_explode(record, curves) != nullptr;
    GkCurvePtr copy(record ? gk_curve_copy(record) : nullptr);
    if (!copy || !gk_list_append(curves, copy.get()))
        return false;
    copy.release();
    return true;
}

// The chain of a polyline's spans, as chaining them alone gives it when it
// takes each in turn and closes at the last: each span starts exactly where
// the one before ends, none needs splitting, and no span before the last
// ends within t of the start. False when they do not chain so; `chained`
// stays empty when cleaning leaves no edge or there are no spans.
bool chain_spans_in_turn(const GK_CURVE* pline, double t, GkContourPtr& chained)
{
    GkContourPtr contour(gk_contour_new(nullptr, nullptr));
    if (!contour)
        return false;
    Chain chain{contour.get(), {}, {}};
    for (int32_t i = 0;; ++i) {
        GkCurvePtr span(gk_pline_span_record(pline, i));
        if (!span)
            break;
        CurveEnds ends{};
        if (needs_normalizing(span.get()) || !curve_ends(span.get(), &ends))
            return false;
        const bool first = i == 0;
        if (!first && (gk_point_within(&chain.start, &chain.end, t) ||
                       !same_point(chain.end, ends.start)))
            return false;
        // The ends, worked out as the edge's own, serve the first edge too.
        if (!add_edge(chain, span.get(), Join::append_forward, &ends))
            return false;
        span.release();
    }
    if (!contour->edges->first)
        return true;
    if (!gk_point_within(&chain.start, &chain.end, t))
        return false;
    contour->closed = 1;
    gk_contour_clean_joined(contour.get(), t);
    if (contour->edges->first)
        chained = std::move(contour);
    return true;
}

// The closed chains of the polylines' spans in turn, in their order; null
// when a record is no polyline or its spans do not chain in turn.
GkContourList chains_in_turn(const std::vector<const GK_CURVE*>& records, double t)
{
    GkContourList chains(gk_list_new());
    if (!chains)
        return nullptr;
    t = std::max(t, gk_get_tolerance());
    for (const GK_CURVE* record : records) {
        GkContourPtr chain;
        if (!record || record->tag != GK_TAG_PLINE || !chain_spans_in_turn(record, t, chain))
            return nullptr;
        if (chain && !gk_list_append(chains.get(), chain.get()))
            return nullptr;
        chain.release();
    }
    return chains;
}

GK_LIST* contours_from_records_work(const std::vector<const GK_CURVE*>& records, double t,
                                    GK_LIST* result)
{
    // Polylines whose spans chain in turn give the chains that chaining the
    // list of all their spans gives, without searching for the next span.
    if (const GkContourList chains = chains_in_turn(records, t)) {
        GkContourSetList made(result ? nullptr : gk_list_new());
        if (!result)
            result = made.get();
        if (!result)
            return nullptr;
        contour_list_nest_work(chains.get(), result, nullptr);
        made.release();
        return result;
    }
    const GkCurveList curves(gk_list_new());
    if (!curves)
        return nullptr;
    for (const GK_CURVE* record : records)
        if (!append_pieces(curves.get(), record))
            return nullptr;
    return contours_from_curve_list_work(curves.get(), nullptr, t, result, nullptr);
}

}  // namespace

namespace {

GK_CONTOUR_SET* contour_set_from_curves_work(GK_LIST* curves, GK_CURVE* first, double t)
{
    GK_LIST* chains = gk_contour_chain_list(curves, first, t);
    if (!chains || !chains->first) {
        gk_list_delete(chains);
        return nullptr;
    }
    const double tol = gk_get_tolerance();
    GK_NODE* outer_node = chains->first;
    double best = gk_contour_rightmost(contour_at(outer_node), nullptr);
    for (GK_NODE* n = chains->first->next; n; n = n->next) {
        const double x = gk_contour_rightmost(contour_at(n), nullptr);
        if (x > best + tol) {
            best = x;
            outer_node = n;
        }
    }
    GK_CONTOUR* outer = contour_at(outer_node);
    gk_list_move_to_front(chains, outer_node);
    gk_contour_set_orientation(outer, true);
    for (GK_NODE* n = chains->first->next; n;) {
        GK_NODE* next = n->next;
        GK_CONTOUR* c = contour_at(n);
        gk_contour_set_orientation(c, false);
        if (contour_side(c, outer) != GK_POINT_INSIDE) {
            gk_list_remove(chains, n);
            give_back_curves(c, curves);
        }
        n = next;
    }
    GK_CONTOUR_SET* set = gk_contour_set_new(chains);
    if (!set)
        gk_list_free(chains, gk_contour_free);
    return set;
}

}  // namespace

namespace {

GK_LIST* contour_list_to_sets_work(GK_LIST* contours, GK_LIST* result)
{
    if (!result)
        result = gk_list_new();
    if (!result || !contours)
        return result;
    Orientations orientations;
    std::vector<GK_NEST_ENTRY> entries;
    for (const PlacedEntry& placed : nest_entries(contours, orientations))
        entries.push_back(placed.entry);
    const auto drop = [&](GK_CONTOUR* c) {
        gk_list_remove_data(contours, c);
        gk_contour_free(c);
    };
    // Orphan holes (a hole farther right than every outer contour) go, with
    // whatever lies in or on them.
    while (!entries.empty() && !entries.front().outer) {
        GK_CONTOUR* orphan = entries.front().contour;
        entries.erase(entries.begin());
        for (auto it = entries.begin(); it != entries.end();) {
            const int32_t code = contour_side(it->contour, orphan);
            if (code == GK_POINT_OUTSIDE || code == GK_POINT_ON) {
                drop(it->contour);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        drop(orphan);
    }
    const double tol = gk_get_tolerance();
    for (;;) {
        auto last_outer = std::find_if(entries.rbegin(), entries.rend(),
                                       [](const GK_NEST_ENTRY& e) { return e.outer != 0; });
        if (last_outer == entries.rend())
            break;
        auto at = std::prev(last_outer.base());
        GK_CONTOUR* outer = at->contour;
        GK_LIST* members = gk_list_new();
        if (!members)
            break;
        gk_list_append(members, outer);
        gk_list_remove_data(contours, outer);
        at = entries.erase(at);
        while (at != entries.end()) {
            if (within(at->contour, outer)) {
                gk_list_append(members, at->contour);
                gk_list_remove_data(contours, at->contour);
                at = entries.erase(at);
            } else {
                ++at;
            }
        }
        GK_CONTOUR_SET* set =
            gk_contour_list_area(members) > tol ? gk_contour_set_new(members) : nullptr;
        if (set)
            gk_list_append(result, set);
        else
            gk_list_free(members, gk_contour_free);
    }
    return result;
}

}  // namespace

GK_LIST* gk_contour_chain_list(GK_LIST* curves, GK_CURVE* first, double t)
{
    return gk_guarded<GK_LIST*>(nullptr, [&] { return contour_chain_list_work(curves, first, t); });
}

GK_LIST* gk_contour_chain_curves(std::vector<GK_CURVE*>& curves, double t)
{
    return gk_guarded<GK_LIST*>(nullptr, [&] { return contour_chain_curves_work(curves, t); });
}

GK_LIST* gk_contours_from_curve_list(GK_LIST* curves, GK_CURVE* first, double t, GK_LIST* result,
                                     int32_t* open_chains)
{
    return gk_guarded<GK_LIST*>(nullptr, [&] {
        return contours_from_curve_list_work(curves, first, t, result, open_chains);
    });
}

GK_LIST* gk_contours_from_records(const std::vector<const GK_CURVE*>& records, double t,
                                  GK_LIST* result)
{
    return gk_guarded<GK_LIST*>(nullptr,
                                [&] { return contours_from_records_work(records, t, result); });
}

GK_LIST* gk_contour_list_nest(GK_LIST* contours, GK_LIST* result, int32_t* open)
{
    return gk_guarded<GK_LIST*>(nullptr,
                                [&] { return contour_list_nest_work(contours, result, open); });
}

GK_CONTOUR_SET* gk_contour_set_from_curves(GK_LIST* curves, GK_CURVE* first, double t)
{
    return gk_guarded<GK_CONTOUR_SET*>(nullptr, [&] {
        return contour_set_from_curves_work(curves, first, t);
    });
}

GK_LIST* gk_contour_list_to_sets(GK_LIST* contours, GK_LIST* result)
{
    return gk_guarded<GK_LIST*>(nullptr, [&] {
        return contour_list_to_sets_work(contours, result);
    });
}
