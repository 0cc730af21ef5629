#pragma once

#include "core/Point2D.h"

#include <cstdint>
#include <vector>

// One holding bridge on a CAM outline.
struct CBridge
{
    CPoint2D m_position;
    double m_value = 0.0;
    int32_t m_boundary = -1;   // region boundary index; -1 the outline
    bool m_selected = false;
    bool m_placed = false;
};

// The bridges of an entity's CAM record, in order, with the value new
// bridges take by default.
class CBridgeList
{
public:
    int GetCount() const { return static_cast<int>(m_bridges.size()); }
    const CBridge& GetAt(int index) const { return m_bridges[index]; }

    // Appends a bridge at the position with the first value and both flags
    // clear; the second value becomes the default. Returns its index.
    int AddBridge(const CPoint2D& position, double value, double defaultValue, int32_t boundary);
    int CountSelected() const;
    void DeselectAll();
    void ResetPlacedFlags();
    // Every position reflected across the line through p1 and p2.
    void Mirror(const CPoint2D& p1, const CPoint2D& p2);
    // Every position turned about the centre.
    void Rotate(const CPoint2D& centre, double angle);

    double m_defaultValue = 0.0;

private:
    std::vector<CBridge> m_bridges;
};
