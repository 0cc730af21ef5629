/*
 * Builds curves parallel to a record at a signed distance d: into another record, in place, as a
 * copy, or as pieces appended to a list. gk_curve_offset picks the way by tag. Lines, arcs and
 * corners go through gk_curve_offset_copy to gk_curve_offset_into, and a corner turns into an arc.
 * Polylines can yield several records. NURBS records keep their control points and add d to a
 * stored offset, except that gk_nurbs_offset_pieces gives order-2 splines new points. The list
 * functions return a count of appended records, and 0 when nothing could be made.
 */
#include "geomlib/gk_curve_offset.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_guard.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs_measure.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_pline_offset.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"

#include <cmath>
#include <vector>

namespace {

// A tag not named here counts as NURBS, matching the default branches of the other switches.
bool is_nurbs(const GK_CURVE* record)
{
    switch (record->tag) {
    case GK_TAG_LINE:
    case GK_TAG_ARC:
    case GK_TAG_PLINE:
    case GK_TAG_CORNER:
        return false;
    default:
        return true;
    }
}

// Takes over the record in either case: after false it has been freed and must not be touched
// again.
bool append_or_free(GK_LIST* list, GK_CURVE* record)
{
    if (gk_list_append(list, record))
        return true;
    gk_curve_free(record);
    return false;
}

bool offset_line(GK_CURVE* target, double d)
{
    auto* line = static_cast<GK_LINE*>(target->data);
    // A line of no length has no side to move to.
    if (!line || !gk_line_data_offset(line, d, line))
        return false;
    gk_curve_update_box(target);
    return true;
}

bool offset_arc(GK_CURVE* target, double d)
{
    auto* arc = static_cast<GK_ARC*>(target->data);
    if (!arc || !gk_arc_data_offset(arc, d, arc))
        return false;
    gk_curve_update_box(target);
    // An arc that shrinks to a degenerate one counts as failure although the target already holds
    // it, so the caller has to discard the target on false.
    return !arc->degenerate;
}

bool offset_corner(const GK_CURVE* source, double d, GK_CURVE* target)
{
    GK_ARC* arc = gk_arc_data_alloc();
    if (!arc)
        return false;
    const auto* corner = static_cast<const GK_CORNER*>(source->data);
    const bool made = gk_corner_data_offset(corner, d, arc);
    // The arc is attached before made is tested, so that on failure the target owns it and the
    // caller can free it from there.
    target->tag = GK_TAG_ARC;
    target->data = arc;
    target->start = {0.0, 0};
    target->end = {1.0, 0};
    if (!made)
        return false;
    gk_curve_update_box(target);
    const double tol = gk_get_tolerance();
    // An arc whose ends coincide within the tolerance on both axes is refused, as there is no gap
    // to bridge.
    return std::fabs(arc->x1 - arc->x0) > tol || std::fabs(arc->y1 - arc->y0) > tol;
}

bool offset_nurbs(GK_CURVE* target, double d)
{
    auto* nurbs = static_cast<GK_NURBS*>(target->data);
    if (!nurbs)
        return false;
    // Offsets add up: a record already at 2 and moved by 3 stands at 5, with its control points
    // unchanged.
    gk_nurbs_set_offset(nurbs, nurbs->offset + d);
    // The box is widened instead of recomputed, by |d| because a negative d only moves the curve
    // to the other side. It never shrinks here.
    gk_box_grow(&target->box, std::fabs(d));
    return true;
}

// Cartesian corner points of an order-2 spline's control polygon, as
// triples (x, y, w) for the run offset.
std::vector<double> polygon_of(const GK_NURBS* nurbs)
{
    std::vector<double> out(3 * static_cast<size_t>(nurbs->n));
    for (int32_t i = 0; i < nurbs->n; ++i) {
        const double* p = nurbs->points + 3 * i;
        // Points are stored multiplied by their weight, so (4, 6, 2) becomes the corner (2, 3)
        // with weight 2. Weights must not be zero.
        out[3 * i] = p[0] / p[2];
        out[3 * i + 1] = p[1] / p[2];
        out[3 * i + 2] = p[2];
    }
    return out;
}

bool polygon_closed(const std::vector<double>& pts, int32_t n)
{
    const double tol = gk_get_tolerance();
    return std::fabs(pts[0] - pts[3 * (n - 1)]) <= tol &&
           std::fabs(pts[1] - pts[3 * (n - 1) + 1]) <= tol;
}

// Offset of the closing vertex from the last and first segments' directions.
bool closing_corner(const std::vector<double>& pts, int32_t n, double d, GK_POINT* out)
{
    const GK_POINT p{pts[0], pts[1]};
    // The closing vertex is stored twice, as point 0 and point n - 1. For a square of 5 points the
    // directions run from point 3 to 4 and from point 0 to 1. When this function fails, the
    // polygon is treated as open.
    const GK_POINT last{pts[3 * (n - 1)] - pts[3 * (n - 2)], pts[3 * (n - 1) + 1] - pts[3 * (n - 2) + 1]};
    const GK_POINT first{pts[3] - pts[0], pts[4] - pts[1]};
    GK_POINT u;
    GK_POINT w;
    return gk_vector_normalize(&last, &u) && gk_vector_normalize(&first, &w) &&
           gk_vertex_offset(&p, &u, &w, d, out);
}

}  // namespace

