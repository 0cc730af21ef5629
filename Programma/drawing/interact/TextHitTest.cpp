/*
 * Answers the hit test by picture: the entity's extents fix a bitmap scale, the query square is
 * mapped into that bitmap and clipped to it, and a copy of the text is drawn and searched for
 * pixels that differ from the paper. The checks on kind, numbers and overlap come before the
 * bitmap, so a distant point costs no drawing.
 */
#include "drawing/interact/TextHitTest.h"

#include "drawing/render/DrawContext.h"
#include "drawing/render/TextDrawing.h"
#include "drawing/render/TextPathDrawing.h"

#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/MemoryDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargestSide = 400.0;
constexpr double kPixelsPerTolerance = 10.0;
constexpr COLORREF kPaper = RgbColor(255, 255, 255);

bool IsPixelText(int kind)
{
    return kind == CTLXCurve::kText || kind == CTLXCurve::kTextPath || kind == CTLXCurve::kAttribute;
}

}  // namespace

bool HitTestTextPixels(CTLXCurve& entity, double x, double y, double tolerance)
{
    if (!IsPixelText(entity.GetKind()) || !std::isfinite(x) || !std::isfinite(y) || !(tolerance >= 0.0))
        return false;
    CBoundingBox box;
    entity.GetExtents(box);
    const double side = std::max(box.Width(), box.Height());
    if (!(side > 0.0) || !std::isfinite(side))
        return false;
    // Extents of 20 by 5 with tolerance 1 give n = 200, hence 10 pixels per unit and a 200 by 50
    // bitmap. Tolerance 0.1 would ask for 2000 and is held at 400; a zero tolerance divides to
    // infinity and ends at 400 too.
    const double n = std::trunc(std::min(kPixelsPerTolerance * side / tolerance, kLargestSide));
    const int width = std::max(1, static_cast<int>(std::lround(box.Width() * n / side)));
    const int height = std::max(1, static_cast<int>(std::lround(box.Height() * n / side)));
    const double scale = n / side;

    CViewTransform view;
    view.scaleX = scale;
    // Device rows grow downwards, so the y scale is negative and the square's upper edge, y +
    // tolerance, gives its smallest row.
    view.scaleY = -scale;
    view.offsetX = box.left;
    view.offsetY = box.top;
    const int left = std::max(0, view.ToDeviceX(x - tolerance));
    const int right = std::min(width - 1, view.ToDeviceX(x + tolerance));
    const int top = std::max(0, view.ToDeviceY(y + tolerance));
    const int bottom = std::min(height - 1, view.ToDeviceY(y - tolerance));
    if (left > right || top > bottom)
        return false;

    EnsureGuiApplication();
    CBitmap bitmap(width, height);
    if (bitmap.IsEmpty())
        return false;
    bitmap.Fill(kPaper);
    {
        // A copy: its selection mark and caches stay out of the test.
        CTLXCurve copy(-1, entity.GetTolerance());
        copy.CopyFrom(entity);
        copy.SetSelected(false, 0);
        CMemoryDC dc(bitmap);
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.ChangeSettings().forcedColor = RgbColor(0, 0, 0);
        context.Begin();
        if (copy.GetKind() == CTLXCurve::kTextPath)
            DrawText14(context, copy);
        else
            DrawText(context, copy);
        context.End();
        // The drawing must have reached the bitmap before its pixels are read below.
        dc.Flush();
    }
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px)
            if (bitmap.GetPixel(px, py) != kPaper)
                return true;
    return false;
}
