#pragma once
// One of the three arc families (see gk_bulge.h): arc construction from the inputs a user gives (centre, radius and angles;
// three points; start, tangent and end; centre, ends and direction), the
// arc-data constructors around them, and the offsets of line, arc and corner
// data by a signed distance. Positive distances move to the right of the
// direction of travel.
//
// The "values" fillers write the five values of an arc record (only
// gk_arc_values_from_angles also sets the degenerate flag); the "data"
// routines work on whole GK_ARC cells from the arc cache and set the flag.
// A degenerate arc stands for its centre point and carries a small
// substitute radius so that it still has a centre and a sweep. Cells are
// freed with gk_arc_data_free.

#include "geomlib/gk_types.h"

// --- Fillers -----------------------------------------------------------------

// Arc about c of radius r from angle a0 sweeping `sweep` (direction 1
// counter-clockwise, any other value clockwise); sets the flag (radius not
// above the tolerance) and the values. A sweep of a full turn is stored as a
// half circle. Returns the end parameter of the arc curve: 2 for a full
// circle, else 1.
int gk_arc_values_from_angles(const GK_POINT* c, double r, double a0, double sweep, int direction,
                              GK_ARC* arc);
GK_ARC* gk_arc_values_set(const GK_POINT* start, const GK_POINT* end, double bulge, GK_ARC* arc);
// Half circle from (cx + r, cy) to (cx - r, cy), bulge 1.
GK_ARC* gk_circle_values(const GK_POINT* c, double r, GK_ARC* arc);
// Half circle from q to 2c - q, bulge 1.
GK_ARC* gk_circle_values_centre_point(const GK_POINT* c, const GK_POINT* q, GK_ARC* arc);
// Arc from s through m to e; a straight record (bulge 0) for collinear points.
GK_ARC* gk_arc_values_3points(const GK_POINT* s, const GK_POINT* m, const GK_POINT* e,
                              GK_ARC* arc);
// Arc leaving s along tangent t and ending at e. Null (bulge set to 0) when s
// and e coincide or the tangent vanishes.
GK_ARC* gk_arc_values_tangent(const GK_POINT* s, const GK_POINT* t, const GK_POINT* e,
                              GK_ARC* arc);
// Arc from s to e about c (direction 1 counter-clockwise, else clockwise).
// Ends at different distances from c give the arc leaving s along the
// radius turned by 90 degrees; null when that tangent form fails.
GK_ARC* gk_arc_values_centre(const GK_POINT* s, const GK_POINT* e, const GK_POINT* c,
                             int direction, GK_ARC* arc);

// --- Arc-data constructors (null when no cell could be had) -------------------

// *end_param (optional) gets the end parameter of the future curve record.
GK_ARC* gk_arc_data_new_angles(const GK_POINT* c, double r, double a0, double sweep,
                               int direction, double* end_param);
// Fills an existing cell, flag 0. Returns it.
GK_ARC* gk_arc_data_from_points(const GK_POINT* start, const GK_POINT* end, double bulge,
                                GK_ARC* arc);
// Flag = (|r| not above the tolerance); a flagged circle uses the substitute
// radius tolerance factor x 0.1. Returns arc.
GK_ARC* gk_circle_data_set(const GK_POINT* c, double r, GK_ARC* arc);
GK_ARC* gk_circle_data_new(const GK_POINT* c, double r);
// Circle about c starting at q; q on c gives the degenerate circle.
GK_ARC* gk_circle_data_centre_point_set(const GK_POINT* c, const GK_POINT* q, GK_ARC* arc);
GK_ARC* gk_circle_data_centre_point(const GK_POINT* c, const GK_POINT* q);
GK_ARC* gk_arc_data_new_3points(const GK_POINT* s, const GK_POINT* m, const GK_POINT* e);
GK_ARC* gk_arc_data_new_centre(const GK_POINT* c, const GK_POINT* s, const GK_POINT* e,
                               int direction);
GK_ARC* gk_arc_data_new_tangent(const GK_POINT* s, const GK_POINT* t, const GK_POINT* e);
// Arc from p to q whose tangent at q has the direction of t.
GK_ARC* gk_arc_data_new_tangent_end(const GK_POINT* p, const GK_POINT* q, const GK_POINT* t);

// --- Offsets --------------------------------------------------------------------

// Both points moved by d along the line's unit direction turned right. out may
// be line. Returns out; null (out untouched) for a line of no length.
GK_LINE* gk_line_data_offset(const GK_LINE* line, double d, GK_LINE* out);
// out holds a copy of arc on entry (out may be arc). A collapse of the
// offset to the centre point leaves out as the input arc with the flag set,
// still true; false only for a degenerate arc offset away from its turning
// side (d' <= 0) or a degenerate arc without a centre.
bool gk_arc_data_offset(const GK_ARC* arc, double d, GK_ARC* out);
// Each end point moved by d along the right-hand normal there; the bulge is
// kept. False when the chord vanishes or the offset radius is not positive
// (out then holds the moved values all the same, except for a vanishing chord).
bool gk_arc_values_offset(const GK_ARC* arc, double d, GK_ARC* out);
// Same bulge, end points at distance r from the centre on the same rays
// (a negative r goes through the centre). Null for a straight record.
GK_ARC* gk_arc_values_rescale(const GK_ARC* arc, double r, GK_ARC* out);
// Arc of radius |d| about the corner point from the offset of the incoming
// direction to that of the outgoing one; flag 0. False when |d| is not above
// the tolerance or a direction vanishes.
bool gk_corner_data_offset(const GK_CORNER* corner, double d, GK_ARC* arc);
// The values of that arc. Null when u or w vanishes.
GK_ARC* gk_corner_values_offset(const GK_POINT* p, double d, const GK_POINT* u,
                                const GK_POINT* w, GK_ARC* arc);
