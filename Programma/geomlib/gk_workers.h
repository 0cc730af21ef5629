#pragma once
// Per-tag workers for line (GK_LINE), arc (GK_ARC) and corner (GK_CORNER)
// data, called by the curve entry points.
//
// The arc workers (gk_arc_data_*) are one of the three arc families (see
// gk_bulge.h). Arc parameters follow the circle convention: t <= 0 is the stored arc at
// 0, 0 < t <= 1 the stored arc at t, t > 1 the complementary arc at
// min(t, 2) - 1. A degenerate arc stands for its centre: it evaluates to the
// centre, reads radius, sweep, bulge and direction as 0, and has length 0.
// Line parameters run linearly from 0 (start) to 1 (end), unbounded.
// Transforms take the record and an output (which may be the record).

#include "geomlib/gk_bulge.h"
#include "geomlib/gk_types.h"

// --- Line -----------------------------------------------------------------------

// out[0] = point, out[1] = P1 - P0, out[2..k] = 0. False for k < 0.
bool gk_line_sample(const GK_LINE* line, double t, int k, GK_POINT* out);
// The point at t. Inline, as gk_line_eval: the ends of lines are asked for
// more than anything else.
inline GK_POINT gk_line_point(const GK_LINE* line, double t)
{
    return GK_POINT{(1.0 - t) * line->start.x + t * line->end.x,
                    (1.0 - t) * line->start.y + t * line->end.y};
}
// Point and derivative P1 - P0; either optional. Always true.
inline bool gk_line_eval(const GK_LINE* line, double t, GK_POINT* point, GK_POINT* derivative)
{
    if (point)
        *point = gk_line_point(line, t);
    if (derivative)
        *derivative = GK_POINT{line->end.x - line->start.x, line->end.y - line->start.y};
    return true;
}
// Unclamped parameter of the foot of q (0 for a line of no length); foot optional.
double gk_line_project(const GK_LINE* line, const GK_POINT* q, GK_POINT* foot);
double gk_line_length(const GK_LINE* line, double t0, double t1);
// Whether q lies within max of the part t0..t1 (the ends stretched by
// max / the larger direction component); param and distance optional.
bool gk_line_point_within(const GK_LINE* line, double t0, double t1, const GK_POINT* q,
                          double max, double* param, double* distance);
// Whether the nearest point of the part t0..t1 (either may be infinite)
// lies within max of q, measured as the true distance; param and distance
// optional.
bool gk_line_nearest_within(const GK_LINE* line, double t0, double t1, const GK_POINT* q,
                            double max, double* param, double* distance);
GK_BOX* gk_line_box(const GK_LINE* line, double t0, double t1, GK_BOX* box);
// |y0 - y1| + |x0 - x1|; 0 for a null line.
double gk_line_manhattan_length(const GK_LINE* line);

GK_LINE* gk_line_move(const GK_LINE* line, const GK_POINT* v, GK_LINE* out);
// P := s P + v (the caller passes v = (1 - s) base).
GK_LINE* gk_line_scale(const GK_LINE* line, double s, const GK_POINT* v, GK_LINE* out);
GK_LINE* gk_line_mirror(const GK_LINE* line, const GK_POINT* q, const GK_POINT* n, GK_LINE* out);
GK_LINE* gk_line_rotate(const GK_LINE* line, const GK_POINT* centre, double c, double s,
                        GK_LINE* out);
GK_LINE* gk_line_transform(const GK_LINE* line, const GK_MATRIX* m, GK_LINE* out);

// --- Arc --------------------------------------------------------------------------

// Degenerate: out[0] = centre, out[1..k] = 0. False for k < 0, or t > 1 on a
// record without a complement.
bool gk_arc_data_sample(const GK_ARC* arc, double t, int k, GK_POINT* out);
// False only when t > 1 and the record has no complementary arc.
bool gk_arc_data_eval(const GK_ARC* arc, double t, GK_POINT* point, GK_POINT* derivative);
double gk_arc_data_length(const GK_ARC* arc, double t0, double t1);
bool gk_arc_data_point_within(const GK_ARC* arc, double t0, double t1, const GK_POINT* q,
                              double max, double* param, double* distance);
// Whether the nearest point of the part t0..t1, its ends included, lies
// within max of q, measured as the true distance (a degenerate arc is its
// centre); param and distance optional.
bool gk_arc_data_nearest_within(const GK_ARC* arc, double t0, double t1, const GK_POINT* q,
                                double max, double* param, double* distance);
// Closest point of the part t0..t1 (within the unit scale); foot optional.
bool gk_arc_data_project(const GK_ARC* arc, double t0, double t1, const GK_POINT* q,
                         double* param, GK_POINT* foot);
GK_BOX* gk_arc_data_box(const GK_ARC* arc, double t0, double t1, GK_BOX* box);

// The complementary record with the same flag; null when there is none.
GK_ARC* gk_arc_data_complement(const GK_ARC* arc, GK_ARC* out);
// Inline, as the curve entry points pass every arc's radius, sweep and
// direction through them.
inline double gk_arc_data_radius(const GK_ARC* arc)
{
    return arc->degenerate ? 0.0 : gk_arc_radius(arc);
}
inline double gk_arc_data_sweep(const GK_ARC* arc, double t0, double t1)
{
    return arc->degenerate ? 0.0 : gk_arc_sweep_between(arc, t0, t1);
}
inline int gk_arc_data_direction(const GK_ARC* arc)
{
    return arc->degenerate ? 0 : gk_arc_direction(arc);
}
GK_POINT* gk_arc_data_centre(const GK_ARC* arc, GK_POINT* out);
double gk_arc_data_bulge(const GK_ARC* arc);
// 0 points when degenerate, else gk_arc_to_bezier.
int gk_arc_data_to_bezier(const GK_ARC* arc, bool whole_circle, double* out);
bool gk_arc_data_is_degenerate(const GK_ARC* arc);
// False when degenerate, else *out = gk_arc_curvature.
bool gk_arc_data_curvature(const GK_ARC* arc, double* out);

// Transforms carry the flag over and return out.
GK_ARC* gk_arc_data_move(const GK_ARC* arc, const GK_POINT* v, GK_ARC* out);
GK_ARC* gk_arc_data_scale(const GK_ARC* arc, double s, const GK_POINT* v, GK_ARC* out);
GK_ARC* gk_arc_data_rotate(const GK_ARC* arc, const GK_POINT* centre, double c, double s,
                           GK_ARC* out);
// Both points reflected, bulge negated.
GK_ARC* gk_arc_data_mirror(const GK_ARC* arc, const GK_POINT* q, const GK_POINT* n, GK_ARC* out);
// False (out untouched) unless the matrix is a similarity; the bulge is
// negated under a mirroring matrix.
bool gk_arc_data_transform(const GK_ARC* arc, const GK_MATRIX* m, GK_ARC* out);

// --- Corner -------------------------------------------------------------------------

// out[0] = the point; for k > 0 out[1] = incoming direction at t = 0,
// outgoing at t = 1 (within the unit scale), out[2..k] = 0. False for other
// t when k > 0, and for k < 0.
bool gk_corner_sample(const GK_CORNER* corner, double t, int k, GK_POINT* out);
// The point, and the direction as in sampling; false when a derivative is
// asked at any other t.
bool gk_corner_eval(const GK_CORNER* corner, double t, GK_POINT* point, GK_POINT* derivative);
