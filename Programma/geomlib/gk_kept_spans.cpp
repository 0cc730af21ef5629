/*
 * Turns a contour's crossing records into kept stretches and joins these into new contours. A rule
 * picks stretches between neighbouring records; assembly then takes the first span, gathers its
 * edges and goes on with the span that starts nearest to where the last one ended, until the chain
 * is back at its start or nothing fits. Once assembly has begun, the span list is freed even when
 * it fails. The taking form moves inner edges out of their source contour, so that contour cannot
 * be walked as a whole afterwards.
 */
#include "geomlib/gk_kept_spans.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>

namespace {

// A start within a tenth of the tolerance wins at once; failing that, the closest within 100
// tolerances is taken, so small gaps are bridged. With a tolerance of 0.001 these limits are
// 0.0001 and 0.1. The node to unlink comes back in where, null when no span fits.
GK_KEPT_SPAN* nearest_span(GK_LIST* spans, const GK_POINT& E, GK_NODE** where)
{
    const double tol = gk_get_tolerance();
    GK_NODE* best = nullptr;
    double best_d = 0.0;
    for (GK_NODE* n = spans->first; n; n = n->next) {
        auto* sp = static_cast<GK_KEPT_SPAN*>(n->data);
        const double d = gk_point_distance(&sp->from_point, &E);
        if (d <= 0.1 * tol) {
            *where = n;
            return sp;
        }
        if (d <= 100.0 * tol && (!best || d < best_d)) {
            best = n;
            best_d = d;
        }
    }
    *where = best;
    return best ? static_cast<GK_KEPT_SPAN*>(best->data) : nullptr;
}

bool copy_range(GK_EDGE* e, const GK_PARAM* from, const GK_PARAM* to, GK_LIST* result)
{
    GK_EDGE* copy = gk_edge_copy_trimmed(e, from, to);
    if (!copy)
        return true;  // nothing left of the edge between the places
    // The sources are working edges freed after assembly: never point at them.
    copy->origin = e->origin;
    if (gk_list_append(result, copy))
        return true;
    // A refused copy belongs to no list, so it is freed here.
    gk_edge_free(copy);
    return false;
}

// Whether a comes after b on one edge, in the edge's direction.
bool after_on_edge(const GK_EDGE* e, const GK_PARAM& a, const GK_PARAM& b)
{
    // With direction -1 the curve's parameter falls along the contour, so 0.3 comes after 0.7.
    return e->direction == -1 ? a.t < b.t : a.t > b.t;
}

bool rule_keeps(GK_SPAN_RULE rule, const GK_CROSSING* s, const GK_CROSSING* r)
{
    // Two records at one place on the same edge are dropped before the rule is asked.
    if (s->location.edge == r->location.edge &&
        std::fabs(s->location.position.t - r->location.position.t) <= gk_get_unit_scale())
        return false;
    return rule(s, r);
}

// Moves a whole edge of a working contour to the result instead of copying
// it; its node keeps no edge. False when it cannot be appended.
bool take_edge(GK_NODE* n, GK_LIST* result)
{
    auto* e = static_cast<GK_EDGE*>(n->data);
    if (e->curve->end.t - e->curve->start.t <= gk_get_unit_scale())
        return true;  // as a copy of it would be, it is left out
    if (!gk_list_append(result, e))
        return false;
    // The result owns the edge now. The emptied node stays in place, so the links still hold, and
    // collect_edges passes over it by its null test.
    n->data = nullptr;
    return true;
}

// The stretch between the places, copied; with `take`, the edges strictly
// inside it are moved instead (the contour is a working one that nothing
// reads again but its other stretches, which never cover them).
bool collect_edges(const GK_LOCATION* from, const GK_LOCATION* to, uint32_t mask,
                   GK_LIST* result, bool take)
{
    if (!from || !to || !from->edge || !to->edge || !result || !from->edge->owner)
        return false;
    const double us = gk_get_unit_scale();
    GK_EDGE* fe = from->edge;
    // Equal places on a closed edge mean one whole turn; on an open edge they mean nothing to
    // collect. A masked edge also gives nothing, and that counts as success.
    if (fe == to->edge && std::fabs(from->position.t - to->position.t) <= us) {
        if (!gk_edge_is_closed(fe) || (fe->flags & mask))
            return true;
        return copy_range(fe, nullptr, nullptr, result);
    }
    // Only a `to` lying ahead on the same edge ends here. From 0.7 to 0.3 with direction 1, the
    // walk below goes right round and meets this edge twice: first from 0.7 to its end, last from
    // its start to 0.3.
    if (fe == to->edge && !after_on_edge(fe, from->position, to->position))
        return (fe->flags & mask) || copy_range(fe, &from->position, &to->position, result);
    // From `from` round to `to`, wrapping at the end of the edge list.
    const GK_LIST* edges = fe->owner->edges;
    GK_NODE* n = gk_list_find(edges, fe);
    // The bound allows one step more than there are edges, which the full round back to the first
    // edge needs.
    for (int32_t k = 0; n && k <= edges->count; ++k) {
        auto* e = static_cast<GK_EDGE*>(n->data);
        GK_NODE* next = n->next ? n->next : edges->first;
        const bool first = k == 0;
        const bool last = !first && e == to->edge;
        if (e && !(e->flags & mask)) {
            const bool inside = !first && !last;
            // The first and last edges are copied even with take, because another stretch may
            // still need the rest of them.
            const bool ok = take && inside
                                ? take_edge(n, result)
                                : copy_range(e, first ? &from->position : nullptr,
                                             last ? &to->position : nullptr, result);
            if (!ok)
                return false;
        }
        if (last)
            return true;
        n = next;
    }
    return true;
}

bool assemble_spans(GK_LIST* spans, GK_LIST* result, bool take)
{
    if (!spans || !result)
        return false;
    const double tol = gk_get_tolerance();
    bool ok = true;
    while (ok && spans->count > 0) {
        auto* sp = static_cast<GK_KEPT_SPAN*>(gk_list_remove_first(spans));
        const GK_POINT S = sp->from_point;
        GK_LIST* edges = gk_list_new();
        bool closed = false;
        // Each pass uses up one span, so the spans left plus the one in hand bound the chain.
        for (int32_t guard = spans->count + 1; sp && edges && guard > 0; --guard) {
            ok = collect_edges(&sp->from, &sp->to, 0, edges, take);
            const GK_POINT E = sp->to_point;
            gk_mem_free(sp);
            sp = nullptr;
            if (!ok)
                break;
            // Closing is tested before the next span is sought, so the chain stops at its first
            // return to S. A span that gave no edges cannot close it, however near its two points
            // are.
            if (edges->count > 0 && gk_point_distance(&S, &E) <= 100.0 * tol) {
                closed = true;
                break;
            }
            GK_NODE* where = nullptr;
            sp = nearest_span(spans, E, &where);
            if (sp)
                gk_list_remove(spans, where);
        }
        // A span is still in hand here when the edge list could not be made.
        gk_mem_free(sp);
        if (!edges || !ok) {
            gk_list_free(edges, gk_edge_free);
            ok = false;
            break;
        }
        // A chain without edges is dropped and is no failure.
        if (edges->count == 0) {
            gk_list_delete(edges);
            continue;
        }
        GK_CONTOUR* c = gk_contour_new(nullptr, edges);
        if (!c) {
            gk_list_free(edges, gk_edge_free);
            ok = false;
            break;
        }
        if (closed)
            c->closed = 1;
        // A closed contour with an area within the tolerance is left out of the result; an open
        // one is not judged by its area.
        if ((closed && std::fabs(gk_contour_area(c)) <= tol) || !gk_list_append(result, c)) {
            ok = ok && closed;
            gk_contour_free(c);
        }
    }
    gk_span_list_free(spans);
    return ok;
}

}  // namespace

