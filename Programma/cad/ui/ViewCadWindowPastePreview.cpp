#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/EntityDrawing.h"

// The clipboard is read once for each PASTECLIP; its copies are drawn with
// their base point at the cursor, where a click would put them.
void CViewCadWindow::DrawPastePreview(CDC& dc)
{
    if (m_model->step != cadview::ST_PASTE_POINT) {
        m_pastePreview = PastePreview{};
        return;
    }
    if (!m_pastePreview.curves || m_pastePreview.commandSerial != m_model->commandSerial) {
        m_pastePreview.commandSerial = m_model->commandSerial;
        m_pastePreview.curves = std::make_unique<CTLXCurves>();
        if (!GetDrawing().PasteFromClipboard(*m_pastePreview.curves, m_pastePreview.base))
            m_pastePreview.curves->RemoveAll();
    }
    const CTLXCurves& pasted = *m_pastePreview.curves;
    if (pasted.GetCount() == 0)
        return;
    const CBoundingBox box = pasted.MeasureExtents();
    const CPoint2D& at = m_model->cursorPoint;
    const double dx = at.x - (box.left + m_pastePreview.base.x), dy = at.y - (box.bottom + m_pastePreview.base.y);
    DrawShifted(dc, pasted.GetLayers(), dx, dy, [&](CDrawContext& context) {
        for (int i = 0; i < pasted.GetCount(); ++i)
            if (const CTLXCurve* entity = pasted.GetItem(i); entity && !entity->IsErased())
                DrawEntity(context, *entity);
    });
}
