#include "cad/ui/CadCanvas.h"

#include "cad/ViewCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"
#include "core/ProgramOptions.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/KeyState.h"
#include "platform/gui/CPen.h"
#include "platform/widgets/PaintDC.h"

#include <cstdlib>

namespace {

constexpr UINT VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_UP = 0x26, VK_DOWN = 0x28, VK_F1 = 0x70;

// The cross-hair's half length and the pick box's half side, in pixels.
constexpr int kCrossHairHalfLength = 20;
constexpr int kPickBoxHalfSide = 4;
// Drawn in XOR: white over the white background comes out black.
constexpr COLORREF kCrossHairColour = RgbColor(255, 255, 255);

// Far enough on either axis: a move of 34 pixels both ways is still a click.
bool FarFromPress(CPoint point, CPoint press)
{
    return std::abs(point.x - press.x) >= CCadCanvas::kDragPixels ||
           std::abs(point.y - press.y) >= CCadCanvas::kDragPixels;
}

// The wheel zooms by these; Shift with the arrows and pages zooms too.
constexpr double kWheelIn = 1.5, kWheelOut = 0.7;
constexpr double kArrowIn = 1.1, kArrowOut = 0.91;
constexpr double kPageIn = 1.5, kPageOut = 0.666;

bool RightClickEnters() { return g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER != 0; }

}  // namespace

void CCadCanvas::UpdateBars()
{
    const CCadViewport& viewport = m_view.Viewport();
    SetScrollInfo(SB_HORIZONTAL, viewport.ExtentWidth(), viewport.ClientWidth(), viewport.ScrollX());
    SetScrollInfo(SB_VERTICAL, viewport.ExtentHeight(), viewport.ClientHeight(), viewport.ScrollY());
}

std::optional<CPoint2D> CCadCanvas::WindowCorner() const
{
    if (m_windowFirst && m_windowSerial == m_view.Model().commandSerial)
        return m_windowFirst;
    return std::nullopt;
}

bool CCadCanvas::WindowOpen()
{
    if (!WindowCorner())
        m_windowFirst.reset();
    return m_windowFirst.has_value();
}

void CCadCanvas::OpenWindow(const CPoint2D& corner)
{
    m_windowFirst = corner;
    m_windowSerial = m_view.Model().commandSerial;
}

void CCadCanvas::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    const auto overlay = [this](CDC& composition) { DrawDynamicElements(composition); };
    m_view.Paint(dc, client.Width(), client.Height(), m_picture,
                 ShowsDynamicElements() ? CCadPicture::Overlay(overlay) : CCadPicture::Overlay());
}

// Whether DrawDynamicElements may draw anything: every element but the
// chooser's highlight and the measured segment needs the cursor.
bool CCadCanvas::ShowsDynamicElements() const
{
    return m_cursor || m_view.PickedHighlightShown() || m_view.RubberBandStretched();
}

void CCadCanvas::OnSize(UINT, int cx, int cy) { m_view.OnCanvasSize(cx, cy); }

void CCadCanvas::OnTimer(UINT id) { m_view.OnTimer(id); }

// The dynamic elements: the selection window or polygon being drawn, the
// measured segment, the snap marker with its label, then the cross-hair,
// all over the cached drawing.
void CCadCanvas::DrawDynamicElements(CDC& dc)
{
    if (WindowOpen() && m_cursor)
        m_view.DrawWindowRegion(dc, *m_windowFirst, *m_cursor);
    m_view.DrawReferenceLines(dc);
    m_view.DrawPickedHighlight(dc);
    if (m_cursor) {
        m_view.DrawPolygonOutline(dc, *m_cursor);
        m_view.DrawSnapOverlay(dc, *m_cursor);
    }
    if (!m_cursor || !m_view.Timer().viewActive || m_view.CadCursorHidden())
        return;
    const int32_t old = dc.SetROP2(R2_XORPEN);
    const CPen previous = dc.SelectObject(CPen(PS_SOLID, 0, kCrossHairColour));
    const CPoint c = *m_cursor;
    dc.MoveTo(c.x - kCrossHairHalfLength, c.y);
    dc.LineTo(c.x + kCrossHairHalfLength + 1, c.y);
    dc.MoveTo(c.x, c.y - kCrossHairHalfLength);
    dc.LineTo(c.x, c.y + kCrossHairHalfLength + 1);
    const int e = kPickBoxHalfSide;
    const CPoint diamond[] = {{c.x + e, c.y}, {c.x, c.y + e}, {c.x - e, c.y}, {c.x, c.y - e}, {c.x + e, c.y}};
    dc.Polyline(diamond, 5);
    dc.SelectObject(previous);
    dc.SetROP2(old);
}

