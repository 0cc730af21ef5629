/*
 * Keeps the mapping between a view's client pixels and its drawing through resizing, fitting,
 * zooming and scrolling. The methods share a working box in drawing units, the pixel extent it is
 * laid out on and a scroll position within that extent. The scale is derived from the widths of
 * extent and box, so code that moves an edge at constant scale must change the extent by the
 * matching pixels. FitBox sets up this state; while there is no extent, the zooms change nothing.
 * Once the extent would pass scrollSizeLimit, its state is saved and further zooming in narrows
 * the box instead.
 */
#include "cad/CadViewport.h"

#include <algorithm>
#include <cmath>

namespace {

// The side of the box a view shows when it is given one of no size.
constexpr double kNoSizeBoxSide = 100.0;
// A view no wider than this part of its coordinates' size would lose its
// pixels to rounding; none wider than the largest span would overflow.
constexpr double kNarrowestRelativeSpan = 1e-9;
// In drawing units, as is the span compared with it.
constexpr double kWidestSpan = 1e15;

// Width and height are tested as well as the edges, because finite edges can lie too far apart:
// from -1e308 to 1e308 the width overflows to infinity.
bool IsFinite(const CBoundingBox& box)
{
    return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
           std::isfinite(box.bottom) && std::isfinite(box.Width()) && std::isfinite(box.Height());
}

// One positive side is enough, so the box of a horizontal or vertical line counts as having a
// size. Code that divides by a side must still allow for zero.
bool HasSize(const CBoundingBox& box) { return box.Width() > 0.0 || box.Height() > 0.0; }

// The comparisons come before the cast because casting a double outside the range of int is
// undefined. Written as a negation, the first test also sends NaN to low. The cast drops the
// fraction, so callers that want rounding add 0.5 first.
int ClampInt(double value, int low, int high)
{
    if (!(value > low))
        return low;
    return value < high ? static_cast<int>(value) : high;
}

}  // namespace

void CCadViewport::SetClientSize(int width, int height)
{
    m_clientWidth = std::max(0, width);
    m_clientHeight = std::max(0, height);
    // The extent has to cover the new client size before the scroll is clamped again, since the
    // largest scroll is worked out from the two.
    CoverClient();
    ScrollToExactly(m_scrollX, m_scrollY);
}

void CCadViewport::SetLineSize(int dx, int dy)
{
    m_lineX = std::max(1, dx);
    m_lineY = std::max(1, dy);
}

void CCadViewport::SetLimits(bool on, const CBoundingBox& limits)
{
    // Limits of no size or with infinite edges count as switched off, so the later tests against
    // them need no check of their own.
    m_limitsOn = on && HasSize(limits) && IsFinite(limits);
    m_limits = limits;
}

void CCadViewport::FitBox(const CBoundingBox& given)
{
    CBoundingBox box = given;
    // A box that isn't finite leaves the previous view in place.
    if (!IsFinite(box))
        return;
    if (!HasSize(box)) {
        CPoint2D centre;
        box.GetCenter(centre);
        box.SetFromCorners(centre.x - kNoSizeBoxSide / 2, centre.y - kNoSizeBoxSide / 2,
                           centre.x + kNoSizeBoxSide / 2, centre.y + kNoSizeBoxSide / 2);
    }
    // A client area of zero size, as before the first resize, counts as one pixel, which keeps the
    // ratio finite and above zero.
    const int width = std::max(1, m_clientWidth), height = std::max(1, m_clientHeight);
    const double ratio = double(width) / height;
    // The box grows on its shorter side, relative to the client's shape, and keeps its centre. A
    // 100 x 100 box in an 800 x 400 client has ratio 2, so 50 units are added left and right; the
    // result is 200 x 100 at 4 pixels per unit.
    if (box.Width() >= box.Height() * ratio) {
        const double grow = (box.Width() / ratio - box.Height()) / 2.0;
        box.bottom -= grow;
        box.top += grow;
    } else {
        const double grow = (box.Height() * ratio - box.Width()) / 2.0;
        box.left -= grow;
        box.right += grow;
    }
    m_workBox = box;
    m_extentWidth = width;
    m_extentHeight = height;
    m_scrollX = m_scrollY = 0;
    zoomBeyondScroll = false;
    windowScale = 1.0;
    zoomRatio = 1.0;
}

// Only the width is used, for both axes. Code that changes the extent's height must therefore
// match the box's height to it, or the bottom edge no longer agrees with the extent. The 1.0 for a
// box of no width spares callers a division by zero.
double CCadViewport::Scale() const
{
    return m_workBox.Width() > 0.0 ? m_extentWidth / m_workBox.Width() : 1.0;
}

