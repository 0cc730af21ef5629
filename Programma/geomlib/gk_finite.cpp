/*
 * Tests a curve record for NaN and infinity without changing it. The entry point checks the box
 * and range first, then a switch on the tag picks the layout to read the data by. The checks stop
 * at the first bad number.
 */
#include "geomlib/gk_finite.h"

#include "geomlib/gk_list.h"

#include <algorithm>
#include <cmath>

namespace {

bool all_finite(const double* values, int64_t count)
{
    // A zero or negative count passes before any pointer range is formed.
    return count <= 0 || std::all_of(values, values + count, [](double v) { return std::isfinite(v); });
}

bool point_finite(const GK_POINT& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The last vertex of a chunk has no bulge slot.
bool chunk_finite(const GK_PLINE* chunk)
{
    // An empty chunk passes without its vertices being looked at; a null chunk fails.
    if (!chunk || chunk->count <= 0)
        return chunk != nullptr;
    if (!chunk->vertices)
        return false;
    // With count 3, vertices 0 and 1 are tested with their bulge, vertex 2 by x and y alone.
    const int32_t last = chunk->count - 1;
    for (int32_t i = 0; i < last; ++i) {
        const GK_VERTEX& v = chunk->vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.bulge))
            return false;
    }
    return std::isfinite(chunk->vertices[last].x) && std::isfinite(chunk->vertices[last].y);
}

bool pline_finite(const GK_PLINE* head)
{
    if (!chunk_finite(head))
        return false;
    // A continuation node with null data fails the whole polyline.
    for (const GK_NODE* node = head->cont ? gk_list_first(head->cont) : nullptr; node; node = gk_node_next(node))
        if (!chunk_finite(static_cast<const GK_PLINE*>(node->data)))
            return false;
    return true;
}

bool nurbs_finite(const GK_NURBS* s)
{
    // For n = 4 and order 4 this reads 12 point values and 8 knots. Widening to 64 bits before
    // multiplying keeps a large n from overflowing.
    return s->points && s->knots && std::isfinite(s->offset) && all_finite(s->points, 3 * static_cast<int64_t>(s->n)) &&
           all_finite(s->knots, static_cast<int64_t>(s->n) + s->order);
}

bool data_finite(const GK_CURVE* record)
{
    switch (record->tag) {
    case GK_TAG_LINE: {
        const auto* line = static_cast<const GK_LINE*>(record->data);
        return point_finite(line->start) && point_finite(line->end);
    }
    case GK_TAG_ARC: {
        const auto* arc = static_cast<const GK_ARC*>(record->data);
        return std::isfinite(arc->x0) && std::isfinite(arc->y0) && std::isfinite(arc->bulge) &&
               std::isfinite(arc->x1) && std::isfinite(arc->y1);
    }
    case GK_TAG_PLINE: return pline_finite(static_cast<const GK_PLINE*>(record->data));
    case GK_TAG_CORNER: {
        const auto* corner = static_cast<const GK_CORNER*>(record->data);
        return point_finite(corner->point) && point_finite(corner->incoming) && point_finite(corner->outgoing);
    }
    // Every tag not listed above is read as GK_NURBS, so a tag with another layout needs its own
    // case.
    default: return nurbs_finite(static_cast<const GK_NURBS*>(record->data));
    }
}

} // namespace

bool gk_curve_is_finite(const GK_CURVE* record)
{
    // The helpers dereference the data unchecked, so null has to stop here.
    if (!record || !record->data)
        return false;
    const GK_BOX& box = record->box;
    return std::isfinite(box.xmin) && std::isfinite(box.ymin) && std::isfinite(box.xmax) &&
           std::isfinite(box.ymax) && std::isfinite(record->start.t) && std::isfinite(record->end.t) &&
           data_finite(record);
}
