#pragma once
// Entry points over GK_CURVE records: constructors for every tag, polyline
// editing, conversion to NURBS form, evaluation, closed test, box,
// projection, length, sampling and the rigid and affine transforms. Each
// switches on the tag and hands the work to the worker of the tag's data.
// Every record returned belongs to the caller (gk_curve_free).

#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// --- Constructors (null when the data cannot be built; nothing leaks) -------------

GK_CURVE* gk_line_new(const GK_POINT* start, const GK_POINT* end);
GK_CURVE* gk_line_new_dir(const GK_POINT* point, const GK_POINT* vector);
// direction 1 counter-clockwise, otherwise clockwise; a sweep of a full turn
// gives a circle (range 0..2). A radius not above the tolerance gives a
// degenerate arc.
GK_CURVE* gk_arc_new(const GK_POINT* centre, double radius, double start_angle, double sweep,
                     int direction);
GK_CURVE* gk_arc_new_bulge(const GK_POINT* start, const GK_POINT* end, double bulge);
GK_CURVE* gk_arc_new_3points(const GK_POINT* start, const GK_POINT* middle, const GK_POINT* end);
GK_CURVE* gk_arc_new_tangent(const GK_POINT* start, const GK_POINT* tangent, const GK_POINT* end);
GK_CURVE* gk_arc_new_end_tangent(const GK_POINT* start, const GK_POINT* end,
                                 const GK_POINT* end_tangent);
// Start and end on one point give the full circle through it.
GK_CURVE* gk_arc_new_centre_points(const GK_POINT* centre, const GK_POINT* start,
                                   const GK_POINT* end, int direction);
// The complementary arc of an arc record; null for other tags or a straight arc.
GK_CURVE* gk_arc_new_complement(const GK_CURVE* arc);
GK_CURVE* gk_circle_new(const GK_POINT* centre, double radius);
GK_CURVE* gk_circle_new_through(const GK_POINT* centre, const GK_POINT* point);
GK_CURVE* gk_ellipse_new(const GK_POINT* centre, double first_axis, double second_axis,
                         double angle);
GK_CURVE* gk_corner_new(const GK_POINT* point, const GK_POINT* incoming,
                        const GK_POINT* outgoing);
// Vertex values are left to the caller; the box is not computed.
GK_CURVE* gk_pline_new(int32_t capacity, int32_t count);
GK_CURVE* gk_pline_new_from(const GK_POINT* points, int32_t count);
GK_CURVE* gk_pline_new_capacity(const GK_POINT* first, int32_t capacity);
GK_CURVE* gk_pline_new_at(const GK_POINT* first);

// Cubic splines through n points (open: n + 2 control points). param_type
// and the end types as in gk_interp.h; a tangent is read only for its type.
GK_CURVE* gk_spline_new_fit_tangents(const GK_POINT* points, int32_t n, int32_t param_type,
                                     const GK_POINT* start_tangent, int32_t start_type,
                                     const GK_POINT* end_tangent, int32_t end_type);
GK_CURVE* gk_spline_new_fit(const GK_POINT* points, int32_t n, int32_t param_type);
GK_CURVE* gk_spline_new_control(const GK_POINT* points, int32_t n);
// Closed cubic through n >= 3 points (n + 3 control points).
GK_CURVE* gk_spline_new_interpolated(const GK_POINT* points, int32_t n, int32_t param_type);
// Spline of `count` control points still to be filled; knot kind 1 unclamped
// uniform, 2 clamped uniform, any other leaves the knots to the caller. The
// box is not computed.
GK_CURVE* gk_spline_new_knots(int32_t count, int32_t order, int32_t knot_kind);

// Finishers of constructors: the record is freed (null returned) when it has
// no data. Arcs: start (0, 0), end span from the end parameter, box.
// NURBS: range and spans from the knots, box from the control points.
GK_CURVE* gk_arc_record_finish(GK_CURVE* record);
GK_CURVE* gk_nurbs_record_finish(GK_CURVE* record);

