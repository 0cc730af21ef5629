/*
 * Paints the inside of a region and builds the device clip that keeps the paint there.
 * DrawRegionFill drops regions that are too small on screen, then takes the solid path for a
 * negative hatch style and the hatch path otherwise. The solid path paints a plain box and relies
 * on ClipToRegion to cut it to shape, between SaveDC and RestoreDC. A hatch with a solid
 * background runs the solid path first, under the clip it has already set. Built hatch lines stay
 * with the region and are reused while the scale is unchanged.
 */
#include "drawing/render/RegionFill.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/render/HatchLines.h"
#include "drawing/render/HatchSymbols.h"
#include "drawing/render/PatternPathDrawing.h"
#include "drawing/render/ShownDeviceRect.h"
#include "drawing/render/TextDrawing.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/ColorPalette.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "core/ViewTransform.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Serves both as the spacing of the grid and as the step FillBox cuts by, so the grid lines keep
// their places when the box is cut.
constexpr int kGridStepPixels = 30;
constexpr int kBlendTilePixels = 100;
constexpr int kBlendSourcePixels = 10;

const CRegionData* RegionOf(const CTLXCurve& entity)
{
    return entity.GetKind() == CTLXCurve::kRegion ? entity.GetKindDataAs<CRegionData>() : nullptr;
}

// Leaves one closed path in the device for SelectClipPath, which uses it up, so the outline and
// each hole need a call of their own.
void AddGeometryToPath(CDrawContext& context, const GK_CURVE* record)
{
    CDC& dc = *context.Settings().dc;
    dc.BeginPath();
    DrawGeometry(dc, *context.Settings().view, record);
    dc.CloseFigure();
    dc.EndPath();
}

// The fill box in logical device units: the extents, cut to the visible box
// and to what the device shows; a grid drawn in it stays on the region.
bool FillBox(CDrawContext& context, const CTLXCurve& entity, CRect& rect)
{
    CBoundingBox box;
    entity.GetExtents(box);
    if (const CBoundingBox* visible = context.Settings().visibleBox) {
        // Top is the larger y in drawing units. A box that misses the visible one comes out
        // inverted and is rejected below.
        box.left = std::max(box.left, visible->left);
        box.right = std::min(box.right, visible->right);
        box.bottom = std::max(box.bottom, visible->bottom);
        box.top = std::min(box.top, visible->top);
        if (box.left > box.right || box.bottom > box.top)
            return false;
    }
    const CDeviceRect device = context.Settings().view->BoxToRect(box);
    // Left and right are ordered first because a mirrored view can swap them. The range is half
    // open, so one is added to take in the last pixel, in 64 bits because a coordinate at the
    // int32 limit would overflow.
    return ShownDeviceRect(*context.Settings().dc, std::min(device.left, device.right), device.top,
                           int64_t{std::max(device.left, device.right)} + 1, int64_t{device.bottom} + 1,
                           kGridStepPixels, rect);
}

// A solid fill: the colour index (negative: the pen's) and the transparency
// in percent.
struct SolidFill
{
    int16_t color;
    int transparency;
};

// A forced colour wins over everything; the palette is asked only for an index of zero or more.
COLORREF FillColor(CDrawContext& context, const SolidFill& fill)
{
    if (context.Settings().forcedColor != kNoColor)
        return context.Settings().forcedColor;
    if (fill.color < 0 || !context.Resources().palette)
        return context.GetPenColor();
    return context.Resources().palette->GetColor(fill.color);
}

// Rubber bands and highlights: a grid of lines in the current pen.
void DrawFillGrid(CDC& dc, const CRect& rect)
{
    for (int x = rect.left; x < rect.right; x += kGridStepPixels) {
        dc.MoveTo(x, rect.top);
        dc.LineTo(x, rect.bottom);
    }
    for (int y = rect.top; y < rect.bottom; y += kGridStepPixels) {
        dc.MoveTo(rect.left, y);
        dc.LineTo(rect.right, y);
    }
}