void CCadCanvas::OnMouseMove(UINT flags, CPoint point)
{
    m_cursor = point;
    m_view.Model().cursorPoint = m_view.Viewport().ClientToDrawing(point.x, point.y);
    m_view.NoteCursorPixel(point);
    if (m_middle.down) {
        PanBy(m_middle, point);
        return;
    }
    if (m_left.draggedSelection && !m_view.SelectionDragArmed())
        m_left = Press{};
    if (m_left.down && m_view.SelectionDragArmed() && point != m_left.at) {
        m_left.dragging = m_left.draggedSelection = true;
        m_view.DragSelection(point, flags);
        m_view.ShowCursorReadout();
        Invalidate();
        return;
    }
    if (m_left.down && !WindowOpen() && !m_view.CommandTakesPoints()) {
        if (!m_left.dragging && FarFromPress(point, m_left.at))
            m_left.dragging = true;
        if (m_left.dragging) {
            PanBy(m_left, point);
            return;
        }
    }
    if (WindowOpen() || m_view.CommandTakesPoints())
        ScrollAtEdge(point);
    m_view.SnapCursor(point, flags);
    m_view.FollowHover(point);
    m_view.ShowCursorReadout();
    // Only the dynamic elements change: the cache stays.
    Invalidate();
}

// While the view holds the mouse the cursor goes on being followed.
void CCadCanvas::OnMouseLeave()
{
    if (!m_cursor || HasCapture())
        return;
    m_cursor.reset();
    Invalidate();
}

void CCadCanvas::ScrollAtEdge(CPoint point)
{
    const int dx = point.x < kEdgePixels ? -kEdgeLinePixels
                   : point.x >= m_view.Viewport().ClientWidth() - kEdgePixels ? kEdgeLinePixels
                                                                            : 0;
    const int dy = point.y < kEdgePixels ? -kEdgeLinePixels
                   : point.y >= m_view.Viewport().ClientHeight() - kEdgePixels ? kEdgeLinePixels
                                                                             : 0;
    if (dx != 0 || dy != 0)
        m_view.PanTo(m_view.Viewport().ScrollX() + dx, m_view.Viewport().ScrollY() + dy);
}

// The drawing follows the cursor. With the cursor near an edge, or where
// the pan meets an end of the scroll range, it goes on by a line instead,
// which grows the working area at an end; only the first of these applies.
void CCadCanvas::PanBy(Press& press, CPoint point)
{
    using Bar = CCadViewport::Bar;
    const CCadViewport& viewport = m_view.Viewport();
    const int dx = press.at.x - point.x, dy = press.at.y - point.y;
    const int right = viewport.ClientWidth() - kPanEdgePixels;
    const int bottom = viewport.ClientHeight() - kPanEdgePixels;
    press.at = point;
    if (point.x < kPanEdgePixels)
        m_view.PanByLine(Bar::Horizontal, true, kPanEdgePixels - point.x);
    else if (viewport.ScrollX() >= viewport.MaxScrollX() && dx > 0)
        m_view.PanByLine(Bar::Horizontal, true, dx);
    else if (point.x > right)
        m_view.PanByLine(Bar::Horizontal, false, point.x - right);
    else if (viewport.ScrollX() <= 0 && dx < 0)
        m_view.PanByLine(Bar::Horizontal, false, dx);
    else if (point.y < kPanEdgePixels)
        m_view.PanByLine(Bar::Vertical, true, kPanEdgePixels - point.y);
    else if (viewport.ScrollY() >= viewport.MaxScrollY() && dy > 0)
        m_view.PanByLine(Bar::Vertical, true, dy);
    else if (point.y > bottom)
        m_view.PanByLine(Bar::Vertical, false, point.y - bottom);
    else if (viewport.ScrollY() <= 0 && dy < 0)
        m_view.PanByLine(Bar::Vertical, false, dy);
    else
        m_view.PanTo(viewport.ScrollX() + (viewport.ExtentWidth() > viewport.ClientWidth() ? dx : 0),
                     viewport.ScrollY() + (viewport.ExtentHeight() > viewport.ClientHeight() ? dy : 0));
}

