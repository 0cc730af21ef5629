#include "geomlib/gk_list.h"
#include "geomlib/gk_typedata.h"

// Kept apart from the other data routines: the table builder belongs to the
// spline measures, which only this routine pulls in.
int32_t gk_nurbs_side_table(GK_NURBS* nurbs)
{
    if (nurbs->side_count >= 0)
        return nurbs->side_count;
    GK_LIST* list = gk_list_new();
    if (!list)
        return -1;
    const int32_t built = gk_nurbs_side_table_build(nurbs->points, nurbs->n, nurbs->order,
                                                    nurbs->knots, list);
    int32_t count = -1;
    if (built >= 0) {
        auto* table = static_cast<GK_SIDE_ENTRY*>(
            gk_mem_alloc(static_cast<size_t>(list->count) * sizeof(GK_SIDE_ENTRY)));
        if (table) {
            int32_t i = 0;
            for (GK_NODE* n = list->first; n; n = n->next)
                table[i++] = *static_cast<const GK_SIDE_ENTRY*>(n->data);
            nurbs->side = table;
            nurbs->side_count = count = list->count;
        }
    }
    gk_list_free(list, gk_mem_free);
    return count;
}