void gk_span_list_free(GK_LIST* spans)
{
    // Only the span records go; the edges their places point to stay with their contours.
    gk_list_for_each(spans, gk_mem_free);
    gk_list_delete(spans);
}

bool gk_contour_collect_spans(GK_CONTOUR* contour, GK_SPAN_RULE rule, GK_LIST* spans)
{
    if (!contour || !rule || !spans)
        return false;
    gk_contour_crossings_purge(contour, false);
    for (GK_NODE* n = contour->crossings ? contour->crossings->first : nullptr; n && n->next;
         n = n->next) {
        const GK_CROSSING* s = gk_crossing_at(n);
        const GK_CROSSING* r = gk_crossing_at(n->next);
        if (!rule_keeps(rule, s, r))
            continue;
        // The points are stored with the places so that assembly can chain spans by distance
        // alone.
        const GK_KEPT_SPAN span{s->location, r->location, gk_crossing_point(s),
                                gk_crossing_point(r)};
        // On failure the spans already appended stay in the list, for the caller to free.
        if (!gk_list_append_copy(spans, span))
            return false;
    }
    return true;
}

bool gk_contour_collect_edges_between(const GK_LOCATION* from, const GK_LOCATION* to,
                                      uint32_t mask, GK_LIST* result)
{
    return collect_edges(from, to, mask, result, false);
}

bool gk_span_list_assemble(GK_LIST* spans, GK_LIST* result)
{
    return assemble_spans(spans, result, false);
}

bool gk_span_list_assemble_taking(GK_LIST* spans, GK_LIST* result)
{
    return assemble_spans(spans, result, true);
}