// What is typed over the drawing goes to the command line, which takes the
// keys; the press itself is a point, a selection or the start of a pan.
void CCadCanvas::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_view.GetEditPanel())
        m_view.GetEditPanel()->SetFocus();
    LeftPress(flags, point);
}

void CCadCanvas::OnContextMenu(CPoint screenPoint)
{
    if (RightClickEnters() && m_rightPressMs)
        return;
    m_view.ShowContextMenu(screenPoint);
}

void CCadCanvas::OnRButtonDown(UINT, CPoint) { m_rightPressMs = m_view.NowMilliseconds(); }

void CCadCanvas::OnRButtonUp(UINT flags, CPoint point)
{
    const std::optional<int64_t> pressed = m_rightPressMs;
    m_rightPressMs.reset();
    if (!pressed || !RightClickEnters())
        return;
    if (!(flags & MK_SHIFT) && m_view.NowMilliseconds() - *pressed <= g_DrawingOptions.m_RitardoPopUpMenuMillisec) {
        m_view.Model().ExecuteCommandLine();
        Invalidate();
        return;
    }
    ClientToScreen(point);
    m_view.ShowContextMenu(point);
}

// The second press of a double click arrives as one: the view's own
// thresholds decide what it is.
void CCadCanvas::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CCadCanvas::LeftPress(UINT flags, CPoint point)
{
    const int64_t now = m_view.NowMilliseconds();
    const bool doubleClick = now - m_lastPressMs < kDoubleClickMilliseconds &&
                             std::abs(point.x - m_lastPressAt.x) < kDoubleClickPixels &&
                             std::abs(point.y - m_lastPressAt.y) < kDoubleClickPixels;
    m_lastPressAt = point;
    m_lastPressMs = doubleClick ? -kDoubleClickMilliseconds - 1 : now;
    m_left = Press{true, false, point};
    if (!m_view.CommandTakesPoints())
        m_view.LayTrackingLinesAtCursor();
    if (doubleClick) {
        m_left.down = false;
        m_view.DoubleClickAt(point);
        return;
    }
    if (!m_view.PressGrips(point, flags))
        m_left.down = false;
    Invalidate();
}

void CCadCanvas::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_left.down)
        return;
    const bool dragged = m_left.dragging;
    m_left = Press{};
    if (dragged && m_view.SelectionDragArmed())
        m_view.PointClicked(point, flags);
    else if (dragged)
        m_view.EndPan();
    else
        Click(flags, point);
}

// A click is the running command's point; while none runs it selects what
// it hits, or opens a selection window, or closes the one opened.
void CCadCanvas::Click(UINT flags, CPoint point)
{
    const CPoint2D at = m_view.Viewport().ClientToDrawing(point.x, point.y);
    const bool toggle = (flags & MK_SHIFT) != 0;
    if (m_view.CommandTakesPoints()) {
        m_view.PointClicked(point, flags);
    } else if (WindowOpen()) {
        m_view.SelectWindow(*m_windowFirst, at, toggle);
        m_windowFirst.reset();
    } else if (!m_view.SelectAt(at, toggle)) {
        OpenWindow(at);
    }
    Invalidate();
}

