#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadCanvas.h"
#include "cad/ui/CadCursorSnap.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/viewtools/IndexedPicking.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"

#include <cmath>
#include <cstdlib>

namespace {

// A move this many pixels or fewer along either axis keeps the cursor still
// enough to look for the entity under it.
constexpr int kStillPixels = 2;
// The entity under a still cursor blinks between these, in XOR.
constexpr COLORREF kBlinkRed = RgbColor(255, 0, 0);
constexpr COLORREF kBlinkGreen = RgbColor(0, 255, 0);

}  // namespace

// While no point is asked, the one unselected entity under a still cursor
// becomes the highlight that blinks on the slow timer; a fast move, a point
// step, or nothing or a selected entity under the cursor clears it.
void CViewCadWindow::FollowHover(CPoint pixel)
{
    const bool still = std::abs(pixel.x - m_lastHoverPixel.x) <= kStillPixels ||
                       std::abs(pixel.y - m_lastHoverPixel.y) <= kStillPixels;
    m_lastHoverPixel = pixel;
    if (!g_DrawingOptions.m_AbilitaCurvaLampeggianteSottoSelezione)
        return;
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (!still || CommandTakesPoints() || !curves) {
        m_hover = Hover{};
        return;
    }
    const CPoint2D at = m_viewport.ClientToDrawing(pixel.x, pixel.y);
    const double tolerance = std::fabs(Transform().ToWorldLengthX(g_DrawingOptions.m_PickBoxSizePixel + 1));
    const CTLXCurve* hit = HitTestUniqueNear(*curves, GetDrawing().GetSpatialIndex(), at.x, at.y, tolerance);
    if (!hit || hit->IsSelected()) {
        m_hover = Hover{};
        return;
    }
    if (hit->GetId() != m_hover.id)
        m_hover = Hover{hit->GetId(), curves->IndexOfId(hit->GetId())};
}

bool CViewCadWindow::HasHighlight() const
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    const CTLXCurve* entity = curves && m_hover.position >= 0 ? curves->GetItem(m_hover.position) : nullptr;
    return entity && entity->GetId() == m_hover.id && entity->GetGeometry(1);
}

void CViewCadWindow::BlinkHighlight(bool red)
{
    m_highlightRed = red;
    if (m_canvas)
        m_canvas->Invalidate();
}

// The highlighted entity drawn once more in XOR, in the blink's colour.
void CViewCadWindow::DrawHoverHighlight(CDC& dc)
{
    if (!HasHighlight())
        return;
    CViewTransform view = Transform();
    const CBoundingBox visible = m_viewport.VisibleRect();
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    context.ChangeSettings().forcedColor = m_highlightRed ? kBlinkRed : kBlinkGreen;
    context.ChangeSettings().drawSelection = false;
    context.Begin();
    const int32_t oldRop = dc.SetROP2(R2_XORPEN);
    DrawCurvesAt(context, *GetDrawing().GetCurves(), {m_hover.position});
    dc.SetROP2(oldRop);
    context.End();
}

// While a step takes points with object snaps on, the still cursor is
// snapped again on each fast tick, so a snap kind switched on or a hover
// held long enough takes effect without a move; the hover highlight goes.
void CViewCadWindow::AcquireObjectSnap()
{
    if (!CommandTakesPoints() || m_model->objectSnapMask == 0 || !m_cursorNoted)
        return;
    m_hover = Hover{};
    if (!m_model->objectSnapOn)
        return;
    const CPoint2D before = m_model->cursorPoint;
    const bool snappedBefore = m_cursorSnap->Snapped();
    SnapCursor(m_cursorPixel, 0);
    const CPoint2D& after = m_model->cursorPoint;
    if (m_canvas && (after.x != before.x || after.y != before.y || m_cursorSnap->Snapped() != snappedBefore))
        m_canvas->Invalidate();
}
