/*
 * Builds the frames that mark what part of a drawing is printed, and the page tiles that cover
 * them. Each print area is an entity with a record of paper size, scale, margins and tiling;
 * RebuildPrintArea turns that record into a closed outline, either round the whole drawing or from
 * the stored size, centre and rotation. BuildPrintAreaPages fills the tiles from the same record,
 * and since a rebuild empties them, it has to be called again afterwards. The record keeps sizes
 * in paper units and the outlines are in drawing units, so values are converted between the two.
 * The collection finds, creates and marks the current area through a flag in each record.
 */
#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/PrintArea.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/TilingSettings.h"
#include "core/BoundingBox.h"
#include "core/ProgramOptions.h"
#include "core/Tolerances.h"

#include <cmath>
#include <memory>

namespace {

// The frame of a drawing without extents.
constexpr double kEmptyFrameSide = 10.0;
constexpr int16_t kTileColor = 1;

// Both sides must be tiny for a box to count as empty: the box of a horizontal line, 100 wide and
// 0 high, is not.
bool IsEmptyBox(const CBoundingBox& box)
{
    return box.Width() < kLengthTolMm && box.Height() < kLengthTolMm;
}

// A closed polyline through the four corners and back to the first, turned
// about the centre by the angle.
GK_CURVE* FrameRecord(const CPoint2D corners[4], const CPoint2D& centre, double angle)
{
    // A temporary curve does the building and the turning. Its record is then detached, so it
    // outlives the curve and the caller takes it over.
    CTLXCurve frame(-1);
    frame.BeginPolyline(corners[0].x, corners[0].y);
    for (int i = 1; i <= 4; ++i)
        frame.AppendVertex(corners[i % 4].x, corners[i % 4].y);
    if (std::fabs(angle) > kAngleTolRad)
        frame.Rotate(centre, angle);
    return frame.DetachGeometry();
}

// Left-top, right-top, right-bottom, left-bottom.
void BoxCorners(const CBoundingBox& box, CPoint2D corners[4])
{
    // FrameRecord joins the corners in this order, so they must run round the box; with two
    // neighbours exchanged the outline would cross itself.
    corners[0] = CPoint2D(box.left, box.top, 1);
    corners[1] = CPoint2D(box.right, box.top, 1);
    corners[2] = CPoint2D(box.right, box.bottom, 1);
    corners[3] = CPoint2D(box.left, box.bottom, 1);
}

CBoundingBox WholeDrawingBox(CTLXCurves* owner, const CBoundingBox* extraExtents)
{
    CBoundingBox box = owner ? owner->GetExtents(false) : CBoundingBox();
    // An empty box is replaced and not united, so that its position, which means nothing, does not
    // stretch the frame.
    if (extraExtents && !IsEmptyBox(*extraExtents)) {
        if (IsEmptyBox(box))
            box = *extraExtents;
        else
            box.Union(box, *extraExtents);
    }
    if (IsEmptyBox(box))
        box.SetFromCorners(0.0, 0.0, kEmptyFrameSide, kEmptyFrameSide);
    // One margin serves both directions. A box 200 wide and 100 high with a factor of 0.02 gets
    // (200 + 50) * 0.02 = 5.
    const double margin = (box.Width() + box.Height() * 0.5) * g_DrawingOptions.m_IncrementoPercZonaStampaTutto;
    box.Inflate(margin, margin);
    return box;
}

} // namespace

