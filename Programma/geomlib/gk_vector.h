#pragma once
// Point, vector and 2D affine matrix helpers. A vector uses the GK_POINT
// record. Results go to caller-supplied records and the output pointer is
// returned; an output may be the same record as an input.

#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_types.h"

#include <cmath>

// Inline: arcs' centres and feet are written through it by the thousand.
inline GK_POINT* gk_point_make(double x, double y, GK_POINT* out)
{
    out->x = x;
    out->y = y;
    return out;
}
GK_POINT* gk_point_copy(const GK_POINT* src, GK_POINT* dst);
GK_POINT* gk_point_sub(const GK_POINT* a, const GK_POINT* b, GK_POINT* out);        // a - b
GK_POINT* gk_point_add_scaled(const GK_POINT* p, const GK_POINT* v, double t,
                              GK_POINT* out);                                        // p + t v
GK_POINT* gk_point_midpoint(const GK_POINT* a, const GK_POINT* b, GK_POINT* out);
GK_POINT* gk_vector_negate(const GK_POINT* v, GK_POINT* out);

// The length of (x, y): the root of the squares where they can neither
// overflow nor underflow, the careful hypot, several times slower, only
// where they could. Inline with the distances below, which the chaining
// and the Booleans ask for by the thousand.
inline double gk_hypot(double x, double y)
{
    const double s = x * x + y * y;
    if (s > GK_SQUARES_SAFE_MIN && s < GK_SQUARES_SAFE_MAX)
        return std::sqrt(s);
    return std::hypot(x, y);
}

double gk_vector_dot(const GK_POINT* a, const GK_POINT* b);
double gk_vector_cross(const GK_POINT* a, const GK_POINT* b);   // a.x b.y - a.y b.x
double gk_vector_length(const GK_POINT* v);                     // without overflow
inline double gk_point_distance(const GK_POINT* a, const GK_POINT* b)
{
    return gk_hypot(a->x - b->x, a->y - b->y);
}
double gk_point_distance_sq(const GK_POINT* a, const GK_POINT* b);
double gk_point_manhattan(const GK_POINT* a, const GK_POINT* b);
// gk_point_distance(a, b) <= t, without working out the distance when the
// points coincide or lie farther apart than t along an axis.
inline bool gk_point_within(const GK_POINT* a, const GK_POINT* b, double t)
{
    const double dx = std::fabs(a->x - b->x);
    const double dy = std::fabs(a->y - b->y);
    // A distance is never below either of its legs.
    if (dx > t || dy > t)
        return false;
    if (gk_exactly_equal(dx, 0.0) && gk_exactly_equal(dy, 0.0))
        return 0.0 <= t;
    return gk_point_distance(a, b) <= t;
}
// Whether the points lie within e of each other in x and in y.
inline bool gk_point_near_xy(const GK_POINT& a, const GK_POINT& b, double e)
{
    return std::fabs(a.x - b.x) <= e && std::fabs(a.y - b.y) <= e;
}

GK_POINT* gk_vector_rotate_cs(const GK_POINT* v, double c, double s, GK_POINT* out);
GK_POINT* gk_vector_rotate(const GK_POINT* v, double angle, GK_POINT* out);
GK_POINT* gk_point_rotate_about_cs(const GK_POINT* p, const GK_POINT* centre, double c,
                                   double s, GK_POINT* out);
GK_POINT* gk_point_rotate_about(const GK_POINT* p, const GK_POINT* centre, double angle,
                                GK_POINT* out);
// Reflection across the line through q with unit normal n.
GK_POINT* gk_point_mirror(const GK_POINT* p, const GK_POINT* q, const GK_POINT* n,
                          GK_POINT* out);
GK_POINT* gk_vector_mirror(const GK_POINT* v, const GK_POINT* n, GK_POINT* out);

// t of the foot of p on the line a + t (b - a); foot optional. A zero-length
// line gives t = 0 and the foot a.
double gk_line_param_of_point(const GK_POINT* a, const GK_POINT* b, const GK_POINT* p,
                              GK_POINT* foot);
// u along and v across the chord a->b, both in units of |b - a|^2.
// False (u = v = 0) when a and b coincide exactly.
bool gk_point_chord_coords(const GK_POINT* a, const GK_POINT* b, const GK_POINT* p,
                           double* u, double* v);
// +1 / 0 / -1 for h = (p - q) x d against the tolerance band (d not normalised).
int gk_point_side(const GK_POINT* p, const GK_POINT* q, const GK_POINT* d);

// Unit vector; false (out untouched) when |x| + |y| is not above the unit scale.
bool gk_vector_normalize(const GK_POINT* v, GK_POINT* out);
// v / (|x| + |y|); false when |x| + |y| is not above the tolerance.
bool gk_vector_normalize_l1(const GK_POINT* v, GK_POINT* out);
// Direction angle of (dx, dy) in [0, 2 pi), y first as in atan2; components
// not above the tolerance count as zero.
double gk_vector_angle(double dy, double dx);
// Angle of the normalised vector; 0 when it is too short.
double gk_vector_to_angle(const GK_POINT* v);

// New identity matrix, freed with gk_mem_free; null on failure.
GK_MATRIX* gk_matrix_new();
GK_MATRIX* gk_matrix_scale_about(const GK_POINT* base, double sx, double sy, GK_MATRIX* out);
GK_POINT* gk_matrix_apply_point(const GK_POINT* p, const GK_MATRIX* m, GK_POINT* out);
// Homogeneous control point (x w, y w, w) in and out; the weight is kept.
double* gk_matrix_apply_weighted(const double* cp, const GK_MATRIX* m, double* out);
double gk_matrix_det(const GK_MATRIX* m);
bool gk_matrix_keeps_orientation(const GK_MATRIX* m);
// Columns of equal length and orthogonal within the unit scale: circles stay circles.
bool gk_matrix_is_similarity(const GK_MATRIX* m);