int CCadViewport::MaxScrollX() const { return std::max(0, m_extentWidth - m_clientWidth); }

int CCadViewport::MaxScrollY() const { return std::max(0, m_extentHeight - m_clientHeight); }

CViewTransform CCadViewport::Transform() const
{
    const double scale = Scale();
    CViewTransform transform;
    transform.scaleX = scale;
    // Negative because drawing y runs upwards and client y downwards. The offsets are the drawing
    // point at the client's left-top corner: with left 10, scroll 100 and scale 2, offsetX is 60.
    transform.scaleY = -scale;
    transform.offsetX = m_workBox.left + m_scrollX / scale;
    transform.offsetY = m_workBox.top - m_scrollY / scale;
    return transform;
}

CPoint2D CCadViewport::ClientToDrawing(double px, double py) const
{
    const double scale = Scale();
    return CPoint2D(m_workBox.left + (m_scrollX + px) / scale, m_workBox.top - (m_scrollY + py) / scale);
}

CBoundingBox CCadViewport::VisibleRect() const
{
    const CPoint2D topLeft = ClientToDrawing(0, 0);
    const CPoint2D bottomRight = ClientToDrawing(m_clientWidth, m_clientHeight);
    CBoundingBox box;
    box.SetFromCorners(topLeft.x, bottomRight.y, bottomRight.x, topLeft.y);
    return box;
}

void CCadViewport::ScrollTo(int x, int y) { ScrollToExactly(x, y); }

void CCadViewport::ScrollToExactly(double x, double y)
{
    // The finite test comes first because std::clamp would let NaN through into the scroll
    // position. Fractions of a pixel are kept.
    m_scrollX = std::clamp(std::isfinite(x) ? x : 0.0, 0.0, double(MaxScrollX()));
    m_scrollY = std::clamp(std::isfinite(y) ? y : 0.0, 0.0, double(MaxScrollY()));
}

// Grows the right and bottom edges only, so the left-top corner, the scroll position and what is
// on screen all stay. An extent of 600 over 300 units has scale 2; for a client 800 wide, the box
// gains 200 x 0.5 = 100 units and the scale is still 800 / 400 = 2.
void CCadViewport::CoverClient()
{
    if (m_extentWidth <= 0 || !(m_workBox.Width() > 0.0))
        return;
    const double unitsPerPixel = 1.0 / Scale();
    if (m_extentWidth < m_clientWidth) {
        m_workBox.right += (m_clientWidth - m_extentWidth) * unitsPerPixel;
        m_extentWidth = m_clientWidth;
    }
    if (m_extentHeight < m_clientHeight) {
        m_workBox.bottom -= (m_clientHeight - m_extentHeight) * unitsPerPixel;
        m_extentHeight = m_clientHeight;
    }
}

// Zooms by resizing the extent while the box keeps its width. At scale 2 with scroll 100, pixel 50
// lies 75 units from the left edge; after a factor of 2 the scroll becomes 75 x 4 - 50 = 250,
// which puts those 75 units under pixel 50 again. Clamping at the ends of the extent can still
// move the point.
void CCadViewport::ScaleExtent(double factor, std::optional<CPoint2D> aboutPixel)
{
    const double oldScale = Scale();
    const double ax = aboutPixel ? aboutPixel->x : m_clientWidth / 2.0;
    const double ay = aboutPixel ? aboutPixel->y : m_clientHeight / 2.0;
    // The drawing point under the pixel, from the working box's corner, kept there at the new scale.
    const double wx = (m_scrollX + ax) / oldScale, wy = (m_scrollY + ay) / oldScale;
    const double unitsWide = m_workBox.Width();
    m_extentWidth = ClampInt(m_extentWidth * factor, 1, scrollSizeLimit);
    m_extentHeight = ClampInt(m_extentHeight * factor, 1, scrollSizeLimit);
    // Taken from the clamped whole-pixel width and not from the factor, so that it equals what
    // Scale() returns. The bottom edge is then fitted to the height, which was clamped and cut to
    // whole pixels separately.
    const double scale = m_extentWidth / unitsWide;
    m_workBox.bottom = m_workBox.top - m_extentHeight / scale;
    CoverClient();
    ScrollToExactly(wx * scale - ax, wy * scale - ay);
}

