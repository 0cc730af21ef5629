/*
 * Keeps child windows placed over the panes of a status bar. Controls are tied to a pane's id, not
 * its index, so they follow their pane when others are inserted or removed. Each change of panes
 * or size ends in RecalcPaneLayout, which looks up the indices again and moves the windows. The
 * bar holds plain pointers, so a control must outlive its entry.
 */
#include "app/ControlStatusBar.h"

#include "platform/widgets/SystemMetrics.h"

#include <algorithm>

CControlStatusBar::~CControlStatusBar()
{
    for (const PaneControl& control : m_controls)
        Forget(control);
}

bool CControlStatusBar::InsertPane(UINT id, int index)
{
    // An index equal to the count appends: with 3 panes, 0 to 3 are accepted. Ids must be unique,
    // since controls find their pane by id.
    if (index < 0 || index > GetCount() || CommandToIndex(id) >= 0)
        return false;
    std::vector<Pane> panes = Panes();
    Pane pane;
    pane.id = id;
    panes.insert(panes.begin() + index, pane);
    SetPanes(std::move(panes));
    RecalcPaneLayout();
    return true;
}

bool CControlStatusBar::RemovePane(UINT id)
{
    const int index = CommandToIndex(id);
    if (index < 0 || GetCount() <= 1)
        return false;
    std::vector<Pane> panes = Panes();
    panes.erase(panes.begin() + index);
    SetPanes(std::move(panes));
    // Moves the removed pane's controls to the end, so they can be hidden before their entries are
    // erased. Erasing must precede the new layout, which would find no pane for them.
    const auto gone = std::stable_partition(m_controls.begin(), m_controls.end(),
                                            [id](const PaneControl& control) { return control.paneId != id; });
    for (auto it = gone; it != m_controls.end(); ++it)
        Forget(*it);
    m_controls.erase(gone, m_controls.end());
    RecalcPaneLayout();
    return true;
}

bool CControlStatusBar::AddPaneControl(CWnd& control, UINT paneId, bool autoDestroy)
{
    if (CommandToIndex(paneId) < 0)
        return false;
    m_controls.push_back(PaneControl{&control, paneId, autoDestroy});
    RecalcPaneLayout();
    return true;
}

UINT CControlStatusBar::PaneOfControl(const CWnd& control) const
{
    for (const PaneControl& held : m_controls)
        if (held.window == &control)
            return held.paneId;
    return 0;
}

bool CControlStatusBar::GetPaneInfoText(int index, PaneInfo& info) const
{
    if (!GetPaneInfo(index, info.id, info.style, info.width))
        return false;
    info.text = GetPaneText(index);
    return true;
}

bool CControlStatusBar::SetPaneInfoText(int index, const PaneInfo& info)
{
    if (!SetPaneInfo(index, info.id, info.style, info.width))
        return false;
    SetPaneText(index, info.text);
    for (const PaneControl& control : m_controls) {
        if (control.paneId == info.id)
            control.window->EnableWindow(!(info.style & SBPS_DISABLED));
    }
    return true;
}

void CControlStatusBar::RecalcPaneLayout()
{
    CRect client;
    GetClientRect(client);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    for (const PaneControl& control : m_controls) {
        const int index = CommandToIndex(control.paneId);
        CRect rect;
        GetItemRect(index, rect);
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        GetPaneInfo(index, id, style, width);
        // The last pane's right edge is worked out here. With left 200, width 100 and edge 2 it is
        // 306, and the inset below makes it 304; a stretched pane instead runs to the client edge,
        // less room for the size grip.
        if (index == GetCount() - 1) {
            if (style & SBPS_STRETCH)
                rect.right = client.right - (HasSizeGrip() ? edge + GetSystemMetrics(SM_CXSMICON) : 0);
            else
                rect.right = rect.left + width + 3 * edge;
        }
        if (style & SBPS_NOBORDERS)
            rect = CRect{rect.left - edge, rect.top - 1, rect.right + edge, rect.bottom + 1};
        else
            rect = CRect{rect.left + edge, rect.top + edge, rect.right - edge, rect.bottom - edge};
        control.window->MoveWindow(rect);
        control.window->ShowWindow(SW_SHOW);
        control.window->UpdateWindow();
    }
}

void CControlStatusBar::OnSize(UINT type, int cx, int cy)
{
    // The base class goes first, so that the layout reads pane rectangles for the new size.
    CStatusBar::OnSize(type, cx, cy);
    RecalcPaneLayout();
}

void CControlStatusBar::Forget(const PaneControl& control)
{
    control.window->ShowWindow(SW_HIDE);
    // Destroys only the window; the CWnd object stays with whoever made it.
    if (control.autoDestroy)
        control.window->DestroyWindow();
}
