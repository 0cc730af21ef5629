/*
 * Makes, orders, purges and frees the twin records that tie a crossing to its two edges. A pair is
 * made and linked before either half enters a list, so a failure can undo it whole. Records go in
 * at their sorted place, but while sorting is deferred they are appended, and
 * gk_contour_crossings_sort must then run before the order can be relied on. The deferral switch
 * and the record count are kept per thread. Records are freed through one helper that also clears
 * the twin's pointer back, so a surviving twin does not point at freed memory.
 */
#include "geomlib/gk_crossing.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Upper bound of crossing records of one trim: degenerate input cannot
// make the quadratic passes of the trims run away.
constexpr int32_t kMaxCrossings = 200000;
// Counts records, not crossings, so a pair adds two. Freeing a record does not lower it; only
// gk_crossings_reset_count does.
thread_local int32_t g_crossings_made = 0;
thread_local bool g_defer_sorting = false;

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

void free_record(GK_CROSSING* c)
{
    if (c->twin)
        c->twin->twin = nullptr;
    gk_mem_free(c);
}

// For a crossing the twins get mirrored flags: what is kept on one is dropped on the other. Type
// 16 gives 0x2 | 0x10 = 0x12 on the first edge and 0x4 | 0x8 = 0xC on the twin.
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
    // The edges run against each other here, so the place where the overlap starts on one is where
    // it ends on the other.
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
    // The cap holds only while sorting is deferred; at other times a record is not refused for the
    // count.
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
    GK_CONTOUR* owner = gk_crossing_contour(c);
    if (!owner->crossings && !(owner->crossings = gk_list_new()))
        return false;
    if (g_defer_sorting)
        return gk_list_append(owner->crossings, c) != nullptr;
    GK_NODE* n = owner->crossings->first;
    // Going past equal records puts the new one after those already at its place, the same arrival
    // order that the stable sort keeps.
    while (n && gk_crossing_compare(c, gk_crossing_at(n)) >= 0)
        n = n->next;
    return gk_list_insert_before(owner->crossings, n, c) != nullptr;
}

// Removes the record from its contour's list and frees it.
void unlink_record(GK_CROSSING* c)
{
    GK_CONTOUR* owner = gk_crossing_contour(c);
    if (owner && owner->crossings)
        gk_list_remove_data(owner->crossings, c);
    free_record(c);
}

// The positions in the contour's edge list of the edges the records lie
// on, by edge, in one walk over the list that ends once all are found.
class RecordEdgeIndex {
public:
    explicit RecordEdgeIndex(const GK_CONTOUR* contour)
    {
        for (GK_NODE* n = contour->crossings->first; n; n = n->next)
            slots_.push_back({gk_crossing_at(n)->location.edge, 0});
        std::sort(slots_.begin(), slots_.end());
        // Several records may share an edge. The repeats have to go, since find reaches one slot
        // per edge and the walk below stops early only when every slot has been found.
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
        // std::less orders pointers to unrelated objects, which a bare < does not promise. The
        // index takes no part, so a probe with index 0 still finds its edge.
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
    // By now ra is in its list and must be taken out as well as freed, while rb never got in.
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
        // Parameters within one unit scale count as the same place. Beyond that the direction
        // decides: for t = 0.2 and 0.7 on an edge with direction -1, the record at 0.7 comes
        // first.
        if (std::fabs(ta - tb) <= us)
            return 0;
        const bool a_first = ea->direction == -1 ? ta > tb : ta < tb;
        return a_first ? -1 : 1;
    }
    // The end of one edge and the start of the next are one place, so this test has to precede the
    // edge order, which would part them.
    if (gk_crossings_same_vertex(a, b, us))
        return 0;
    return edge_before(ea, eb) ? -1 : 1;
}

bool gk_crossings_same_vertex(const GK_CROSSING* a, const GK_CROSSING* b, double us)
{
    const GK_EDGE* ea = a->location.edge;
    const GK_EDGE* eb = b->location.edge;
    // The places first: finding an edge's neighbour walks its contour.
    return (gk_edge_at_end(ea, a->location.position, us) &&
            gk_edge_at_start(eb, b->location.position, us) && gk_edge_next(ea) == eb) ||
           (gk_edge_at_end(eb, b->location.position, us) &&
            gk_edge_at_start(ea, a->location.position, us) && gk_edge_next(eb) == ea);
}

bool gk_contour_has_one_live_crossing(const GK_CONTOUR* contour)
{
    int32_t k = 0;
    for (GK_NODE* n = contour->crossings ? contour->crossings->first : nullptr; n && k < 2;
         n = n->next)
        if (!gk_crossing_is_discarded(gk_crossing_at(n)))
            ++k;
    return k == 1;
}

bool gk_contour_crossings_sort(GK_CONTOUR* contour)
{
    if (!contour->crossings || contour->crossings->count < 2)
        return true;
    RecordEdgeIndex index(contour);
    const int32_t i = contour->edges->count;
    std::vector<GK_CROSSING*> records;
    records.reserve(size_t(contour->crossings->count));
    for (GK_NODE* n = contour->crossings->first; n; n = n->next)
        records.push_back(gk_crossing_at(n));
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
        // With 5 edges, a record at the end of edge 2 gets the key (3, 0) and ties with one at the
        // start of edge 3. Edge 4 has no later edge to move to, so a record at its end keeps its
        // distance along, even on a closed contour.
        if (k + 1 < i && gk_edge_at_end(e, p, us))
            keyed.push_back({k + 1, 0.0, c});
        else if (gk_edge_at_start(e, p, us))
            keyed.push_back({k, 0.0, c});
        else
            keyed.push_back({k, std::fabs(p.t - gk_edge_start_param(e).t), c});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.edge != b.edge ? a.edge < b.edge : a.along < b.along;
    });
    for (size_t k = 0; k < keyed.size(); ++k)
        records[k] = keyed[k].record;
    // The nodes stay in place and only their data pointers are dealt out again, so the list's
    // links and count do not change.
    GK_NODE* n = contour->crossings->first;
    for (GK_CROSSING* c : records) {
        n->data = c;
        n = n->next;
    }
    return true;
}

void gk_crossings_defer_sorting(bool defer)
{
    g_defer_sorting = defer;
}

void gk_crossings_reset_count()
{
    g_crossings_made = 0;
}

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
        GK_CROSSING* c = gk_crossing_at(n);
        if (gk_crossing_is_discarded(c)) {
            if (with_twins && c->twin) {
                GK_CROSSING* twin = c->twin;
                // A crossing within one contour has both twins in this list. When the twin sits in
                // the next node, unlink_record takes that node away, so the walk must step past it
                // first.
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
        free_record(gk_crossing_at(n));
    gk_list_delete(contour->crossings);
    contour->crossings = nullptr;
}
