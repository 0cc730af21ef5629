#include "cad/ViewCad.h"

#include "cad/CadViewHost.h"
#include "cad/CadViewTexts.h"
#include "cad/DynamicElements.h"

#include <cmath>

using namespace cadview;

namespace {

// The box shrinks by this much at a time until the extents hold it.
constexpr double kShrink = 0.9;
constexpr int kMostShrinks = 200;

}  // namespace

// The visible window is kept for a cancel; the extents are shown with the
// box at the old window's centre, shrunk until it fits them, and the
// pointer goes to the box's centre. The view holds the mouse, without its
// other dynamic elements, until the command ends.
int CViewCad::BeginDynamicZoom()
{
    ShowDynamicElements(false);
    dynamicZoomStart = m_host.VisibleRect();
    m_host.ZoomExtents();
    const CBoundingBox shown = m_host.VisibleRect();
    CPoint2D centre;
    dynamicZoomStart.GetCenter(centre);
    double width = dynamicZoomStart.Width(), height = dynamicZoomStart.Height();
    for (int i = 0; i < kMostShrinks && (width > shown.Width() || height > shown.Height()); ++i) {
        width *= kShrink;
        height *= kShrink;
    }
    PlaceDynamicZoomBox(centre, width);
    cursorPoint = centre;
    m_host.PlaceCursor(centre);
    m_host.SetPointer(CadPointer::MoveBox);
    m_host.CaptureMouse(true);
    return BeginCommandStep(ST_ZOOM_DYNAMIC, IDS_ZOOM_DYNAMIC);
}

// Its height keeps the visible area's shape.
void CViewCad::PlaceDynamicZoomBox(const CPoint2D& centre, double width)
{
    const CBoundingBox visible = m_host.VisibleRect();
    const double shape = visible.Width() > 0.0 ? visible.Height() / visible.Width() : 1.0;
    const double height = width * shape;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(width) || !std::isfinite(height))
        return;
    dynamicZoomBox.SetFromCorners(centre.x - width / 2.0, centre.y - height / 2.0, centre.x + width / 2.0,
                                  centre.y + height / 2.0);
}

void CViewCad::FollowDynamicZoom()
{
    CPoint2D centre;
    dynamicZoomBox.GetCenter(centre);
    if (step == ST_ZOOM_DYNAMIC)
        PlaceDynamicZoomBox(cursorPoint, dynamicZoomBox.Width());
    else if (step == ST_ZOOM_DYNAMIC_SIZE)
        PlaceDynamicZoomBox(centre, 2.0 * std::fabs(cursorPoint.x - centre.x));
}

// A click switches between moving the box and sizing it; the pointer goes
// where the box follows it from: its right edge, or its centre.
void CViewCad::PointAtDynamicZoom()
{
    CPoint2D centre;
    dynamicZoomBox.GetCenter(centre);
    if (step == ST_ZOOM_DYNAMIC) {
        step = ST_ZOOM_DYNAMIC_SIZE;
        cursorPoint = CPoint2D(dynamicZoomBox.right, centre.y);
        m_host.SetPointer(CadPointer::SizeBox);
    } else {
        step = ST_ZOOM_DYNAMIC;
        cursorPoint = centre;
        m_host.SetPointer(CadPointer::MoveBox);
    }
    m_host.PlaceCursor(cursorPoint);
}
