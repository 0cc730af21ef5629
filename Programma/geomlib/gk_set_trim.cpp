/*
 * Trims a list of contours as one body by cutting them at their crossings and reassembling the
 * spans that pass a rule. The passes share the crossings list hanging on a contour: coinciding
 * records are thinned out, the rest are marked inside or outside before and after the record, and
 * end records are added so that spans can reach a contour's ends. Spans that lie in another
 * contour's hole are then removed. The passes depend on each other in that order, and the crossing
 * lists are freed on success and failure alike.
 */
#include "geomlib/gk_set_trim.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_crossing_prune.h"
#include "geomlib/gk_crossing_search.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_kept_spans.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_offset_trim.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <cmath>

namespace {

// Side of the test point before (after) the record against its twin's
// contour, trying the records before (after) it, wrapping round, until one
// answers inside or outside. 0 inside, 1 outside, 3 undecided.
int32_t set_side_of(GK_NODE* n, bool after)
{
    GK_CONTOUR* own = gk_crossing_contour(gk_crossing_at(n));
    // One full round at most, so a contour on which no record can answer ends in 3 instead of
    // looping.
    for (int32_t k = 0; n && k < own->crossings->count; ++k) {
        GK_CROSSING* c = gk_crossing_at(n);
        GK_POINT tp{};
        if (!gk_crossing_is_discarded(c) && c->twin && gk_crossing_test_point(n, after, &tp)) {
            const int32_t side = gk_contour_side_of_point(gk_crossing_contour(c->twin), &tp);
            if (side == 0 || side == 1)
                return side;
        }
        n = after ? (n->next ? n->next : own->crossings->first)
                  : (n->prev ? n->prev : own->crossings->last);
    }
    return 3;
}

// Set rule: 0x2 / 0x8 inside the twin's contour, 0x4 / 0x10 outside.
void classify_set_record(GK_NODE* node)
{
    GK_CROSSING* R = gk_crossing_at(node);
    if (gk_crossing_is_discarded(R))
        return;
    if (gk_contour_has_one_live_crossing(gk_crossing_contour(R))) {
        gk_crossing_discard(R, true);
        return;
    }
    int32_t before = 3, after = 3;
    if (R->flags & GK_CROSS_BEFORE_DROPPED)
        before = 0;
    else if (R->flags & GK_CROSS_BEFORE_KEPT)
        before = 1;
    else if ((before = set_side_of(node, false)) != 3)
        gk_crossing_set_side(R, before == 0 ? GK_CROSS_BEFORE_DROPPED : GK_CROSS_BEFORE_KEPT);
    if (R->flags & GK_CROSS_AFTER_DROPPED)
        after = 0;
    else if (R->flags & GK_CROSS_AFTER_KEPT)
        after = 1;
    else if ((after = set_side_of(node, true)) != 3)
        gk_crossing_set_side(R, after == 0 ? GK_CROSS_AFTER_DROPPED : GK_CROSS_AFTER_KEPT);
    // The contour stays on one side of its twin, so it touches without passing through: 1 before
    // and 1 after removes the record. Two undecided sides (3 and 3) prove nothing and leave it.
    if (before != 3 && before == after)
        gk_crossing_discard(R, false);
}

// Pairs of overlap ends that close an overlap right where it opened.
bool discard_empty_overlaps(GK_CONTOUR* contour)
{
    bool any = false;
    // Only direct neighbours are compared, so an overlap nested round a discarded pair shows up in
    // a later pass, once the purge has made its ends adjacent.
    for (GK_NODE* n = contour->crossings->first; n && n->next; n = n->next) {
        GK_CROSSING* a = gk_crossing_at(n);
        GK_CROSSING* b = gk_crossing_at(n->next);
        if (gk_crossing_is_discarded(a) || gk_crossing_is_discarded(b) ||
            !gk_crossings_coincide(a, b))
            continue;
        const bool same = (a->flags & GK_CROSS_SAME_END) && (b->flags & GK_CROSS_SAME_START);
        const bool opposite = (a->flags & GK_CROSS_OPPOSITE_END) && (b->flags >= 0x80u);
        if (same || opposite) {
            gk_crossing_discard(a, true);
            gk_crossing_discard(b, true);
            any = true;
        }
    }
    return any;
}

// Gives the contour a record at its start and at its end, marked inside on the side facing the
// contour. A contour without crossings thus gets the pair 8 and 2, which passes gk_span_rule_set
// and keeps it as one span.
bool set_end_records(GK_CONTOUR* contour)
{
    const double us = gk_get_unit_scale();
    GK_EDGE* first = gk_contour_first_edge(contour);
    GK_EDGE* last = gk_contour_last_edge(contour);
    if (!first)
        return true;
    const GK_LOCATION s = gk_edge_start_location(first), e = gk_edge_end_location(last);
    GK_NODE* fn = contour->crossings->first;
    if (fn && gk_crossing_at(fn)->location.edge == first &&
        std::fabs(gk_crossing_at(fn)->location.position.t - s.position.t) <= us) {
        if (gk_crossing_at(fn)->twin)
            gk_crossing_at(fn)->twin->twin = nullptr;
        gk_crossing_at(fn)->twin = nullptr;
        gk_crossing_at(fn)->flags = GK_CROSS_AFTER_DROPPED;
    } else if (!gk_crossing_new(first, &s.position, nullptr, nullptr, 8, nullptr)) {
        return false;
    }
    GK_NODE* ln = contour->crossings->last;
    // A sole record that already serves as the start must not be turned into the end too, or its
    // AFTER_DROPPED flag would be overwritten; a separate end record is made instead.
    if (ln && gk_crossing_at(ln)->location.edge == last &&
        std::fabs(gk_crossing_at(ln)->location.position.t - e.position.t) <= us &&
        ln != contour->crossings->first) {
        if (gk_crossing_at(ln)->twin)
            gk_crossing_at(ln)->twin->twin = nullptr;
        gk_crossing_at(ln)->twin = nullptr;
        gk_crossing_at(ln)->flags = GK_CROSS_BEFORE_DROPPED;
        return true;
    }
    return gk_crossing_new(last, &e.position, nullptr, nullptr, 2, nullptr) != nullptr;
}

// Middle point of a kept span.
bool span_middle(const GK_KEPT_SPAN* sp, GK_POINT* out)
{
    if (sp->from.edge == sp->to.edge)
        return gk_edge_point_at_mean(sp->from.edge, sp->from.position, sp->to.position, out);
    // Whole edges in between are ignored; the longer of the two end pieces gives the point. With 3
    // left on the first edge and 5 used on the last, it lies at the mean parameter of the 5-long
    // piece.
    const double a = gk_edge_length_between(sp->from.edge, &sp->from.position, nullptr);
    const double b = gk_edge_length_between(sp->to.edge, nullptr, &sp->to.position);
    if (a >= b)
        return gk_edge_point_at_mean(sp->from.edge, sp->from.position,
                                     gk_edge_end_param(sp->from.edge), out);
    return gk_edge_point_at_mean(sp->to.edge, gk_edge_start_param(sp->to.edge), sp->to.position,
                                 out);
}

// A span with no usable middle point counts as not in a hole and is kept. Its own contour is
// passed over, because the point lies on it.
bool inside_other_hole(const GK_KEPT_SPAN* sp, const GK_LIST* contours)
{
    GK_POINT mid{};
    if (!span_middle(sp, &mid))
        return false;
    const GK_CONTOUR* own = sp->from.edge->owner;
    for (GK_NODE* n = contours->first; n; n = n->next) {
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        if (c != own && gk_contour_orientation(c) == GK_ORIENT_CW &&
            gk_contour_classify_point(c, &mid) == GK_POINT_OUTSIDE)
            return true;
    }
    return false;
}

GK_LIST* offset_trim_contours_work(GK_LIST* contours, GK_LIST* result)
{
    if (!contours)
        return nullptr;
    GK_LIST* out = result ? result : gk_list_new();
    if (!out)
        return nullptr;
    auto each = [&](auto fn) {
        for (GK_NODE* n = contours->first; n; n = n->next)
            fn(static_cast<GK_CONTOUR*>(n->data));
    };
    bool ok = gk_contour_list_crossings(contours, false, false);
    if (ok) {
        each([](GK_CONTOUR* c) {
            if (!c->crossings)
                return;
            // Removing records makes new neighbours, so the step repeats until nothing more is
            // found; the bound guarantees an end.
            for (int32_t pass = gk_contour_crossing_pass_bound(c);
                 pass > 0 && gk_contour_crossings_discard_coinciding(c); --pass)
                gk_contour_crossings_purge(c, false);
            for (int32_t pass = gk_contour_crossing_pass_bound(c);
                 pass > 0 && discard_empty_overlaps(c); --pass)
                gk_contour_crossings_purge(c, true);
        });
        each([](GK_CONTOUR* c) {
            for (GK_NODE* m = c->crossings ? c->crossings->first : nullptr; m; m = m->next)
                classify_set_record(m);
        });
        // Has to follow classification: set_end_records cuts twin links, and set_side_of skips
        // records without a twin. An empty list is made first where there is none, since the end
        // records need one.
        each([&](GK_CONTOUR* c) {
            if (ok && !c->crossings && !(c->crossings = gk_list_new()))
                ok = false;
            ok = ok && set_end_records(c);
        });
        each([](GK_CONTOUR* c) { gk_contour_crossings_purge(c, true); });
    }
    GK_LIST* spans = ok ? gk_list_new() : nullptr;
    ok = ok && spans;
    each([&](GK_CONTOUR* c) { ok = ok && gk_contour_collect_spans(c, gk_span_rule_set, spans); });
    if (ok) {
        GK_NODE* n = spans->first;
        while (n) {
            GK_NODE* next = n->next;
            auto* sp = static_cast<GK_KEPT_SPAN*>(n->data);
            if (inside_other_hole(sp, contours)) {
                gk_mem_free(sp);
                gk_list_remove(spans, n);
            }
            n = next;
        }
        ok = gk_span_list_assemble(spans, out);
    } else if (spans) {
        gk_span_list_free(spans);
    }
    each([](GK_CONTOUR* c) { gk_contour_crossings_free(c); });
    // Only a list made here is freed on failure; the caller keeps a list it passed in.
    if (!ok && !result)
        gk_list_free(out, gk_contour_free);
    return ok ? out : nullptr;
}

}  // namespace

