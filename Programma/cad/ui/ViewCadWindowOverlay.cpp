#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"

namespace {

// The polygon being picked is outlined in colour 1 of the palette.
constexpr int kPolygonColour = 1;

}  // namespace

// The vertices picked so far, and the rubber band on to the cursor.
void CViewCadWindow::DrawPolygonOutline(CDC& dc, CPoint cursor)
{
    if (m_model->step != cadview::ST_POLYGON_VERTEX || m_model->vertexList.empty())
        return;
    const CViewTransform transform = Transform();
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, GetDrawing().GetPalette().GetColor(kPolygonColour)));
    const CPoint2D& first = m_model->vertexList.front();
    dc.MoveTo(transform.ToDeviceX(first.x), transform.ToDeviceY(first.y));
    for (const CPoint2D& vertex : m_model->vertexList)
        dc.LineTo(transform.ToDeviceX(vertex.x), transform.ToDeviceY(vertex.y));
    dc.LineTo(cursor.x, cursor.y);
    dc.SelectObject(previous);
}
