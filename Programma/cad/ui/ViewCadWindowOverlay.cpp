#include "cad/ui/ViewCadWindow.h"

#include "cad/DynamicElements.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadCursorSnap.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/GeometryDrawing.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The polygon being picked: its outline, and the fill of a window polygon,
// as palette colours, and how much of the drawing shows through, in percent.
constexpr int kPolygonColour = 1;
constexpr int kWindowPolygonFillColour = 5;
constexpr int kPolygonTransparency = 90;
// AREA's region: its outline, its fill when areas are added or measured
// alone and when they are subtracted, as palette colours, and how much of
// the drawing shows through the fill, in percent.
constexpr int kAreaOutlineColour = 5;
constexpr int kAreaFillColour = 4;
constexpr int kAreaSubtractedFillColour = 1;
constexpr int kAreaTransparency = 70;
// Tracking lines the cursor took and the others, as palette colours.
constexpr int kMarkedTrackingColour = 252;
constexpr int kTrackingColour = 251;

// The part inside the box (device pixels) of the line through a and b,
// unbounded or only the segment between them; false when it misses the box.
bool ClipLine(double ax, double ay, double bx, double by, const CRect& box, bool segment, CPoint& from, CPoint& to)
{
    const double dx = bx - ax, dy = by - ay;
    double low = segment ? 0.0 : -1e300, high = segment ? 1.0 : 1e300;
    const auto edge = [&](double p, double q) {
        if (std::fabs(p) < 1e-12)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            low = std::max(low, t);
        else
            high = std::min(high, t);
        return true;
    };
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
        !edge(-dx, ax - box.left) || !edge(dx, box.right - ax) || !edge(-dy, ay - box.top) ||
        !edge(dy, box.bottom - ay) || !(low <= high))
        return false;
    from = CPoint{static_cast<int32_t>(std::lround(ax + low * dx)), static_cast<int32_t>(std::lround(ay + low * dy))};
    to = CPoint{static_cast<int32_t>(std::lround(ax + high * dx)), static_cast<int32_t>(std::lround(ay + high * dy))};
    return true;
}

void PointMarker(CDC& dc, int x, int y, int half, COLORREF colour)
{
    dc.FillSolidRect(CRect{x - half, y - half, x + half + 1, y + half + 1}, colour);
}

}  // namespace

// The polygon being picked, closed through the cursor back to its first
// vertex: a translucent region once it encloses something, blue for a
// window polygon, red for a crossing one (drawn selected, a region would
// hide what it covers).
void CViewCadWindow::DrawPolygonOutline(CDC& dc, CPoint cursor)
{
    if (m_model->step != cadview::ST_POLYGON_VERTEX || m_model->vertexList.empty())
        return;
    std::vector<CPoint2D> outline = m_model->vertexList;
    outline.push_back(m_viewport.ClientToDrawing(cursor.x, cursor.y));
    const bool window = m_model->windowPolygon;
    DrawTemporaryRegion(dc, outline,
                        {kPolygonColour, window ? kWindowPolygonFillColour : kPolygonColour, kPolygonTransparency});
}

// The vertices AREA took, closed back to the first, filled translucent.
void CViewCadWindow::DrawAreaRegion(CDC& dc)
{
    if (m_model->step != cadview::ST_AREA_NEXT || m_model->vertexList.size() < 2)
        return;
    DrawTemporaryRegion(dc, m_model->vertexList,
                        {kAreaOutlineColour, m_model->areaMode < 0 ? kAreaSubtractedFillColour : kAreaFillColour,
                         kAreaTransparency});
}

// The outline closed back to its first vertex, as a region on the current
// layer when it encloses something, else the outline alone.
void CViewCadWindow::DrawTemporaryRegion(CDC& dc, const std::vector<CPoint2D>& vertices, const RegionLook& look)
{
    CTLXCurves* curves = GetDrawing().GetCurves();
    if (vertices.size() < 2 || !curves)
        return;
    CTLXCurve outline(0);
    outline.BeginPolyline(vertices.front().x, vertices.front().y);
    for (size_t i = 1; i < vertices.size(); ++i)
        outline.AppendVertex(vertices[i].x, vertices[i].y);
    outline.AppendVertex(vertices.front().x, vertices.front().y);
    CTLXCurve region(0);
    CTLXCurve& shown = vertices.size() >= 3 && region.MakeRegionFrom(outline, true, false, 0.0) ? region : outline;
    shown.SetLayer(static_cast<int16_t>(curves->GetLayers().GetCurrentIndex()));
    shown.SetColor(look.lineColour);
    shown.SetFillColor(look.fillColour);
    shown.SetFillTransparency(look.transparency);
    CViewTransform view = Transform();
    const CBoundingBox visible = m_viewport.VisibleRect();
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    context.Begin();
    context.SetLayers(&curves->GetLayers());
    DrawEntity(context, shown);
    context.End();
}

