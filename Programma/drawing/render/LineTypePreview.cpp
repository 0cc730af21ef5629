/*
 * Draws a one-entity drawing into a fresh bitmap. A temporary collection holds the line type as
 * entry 0 of its table and one line that refers to that entry; the context gets that same table,
 * so the index on the line resolves there. DrawCurves must run between Begin and End.
 */
#include "drawing/render/LineTypePreview.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/ViewTransform.h"
#include "platform/gui/MemoryDC.h"

namespace {

constexpr COLORREF kWindowColor = RgbColor(255, 255, 255);

}  // namespace

CBitmap DrawLineTypePreview(const CLineType& lineType, int cx, int cy)
{
    CBitmap bitmap(cx, cy);
    if (bitmap.IsEmpty())
        return bitmap;
    bitmap.Fill(kWindowColor);
    CTLXCurves curves;
    curves.GetLineTypes().Add(lineType);
    // The pattern length is derived, and a type built in code may lack it.
    curves.GetLineTypes().GetAt(0)->ComputePatternLength();
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(0, cy / 2), CPoint2D(cx, cy / 2), CTLXCurve::kLine);
    line.SetLineType(0);
    line.SetColor(7);
    // One drawing unit is one pixel; the negative y scale with offset cy turns the upward drawing
    // axis into the downward device axis.
    CViewTransform view;
    view.scaleX = 1.0;
    view.scaleY = -1.0;
    view.offsetY = cy;
    {
        // The inner scope ends the memory DC's use of the bitmap before it is returned.
        CMemoryDC dc(bitmap);
        CDrawContext context;
        context.ChangeSettings().dc = &dc;
        context.ChangeSettings().view = &view;
        context.ChangeResources().lineTypes = &curves.GetLineTypes();
        context.ChangeResources().lineTypeScale = 1.0;
        context.Begin();
        DrawCurves(context, curves);
        context.End();
    }
    return bitmap;
}
