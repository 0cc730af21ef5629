// Contour records: construction, copy and release of sets, contours and
// edges, the offset options with their markers, and the edge and contour
// queries every contour operation is built on.

#include "geomlib/gk_contour.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The edge cell cache: no parked slots, only the live count.
thread_local void** edge_cache = nullptr;
// One count per thread: taking and giving back cells touches the counter of the thread that does
// it, so an edge should be released on the thread that made it for the count to balance.
thread_local int32_t edge_live = 0;

GK_EDGE* edge_cell()
{
    return static_cast<GK_EDGE*>(gk_cache_take(&edge_cache, 0, &edge_live, sizeof(GK_EDGE)));
}

// Gives back the cell alone. The curve has to be freed or handed on first, since its pointer goes
// with the cell.
void edge_cell_give(GK_EDGE* edge)
{
    gk_cache_give(edge, &edge_cache, 0, &edge_live, nullptr, sizeof(GK_EDGE));
}

// For plain records where all-zero bytes mean null pointers, zero counts and cleared flags. Null
// when the allocation fails.
template <typename T>
T* zeroed()
{
    T* p = static_cast<T*>(gk_mem_alloc(sizeof(T)));
    if (p)
        std::memset(p, 0, sizeof(T));
    return p;
}

// Null for a missing node and also for a node that carries no data, so one test by the caller
// covers both.
GK_EDGE* edge_at(const GK_NODE* node)
{
    return node ? static_cast<GK_EDGE*>(node->data) : nullptr;
}

// Finds the edge by searching the owner's list. Having an owner is not enough: a fresh
// gk_edge_copy names its source's owner without being in that list, and gives null here.
GK_NODE* node_of(const GK_EDGE* edge)
{
    if (!edge || !edge->owner)
        return nullptr;
    return gk_list_find(edge->owner->edges, edge);
}

// Tested per axis, so the region is a square: with a tolerance of 0.01, an offset of (0.009,
// 0.009) agrees although the distance is about 0.0127.
bool agree(const GK_POINT& a, const GK_POINT& b)
{
    const double tol = gk_get_tolerance();
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

GK_POINT negated(const GK_POINT& v)
{
    return GK_POINT{-v.x, -v.y};
}

void free_crossings(GK_LIST* crossings)
{
    gk_list_free(crossings, gk_mem_free);
}

// Deep release: gk_contour_free takes the edges and their curves along with each contour.
void free_contour_list(GK_LIST* contours)
{
    gk_list_free(contours, gk_contour_free);
}

}  // namespace

// --- Sets ------------------------------------------------------------------------------

GK_CONTOUR_SET* gk_contour_set_new(GK_LIST* contours)
{
    GK_CONTOUR_SET* set = zeroed<GK_CONTOUR_SET>();
    if (!set)
        return nullptr;
    // The set adopts a list it is given. The failure below can then arise just for a list made
    // here, so when null is returned a passed list still belongs to the caller.
    set->contours = contours ? contours : gk_list_new();
    if (!set->contours) {
        gk_mem_free(set);
        return nullptr;
    }
    // Contours arriving from elsewhere, copies included, may still name another owner; this points
    // them at the new set.
    for (GK_NODE* n = set->contours->first; n; n = n->next)
        if (n->data)
            static_cast<GK_CONTOUR*>(n->data)->owner = set;
    return set;
}

// A null contour gives an empty set. On failure the contour is still the caller's: the temporary
// list is deleted without a destructor for its items.
GK_CONTOUR_SET* gk_contour_set_from_contour(GK_CONTOUR* contour)
{
    GK_LIST* list = gk_list_new();
    if (!list)
        return nullptr;
    if (contour && !gk_list_append(list, contour)) {
        gk_list_delete(list);
        return nullptr;
    }
    GK_CONTOUR_SET* set = gk_contour_set_new(list);
    if (!set)
        gk_list_delete(list);
    return set;
}

