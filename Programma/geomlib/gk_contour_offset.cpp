#include "geomlib/gk_contour_offset.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_trim.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>

namespace {

void free_contours(GK_LIST* list)
{
    gk_list_free(list, gk_contour_free);
}

// The raw pieces of C offset by ax (C already turned so that the offset
// goes to its right), trimmed and assembled into L. False on allocation
// failure.
bool offset_pieces(GK_CONTOUR* C, double ax, double d, const GK_OFFSET_OPTIONS* options,
                   GK_LIST* L)
{
    GK_LIST* W = gk_list_new();
    GK_LIST* R = gk_list_new();
    bool ok = W && R;
    GK_LIST* pieces = nullptr;
    if (ok) {
        GK_LIST* copies = gk_offset_copy_edges(C, ax, options ? options->markers : nullptr, W);
        pieces = copies ? gk_offset_split_at_corners(C, copies, ax, W, R) : nullptr;
        pieces = pieces ? gk_offset_edges(pieces, ax, options, R) : nullptr;
        ok = pieces != nullptr;
    }
    if (ok && options && options->markers && d > 0.0)
        ok = gk_offset_join_variable(pieces, C->closed != 0, ax, options, R);
    ok = ok && gk_offset_trim(C, ax, options, pieces) && gk_offset_merge_results(pieces, L);
    free_contours(pieces);
    gk_offset_marker_list_free(W);
    gk_offset_marker_list_free(R);
    return ok;
}

// Keeps the valid results appended after `before`, cleaned and marked as
// offsets of C; frees the others.
void finish_results(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, bool reversed,
                    GK_LIST* L, GK_NODE* before)
{
    const double t = 100.0 * gk_get_tolerance();
    GK_NODE* n = before ? before->next : L->first;
    while (n) {
        GK_NODE* next = n->next;
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        if (gk_offset_result_is_valid(C, c, x, options)) {
            gk_contour_clean(c, t);
            c->origin = C->origin ? C->origin : C;
            c->flags |= C->flags;
            if (reversed)
                gk_contour_reverse(c);
        } else {
            gk_contour_free(c);
            gk_list_remove(L, n);
        }
        n = next;
    }
}

// Moves every contour of `from` to `to` as a set of its own.
bool open_results_as_sets(GK_LIST* from, GK_LIST* to, bool keep)
{
    GK_NODE* n = from->first;
    while (n) {
        GK_NODE* next = n->next;
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        if (!c->closed) {
            gk_list_remove(from, n);
            GK_CONTOUR_SET* set = keep ? gk_contour_set_from_contour(c) : nullptr;
            if (!set || !gk_list_append(to, set)) {
                if (set)
                    gk_contour_set_free(set);
                else
                    gk_contour_free(c);
                if (keep)
                    return false;
            }
        }
        n = next;
    }
    return true;
}

}  // namespace

GK_LIST* gk_contour_offset(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* L)
{
    if (!C || !C->edges || !std::isfinite(x))
        return nullptr;
    const double tol = gk_get_tolerance();
    gk_contour_clean(C, 100.0 * tol);
    GK_LIST* list = L ? L : gk_list_new();
    if (!list)
        return nullptr;
    if (C->edges->count == 0)
        return list;
    const double d = gk_offset_effective_distance(x, options);
    if (std::fabs(d) <= tol) {
        GK_CONTOUR* copy = gk_contour_copy_range(C, nullptr, nullptr);
        if (copy && gk_list_append(list, copy))
            return list;
        gk_contour_free(copy);
        if (!L)
            gk_list_delete(list);
        return nullptr;
    }
    const bool reversed = d < 0.0;
    if (reversed)
        gk_contour_reverse(C);
    GK_NODE* before = list->last;
    const bool ok = offset_pieces(C, std::fabs(x), d, options, list);
    if (reversed)
        gk_contour_reverse(C);
    finish_results(C, x, options, reversed, list, before);
    if (ok)
        return list;
    if (!L)
        free_contours(list);
    return nullptr;
}

GK_LIST* gk_contour_set_offset(GK_CONTOUR_SET* set, double x, const GK_OFFSET_OPTIONS* options,
                               GK_LIST* R)
{
    if (!set || !set->contours || set->contours->count == 0 || !std::isfinite(x))
        return nullptr;
    GK_LIST* K = gk_list_new();
    GK_LIST* I = gk_list_new();
    GK_LIST* scratch = gk_list_new();
    GK_LIST* out = R ? R : gk_list_new();
    GK_LIST* trimmed = nullptr;
    bool ok = K && I && scratch && out;
    for (GK_NODE* n = set->contours->first; n && ok; n = n->next) {
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        double dist = x;
        gk_offset_distance_for(options, c, x, &dist);
        ok = gk_contour_offset(c, dist, options, scratch) != nullptr;
        while (scratch->count > 0) {
            auto* r = static_cast<GK_CONTOUR*>(gk_list_remove_first(scratch));
            const bool kept = n == set->contours->first || gk_contour_orientation(r) == GK_ORIENT_CW;
            if (!gk_list_append(kept ? K : I, r)) {
                gk_contour_free(r);
                ok = false;
            }
        }
    }
    if (ok)
        ok = (trimmed = gk_offset_trim_contours(K, nullptr)) != nullptr;
    if (ok) {
        const auto* outer = static_cast<GK_CONTOUR*>(set->contours->first->data);
        ok = open_results_as_sets(trimmed, out, !outer->closed);
    }
    if (ok)
        ok = gk_contour_list_to_sets(trimmed, out) && gk_contour_list_to_sets(I, out);
    free_contours(trimmed);
    free_contours(K);
    free_contours(I);
    free_contours(scratch);
    if (ok)
        return out;
    if (!R)
        gk_list_free(out, gk_contour_set_free);
    return nullptr;
}
