#pragma once
// The crossing records of the trims: each crossing between or within
// contours is recorded on both contours as twin records, kept in contour
// order on each contour's crossing list; the flags say which stretches
// round a record are kept.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_types.h"

#include <cstdint>

// One crossing record on a contour's crossing list (sorted in contour
// order); a gk_mem_alloc block owning nothing.
struct GK_CROSSING {
    double x;
    double y;
    GK_CROSSING* twin;  // the record on the other edge, null for an end record
    GK_LOCATION location;
    uint32_t flags;
    int32_t spare;  // -1 when made
};

// Crossing flags: the stretch before (after) the record is dropped or kept.
// Under the set rule the same bits mean inside the other contour's
// material (0x2, 0x8) and outside it (0x4, 0x10).
constexpr uint32_t GK_CROSS_UNCLASSIFIED = 0x1;
constexpr uint32_t GK_CROSS_BEFORE_DROPPED = 0x2;
constexpr uint32_t GK_CROSS_BEFORE_KEPT = 0x4;
constexpr uint32_t GK_CROSS_AFTER_DROPPED = 0x8;
constexpr uint32_t GK_CROSS_AFTER_KEPT = 0x10;
constexpr uint32_t GK_CROSS_SAME_START = 0x20;
constexpr uint32_t GK_CROSS_SAME_END = 0x40;
constexpr uint32_t GK_CROSS_OPPOSITE_START = 0x80;
constexpr uint32_t GK_CROSS_OPPOSITE_END = 0x100;
constexpr uint32_t GK_CROSS_DISCARDED = 0x200;

// Makes a record on edge a (and its twin on b when given) with the flags of
// the type (1, 2, 4, 8, 16, 32, 64, 128, 256), the point (or each edge's
// own point at its position) and inserts each into its contour's list in
// order. Returns the record on a, null when it cannot be made.
GK_CROSSING* gk_crossing_new(GK_EDGE* a, const GK_PARAM* pa, GK_EDGE* b, const GK_PARAM* pb,
                             int32_t type, const GK_POINT* point);
// Order of two records of one contour: negative, 0 (same place) or positive.
int32_t gk_crossing_compare(const GK_CROSSING* a, const GK_CROSSING* b);
// Whether the records lie at the vertex where one's edge ends and the
// other's begins (places within us of the edges' ends).
bool gk_crossings_same_vertex(const GK_CROSSING* a, const GK_CROSSING* b, double us);
// Whether exactly one record of the contour is not discarded.
bool gk_contour_has_one_live_crossing(const GK_CONTOUR* contour);
// Sorts the records of the contour in contour order, keeping the order of
// arrival among records at one place.
bool gk_contour_crossings_sort(GK_CONTOUR* contour);
// While crossings are being found, records are appended and sorted once at
// the end (sorting each on arrival would be quadratic in the records), and
// their number is capped; the count starts again at each search.
void gk_crossings_defer_sorting(bool defer);
void gk_crossings_reset_count();
// Whether the last crossing search of this thread stopped at the record cap.
bool gk_crossing_cap_reached();
// Removes the discarded records of the contour (and their twins as well
// when asked; otherwise the twins lose their twin pointer).
void gk_contour_crossings_purge(GK_CONTOUR* contour, bool with_twins);
// Frees every record of the contour's list and the list.
void gk_contour_crossings_free(GK_CONTOUR* contour);

// Field helpers. Inline: the trims ask them of every record in every pass.
inline GK_CROSSING* gk_crossing_at(const GK_NODE* n)
{
    return static_cast<GK_CROSSING*>(n->data);
}

inline GK_CONTOUR* gk_crossing_contour(const GK_CROSSING* c)
{
    return c && c->location.edge ? c->location.edge->owner : nullptr;
}

inline GK_POINT gk_crossing_point(const GK_CROSSING* c)
{
    return GK_POINT{c->x, c->y};
}

inline bool gk_crossing_has(const GK_CROSSING* c, uint32_t bit)
{
    return (c->flags & bit) != 0;
}

inline bool gk_crossing_is_discarded(const GK_CROSSING* c)
{
    return (c->flags & GK_CROSS_DISCARDED) != 0;
}

inline void gk_crossing_discard(GK_CROSSING* c, bool with_twin)
{
    c->flags |= GK_CROSS_DISCARDED;
    if (with_twin && c->twin)
        c->twin->flags |= GK_CROSS_DISCARDED;
}

// Sets the side bit and clears the unclassified one.
inline void gk_crossing_set_side(GK_CROSSING* c, uint32_t bit)
{
    c->flags = (c->flags | bit) & ~GK_CROSS_UNCLASSIFIED;
}

// Record bound of a "repeat until stable" loop: each pass removes one.
inline int32_t gk_contour_crossing_pass_bound(const GK_CONTOUR* contour)
{
    return (contour->crossings ? contour->crossings->count : 0) + 1;
}