GK_CONTOUR_SET* gk_contour_set_copy(const GK_CONTOUR_SET* set)
{
    if (!set)
        return nullptr;
    GK_LIST* copies = gk_list_new();
    if (!copies)
        return nullptr;
    // A node without data makes gk_contour_copy_range return null, which fails the whole copy
    // instead of dropping the node.
    for (const GK_NODE* n = set->contours ? set->contours->first : nullptr; n; n = n->next) {
        GK_CONTOUR* copy =
            gk_contour_copy_range(static_cast<const GK_CONTOUR*>(n->data), nullptr, nullptr);
        if (!copy || !gk_list_append(copies, copy)) {
            // The copy that failed to append is in no list yet, so it is freed apart from those
            // already gathered.
            gk_contour_free(copy);
            free_contour_list(copies);
            return nullptr;
        }
    }
    GK_CONTOUR_SET* out = gk_contour_set_new(copies);
    if (!out) {
        free_contour_list(copies);
        return nullptr;
    }
    // Origins do not chain: if B is copied from A and C from B, C's origin is A. The pointer is a
    // reference and is not freed with the set.
    out->origin = set->origin ? set->origin : const_cast<GK_CONTOUR_SET*>(set);
    out->user = set->user;
    return out;
}

void gk_contour_set_free(GK_CONTOUR_SET* set)
{
    if (!set)
        return;
    free_contour_list(set->contours);
    gk_mem_free_sized(set, sizeof(GK_CONTOUR_SET));
}

// --- Contours --------------------------------------------------------------------------

GK_CONTOUR* gk_contour_new(GK_CONTOUR_SET* owner, GK_LIST* edges)
{
    GK_CONTOUR* contour = zeroed<GK_CONTOUR>();
    if (!contour)
        return nullptr;
    // As with sets, a list passed in is adopted on success and stays with the caller on failure.
    contour->edges = edges ? edges : gk_list_new();
    if (!contour->edges) {
        gk_mem_free(contour);
        return nullptr;
    }
    // Recorded as a back pointer; the contour is not added to the owner's list here.
    contour->owner = owner;
    for (GK_NODE* n = contour->edges->first; n; n = n->next)
        if (n->data)
            edge_at(n)->owner = contour;
    // Both read the edge list, so they must follow its adoption. With no edges the box keeps its
    // zeroed value and the contour counts as open.
    gk_contour_update_box(contour);
    gk_contour_update_closed(contour);
    return contour;
}

// Copies first to last, both included; null means the start or the end of the list. The walk runs
// forward and does not wrap round a closed contour. Crossings are not copied.
GK_CONTOUR* gk_contour_copy_range(const GK_CONTOUR* contour, const GK_EDGE* first,
                                  const GK_EDGE* last)
{
    if (!contour || !contour->edges)
        return nullptr;
    GK_NODE* from = first ? gk_list_find(contour->edges, first) : contour->edges->first;
    if (first && !from)
        return nullptr;
    // Checked before anything is allocated, so an edge from another contour is refused with
    // nothing to undo.
    if (last && !gk_list_find(contour->edges, last))
        return nullptr;
    GK_CONTOUR* copy = gk_contour_new(contour->owner, nullptr);
    if (!copy)
        return nullptr;
    copy->flags = contour->flags;
    copy->origin = contour->origin ? contour->origin : const_cast<GK_CONTOUR*>(contour);
    for (GK_NODE* n = from; n; n = n->next) {
        GK_EDGE* e = gk_edge_copy(edge_at(n));
        if (!e || !gk_list_append(copy->edges, e)) {
            gk_edge_free(e);
            gk_contour_free(copy);
            return nullptr;
        }
        // gk_edge_copy keeps the source's owner; without this, gk_edge_next and gk_edge_prev would
        // search the wrong list.
        e->owner = copy;
        // Tested after the append, which is what makes last part of the copy.
        if (edge_at(n) == last)
            break;
    }
    // gk_contour_new worked these out for an empty list. They also cannot be taken from the
    // source, as a part of a closed contour may be open.
    gk_contour_update_box(copy);
    gk_contour_update_closed(copy);
    return copy;
}

// Does not unlink the contour from its set, so a set that still lists it must drop that node.
void gk_contour_free(GK_CONTOUR* contour)
{
    if (!contour)
        return;
    gk_list_free(contour->edges, gk_edge_free);
    free_crossings(contour->crossings);
    gk_mem_free_sized(contour, sizeof(GK_CONTOUR));
}

// --- Edges -----------------------------------------------------------------------------