// --- Polyline editing (null when the record is no polyline or cannot grow) -----------

GK_CURVE* gk_pline_append_point(GK_CURVE* record, const GK_POINT* point);
GK_CURVE* gk_pline_append_vertex_ex(GK_CURVE* record, const GK_POINT* middle,
                                    const GK_POINT* end);
// Arc leaving the last vertex tangentially to the last span; null (record
// unchanged) when there is no span to continue or no arc reaches the point.
GK_CURVE* gk_pline_append_vertex_rec(GK_CURVE* record, const GK_POINT* end);
GK_CURVE* gk_pline_remove_last(GK_CURVE* record);
// Span i counted from the start span as a line or arc record, limited to the
// polyline's own range on its first and last span.
GK_CURVE* gk_pline_span_record(const GK_CURVE* record, int32_t i);
// Appends every span record; creates the list when null. Null for other tags.
GK_LIST* gk_pline_explode(const GK_CURVE* record, GK_LIST* list);

// --- Conversion ------------------------------------------------------------------------

// New record in NURBS form (a corner has none: null).
GK_CURVE* gk_curve_to_nurbs(const GK_CURVE* record);

// --- Evaluation ---------------------------------------------------------------------------
// NURBS parameters carry their knot span (used as the search's first guess).

// span := whole part of t (towards zero). Returns param.
GK_PARAM* gk_param_truncate_span(GK_PARAM* param);
// Span of a parameter by tag: line 1; arc and polyline the whole part of t;
// NURBS the knot span of t (left as it was when t lies outside the knots).
GK_PARAM* gk_curve_param_span(const GK_CURVE* record, GK_PARAM* param);
// out[0] = point, out[1..k] = derivatives.
bool gk_curve_derivs(const GK_CURVE* record, const GK_PARAM* param, int k, GK_POINT* out);
bool gk_curve_point_at(const GK_CURVE* record, const GK_PARAM* param, GK_POINT* out);
// Point and tangent (not normalised); either output may be null.
bool gk_curve_eval(const GK_CURVE* record, const GK_PARAM* param, GK_POINT* point,
                   GK_POINT* tangent);
bool gk_curve_tangent_at(const GK_CURVE* record, const GK_PARAM* param, GK_POINT* tangent);
bool gk_curve_start_point(const GK_CURVE* record, GK_POINT* point);
bool gk_curve_start_tangent(const GK_CURVE* record, GK_POINT* tangent);
bool gk_curve_start_eval(const GK_CURVE* record, GK_POINT* point, GK_POINT* tangent);
bool gk_curve_end_point(const GK_CURVE* record, GK_POINT* point);
bool gk_curve_end_tangent(const GK_CURVE* record, GK_POINT* tangent);
bool gk_curve_end_eval(const GK_CURVE* record, GK_POINT* point, GK_POINT* tangent);

bool gk_curve_is_closed(const GK_CURVE* record);
// Whether every value of the record (limits, box and data) is finite.
bool gk_curve_is_finite(const GK_CURVE* record);
void gk_curve_update_box(GK_CURVE* record);

// Foot of the nearest point and its parameter (optional); true when the
// parameter lies within the record's range.
bool gk_curve_project_point(const GK_CURVE* record, const GK_POINT* point, GK_PARAM* param,
                            GK_POINT* foot);
// True when the point lies within max of the curve between its ends.
bool gk_curve_distance_to_point(const GK_CURVE* record, const GK_POINT* point, double max,
                                GK_PARAM* param, double* distance);
// True when the curve between its ends comes within max of the point,
// measured as the true distance to its nearest point, ends and joints
// included (a degenerate arc is its centre). param and distance (optional)
// of that point, the earlier of equally near ones.
bool gk_curve_nearest_within(const GK_CURVE* record, const GK_POINT* point, double max,
                             GK_PARAM* param, double* distance);
