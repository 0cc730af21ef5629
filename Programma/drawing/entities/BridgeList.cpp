/*
 * Holds a list of bridges with one height for the whole list, and picks, selects, moves, streams
 * and transforms them. Indices returned by AddBridge and PickNearest are positions in the list,
 * which SelectBridge and MoveBridge take. Streams come in two forms, and the archive decides
 * whether the height and owner id of each bridge are included. Geometric changes go through
 * MapPositions, which hands each position to a function.
 */
#include "drawing/entities/BridgeList.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/PointTransforms.h"
#include "drawing/styles/StyleFileVersion.h"

#include "core/Transform2D.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>

namespace {

// A bridge's version text and its four fields.
constexpr uint64_t kBridgeMinBytes = 9 + 3 * 8 + 4;

// ReadBridge must mirror this order and condition. The selected and placed flags are not streamed,
// so a bridge read back starts with their initial values.
void WriteBridge(CArchive& ar, const CBridge& bridge, bool memoryCopy)
{
    WriteStyleVersion(ar);
    ar << bridge.m_position.x << bridge.m_position.y << bridge.m_length << bridge.m_tag;
    if (memoryCopy)
        ar << bridge.m_height << bridge.m_ownerId;
}

bool ReadBridge(CArchive& ar, CBridge& bridge, bool memoryCopy)
{
    if (!ReadStyleVersion(ar))
        return false;
    ar >> bridge.m_position.x >> bridge.m_position.y >> bridge.m_length >> bridge.m_tag;
    if (memoryCopy)
        ar >> bridge.m_height >> bridge.m_ownerId;
    return true;
}

} // namespace

int CBridgeList::AddBridge(const CPoint2D& position, double length, double height, int32_t tag)
{
    CBridge bridge;
    bridge.m_position = position;
    bridge.m_length = length;
    bridge.m_tag = tag;
    m_bridges.push_back(bridge);
    // The height belongs to the list, so the latest call decides it: adding with 2 and then with 3
    // leaves 3.
    m_height = height;
    return GetCount() - 1;
}

// Returns -1 for an empty list or when the nearest bridge is too far away. A maxDistance of 0 or
// less means no limit, a bridge exactly at the limit still counts, and of two equally near ones
// the first wins.
int CBridgeList::PickNearest(const CPoint2D& point, double maxDistance) const
{
    int nearest = -1;
    double best = 0.0;
    for (int i = 0; i < GetCount(); ++i) {
        const double d = std::hypot(m_bridges[i].m_position.x - point.x, m_bridges[i].m_position.y - point.y);
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest >= 0 && maxDistance > 0.0 && best > maxDistance)
        return -1;
    return nearest;
}

void CBridgeList::SelectBridge(int index, bool toggle)
{
    // at() throws std::out_of_range for a bad index, so a -1 from PickNearest must be caught by
    // the caller before it gets here.
    CBridge& bridge = m_bridges.at(index);
    bridge.m_selected = toggle ? !bridge.m_selected : true;
}

void CBridgeList::MoveBridge(int index, const CPoint2D& position, int32_t tag)
{
    CBridge& bridge = m_bridges.at(index);
    bridge.m_position = position;
    bridge.m_tag = tag;
    // A new position ends the placed state of this bridge alone; ResetPlacedFlags does the same
    // for the whole list.
    bridge.m_placed = false;
}

int CBridgeList::CountSelected() const
{
    return static_cast<int>(
        std::count_if(m_bridges.begin(), m_bridges.end(), [](const CBridge& b) { return b.m_selected; }));
}

void CBridgeList::SelectAll(bool select)
{
    for (CBridge& bridge : m_bridges)
        bridge.m_selected = select;
}

// The corners may come in any order and bridges on the edge count as inside. Bridges outside keep
// their selection, so the window adds to what is already selected.
void CBridgeList::SelectInWindow(const CPoint2D& corner1, const CPoint2D& corner2)
{
    const double left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const double bottom = std::min(corner1.y, corner2.y), top = std::max(corner1.y, corner2.y);
    for (CBridge& bridge : m_bridges) {
        const CPoint2D& p = bridge.m_position;
        if (p.x >= left && p.x <= right && p.y >= bottom && p.y <= top)
            bridge.m_selected = true;
    }
}

void CBridgeList::ResetPlacedFlags()
{
    for (CBridge& bridge : m_bridges)
        bridge.m_placed = false;
}

void CBridgeList::Write(CArchive& ar) const
{
    const bool memoryCopy = ar.HoldsMemoryOnlyFields();
    WriteStyleVersion(ar);
    ar << static_cast<uint32_t>(m_bridges.size());
    for (const CBridge& bridge : m_bridges)
        WriteBridge(ar, bridge, memoryCopy);
    ar << m_height;
}

bool CBridgeList::Read(CArchive& ar)
{
    const bool memoryCopy = ar.HoldsMemoryOnlyFields();
    if (!ReadStyleVersion(ar))
        return false;
    const uint32_t count = ar.ReadCount(kBridgeMinBytes);
    // Bridges and height are read into locals and stored together at the end, so a refused version
    // or an exception leaves the old list intact.
    std::vector<CBridge> bridges(count);
    for (CBridge& bridge : bridges)
        if (!ReadBridge(ar, bridge, memoryCopy))
            return false;
    double height = 0.0;
    ar >> height;
    m_bridges = std::move(bridges);
    m_height = height;
    return true;
}

// Only positions pass through the map. Lengths, heights, tags and flags stay as they are, under
// Scale and Transform too.
void CBridgeList::MapPositions(const std::function<void(CPoint2D&)>& map)
{
    for (CBridge& bridge : m_bridges)
        map(bridge.m_position);
}

void CBridgeList::Translate(double dx, double dy)
{
    MapPositions([dx, dy](CPoint2D& p) {
        p.x += dx;
        p.y += dy;
    });
}

void CBridgeList::Scale(const CPoint2D& base, double factor)
{
    // Capturing the base by reference is sound because MapPositions finishes with the function
    // before it returns.
    MapPositions([&base, factor](CPoint2D& p) { ScalePointAbout(base, factor, p); });
}

void CBridgeList::Transform(const CTransform2D& transform)
{
    MapPositions([&transform](CPoint2D& p) { transform.TransformPointRecord(p); });
}
