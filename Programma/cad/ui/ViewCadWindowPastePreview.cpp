/*
 * Draws the clipboard's entities under the cursor while a paste waits for its point, from a set
 * kept between repaints. The set belongs to one command serial: a new serial reads the clipboard
 * again, and a repaint in another step drops the set.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/edit/CadSelectionEdits.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/EntityDrawing.h"

// The clipboard is read once for each PASTECLIP; its copies are drawn with
// their anchor at the cursor, where a click would put them.
void CViewCadWindow::DrawPastePreview(CDC& dc)
{
    if (m_model->step != cadview::ST_PASTE_POINT) {
        m_pastePreview = PastePreview{};
        return;
    }
    if (!m_pastePreview.curves || m_pastePreview.commandSerial != m_model->commandSerial) {
        m_pastePreview.commandSerial = m_model->commandSerial;
        m_pastePreview.curves = std::make_unique<CTLXCurves>();
        CPoint2D base;
        // A failed read leaves an empty set under this serial, so later repaints neither retry nor
        // draw anything.
        if (GetDrawing().PasteFromClipboard(*m_pastePreview.curves, base))
            m_pastePreview.anchor = PasteAnchor(*m_pastePreview.curves, base);
        else
            m_pastePreview.curves->RemoveAll();
    }
    const CTLXCurves& pasted = *m_pastePreview.curves;
    if (pasted.GetCount() == 0)
        return;
    // With the anchor at (10, 5) and the cursor at (110, 25) the copies move by (100, 20).
    const CPoint2D& at = m_model->cursorPoint;
    const CPoint2D& anchor = m_pastePreview.anchor;
    DrawShifted(dc, pasted.GetLayers(), at.x - anchor.x, at.y - anchor.y, [&](CDrawContext& context) {
        for (int i = 0; i < pasted.GetCount(); ++i)
            if (const CTLXCurve* entity = pasted.GetItem(i); entity && !entity->IsErased())
                DrawEntity(context, *entity);
    });
}
