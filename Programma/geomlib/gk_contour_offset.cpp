#include "geomlib/gk_contour_offset.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_edge_index.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_offset_corner_join.h"
#include "geomlib/gk_offset_direct_loop.h"
#include "geomlib/gk_offset_simple_loop.h"
#include "geomlib/gk_offset_trim.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_set_trim.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

void free_contours(GK_LIST* list)
{
    gk_list_free(list, gk_contour_free);
}

struct MarkerListFree {
    void operator()(GK_LIST* markers) const { gk_offset_marker_list_free(markers); }
};

// How an offset was made: the general way, as one loop that needed no
// trim, or from the pieces the one-pass offset builds.
enum class Way { General, Loop, Direct };

// Frees the results appended after `before`.
void drop_results(GK_LIST* L, GK_NODE* before)
{
    while (GK_NODE* n = before ? before->next : L->first) {
        gk_contour_free(static_cast<GK_CONTOUR*>(n->data));
        gk_list_remove(L, n);
    }
}

// Whether the offset may be built in one pass: one distance all round a
// closed contour, with rounded corners.
bool may_loop(const GK_CONTOUR* C, const GK_OFFSET_OPTIONS* options)
{
    return C->closed && (!options || ((!options->markers || options->markers->count == 0) &&
                                      options->corner_mode == GK_OFFSET_ROUND));
}

// The raw pieces of C offset by ax (C already turned so that the offset
// goes to its right), trimmed and assembled into L; or, when `direct`
// allows it and they close into a loop that crosses nothing, that loop. The
// pieces come from the one-pass offset when it allows and can build them.
// False on allocation failure or when the trim reached its cap.
bool offset_pieces(GK_CONTOUR* C, double ax, double d, const GK_OFFSET_OPTIONS* options,
                   bool direct, GK_LIST* L, Way* way)
{
    *way = Way::General;
    // What the work holds is freed with it when it throws.
    if (direct) {
        if (GkContourPtr loop{gk_offset_direct_loop(C, ax)}) {
            if (gk_offset_close_simple_loop(C, loop.get(), ax) && gk_list_append(L, loop.get())) {
                loop.release();
                *way = Way::Loop;
                return true;
            }
        }
        if (const GkContourList pieces{gk_offset_direct_pieces(C, ax)}) {
            *way = Way::Direct;
            return gk_offset_trim(C, ax, options, pieces.get()) &&
                   gk_offset_merge_results(pieces.get(), L);
        }
    }
    const std::unique_ptr<GK_LIST, MarkerListFree> W(gk_list_new());
    const std::unique_ptr<GK_LIST, MarkerListFree> R(gk_list_new());
    bool ok = W && R;
    GkContourList pieces;
    if (ok) {
        GK_LIST* copies =
            gk_offset_copy_edges(C, ax, options ? options->markers : nullptr, W.get());
        GK_LIST* split = copies ? gk_offset_split_at_corners(C, copies, ax, W.get(), R.get())
                                : nullptr;
        pieces.reset(split ? gk_offset_edges(split, ax, options, R.get()) : nullptr);
        ok = pieces != nullptr;
    }
    const bool variable = options && options->markers && options->markers->count > 0;
    if (ok && variable && d > 0.0)
        ok = gk_offset_join_variable(pieces.get(), C->closed != 0, ax, options, R.get());
    if (ok && !variable)
        gk_offset_join_concave_corners(pieces.get(), ax);
    auto* only = ok && pieces->count == 1 ? static_cast<GK_CONTOUR*>(pieces->first->data) : nullptr;
    const bool looped = only && direct && gk_offset_close_simple_loop(C, only, ax);
    if (looped) {
        *way = Way::Loop;
        ok = gk_list_append(L, only) != nullptr;
        if (ok)
            gk_list_remove_first(pieces.get());
        return ok;
    }
    return ok && gk_offset_trim(C, ax, options, pieces.get()) &&
           gk_offset_merge_results(pieces.get(), L);
}

