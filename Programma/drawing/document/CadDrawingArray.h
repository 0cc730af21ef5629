#pragma once

#include "drawing/document/CadDrawing.h"

#include <memory>
#include <vector>

class CDrawContext;

// Drawings painted beside a CAD document's own, each in one colour when
// asked (the palette's colours 1 to 7 in turn).
class CCadDrawingArray
{
public:
    CCadDrawing* AddNew();
    void RemoveAt(int index);
    int GetCount() const { return static_cast<int>(m_drawings.size()); }
    CCadDrawing* GetAt(int index) const;
    // SnapshotLayers of every drawing.
    void ResetLayers();
    // Drops every drawing whose extents cannot be had; 0 when any went.
    int RemoveUnresolved();
    // RemoveUnresolved, then the union of the drawings' extents (all 0
    // without drawings).
    void GetExtents(CBoundingBox& out);

    // Every drawing, selections not shown; with m_colourPerDrawing the
    // drawing at index i in the context palette's colour (i mod 7) + 1.
    void Draw(CDrawContext& context);

    bool m_colourPerDrawing = false;

private:
    std::vector<std::unique_ptr<CCadDrawing>> m_drawings;
};