// Keeps what lies inside the other contours' material on both ends.
bool gk_span_rule_set(const GK_CROSSING* s, const GK_CROSSING* r)
{
    const auto has = gk_crossing_has;
    // The DROPPED flags mark the inside here, as classify_set_record sets them for side 0, so s
    // with 0x8 and r with 0x2 keep the span between them. A stretch shared with another contour
    // running the opposite way is kept too.
    return (has(s, GK_CROSS_AFTER_DROPPED) && has(r, GK_CROSS_BEFORE_DROPPED)) ||
           (has(s, GK_CROSS_OPPOSITE_START) && has(r, GK_CROSS_OPPOSITE_END)) ||
           (has(s, GK_CROSS_OPPOSITE_START) && has(r, GK_CROSS_AFTER_DROPPED)) ||
           (has(s, GK_CROSS_BEFORE_DROPPED) && has(r, GK_CROSS_OPPOSITE_END));
}

int32_t gk_contour_side_of_point(GK_CONTOUR* contour, const GK_POINT* point)
{
    if (!contour || !point)
        return GK_POINT_UNDECIDED;
    if (contour->closed)
        return gk_contour_classify_point(contour, point);
    GK_LOCATION L{};
    GK_POINT F{}, t{};
    if (!gk_contour_nearest_point(contour, point, true, &L, &F) ||
        !gk_edge_tangent_at(L.edge, &L.position, &t))
        return GK_POINT_UNDECIDED;
    // Tested before the sign, which would be noise for a point this close to its foot.
    if (gk_point_near_xy(*point, F, gk_get_tolerance()))
        return GK_POINT_ON;
    // Positive to the right of the tangent: with t = (1, 0) and the point one unit below F, side =
    // 0 * 0 - (-1) * 1 = 1, so it is outside.
    const double side = (point->x - F.x) * t.y - (point->y - F.y) * t.x;
    return side > 0.0 ? GK_POINT_OUTSIDE : GK_POINT_INSIDE;
}

GK_LIST* gk_offset_trim_contours(GK_LIST* contours, GK_LIST* result)
{
    return gk_guarded<GK_LIST*>(nullptr, [&] {
        return offset_trim_contours_work(contours, result);
    });
}
