#pragma once
// The intersection record that the list forms of the intersection routines
// append to a GK_LIST. Records are allocated with gk_mem_alloc and freed
// by whoever frees the list's data (gk_intersection_free).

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
