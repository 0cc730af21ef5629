#pragma once
// The three arc families of the library:
//   gk_arc_*            (this file) the bulge geometry of five values, for arc
//                       data and polyline spans alike, parameter 0..1;
//   gk_arc_values_*,    (gk_arc.h) arcs made from what a user gives, and the
//   gk_arc_data_new_*   offsets of line, arc and corner data;
//   gk_arc_data_*       (gk_workers.h) the workers of arc curves: range 0..2
//                       over the complement, degenerate arcs as points.
//
// Geometry of the five-value arc record (start point, bulge, end point):
// the data of an arc curve and, read in place from the vertex storage,
// every span of a polyline. Nothing here reads the degenerate flag, and
// nothing writes it: a span has no storage for it.
//
// Notation: D = P1 - P0 (chord), N = (-Dy, Dx), s = 2b / (1 + b^2),
// c = (1 - b^2) / (1 + b^2); the sweep is 4 atan(b), positive counter-
// clockwise. The record is "straight" when |4b| is not above the unit scale.
// Its parameter t runs 0..1 along the rational quadratic Bézier
// P0, M, P1 with weights 1, c, 1 (not proportional to the angle).

#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_types.h"

#include <cmath>

// Whether the record is straight (|4b| not above the unit scale, or not a
// number). Inline: spans are asked it one by one.
inline bool gk_arc_is_straight(const GK_ARC* arc)
{
    return !(std::fabs(4.0 * arc->bulge) > gk_get_unit_scale());
}
// Point and first derivative d/dt at t; either output may be null. Always true.
bool gk_arc_eval(const GK_ARC* arc, double t, GK_POINT* point, GK_POINT* derivative);
// out[0] = point, out[1..k] = derivatives of order 1..k. False (nothing
// written) for k < 0, or when the rational conversion has no weight.
bool gk_arc_sample(const GK_ARC* arc, double t, int k, GK_POINT* out);

// The centre; P1 for a straight record. Returns out.
GK_POINT* gk_arc_centre(const GK_ARC* arc, GK_POINT* out);
// Radius, or -1 for a straight record.
double gk_arc_radius(const GK_ARC* arc);
// Arc length; the chord length for a straight record.
double gk_arc_length(const GK_ARC* arc);
// Signed curvature 4b / (|D| (b^2 + 1)); 0 when |D| is not above the tolerance.
double gk_arc_curvature(const GK_ARC* arc);
// +1 when the bulge is positive, else -1.
inline int gk_arc_direction(const GK_ARC* arc)
{
    return arc->bulge > 0.0 ? 1 : -1;
}
// Signed sweep 4 atan(b).
double gk_bulge_to_angle(double bulge);

// Unsigned sweep between two parameters of an arc curve's 0..2 range
// (1..2 running along the complementary arc).
double gk_arc_sweep_between(const GK_ARC* arc, double t0, double t1);
// Bulge of the part t0..t1 of a record of bulge b.
double gk_arc_sub_bulge(double bulge, double t0, double t1);
// Parameter at which a record of bulge b has swept the angle alpha.
double gk_arc_param_at_angle(double alpha, double bulge);
// Parameter blend of the arc-span sampler: weight f towards t1.
double gk_arc_param_blend(double bulge, double f, double t0, double t1);

// out = (P1, 1/b, P0); null (out untouched) for a straight record.
// out may be the record itself.
GK_ARC* gk_arc_complement(const GK_ARC* arc, GK_ARC* out);
// out = (P1, -b, P0); out may be the record itself.
GK_ARC* gk_arc_reverse(const GK_ARC* arc, GK_ARC* out);
// out = (point at t0, sub-bulge, point at t1); out may be the record itself.
GK_ARC* gk_arc_sub(const GK_ARC* arc, double t0, double t1, GK_ARC* out);

// Derivative at t = 0: (c Dx + s Dy, c Dy - s Dx).
GK_POINT* gk_arc_start_tangent(const GK_ARC* arc, GK_POINT* out);
// Direction at t = 1, of the start tangent's length: (c Dx - s Dy, c Dy + s Dx).
GK_POINT* gk_arc_end_tangent(const GK_ARC* arc, GK_POINT* out);

// Homogeneous control points (x0, y0, 1), (c Mx, c My, c), (x1, y1, 1):
// 9 doubles. Returns out.
double* gk_arc_bezier(const GK_ARC* arc, double* out);
// The middle triple alone (3 doubles).
double* gk_arc_bezier_middle(const GK_ARC* arc, double* out);
// Homogeneous control points of an order-3 piecewise Bézier: 3 points up to a
// half circle, 5 beyond, 9 for the whole circle (the record and then its
// complement). out holds 27 doubles. Returns the point count; 0 when the
// whole circle of a straight record is asked for.
int gk_arc_to_bezier(const GK_ARC* arc, bool whole_circle, double* out);
// As gk_arc_to_bezier without the whole circle: 3 or 5 points (15 doubles).
int gk_span_to_bezier(const GK_ARC* arc, double* out);

// Closest point of the record to q. *t is written whenever a parameter was
// found; true when it lies in [-scale, 1 + scale] (the foot, when asked, is
// then written). A query point at the centre gives false with t = 0.5.
bool gk_arc_project(const GK_ARC* arc, const GK_POINT* q, double* t, GK_POINT* foot);
// True when the projection exists and the foot lies within max of q,
// measured as |dx| + |dy|; *distance (optional) gets the Euclidean distance.
bool gk_arc_point_within(const GK_ARC* arc, const GK_POINT* q, double max, double* t,
                         double* distance);
// Parameters in [-scale, 1 + scale] where x (axis 0) or y (axis 1) is
// extreme, into out[0..1]; returns their count.
int gk_arc_axis_extremes(const GK_ARC* arc, int axis, double* out);
// box := point at t0, then gk_arc_box_extend. Returns box.
GK_BOX* gk_arc_box_start(const GK_ARC* arc, double t0, double t1, GK_BOX* box);
// Grows box by the part t0..t1. Returns box.
GK_BOX* gk_arc_box_extend(const GK_ARC* arc, double t0, double t1, GK_BOX* box);

// Span description; every output optional. The end point is always given;
// false for a straight record (nothing else written). The start angle lies
// in [0, 2 pi); the sweep is signed; direction +1 or -1.
bool gk_arc_query(const GK_ARC* arc, GK_POINT* centre, GK_POINT* end, double* radius,
                  double* start_angle, double* sweep, int* direction);
// Copies the stored values; returns the record.
const GK_ARC* gk_arc_points(const GK_ARC* arc, GK_POINT* start, GK_POINT* end, double* bulge);
