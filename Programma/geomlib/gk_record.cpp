/*
 * Creates, copies and frees curve records, each a cell that owns one geometry block whose type is
 * given by its tag. Cells are taken from and given back to a per-thread cache, which also keeps
 * the live count. Copying duplicates the geometry, and freeing dispatches on the tag, so tag and
 * data must agree at all times.
 */
#include "geomlib/gk_record.h"

#include "geomlib/gk_memory.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_typedata.h"

namespace {

// No slots are kept, see the line and arc caches. Per thread for the same
// reason.
constexpr int32_t kSlotCount = 0;
thread_local void** t_curve_slots = nullptr;
thread_local int32_t t_curve_live = 0;

void release_data(void* cell)
{
    auto* record = static_cast<GK_CURVE*>(cell);
    if (!record->data)
        return;
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_data_free(static_cast<GK_LINE*>(record->data));
        break;
    case GK_TAG_ARC:
        gk_arc_data_free(static_cast<GK_ARC*>(record->data));
        break;
    case GK_TAG_PLINE:
        gk_pline_free(static_cast<GK_PLINE*>(record->data));
        break;
    case GK_TAG_CORNER:
        gk_mem_free(record->data);
        break;
    default:
        // A tag without a case of its own is handled as NURBS data, here and in
        // gk_curve_copy_into, so a new kind needs a case in both.
        gk_nurbs_data_free(static_cast<GK_NURBS*>(record->data));
        break;
    }
    // Makes a second call on the same cell do nothing.
    record->data = nullptr;
}

GK_CURVE* take_cell()
{
    return static_cast<GK_CURVE*>(
        gk_cache_take(&t_curve_slots, kSlotCount, &t_curve_live, sizeof(GK_CURVE)));
}

}  // namespace

GK_CURVE* gk_curve_new()
{
    GK_CURVE* record = take_cell();
    if (record)
        *record = GK_CURVE{};
    return record;
}

// The cell's old data pointer is overwritten, not released, so the cell must not own any. The data
// can come out null, which the caller has to check.
GK_CURVE* gk_curve_copy_into(const GK_CURVE* record, GK_CURVE* cell)
{
    cell->tag = record->tag;
    cell->start = record->start;
    cell->end = record->end;
    switch (record->tag) {
    case GK_TAG_LINE:
        cell->data = gk_line_data_copy(static_cast<const GK_LINE*>(record->data));
        break;
    case GK_TAG_ARC:
        cell->data = gk_arc_data_copy(static_cast<const GK_ARC*>(record->data));
        break;
    case GK_TAG_PLINE:
        cell->data = gk_pline_copy(static_cast<const GK_PLINE*>(record->data));
        break;
    case GK_TAG_CORNER:
        cell->data = gk_corner_data_copy(static_cast<const GK_CORNER*>(record->data));
        break;
    default:
        cell->data = gk_nurbs_data_copy(static_cast<const GK_NURBS*>(record->data));
        break;
    }
    cell->box = record->box;
    cell->user = record->user;
    return cell;
}

GK_CURVE* gk_curve_copy(const GK_CURVE* record)
{
    if (!record)
        return nullptr;
    GK_CURVE* copy = gk_curve_new();
    if (!copy)
        return nullptr;
    gk_curve_copy_into(record, copy);
    // The record counts as copied only with its geometry; otherwise the new cell goes back.
    if (!copy->data) {
        gk_curve_free(copy);
        return nullptr;
    }
    return copy;
}

void gk_curve_free(GK_CURVE* record)
{
    gk_cache_give(record, &t_curve_slots, kSlotCount, &t_curve_live, release_data, sizeof(GK_CURVE));
}

void gk_curve_copy_user_word(const GK_CURVE* from, GK_CURVE* to)
{
    to->user = from->user;
}

int32_t gk_curve_live_count()
{
    return t_curve_live;
}
