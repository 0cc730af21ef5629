#pragma once
// Convex pieces of Bézier spans: classification of a control polygon by the
// way it turns, its tangent cone, how far it can stray from its chord (its
// size), a hull polygon of 2 to 4 points, and the overlap and containment
// tests the subdividing spline algorithms prune with.
//
// Class of a control polygon: +1 turns consistently left, -1 consistently
// right, 0 cone narrower than a half turn without consistent turning
// (inflection or all edges parallel), +2 / -2 the cone reaches a half turn
// (subdivide before any test below applies).

#include <cstdint>

#include "geomlib/gk_types.h"

// Every edge direction D of the classified polygon lies in the
// counter-clockwise sector from a to b: a x D >= 0 and D x b >= 0.
struct GK_CONE {
    GK_POINT a;
    GK_POINT b;
};

constexpr int32_t GK_CLASS_LEFT = 1;
constexpr int32_t GK_CLASS_RIGHT = -1;
constexpr int32_t GK_CLASS_MIXED = 0;

// Class and cone of n homogeneous control points. *cls on entry: +1 / -1
// means the parent piece was convex in that sense (only the end edges are
// looked at); any other value is recomputed from the whole polygon.
void gk_bezier_classify(const double* ctrl, int n, int32_t* cls, GK_CONE* cone);
// Height above the chord of the apex of the tangent triangle.
double gk_bezier_flatness(const GK_POINT* start, const GK_POINT* end, const GK_CONE* cone);
// gk_bezier_flatness when |class| < 2, else -1.
double gk_bezier_piece_size(const GK_POINT* start, const GK_POINT* end, int32_t cls,
                            const GK_CONE* cone);
// gk_bezier_classify then gk_bezier_piece_size; cone optional.
double gk_bezier_classify_size(const double* ctrl, int n, const GK_POINT* start,
                               const GK_POINT* end, int32_t* cls, GK_CONE* cone = nullptr);

// (a + b) normalised; false when it vanishes.
bool gk_cone_bisector(const GK_CONE* cone, GK_POINT* out);
bool gk_cone_contains(const GK_CONE* cone, const GK_POINT* v, double tol);
// X - start and end - X both lie in the cone (within tol).
bool gk_cone_sees_point(const GK_POINT* start, const GK_POINT* end, const GK_CONE* cone,
                        const GK_POINT* x, double tol);
// False only when cone 2 lies strictly to one side of cone 1.
bool gk_cones_overlap(const GK_CONE* c1, const GK_CONE* c2);

// Hull polygon into out (room for 4 points); returns its count (2 to 4).
int gk_hull_polygon(const GK_POINT* start, const GK_POINT* end, int32_t cls, const GK_CONE* cone,
                    GK_POINT* out);
// False only when the two convex pieces certainly do not meet.
bool gk_hulls_overlap(const GK_POINT* start_a, const GK_POINT* end_a, int32_t cls_a,
                      const GK_CONE* cone_a, const GK_POINT* start_b, const GK_POINT* end_b,
                      int32_t cls_b, const GK_CONE* cone_b);
// True when the hulls' extents across the direction v are apart.
bool gk_hulls_separated_along(const GK_POINT* start_a, const GK_POINT* end_a, int32_t cls_a,
                              const GK_CONE* cone_a, const GK_POINT* start_b,
                              const GK_POINT* end_b, int32_t cls_b, const GK_CONE* cone_b,
                              const GK_POINT* v);
// Smallest and largest P x v over the points.
void gk_hull_extent_across(const GK_POINT* points, int count, const GK_POINT* v, double* min,
                           double* max);
bool gk_hull_boxes_overlap(const GK_POINT* a, int count_a, const GK_POINT* b, int count_b);

// Points on an edge count as inside.
bool gk_point_in_fan(const GK_POINT* points, int count, const GK_POINT* x);
bool gk_point_in_triangle(const GK_POINT* p0, const GK_POINT* p1, const GK_POINT* p2,
                          const GK_POINT* x);
// False only when x and y lie strictly on opposite sides of the line p0 p1.
bool gk_same_side(const GK_POINT* p0, const GK_POINT* p1, const GK_POINT* x, const GK_POINT* y);

// 1 the same control points in the same order, -1 in reverse order, 0 otherwise.
int gk_bezier_coincident(const double* ctrl_a, int n_a, double d_a, const double* ctrl_b,
                         int n_b, double d_b);
// Largest distance of an inner point of a plain 2D polygon from its chord;
// -1 when the chord vanishes.
double gk_control_polygon_height(const GK_POINT* points, int n);