bool gk_curve_offset_into(const GK_CURVE* source, double d, GK_CURVE* target)
{
    // Polylines are refused because their offset may fall into several pieces, which one target
    // cannot hold.
    if (!source || !target || !source->data || source->tag == GK_TAG_PLINE)
        return false;
    // A corner is not copied first, since its target receives arc data. That data replaces
    // target->data without freeing it, so the target must come in empty.
    if (source->tag == GK_TAG_CORNER) {
        target->box = source->box;
        target->user = source->user;
        return offset_corner(source, d, target);
    }
    gk_curve_copy_into(source, target);
    if (!target->data)
        return false;
    switch (source->tag) {
    case GK_TAG_LINE:
        return offset_line(target, d);
    case GK_TAG_ARC:
        return offset_arc(target, d);
    default:
        return offset_nurbs(target, d);
    }
}

bool gk_curve_offset_in_place(GK_CURVE* record, double d)
{
    if (!record || !record->data)
        return false;
    switch (record->tag) {
    case GK_TAG_LINE: {
        auto* line = static_cast<GK_LINE*>(record->data);
        // The work is done on a local copy and stored only on success, so a failed offset leaves
        // the record as it was.
        GK_LINE moved = *line;
        if (!gk_line_data_offset(&moved, d, &moved))
            return false;
        *line = moved;
        break;
    }
    case GK_TAG_ARC: {
        auto* arc = static_cast<GK_ARC*>(record->data);
        GK_ARC moved = *arc;
        if (!gk_arc_data_offset(&moved, d, &moved) || moved.degenerate)
            return false;
        *arc = moved;
        break;
    }
    case GK_TAG_CORNER: {
        // The arc is built in a temporary record. Only when it is complete is the corner's data
        // freed and replaced, together with tag, range and box.
        GK_CURVE arc{};
        if (!offset_corner(record, d, &arc)) {
            gk_arc_data_free(static_cast<GK_ARC*>(arc.data));
            return false;
        }
        gk_mem_free(record->data);
        record->tag = arc.tag;
        record->data = arc.data;
        record->start = arc.start;
        record->end = arc.end;
        record->box = arc.box;
        return true;
    }
    default:
        return false;
    }
    gk_curve_update_box(record);
    return true;
}

GK_CURVE* gk_curve_offset_copy(GK_CURVE* record, double d)
{
    if (!record)
        return nullptr;
    if (record->tag == GK_TAG_PLINE) {
        GK_LIST* pieces = gk_list_new();
        if (!pieces)
            return nullptr;
        GK_CURVE* one = nullptr;
        // Only an offset that stays in one piece can be returned. That piece is taken off the list
        // first, so freeing the list with its records does not destroy it.
        if (gk_pline_offset(record, d, pieces) == 1 && pieces->count == 1)
            one = static_cast<GK_CURVE*>(gk_list_remove_first(pieces));
        gk_list_free(pieces, gk_curve_free);
        return one;
    }
    GK_CURVE* out = gk_curve_new();
    if (!out)
        return nullptr;
    gk_curve_copy_user_word(record, out);
    if (!gk_curve_offset_into(record, d, out)) {
        // Frees whatever a failed offset left attached to the record as well.
        gk_curve_free(out);
        return nullptr;
    }
    return out;
}

int32_t gk_pline_offset(const GK_CURVE* record, double d, GK_LIST* list)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data || !list)
        return 0;
    // A shift within the tolerance gives a plain copy, which skips the splitting into pieces.
    if (std::fabs(d) <= gk_get_tolerance()) {
        GK_CURVE* copy = gk_curve_copy(record);
        return copy && append_or_free(list, copy) ? 1 : 0;
    }
    GK_LIST* pieces = gk_pline_offset_pieces(static_cast<const GK_PLINE*>(record->data), d);
    if (!pieces)
        return 0;
    int32_t made = 0;
    while (pieces->count > 0) {
        auto* chunk = static_cast<GK_PLINE*>(gk_list_remove_first(pieces));
        GK_CURVE* piece = gk_curve_new();
        if (!piece) {
            gk_pline_free(chunk);
            break;
        }
        const int32_t n = chunk->count;
        piece->tag = GK_TAG_PLINE;
        // From here the record owns the chunk, so append_or_free releases both if the list cannot
        // take it. Pieces appended earlier stay in the list and are counted.
        piece->data = chunk;
        piece->start = {0.0, 0};
        // A piece with 4 vertices has 3 spans, so its range is 0..3 and its last span is number 2.
        piece->end = {static_cast<double>(n - 1), n - 2};
        gk_curve_copy_user_word(record, piece);
        gk_curve_update_box(piece);
        if (!append_or_free(list, piece))
            break;
        ++made;
    }
    // Pieces left after a failure are not handed out: free them here.
    gk_list_free(pieces, gk_pline_free);
    return made;
}

