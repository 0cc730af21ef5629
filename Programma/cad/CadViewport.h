#pragma once

#include "core/BoundingBox.h"
#include "core/ViewTransform.h"

#include <cmath>
#include <optional>

// Where a CAD view's client area lies on its drawing: the working box laid
// out on a scroll extent of whole pixels, one scale for both axes, and the
// scroll position of the client area on it. Zooming grows or shrinks the
// extent and scrolls so that a point stays put; past the scroll-size limit
// it narrows the working box instead, and zooming back out returns to the
// box it had then. Line scrolling past an end enlarges the working area.
class CCadViewport {
public:
    static constexpr int kDefaultScrollSizeLimit = 200000000;
    enum class Bar { Horizontal, Vertical };

    void SetClientSize(int width, int height);
    // One arrow click of the scroll bars, in pixels.
    void SetLineSize(int dx, int dy);
    // The drawing's limits: a zoom window must lie within them and the
    // working area grows no further than them.
    void SetLimits(bool on, const CBoundingBox& limits);

    // The box fills the client area, grown in one direction to its shape;
    // the extent is the client area, and the zoom state starts again.
    void FitBox(const CBoundingBox& box);
    // What a zoom by a factor did: zoomed, or zoomed out by growing the
    // working box on an extent that could shrink no further, or nothing
    // because zooming out would pass the limits (the caller shows the
    // extents instead).
    enum class ZoomOutcome { Zoomed, WorkBoxGrown, PastLimits };
    // Zoom by the factor (> 1 in) about the client pixel, or the centre.
    ZoomOutcome ZoomByFactor(double factor, std::optional<CPoint2D> aboutPixel);
    // Whether a picture cached at 1 / ratio of the current scale, shown
    // stretched by the ratio, stays within the limits: a zoom out may not
    // show more than they hold.
    bool StretchWithinLimits(double ratio) const;
    void ZoomAboutCentre(double factor);
    // False, nothing changed, for a box of no size or one outside the limits.
    bool ZoomToWindow(const CBoundingBox& box);
    void ScaleWorkBox(double factor, double centreX, double centreY);

    // Clamped to the extent.
    void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy) { ScrollTo(ScrollX() + dx, ScrollY() + dy); }
    // One line forward (right or down) or back; at an end of the extent the
    // working area grows by that line first.
    void LineScroll(Bar bar, bool forward);
    // The same with a line of that many pixels this once.
    void LineScroll(Bar bar, bool forward, int pixels);

    const CBoundingBox& WorkBox() const { return m_workBox; }
    int ExtentWidth() const { return m_extentWidth; }
    int ExtentHeight() const { return m_extentHeight; }
    // In whole pixels, as the bars show them.
    int ScrollX() const { return static_cast<int>(std::lround(m_scrollX)); }
    int ScrollY() const { return static_cast<int>(std::lround(m_scrollY)); }
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    int MaxScrollX() const;
    int MaxScrollY() const;
    // Pixels per drawing unit.
    double Scale() const;
    // From drawing units to client pixels.
    CViewTransform Transform() const;
    // The drawing box under the client area.
    CBoundingBox VisibleRect() const;
    CPoint2D ClientToDrawing(double px, double py) const;

    int scrollSizeLimit = kDefaultScrollSizeLimit;
    bool zoomBeyondScroll = false;
    double windowScale = 1.0;
    // The scale of the paint cache's picture to the current zoom.
    double zoomRatio = 1.0;

private:
    void ScaleExtent(double factor, std::optional<CPoint2D> aboutPixel);
    void SaveBeforeNarrowing();
    bool SpanAllowed(double width, double height, const CPoint2D& about) const;
    bool GrowWorkBox(double factor, std::optional<CPoint2D> aboutPixel);
    void ZoomWindowAbout(double factor, std::optional<CPoint2D> aboutPixel);
    // The working box and extent grown so that the client area lies on them.
    void CoverClient();

    CBoundingBox m_workBox;
    CBoundingBox m_savedWorkBox;
    double m_savedScrollX = 0;
    double m_savedScrollY = 0;
    int m_savedExtentWidth = 0;
    int m_savedExtentHeight = 0;
    int m_extentWidth = 0;
    int m_extentHeight = 0;
    // A zoom about a point leaves the scroll between pixels, so that the
    // point stays put however many zooms follow.
    double m_scrollX = 0;
    double m_scrollY = 0;
    void ScrollToExactly(double x, double y);
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_lineX = 1;
    int m_lineY = 1;
    bool m_limitsOn = false;
    CBoundingBox m_limits;
};
