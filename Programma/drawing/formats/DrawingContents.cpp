/*
 * Stores and reloads the sections that follow a drawing's curves; no marks are written here
 * between them, so ReadTail must take them in exactly WriteTail's order.
 */
#include "drawing/formats/DrawingContents.h"

#include "drawing/formats/DrawingFileSections.h"

#include "platform/Archive.h"

CDrawingContents::CDrawingContents() : curves(std::make_unique<CTLXCurves>()) {}
CDrawingContents::~CDrawingContents() = default;

bool CDrawingContents::WriteTail(CArchive& ar) const
{
    raster.Write(ar);
    if (!symbols.Write(ar))
        return false;
    WriteBoxLRBT(ar, storedExtents);
    namedViews.Write(ar);
    palette.Write(ar);
    lineWeights.Write(ar);
    layerCategories.Write(ar);
    WriteBoxLRTB(ar, limits);
    ar << limitsOn;
    return true;
}

bool CDrawingContents::ReadTail(CArchive& ar)
{
    raster.Read(ar);
    // A false return leaves the sections read so far in place.
    if (!symbols.Read(ar))
        return false;
    // The two boxes have different layouts, so their readers must not be swapped.
    storedExtents = ReadBoxLRBT(ar);
    if (!namedViews.Read(ar))
        return false;
    palette.Read(ar);
    if (!lineWeights.Read(ar) || !layerCategories.Read(ar))
        return false;
    limits = ReadBoxLRTB(ar);
    ar >> limitsOn;
    return true;
}