// Must run before the box or extent changes, and only while zoomBeyondScroll is false; a second
// call would replace the state that zooming out returns to.
void CCadViewport::SaveBeforeNarrowing()
{
    zoomBeyondScroll = true;
    m_savedWorkBox = m_workBox;
    m_savedExtentWidth = m_extentWidth;
    m_savedExtentHeight = m_extentHeight;
    m_savedScrollX = m_scrollX;
    m_savedScrollY = m_scrollY;
}

// The visible box shrunk by the factor about the drawing point under the pixel.
void CCadViewport::ZoomWindowAbout(double factor, std::optional<CPoint2D> aboutPixel)
{
    const CPoint2D about = aboutPixel ? ClientToDrawing(aboutPixel->x, aboutPixel->y)
                                      : ClientToDrawing(m_clientWidth / 2.0, m_clientHeight / 2.0);
    const CBoundingBox visible = VisibleRect();
    CBoundingBox target;
    target.SetFromCorners(about.x - (about.x - visible.left) / factor, about.y - (about.y - visible.bottom) / factor,
                          about.x + (visible.right - about.x) / factor, about.y + (visible.top - about.y) / factor);
    ZoomToWindow(target);
}

bool CCadViewport::SpanAllowed(double width, double height, const CPoint2D& about) const
{
    // The allowed span depends on how far from the origin the view is, as a double has a fixed
    // number of significant digits. Around coordinate 1e6 the narrowest span is 0.001 units; the
    // 1.0 sets a floor near the origin.
    const double size = std::max({std::fabs(about.x), std::fabs(about.y), 1.0});
    const double span = std::max(width, height);
    return span >= size * kNarrowestRelativeSpan && span <= kWidestSpan;
}

CCadViewport::ZoomOutcome CCadViewport::ZoomByFactor(double factor, std::optional<CPoint2D> aboutPixel)
{
    // The negated test also catches NaN. A refused factor, here or in the span test below, changes
    // nothing and still returns Zoomed, so the result doesn't tell a caller that the view moved.
    if (!(factor > 0.0) || !std::isfinite(factor) || m_extentWidth <= 0)
        return ZoomOutcome::Zoomed;
    const CBoundingBox visible = VisibleRect();
    CPoint2D centre;
    visible.GetCenter(centre);
    if (!SpanAllowed(visible.Width() / factor, visible.Height() / factor, centre))
        return ZoomOutcome::Zoomed;
    zoomRatio *= factor;
    if (factor <= 1.0) {
        if (zoomBeyondScroll) {
            // windowScale is how far the box has narrowed since the save, so the product is the
            // extent an ordinary zoom would need. With a saved width of 150,000,000 and
            // windowScale 4, a factor of 0.5 asks for 300,000,000, over the default limit of
            // 200,000,000, and the box goes on being resized.
            if (factor * m_savedExtentWidth * windowScale >= scrollSizeLimit ||
                factor * m_savedExtentHeight * windowScale >= scrollSizeLimit) {
                ZoomWindowAbout(factor, aboutPixel);
                return ZoomOutcome::Zoomed;
            }
            // Back to the box and scroll the extent showed when it reached the limit.
            zoomBeyondScroll = false;
            windowScale = 1.0;
            m_workBox = m_savedWorkBox;
            m_extentWidth = m_savedExtentWidth;
            m_extentHeight = m_savedExtentHeight;
            m_scrollX = m_savedScrollX;
            m_scrollY = m_savedScrollY;
            ScaleExtent(factor, std::nullopt);
            return ZoomOutcome::Zoomed;
        }
        // The extent may shrink only while it still covers the client. From 1000 pixels with a
        // client of 800, a factor of 0.8 is taken here; 0.5 would leave 500, so the working box
        // grows instead.
        if (factor * m_extentWidth >= m_clientWidth && factor * m_extentHeight >= m_clientHeight) {
            ScaleExtent(factor, aboutPixel);
            return ZoomOutcome::Zoomed;
        }
        zoomRatio *= 0.8;
        return GrowWorkBox(factor, aboutPixel) ? ZoomOutcome::WorkBoxGrown : ZoomOutcome::PastLimits;
    }
    // The save is made only on the step that first crosses the limit; later steps find
    // zoomBeyondScroll already set.
    if (!zoomBeyondScroll && (factor * m_extentWidth > scrollSizeLimit || factor * m_extentHeight > scrollSizeLimit))
        SaveBeforeNarrowing();
    if (zoomBeyondScroll)
        ZoomWindowAbout(factor, aboutPixel);
    else
        ScaleExtent(factor, aboutPixel);
    return ZoomOutcome::Zoomed;
}