GK_CURVE* gk_nurbs_offset_piece(GK_CURVE* source, double d, const GK_CURVE* previous,
                                const GK_PARAM* start, const GK_PARAM* end)
{
    // Pieces of one curve share data and offset and differ only in their range, so a later piece
    // is copied from the one before it and not offset again.
    GK_CURVE* piece = previous ? gk_curve_copy(previous) : gk_curve_offset_copy(source, d);
    if (!piece)
        return nullptr;
    piece->start = *start;
    piece->end = *end;
    return piece;
}

int32_t gk_nurbs_offset_pieces(GK_CURVE* record, double d, GK_LIST* list)
{
    if (!record || !record->data || !list || !is_nurbs(record))
        return 0;
    auto* nurbs = static_cast<GK_NURBS*>(record->data);
    // Order-2 splines are polygons with corners, which need new vertices and not just a stored
    // offset.
    if (nurbs->order == 2)
        return gk_polygon_spline_offset(record, d, list);
    GK_LIST* intervals = gk_list_new();
    if (!intervals)
        return 0;
    int32_t made = 0;
    if (gk_nurbs_offset_intervals_for(nurbs, &record->start, &record->end, d, intervals) > 0) {
        const GK_CURVE* previous = nullptr;
        for (const GK_NODE* n = intervals->first; n; n = n->next) {
            const auto* iv = static_cast<const GK_INTERVAL*>(n->data);
            GK_CURVE* piece = gk_nurbs_offset_piece(record, d, previous, &iv->start, &iv->end);
            if (!piece || !append_or_free(list, piece))
                break;
            // The list owns this piece by now; it is only read to make the next copy. Three
            // intervals thus take one offset and two copies.
            previous = piece;
            ++made;
        }
    }
    gk_list_free(intervals, gk_mem_free);
    return made;
}

namespace {

int32_t polygon_spline_offset_work(const GK_CURVE* record, double d, GK_LIST* list)
{
    if (!record || !record->data || !list || !is_nurbs(record))
        return 0;
    const auto* nurbs = static_cast<const GK_NURBS*>(record->data);
    const int32_t n = nurbs->n;
    if (nurbs->order != 2 || n < 2)
        return 0;
    // A polygon that already stands for an offset moves on from there.
    d += nurbs->offset;
    const std::vector<double> pts = polygon_of(nurbs);
    GK_POINT corner{};
    // A closed polygon needs more than two points, and the new corner must be computable.
    // Otherwise both ends are treated as free.
    const bool closed = n > 2 && polygon_closed(pts, n) && closing_corner(pts, n, d, &corner);
    std::vector<GK_POINT> out(static_cast<size_t>(n));
    int32_t made = 0;
    // Every pass moves start on by at least one point.
    for (int32_t start = 0; start < n;) {
        const int32_t len = gk_vertex_run_offset(pts.data() + 3 * start, n - start, d, out.data());
        if (len < 2) {
            start += 1;  // no run here: skip the point
            continue;
        }
        // The first run's start and the last run's end get the same corner, so the outline still
        // meets there even when it is broken into several runs in between.
        if (closed && start == 0)
            out[0] = corner;
        if (closed && start + len == n)
            out[len - 1] = corner;
        // The knots are taken from the run's first point on, so a piece keeps the parameters of
        // the original: a run starting at point 3 reads from knots[3].
        GK_CURVE* piece = gk_spline_new_linear(out.data(), len, nurbs->knots + start);
        if (!piece)
            return 0;
        gk_curve_copy_user_word(record, piece);
        if (!append_or_free(list, piece))
            return 0;
        ++made;
        // The next run starts after the last point used: with 7 points and a first run of 4, it
        // begins at point 4.
        start += len;
    }
    return made;
}

}  // namespace

int32_t gk_curve_offset(GK_CURVE* record, double d, GK_LIST* list)
{
    if (!record || !list)
        return 0;
    switch (record->tag) {
    case GK_TAG_LINE:
    case GK_TAG_ARC:
    case GK_TAG_CORNER: {
        // These tags give at most one record, so the result is 1 or 0.
        GK_CURVE* copy = gk_curve_offset_copy(record, d);
        return copy && append_or_free(list, copy) ? 1 : 0;
    }
    case GK_TAG_PLINE:
        return gk_pline_offset(record, d, list);
    default:
        return gk_nurbs_offset_pieces(record, d, list);
    }
}

int32_t gk_polygon_spline_offset(const GK_CURVE* record, double d, GK_LIST* list)
{
    // The worker's vectors can throw when memory runs out, so it runs under gk_guarded with 0 as
    // the fallback result.
    return gk_guarded<int32_t>(0, [&] { return polygon_spline_offset_work(record, d, list); });
}
