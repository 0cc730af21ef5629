/*
 * Answers which entities of a collection lie near a box or point without visiting them all. Build
 * files each entity's box in a packed tree, or its position in an unbounded list, and Update later
 * sets changed and appended entities aside, where their entries take precedence over the tree's
 * until a rebuild. Queries end in QueryBox, which joins tree, unbounded list and aside list into
 * one ascending result. Entities sized by the picture are listed a second time for
 * QueryPictureSized. Everything is keyed by collection position, so Update must hear of each
 * changed entity before the next query.
 */
#include "drawing/entities/EntitySpatialIndex.h"

#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool Finite(const CBoundingBox& box)
{
    return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
           std::isfinite(box.bottom);
}

// No geometry leaves a box of four zeros, which a point at the origin
// shares: such entities are filed as unbounded, which only costs a test.
bool Unset(const CBoundingBox& box)
{
    return ExactlyEqual(box.left, 0.0) && ExactlyEqual(box.right, 0.0) && ExactlyEqual(box.top, 0.0) &&
           ExactlyEqual(box.bottom, 0.0);
}

// Sort-tile-recursive order of the boxes: slices by centre x, each slice by
// centre y, so that runs of fanOut neighbouring boxes make the nodes.
template <typename BoxT>
std::vector<int32_t> TileOrder(const std::vector<BoxT>& boxes, int fanOut)
{
    // With 1000 boxes and a fan-out of 16 there are 63 leaves, hence 8 slices of 128 boxes, the
    // last one holding 104. A slice is a whole number of leaves, so no node straddles two slices.
    std::vector<int32_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    // The sum of the two edges is twice the centre, which sorts the same without halving.
    const auto centreX = [&](int32_t i) { return boxes[i].minX + boxes[i].maxX; };
    const auto centreY = [&](int32_t i) { return boxes[i].minY + boxes[i].maxY; };
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return centreX(a) < centreX(b); });
    const size_t leaves = (boxes.size() + fanOut - 1) / fanOut;
    const size_t slices = std::max<size_t>(1, static_cast<size_t>(std::ceil(std::sqrt(double(leaves)))));
    const size_t perSlice = slices * fanOut;
    for (size_t start = 0; start < order.size(); start += perSlice) {
        const auto end = order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), start + perSlice));
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(start), end,
                  [&](int32_t a, int32_t b) { return centreY(a) < centreY(b); });
    }
    return order;
}

}  // namespace

void CEntitySpatialIndex::Clear()
{
    m_leafItems.clear();
    m_leafBoxes.clear();
    m_levels.clear();
    m_unbounded.clear();
    m_aside.clear();
    m_asideSlot.clear();
    m_pictureSized.clear();
    m_entityCount = 0;
    m_nextId = 0;
    m_built = false;
}

void CEntitySpatialIndex::Build(const CTLXCurves& curves)
{
    // Starting empty also drops the aside entries, whose changes the fresh boxes already include.
    Clear();
    std::vector<Box> boxes;
    std::vector<int32_t> items;
    const int count = curves.GetCount();
    boxes.reserve(count);
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const CTLXCurve* entity = curves.GetItem(i);
        // Null items are skipped but still counted, so the index i stays the collection position.
        if (!entity)
            continue;
        Box box;
        const bool bounded = BoxOf(*entity, box);
        if (IsPictureSized(*entity))
            m_pictureSized.push_back({i, !bounded, box});
        if (!bounded) {
            m_unbounded.push_back(i);
            continue;
        }
        boxes.push_back(box);
        items.push_back(i);
    }
    BuildLevels(std::move(boxes), std::move(items));
    m_entityCount = count;
    m_nextId = curves.GetNextId();
    m_built = true;
}

// Sorts the edges into minimum and maximum, as Meets relies on that order. When it returns false,
// the output box has not been written.
bool CEntitySpatialIndex::BoxOf(const CTLXCurve& entity, Box& out)
{
    CBoundingBox box;
    entity.GetExtents(box);
    // Values that are not finite must stay out of the tree: a NaN centre would break the ordering
    // that the sorts need, and a NaN edge would fail each Meets test, hiding the entity.
    if (entity.IsInfinite() || !Finite(box) || Unset(box))
        return false;
    out = {std::min(box.left, box.right), std::min(box.bottom, box.top), std::max(box.left, box.right),
           std::max(box.bottom, box.top)};
    return true;
}

