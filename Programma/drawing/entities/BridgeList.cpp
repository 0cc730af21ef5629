#include "drawing/entities/BridgeList.h"

#include <algorithm>

int CBridgeList::AddBridge(const CPoint2D& position, double value, double defaultValue,
                           int32_t boundary)
{
    CBridge bridge;
    bridge.m_position = position;
    bridge.m_value = value;
    bridge.m_boundary = boundary;
    m_bridges.push_back(bridge);
    m_defaultValue = defaultValue;
    return GetCount() - 1;
}

int CBridgeList::CountSelected() const
{
    return static_cast<int>(
        std::count_if(m_bridges.begin(), m_bridges.end(), [](const CBridge& b) { return b.m_selected; }));
}

void CBridgeList::DeselectAll()
{
    for (CBridge& bridge : m_bridges)
        bridge.m_selected = false;
}

void CBridgeList::ResetPlacedFlags()
{
    for (CBridge& bridge : m_bridges)
        bridge.m_placed = false;
}
