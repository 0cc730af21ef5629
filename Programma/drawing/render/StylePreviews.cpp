/*
 * Makes small bitmaps that show hatch patterns, text styles, colours and line weights. Most
 * previews fill a background, build a temporary collection holding the sample, choose a view for
 * it and pass both to Draw, which runs the normal drawing code on the bitmap. The colour swatch
 * needs no entities and paints straight on a memory device. A bitmap that comes out empty is
 * returned at once, before anything is drawn.
 */
#include "drawing/render/StylePreviews.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/TextStyle.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/gui/MemoryDC.h"

#include <algorithm>
#include <cstdint>

namespace {

// The list background the previews blend into.
constexpr COLORREF kWindowColor = RgbColor(255, 255, 255);
constexpr COLORREF kWhite = RgbColor(255, 255, 255);
constexpr COLORREF kBlack = RgbColor(0, 0, 0);
constexpr double kPreviewTextHeight = 10.0;
// Up to this width in pixels the font preview uses the shorter sample, which stays larger when
// fitted.
constexpr int kShortSampleWidth = 70;
// Hundredths of a millimetre to a twentieth of a pixel each.
constexpr double kSampleWidthMagnification = 5.0;

// Hatch styles are looked up in the table of the same collection, so a pattern must be added there
// before its index is used. The context keeps pointers to the view and palette, which must live
// until End.
void Draw(CBitmap& bitmap, const CTLXCurves& curves, const CViewTransform& view, CColorPalette* palette,
          double widthMagnification = 1.0)
{
    CMemoryDC dc(bitmap);
    CDrawContext context;
    context.ChangeSettings().dc = &dc;
    context.ChangeSettings().view = &view;
    context.ChangeResources().palette = palette;
    context.ChangeResources().widthMagnification = widthMagnification;
    context.ChangeResources().hatchPatterns = &curves.GetHatchStyles();
    context.Begin();
    DrawCurves(context, curves);
    context.End();
    // The drawing has to be finished before the caller returns the bitmap.
    dc.Flush();
}

}  // namespace

CBitmap DrawHatchPreview(const CHatchPattern& pattern, int cx, int cy, int margin, CColorPalette& palette,
                         bool whiteBackground)
{
    CBitmap bitmap(cx, cy);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(whiteBackground ? kWhite : kWindowColor);
    CTLXCurves curves;
    // The first pattern of a new collection, which is what style 0 below refers to.
    curves.GetHatchStyles().Add(pattern);
    CTLXCurve rectangle(-1);
    // The extra pixel off the size makes the margins equal: for a width of 100 and a margin of 10
    // the side is 79, from column 10 to 89, leaving 10 columns on the right.
    rectangle.SetChamferedRectangle(CPoint2D(margin, margin, 1), cx - 2 * margin - 1, cy - 2 * margin - 1, 0, 0);
    CTLXCurve& region = *curves.AddNew();
    // On failure the preview is just the background.
    if (!region.MakeRegionFrom(rectangle, false, false, 0.0))
        return bitmap;
    region.SetHatchStyle(0);
    region.SetFillTransparency(100);
    region.SetColor(7);
    CViewTransform view;
    // One unit is one pixel with y pointing up, so y = 0 falls on the bottom row, cy - 1.
    view.scaleX = 1.0;
    view.scaleY = -1.0;
    view.offsetY = cy - 1;
    Draw(bitmap, curves, view, &palette);
    return bitmap;
}

CBitmap DrawFontPreview(const CTextStyle& style, int cx, int cy, bool whiteBackground)
{
    CBitmap bitmap(cx, cy);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(whiteBackground ? kWhite : kWindowColor);
    CTLXCurves curves;
    CTLXCurve& text = *curves.AddNew();
    text.SetText(cx <= kShortSampleWidth ? "Aa%%uBb" : "Aa%%uBbCc%%uDc", CPoint2D(0, 0, 1), 0.0, 0.0,
                 kPreviewTextHeight, 0, style);
    text.SetColor(7);
    // Measured after the text is set, because the view is fitted to whatever size the style gives
    // it. The text height is therefore not a size in pixels.
    CBoundingBox box = curves.GetExtents(false);
    box.InflatePercent(10.0);
    CViewTransform view;
    view.FitBox(CDeviceRect{0, 0, cx, cy}, box, true, 0);
    CColorPalette palette;
    Draw(bitmap, curves, view, &palette);
    return bitmap;
}

CBitmap DrawTextStyleSample(const CTextStyle& style, const char* sample, int cx, int cy)
{
    CBitmap bitmap(cx, cy);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(kWhite);
    CTLXCurves curves;
    CTLXCurve& text = *curves.AddNew();
    text.SetText(sample, CPoint2D(10, 10, 1), 0.0, 0.0, kPreviewTextHeight, 0, style);
    text.SetColor(7);
    // A point at the text's own position shows where the text is anchored.
    CTLXCurve::PointRecord record;
    record.x = 10;
    record.y = 10;
    record.size = 5;
    CTLXCurve& point = *curves.AddNew();
    point.SetPoint(record);
    point.SetColor(7);
    // Taken after both entities exist, so that the point is in view too.
    CBoundingBox box = curves.GetExtents(false);
    box.Inflate(10.0, 10.0);
    CViewTransform view;
    view.FitBox(CDeviceRect{0, 0, cx, cy}, box, true, 0);
    CColorPalette palette;
    Draw(bitmap, curves, view, &palette);
    return bitmap;
}

CBitmap MakeSwatchBitmap(const CColorPalette& palette, int index, int width, int height, int inset, bool split)
{
    CBitmap bitmap(width, height);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(kWindowColor);
    CMemoryDC dc(bitmap);
    const int right = width - inset - 1;
    const int bottom = height - inset - 1;
    // Other colours, and index 7 without the split, take the single rectangle filled from the
    // palette.
    if (index == 7 && split) {
        // Below the diagonal from the top-left to the bottom-right corner.
        const CPoint lower[] = {{inset, inset}, {right, bottom}, {inset, bottom}};
        const CPoint upper[] = {{inset, inset}, {right, inset}, {right, bottom}};
        dc.SelectObject(CPen(PS_SOLID, 0, kBlack));
        dc.SelectObject(CBrush(kBlack));
        dc.Polygon(upper, 3);
        // The white half is painted second, so the shared diagonal ends up white.
        dc.SelectObject(CPen(PS_SOLID, 0, kWhite));
        dc.SelectObject(CBrush(kWhite));
        dc.Polygon(lower, 3);
    } else {
        dc.SelectObject(CPen(PS_SOLID, 0, kBlack));
        dc.SelectObject(CBrush(palette.GetColor(index)));
        dc.Rectangle(inset, inset, right, bottom);
    }
    dc.Flush();
    return bitmap;
}

CBitmap DrawLineWeightSample(int weight, int cx, int cy)
{
    CBitmap bitmap(cx, cy);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(kWindowColor);
    CTLXCurves curves;
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(0, cy / 2), CPoint2D(cx, cy / 2), CTLXCurve::kLine);
    line.SetLineType(-3);
    // Clamped before narrowing, so -5 becomes 0 and 40000 becomes 32767 instead of wrapping.
    line.SetLineWeight(int16_t(std::clamp(weight, 0, int(INT16_MAX))));
    line.SetColor(7);
    CViewTransform view;
    view.scaleX = 1.0;
    view.scaleY = -1.0;
    view.offsetY = cy;
    CColorPalette palette;
    // At this magnification a weight of 100, one millimetre, shows 5 pixels wide.
    Draw(bitmap, curves, view, &palette, kSampleWidthMagnification);
    return bitmap;
}
