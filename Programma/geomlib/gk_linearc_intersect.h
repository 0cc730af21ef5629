#pragma once
// Closed-form intersections of unbounded lines and whole circles, and a
// boolean test for two straight segments; the overlap stretches of
// collinear lines and of arcs on one circle are in gk_overlap.h. The callers
// keep the results that lie within each record's range.
//
// Results are parallel arrays filled from index 0: parameter on the first
// record, parameter on the second, point, kind and (line-arc, arc-arc) a
// near-tangency flag. Line parameters are 0 at the start and 1 at the end;
// arc parameters use the 0..2 circle convention.

#include <cstdint>

#include "geomlib/gk_intersection.h"
#include "geomlib/gk_types.h"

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

// Whether the segments a0-a1 and b0-b1 meet (ends within the tolerance count).
bool gk_segments_cross(const GK_POINT* a0, const GK_POINT* a1, const GK_POINT* b0,
                       const GK_POINT* b1);
