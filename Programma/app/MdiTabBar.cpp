/*
 * Keeps a row of tabs in step with the frame's document windows. Each tab stores its window's
 * address as the item parameter; Update matches tabs and windows by it, and the mouse handlers
 * turn it back into a window through LiveFrame. Create has to come first, since without a frame
 * Update and LiveFrame do nothing.
 */
#include "app/MdiTabBar.h"

#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MDIFrameWnd.h"

#include <algorithm>

namespace {

constexpr UINT kTabBarId = 42;

}  // namespace

// The tab's window while it is still open; null once it is gone.
CMDIChildWnd* CMdiTabBar::LiveFrame(int tab) const
{
    // The stored address is only compared, never followed, because the window may have been
    // destroyed since the last Update.
    const auto* wanted = reinterpret_cast<const CMDIChildWnd*>(GetItemParam(tab));
    if (!m_frame || tab < 0)
        return nullptr;
    for (CMDIChildWnd* child : m_frame->GetChildFrames()) {
        if (child == wanted)
            return child;
    }
    return nullptr;
}

bool CMdiTabBar::Create(CMDIFrameWnd& frame, unsigned options)
{
    m_frame = &frame;
    m_top = options & top;
    m_icons = options & icons;
    m_minimum = (options & minimumTwo) ? 2 : 1;
    if (!CTabCtrl::Create(&frame, kTabBarId, !m_top))
        return false;
    SetFixedHeight(m_icons ? kHeightWithIcons : kHeight);
    frame.SetDocumentAreaBar(*this, m_top);
    UpdateVisibility();
    return true;
}

void CMdiTabBar::Update()
{
    if (!m_frame)
        return;
    std::vector<CMDIChildWnd*> windows = m_frame->GetChildFrames();
    CMDIChildWnd* active = windows.empty() ? nullptr : windows.front();
    // Runs backwards so that deleting a tab does not shift the ones still to be visited.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        const auto it = std::find(windows.begin(), windows.end(), reinterpret_cast<CMDIChildWnd*>(GetItemParam(i)));
        if (it == windows.end()) {
            DeleteItem(i);
            continue;
        }
        CMDIChildWnd* child = *it;
        SetItemText(i, child->GetWindowText().Left(255));
        if (child == active)
            SetCurSel(i);
        // Windows that have a tab leave the list, so what remains is new and gets a tab at the
        // end. Tabs A, B, C with windows C, A, D become A, C, D, with C selected as the front
        // window.
        windows.erase(it);
    }
    for (CMDIChildWnd* child : windows) {
        const int index = InsertItem(GetItemCount(), child->GetWindowText().Left(255), reinterpret_cast<intptr_t>(child));
        if (child == active)
            SetCurSel(index);
    }
    UpdateVisibility();
    Invalidate();
}

void CMdiTabBar::SetHidden(bool hidden)
{
    m_hidden = hidden;
    UpdateVisibility();
}

void CMdiTabBar::UpdateVisibility()
{
    // With a minimum of 2, one tab keeps the bar hidden and a second shows it; SetHidden overrides
    // the count.
    ShowWindow(!m_hidden && GetItemCount() >= m_minimum ? SW_SHOW : SW_HIDE);
}

void CMdiTabBar::OnSelChange()
{
    if (CMDIChildWnd* child = LiveFrame(GetCurSel()))
        m_frame->MDIActivate(*child);
}

void CMdiTabBar::OnLButtonDblClk(UINT, CPoint)
{
    if (CMDIChildWnd* child = LiveFrame(GetCurSel()))
        child->MDIMaximize();
}

void CMdiTabBar::OnContextMenu(CPoint screenPoint)
{
    CPoint client = screenPoint;
    ScreenToClient(client);
    const int tab = HitTest(client);
    CMDIChildWnd* child = LiveFrame(tab);
    if (!child)
        return;
    SetCurSel(tab);
    m_frame->MDIActivate(*child);
    child->TrackSystemMenu(screenPoint);
}
