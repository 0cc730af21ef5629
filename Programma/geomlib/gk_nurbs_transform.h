#pragma once
// Making and reshaping NURBS data: transforms of the homogeneous control
// points, the control-point box, conversion of lines, arcs, polylines and
// ellipses into NURBS form, uniform knot vectors, ellipse parameters,
// trimming to a parameter range and periodic closing.
//
// Affine maps act on homogeneous points (x w, y w, w) with the weight carried
// along (the translation part is multiplied by w). New records come from
// gk_nurbs_data_new; the caller frees them with gk_nurbs_data_free.

#include "geomlib/gk_types.h"

// --- Transforms (in place; the caller recomputes the box) ---------------------

void gk_nurbs_move(GK_NURBS* nurbs, const GK_POINT* v);
// (x w, y w) := v w + s (x w, y w); the caller passes v = (1 - s) base.
void gk_nurbs_scale(GK_NURBS* nurbs, const GK_POINT* v, double s);
void gk_nurbs_rotate(GK_NURBS* nurbs, const GK_POINT* centre, double c, double s);
// Reflection across the line through p with unit normal nrm; the offset
// distance changes sign.
void gk_nurbs_mirror(GK_NURBS* nurbs, const GK_POINT* p, const GK_POINT* nrm);
// Maps the control points of a NURBS record (tag 3, 4). An offset record
// needs a similarity (its offset is scaled by the signed scale factor);
// otherwise false with nothing changed.
bool gk_nurbs_transform(GK_CURVE* record, const GK_MATRIX* m);

// (x w - w Px, y w - w Py, w) for n points; out may be points.
void gk_homogeneous_shift(const double* points, int n, const GK_POINT* P, double* out);
// (x, y, 1) for n Cartesian points.
void gk_homogeneous_from_points(const GK_POINT* points, int n, double* out);
// Rotation about c in homogeneous form; out may be points.
void gk_homogeneous_rotate(const double* points, int n, const GK_POINT* c, double cs, double sn,
                           double* out);
// Box of the control points grown by |offset|; false (box unset) when a
// weight is not above the unit scale.
bool gk_nurbs_box(const GK_NURBS* nurbs, GK_BOX* box);

// --- Conversions (null on failure) ------------------------------------------------

// 2 points of weight 1, order 2, knots 0 0 1 1.
GK_NURBS* gk_line_to_nurbs(const GK_LINE* line);
// Order 3: 9 points for the whole circle, else 3 (up to a half circle) or 5.
// A degenerate arc has no NURBS form.
GK_NURBS* gk_arc_to_nurbs(const GK_ARC* arc, bool whole_circle);
// Order 3 piecewise Bézier form keeping the polyline's parameters (span i
// covers i .. i + 1).
GK_NURBS* gk_pline_to_nurbs(const GK_PLINE* pline);
// Fills 2 (N + B) - 1 points and their knots (N vertices, B spans drawn as
// two pieces); returns the number of points written.
int gk_pline_nurbs_fill(const GK_PLINE* pline, double* points, double* knots);
// Ellipse about c with semi-axes a (along the angle) and b: 9 points, order 3,
// range 0..2, counter-clockwise from c + a (cos angle, sin angle).
GK_NURBS* gk_ellipse_nurbs_new(const GK_POINT* c, double a, double b, double angle);
void gk_ellipse_nurbs_fill(const GK_POINT* c, double a, double b, double angle, double* points,
                           double* knots);

// --- Knots ------------------------------------------------------------------------------

// Arc-form knots for 3, 5 or (any other count) 9 points.
void gk_arc_knots(int count, double* knots);
// 1 - order, 2 - order, ..., n - 1 (n + order values).
void gk_knots_uniform(int n, int order, double* out);
// order zeros, 1, 2, ..., n - order + 1 repeated to order copies.
void gk_knots_clamped_uniform(int n, int order, double* out);
void gk_nurbs_knots_uniform(GK_NURBS* nurbs);
void gk_nurbs_knots_clamped(GK_NURBS* nurbs);
// The record's n points from Cartesian points, weight 1.
void gk_nurbs_set_points(const GK_POINT* points, GK_NURBS* nurbs);
// Copies n + order knots, or sets the unclamped uniform vector when null.
void gk_nurbs_set_knots(const double* knots, GK_NURBS* nurbs);
// New spline record (tag 4): n points of weight 1, order 2, the given knots
// or the unclamped uniform vector; null when n < 2 or no memory.
GK_CURVE* gk_spline_new_linear(const GK_POINT* points, int n, const double* knots);

// --- Ellipse parameters -----------------------------------------------------------------

// From the first three homogeneous control points of an elliptic arc: the
// centre, the semi-axis to the vertex the arc starts at, its direction angle
// in [0, 2 pi) and the perpendicular semi-axis (each optional but the
// centre). False when the points describe no ellipse.
bool gk_ellipse_params(const double* cp, GK_POINT* centre, double* first_axis,
                       double* second_axis, double* angle);
bool gk_nurbs_ellipse_params(const GK_NURBS* nurbs, GK_POINT* centre, double* first_axis,
                             double* second_axis, double* angle);

// --- Trimming and closing -----------------------------------------------------------------

// New record of the same order holding the part start..end (both given,
// spans valid); null when the range is shorter than the unit scale or the
// parameters lie outside the knots. The offset distance is copied.
GK_NURBS* gk_nurbs_sub(const GK_NURBS* nurbs, const GK_PARAM* start, const GK_PARAM* end);
// Copies `count` points from index start.span - order + 1 (order - 1 when no
// start) and order + count knots from the same index, then clamps the start
// at start.t and the end at end.t where given. False on failure.
bool gk_nurbs_extract(const double* points, int order, const double* knots, int dim,
                      const GK_PARAM* start, const GK_PARAM* end, double* out_points, int count,
                      double* out_knots);
// Clamp a control polygon of `count` points (knots: count + order) at t,
// which lies in its first (last) span; the knots at that end become t.
bool gk_nurbs_clamp_start_at(double* points, int count, int order, double* knots, int dim,
                             double t);
bool gk_nurbs_clamp_end_at(double* points, int count, int order, double* knots, int dim,
                           double t);
// Makes the record close smoothly: the last order - 1 points repeat the
// first, the outer knots continue the inner spacing by 1, then both ends are
// clamped at knot[order - 1] and knot[n]. False when n < 2 (order - 1).
bool gk_nurbs_close_periodic(GK_NURBS* nurbs);