GK_EDGE* gk_edge_new(GK_CONTOUR* owner, GK_CURVE* curve, int32_t direction)
{
    GK_EDGE* edge = edge_cell();
    if (!edge)
        return nullptr;
    // The cell comes from a cache and its contents are not relied on; clearing it also sets the
    // origin, flags and corner to zero.
    std::memset(edge, 0, sizeof(GK_EDGE));
    // The edge is not appended to the owner's list. It takes the curve, but when null is returned
    // above the curve stays with the caller.
    edge->owner = owner;
    edge->curve = curve;
    edge->direction = direction;
    return edge;
}

GK_EDGE* gk_edge_copy(const GK_EDGE* edge)
{
    if (!edge)
        return nullptr;
    GK_CURVE* curve = nullptr;
    // An edge without a curve is copied as such, so a null copy is a failure only when there was a
    // curve to copy.
    if (edge->curve) {
        curve = gk_curve_copy(edge->curve);
        if (!curve)
            return nullptr;
    }
    GK_EDGE* copy = gk_edge_new(edge->owner, curve, edge->direction);
    if (!copy) {
        gk_curve_free(curve);
        return nullptr;
    }
    copy->origin = edge->origin ? edge->origin : const_cast<GK_EDGE*>(edge);
    copy->flags = edge->flags;
    copy->corner = edge->corner;
    std::memcpy(copy->reserved, edge->reserved, sizeof(copy->reserved));
    return copy;
}

// The limits run in the edge's direction and a null one keeps the present limit. Null is returned
// when the curve refuses the limits or when the remaining range is no wider than the unit scale,
// even for a whole copy.
GK_EDGE* gk_edge_copy_trimmed(const GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end)
{
    if (!edge || !edge->curve)
        return nullptr;
    GK_EDGE* copy = gk_edge_copy(edge);
    if (!copy)
        return nullptr;
    // A whole copy keeps the limits, and so the box, it was copied with.
    if (((start || end) && !gk_edge_set_limits(copy, start, end)) ||
        copy->curve->end.t - copy->curve->start.t <= gk_get_unit_scale()) {
        gk_edge_free(copy);
        return nullptr;
    }
    return copy;
}

void gk_edge_free(GK_EDGE* edge)
{
    if (!edge)
        return;
    gk_curve_free(edge->curve);
    edge_cell_give(edge);
}

// For when the curve passes to another holder: the edge goes, and whoever keeps the curve must
// free it.
void gk_edge_free_keep_curve(GK_EDGE* edge)
{
    if (edge)
        edge_cell_give(edge);
}

// Counts the calling thread's edges, not those of the whole process.
int32_t gk_edge_live_count()
{
    return edge_live;
}

// --- Offset options and markers --------------------------------------------------------

GK_OFFSET_OPTIONS* gk_offset_options_new()
{
    return zeroed<GK_OFFSET_OPTIONS>();
}

// Null options are created on the spot, so the caller must go on with the returned pointer; it is
// null if that allocation failed.
GK_OFFSET_OPTIONS* gk_offset_options_set_corner_mode(GK_OFFSET_OPTIONS* options, int32_t mode)
{
    if (!options)
        options = gk_offset_options_new();
    if (options)
        options->corner_mode = mode;
    return options;
}

void gk_offset_options_free(GK_OFFSET_OPTIONS* options)
{
    if (!options)
        return;
    // Releases the markers but not the elements they refer to, which a marker does not own.
    gk_list_free(options->markers, gk_offset_marker_free);
    gk_mem_free(options);
}

GK_OFFSET_MARKER* gk_offset_marker_new(void* element, const GK_POINT* point, double distance)
{
    GK_OFFSET_MARKER* marker = zeroed<GK_OFFSET_MARKER>();
    if (!marker)
        return nullptr;
    marker->element = element;
    // The element takes precedence: when both are given the point is ignored and stays zero.
    if (!element && point)
        marker->point = *point;
    marker->distance = distance;
    return marker;
}

void gk_offset_marker_free(GK_OFFSET_MARKER* marker)
{
    gk_mem_free(marker);
}

// --- Edge queries ----------------------------------------------------------------------

namespace {

// The edge's start (or, `at_end`, its end), in the edge's direction.
bool edge_end_eval(const GK_EDGE* edge, bool at_end, GK_POINT* point, GK_POINT* tangent)
{
    if (!edge || !edge->curve)
        return false;
    const bool reversed = edge->direction < 0;
    const GK_CURVE* c = edge->curve;
    // The two flags cancel out: the start of a forward edge and the end of a reversed one both
    // read the curve's start; the other two cases read its end.
    if (!gk_curve_eval(c, at_end != reversed ? &c->end : &c->start, point, tangent))
        return false;
    // A reversed edge runs against its curve, so the derivative changes sign while the point does
    // not.
    if (tangent && reversed)
        *tangent = negated(*tangent);
    return true;
}

}  // namespace

