/*
 * Allocates, fills, copies and frees the plain data records behind lines, arcs, corners and NURBS
 * curves, and offers small helpers on arrays of doubles. Lines and arcs go through per-thread
 * caches, so they have to be released by their own free functions; the other records come straight
 * from gk_mem_alloc. The functions that make a record return null when memory runs out. A NURBS
 * record owns its point, knot and side arrays, which gk_nurbs_data_free releases with it.
 */
#include "geomlib/gk_typedata.h"

#include "geomlib/gk_memory.h"

#include <cmath>
#include <cstring>

namespace {

// The library's caches keep no slots, so a cell is allocated and freed
// one by one. The state is per thread: the drawing backup runs the library
// on a worker thread, and with no slots a cell given back on another thread
// than it was taken on is simply freed.
constexpr int32_t kSlotCount = 0;

struct Cache {
    void** slots = nullptr;
    int32_t live = 0;

    void* take(size_t size) { return gk_cache_take(&slots, kSlotCount, &live, size); }
    void give(void* cell, size_t size) { gk_cache_give(cell, &slots, kSlotCount, &live, nullptr, size); }
};

thread_local Cache t_line_cache;
thread_local Cache t_arc_cache;

template <typename T>
T* alloc_array(size_t count)
{
    return static_cast<T*>(gk_mem_alloc(count * sizeof(T)));
}

}  // namespace

// Unlike gk_arc_data_alloc, this does not initialise the record; the caller has to set both points
// before reading it.
GK_LINE* gk_line_data_alloc()
{
    return static_cast<GK_LINE*>(t_line_cache.take(sizeof(GK_LINE)));
}

GK_LINE* gk_line_data_new(const GK_POINT* start, const GK_POINT* end)
{
    GK_LINE* line = gk_line_data_alloc();
    return line ? gk_line_data_set(start, end, line) : nullptr;
}

GK_LINE* gk_line_data_set(const GK_POINT* start, const GK_POINT* end, GK_LINE* line)
{
    line->start = *start;
    line->end = *end;
    return line;
}

GK_LINE* gk_line_data_assign(const GK_LINE* from, GK_LINE* to)
{
    *to = *from;
    return to;
}

GK_LINE* gk_line_data_copy(const GK_LINE* line)
{
    GK_LINE* copy = gk_line_data_alloc();
    return copy ? gk_line_data_assign(line, copy) : nullptr;
}

void gk_line_data_free(GK_LINE* line)
{
    t_line_cache.give(line, sizeof(GK_LINE));
}

GK_ARC* gk_arc_data_alloc()
{
    auto* arc = static_cast<GK_ARC*>(t_arc_cache.take(sizeof(GK_ARC)));
    // Clears the fields, degenerate included, because gk_arc_values_copy later writes only the
    // five geometric values.
    if (arc)
        *arc = GK_ARC{};
    return arc;
}

void gk_arc_data_free(GK_ARC* arc)
{
    t_arc_cache.give(arc, sizeof(GK_ARC));
}

GK_ARC* gk_arc_data_assign(const GK_ARC* from, GK_ARC* to)
{
    // Copied here since gk_arc_values_copy leaves it alone. Both pointers must be valid at this
    // line, before the null check in that function runs.
    to->degenerate = from->degenerate;
    return gk_arc_values_copy(from, to);
}

GK_ARC* gk_arc_data_copy(const GK_ARC* arc)
{
    GK_ARC* copy = gk_arc_data_alloc();
    return copy ? gk_arc_data_assign(arc, copy) : nullptr;
}

GK_ARC* gk_arc_values_copy(const GK_ARC* from, GK_ARC* to)
{
    if (!from || !to)
        return nullptr;
    to->x0 = from->x0;
    to->y0 = from->y0;
    to->bulge = from->bulge;
    to->x1 = from->x1;
    to->y1 = from->y1;
    return to;
}

GK_CORNER* gk_corner_data_new(const GK_POINT* point, const GK_POINT* incoming,
                              const GK_POINT* outgoing)
{
    auto* corner = static_cast<GK_CORNER*>(gk_mem_alloc(sizeof(GK_CORNER)));
    if (corner)
        *corner = GK_CORNER{*point, *incoming, *outgoing};
    return corner;
}

GK_CORNER* gk_corner_data_copy(const GK_CORNER* corner)
{
    return gk_corner_data_new(&corner->point, &corner->incoming, &corner->outgoing);
}

GK_NURBS* gk_nurbs_data_new(int32_t n, int32_t order)
{
    if (n < 1 || order < 1)
        return nullptr;
    auto* nurbs = static_cast<GK_NURBS*>(gk_mem_alloc(sizeof(GK_NURBS)));
    if (!nurbs)
        return nullptr;
    // Three doubles per point and n + order knots: n = 4 with order = 4 takes 12 and 8. A
    // side_count of -1 means there is no side table, as opposed to an empty one.
    const auto count = static_cast<size_t>(n);
    *nurbs = GK_NURBS{alloc_array<double>(3 * count),
                      alloc_array<double>(count + static_cast<size_t>(order)),
                      nullptr, 0.0, n, order, -1};
    if (!nurbs->points || !nurbs->knots) {
        // One array may exist without the other; gk_nurbs_data_free hands null members on to
        // gk_mem_free, so it also takes a half-built record.
        gk_nurbs_data_free(nurbs);
        return nullptr;
    }
    return nurbs;
}

