#pragma once

#include "core/BoundingBox.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CTLXCurve;
class CTLXCurves;

// The entities of a collection by where they lie, so that a pick, a snap
// search or a paint of a small window visits only the entities near it: a
// packed R-tree over their extents (sort-tile-recursive, built in
// n log n), plus the entities that have no box to file (construction lines,
// rays, no or broken geometry), which every query returns.
//
// The index names entities by their position in the collection it was
// built from; it answers for that collection as it was then. The drawing
// that keeps it tells it of the entities each change it commits touched:
// those are filed aside and tested one by one, until so many are that the
// tree is built again.
class CEntitySpatialIndex
{
public:
    void Build(const CTLXCurves& curves);
    void Clear();

    // The entities at these positions changed, and those past the ones the
    // index knew were appended; every other entity is where it was. A
    // collection that shrank is indexed afresh.
    void Update(const CTLXCurves& curves, const std::vector<int>& changed);
    // Entities filed aside since the tree was built.
    int GetAsideCount() const { return static_cast<int>(m_aside.size()); }

    // Built over a collection of this many entities, the next id that one.
    bool IsBuiltFor(const CTLXCurves& curves) const;
    int GetEntityCount() const { return m_entityCount; }
    int32_t GetNextId() const { return m_nextId; }
    int GetUnboundedCount() const { return static_cast<int>(m_unbounded.size()); }

    // The collection positions of the entities whose box meets the box, and
    // of every unbounded one, ascending and each once. A box that is not
    // finite meets everything.
    void Query(const CBoundingBox& box, std::vector<int>& positions) const;
    // The same around a point, within a distance.
    void QueryNear(double x, double y, double distance, std::vector<int>& positions) const;
    // Of the entities drawn at a size given as a share of the picture
    // (points shown as a symbol so sized), whose drawing may reach any way
    // past their box, those whose box meets the box (or that have none),
    // ascending; a box that is not finite meets them all.
    void QueryPictureSized(const CBoundingBox& box, std::vector<int>& positions) const;
    int GetPictureSizedCount() const { return static_cast<int>(m_pictureSized.size()); }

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

    struct Aside
    {
        int32_t position;
        bool unbounded;
        Box box;
    };

    static constexpr int kFanOut = 16;
    // Up to this many entities, or a sixteenth of the collection, are kept
    // aside before the tree is built again.
    static constexpr int kLeastAside = 4096;

    void BuildLevels(std::vector<Box> boxes, std::vector<int32_t> items);
    void QueryBox(const Box& box, std::vector<int>& positions) const;
    // False for an entity with no box to file.
    static bool BoxOf(const CTLXCurve& entity, Box& box);
    static bool IsPictureSized(const CTLXCurve& entity);
    // Files the picture-sized entities at the positions, ascending, in
    // place of what was filed there.
    void RefilePictureSized(const CTLXCurves& curves, std::vector<int> positions);
    bool IsAside(int32_t position) const
    {
        return !m_asideSlot.empty() && m_asideSlot[static_cast<size_t>(position)] != 0;
    }

    std::vector<int32_t> m_leafItems;          // collection positions, in tree order
    std::vector<Box> m_leafBoxes;              // their boxes
    std::vector<std::vector<Node>> m_levels;   // m_levels[0] over the leaves; the last holds the root
    std::vector<int32_t> m_unbounded;          // ascending
    std::vector<Aside> m_aside;                // changed since the build, tested one by one
    std::vector<int32_t> m_asideSlot;          // by position: 1 + its index in m_aside, 0 when in the tree
    std::vector<Aside> m_pictureSized;         // ascending by position; also filed as any other
    int m_entityCount = 0;
    int32_t m_nextId = 0;
    bool m_built = false;
};
