#pragma once
// Closed-form intersections of unbounded lines and whole circles, the end
// points of overlap stretches of collinear lines and of arcs on one circle,
// and a boolean test for two straight segments. The callers keep the
// results that lie within each record's range.
//
// Results are parallel arrays filled from index 0: parameter on the first
// record, parameter on the second, point, kind and (line-arc, arc-arc) a
// near-tangency flag. Line parameters are 0 at the start and 1 at the end;
// arc parameters use the 0..2 circle convention.

#include <cstdint>

#include "geomlib/gk_types.h"

constexpr int32_t GK_HIT_CROSSING = 1;
constexpr int32_t GK_HIT_TOUCHING = 2;
// End of an overlap stretch that lies inside the other record.
constexpr int32_t GK_HIT_OVERLAP_INSIDE = -2;
// End of an overlap stretch at which both records end.
constexpr int32_t GK_HIT_OVERLAP_END = -1;

// 1 crossing, 0 parallel, -1 on one line. point and flag optional (the flag
// is always cleared).
int gk_line_line_intersect(const GK_LINE* a, const GK_LINE* b, double* ta, double* tb,
                           GK_POINT* point, int32_t* kind, uint8_t* flag);
// 0, 1 (touching) or 2 (crossings). Arrays of 2; flags optional. A line of
// no length meets nothing.
int gk_line_arc_intersect(const GK_LINE* line, const GK_ARC* arc, double* tl, double* ta,
                          GK_POINT* points, int32_t* kinds, uint8_t* flags);
// -1 on one circle, 0, 1 or 2. Arrays of 2; flags optional.
int gk_arc_arc_intersect(const GK_ARC* a, const GK_ARC* b, double* ta, double* tb,
                         GK_POINT* points, int32_t* kinds, uint8_t* flags);

// Stretch ends of the collinear parts a0..a1 of a and b0..b1 of b: 0 to 2
// entries (arrays of 2), sorted by the parameter on a.
int gk_line_overlap(const GK_LINE* a, double a0, double a1, const GK_LINE* b, double b0,
                    double b1, double* ta, double* tb, GK_POINT* points, int32_t* kinds);
// Stretch ends of two arc parts on one circle: 0 to 4 entries (arrays of 4),
// sorted by the parameter on a.
int gk_arc_overlap(const GK_ARC* a, double a0, double a1, const GK_ARC* b, double b0, double b1,
                   double* ta, double* tb, GK_POINT* points, int32_t* kinds);

// Sorts n entries by ta ascending, carrying the other arrays along. Returns n.
int gk_intersections_sort(double* ta, double* tb, GK_POINT* points, int32_t* kinds, int n);

// Whether the segments a0-a1 and b0-b1 meet (ends within the tolerance count).
bool gk_segments_cross(const GK_POINT* a0, const GK_POINT* a1, const GK_POINT* b0,
                       const GK_POINT* b1);