// Keeps the valid results appended after `before` (all of them when they
// were `checked` already), cleaned and marked as offsets of C; frees the
// others. Gives the number of those that were part of the offset all the
// same (a stretch at the distance that did not close): what the work lost.
// The rest is debris of the trim.
int32_t finish_results(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, bool reversed,
                       GK_LIST* L, GK_NODE* before, bool checked)
{
    const double t = 100.0 * gk_get_tolerance();
    const GkEdgeIndexScope index(C);
    int32_t lost = 0;
    GK_NODE* n = before ? before->next : L->first;
    while (n) {
        GK_NODE* next = n->next;
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        if (checked || gk_offset_result_is_valid(C, c, x, options)) {
            // A checked loop was built with its edges meeting exactly.
            if (checked)
                gk_contour_clean_joined(c, t);
            else
                gk_contour_clean(c, t);
            c->origin = C->origin ? C->origin : C;
            c->flags |= C->flags;
            if (reversed)
                gk_contour_reverse(c);
        } else {
            if (gk_offset_result_at_distance(C, c, x, options))
                ++lost;
            gk_contour_free(c);
            gk_list_remove(L, n);
        }
        n = next;
    }
    return lost;
}

// --- Whether a contour may vanish --------------------------------------------------------

// What bounds the band along a closed boundary: its length and how much it
// turns in all, at corners and along arcs.
struct Band {
    double area = 0.0;
    double length = 0.0;
    double turning = 0.0;
    bool bounded = true;  // false when a spline edge leaves the turning unknown
};

double turn_between(const GK_EDGE* a, const GK_EDGE* b)
{
    GK_POINT u{}, v{};
    if (!gk_edge_end_tangent(a, &u) || !gk_edge_start_tangent(b, &v) ||
        !gk_vector_normalize(&u, &u) || !gk_vector_normalize(&v, &v))
        return 0.0;
    return std::acos(std::clamp(gk_vector_dot(&u, &v), -1.0, 1.0));
}

void add_band(const GK_CONTOUR* c, Band& band)
{
    band.area += gk_contour_area(c);
    band.length += gk_contour_length_between(c, nullptr, nullptr);
    for (GK_NODE* n = c->edges->first; n; n = n->next) {
        const auto* e = static_cast<const GK_EDGE*>(n->data);
        const GK_NODE* next = n->next ? n->next : c->edges->first;
        band.turning += turn_between(e, static_cast<const GK_EDGE*>(next->data));
        double sweep = 0.0;
        if (e->curve->tag == GK_TAG_ARC && gk_arc_get_sweep(e->curve, &sweep))
            band.turning += std::fabs(sweep);
        else if (e->curve->tag != GK_TAG_LINE && e->curve->tag != GK_TAG_CORNER)
            band.bounded = false;
    }
}

// Every point of a region that vanishes when shrunk by |d| lies within |d|
// of its boundary; that band covers at most |d| times the length plus a
// sector of d^2/2 per radian the boundary turns.
bool may_vanish(const Band& band, double d)
{
    if (!band.bounded)
        return true;
    const double reach = std::fabs(d) * band.length + d * d * band.turning / 2.0;
    return std::fabs(band.area) <= reach * (1.0 + GK_ROUNDING_SLACK) + gk_get_tolerance();
}

// Whether offsetting C by d shrinks the loop it bounds.
bool shrinks(const GK_CONTOUR* C, double d)
{
    const int32_t orientation = gk_contour_orientation(C);
    return orientation == GK_ORIENT_NONE || (orientation == GK_ORIENT_CCW) == (d < 0.0);
}

GK_STATUS empty_status(const GK_CONTOUR* C, double d)
{
    if (!C->closed || !shrinks(C, d))
        return GK_STATUS_FAILED;
    Band band;
    add_band(C, band);
    return may_vanish(band, d) ? GK_STATUS_VANISHED : GK_STATUS_FAILED;
}

GK_STATUS offset_status(const GK_CONTOUR* C, double d, bool ok, int32_t lost, bool kept)
{
    if (!ok)
        return gk_crossing_cap_reached() ? GK_STATUS_CAP_REACHED : GK_STATUS_NO_MEMORY;
    if (lost > 0)
        return GK_STATUS_FAILED;
    return kept ? GK_STATUS_DONE : empty_status(C, d);
}