bool gk_edge_start_eval(const GK_EDGE* edge, GK_POINT* point, GK_POINT* tangent)
{
    return edge_end_eval(edge, false, point, tangent);
}

bool gk_edge_end_eval(const GK_EDGE* edge, GK_POINT* point, GK_POINT* tangent)
{
    return edge_end_eval(edge, true, point, tangent);
}

bool gk_edge_start_point(const GK_EDGE* edge, GK_POINT* point)
{
    return gk_edge_start_eval(edge, point, nullptr);
}

bool gk_edge_end_point(const GK_EDGE* edge, GK_POINT* point)
{
    return gk_edge_end_eval(edge, point, nullptr);
}

bool gk_edge_start_tangent(const GK_EDGE* edge, GK_POINT* tangent)
{
    return gk_edge_start_eval(edge, nullptr, tangent);
}

bool gk_edge_end_tangent(const GK_EDGE* edge, GK_POINT* tangent)
{
    return gk_edge_end_eval(edge, nullptr, tangent);
}

// The position is a parameter of the curve itself and is not mirrored for a reversed edge; the
// direction affects the tangent alone.
bool gk_edge_eval(const GK_EDGE* edge, const GK_PARAM* position, GK_POINT* point,
                  GK_POINT* tangent)
{
    if (!edge || !edge->curve || !position)
        return false;
    if (!gk_curve_eval(edge->curve, position, point, tangent))
        return false;
    if (tangent && edge->direction < 0)
        *tangent = negated(*tangent);
    return true;
}

bool gk_edge_point_at(const GK_EDGE* edge, const GK_PARAM* position, GK_POINT* point)
{
    return gk_edge_eval(edge, position, point, nullptr);
}

bool gk_edge_tangent_at(const GK_EDGE* edge, const GK_PARAM* position, GK_POINT* tangent)
{
    return gk_edge_eval(edge, position, nullptr, tangent);
}

bool gk_edge_mid_point(const GK_EDGE* edge, GK_POINT* point)
{
    // The cast is harmless to the edge: its pointer is stored just in a location, and none is
    // asked for.
    return gk_edge_mid_location(const_cast<GK_EDGE*>(edge), point, nullptr);
}

bool gk_edge_point_at_mean(const GK_EDGE* e, const GK_PARAM& a, const GK_PARAM& b, GK_POINT* out)
{
    // The mean is taken in t, so 1.0 and 2.5 give 1.75. The span 0 is a placeholder until
    // gk_curve_param_span sets it for that t. The edge must not be null, as its curve is read
    // before any check.
    GK_PARAM m{(a.t + b.t) / 2, 0};
    gk_curve_param_span(e->curve, &m);
    return gk_edge_point_at(e, &m, out);
}

bool gk_edge_mid_location(GK_EDGE* edge, GK_POINT* point, GK_LOCATION* location)
{
    if (!edge || !edge->curve)
        return false;
    // The middle of the parameter range, not of the length: limits 2 and 5 give 3.5. It is the
    // same for both directions, so the direction is not consulted.
    GK_PARAM mid{0.5 * (edge->curve->start.t + edge->curve->end.t), edge->curve->start.span};
    gk_curve_param_span(edge->curve, &mid);
    if (!gk_curve_point_at(edge->curve, &mid, point))
        return false;
    if (location)
        *location = GK_LOCATION{edge, mid};
    return true;
}

bool gk_edge_is_closed(const GK_EDGE* edge)
{
    return edge && edge->curve && gk_curve_is_closed(edge->curve);
}

GK_EDGE* gk_edge_prev(const GK_EDGE* edge)
{
    GK_NODE* n = node_of(edge);
    if (!n)
        return nullptr;
    if (n->prev)
        return edge_at(n->prev);
    // Wraps round in a closed contour, where a lone edge is its own neighbour; in an open one the
    // first edge has none before it.
    return edge->owner->closed ? edge_at(edge->owner->edges->last) : nullptr;
}

