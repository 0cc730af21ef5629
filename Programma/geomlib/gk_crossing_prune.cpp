/*
 * Thins a contour's crossing list by comparing each record with the one after it, so duplicates
 * are found only when they are neighbours in the list. A pass first treats pairs at the joint of
 * consecutive edges, discarding the loser with its twin, then coinciding pairs, discarding the
 * loser alone. Discarding only sets a flag; the purge after it removes the records and brings new
 * neighbours together for the next pass.
 */
#include "geomlib/gk_crossing_prune.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>

namespace {

constexpr double kSameDirectionSine = 0.005729577951308231;

bool consecutive_edges(const GK_EDGE* a, const GK_EDGE* b)
{
    return gk_edge_next(a) == b || gk_edge_prev(a) == b;
}

// Whether record a sits at the vertex a and b's edges share, or the edges
// run on there without a visible turn.
bool vertex_duplicate(const GK_CROSSING* a, const GK_CROSSING* b, double e)
{
    const GK_EDGE* ea = a->location.edge;
    const GK_EDGE* eb = b->location.edge;
    // Whichever edge comes first, t1 is the tangent arriving at the joint and t2 the one leaving
    // it.
    const bool b_after = gk_edge_next(ea) == eb;
    GK_POINT v{}, t1{}, t2{};
    const bool have = b_after ? gk_edge_end_eval(ea, &v, &t1) && gk_edge_start_tangent(eb, &t2)
                              : gk_edge_start_eval(ea, &v, &t2) && gk_edge_end_tangent(eb, &t1);
    if (!have)
        return false;
    const GK_POINT pa = gk_crossing_point(a);
    if (gk_point_distance(&pa, &v) <= e)
        return true;
    if (!gk_vector_normalize(&t1, &t1) || !gk_vector_normalize(&t2, &t2))
        return false;
    return std::fabs(gk_vector_cross(&t1, &t2)) < kSameDirectionSine &&
           gk_vector_dot(&t1, &t2) > 0.0;
}

bool on_first_edge(const GK_CROSSING* c)
{
    return c && c->location.edge == gk_contour_first_edge(gk_crossing_contour(c));
}

bool on_last_edge(const GK_CROSSING* c)
{
    return c && c->location.edge == gk_contour_last_edge(gk_crossing_contour(c));
}

// Which of a coinciding pair goes (null: neither).
GK_CROSSING* coinciding_loser(GK_CROSSING* a, GK_CROSSING* b)
{
    if (gk_crossing_is_discarded(a) || gk_crossing_is_discarded(b))
        return nullptr;
    // A classified record outlives an unclassified one, and two classified ones both stay.
    const bool a_open = (a->flags & GK_CROSS_UNCLASSIFIED) != 0;
    const bool b_open = (b->flags & GK_CROSS_UNCLASSIFIED) != 0;
    if (!a_open)
        return b_open ? b : nullptr;
    if (!b_open)
        return a;
    // With both unclassified b goes, unless a lies on the first edge of its contour and its twin
    // on the last edge of its own, or the other way round.
    const bool wraps = (on_first_edge(a) && on_last_edge(a->twin)) ||
                       (on_last_edge(a) && on_first_edge(a->twin));
    return wraps ? a : b;
}

bool prune_vertex_pairs(GK_CONTOUR* contour)
{
    const double e = 10.0 * gk_get_unit_scale();
    bool any = false;
    for (GK_NODE* n = contour->crossings->first; n && n->next; n = n->next) {
        GK_CROSSING* a = gk_crossing_at(n);
        GK_CROSSING* b = gk_crossing_at(n->next);
        // Twins are the two sides of one crossing, never two copies of it.
        if (gk_crossing_is_discarded(a) || a->twin == b ||
            !consecutive_edges(a->location.edge, b->location.edge))
            continue;
        const GK_POINT pa = gk_crossing_point(a), pb = gk_crossing_point(b);
        if (gk_point_distance(&pa, &pb) <= e && vertex_duplicate(a, b, e)) {
            // The two count as one: an overlap end outweighs a plain touch.
            const bool keep_a = !(a->flags & GK_CROSS_UNCLASSIFIED) &&
                                (b->flags & GK_CROSS_UNCLASSIFIED) && !gk_crossing_is_discarded(b);
            // When both are classified or both are not, a goes and b is compared with the
            // following record next.
            gk_crossing_discard(keep_a ? b : a, true);
            any = true;
        }
    }
    return any;
}

}  // namespace

bool gk_crossings_coincide(const GK_CROSSING* a, const GK_CROSSING* b)
{
    const double tol = gk_get_tolerance();
    if (!gk_point_near_xy(gk_crossing_point(a), gk_crossing_point(b), tol))
        return false;
    // The test is one-way: b may lie on the edge after a's but not on the one before, so the
    // arguments go in list order.
    return a->location.edge == b->location.edge ||
           gk_edge_next(a->location.edge) == b->location.edge;
}

bool gk_contour_crossings_discard_coinciding(GK_CONTOUR* contour)
{
    bool any = false;
    for (GK_NODE* n = contour->crossings->first; n && n->next; n = n->next) {
        GK_CROSSING* a = gk_crossing_at(n);
        GK_CROSSING* b = gk_crossing_at(n->next);
        if (!gk_crossings_coincide(a, b))
            continue;
        if (GK_CROSSING* loser = coinciding_loser(a, b)) {
            gk_crossing_discard(loser, false);
            any = true;
        }
    }
    return any;
}

void gk_contour_crossings_prune(GK_CONTOUR* contour)
{
    if (!contour || !contour->crossings)
        return;
    // A pass that goes on removes at least one record, so 4 records allow at most 4 such passes
    // and one that finds nothing: 4 + 1 = 5.
    for (int32_t pass = gk_contour_crossing_pass_bound(contour); pass > 0; --pass) {
        bool any = prune_vertex_pairs(contour);
        // The call stands left of the || so that it runs even when the first step has already
        // discarded something.
        any = gk_contour_crossings_discard_coinciding(contour) || any;
        if (!any)
            return;
        gk_contour_crossings_purge(contour, false);
    }
}
