/*
 * Turns the cursor's pixel into the drawing point a command will take, and shows how it was found.
 * SnapCursor asks the snapper in m_cursorSnap and stores the answer in the model's cursorPoint;
 * the marker, the tooltip and the tracking lines then read that same snapper, so they follow its
 * last result.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/DynamicElements.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadCursorSnap.h"
#include "core/ProgramOptions.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"
#include "platform/widgets/KeyState.h"

#include <algorithm>
#include <utility>

namespace {

// The marker's colour and the label's.
constexpr COLORREF kSnapMarkerColour = RgbColor(255, 128, 0);
constexpr COLORREF kSnapLabelColour = RgbColor(0, 0, 128);

}  // namespace

void CViewCadWindow::SetClock(const IViewClock& clock)
{
    // The clock is kept by address and must outlive its use here. The new snapper knows no grid
    // yet, so the current one is handed to it again.
    m_clock = &clock;
    m_cursorSnap = std::make_unique<CCadCursorSnap>(clock);
    SetGrid(m_grid);
}

// The grid drawn is the grid points snap onto.
void CViewCadWindow::SetGrid(const CadGridOptions& grid)
{
    m_grid = grid;
    m_cursorSnap->SetGrid(CSnapGrid{grid.sizeX, grid.sizeY, grid.offsetX, grid.offsetY, grid.angle});
}

// While no command runs the cursor still finds the selection's grips.
void CViewCadWindow::SnapCursor(CPoint pixel, UINT flags)
{
    // A placed point serves one call at most: the exchange empties it even when the pixel differs.
    // On its own pixel the exact point is kept, where converting the pixel back would round it.
    const std::optional<PlacedPointer> placed = std::exchange(m_placedPointer, std::nullopt);
    if (placed && placed->pixel == pixel && CommandTakesPoints()) {
        m_model->cursorPoint = placed->point;
        return;
    }
    const bool grips = m_selection.selected > 0;
    if (!CommandTakesPoints() && !grips) {
        m_cursorSnap->Clear();
        return;
    }
    const CViewTransform transform = Transform();
    const CCursorResult& snap =
        m_cursorSnap->Snap(pixel.x, pixel.y, *m_model, GetDrawing(), transform, (flags & MK_CONTROL) != 0, false, grips);
    // When only grips are sought, the result stays in the snapper and cursorPoint does not move.
    if (CommandTakesPoints()) {
        m_model->cursorPoint = snap.point;
        m_model->FollowDynamicZoom();
        // SCALE's factor follows the cursor's distance alone.
        if (m_model->step == cadview::ST_SCALE_FACTOR)
            TrackingLines().RemoveAll();
    }
}

CTrackingMarkerArray& CViewCadWindow::TrackingLines() { return m_cursorSnap->TrackingLines(); }

void CViewCadWindow::LayTrackingLinesAtCursor()
{
    m_cursorSnap->LayOrthoTrackingLines(m_model->cursorPoint, *m_model, !m_model->suspended);
}

CString CViewCadWindow::SnapTooltip() const
{
    return CommandTakesPoints() && DynamicElementsShown() ? m_cursorSnap->TooltipText(*m_model) : CString();
}

void CViewCadWindow::DrawSnapMarker(CDC& dc, CPoint cursor)
{
    if (!CommandTakesPoints() || !m_cursorSnap->Snapped())
        return;
    const CCursorResult& snap = m_cursorSnap->Last();
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 2, kSnapMarkerColour));
    if (snap.markerDue) {
        const CViewTransform transform = Transform();
        dc.MoveTo(transform.ToDeviceX(snap.rayFrom.x), transform.ToDeviceY(snap.rayFrom.y));
        dc.LineTo(transform.ToDeviceX(snap.rayThrough.x), transform.ToDeviceY(snap.rayThrough.y));
    }
    // Size 9 gives a half of 4, a square 8 pixels across; sizes 0 and 1 still give a half of 1.
    const int half = std::max(1, g_DrawingOptions.m_AutosnapmarkerSizePixel / 2);
    const int x = snap.pixelX, y = snap.pixelY;
    // The fifth point repeats the first, because Polyline does not close the figure itself.
    const CPoint square[] = {{x - half, y - half}, {x + half, y - half}, {x + half, y + half}, {x - half, y + half},
                             {x - half, y - half}};
    dc.Polyline(square, 5);
    dc.SelectObject(previous);

    const CString text = SnapTooltip();
    const CLabelPlace place =
        SnapTooltipPlace(cursor.x, cursor.y, static_cast<int>(text.GetLength()), cursor.x, m_viewport.ClientWidth());
    const COLORREF oldColour = dc.SetTextColor(kSnapLabelColour);
    const int32_t oldMode = dc.SetBkMode(TRANSPARENT);
    dc.TextOut(place.x, place.y, text.c_str());
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
}