GK_EDGE* gk_edge_next(const GK_EDGE* edge)
{
    GK_NODE* n = node_of(edge);
    if (!n)
        return nullptr;
    if (n->next)
        return edge_at(n->next);
    return edge->owner->closed ? edge_at(edge->owner->edges->first) : nullptr;
}

bool gk_edge_set_limits(GK_EDGE* edge, const GK_PARAM* start, const GK_PARAM* end)
{
    if (!edge || !edge->curve)
        return false;
    // The pointers are swapped before the defaults are filled in, so a null moves with its side.
    // On a reversed edge over 0..1, start 0.8 and a null end become curve limits 0..0.8.
    if (edge->direction < 0)
        std::swap(start, end);
    // Taken by value, so the arguments may point at the curve's own limits. The contour's box and
    // closed flag are not refreshed by this call.
    GK_PARAM s = start ? *start : edge->curve->start;
    GK_PARAM e = end ? *end : edge->curve->end;
    return gk_curve_set_limits(edge->curve, &s, &e) != nullptr;
}

bool gk_edge_replace_curve(GK_EDGE* edge, GK_CURVE* curve)
{
    if (!edge || !curve)
        return false;
    // Without this test the curve would be freed below and then stored again.
    if (edge->curve == curve)
        return true;
    // Must come before the old curve is freed, since its user word is read here. From here on the
    // edge owns the new curve; on a false return it stays with the caller.
    gk_curve_copy_user_word(edge->curve, curve);
    gk_curve_free(edge->curve);
    edge->curve = curve;
    return true;
}

// --- Contour queries -------------------------------------------------------------------

GK_EDGE* gk_contour_first_edge(const GK_CONTOUR* contour)
{
    return contour && contour->edges ? edge_at(contour->edges->first) : nullptr;
}

GK_EDGE* gk_contour_last_edge(const GK_CONTOUR* contour)
{
    return contour && contour->edges ? edge_at(contour->edges->last) : nullptr;
}

// One shared bit is enough to skip an edge: with mask 6, flags 2 is passed over and flags 1 is
// accepted. A mask of 0 gives the first edge present.
GK_EDGE* gk_contour_first_edge_without(const GK_CONTOUR* contour, uint32_t mask)
{
    for (GK_NODE* n = contour && contour->edges ? contour->edges->first : nullptr; n; n = n->next)
        if (edge_at(n) && !(edge_at(n)->flags & mask))
            return edge_at(n);
    return nullptr;
}

GK_EDGE* gk_contour_last_edge_without(const GK_CONTOUR* contour, uint32_t mask)
{
    for (GK_NODE* n = contour && contour->edges ? contour->edges->last : nullptr; n; n = n->prev)
        if (edge_at(n) && !(edge_at(n)->flags & mask))
            return edge_at(n);
    return nullptr;
}

bool gk_contour_start_point(const GK_CONTOUR* contour, GK_POINT* point)
{
    return gk_edge_start_point(gk_contour_first_edge(contour), point);
}

bool gk_contour_end_point(const GK_CONTOUR* contour, GK_POINT* point)
{
    return gk_edge_end_point(gk_contour_last_edge(contour), point);
}

bool gk_contour_start_eval(const GK_CONTOUR* contour, GK_POINT* point, GK_POINT* tangent)
{
    return gk_edge_start_eval(gk_contour_first_edge(contour), point, tangent);
}

bool gk_contour_end_eval(const GK_CONTOUR* contour, GK_POINT* point, GK_POINT* tangent)
{
    return gk_edge_end_eval(gk_contour_last_edge(contour), point, tangent);
}

bool gk_contour_point_on(const GK_CONTOUR* contour, GK_POINT* point, GK_LOCATION* location)
{
    if (!contour || !contour->edges)
        return false;
    // Mid-points come first, which keeps the result away from the joints; an edge that cannot be
    // evaluated is passed over.
    for (GK_NODE* n = contour->edges->first; n; n = n->next)
        if (gk_edge_mid_location(edge_at(n), point, location))
            return true;
    GK_EDGE* first = gk_contour_first_edge(contour);
    if (!gk_edge_start_point(first, point))
        return false;
    // The start in the edge's direction, hence the curve's end when reversed. The successful
    // evaluation above has already shown that the edge and its curve exist.
    if (location)
        *location = GK_LOCATION{first, first->direction < 0 ? first->curve->end : first->curve->start};
    return true;
}