// Length between start and end (between two parameters, null meaning the
// record's own limit; ordered first). Negative when it cannot be measured.
double gk_curve_length(const GK_CURVE* record);
double gk_curve_length_between(const GK_CURVE* record, const GK_PARAM* a, const GK_PARAM* b);
// No more than gk_curve_length, found without working it out: a line is at
// least as long as its longer leg along an axis, an arc as its box is wide
// or high; 0 for other curves. Inline: cleaning and cutting ask for it at
// every edge.
inline double gk_curve_length_floor(const GK_CURVE* record)
{
    if (record && record->tag == GK_TAG_ARC && record->data &&
        !static_cast<const GK_ARC*>(record->data)->degenerate &&
        record->end.t >= record->start.t) {
        // Room for the rounding of the box.
        const double extent = std::max(record->box.xmax - record->box.xmin,
                                       record->box.ymax - record->box.ymin);
        return extent > 0.0 ? extent * (1.0 - GK_ROUNDING_SLACK) : 0.0;
    }
    if (!record || record->tag != GK_TAG_LINE || !record->data)
        return 0.0;
    const auto* line = static_cast<const GK_LINE*>(record->data);
    const double leg = std::max(std::fabs(line->end.x - line->start.x),
                                std::fabs(line->end.y - line->start.y));
    const double span = record->end.t - record->start.t;
    // gk_line_length scales the hypotenuse, never below the leg, by the span.
    return span >= 0.0 && leg * span >= 0.0 ? leg * span : 0.0;
}
// No less than gk_curve_length, read off the record's box: a line is no
// longer than its box's width and height together, an arc (a convex
// stretch) than its box's perimeter; infinite for other curves.
double gk_curve_length_ceiling(const GK_CURVE* record);

// --- Sampling ----------------------------------------------------------------------------

// out = given when there is one, else the record's start (at_start) or end.
GK_PARAM* gk_curve_start_param(const GK_CURVE* record, const GK_PARAM* given, GK_PARAM* out,
                               bool at_start);
// Appends at most max - *count points (and parameters when asked) from the
// cursor towards the limit (null: the record's end going forward, its start
// going backward) with chords within the tolerance, and advances the cursor.
// True when the limit is reached (a corner at once). When the curve cannot
// be sampled the cursor jumps to the limit and the result is false.
bool gk_curve_sample(const GK_CURVE* record, const GK_PARAM* limit, GK_PARAM* cursor,
                     double tolerance, bool forward, GK_POINT* points, GK_PARAM* params,
                     int32_t max, int32_t* count);

// --- Transforms (in place; box recomputed; corners are left as they are) -------------------

GK_CURVE* gk_curve_move(GK_CURVE* record, const GK_POINT* vector);
GK_CURVE* gk_curve_rotate(GK_CURVE* record, const GK_POINT* centre, double angle);
GK_CURVE* gk_curve_rotate_cs(GK_CURVE* record, const GK_POINT* centre, double c, double s);
// p := factor p + (1 - factor) base.
GK_CURVE* gk_curve_scale(GK_CURVE* record, const GK_POINT* base, double factor);
GK_CURVE* gk_curve_mirror(GK_CURVE* record, double x1, double y1, double x2, double y2);
GK_CURVE* gk_curve_mirror_normal(GK_CURVE* record, const GK_POINT* point, const GK_POINT* normal);
// Affine map. Arcs, and polylines with arc spans, under a matrix that is not
// a similarity become NURBS records (an arc tag 3, a polyline tag 4) with
// their parameters kept. Null (record unchanged) when the map cannot be done.
GK_CURVE* gk_curve_transform(GK_CURVE* record, const GK_MATRIX* matrix);
GK_CURVE* gk_curve_moved_copy(const GK_CURVE* record, const GK_POINT* vector);
GK_CURVE* gk_curve_rotated_copy(const GK_CURVE* record, const GK_POINT* centre, double c,
                                double s);