GK_NURBS* gk_nurbs_data_copy(const GK_NURBS* nurbs)
{
    GK_NURBS* copy = gk_nurbs_data_new(nurbs->n, nurbs->order);
    if (!copy)
        return nullptr;
    const auto count = static_cast<size_t>(nurbs->n);
    std::memcpy(copy->points, nurbs->points, 3 * count * sizeof(double));
    std::memcpy(copy->knots, nurbs->knots, (count + static_cast<size_t>(nurbs->order)) * sizeof(double));
    copy->offset = nurbs->offset;
    if (nurbs->side_count >= 0 && gk_nurbs_side_table_copy(nurbs, copy) < 0) {
        gk_nurbs_data_free(copy);
        return nullptr;
    }
    return copy;
}

int32_t gk_nurbs_side_table_copy(const GK_NURBS* from, GK_NURBS* to)
{
    // A negative result stands both for a source without a table and for lack of memory, so a
    // caller that must tell them apart looks at from->side_count first.
    if (from->side_count < 0)
        return from->side_count;
    auto* table = alloc_array<GK_SIDE_ENTRY>(static_cast<size_t>(from->side_count));
    if (!table)
        return -1;
    for (int32_t i = 0; i < from->side_count; ++i)
        table[i] = from->side[i];
    // The old table goes only after the new one is complete, so a failed allocation leaves the
    // target as it was.
    gk_mem_free(to->side);
    to->side = table;
    to->side_count = from->side_count;
    return to->side_count;
}

void gk_nurbs_data_free(GK_NURBS* nurbs)
{
    gk_mem_free(nurbs->points);
    gk_mem_free(nurbs->knots);
    gk_mem_free(nurbs->side);
    gk_mem_free(nurbs);
}

GK_NURBS* gk_nurbs_set_offset(GK_NURBS* nurbs, double d)
{
    nurbs->offset = d;
    return nurbs;
}

GK_SIDE_ENTRY* gk_side_entry_new(double value, double t, int32_t span)
{
    auto* entry = static_cast<GK_SIDE_ENTRY*>(gk_mem_alloc(sizeof(GK_SIDE_ENTRY)));
    if (entry)
        *entry = GK_SIDE_ENTRY{value, t, span};
    return entry;
}

int32_t gk_curve_tag(const GK_CURVE* record)
{
    return record->tag;
}

int32_t gk_pline_chunk_count(const GK_PLINE* chunk)
{
    return chunk->count;
}

int32_t gk_pline_chunk_capacity(const GK_PLINE* chunk)
{
    return chunk->capacity;
}

int32_t gk_nurbs_count(const GK_NURBS* nurbs)
{
    return nurbs->n;
}

int32_t gk_nurbs_order(const GK_NURBS* nurbs)
{
    return nurbs->order;
}

double gk_arc_bulge(const GK_ARC* arc)
{
    return arc->bulge;
}

double* gk_doubles_copy(const double* from, int32_t count, double* to)
{
    if (count > 0)
        std::memmove(to, from, static_cast<size_t>(count) * sizeof(double));
    return to;
}

void gk_doubles_zero(double* a, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        a[i] = 0.0;
}

double* gk_doubles_add(const double* a, const double* b, int32_t count, double* out)
{
    // Each element is read before it is written, so out may be a or b itself.
    for (int32_t i = 0; i < count; ++i)
        out[i] = a[i] + b[i];
    return out;
}

double* gk_doubles_scale(const double* a, double s, int32_t count, double* out)
{
    for (int32_t i = 0; i < count; ++i)
        out[i] = s * a[i];
    return out;
}

double* gk_doubles_axpy(const double* a, const double* b, double s, int32_t count, double* out)
{
    for (int32_t i = 0; i < count; ++i)
        out[i] = a[i] + s * b[i];
    return out;
}

double* gk_doubles_diff(const double* a, int32_t count, double* out)
{
    // Yields count - 1 values, so {1, 4, 9} gives {3, 5} and a single value gives none. It works
    // in place, as out[i] is not read again.
    for (int32_t i = 0; i + 1 < count; ++i)
        out[i] = a[i + 1] - a[i];
    return out;
}

bool gk_doubles_equal(const double* a, const double* b, int32_t count, double tol)
{
    for (int32_t i = 0; i < count; ++i) {
        // The negated comparison makes a NaN on either side unequal, and two equal infinities too,
        // since their difference is NaN.
        if (!(std::fabs(a[i] - b[i]) <= tol))
            return false;
    }
    return true;
}

void gk_minmax(double a, double b, double* min, double* max)
{
    // A NaN makes the comparison false, so a and b are then stored in the order given.
    if (a >= b) {
        *min = b;
        *max = a;
    } else {
        *min = a;
        *max = b;
    }
}
