#pragma once

#include "ui/ScrollPanel.h"

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"

class CCadDrawing;

// The small 2D window a dialog embeds to show a drawing object fitted into
// it, zoomed about the cursor by the wheel. The drawing is the host's; the
// viewer only paints it, in its paint events.
class CChildCadViewer : public CScrollPanel {
public:
    static constexpr double kZoomIn = 1.5;
    static constexpr double kZoomOut = 0.6666666;
    // A canvas this wide or high is not made.
    static constexpr int kLargestCanvas = 32000;

    // A visible child of the host with that id.
    bool Create(CWnd* host, UINT id, const CRect& rect);

    // Not owned; nothing is drawn while it is null.
    CCadDrawing* drawing = nullptr;

    // Fits the drawing into the window and repaints; 1.
    int ZoomFit();
    // Repaints at the current zoom; 1.
    int Redraw();
    // Zooms by the factor about the screen point, or about the view's centre.
    void ZoomBy(double factor, const CPoint* screenPoint);
    // A host's wheel turn at a screen point: zooms about it when it lies in
    // the viewer and the drawing has entities. 1 when it zoomed.
    int OnMouseWheel(UINT flags, int delta, int screenX, int screenY);
    // No pick runs in this viewer: nothing to cancel.
    void CancelInput() {}
    // Cleared while the view is being rescaled.
    bool IsReady() const { return m_ready; }

    // Where the world point shows in the client area, at the last paint.
    CPoint WorldToClient(double x, double y) const;

protected:
    using CScrollPanel::OnMouseWheel;
    void OnPrepareDC(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void OnMouseWheelAt(UINT flags, int delta, CPoint point) override;

private:
    bool HasEntities() const;
    // The box to fit: the drawing's extents grown by 5 percent, united with
    // the shown box so that the shown area grows but never shrinks by itself.
    void UpdateViewBox();

    CBoundingBox m_viewBox;
    CViewTransform m_transform;
    bool m_ready = true;
};
