#include "cad/ui/ViewCadWindow.h"

#include "cad/CadViewTexts.h"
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
    m_movingIds.clear();
    switch (hit.action) {
    case CPressHit::kDragSelection:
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

bool CViewCadWindow::SelectionDragArmed() const { return m_model->dragKind == 1 && !m_movingIds.empty(); }

void CViewCadWindow::DragSelection(CPoint pixel, UINT flags)
{
    m_model->FollowSelectionDrag();
    SnapCursor(pixel, flags);
}

void CViewCadWindow::DrawShifted(CDC& dc, const CTLXLayers& layers, double dx, double dy,
                                 const std::function<void(CDrawContext&)>& draw)
{
    CViewTransform view = Transform();
    view.offsetX -= dx;
    view.offsetY -= dy;
    CBoundingBox visible = m_viewport.VisibleRect();
    visible.Offset(-dx, -dy);
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    context.SetLayers(&layers);
    context.Begin();
    context.SetDottedPens(true);
    draw(context);
    context.End();
}

// MOVE's and COPY's second point: the selection, dotted, where the point
// would put it. The selection is taken once for each command.
void CViewCadWindow::DrawMovePreview(CDC& dc)
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
    const int step = m_model->step;
    if ((step != cadview::ST_MOVE_SECOND && step != cadview::ST_COPY_SECOND) || !curves) {
        m_movePreview = MovePreview{};
        return;
    }
    if (!m_movePreview.taken || m_movePreview.commandSerial != m_model->commandSerial) {
        m_movePreview = MovePreview{m_model->commandSerial, true, {}};
        for (int i = 0; i < curves->GetCount(); ++i)
            if (const CTLXCurve* entity = curves->GetItem(i); entity && entity->IsSelected() && !entity->IsErased())
                m_movePreview.ids.push_back(entity->GetId());
    }
    const CPoint2D& to = m_model->cursorPoint;
    const CPoint2D& from = m_model->basePoint;
    DrawShifted(dc, curves->GetLayers(), to.x - from.x, to.y - from.y, [&](CDrawContext& context) {
        for (const int32_t id : m_movePreview.ids)
            if (const CTLXCurve* entity = curves->FindById(id))
                DrawEntity(context, *entity);
    });
}

// The dragged selection, dotted, where the release would put it.
void CViewCadWindow::DrawSelectionDrag(CDC& dc)
{
    const CTLXCurves* curves = GetDrawing().GetCurves();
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
