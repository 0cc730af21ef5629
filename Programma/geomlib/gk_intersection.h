#pragma once
// The intersection record that the list forms of the intersection routines
// append to a GK_LIST, the codes those routines give instead of a count and
// the parameter tolerance of a hit's kind. Records are allocated with
// gk_mem_alloc and freed by whoever frees the list's data
// (gk_intersection_free).

#include "geomlib/gk_types.h"

#include <cstdint>

struct GK_INTERSECTION {
    GK_POINT point;
    double error;     // quality value; the routines here pass 0
    GK_PARAM first;   // parameter and span on the first curve
    GK_PARAM second;  // parameter and span on the second curve
    int32_t kind;     // 1 crossing, 2 touching, > 2 higher contact, -1 / -2 overlap ends
    int32_t near;     // found close to tangency
};

void gk_intersection_free(GK_INTERSECTION* record);

// Codes of the intersection entry points.
constexpr int32_t GK_ISECT_SAME_RECORD = -25;
// Also for a spline holding a NaN or an infinity.
constexpr int32_t GK_ISECT_UNSUPPORTED = -4;
constexpr int32_t GK_ISECT_OVERLAP = -1;
// A subdivision reached its depth or work cap (degenerate input).
constexpr int32_t GK_ISECT_DEPTH_LIMIT = -30;

// Parameter tolerance of a hit kind: unit scale for k <= 1, its square root
// for 2, unit scale^(1/k) above.
double gk_isect_kind_tolerance(int32_t kind);
