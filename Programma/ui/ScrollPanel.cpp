/*
 * Scrolls a child window's contents in pixels and lays out its two scroll bars. Bar messages reach
 * OnScroll, which turns a code into a distance, then OnScrollBy, which clamps it and moves the
 * pixels and the bars; ScrollToPosition joins the same path. The position is kept in the bars and
 * not in a field, so UpdateBars has to run after a change of the sizes or the window to bring it
 * back in range. Painting shifts the device context by that position before OnDraw.
 */
#include "ui/ScrollPanel.h"

#include "platform/gui/CDC.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/SystemMetrics.h"

#include <algorithm>

namespace {

constexpr int kDefaultFraction = 10;

// A size of 0 counts as not given. The division rounds down: a total of 805 gives a page of 80,
// and that a line of 8.
int OrFraction(int size, int of) { return size != 0 ? size : of / kDefaultFraction; }

CSize BarSizes() { return CSize{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}; }

}  // namespace

bool CScrollPanel::PlaceOverControl(UINT controlId)
{
    if (controlId == 0) {
        // An empty rectangle just outside the parent's client corner; the scroll sizes are not
        // touched.
        MoveWithBars(CRect{-1, -1, -1, -1});
        return true;
    }
    CWnd* parent = GetParent();
    CWnd* placeholder = parent ? parent->GetDlgItem(controlId) : nullptr;
    if (!placeholder)
        return false;
    CRect rect;
    placeholder->GetWindowRect(rect);
    CPoint topLeft{rect.left, rect.top};
    // GetWindowRect answers in screen coordinates, while a child is placed in its parent's client
    // coordinates. Only the corner needs converting; width and height stay the same.
    parent->ScreenToClient(topLeft);
    const CRect place{topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height()};
    MoveWithBars(place);
    const CSize bars = BarSizes();
    // With 17-pixel bars, a 200 x 150 placeholder gives a total of 183 x 133. This replaces
    // earlier scroll sizes, so a viewer sets its own after placing the panel.
    SetScrollSizes(CSize{place.Width() - bars.cx, place.Height() - bars.cy});
    return true;
}

void CScrollPanel::SetScrollSizes(CSize total, CSize page, CSize line)
{
    // The order matters: the page is derived from the clamped total, and the line from the page
    // just worked out.
    m_total = CSize{std::max(0, total.cx), std::max(0, total.cy)};
    m_page = CSize{OrFraction(page.cx, m_total.cx), OrFraction(page.cy, m_total.cy)};
    m_line = CSize{OrFraction(line.cx, m_page.cx), OrFraction(line.cy, m_page.cy)};
    // Before the window exists the sizes are only stored; OnSize lays the bars out from them
    // later.
    if (IsWindow())
        UpdateBars();
}

void CScrollPanel::GetScrollSizes(CSize& total, CSize& page, CSize& line) const
{
    total = m_total;
    page = m_page;
    line = m_line;
}

CPoint CScrollPanel::GetScrollPosition() const
{
    return CPoint{GetScrollPos(SB_HORIZONTAL), GetScrollPos(SB_VERTICAL)};
}

bool CScrollPanel::GetTrueClientSize(CSize& size, CSize& barSizes) const
{
    CRect client;
    GetClientRect(client);
    barSizes = BarSizes();
    size = CSize{client.Width(), client.Height()};
    // Adding the shown bars back gives a size that does not depend on which bars are up now, so
    // UpdateBars can decide afresh.
    if (IsScrollBarShown(SB_VERTICAL))
        size.cx += barSizes.cx;
    if (IsScrollBarShown(SB_HORIZONTAL))
        size.cy += barSizes.cy;
    return size.cx > barSizes.cx && size.cy > barSizes.cy;
}

bool CScrollPanel::AskParentForClient(CSize& size, CSize& barSizes) const
{
    CRecalcParentQuery query;
    // The query lives on this stack frame, so the parent must fill it in during the send and not
    // keep the pointer.
    if (!SendToParent(*this, kRecalcParentMessage, 0, LPARAM(&query)) || !query.answered)
        return false;
    size = CSize{query.client.Width(), query.client.Height()};
    barSizes = BarSizes();
    return true;
}

CSize CScrollPanel::ScrollLimit() const
{
    CRect client;
    GetClientRect(client);
    // A total of 500 in a client of 300 can scroll by 200; a total that fits gives 0, never a
    // negative limit.
    return CSize{std::max(0, m_total.cx - client.Width()), std::max(0, m_total.cy - client.Height())};
}

