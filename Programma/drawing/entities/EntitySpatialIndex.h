#pragma once

#include "core/BoundingBox.h"

#include <cstdint>
#include <vector>

class CTLXCurves;

// The entities of a collection by where they lie, so that a pick, a snap
// search or a paint of a small window visits only the entities near it: a
// packed R-tree over their extents (sort-tile-recursive, built in
// n log n), plus the entities that have no box to file (construction lines,
// rays, no or broken geometry), which every query returns.
//
// The index names entities by their position in the collection it was
// built from; it answers for that collection as it was then. The drawing
// that keeps it builds it again after each change it commits.
class CEntitySpatialIndex
{
public:
    void Build(const CTLXCurves& curves);
    void Clear();

    // Built over a collection of this many entities, the next id that one.
    bool IsBuiltFor(const CTLXCurves& curves) const;
    int GetEntityCount() const { return m_entityCount; }
    int GetUnboundedCount() const { return static_cast<int>(m_unbounded.size()); }

    // The collection positions of the entities whose box meets the box, and
    // of every unbounded one, ascending and each once. A box that is not
    // finite meets everything.
    void Query(const CBoundingBox& box, std::vector<int>& positions) const;
    // The same around a point, within a distance.
    void QueryNear(double x, double y, double distance, std::vector<int>& positions) const;

private:
    struct Box
    {
        double minX, minY, maxX, maxY;
        bool Meets(const Box& other) const
        {
            return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
        }
    };
    struct Node
    {
        Box box;
        int32_t first;  // a child node's index in the level below, or a leaf entry's
        int32_t count;
    };

    static constexpr int kFanOut = 16;

    void BuildLevels(std::vector<Box> boxes, std::vector<int32_t> items);
    void QueryBox(const Box& box, std::vector<int>& positions) const;

    std::vector<int32_t> m_leafItems;          // collection positions, in tree order
    std::vector<Box> m_leafBoxes;              // their boxes
    std::vector<std::vector<Node>> m_levels;   // m_levels[0] over the leaves; the last holds the root
    std::vector<int32_t> m_unbounded;          // ascending
    int m_entityCount = 0;
    int32_t m_nextId = 0;
    bool m_built = false;
};
