/*
 * Handles presses on grips and draws the grip feedback and the picked-entity highlight. PressGrips
 * drops stale hot grips, snaps the press and runs a hit test, whose result toggles hot grips,
 * starts a stretch, grabs grips or arms a selection drag. The grabbed and hot grips live in the
 * drawing's selection edits, while the model holds the drag state and the cursor point that the
 * previews read at each paint.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/CadViewTexts.h"
#include "cad/ViewCad.h"
#include "cad/edit/CadSelectionEdits.h"
#include "cad/ui/CadCanvas.h"
#include "cad/ui/CadCursorSnap.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/interact/GripDrag.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/EntityDrawing.h"
#include "drawing/viewtools/PressHitTest.h"
#include "platform/gui/CDC.h"

#include <unordered_set>

namespace {

constexpr int kHighlightPenWidth = 3;

}  // namespace

CGripView CViewCadWindow::GripViewOf(const CViewTransform& transform)
{
    CGripView view;
    // Only the address is kept, so the caller's transform must outlive the returned view; a
    // temporary must not be passed.
    view.transform = &transform;
    view.polylineThreshold = g_DrawingOptions.m_MaxNumLineePolilineaPerVT2PuntiMezzo;
    return view;
}

// Hot grips belong to selected entities only.
void CViewCadWindow::PruneHotGrips()
{
    CSortedGripArray& hot = EditsOfDrawing().HotGrips();
    const CTLXCurves* curves = GetDrawing().GetCurves();
    // Stays empty when there are no curves, so every hot grip is then removed.
    std::unordered_set<const CTLXCurve*> selected;
    for (int i = 0; curves && i < curves->GetCount(); ++i)
        if (curves->GetItem(i)->IsSelected())
            selected.insert(curves->GetItem(i));
    // Walks backwards, because a removal shifts the later items down and a forward walk would skip
    // one.
    for (int i = hot.GetSize() - 1; i >= 0; --i)
        if (!selected.count(hot.GetAt(i).entity))
            hot.RemoveAt(i);
    // Can only end grip editing, never start it: it goes off when no hot grip is left.
    m_model->gripEditing = m_model->gripEditing && hot.GetSize() > 0;
}

// The grabbed grips' tracking lines; a handle turned about its entity's
// own point is tracked from that point, whatever the clicks do.
void CViewCadWindow::TrackGrabbedGrips(CTLXCurves& curves, const CGripPairs& grips, const CGripView& view)
{
    const CGripTracking tracking = m_cursorSnap->LayGripTrackingLines(curves, grips, view, *m_model);
    if (!tracking.baseFromEntity)
        return;
    // Both points are set to the entity's own base, and the lock below marks the reference point
    // as fixed.
    m_model->referencePoint = m_model->rubberAnchor = tracking.base;
    m_model->referencePointLocked = true;
}

// Returns false when the press is used up here, by a toggled grip, a started stretch or a locked
// entity; otherwise true, also when there was nothing to do.
bool CViewCadWindow::PressGrips(CPoint pixel, UINT flags)
{
    // Reset before the early return, so no drag kind or locked reference point of an earlier press
    // survives.
    m_model->dragKind = 0;
    m_model->referencePointLocked = false;
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (CommandTakesPoints() || m_selection.selected == 0 || !curves)
        return true;
    // Must come before the hit test, which is given the hot grips and would otherwise meet those
    // of entities no longer selected.
    PruneHotGrips();
    const CViewTransform transform = Transform();
    const bool ctrl = (flags & MK_CONTROL) != 0;
    const CCursorResult& snap = m_cursorSnap->Snap(pixel.x, pixel.y, *m_model, GetDrawing(), transform, ctrl, false, true);
    // Over a grip the grip's own point is used, not the snapped cursor, so the hit test looks
    // exactly at the grip.
    const CPoint2D at = snap.overGrip ? snap.gripHoverPoint : snap.point;
    const double scale = m_viewport.Scale();
    // Pixels divided by the scale give drawing units: a pick box of 4 at scale 2 gives (4 + 1) / 2
    // = 2.5. The reach on screen is thus the same at any zoom.
    double click = (g_DrawingOptions.m_PickBoxSizePixel + 1) / scale;
    // A factor of zero or less is ignored, as it would leave no reach at all.
    if (ctrl && g_DrawingOptions.m_MagnifyFactor > 0)
        click *= g_DrawingOptions.m_MagnifyFactor;
    const CGripView view = GripViewOf(transform);
    CCadSelectionEdits& edits = EditsOfDrawing();
    const CPressHit hit = PressHitTest(*curves, &GetDrawing().GetSpatialIndex(), at, click,
                                       g_DrawingOptions.m_GripSizePixel / scale, view, false,
                                       (flags & MK_SHIFT) != 0, m_model->gripEditing, edits.HotGrips());
    // Away from a grip the press can only concern the selection as a whole, so the grip cases
    // below are passed over.
    if (!snap.overGrip)
        return ArmSelectionDrag(hit, at);
    switch (hit.action) {
    case CPressHit::kToggleHotGrips:
        // Toggling off the last hot grip leaves a count of 0 and so ends grip editing as well.
        m_model->gripEditing = edits.HotGrips().GetSize() > 0;
        m_model->dragKind = hit.dragKind;
        RepaintNow();
        return false;
    case CPressHit::kStartStretch:
        m_model->BeginGripStretch(at);
        RepaintNow();
        return false;
    case CPressHit::kDragGrips:
        if (hit.skipped > 0)
            m_model->Transcript().ShowPrompt(CadViewText(cadview::IDS_LOCKED), false, 1000);
        // The grips are stored in the edits because the preview reads them from there at each
        // paint, long after this hit result is gone.
        edits.GrabGrips(hit.grips, transform, view.polylineThreshold);
        m_model->BeginGripDrag(at);
        // Follows BeginGripDrag, so that a base taken from the entity has the last word on the
        // reference point.
        TrackGrabbedGrips(*curves, hit.grips, view);
        return true;
    case CPressHit::kLocked:
        m_model->Transcript().ShowPrompt(CadViewText(cadview::IDS_LOCKED), false, 1000);
        return false;
    default: return true;
    }
}

// With a colour the entity is drawn in that colour with a wide pen, as a highlight; without one it
// is dotted, as a drag preview. The drawing must have curves, which the callers check first.
void CViewCadWindow::DrawEntityOnView(CDC& dc, const CTLXCurve& entity, std::optional<COLORREF> colour)
{
    CViewTransform view = Transform();
    const CBoundingBox visible = m_viewport.VisibleRect();
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    if (colour)
        context.ChangeSettings().forcedColor = *colour;
    context.Begin();
    context.SetLayers(&GetDrawing().GetCurves()->GetLayers());
    if (colour)
        context.SetForcedLineWidth(kHighlightPenWidth);
    else
        context.SetDottedPens(true);
    DrawEntity(context, entity);
    context.End();
}

// While grabbed grips follow the mouse, their entities are shown with the
// grips at the cursor.
void CViewCadWindow::DrawGripDragPreview(CDC& dc)
{
    if (m_model->command != cadview::CMD_GRIP_DRAG || !GetDrawing().GetCurves())
        return;
    CTLXCurves& curves = *GetDrawing().GetCurves();
    const CGripPairs& grips = EditsOfDrawing().GrabbedGrips();
    const CViewTransform transform = Transform();
    const CGripView view = GripViewOf(transform);
    const CPoint2D& to = m_model->cursorPoint;
    // Shared by the three passes below, so an entity with grips in several lists is drawn once.
    std::unordered_set<int32_t> drawn;
    const auto preview = [&](const std::vector<int32_t>& ids) {
        for (const int32_t id : ids) {
            const CTLXCurve* entity = curves.FindById(id);
            if (!entity || !drawn.insert(id).second)
                continue;
            // The grips are dragged on a fresh copy at each paint, so the real entity stays put
            // and the movements do not add up.
            CTLXCurve copy(0, entity->GetTolerance());
            copy.CopyFrom(*entity);
            // All grips of this entity are applied to the same copy, whichever list led here: two
            // primary grips and one radius grip of id 7 give three drags and one drawing.
            for (size_t k = 0; k < grips.primaryIds.size(); ++k)
                if (grips.primaryIds[k] == id)
                    DragGrip(copy, to.x, to.y, grips.primaryIndices[k], -1, view, CGripFeedback());
            for (size_t k = 0; k < grips.secondaryIds.size(); ++k)
                if (grips.secondaryIds[k] == id)
                    DragGrip(copy, to.x, to.y, -1, grips.secondaryIndices[k], view, CGripFeedback());
            for (size_t k = 0; k < grips.radiusIds.size(); ++k)
                if (grips.radiusIds[k] == id)
                    DragArcRadius(copy, to.x, to.y, grips.radiusIndices[k], CGripFeedback());
            DrawEntityOnView(dc, copy);
        }
    };
    preview(grips.primaryIds);
    preview(grips.secondaryIds);
    preview(grips.radiusIds);
}

// Hot grips are filled in the marked-vertex colour.
void CViewCadWindow::DrawHotGrips(CDC& dc)
{
    if (!m_model->gripEditing)
        return;
    const CViewTransform transform = Transform();
    const int half = g_DrawingOptions.m_GripSizePixel;
    const CSortedGripArray& hot = EditsOfDrawing().HotGrips();
    for (int i = 0; i < hot.GetSize(); ++i) {
        const CPoint2D& point = hot.GetAt(i).point;
        const int x = transform.ToDeviceX(point.x), y = transform.ToDeviceY(point.y);
        // The right and bottom edges are exclusive, hence the + 1 that centres the square: half =
        // 4 at x = 100 fills 96 to 104, 9 pixels.
        dc.FillSolidRect(CRect{x - half, y - half, x + half + 1, y + half + 1}, g_DrawingOptions.m_CadRGBVertSnapped);
    }
}

// Keeps the bare pointer for later paints, so the entity must stay alive until another call
// replaces it; null removes the highlight.
void CViewCadWindow::ShowPickedHighlight(const CTLXCurve* entity, COLORREF color)
{
    m_picked = entity;
    m_pickedColour = color;
    RedrawView();
}

// Only the dynamic elements change: the cached drawing stays.
void CViewCadWindow::RedrawView()
{
    if (m_canvas) {
        m_canvas->Invalidate();
        // Paints at once instead of waiting for the next paint message, so the change shows even
        // if the caller stays busy.
        m_canvas->UpdateWindow();
    }
}

void CViewCadWindow::DrawPickedHighlight(CDC& dc)
{
    if (m_picked && GetDrawing().GetCurves())
        DrawEntityOnView(dc, *m_picked, m_pickedColour);
}
