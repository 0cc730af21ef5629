/*
 * Paints a borrowed drawing on a canvas that can be larger than the window and is scrolled behind
 * it. Zooming only changes the canvas size and the scroll position: ZoomFit and ZoomBy set them
 * and ask for a repaint, and OnDraw derives the transform from them. The transform of the last
 * painted drawing is kept for WorldToClient, so its answers are only as fresh as that paint.
 */
#include "wing/ui/ChildCadViewer.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/render/DrawContext.h"

#include "platform/gui/CDC.h"

#include <cmath>

namespace {

constexpr double kExtentsGrowthPercent = 5.0;
// The canvas of a fit leaves this much of the window free.
constexpr int kFitMargin = 4;
constexpr COLORREF kBackground = RgbColor(255, 255, 255);

int Truncated(double value) { return static_cast<int>(value); }

}  // namespace

bool CChildCadViewer::Create(CWnd* host, UINT id, const CRect& rect)
{
    return CScrollBarWnd::Create(host, id, rect, true);
}

bool CChildCadViewer::HasEntities() const
{
    return drawing && drawing->GetCurves()->GetCount() > 0;
}

int CChildCadViewer::ZoomFit()
{
    CRect window;
    GetWindowRect(window);
    m_ready = false;
    SetScrollSizes(CSize{std::max(0, window.Width() - kFitMargin), std::max(0, window.Height() - kFitMargin)});
    // An empty box makes the next paint measure the drawing afresh; otherwise a drawing that
    // became smaller would still be fitted with its old extents.
    m_viewBox.SetEmpty();
    m_ready = true;
    return Redraw();
}

int CChildCadViewer::Redraw()
{
    Invalidate();
    UpdateWindow();
    return 1;
}

void CChildCadViewer::ZoomBy(double factor, const CPoint* screenPoint)
{
    const CSize total = GetTotalSize();
    const CSize grown{Truncated(total.cx * factor), Truncated(total.cy * factor)};
    CRect window;
    GetWindowRect(window);
    // A canvas narrower or lower than the window falls back to the fit. In a window 404 pixels
    // wide the fit gives 400, a step in gives 600, and a step out gives 399, which is below 404
    // and so fits again.
    if (grown.cx < window.Width() || grown.cy < window.Height()) {
        ZoomFit();
        return;
    }
    if (grown.cx >= kLargestCanvas || grown.cy >= kLargestCanvas)
        return;
    const CPoint scroll = GetScrollPosition();
    // The canvas point under the cursor is the scroll plus the cursor's offset in the window;
    // scaled, and less the same offset, it gives the new scroll. With window left 100, cursor 300,
    // scroll 50 and factor 1.5, point 250 becomes 375 and the scroll 175.
    CPoint target;
    if (screenPoint) {
        // The point under the cursor stays under it.
        target.x = Truncated(factor * (screenPoint->x + scroll.x - window.left)) + window.left - screenPoint->x;
        target.y = Truncated(factor * (screenPoint->y + scroll.y - window.top)) + window.top - screenPoint->y;
    } else {
        CRect client;
        GetClientRect(client);
        target.x = Truncated(factor * (scroll.x + window.Width() / 2)) - client.Width() / 2;
        target.y = Truncated(factor * (scroll.y + window.Height() / 2)) - client.Height() / 2;
    }
    m_ready = false;
    SetScrollSizes(grown);
    ScrollToPosition(target);
    m_ready = true;
    Redraw();
}

int CChildCadViewer::OnMouseWheel(UINT, int delta, int screenX, int screenY)
{
    CRect window;
    GetWindowRect(window);
    if (!HasEntities() || screenX < window.left || screenX >= window.right || screenY < window.top ||
        screenY >= window.bottom)
        return 0;
    const CPoint at{screenX, screenY};
    ZoomBy(delta > 0 ? kZoomIn : kZoomOut, &at);
    return 1;
}

void CChildCadViewer::OnMouseWheelAt(UINT flags, int delta, CPoint point)
{
    ClientToScreen(point);
    OnMouseWheel(flags, delta, point.x, point.y);
}

void CChildCadViewer::UpdateViewBox()
{
    CBoundingBox extents = drawing->GetCurves()->MeasureExtents();
    extents.InflatePercent(kExtentsGrowthPercent);
    if (!m_viewBox.IsEmpty())
        extents.Union(extents, m_viewBox);
    m_viewBox = extents;
}

// The transform maps straight to the client area, the scroll position
// included, so the painting needs no shifted device.
void CChildCadViewer::OnPrepareDC(CDC*) {}

void CChildCadViewer::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    dc->FillSolidRect(client, kBackground);
    if (!HasEntities())
        return;
    UpdateViewBox();
    const CSize canvas = GetTotalSize();
    CViewTransform transform;
    transform.FitBox(CDeviceRect{0, 0, canvas.cx, canvas.cy}, m_viewBox, true, 0);
    const CPoint scroll = GetScrollPosition();
    // The box was fitted to the whole canvas, so the scroll, in pixels, is divided by the scale
    // before it moves the offsets. This must precede RectToBox, or the visible box would be that
    // of the unscrolled view.
    transform.offsetX += scroll.x / transform.scaleX;
    transform.offsetY += scroll.y / transform.scaleY;
    m_transform = transform;
    CBoundingBox visible;
    transform.RectToBox(CDeviceRect{client.left, client.top, client.right, client.bottom}, visible);
    CDrawContext context;
    context.ChangeSettings().dc = dc;
    context.ChangeSettings().view = &transform;
    context.ChangeSettings().visibleBox = &visible;
    context.Begin();
    drawing->Draw(context);
    context.End();
}

CPoint CChildCadViewer::WorldToClient(double x, double y) const
{
    return CPoint{m_transform.ToDeviceX(x), m_transform.ToDeviceY(y)};
}
