/*
 * Draws a symbol's curves at a wanted size through a temporary view, or appends them to a pattern
 * path. The size is first turned into a scale, where 0 means there is nothing to draw, and the
 * scale into a view with the symbol's origin at a device point. DrawPlaced swaps that view into
 * the context's settings and puts the former one back afterwards. CreateSymbolPreview works out
 * its own scale, from the origin rather than from the extents alone.
 */
#include "drawing/render/SymbolDrawing.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"
#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/gui/MemoryDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kCrossColor = RgbColor(255, 0, 0);

// Drawing units to pixels for a symbol drawn at a size; 0 when too small.
double ScaleFor(const CSymbol& symbol, double size)
{
    // Extents of 40 by 10 at size 20 give 20 / 40 = 0.5. Extents that are not finite give 0 as
    // well, and callers must stop on that, because PlacedView divides by the scale.
    const CBoundingBox box = symbol.GetCurves().MeasureExtents();
    const double extent = std::max(box.Width(), box.Height());
    return extent < kLengthTolMm || !std::isfinite(extent) ? 0.0 : size / extent;
}

// A view with the symbol's origin at the device point.
CViewTransform PlacedView(double scale, double deviceX, double deviceY)
{
    CViewTransform view;
    view.scaleX = scale;
    view.scaleY = -scale;
    // Offsets are in drawing units, hence the division: scale 2 at device (100, 50) gives -50 and
    // 25, so drawing (0, 0) comes to (0 + 50) * 2 = 100 and (0 - 25) * -2 = 50.
    view.offsetX = -deviceX / scale;
    view.offsetY = deviceY / scale;
    return view;
}

void DrawBaseCross(CDC& dc, int x, int y)
{
    // LineTo leaves out its end pixel, so ending at + 5 gives arms of four pixels on both sides of
    // the centre.
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kCrossColor));
    dc.MoveTo(x, y - 4);
    dc.LineTo(x, y + 5);
    dc.MoveTo(x - 4, y);
    dc.LineTo(x + 5, y);
    dc.SelectObject(previous);
}

// Through the symbol's own view, with nothing culled.
void DrawPlaced(CDrawContext& context, const CSymbol& symbol, const CViewTransform& view, double angle)
{
    CDrawSettings& settings = context.ChangeSettings();
    // The view passed in is a local of the caller, so the context must have its former pointers
    // back before that local goes out of scope.
    const CViewTransform* previousView = settings.view;
    const CBoundingBox* previousBox = settings.visibleBox;
    settings.view = &view;
    // A box that belongs to the former view would cull by the wrong coordinates here.
    settings.visibleBox = nullptr;
    if (std::fabs(angle) > kAngleTolRad)
        DrawCurvesRotated(context, symbol.GetCurves(), angle);
    else
        DrawCurves(context, symbol.GetCurves());
    settings.view = previousView;
    settings.visibleBox = previousBox;
}

}  // namespace

void DrawSymbolInContext(CDrawContext& context, const CSymbol& symbol, double deviceX, double deviceY,
                         double size, double angle)
{
    const double scale = ScaleFor(symbol, size);
    if (scale <= 0.0)
        return;
    CViewTransform view = PlacedView(scale, deviceX, deviceY);
    DrawPlaced(context, symbol, view, angle);
}

void DrawSymbolPreview(CDC& dc, const CSymbol& symbol, int x, int y, double size, double angle,
                       bool withCross)
{
    const double scale = ScaleFor(symbol, size);
    if (scale > 0.0) {
        CViewTransform view = PlacedView(scale, x, y);
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.Begin();
        DrawPlaced(context, symbol, view, angle);
        context.End();
    }
    // Drawn last so that it lies over the symbol, and also when the scale is 0, so a symbol
    // without extent still shows its base point.
    if (withCross)
        DrawBaseCross(dc, x, y);
}

CBitmap CreateSymbolPreview(const CSymbol& symbol, int width, int height, int margin)
{
    CBitmap bitmap(width, height);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(RgbColor(255, 255, 255));
    const int centreX = width / 2;
    const int centreY = height / 2;
    const CTLXCurves& curves = symbol.GetCurves();
    CBoundingBox box = curves.MeasureExtents();
    box.Union(box, CBoundingBox{0.0, 0.0, 0.0, 0.0});
    // The farthest side decides: with sides at -10 and 20, width 100 and margin 10, the scale is
    // 40 / 20 = 2 and the symbol runs from pixel 30 to 90 about the centre at 50.
    const double reach = std::max({std::fabs(box.left), std::fabs(box.right), std::fabs(box.top),
                                   std::fabs(box.bottom)});
    const double room = width / 2.0 - margin;
    CMemoryDC dc(bitmap);
    if (reach >= kLengthTolMm && room > 0) {
        CViewTransform view = PlacedView(room / reach, centreX, centreY);
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.Begin();
        DrawCurves(context, curves);
        context.End();
    }
    DrawBaseCross(dc, centreX, centreY);
    // The bitmap must be out of the device context before it goes to the caller, since GDI lets a
    // bitmap be selected into only one context at a time.
    dc.SelectBitmap(nullptr);
    return bitmap;
}

void AppendSymbolToPatternPath(const CSymbol& symbol, CPatternPath& path, double x, double y,
                               double size, double angle)
{
    const double scale = ScaleFor(symbol, size);
    if (scale <= 0.0)
        return;
    CPatternPlacement placement;
    placement.offsetX = x;
    placement.offsetY = y;
    placement.scale = scale;
    placement.rotation = angle;
    AppendCurvesToPatternPath(symbol.GetCurves(), path, placement);
}
