#include "cad/ui/CadCanvas.h"

#include "cad/ViewCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/render/DrawContext.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/KeyState.h"
#include "platform/widgets/PaintDC.h"

namespace {

constexpr COLORREF kBackground = RgbColor(255, 255, 255);
constexpr UINT VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_UP = 0x26, VK_DOWN = 0x28, VK_F1 = 0x70;

// The wheel zooms by these; Shift with the arrows and pages zooms too.
constexpr double kWheelIn = 1.5, kWheelOut = 0.7;
constexpr double kArrowIn = 1.1, kArrowOut = 0.91;
constexpr double kPageIn = 1.5, kPageOut = 0.666;

}  // namespace

void CCadCanvas::UpdateBars()
{
    const CCadViewport& viewport = m_view.Viewport();
    SetScrollInfo(SB_HORIZONTAL, viewport.ExtentWidth(), viewport.ClientWidth(), viewport.ScrollX());
    SetScrollInfo(SB_VERTICAL, viewport.ExtentHeight(), viewport.ClientHeight(), viewport.ScrollY());
}

void CCadCanvas::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, kBackground);
    m_view.NotePainted();
    CViewTransform transform = m_view.Transform();
    // Entities outside the view are left out before any drawing call.
    const CBoundingBox visible = m_view.VisibleRect();
    CDrawContext context;
    context.ChangeSettings().dc = &dc;
    context.ChangeSettings().view = &transform;
    context.ChangeSettings().visibleBox = &visible;
    context.ChangeResources().palette = &m_view.GetDrawing().GetPalette();
    context.Begin();
    m_view.GetDrawing().Draw(context);
    context.End();
}

void CCadCanvas::OnSize(UINT, int cx, int cy) { m_view.OnCanvasSize(cx, cy); }

void CCadCanvas::OnTimer(UINT id) { m_view.OnTimer(id); }

void CCadCanvas::OnMouseMove(UINT, CPoint point)
{
    m_view.Model().cursorPoint = m_view.Viewport().ClientToDrawing(point.x, point.y);
    m_view.NoteCursorPixel(point);
}

// What is typed over the drawing goes to the command line, which takes the keys.
void CCadCanvas::OnLButtonDown(UINT, CPoint)
{
    if (m_view.GetEditPanel())
        m_view.GetEditPanel()->SetFocus();
}

void CCadCanvas::OnContextMenu(CPoint screenPoint) { m_view.ShowContextMenu(screenPoint); }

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
    case VK_ESCAPE: model.CancelCommand(true); return;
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
