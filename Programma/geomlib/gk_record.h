#pragma once
// The curve record's life (new, copy, free) and its typed accessors.
// A GK_CURVE owns its data record; whatever the library returns belongs to
// the caller, who frees it with gk_curve_free.

#include "geomlib/gk_types.h"

// Blank record: tag 0, data null, user word 0; null when no cell.
GK_CURVE* gk_curve_new();
// Deep copy of the data (NURBS arrays and side table, polyline chunks);
// null when any part cannot be copied.
GK_CURVE* gk_curve_copy(const GK_CURVE* record);
// Releases the data by tag and the record; null is ignored.
void gk_curve_free(GK_CURVE* record);
// Writes tag, parameters, a copy of the data, box and user word into cell.
// The data pointer is null when the data could not be copied.
GK_CURVE* gk_curve_copy_into(const GK_CURVE* record, GK_CURVE* cell);
void gk_curve_copy_user_word(const GK_CURVE* from, GK_CURVE* to);
// Records still alive on this thread (for leak checks).
int32_t gk_curve_live_count();

// Typed accessors: every output is optional (null skips it); each returns
// false on the wrong tag without touching the outputs.
//
// Arc (tag 1): queried in the order centre, radius, direction, start angle,
// sweep; the first failing query fails the call. A straight arc (|4 bulge|
// not above the unit scale) has no centre or radius. A degenerate arc
// reports radius 0, direction 0 and sweep 0. The start angle lies in
// [0, 2 pi); a start parameter of 2 or more is first stored back as 2.
bool gk_arc_get(GK_CURVE* record, GK_POINT* centre, double* radius, double* start_angle,
                double* sweep, int32_t* direction);
// The same answers for a record that is only read: the start parameter is
// taken as 2 at most without being stored back.
bool gk_arc_read(const GK_CURVE* record, GK_POINT* centre, double* radius, double* start_angle,
                 double* sweep, int32_t* direction);
bool gk_arc_get_centre(const GK_CURVE* record, GK_POINT* centre);
bool gk_arc_get_radius(const GK_CURVE* record, double* radius);
bool gk_arc_get_direction(const GK_CURVE* record, int32_t* direction);
bool gk_arc_get_start_angle(GK_CURVE* record, double* start_angle);
// Unsigned angle between the start and end parameters.
bool gk_arc_get_sweep(const GK_CURVE* record, double* sweep);

// Polyline span i (0 <= i < total vertices - 1), over all chunks. The end
// point is always given; for an arc span (|4 bulge| above the unit scale)
// the arc flag is set and centre, radius, start angle (from the centre to
// the span's start), signed sweep 4 atan(bulge) and direction +1 / -1 too.
bool gk_pline_get_span(const GK_CURVE* record, int32_t i, bool* arc, GK_POINT* centre,
                       GK_POINT* end, double* radius, double* start_angle, double* sweep,
                       int32_t* direction);
// Total vertex count for tag 2, else 0.
int32_t gk_pline_vertex_count(const GK_CURVE* record);

// Ellipse (tag 3): centre, semi-axes and the angle of the first axis in
// [0, 2 pi). False also when the first three control points do not
// describe an ellipse.
bool gk_ellipse_get(const GK_CURVE* record, GK_POINT* centre, double* first_axis,
                    double* second_axis, double* angle);
