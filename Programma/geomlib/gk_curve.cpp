// Constructors, polyline editing and conversion to NURBS form.
#include "geomlib/gk_curve.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_interp.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_typedata.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <cmath>

namespace {

// A blank record of the tag holding data; null (data left to the caller)
// when no record cell can be had.
GK_CURVE* record_with(int32_t tag, void* data)
{
    // A failed allocation can be passed straight in: null data gives a null record. Since null
    // also comes back when only the record cell fails, the data still belongs to the caller, who
    // has to free it.
    if (!data)
        return nullptr;
    GK_CURVE* record = gk_curve_new();
    if (!record)
        return nullptr;
    record->tag = tag;
    record->data = data;
    record->box = GK_BOX{0.0, 0.0, 0.0, 0.0};
    return record;
}

// Takes over the arc: it ends up inside the returned record or is freed. end_t is 1.0 for an
// ordinary arc and 2.0 for a full circle, and it must be stored before gk_arc_record_finish, which
// derives the end span and the box from it.
GK_CURVE* arc_record(GK_ARC* arc, double end_t)
{
    GK_CURVE* record = record_with(GK_TAG_ARC, arc);
    if (!record) {
        gk_arc_data_free(arc);
        return nullptr;
    }
    record->end.t = end_t;
    return gk_arc_record_finish(record);
}

// Takes over the NURBS data and accepts null, so constructors can hand over an allocation result
// unchecked. The parameter range and box are filled in by gk_nurbs_record_finish.
GK_CURVE* nurbs_record(int32_t tag, GK_NURBS* nurbs)
{
    GK_CURVE* record = record_with(tag, nurbs);
    if (!record) {
        if (nurbs)
            gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    return gk_nurbs_record_finish(record);
}

// Takes over the polyline. The box stays all zero, so callers that know the points set it
// themselves.
GK_CURVE* pline_record(GK_PLINE* pline)
{
    GK_CURVE* record = record_with(GK_TAG_PLINE, pline);
    if (!record) {
        gk_pline_free(pline);
        return nullptr;
    }
    record->start = GK_PARAM{0.0, 0};
    // The parameter grows by one per span and spans count from 0: four points give end t 3 and
    // span 2. A single point gives t 0 and span -1, which the first append turns into t 1 and span
    // 0.
    record->end = GK_PARAM{pline->count - 1.0, pline->count - 2};
    return record;
}

// Guard for the editing functions: a null record and a record of another tag both come out as
// null, so one test covers both.
GK_PLINE* pline_of(GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE ? static_cast<GK_PLINE*>(record->data) : nullptr;
}

// A NURBS form made from another record keeps the record's parameters;
// their spans are those of the new knots.
GK_CURVE* converted(const GK_CURVE* from, int32_t tag, GK_NURBS* nurbs)
{
    // Takes over the NURBS data like nurbs_record, but skips the finisher, because that would
    // replace a trimmed range with the full range of the knots.
    GK_CURVE* record = record_with(tag, nurbs);
    if (!record) {
        if (nurbs)
            gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    record->start = from->start;
    record->end = from->end;
    // The copied span numbers index the spans of the source form, so they are looked up again from
    // t in the new knots.
    gk_nurbs_param_span(nurbs, &record->start);
    gk_nurbs_param_span(nurbs, &record->end);
    record->box = from->box;
    record->user = from->user;
    return record;
}

}  // namespace

// --- Finishers ----------------------------------------------------------------------------

GK_CURVE* gk_arc_record_finish(GK_CURVE* record)
{
    if (!record)
        return nullptr;
    // A record without data is freed here, so after a null result the caller must not touch the
    // record again.
    if (!record->data) {
        gk_curve_free(record);
        return nullptr;
    }
    record->start = GK_PARAM{0.0, 0};
    // Span 0 covers t up to 1 and span 1 the part beyond it: a circle ending at 2.0 gets span 1,
    // an arc ending at 1.0 gets span 0. The margin keeps an end that is 1.0 but for rounding in
    // span 0.
    record->end.span = record->end.t > 1.0 + gk_get_unit_scale() ? 1 : 0;
    gk_arc_data_box(static_cast<const GK_ARC*>(record->data), 0.0, record->end.t, &record->box);
    return record;
}

GK_CURVE* gk_nurbs_record_finish(GK_CURVE* record)
{
    if (!record)
        return nullptr;
    if (!record->data) {
        gk_curve_free(record);
        return nullptr;
    }
    const auto* nurbs = static_cast<const GK_NURBS*>(record->data);
    // Both the range and the box are read from the data, so knots and points must be filled in
    // before this runs.
    gk_nurbs_param_range(nurbs, &record->start, &record->end);
    gk_nurbs_box(nurbs, &record->box);
    return record;
}

// --- Constructors ---------------------------------------------------------------------------

GK_CURVE* gk_line_new(const GK_POINT* start, const GK_POINT* end)
{
    GK_LINE* line = gk_line_data_new(start, end);
    GK_CURVE* record = record_with(GK_TAG_LINE, line);
    if (!record) {
        gk_line_data_free(line);
        return nullptr;
    }
    // Lines number their spans differently from arcs: the start carries 1 and an end at t = 1
    // carries 2. gk_pline_span_record follows the same numbering when it trims a straight piece.
    record->start = GK_PARAM{0.0, 1};
    record->end = GK_PARAM{1.0, 2};
    gk_line_box(line, 0.0, 1.0, &record->box);
    return record;
}

GK_CURVE* gk_line_new_dir(const GK_POINT* point, const GK_POINT* vector)
{
    // The vector's length counts, not just its direction: from (1, 2) with vector (3, 0) the line
    // ends at (4, 2).
    const GK_POINT end{point->x + vector->x, point->y + vector->y};
    return gk_line_new(point, &end);
}

GK_CURVE* gk_arc_new(const GK_POINT* centre, double radius, double start_angle, double sweep,
                     int direction)
{
    // The end parameter is handed to the angle constructor by address, so the value passed on to
    // arc_record is whatever that call leaves in it.
    double end_t = 1.0;
    GK_ARC* arc = gk_arc_data_new_angles(centre, radius, start_angle, sweep, direction, &end_t);
    return arc ? arc_record(arc, end_t) : nullptr;
}

GK_CURVE* gk_arc_new_bulge(const GK_POINT* start, const GK_POINT* end, double bulge)
{
    GK_ARC* arc = gk_arc_data_alloc();
    if (!arc)
        return nullptr;
    gk_arc_data_from_points(start, end, bulge, arc);
    return arc_record(arc, 1.0);
}

GK_CURVE* gk_arc_new_3points(const GK_POINT* start, const GK_POINT* middle, const GK_POINT* end)
{
    GK_ARC* arc = gk_arc_data_new_3points(start, middle, end);
    return arc ? arc_record(arc, 1.0) : nullptr;
}

GK_CURVE* gk_arc_new_tangent(const GK_POINT* start, const GK_POINT* tangent, const GK_POINT* end)
{
    GK_ARC* arc = gk_arc_data_new_tangent(start, tangent, end);
    return arc ? arc_record(arc, 1.0) : nullptr;
}

GK_CURVE* gk_arc_new_end_tangent(const GK_POINT* start, const GK_POINT* end,
                                 const GK_POINT* end_tangent)
{
    GK_ARC* arc = gk_arc_data_new_tangent_end(start, end, end_tangent);
    return arc ? arc_record(arc, 1.0) : nullptr;
}

GK_CURVE* gk_arc_new_centre_points(const GK_POINT* centre, const GK_POINT* start,
                                   const GK_POINT* end, int direction)
{
    const double tol = gk_get_tolerance();
    // Start and end that agree within tolerance on both axes give a full circle through the start
    // point; direction plays no part in that case.
    if (std::fabs(start->x - end->x) <= tol && std::fabs(start->y - end->y) <= tol)
        return gk_circle_new_through(centre, start);
    GK_ARC* arc = gk_arc_data_new_centre(centre, start, end, direction);
    return arc ? arc_record(arc, 1.0) : nullptr;
}

GK_CURVE* gk_arc_new_complement(const GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_ARC)
        return nullptr;
    GK_ARC* arc = gk_arc_data_alloc();
    if (!arc)
        return nullptr;
    // Works from the arc data alone, so a trimmed start or end parameter in the source record has
    // no influence. The source is left unchanged.
    if (!gk_arc_data_complement(static_cast<const GK_ARC*>(record->data), arc)) {
        gk_arc_data_free(arc);
        return nullptr;
    }
    return arc_record(arc, 1.0);
}

GK_CURVE* gk_circle_new(const GK_POINT* centre, double radius)
{
    GK_ARC* arc = gk_circle_data_new(centre, radius);
    // A circle runs to t = 2, twice the range of an arc, which is how gk_curve_to_nurbs later
    // recognises it.
    return arc ? arc_record(arc, 2.0) : nullptr;
}

GK_CURVE* gk_circle_new_through(const GK_POINT* centre, const GK_POINT* point)
{
    GK_ARC* arc = gk_circle_data_centre_point(centre, point);
    return arc ? arc_record(arc, 2.0) : nullptr;
}

GK_CURVE* gk_ellipse_new(const GK_POINT* centre, double first_axis, double second_axis,
                         double angle)
{
    return nurbs_record(GK_TAG_ELLIPSE, gk_ellipse_nurbs_new(centre, first_axis, second_axis, angle));
}

GK_CURVE* gk_corner_new(const GK_POINT* point, const GK_POINT* incoming,
                        const GK_POINT* outgoing)
{
    GK_CORNER* corner = gk_corner_data_new(point, incoming, outgoing);
    GK_CURVE* record = record_with(GK_TAG_CORNER, corner);
    if (!record) {
        gk_mem_free(corner);
        return nullptr;
    }
    // A corner has a parameter range of 0 to 1 although it occupies one point, so its box is that
    // point alone.
    record->start = GK_PARAM{0.0, 0};
    record->end = GK_PARAM{1.0, 0};
    gk_box_set_point(&record->box, point);
    return record;
}

GK_CURVE* gk_pline_new(int32_t capacity, int32_t count)
{
    // The record's range follows from count, but its box remains zero until the caller sets it.
    GK_PLINE* pline = gk_pline_chunk_new(capacity, count);
    return pline ? pline_record(pline) : nullptr;
}

GK_CURVE* gk_pline_new_from(const GK_POINT* points, int32_t count)
{
    GK_PLINE* pline = gk_pline_from_points(points, count);
    GK_CURVE* record = pline ? pline_record(pline) : nullptr;
    if (record)
        gk_box_of_points(points, count, &record->box);
    return record;
}

GK_CURVE* gk_pline_new_capacity(const GK_POINT* first, int32_t capacity)
{
    // Made with one point so that the record's parameters suit a one-point polyline (t 0, span
    // -1). The count then goes back to 0 so that the append stores the first point at index 0.
    GK_CURVE* record = gk_pline_new(capacity, 1);
    if (!record)
        return nullptr;
    auto* pline = static_cast<GK_PLINE*>(record->data);
    pline->count = 0;
    gk_pline_chunk_append_point(pline, first);
    gk_box_set_point(&record->box, first);
    return record;
}

GK_CURVE* gk_pline_new_at(const GK_POINT* first)
{
    return gk_pline_new_capacity(first, 10);
}

GK_CURVE* gk_spline_new_fit_tangents(const GK_POINT* points, int32_t n, int32_t param_type,
                                     const GK_POINT* start_tangent, int32_t start_type,
                                     const GK_POINT* end_tangent, int32_t end_type)
{
    // Supplied knots (type 4) cannot come through this entry point.
    if (!points || n < 2 || param_type == 4)
        return nullptr;
    // Cubic (order 4) with two more control points than fit points: 5 points need 7. If the
    // allocation fails, the null goes through to nurbs_record, which returns null.
    GK_NURBS* nurbs = gk_nurbs_data_new(n + 2, 4);
    if (nurbs && !gk_spline_interpolate_open(points, n, param_type, start_tangent, start_type,
                                             end_tangent, end_type, nurbs)) {
        gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    return nurbs_record(GK_TAG_SPLINE, nurbs);
}

GK_CURVE* gk_spline_new_fit(const GK_POINT* points, int32_t n, int32_t param_type)
{
    return gk_spline_new_fit_tangents(points, n, param_type, nullptr, 0, nullptr, 0);
}

GK_CURVE* gk_spline_new_control(const GK_POINT* points, int32_t n)
{
    // The points are interpolated with parameter type 0 and no end tangents; they are not used as
    // a control polygon.
    return gk_spline_new_fit(points, n, 0);
}

GK_CURVE* gk_spline_new_interpolated(const GK_POINT* points, int32_t n, int32_t param_type)
{
    if (!points || n < 3)
        return nullptr;
    // The closed fit takes three extra control points rather than two: 5 points need 8.
    GK_NURBS* nurbs = gk_nurbs_data_new(n + 3, 4);
    if (nurbs && !gk_spline_interpolate_closed(points, n, param_type, nurbs)) {
        gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    return nurbs_record(GK_TAG_SPLINE, nurbs);
}

GK_CURVE* gk_spline_new_knots(int32_t count, int32_t order, int32_t knot_kind)
{
    if (count < order || order < 1)
        return nullptr;
    GK_NURBS* nurbs = gk_nurbs_data_new(count, order);
    if (!nurbs)
        return nullptr;
    // Nothing is read uninitialised before the caller fills the record.
    gk_doubles_zero(nurbs->points, 3 * count);
    // A NURBS has count + order knots, so 6 points of order 4 need 10. With a knot_kind other than
    // 1 or 2 they stay zero for the caller to fill.
    gk_doubles_zero(nurbs->knots, count + order);
    if (knot_kind == 1)
        gk_nurbs_knots_uniform(nurbs);
    else if (knot_kind == 2)
        gk_nurbs_knots_clamped(nurbs);
    // The finisher is not used because the points are still zero and would give a meaningless box.
    // Once the caller has filled the data, gk_nurbs_record_finish can set the range and the box.
    GK_CURVE* record = record_with(GK_TAG_SPLINE, nurbs);
    if (!record) {
        gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    gk_nurbs_param_range(nurbs, &record->start, &record->end);
    return record;
}

// --- Polyline editing -------------------------------------------------------------------------

GK_CURVE* gk_pline_append_point(GK_CURVE* record, const GK_POINT* point)
{
    GK_PLINE* pline = pline_of(record);
    // A null result does not free the record; it still belongs to the caller, with its end
    // parameter and box unchanged.
    if (!pline || !gk_pline_data_append_point(pline, point))
        return nullptr;
    record->end.t += 1.0;
    record->end.span += 1;
    // The new point alone is enough to extend the box here, while the arc appends go through
    // appended_span.
    gk_box_add_point(&record->box, point);
    return record;
}

namespace {

// Shared last step of the two appends that can add a curved span. It must run after the data has
// grown, since it measures the last span; an arc can reach outside the box of its end points.
GK_CURVE* appended_span(GK_CURVE* record)
{
    record->end.t += 1.0;
    record->end.span += 1;
    gk_pline_box_last_span(static_cast<const GK_PLINE*>(record->data), &record->box);
    return record;
}

}  // namespace

GK_CURVE* gk_pline_append_vertex_ex(GK_CURVE* record, const GK_POINT* middle,
                                    const GK_POINT* end)
{
    GK_PLINE* pline = pline_of(record);
    if (!pline || !gk_pline_data_append_3points(pline, middle, end))
        return nullptr;
    return appended_span(record);
}

GK_CURVE* gk_pline_append_vertex_rec(GK_CURVE* record, const GK_POINT* end)
{
    GK_PLINE* pline = pline_of(record);
    if (!pline || !gk_pline_data_append_tangent(pline, end))
        return nullptr;
    return appended_span(record);
}

GK_CURVE* gk_pline_remove_last(GK_CURVE* record)
{
    GK_PLINE* pline = pline_of(record);
    if (!pline || !gk_pline_data_remove_last(pline))
        return nullptr;
    // Only the end parameter moves back. The box is not shrunk, so it may be larger than the
    // remaining spans need.
    record->end.t -= 1.0;
    record->end.span -= 1;
    return record;
}

GK_CURVE* gk_pline_span_record(const GK_CURVE* record, int32_t i)
{
    const GK_PLINE* pline = pline_of(const_cast<GK_CURVE*>(record));
    // i counts from the span where the record starts, not from the first span of the data: with
    // start span 2, i = 0 picks span 2.
    const int32_t index = i + (pline ? record->start.span : 0);
    GK_ARC span;
    // An index past the end span returns null, which gk_pline_explode relies on to stop its loop.
    if (!pline || i < 0 || index > record->end.span || !gk_pline_span_copy(pline, index, &span))
        return nullptr;
    const GK_POINT p0{span.x0, span.y0};
    const GK_POINT p1{span.x1, span.y1};
    // A bulge near zero would mean an arc of enormous radius, so such a span becomes a line.
    const bool straight = std::fabs(span.bulge) <= gk_get_unit_scale();
    GK_CURVE* piece = straight ? gk_line_new(&p0, &p1) : gk_arc_new_bulge(&p0, &p1, span.bulge);
    if (!piece)
        return nullptr;
    // Both flags are true when the record lies within a single span, and the piece is then trimmed
    // at both ends.
    const bool first = i == 0;
    const bool last = index == record->end.span;
    if (first) {
        // Subtracting the span number turns the polyline parameter into the piece's own 0 to 1
        // range: start t 2.3 in span 2 becomes 0.3.
        piece->start.t = record->start.t - record->start.span;
        gk_curve_param_span(piece, &piece->start);
    }
    if (last) {
        piece->end.t = record->end.t - record->end.span;
        // An end t of 4.6 in span 4 becomes 0.6 and gets line span 1; an end t of 5.0 becomes 1.0
        // and gets 2, as in gk_line_new.
        if (straight)
            piece->end.span = piece->end.t < 1.0 - gk_get_unit_scale() ? 1 : 2;
        else
            gk_curve_param_span(piece, &piece->end);
    }
    // A whole span keeps the box it was made with.
    if (first || last)
        gk_curve_update_box(piece);
    return piece;
}

GK_LIST* gk_pline_explode(const GK_CURVE* record, GK_LIST* list)
{
    if (!record || record->tag != GK_TAG_PLINE)
        return nullptr;
    // Pieces are added to the caller's list if one is given; otherwise a new list is made, which
    // the caller then owns.
    GK_LIST* out = list ? list : gk_list_new();
    if (!out)
        return nullptr;
    // The loop has no bound of its own and ends at the first null piece. A failed allocation ends
    // it too, and the list is returned with the pieces made so far.
    for (int32_t i = 0;; ++i) {
        GK_CURVE* piece = gk_pline_span_record(record, i);
        if (!piece)
            break;
        if (!gk_list_append(out, piece)) {
            // A piece that did not get into the list has no other owner, so it is freed here.
            gk_curve_free(piece);
            break;
        }
    }
    return out;
}

// --- Conversion --------------------------------------------------------------------------------

GK_CURVE* gk_curve_to_nurbs(const GK_CURVE* record)
{
    if (!record)
        return nullptr;
    switch (record->tag) {
    case GK_TAG_LINE:
        return converted(record, GK_TAG_SPLINE, gk_line_to_nurbs(static_cast<const GK_LINE*>(record->data)));
    case GK_TAG_ARC: {
        // An end at 1 or below converts as a plain arc, while a circle ending at 2 converts whole.
        // Any trim within that range survives in the parameters that converted copies over.
        const bool whole = record->end.t >= 1.0 + gk_get_unit_scale();
        return converted(record, GK_TAG_ELLIPSE,
                         gk_arc_to_nurbs(static_cast<const GK_ARC*>(record->data), whole));
    }
    case GK_TAG_PLINE:
        return converted(record, GK_TAG_SPLINE, gk_pline_to_nurbs(static_cast<const GK_PLINE*>(record->data)));
    // A corner is a single point and has no NURBS form.
    case GK_TAG_CORNER:
        return nullptr;
    default: {
        // All remaining tags are taken to hold NURBS data, as splines and ellipses do.
        const auto* nurbs = static_cast<const GK_NURBS*>(record->data);
        // If the range check fails, the record is copied as it is. Otherwise the part between
        // start and end is cut out as new data, and the result is tagged as a spline even when the
        // source was an ellipse.
        if (!gk_nurbs_range_inside(nurbs, record->start.t, record->end.t))
            return gk_curve_copy(record);
        GK_CURVE* part = nurbs_record(GK_TAG_SPLINE, gk_nurbs_sub(nurbs, &record->start, &record->end));
        // nurbs_record builds a new record, so the user value has to be carried over by hand.
        if (part)
            part->user = record->user;
        return part;
    }
    }
}

// Picks the parameter to work from: the given one if there is one, otherwise the record's start or
// end as at_start says. The choice is copied into out, so changing it does not affect the record,
// and out is returned for direct use in a call.
GK_PARAM* gk_curve_start_param(const GK_CURVE* record, const GK_PARAM* given, GK_PARAM* out,
                               bool at_start)
{
    *out = given ? *given : (at_start ? record->start : record->end);
    return out;
}