void CTLXCurve::SetPrintArea(CTLXCurves& owner)
{
    FreeGeometry();
    // A record already present is used again, and the settings below overwrite what it held.
    if (!GetKindDataAs<CPrintAreaData>())
        SetKindData(std::make_unique<CPrintAreaData>());
    CPrintAreaData& area = *GetKindDataAs<CPrintAreaData>();
    area.m_name = "Default";
    area.m_description = "Default printing layout";
    area.m_defaultFlag = 1;
    area.m_printFullDrawing = 1;
    area.m_current = 1;
    area.m_formatName.Empty();
    area.m_hideBoxGrips = 0;
    // Zero sizes are only a start: with the full drawing flag set, the rebuild below fills in
    // width and height.
    area.m_width = area.m_height = area.m_rotation = 0.0;
    area.m_leftMargin = area.m_bottomMargin = 0.0;
    area.m_printCentered = 1;
    area.m_scale = 1.0;
    area.m_unitFactor = owner.GetUnitFactor();
    area.m_tileOverlapX = g_TilingSettings.m_SovrappX;
    area.m_tileOverlapY = g_TilingSettings.m_SovrappY;
    area.m_fanfold = g_TilingSettings.m_FoglioContinuo != 0 ? 1 : 0;
    // The kind must be set before the rebuild, which asks GetPrintArea for the record and would
    // get null, and build nothing, for another kind.
    m_kind = kPrintArea;
    m_layer = -1;
    RebuildPrintArea(&owner, nullptr);
    MarkGeometryChanged();
}

// Gives null for every other kind, which lets the methods here be called on any curve without a
// check by the caller.
CPrintAreaData* CTLXCurve::GetPrintArea() const
{
    return m_kind == kPrintArea ? GetKindDataAs<CPrintAreaData>() : nullptr;
}

bool CTLXCurve::IsCurrentPrintArea() const
{
    const CPrintAreaData* area = GetPrintArea();
    return area && area->m_current == 1;
}

void CTLXCurve::SetCurrentPrintArea(bool on)
{
    if (CPrintAreaData* area = GetPrintArea())
        area->m_current = on ? 1 : 0;
}

void CTLXCurve::UpdatePrintAreaIfNeeded(CTLXCurves* owner, const CBoundingBox* extraExtents)
{
    const CPrintAreaData* area = GetPrintArea();
    // A frame round the whole drawing is rebuilt each time, as the drawing may have changed. One
    // of fixed size is built only when it has no geometry yet.
    if (area && (area->m_printFullDrawing == 1 || !m_geometry))
        RebuildPrintArea(owner, extraExtents);
}

void CTLXCurve::RebuildPrintArea(CTLXCurves* owner, const CBoundingBox* extraExtents)
{
    CPrintAreaData* area = GetPrintArea();
    if (!area)
        return;
    m_layer = -1;
    FreeGeometry();
    area->m_pageTiles->RemoveAll();
    // Without an owner the unit factor from the last rebuild stays in use.
    if (owner)
        area->m_unitFactor = owner->GetUnitFactor();

    CPoint2D corners[4];
    if (area->m_printFullDrawing == 1) {
        const CBoundingBox box = WholeDrawingBox(owner, extraExtents);
        box.GetCenter(area->m_centre);
        area->m_width = area->DrawingToPaper(box.Width());
        area->m_height = area->DrawingToPaper(box.Height());
        area->m_formatName.Empty();
        BoxCorners(box, corners);
        // A frame round the whole drawing is never turned; the stored rotation counts only for a
        // fixed size.
        SetGeometry(FrameRecord(corners, area->m_centre, 0.0), false, kPrintArea);
        return;
    }
    // Half sizes are laid off on both sides of the centre: centre (100, 50) with 40 by 20 drawing
    // units gives (80, 40) to (120, 60). The turn comes afterwards, about the same centre.
    const double w = area->PaperToDrawingUnits(area->m_width) / 2.0;
    const double h = area->PaperToDrawingUnits(area->m_height) / 2.0;
    CBoundingBox box;
    box.SetFromCorners(area->m_centre.x - w, area->m_centre.y - h, area->m_centre.x + w, area->m_centre.y + h);
    BoxCorners(box, corners);
    SetGeometry(FrameRecord(corners, area->m_centre, area->m_rotation), false, kPrintArea);
}