// A point drawn as a symbol at a size measured in the picture's pixels.
bool CEntitySpatialIndex::IsPictureSized(const CTLXCurve& entity)
{
    const auto* point = entity.GetKindDataAs<CCurvePointData>();
    return point && point->m_style != 0 && point->m_sizeMode == 0;
}

void CEntitySpatialIndex::RefilePictureSized(const CTLXCurves& curves, std::vector<int> positions)
{
    // Sorted positions serve the binary search below and the final merge; dropping duplicates
    // keeps an entity from being listed twice.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::erase_if(m_pictureSized, [&](const Aside& filed) {
        return std::binary_search(positions.begin(), positions.end(), filed.position);
    });
    // The surviving entries are still ascending and the new ones are appended in ascending order,
    // so merging the two runs at this point restores the order of the whole list.
    const size_t kept = m_pictureSized.size();
    for (const int position : positions) {
        const CTLXCurve* entity = curves.GetItem(position);
        if (!entity || !IsPictureSized(*entity))
            continue;
        Aside filed{position, true, {}};
        filed.unbounded = !BoxOf(*entity, filed.box);
        m_pictureSized.push_back(filed);
    }
    std::inplace_merge(m_pictureSized.begin(), m_pictureSized.begin() + static_cast<std::ptrdiff_t>(kept),
                       m_pictureSized.end(),
                       [](const Aside& a, const Aside& b) { return a.position < b.position; });
}

void CEntitySpatialIndex::Update(const CTLXCurves& curves, const std::vector<int>& changed)
{
    const int count = curves.GetCount();
    // Positions are the only names the index has, so after a shrink the old ones can no longer be
    // matched to entities.
    if (!m_built || count < m_entityCount) {
        Build(curves);
        return;
    }
    // New positions start at 0, meaning not aside. The resize has to come before fileAside, which
    // indexes this table by position.
    m_asideSlot.resize(static_cast<size_t>(count), 0);
    const auto fileAside = [&](int position) {
        const CTLXCurve* entity = curves.GetItem(position);
        Aside aside{position, true, {}};
        if (entity)
            aside.unbounded = !BoxOf(*entity, aside.box);
        // Slots hold the index plus one, so that 0 can mean none: the first entity set aside gets
        // 1 and lives at m_aside[0]. An entity changed again overwrites its entry, which keeps one
        // entry for each position.
        int32_t& slot = m_asideSlot[static_cast<size_t>(position)];
        if (slot != 0) {
            m_aside[static_cast<size_t>(slot - 1)] = aside;
            return;
        }
        m_aside.push_back(aside);
        slot = static_cast<int32_t>(m_aside.size());
    };
    std::vector<int> refiled;
    refiled.reserve(changed.size() + static_cast<size_t>(count - m_entityCount));
    // Positions outside the collection are dropped here, since they would index past the slot
    // table.
    for (const int position : changed)
        if (position >= 0 && position < count)
            refiled.push_back(position);
    for (int position = m_entityCount; position < count; ++position)
        refiled.push_back(position);
    for (const int position : refiled)
        fileAside(position);
    RefilePictureSized(curves, std::move(refiled));
    m_entityCount = count;
    m_nextId = curves.GetNextId();
    // Aside entries are tested one by one in each query, so their number is capped. A collection
    // of 100000 entities rebuilds past 6250 of them; below 65536 entities the floor of 4096
    // decides.
    if (static_cast<int>(m_aside.size()) > std::max(kLeastAside, count / 16))
        Build(curves);
}