// --- Sets ----------------------------------------------------------------------------------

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

// The results of the set's contours trimmed against each other. A lone
// closed loop offset from a lone contour was trimmed by its own offset and
// is taken over as it is; K is left empty then.
GK_LIST* trim_results(const GK_CONTOUR_SET* set, GK_LIST*& K)
{
    const auto* only = K->count == 1 ? static_cast<const GK_CONTOUR*>(K->first->data) : nullptr;
    if (set->contours->count != 1 || !only || !only->closed)
        return gk_offset_trim_contours(K, nullptr);
    GK_LIST* empty = gk_list_new();
    if (!empty)
        return nullptr;
    GK_LIST* taken = K;
    K = empty;
    return taken;
}

// A set gives nothing: vanished when the region shrinks and is narrow
// enough for it.
GK_STATUS empty_set_status(const GK_CONTOUR_SET* set, double d)
{
    const auto* outer = static_cast<const GK_CONTOUR*>(set->contours->first->data);
    if (!outer->closed || d >= 0.0)
        return GK_STATUS_FAILED;
    Band band;
    for (GK_NODE* n = set->contours->first; n; n = n->next)
        add_band(static_cast<const GK_CONTOUR*>(n->data), band);
    return may_vanish(band, d) ? GK_STATUS_VANISHED : GK_STATUS_FAILED;
}

// offset_pieces on C turned so that the offset goes to its right.
bool offset_turned(GK_CONTOUR* C, double x, double d, const GK_OFFSET_OPTIONS* options,
                   bool direct, GK_LIST* L, Way* way)
{
    if (d < 0.0)
        gk_contour_reverse(C);
    const bool ok = offset_pieces(C, std::fabs(x), d, options, direct, L, way);
    if (d < 0.0)
        gk_contour_reverse(C);
    return ok;
}

// Whether the loop appended after `before` is the offset; frees it when not.
bool loop_is_valid(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* L,
                   GK_NODE* before)
{
    GK_NODE* n = before ? before->next : L->first;
    if (gk_offset_result_is_valid(C, static_cast<GK_CONTOUR*>(n->data), x, options))
        return true;
    gk_contour_free(static_cast<GK_CONTOUR*>(n->data));
    gk_list_remove(L, n);
    return false;
}

GK_LIST* offset_contour(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* L,
                        GK_STATUS* status)
{
    if (!C || !C->edges || !std::isfinite(x) || !gk_contour_is_finite(C)) {
        gk_status_set(status, C && C->edges ? GK_STATUS_NON_FINITE : GK_STATUS_FAILED);
        return nullptr;
    }
    const double tol = gk_get_tolerance();
    gk_contour_clean(C, 100.0 * tol);
    // A list made here goes with the work when it fails.
    GkContourList made(L ? nullptr : gk_list_new());
    GK_LIST* list = L ? L : made.get();
    if (!list) {
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return nullptr;
    }
    if (C->edges->count == 0) {
        gk_status_set(status, GK_STATUS_VANISHED);
        made.release();
        return list;
    }
    const double d = gk_offset_effective_distance(x, options);
    if (std::fabs(d) <= tol) {
        GkContourPtr copy(gk_contour_copy_range(C, nullptr, nullptr));
        if (copy && gk_list_append(list, copy.get())) {
            copy.release();
            gk_status_set(status, GK_STATUS_DONE);
            made.release();
            return list;
        }
        gk_status_set(status, GK_STATUS_NO_MEMORY);
        return nullptr;
    }
    const bool reversed = d < 0.0;
    // C stays as it is throughout unless it is turned round for the work:
    // then the trim and the results each need its index in their order.
    std::optional<GkEdgeIndexScope> index;
    if (!reversed)
        index.emplace(C);
    GK_NODE* before = list->last;
    Way way = Way::General;
    bool ok = offset_turned(C, x, d, options, may_loop(C, options), list, &way);
    if (ok && way == Way::Loop && !loop_is_valid(C, x, options, list, before))
        ok = offset_turned(C, x, d, options, false, list, &way);
    int32_t lost = finish_results(C, x, options, reversed, list, before, ok && way == Way::Loop);
    bool kept = before ? before->next != nullptr : list->first != nullptr;
    // The trim of the one-pass pieces settles their corners a little
    // differently from the general way; where it keeps nothing or loses a
    // stretch, the general way has the last word.
    if (way == Way::Direct && (!ok || lost > 0 || !kept)) {
        drop_results(list, before);
        ok = offset_turned(C, x, d, options, false, list, &way);
        lost = finish_results(C, x, options, reversed, list, before, false);
        kept = before ? before->next != nullptr : list->first != nullptr;
    }
    gk_status_set(status, offset_status(C, d, ok, lost, kept));
    if (!ok)
        return nullptr;
    made.release();
    return list;
}

