/*
 * Arms the drag of a selection and draws dotted previews of where a drag or a pending edit command
 * would put it. A press fills m_movingIds, mouse moves update the model's cursor point, and each
 * paint reads both to draw the entities through a shifted view or as transformed copies. The
 * drawing's own entities are left unchanged by the previews. Entities are remembered by id and
 * looked up again at each paint, so one that has gone is skipped.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/CadViewTexts.h"
#include "cad/StepPreview.h"
#include "cad/ViewCad.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/EntityDrawing.h"
#include "drawing/viewtools/PressHitTest.h"
#include "platform/gui/CDC.h"

// A press on a selected entity arms the drag of the whole selection;
// entities on locked layers stay behind, and when nothing may move the
// press is told so and does nothing more.
bool CViewCadWindow::ArmSelectionDrag(const CPressHit& hit, const CPoint2D& at)
{
    // Cleared before the hit is judged, so a press that starts no drag leaves no ids of an earlier
    // one behind.
    m_movingIds.clear();
    switch (hit.action) {
    case CPressHit::kDragSelection:
        // Some entities were skipped but others can move: the notice is shown and the drag still
        // starts.
        if (hit.skipped > 0)
            m_model->Transcript().ShowPrompt(CadViewText(cadview::IDS_LOCKED), false, 1000);
        m_movingIds = hit.movingIds;
        m_model->BeginSelectionDrag(at);
        return true;
    case CPressHit::kLocked:
        m_model->Transcript().ShowPrompt(CadViewText(cadview::IDS_LOCKED), false, 1000);
        return false;
    default: return true;
    }
}

// Needs the ids as well as the drag kind, so a drag with nothing to move does not count as armed.
bool CViewCadWindow::SelectionDragArmed() const { return m_model->dragKind == 1 && !m_movingIds.empty(); }

void CViewCadWindow::DragSelection(CPoint pixel, UINT flags)
{
    m_model->FollowSelectionDrag();
    SnapCursor(pixel, flags);
}

void CViewCadWindow::DrawShifted(CDC& dc, const CTLXLayers& layers, double dx, double dy,
                                 const std::function<void(CDrawContext&)>& draw)
{
    // The shift is made in the view and not in the entities: with dx = 10, an entity at x = 5
    // appears where x = 15 normally is.
    CViewTransform view = Transform();
    view.offsetX -= dx;
    view.offsetY -= dy;
    CBoundingBox visible = m_viewport.VisibleRect();
    // The visible box moves the opposite way, or entities shifted into sight would be culled: with
    // dx = 10, a box from 0 to 100 becomes -10 to 90, which lands on 0 to 100 once shifted.
    visible.Offset(-dx, -dy);
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    context.Begin();
    context.SetLayers(&layers);
    context.SetDottedPens(true);
    draw(context);
    context.End();
}

// While MOVE, COPY, MIRROR, ROTATE or SCALE waits for its point: the
// selection, dotted, where the point at the cursor would put it. The
// selection is taken once for each command; each frame places fresh copies,
// so the preview never drifts from the selection.
void CViewCadWindow::DrawStepPreview(CDC& dc)
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    if (!curves || !StepHasPreview(m_model->step)) {
        // Forgetting the ids here makes the next step with a preview take the selection afresh.
        m_stepPreview = StepPreviewEntities{};
        return;
    }
    // The serial tells two runs of the same command apart, so the second does not reuse the first
    // one's selection.
    if (!m_stepPreview.taken || m_stepPreview.commandSerial != m_model->commandSerial) {
        m_stepPreview = StepPreviewEntities{m_model->commandSerial, true, {}, 0.0};
        CBoundingBox extents;
        for (int i = 0; i < curves->GetCount(); ++i) {
            const CTLXCurve* entity = curves->GetItem(i);
            if (!entity || !entity->IsSelected())
                continue;
            CBoundingBox box;
            entity->GetExtents(box);
            // The first box is taken as it is, so the default-built one never enters the union.
            if (m_stepPreview.ids.empty())
                extents = box;
            else
                extents.Union(extents, box);
            m_stepPreview.ids.push_back(entity->GetId());
        }
        // Width plus height of the common box: a selection 40 wide and 30 high gives 70, an empty
        // one 0.
        m_stepPreview.span = m_stepPreview.ids.empty() ? 0.0 : extents.Width() + extents.Height();
    }
    const CStepPreview preview = StepPreviewOf(*m_model, m_stepPreview.span);
    if (preview.kind == CStepPreview::kNone)
        return;
    // Only a move shifts the view: from (10, 5) to (25, 5) gives dx = 15, dy = 0. The other kinds
    // keep 0 and change a copy of each entity instead.
    const double dx = preview.kind == CStepPreview::kMove ? preview.second.x - preview.first.x : 0.0;
    const double dy = preview.kind == CStepPreview::kMove ? preview.second.y - preview.first.y : 0.0;
    DrawShifted(dc, curves->GetLayers(), dx, dy, [&](CDrawContext& context) {
        for (const int32_t id : m_stepPreview.ids) {
            const CTLXCurve* entity = curves->FindById(id);
            if (!entity)
                continue;
            if (preview.kind == CStepPreview::kMove) {
                // No copy is needed, as the shifted view already puts the entity in its new place.
                DrawEntity(context, *entity);
                continue;
            }
            CTLXCurve copy(0, entity->GetTolerance());
            copy.CopyFrom(*entity);
            switch (preview.kind) {
            case CStepPreview::kMirror: copy.Mirror(preview.first, preview.second); break;
            case CStepPreview::kRotate: copy.Rotate(preview.first, preview.value); break;
            case CStepPreview::kScale: copy.Scale(preview.first, preview.value); break;
            default: break;
            }
            DrawEntity(context, copy);
        }
    });
}

// The dragged selection, dotted, where the release would put it.
void CViewCadWindow::DrawSelectionDrag(CDC& dc)
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    // The ids alone are not enough: they are already filled at the press, while the preview waits
    // for the drag command to be running.
    if (m_model->command != cadview::CMD_DRAG_MOVE || m_movingIds.empty() || !curves)
        return;
    const CPoint2D& to = m_model->cursorPoint;
    const CPoint2D& from = m_model->dragStart;
    DrawShifted(dc, curves->GetLayers(), to.x - from.x, to.y - from.y, [&](CDrawContext& context) {
        for (const int32_t id : m_movingIds)
            if (const CTLXCurve* entity = curves->FindById(id))
                DrawEntity(context, *entity);
    });
}