void CViewCadWindow::DrawSnapOverlay(CDC& dc, CPoint cursor)
{
    if (!DynamicElementsShown()) {
        DrawDynamicZoomBox(dc);
        return;
    }
    DrawHoverHighlight(dc);
    DrawSelectionDrag(dc);
    DrawStepPreview(dc);
    DrawAreaRegion(dc);
    DrawPastePreview(dc);
    DrawRubberBand(dc);
    DrawDynamicZoomBox(dc);
    DrawGripDragPreview(dc);
    DrawTrackingLines(dc);
    DrawSnapMarker(dc, cursor);
    DrawHotGrips(dc);
    DrawGripHover(dc);
}

// Only its part inside the pane is drawn, so that an anchor far outside it
// never reaches the painter.
void CViewCadWindow::DrawRubberBand(CDC& dc)
{
    if (!RubberBandStretched())
        return;
    const CViewTransform transform = Transform();
    const CPoint2D& a = m_model->rubberAnchor;
    const CPoint2D& b = m_model->cursorPoint;
    const CRect client{0, 0, m_viewport.ClientWidth(), m_viewport.ClientHeight()};
    CPoint from, to;
    if (!ClipLine((a.x - transform.offsetX) * transform.scaleX, (a.y - transform.offsetY) * transform.scaleY,
                  (b.x - transform.offsetX) * transform.scaleX, (b.y - transform.offsetY) * transform.scaleY, client,
                  true, from, to))
        return;
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kPenColour));
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.SelectObject(previous);
}

// The box ZOOM Dynamic would show, clipped to the pane like the rubber band.
void CViewCadWindow::DrawDynamicZoomBox(CDC& dc)
{
    const int step = m_model->step;
    if (step != cadview::ST_ZOOM_DYNAMIC && step != cadview::ST_ZOOM_DYNAMIC_SIZE)
        return;
    const CViewTransform transform = Transform();
    const CBoundingBox& box = m_model->dynamicZoomBox;
    const double left = (box.left - transform.offsetX) * transform.scaleX;
    const double right = (box.right - transform.offsetX) * transform.scaleX;
    const double bottom = (box.bottom - transform.offsetY) * transform.scaleY;
    const double top = (box.top - transform.offsetY) * transform.scaleY;
    const CRect client{0, 0, m_viewport.ClientWidth(), m_viewport.ClientHeight()};
    const double corners[5][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kPenColour));
    for (int i = 0; i < 4; ++i) {
        CPoint from, to;
        if (ClipLine(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1], client, true, from, to)) {
            dc.MoveTo(from);
            dc.LineTo(to);
        }
    }
    dc.SelectObject(previous);
}

// While a point is asked with smart polar snap on: every tracking line in
// XOR, the ones the cursor took marked at their base point.
void CViewCadWindow::DrawTrackingLines(CDC& dc)
{
    CTrackingMarkerArray& lines = m_cursorSnap->TrackingLines();
    if (!CommandTakesPoints() || !m_model->smartPolarSnap || lines.GetCount() == 0)
        return;
    const CViewTransform transform = Transform();
    const CColorPalette& palette = GetDrawing().GetPalette();
    const CRect client{0, 0, m_viewport.ClientWidth(), m_viewport.ClientHeight()};
    const std::vector<int>& marked = m_cursorSnap->Last().markedTrackingLines;
    const int32_t oldRop = dc.SetROP2(R2_XORPEN);
    for (int i = 0; i < lines.GetCount(); ++i) {
        const CTrackingMarker& line = lines.GetAt(i);
        const bool taken = std::find(marked.begin(), marked.end(), i) != marked.end();
        const CPen previous =
            dc.SelectObject(CPen(PS_SOLID, 0, palette.GetColor(taken ? kMarkedTrackingColour : kTrackingColour)));
        if (line.shape == CTrackingMarker::kCircleShape) {
            DrawArcSpan(dc, transform, line.first.x, line.first.y, line.radius, 0.0, 2.0 * std::numbers::pi, 1, true);
        } else {
            CPoint from, to;
            if (ClipLine((line.first.x - transform.offsetX) * transform.scaleX,
                         (line.first.y - transform.offsetY) * transform.scaleY,
                         (line.second.x - transform.offsetX) * transform.scaleX,
                         (line.second.y - transform.offsetY) * transform.scaleY, client, false, from, to)) {
                dc.MoveTo(from);
                dc.LineTo(to);
            }
        }
        dc.SelectObject(previous);
    }
    dc.SetROP2(oldRop);
    for (const int i : marked) {
        if (i < 0 || i >= lines.GetCount())
            continue;
        const CPoint2D& base = lines.GetAt(i).first;
        PointMarker(dc, transform.ToDeviceX(base.x), transform.ToDeviceY(base.y),
                    g_DrawingOptions.m_SmartSnapmarkerSizePixel / 2, g_DrawingOptions.m_CadRGBSmartMarker);
    }
}

// The grip of a selected entity under the cursor.
void CViewCadWindow::DrawGripHover(CDC& dc)
{
    if (!m_cursorSnap->Valid() || !m_cursorSnap->Last().overGrip)
        return;
    const CCursorResult& snap = m_cursorSnap->Last();
    PointMarker(dc, snap.pixelX, snap.pixelY, g_DrawingOptions.m_GripSizePixel, g_DrawingOptions.m_CadRGBVertHover);
}