namespace {

// Compares the two outer ends and not the joints in between. An empty contour, or an end that
// cannot be evaluated, does not agree.
bool ends_agree(const GK_CONTOUR* contour)
{
    GK_POINT s{};
    GK_POINT e{};
    return gk_contour_start_point(contour, &s) && gk_contour_end_point(contour, &e) && agree(s, e);
}

// The union of the curve boxes; `box` when no edge has a curve.
GK_BOX edges_box(const GK_CONTOUR* contour, GK_BOX box)
{
    bool first = true;
    for (GK_NODE* n = contour->edges->first; n; n = n->next) {
        const GK_EDGE* e = edge_at(n);
        if (!e || !e->curve)
            continue;
        // The first curve's box replaces the passed one instead of merging with it; otherwise the
        // old extent would linger after edges shrink or go.
        if (first)
            box = e->curve->box;
        else
            gk_box_merge(&box, &e->curve->box);
        first = false;
    }
    return box;
}

}  // namespace

bool gk_contour_update_closed(GK_CONTOUR* contour)
{
    if (!contour)
        return false;
    contour->closed = ends_agree(contour);
    return contour->closed != 0;
}

// Relies on the boxes stored in the curves, so those must be up to date first.
void gk_contour_update_box(GK_CONTOUR* contour)
{
    if (!contour || !contour->edges)
        return;
    contour->box = edges_box(contour, contour->box);
}

bool gk_contour_is_current(const GK_CONTOUR* contour)
{
    if (!contour || !contour->edges)
        return false;
    const GK_BOX box = edges_box(contour, contour->box);
    // The boxes are compared byte for byte, without tolerance: even 0.0 against -0.0 counts as a
    // difference.
    return (contour->closed != 0) == ends_agree(contour) &&
           std::memcmp(&box, &contour->box, sizeof box) == 0;
}

// Nothing to examine counts as finite: a null contour, an empty one and edges without a curve all
// pass.
bool gk_contour_is_finite(const GK_CONTOUR* contour)
{
    for (GK_NODE* n = contour && contour->edges ? contour->edges->first : nullptr; n; n = n->next) {
        const auto* e = static_cast<const GK_EDGE*>(n->data);
        if (e && e->curve && !gk_curve_is_finite(e->curve))
            return false;
    }
    return true;
}

bool gk_contour_set_is_finite(const GK_CONTOUR_SET* set)
{
    for (GK_NODE* n = set && set->contours ? set->contours->first : nullptr; n; n = n->next)
        if (!gk_contour_is_finite(static_cast<const GK_CONTOUR*>(n->data)))
            return false;
    return true;
}

void gk_contour_reverse(GK_CONTOUR* contour)
{
    if (!contour || !contour->edges || !contour->edges->first)
        return;
    GK_LIST* edges = contour->edges;
    // The corner and reserved words of an edge describe the joint at its end. The old last edge
    // becomes the first one rewritten below, so its values are saved now. Each node must hold an
    // edge.
    const GK_EDGE* old_last = edge_at(edges->last);
    const int32_t closing_corner = old_last->corner;
    uint32_t closing_reserved[4];
    std::memcpy(closing_reserved, old_last->reserved, sizeof(closing_reserved));
    gk_list_reverse(edges);
    // Walking the other way turns a convex corner into a concave one and back; other codes are
    // kept.
    const auto swapped = [](int32_t code) {
        if (code == GK_CORNER_CONVEX)
            return GK_CORNER_CONCAVE;
        if (code == GK_CORNER_CONCAVE)
            return GK_CORNER_CONVEX;
        return code;
    };
    for (GK_NODE* n = edges->first; n; n = n->next) {
        GK_EDGE* e = edge_at(n);
        e->direction = -e->direction;
        const GK_EDGE* follower = n->next ? edge_at(n->next) : nullptr;
        // The follower has not been rewritten yet, so its old value is read. Corners a, b, c on
        // edges 0, 1, 2 become b, a, c on edges 2, 1, 0, before the convex and concave swap.
        e->corner = swapped(follower ? follower->corner : closing_corner);
        std::memcpy(e->reserved, follower ? follower->reserved : closing_reserved,
                    sizeof(e->reserved));
    }
    // Keeps the crossings in step with the new edge order. The closed flag and box are left as
    // they are: the curves are the same and the outer ends merely change places.
    gk_list_reverse(contour->crossings);
}