GK_LIST* offset_set(GK_CONTOUR_SET* set, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* R,
                    GK_STATUS* status)
{
    if (!set || !set->contours || set->contours->count == 0 || !std::isfinite(x) ||
        !gk_contour_set_is_finite(set)) {
        gk_status_set(status, set && set->contours && set->contours->count > 0
                                  ? GK_STATUS_NON_FINITE
                                  : GK_STATUS_FAILED);
        return nullptr;
    }
    GK_LIST* K = gk_list_new();
    GK_LIST* I = gk_list_new();
    GK_LIST* scratch = gk_list_new();
    GK_LIST* out = R ? R : gk_list_new();
    GK_LIST* trimmed = nullptr;
    bool ok = K && I && scratch && out;
    GK_STATUS worst = GK_STATUS_DONE;
    for (GK_NODE* n = set->contours->first; n && ok; n = n->next) {
        auto* c = static_cast<GK_CONTOUR*>(n->data);
        double dist = x;
        gk_offset_distance_for(options, c, x, &dist);
        GK_STATUS own = GK_STATUS_DONE;
        ok = gk_contour_offset(c, dist, options, scratch, &own) != nullptr;
        if (!gk_status_succeeded(own))
            worst = own;
        while (scratch->count > 0) {
            auto* r = static_cast<GK_CONTOUR*>(gk_list_remove_first(scratch));
            const bool kept =
                n == set->contours->first || gk_contour_orientation(r) == GK_ORIENT_CW;
            if (!gk_list_append(kept ? K : I, r)) {
                gk_contour_free(r);
                ok = false;
            }
        }
    }
    if (ok)
        ok = (trimmed = trim_results(set, K)) != nullptr;
    if (ok) {
        const auto* outer = static_cast<GK_CONTOUR*>(set->contours->first->data);
        ok = open_results_as_sets(trimmed, out, !outer->closed);
    }
    GK_NODE* before = out ? out->last : nullptr;
    if (ok)
        ok = gk_contour_list_to_sets(trimmed, out) && gk_contour_list_to_sets(I, out);
    free_contours(trimmed);
    free_contours(K);
    free_contours(I);
    free_contours(scratch);
    if (!ok) {
        gk_status_set(status, gk_status_succeeded(worst) ? GK_STATUS_NO_MEMORY : worst);
        if (!R)
            gk_list_free(out, gk_contour_set_free);
        return nullptr;
    }
    const bool none = before ? !before->next : !out->first;
    gk_status_set(status, !gk_status_succeeded(worst) ? worst
                          : none                      ? empty_set_status(set, x)
                                                      : GK_STATUS_DONE);
    return out;
}

// Out of memory on the way gives null and says so.
template <typename Work>
GK_LIST* guarded(GK_STATUS* status, Work&& work)
{
    GK_LIST* result = gk_guarded<GK_LIST*>(nullptr, work);
    if (!result && status && *status == GK_STATUS_DONE)
        *status = GK_STATUS_NO_MEMORY;
    return result;
}

}  // namespace

GK_LIST* gk_contour_offset(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* L,
                           GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_DONE);
    return guarded(status, [&] { return offset_contour(C, x, options, L, status); });
}

GK_LIST* gk_contour_set_offset(GK_CONTOUR_SET* set, double x, const GK_OFFSET_OPTIONS* options,
                               GK_LIST* R, GK_STATUS* status)
{
    gk_status_set(status, GK_STATUS_DONE);
    return guarded(status, [&] { return offset_set(set, x, options, R, status); });
}