// One small bitmap of the colour stretched over the box in tiles, blended
// with a constant alpha.
void BlendFill(CDC& dc, const CRect& rect, COLORREF color, int transparency)
{
    CBitmap colour(kBlendSourcePixels, kBlendSourcePixels);
    colour.Fill(color);
    CMemoryDC source(colour);
    // Transparency 30 gives 255 * 70 / 100 = 178, rounded down. Callers pass less than 100, so the
    // alpha does not go negative.
    const auto alpha = uint8_t(255 * (100 - transparency) / 100);
    // Tiles lie edge to edge, so no pixel is blended twice. The last ones may pass the box: a
    // width of 250 takes three tiles and overshoots by 50, which the region clip cuts off.
    for (int y = rect.top; y < rect.bottom; y += kBlendTilePixels)
        for (int x = rect.left; x < rect.right; x += kBlendTilePixels)
            dc.AlphaBlend(x, y, kBlendTilePixels, kBlendTilePixels, &source, 0, 0, kBlendSourcePixels,
                          kBlendSourcePixels, alpha, false);
}

// With clipped set, the caller has already clipped the device and restores it afterwards;
// otherwise this function does both itself.
void FillRegionSolid(CDrawContext& context, const CTLXCurve& entity, const SolidFill& fill, bool clipped)
{
    if (fill.transparency >= 100)
        return;
    CRect rect;
    if (!FillBox(context, entity, rect))
        return;
    CDC& dc = *context.Settings().dc;
    int saved = 0;
    if (!clipped) {
        saved = dc.SaveDC();
        ClipToRegion(context, entity);
    }
    const COLORREF color = FillColor(context, fill);
    const bool highlighted = entity.GetFlags() & CTLXCurve::kHighlighted;
    // The order of the cases matters: a highlight or a raster operation other than plain copying
    // gets the grid even when the region is selected, and the selection mark replaces both the
    // opaque and the blended fill.
    if (!context.Resources().palette || dc.GetROP2() != R2_COPYPEN || highlighted)
        DrawFillGrid(dc, rect);
    else if (entity.IsSelected())
        MarkSelectedRect(dc, rect, color);
    else if (fill.transparency == 0)
        dc.FillRect(rect, CBrush(color));
    else
        BlendFill(dc, rect, color, fill.transparency);
    // Restoring the device also brings back its earlier pen, so the context must not trust what it
    // remembers of the current one.
    if (saved) {
        dc.RestoreDC(saved);
        context.MarkPenStale();
    }
}

// Plain lines alone are drawn without the region clip, which saves building paths; a background,
// symbols or line types with offsets need it.
bool NeedsClip(const CHatchPattern& pattern)
{
    if (pattern.m_solidFill || pattern.m_symbols.GetSize() > 0)
        return true;
    for (int i = 0; i < pattern.m_lines.GetSize(); ++i) {
        const CLineType& type = pattern.m_lines.GetAt(i)->m_lineType;
        if (type.m_hasOffsets || type.m_symbols.GetSize() > 0)
            return true;
    }
    return false;
}