// The extent and scroll stay; the working box grows about the drawing point
// under the pixel, which stays under it.
bool CCadViewport::GrowWorkBox(double factor, std::optional<CPoint2D> aboutPixel)
{
    const CPoint2D about = aboutPixel ? ClientToDrawing(aboutPixel->x, aboutPixel->y)
                                      : ClientToDrawing(m_clientWidth / 2.0, m_clientHeight / 2.0);
    if (m_limitsOn) {
        const CBoundingBox visible = VisibleRect();
        // Only the sizes are compared, not the positions. This runs before the box is touched, so
        // a refusal leaves the view as it was.
        if (visible.Width() / factor > m_limits.Width() || visible.Height() / factor > m_limits.Height())
            return false;
    }
    m_workBox.SetFromCorners(about.x - (about.x - m_workBox.left) / factor, about.y - (about.y - m_workBox.bottom) / factor,
                             about.x + (m_workBox.right - about.x) / factor, about.y + (m_workBox.top - about.y) / factor);
    return true;
}

// The visible box grown by (1 / ratio - 1) x 100 per cent on every side.
bool CCadViewport::StretchWithinLimits(double ratio) const
{
    // A ratio of 1 or more shows no more than the present view does, so it needs no test.
    if (!m_limitsOn || !(ratio < 1.0))
        return true;
    CBoundingBox shown = VisibleRect();
    shown.InflatePercent((1.0 / ratio - 1.0) * 100.0);
    return shown.Width() <= m_limits.Width() && shown.Height() <= m_limits.Height();
}

// Goes through ZoomToWindow, so limits and span are checked there and a refused box leaves the
// view unchanged. Unlike ZoomByFactor, it leaves zoomRatio alone.
void CCadViewport::ZoomAboutCentre(double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        return;
    const CBoundingBox visible = VisibleRect();
    CPoint2D centre;
    visible.GetCenter(centre);
    CBoundingBox box;
    box.SetFromCorners(centre.x - visible.Width() / factor / 2, centre.y - visible.Height() / factor / 2,
                       centre.x + visible.Width() / factor / 2, centre.y + visible.Height() / factor / 2);
    ZoomToWindow(box);
}

bool CCadViewport::ZoomToWindow(const CBoundingBox& box)
{
    if (!IsFinite(box) || !HasSize(box) || m_extentWidth <= 0)
        return false;
    if (m_limitsOn && !m_limits.ContainsBox(box))
        return false;
    CPoint2D boxCentre;
    box.GetCenter(boxCentre);
    if (!SpanAllowed(box.Width(), box.Height(), boxCentre))
        return false;
    const CBoundingBox visible = VisibleRect();
    // A side of zero length gives infinity, which leaves the choice to the other axis. The smaller
    // ratio is used so that the whole box fits: for a visible 200 x 100 and a box of 50 x 50 the
    // ratios are 4 and 2, and the view becomes 100 x 50.
    const double rx = box.Width() > 0.0 ? visible.Width() / box.Width() : HUGE_VAL;
    const double ry = box.Height() > 0.0 ? visible.Height() / box.Height() : HUGE_VAL;
    const double r = std::min(rx, ry);
    if (!(r > 0.0) || !std::isfinite(r))
        return false;
    if (!zoomBeyondScroll && (m_extentWidth * r > scrollSizeLimit || m_extentHeight * r > scrollSizeLimit))
        SaveBeforeNarrowing();
    CPoint2D centre;
    box.GetCenter(centre);
    if (!zoomBeyondScroll) {
        const double unitsWide = m_workBox.Width(), unitsHigh = m_workBox.Height();
        m_extentWidth = ClampInt(m_extentWidth * r + 0.5, 1, scrollSizeLimit);
        const double scale = m_extentWidth / unitsWide;
        m_extentHeight = ClampInt(unitsHigh * scale + 0.5, 1, scrollSizeLimit);
        m_workBox.bottom = m_workBox.top - m_extentHeight / scale;
    } else {
        // About the target: a target farther from the view than the scroll
        // range reaches at the new scale is still shown.
        ScaleWorkBox(r, centre.x, centre.y);
    }
    // The target box's left-top corner comes to the client's; the working
    // area grows where the target reaches past it.
    const double scale = Scale();
    // These are the edges of what the client will show, which can reach beyond the box on one
    // axis. For a box from 0 to 50, centre 25, a visible width of 200 and r = 2, the left edge is
    // 25 - 50 = -25.
    const double targetLeft = centre.x - visible.Width() / r / 2.0;
    const double targetTop = centre.y + visible.Height() / r / 2.0;
    if (targetLeft < m_workBox.left) {
        const double grow = m_workBox.left - targetLeft;
        m_workBox.left = targetLeft;
        m_extentWidth = ClampInt(m_extentWidth + grow * scale + 0.5, 1, scrollSizeLimit);
        // The right edge is worked out again from the rounded extent, so the scale stays what it
        // was before the left edge moved.
        m_workBox.right = m_workBox.left + m_extentWidth / scale;
    }
    if (targetTop > m_workBox.top) {
        const double grow = targetTop - m_workBox.top;
        m_workBox.top = targetTop;
        m_extentHeight = ClampInt(m_extentHeight + grow * scale + 0.5, 1, scrollSizeLimit);
        m_workBox.bottom = m_workBox.top - m_extentHeight / scale;
    }
    const int x = ClampInt((targetLeft - m_workBox.left) * scale + 0.5, 0, scrollSizeLimit);
    const int y = ClampInt((m_workBox.top - targetTop) * scale + 0.5, 0, scrollSizeLimit);
    const int needWidth = x + m_clientWidth, needHeight = y + m_clientHeight;
    // Without this growth to the right and below, ScrollTo would clamp the position and the target
    // would not reach the client's corner.
    if (m_extentWidth < needWidth) {
        m_extentWidth = needWidth;
        m_workBox.right = m_workBox.left + m_extentWidth / scale;
    }
    if (m_extentHeight < needHeight) {
        m_extentHeight = needHeight;
        m_workBox.bottom = m_workBox.top - m_extentHeight / scale;
    }
    ScrollTo(x, y);
    return true;
}