void CEntitySpatialIndex::BuildLevels(std::vector<Box> boxes, std::vector<int32_t> items)
{
    // Items and boxes are permuted together, so entry k of both arrays describes the same entity.
    const std::vector<int32_t> order = TileOrder(boxes, kFanOut);
    m_leafItems.resize(order.size());
    m_leafBoxes.resize(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        m_leafItems[k] = items[order[k]];
        m_leafBoxes[k] = boxes[order[k]];
    }
    // Each level groups runs of the one below, which the tile order has
    // already made neighbours.
    std::vector<Box> below = m_leafBoxes;
    // For 1000 leaf boxes the levels have 63, 4 and 1 nodes. The loop ends at a single root;
    // without boxes it never runs and m_levels stays empty, which QueryBox checks for.
    while (!below.empty()) {
        std::vector<Node> level;
        level.reserve((below.size() + kFanOut - 1) / kFanOut);
        for (size_t start = 0; start < below.size(); start += kFanOut) {
            const size_t end = std::min(below.size(), start + kFanOut);
            Node node{below[start], static_cast<int32_t>(start), static_cast<int32_t>(end - start)};
            for (size_t k = start + 1; k < end; ++k) {
                node.box.minX = std::min(node.box.minX, below[k].minX);
                node.box.minY = std::min(node.box.minY, below[k].minY);
                node.box.maxX = std::max(node.box.maxX, below[k].maxX);
                node.box.maxY = std::max(node.box.maxY, below[k].maxY);
            }
            level.push_back(node);
        }
        m_levels.push_back(std::move(level));
        if (m_levels.back().size() == 1)
            break;
        below.clear();
        for (const Node& node : m_levels.back())
            below.push_back(node.box);
    }
}

bool CEntitySpatialIndex::IsBuiltFor(const CTLXCurves& curves) const
{
    // Compares just the count and the next id, so an entity edited in place goes unnoticed here
    // and has to be reported through Update.
    return m_built && m_entityCount == curves.GetCount() && m_nextId == curves.GetNextId();
}

void CEntitySpatialIndex::Query(const CBoundingBox& box, std::vector<int>& positions) const
{
    positions.clear();
    // The answer here is every position from 0 up, including those whose item is null.
    if (!Finite(box)) {
        positions.resize(m_entityCount);
        std::iota(positions.begin(), positions.end(), 0);
        return;
    }
    QueryBox({std::min(box.left, box.right), std::min(box.bottom, box.top), std::max(box.left, box.right),
              std::max(box.bottom, box.top)},
             positions);
}

void CEntitySpatialIndex::QueryNear(double x, double y, double distance, std::vector<int>& positions) const
{
    // The search area is a square, so results are candidates only: around the origin with distance
    // 5, a point at (4, 4) is returned although it lies about 5.66 away. Callers needing the true
    // distance must test it.
    const double d = std::fabs(distance);
    CBoundingBox box;
    box.left = x - d;
    box.right = x + d;
    box.bottom = y - d;
    box.top = y + d;
    Query(box, positions);
}

void CEntitySpatialIndex::QueryPictureSized(const CBoundingBox& box, std::vector<int>& positions) const
{
    positions.clear();
    // When the box is not finite, this flag short-circuits the test below and the query box is
    // never compared.
    const bool all = !Finite(box);
    const Box query{std::min(box.left, box.right), std::min(box.bottom, box.top), std::max(box.left, box.right),
                    std::max(box.bottom, box.top)};
    for (const Aside& filed : m_pictureSized)
        if (all || filed.unbounded || filed.box.Meets(query))
            positions.push_back(filed.position);
}

void CEntitySpatialIndex::QueryBox(const Box& box, std::vector<int>& positions) const
{
    if (!m_levels.empty()) {
        // Depth first from the root: (level, node) pairs.
        std::vector<std::pair<int, int32_t>> stack;
        const int top = static_cast<int>(m_levels.size()) - 1;
        for (int32_t i = 0; i < static_cast<int32_t>(m_levels[top].size()); ++i)
            stack.emplace_back(top, i);
        while (!stack.empty()) {
            const auto [level, index] = stack.back();
            stack.pop_back();
            const Node& node = m_levels[level][index];
            if (!node.box.Meets(box))
                continue;
            for (int32_t k = node.first; k < node.first + node.count; ++k) {
                if (level == 0) {
                    // The tree keeps the old box of an entity that has since changed, so aside
                    // positions are passed over here and answered from m_aside below. This also
                    // keeps a position from appearing twice.
                    if (m_leafBoxes[k].Meets(box) && !IsAside(m_leafItems[k]))
                        positions.push_back(m_leafItems[k]);
                } else {
                    stack.emplace_back(level - 1, k);
                }
            }
        }
    }
    for (const int32_t position : m_unbounded)
        if (!IsAside(position))
            positions.push_back(position);
    for (const Aside& aside : m_aside)
        if (aside.unbounded || aside.box.Meets(box))
            positions.push_back(aside.position);
    // Tree order follows location, not position, and the aside entries come in order of change, so
    // the promised ascending order has to be made here.
    std::sort(positions.begin(), positions.end());
}