void CTLXCurve::BuildPrintAreaPages()
{
    CPrintAreaData* area = GetPrintArea();
    if (!area)
        return;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    bool landscape = false;
    if (!area->GetPrinterPage(pageWidth, pageHeight, landscape))
        return;
    CPrintArea tiling;
    tiling.Setup(area->m_centre.x, area->m_centre.y, area->PaperToDrawingUnits(area->m_width),
                 area->PaperToDrawingUnits(area->m_height), area->PaperToDrawingUnits(pageWidth),
                 area->PaperToDrawingUnits(pageHeight), false, area->PaperToDrawingUnits(area->m_tileOverlapX),
                 area->PaperToDrawingUnits(area->m_tileOverlapY), area->m_fanfold != 0, area->m_printCentered != 0,
                 area->PaperToDrawingUnits(area->m_leftMargin), area->PaperToDrawingUnits(area->m_bottomMargin));
    CTLXCurves& tiles = *area->m_pageTiles;
    // The old tiles go before the check, so a layout that can't be tiled ends with none.
    tiles.RemoveAll();
    if (tiling.CheckTiling() != CPrintArea::Fault::None)
        return;
    const CBoundingBox& rect = tiling.GetRect();
    for (int row = 0; row < tiling.CountPagesY(); ++row) {
        for (int column = 0; column < tiling.CountPagesX(); ++column) {
            CBoundingBox page;
            // With a left edge at 0, a margin of 5, a step of 190 and pages 200 wide, column 1
            // covers 195 to 395 and column 2 covers 385 to 585, sharing 10.
            const double left = rect.left + tiling.GetMarginX() + column * tiling.GetStepX();
            const double bottom = rect.bottom + tiling.GetMarginY() + row * tiling.GetStepY();
            page.SetFromCorners(left, bottom, left + tiling.GetPageWidth(), bottom + tiling.GetPageHeight());
            CPoint2D corners[4];
            BoxCorners(page, corners);
            CTLXCurve& tile = *tiles.AddNew();
            // Pages are laid out unturned and each is then turned about the centre of the area,
            // not its own, so the grid stays whole under the rotated frame.
            tile.SetGeometry(FrameRecord(corners, area->m_centre, area->m_rotation), false, kPolyline);
            tile.SetColor(kTileColor);
            tile.SetSelected(true, 0);
        }
    }
    tiles.RecalcExtents(false);
}

// --- The collection's print areas -------------------------------------------------------

CTLXCurve* CTLXCurves::FindCurrentPrintArea() const
{
    // An area marked current wins wherever it stands; otherwise the first one not erased serves.
    // Null means that there is none.
    CTLXCurve* first = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve* curve = GetItem(i);
        if (!curve->GetPrintArea() || curve->IsErased())
            continue;
        if (curve->IsCurrentPrintArea())
            return curve;
        if (!first)
            first = curve;
    }
    return first;
}

// Adds an area with default settings when none is found, so there is always an id to return;
// created tells the caller that the collection has grown.
int32_t CTLXCurves::GetCurrentPrintArea(bool& created)
{
    created = false;
    if (const CTLXCurve* current = FindCurrentPrintArea())
        return current->GetId();
    CTLXCurve& area = *AddNew();
    area.SetPrintArea(*this);
    created = true;
    return area.GetId();
}

// Clears the mark on all other areas. An id that matches no area leaves none marked, and
// FindCurrentPrintArea then falls back to the first.
void CTLXCurves::SetCurrentPrintArea(int32_t id)
{
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve* curve = GetItem(i);
        curve->SetCurrentPrintArea(curve->GetId() == id);
    }
}

void CTLXCurves::RebuildPrintAreas(const CBoundingBox* extraExtents)
{
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i)->RebuildPrintArea(this, extraExtents);
    // Marking the found area again leaves exactly one current: if two were marked, the first in
    // order keeps the mark, and if none was, the first usable one gets it.
    if (const CTLXCurve* current = FindCurrentPrintArea())
        SetCurrentPrintArea(current->GetId());
}