// The extent is left alone, so dividing the box's sides by the factor multiplies the pixels per
// unit by it. windowScale gathers the factors for the test made when zooming out.
void CCadViewport::ScaleWorkBox(double factor, double centreX, double centreY)
{
    windowScale *= factor;
    const double width = m_workBox.Width() / factor, height = m_workBox.Height() / factor;
    m_workBox.SetFromCorners(centreX - width / 2, centreY - height / 2, centreX + width / 2, centreY + height / 2);
}

void CCadViewport::LineScroll(Bar bar, bool forward, int pixels)
{
    const int lineX = m_lineX, lineY = m_lineY;
    // Borrows the line size for one call; a pixel count below 1 becomes 1. The saved values are
    // put back afterwards, so the size set for the arrows lasts.
    SetLineSize(pixels, pixels);
    LineScroll(bar, forward);
    m_lineX = lineX;
    m_lineY = lineY;
}

void CCadViewport::LineScroll(Bar bar, bool forward)
{
    const double scale = Scale();
    if (bar == Bar::Horizontal) {
        const double line = m_lineX / scale;
        if (forward && m_scrollX >= MaxScrollX() && (!m_limitsOn || m_workBox.right < m_limits.right)) {
            m_workBox.right += line;
            // The extent gains the same distance in pixels as the box did in units, which holds
            // the scale.
            m_extentWidth = ClampInt(double(m_extentWidth) + m_lineX, 1, scrollSizeLimit);
        } else if (!forward && m_scrollX <= 0 && (!m_limitsOn || m_workBox.left > m_limits.left)) {
            m_workBox.left -= line;
            m_extentWidth = ClampInt(double(m_extentWidth) + m_lineX, 1, scrollSizeLimit);
            // Growing on the left moves the origin of the scroll, so the position shifts by the
            // same pixels to stay on the same drawing point. With scroll 0 and a line of 10 it
            // becomes 10, and the ScrollBy below brings it back to 0, now over the new strip.
            m_scrollX += m_lineX;
        }
        ScrollBy(forward ? m_lineX : -m_lineX, 0);
        return;
    }
    const double line = m_lineY / scale;
    // Forward is down the screen and so towards smaller drawing y: the bottom edge is lowered
    // here, and the top edge is raised for a step back.
    if (forward && m_scrollY >= MaxScrollY() && (!m_limitsOn || m_workBox.bottom > m_limits.bottom)) {
        m_workBox.bottom -= line;
        m_extentHeight = ClampInt(double(m_extentHeight) + m_lineY, 1, scrollSizeLimit);
    } else if (!forward && m_scrollY <= 0 && (!m_limitsOn || m_workBox.top < m_limits.top)) {
        m_workBox.top += line;
        m_extentHeight = ClampInt(double(m_extentHeight) + m_lineY, 1, scrollSizeLimit);
        m_scrollY += m_lineY;
    }
    ScrollBy(0, forward ? m_lineY : -m_lineY);
}
