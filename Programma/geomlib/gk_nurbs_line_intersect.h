#pragma once
// Spline intersections with lines and circles. The line case moves and
// rotates the control points so that the line becomes the positive x-axis
// and searches each Bezier span for its crossings with y = 0; the circle
// case runs the span-span intersection against the circle's four quarters.
// Hits are GK_INTERSECTION records merged into the caller's list; each
// routine returns the number added.

#include <cstdint>

#include "geomlib/gk_intersection.h"
#include "geomlib/gk_types.h"

// Side filter of the level search: keep hits at positions >= -tolerance.
constexpr int32_t GK_SIDE_AHEAD = 1;
// Keep hits at positions <= tolerance.
constexpr int32_t GK_SIDE_BEHIND = -1;

// line = {x0, y0, x1, y1}. Second parameter: 0 at the line's start, 1 at
// its end (outside [0, 1] on the extension), span 1. The level search is
// depth-capped: a run that reaches the cap returns GK_ISECT_DEPTH_LIMIT with
// its hits removed (as the routines of gk_nurbs_intersect.h).
int32_t gk_nurbs_points_intersect_line(const double* p, int32_t n, int32_t order, const double* knots,
                                       double d, const GK_PARAM* start, const GK_PARAM* end,
                                       const double* line, GK_LIST* list);
// Crossings with the x-axis moved to (x0, y0); second parameter = position
// along x from there.
int32_t gk_nurbs_points_intersect_axis_translated(const double* p, int32_t n, int32_t order,
                                                  const double* knots, double d,
                                                  const GK_PARAM* start, const GK_PARAM* end,
                                                  double x0, double y0, int32_t side,
                                                  GK_LIST* list);
int32_t gk_nurbs_points_intersect_x_axis(const double* p, int32_t n, int32_t order,
                                         const double* knots, double d, const GK_PARAM* start,
                                         const GK_PARAM* end, int32_t side, GK_LIST* list);
// Crossings of the offset piece's coordinate e (0 x, 1 y) with the level v.
int32_t gk_bezier_intersect_level(const double* p, int32_t order, double d, double a0, double a1,
                                  int32_t span, double v, int32_t e, int32_t side, GK_LIST* list);

// Circle (arc record data, whole circle); second parameter in 0..2.
int32_t gk_nurbs_points_intersect_circle(const double* p, int32_t n, int32_t order,
                                         const double* knots, double d, const GK_PARAM* start,
                                         const GK_PARAM* end, const GK_ARC* circle,
                                         GK_LIST* list);
// One Bezier piece against the nine control points of a whole circle.
int32_t gk_bezier_intersect_circle(const double* p, int32_t order, double d, double t0, double t1,
                                   int32_t span, const double* circle, GK_LIST* list);
