#include "geomlib/gk_intersection.h"

#include "geomlib/gk_memory.h"

void gk_intersection_free(GK_INTERSECTION* record)
{
    gk_mem_free(record);
}
