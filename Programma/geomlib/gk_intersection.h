#pragma once
// The intersection record that the list forms of the intersection routines
// append to a GK_LIST, the kinds of hits, the parallel hit arrays of the
// closed forms, the codes the routines give instead of a count and the
// parameter tolerance of a hit's kind. Records are allocated with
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

constexpr int32_t GK_HIT_CROSSING = 1;
constexpr int32_t GK_HIT_TOUCHING = 2;
// End of an overlap stretch that lies inside the other record.
constexpr int32_t GK_HIT_OVERLAP_INSIDE = -2;
// End of an overlap stretch at which both records end.
constexpr int32_t GK_HIT_OVERLAP_END = -1;

// The closed forms' output arrays (parameter on the first record, on the
// second, point, kind), filled from index 0.
struct GkHitArrays {
    double* ta;
    double* tb;
    GK_POINT* points;
    int32_t* kinds;
    int n = 0;

    void add(double a, double b, const GK_POINT& p, int32_t kind)
    {
        ta[n] = a;
        tb[n] = b;
        points[n] = p;
        kinds[n] = kind;
        ++n;
    }
};

// Sorts n entries by ta ascending, carrying the other arrays along. Returns n.
int gk_intersections_sort(double* ta, double* tb, GK_POINT* points, int32_t* kinds, int n);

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