// A second press within the double-click time shows the whole drawing.
void CCadCanvas::OnMButtonDown(UINT, CPoint point)
{
    const int64_t now = m_view.NowMilliseconds();
    if (now - m_lastMiddleMs < kDoubleClickMilliseconds) {
        m_lastMiddleMs = -kDoubleClickMilliseconds;
        m_middle = Press{};
        m_view.ZoomExtentsCommand();
        return;
    }
    m_lastMiddleMs = now;
    m_middle = Press{true, true, point};
}

void CCadCanvas::OnMButtonUp(UINT, CPoint)
{
    if (!m_middle.down)
        return;
    m_middle = Press{};
    m_view.EndPan();
}

void CCadCanvas::OnMButtonDblClk(UINT flags, CPoint point) { OnMButtonDown(flags, point); }

// Shift scrolls up and down, Ctrl sideways; the wheel alone zooms about the pointer.
void CCadCanvas::OnMouseWheelAt(UINT flags, int delta, CPoint point)
{
    if (flags & MK_SHIFT)
        m_view.LineScroll(CCadViewport::Bar::Vertical, delta <= 0);
    else if (flags & MK_CONTROL)
        m_view.LineScroll(CCadViewport::Bar::Horizontal, delta <= 0);
    else
        m_view.ZoomAtPixel(delta > 0 ? kWheelIn : kWheelOut, point);
}

void CCadCanvas::OnKeyDown(UINT key)
{
    CViewCad& model = m_view.Model();
    const bool shift = IsShiftKeyDown();
    switch (key) {
    case VK_RETURN: model.ExecuteCommandLine(); return;
    case VK_ESCAPE:
        model.CancelCommand(true);
        Invalidate();
        return;
    case VK_BACK: model.Transcript().Backspace(); return;
    case VK_F1: m_view.ShowCommandHelp(); return;
    case VK_LEFT:
    case VK_RIGHT:
        if (shift)
            m_view.ZoomAtCursor(key == VK_RIGHT ? kArrowIn : kArrowOut);
        else
            m_view.LineScroll(CCadViewport::Bar::Horizontal, key == VK_RIGHT);
        return;
    case VK_UP:
    case VK_DOWN:
        if (shift)
            m_view.ZoomAtCursor(key == VK_UP ? kArrowIn : kArrowOut);
        else
            m_view.LineScroll(CCadViewport::Bar::Vertical, key == VK_DOWN);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (shift)
            m_view.ZoomAtCursor(key == VK_PRIOR ? kPageIn : kPageOut);
        else
            m_view.PageScroll(CCadViewport::Bar::Vertical, key == VK_NEXT);
        return;
    case VK_HOME:
    case VK_END: m_view.ScrollToEnd(CCadViewport::Bar::Vertical, key == VK_END); return;
    default: break;
    }
    if (key > 0x20 && key < 0x7F)
        TypeIntoCommandLine(CString(std::string(1, static_cast<char>(key))));
    else
        Default();
}

void CCadCanvas::OnTypedText(const CString& text) { TypeIntoCommandLine(text); }

void CCadCanvas::TypeIntoCommandLine(const CString& text)
{
    m_view.Model().Transcript().Type(text);
    if (m_view.GetEditPanel())
        m_view.GetEditPanel()->SetFocus();
}

void CCadCanvas::OnHScroll(UINT code, int position) { Scroll(true, code, position); }

void CCadCanvas::OnVScroll(UINT code, int position) { Scroll(false, code, position); }

void CCadCanvas::Scroll(bool horizontal, UINT code, int position)
{
    const CCadViewport::Bar bar = horizontal ? CCadViewport::Bar::Horizontal : CCadViewport::Bar::Vertical;
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN: m_view.LineScroll(bar, code == SB_LINEDOWN); break;
    case SB_PAGEUP:
    case SB_PAGEDOWN: m_view.PageScroll(bar, code == SB_PAGEDOWN); break;
    case SB_TOP:
    case SB_BOTTOM: m_view.ScrollToEnd(bar, code == SB_BOTTOM); break;
    default: m_view.ScrollBarTo(bar, position); break;
    }
}