void CScrollPanel::UpdateBars()
{
    // Showing or hiding a bar changes the client size, which can come back here through OnSize.
    // The flag stops that recursion.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    CSize client;
    CSize bars;
    if (!AskParentForClient(client, bars))
        GetTrueClientSize(client, bars);
    bool horizontal = m_total.cx > client.cx;
    bool vertical = m_total.cy > client.cy;
    // One bar's room can make the other needed.
    if (horizontal && !vertical)
        vertical = m_total.cy > client.cy - bars.cy;
    // Client 200 x 150, bars of 17, total 190 x 160: the height needs a vertical bar, which leaves
    // 183 of the width, so the horizontal bar is needed too.
    if (vertical && !horizontal)
        horizontal = m_total.cx > client.cx - bars.cx;
    const CSize inside{client.cx - (vertical ? bars.cx : 0), client.cy - (horizontal ? bars.cy : 0)};
    const CPoint now = GetScrollPosition();
    // A grown window can leave the old position past the end: with a total of 500 and 300 inside,
    // 250 is pulled back to 200.
    const CPoint position{std::clamp(now.x, 0, std::max(0, m_total.cx - inside.cx)),
                          std::clamp(now.y, 0, std::max(0, m_total.cy - inside.cy))};
    ShowScrollBar(SB_HORIZONTAL, horizontal);
    ShowScrollBar(SB_VERTICAL, vertical);
    // A hidden bar gets position 0, so drawing is not shifted on that axis.
    SetScrollInfo(SB_HORIZONTAL, horizontal ? m_total.cx : 0, inside.cx, horizontal ? position.x : 0);
    SetScrollInfo(SB_VERTICAL, vertical ? m_total.cy : 0, inside.cy, vertical ? position.y : 0);
    // The position changed without ScrollWindow moving any pixels, so the whole client has to be
    // repainted.
    if (!(GetScrollPosition() == now))
        Invalidate();
    m_updatingBars = false;
}

void CScrollPanel::ScrollToPosition(CPoint position)
{
    const CSize limit = ScrollLimit();
    const CPoint now = GetScrollPosition();
    // OnScrollBy takes a distance, so the wanted position is passed as its difference from the
    // present one.
    OnScrollBy(CSize{std::clamp(position.x, 0, limit.cx) - now.x, std::clamp(position.y, 0, limit.cy) - now.y});
}

void CScrollPanel::OnScroll(int bar, UINT code, int trackPosition)
{
    const bool horizontal = bar == SB_HORIZONTAL;
    const int line = horizontal ? m_line.cx : m_line.cy;
    const int page = horizontal ? m_page.cx : m_page.cy;
    const int now = horizontal ? GetScrollPosition().x : GetScrollPosition().y;
    const int end = horizontal ? ScrollLimit().cx : ScrollLimit().cy;
    int target = now;
    // The horizontal codes share the values of the vertical ones (SB_LEFT equals SB_TOP), so one
    // switch serves both bars. A target may lie out of range here; OnScrollBy clamps it.
    switch (code) {
    case SB_LINEUP: target = now - line; break;
    case SB_LINEDOWN: target = now + line; break;
    case SB_PAGEUP: target = now - page; break;
    case SB_PAGEDOWN: target = now + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = trackPosition; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = end; break;
    default: return;
    }
    OnScrollBy(horizontal ? CSize{target - now, 0} : CSize{0, target - now});
}

bool CScrollPanel::OnScrollBy(CSize amount)
{
    const CPoint now = GetScrollPosition();
    const CSize limit = ScrollLimit();
    CPoint target = now;
    // An axis without a bar keeps its position, whatever amount is asked for.
    if (IsScrollBarShown(SB_HORIZONTAL))
        target.x = std::clamp(now.x + amount.cx, 0, limit.cx);
    if (IsScrollBarShown(SB_VERTICAL))
        target.y = std::clamp(now.y + amount.cy, 0, limit.cy);
    if (target == now)
        return false;
    // Pixels move against the position: going from 40 to 60 shifts them by -20. The bars must hold
    // the new position before UpdateWindow, because the repaint reads it in OnPrepareDC.
    ScrollWindow(now.x - target.x, now.y - target.y);
    SetScrollPos(SB_HORIZONTAL, target.x);
    SetScrollPos(SB_VERTICAL, target.y);
    UpdateWindow();
    return true;
}

void CScrollPanel::TakeFocus()
{
    switch (WhoHasFocus()) {
    case FocusHolder::ListComboOrSlider:
    case FocusHolder::Self:
    case FocusHolder::Sibling: return;
    case FocusHolder::Nobody:
    case FocusHolder::Other: SetFocus(); return;
    }
}

void CScrollPanel::OnPrepareDC(CDC* dc)
{
    // Printed output must not depend on how far the panel is scrolled.
    if (dc->IsPrinting())
        return;
    const CPoint position = GetScrollPosition();
    // SetWorldTransform fails unless the context is in advanced graphics mode.
    dc->SetGraphicsMode(GM_ADVANCED);
    XFORM shift;
    shift.eDx = float(-position.x);
    shift.eDy = float(-position.y);
    dc->SetWorldTransform(shift);
}

void CScrollPanel::OnDraw(CDC*) {}

void CScrollPanel::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CScrollPanel::OnSize(UINT, int, int)
{
    UpdateBars();
    Default();
}

void CScrollPanel::OnHScroll(UINT code, int position) { OnScroll(SB_HORIZONTAL, code, position); }

void CScrollPanel::OnVScroll(UINT code, int position) { OnScroll(SB_VERTICAL, code, position); }
