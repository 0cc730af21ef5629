/*
 * Frees hit records, orders the parallel hit arrays by the first curve's parameter and gives a
 * parameter tolerance that widens with the order of contact.
 */
#include "geomlib/gk_intersection.h"

#include "geomlib/gk_memory.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>
#include <utility>

void gk_intersection_free(GK_INTERSECTION* record)
{
    gk_mem_free(record);
}

int gk_intersections_sort(double* ta, double* tb, GK_POINT* points, int32_t* kinds, int n)
{
    // Bubble passes; n passes always suffice.
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // The strict comparison keeps entries with equal ta in their order.
            if (ta[i] > ta[i + 1]) {
                std::swap(ta[i], ta[i + 1]);
                std::swap(tb[i], tb[i + 1]);
                std::swap(points[i], points[i + 1]);
                std::swap(kinds[i], kinds[i + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    return n;
}

double gk_isect_kind_tolerance(int32_t kind)
{
    const double s = gk_get_unit_scale();
    if (kind <= 1)
        return s;
    if (kind == 2)
        return std::sqrt(s);
    // With a unit scale of 1e-6, kind 3 gets 1e-2.
    return std::pow(s, 1.0 / kind);
}