void FillRegionHatch(CDrawContext& context, const CTLXCurve& entity, const CRegionData& region)
{
    CHatchPattern* pattern = context.SetCurrentHatchPattern(region.m_hatchStyle);
    if (!pattern)
        return;
    CDC& dc = *context.Settings().dc;
    int saved = 0;
    if (NeedsClip(*pattern)) {
        saved = dc.SaveDC();
        ClipToRegion(context, entity);
    }
    // Painted first so that the lines and symbols lie on top. The cap of 100 makes larger stored
    // values mean no background at all.
    if (pattern->m_solidFill)
        FillRegionSolid(context, entity, {pattern->m_fillColor, std::min<uint8_t>(pattern->m_fillTransparency, 100)},
                        true);
    const double scale = HatchScale(context, entity, region, *pattern);
    // The cache is kept for the scale it was built at, exactly.
    const CPatternPath* fill = region.m_fillCache.Get();
    if (!fill || !ExactlyEqual(fill->m_builtScale, scale)) {
        auto built = std::make_unique<CPatternPath>();
        built->SetTolerance(entity.GetTolerance());
        BuildHatchLines(entity, region, *pattern, scale, *built);
        // The scale is recorded before the path is handed over, since the cache entry is read as
        // const from then on. What Replace returns is drawn, not the path built here.
        built->m_builtScale = scale;
        fill = region.m_fillCache.Replace(fill, std::move(built));
    }
    // The override belongs to the context and outlives this region, so both parts are saved and
    // put back after the lines. A forced colour leaves them untouched.
    const bool overrideByLayer = context.IsOverrideByLayer();
    const COLORREF overrideColor = context.GetOverrideColor();
    if (context.Settings().forcedColor == kNoColor) {
        context.SetOverrideColor(context.ResolveColor(entity));
        context.SetOverrideByLayer(true);
    }
    DrawPatternPath(context, *fill, &entity);
    context.SetOverrideByLayer(overrideByLayer);
    context.SetOverrideColor(overrideColor);
    for (int i = 0; i < pattern->m_lines.GetSize(); ++i)
        if (const CHatchLine& line = *pattern->m_lines.GetAt(i); line.m_lineType.m_symbols.GetSize() > 0)
            DrawHatchLineSymbols(context, entity, region, *pattern, line);
    for (int i = 0; i < pattern->m_symbols.GetSize(); ++i)
        DrawHatchSymbolGrid(context, entity, region, *pattern, *pattern->m_symbols.GetAt(i));
    if (saved)
        dc.RestoreDC(saved);
    context.MarkPenStale();
}

}  // namespace

// Narrows the device's clip and does not put it back, so callers bracket it with SaveDC and
// RestoreDC.
void ClipToRegion(CDrawContext& context, const CTLXCurve& entity)
{
    CDC& dc = *context.Settings().dc;
    AddGeometryToPath(context, entity.GetGeometry(1));
    // Within the surface's own clip: a part of a picture drawn apart keeps
    // its fills to that part.
    dc.SelectClipPath(RGN_AND);
    // Holes come off after the outline is in place, one at a time, so overlapping holes remove
    // their union.
    for (int i = 0; i < entity.GetRegionBoundaryCount(); ++i) {
        AddGeometryToPath(context, entity.GetRegionBoundary(i)->GetGeometry(1));
        dc.SelectClipPath(RGN_DIFF);
    }
    if (const CRect* clip = context.Settings().clipRect)
        dc.IntersectClipRect(clip->left, clip->top, clip->right, clip->bottom);
}

void DrawRegionFill(CDrawContext& context, const CTLXCurve& entity)
{
    const CRegionData* region = RegionOf(entity);
    if (!context.Settings().fillRegions || !region)
        return;
    CBoundingBox box;
    entity.GetExtents(box);
    // The area is that of the extents box in square pixels, not of the shape. A flipped view has a
    // negative scale, hence fabs: 40 by 20 units at scales 0.5 and -0.5 give 200.
    const double area = std::fabs(context.Settings().view->scaleX * box.Width() *
                                  context.Settings().view->scaleY * box.Height());
    // Written as a negated comparison so that an area that is not a number also draws nothing.
    if (!(area >= context.Settings().minRegionFillArea))
        return;
    if (region->m_hatchStyle < 0)
        FillRegionSolid(context, entity, {region->m_fillColor, region->m_fillTransparency}, false);
    else
        FillRegionHatch(context, entity, *region);
}

void DrawRegionBoundaries(CDrawContext& context, const CTLXCurve& entity)
{
    DrawGeometry(*context.Settings().dc, *context.Settings().view, entity.GetGeometry(1));
    for (int i = 0; i < entity.GetRegionBoundaryCount(); ++i)
        DrawGeometry(*context.Settings().dc, *context.Settings().view, entity.GetRegionBoundary(i)->GetGeometry(1));
}
