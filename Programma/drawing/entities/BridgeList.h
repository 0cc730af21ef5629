#pragma once

#include "core/Point2D.h"

#include <cstdint>
#include <functional>
#include <vector>

class CArchive;
class CTransform2D;

// One holding bridge on a CAM outline: a stretch of length L where the tool
// does not cut through.
struct CBridge
{
    CPoint2D m_position;
    double m_length = 1.0;     // L, along the contour
    int32_t m_tag = -1;        // given by the creator: a region boundary index, -1 the outline
    bool m_selected = false;
    bool m_placed = false;
    int32_t m_ownerId = 0;     // the entity whose list holds it (memory copies only)
    double m_height = 0.0;     // H, a copy of the list's (memory copies only)
};

// The bridges of an entity's CAM record, in order, with the bridge height H
// of that entity. Stream form: version text "v1.00", uint32 count, each
// bridge ("v1.00", x, y, L as doubles, int32 tag; in private memory copies
// then H and the owner id), then H.
class CBridgeList
{
public:
    int GetCount() const { return static_cast<int>(m_bridges.size()); }
    const CBridge& GetAt(int index) const { return m_bridges[index]; }

    // Appends a bridge at the position with length L and the tag, both
    // flags clear; the list's height becomes H. Returns its index.
    int AddBridge(const CPoint2D& position, double length, double height, int32_t tag);
    // Appends a copy of the bridge as it is, owner and height included.
    void Add(const CBridge& bridge) { m_bridges.push_back(bridge); }
    void RemoveAll() { m_bridges.clear(); }
    // The bridge nearest to the point (the first of equally near ones); -1
    // when there is none, or when maxDistance is positive and it lies farther.
    int PickNearest(const CPoint2D& point, double maxDistance) const;
    // Selects the bridge, or switches its selection with toggle.
    void SelectBridge(int index, bool toggle);
    // The bridge takes the position and boundary tag and must be placed again.
    void MoveBridge(int index, const CPoint2D& position, int32_t tag);
    int CountSelected() const;
    void SelectAll(bool select);
    // Selects the bridges whose position lies in the box of the two corners
    // (edges included); the others keep their selection.
    void SelectInWindow(const CPoint2D& corner1, const CPoint2D& corner2);
    void DeselectAll() { SelectAll(false); }
    void ResetPlacedFlags();
    // Every position reflected across the line through p1 and p2.
    void Mirror(const CPoint2D& p1, const CPoint2D& p2);
    // Every position turned about the centre.
    void Rotate(const CPoint2D& centre, double angle);
    void Translate(double dx, double dy);
    void Scale(const CPoint2D& base, double factor);
    void Transform(const CTransform2D& transform);

    void Write(CArchive& ar) const;
    // Replaces the list; false after the newer-version message,
    // CArchiveException on damage, the list unchanged either way.
    bool Read(CArchive& ar);

    double m_height = 1.0;   // H

private:
    void MapPositions(const std::function<void(CPoint2D&)>& map);

    std::vector<CBridge> m_bridges;
};
