#include "geomlib/gk_intersection.h"

#include "geomlib/gk_memory.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>

void gk_intersection_free(GK_INTERSECTION* record)
{
    gk_mem_free(record);
}

double gk_isect_kind_tolerance(int32_t kind)
{
    const double s = gk_get_unit_scale();
    if (kind <= 1)
        return s;
    if (kind == 2)
        return std::sqrt(s);
    return std::pow(s, 1.0 / kind);
}
