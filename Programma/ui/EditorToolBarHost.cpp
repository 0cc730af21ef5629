#include "ui/EditorToolBarHost.h"


bool CEditorToolBarHost::CreateToolBar(UINT toolBarId, CCmdTarget& target)
{
    if (!IsWindow() || !m_toolBar.CreateIn(*this, toolBarId, target))
        return false;
    SetWindowText("");
    CRect host;
    GetWindowRect(host);
    CRect bar;
    m_toolBar.GetClientRect(bar);
    // The host is as high as the bar, which the editor below it follows.
    CPoint place{host.left, host.top};
    GetParent()->ScreenToClient(place);
    MoveWindow(CRect{place.x, place.y, place.x + host.Width(), place.y + bar.Height()});
    FitToolBar(host.Width());
    return true;
}

// Buttons past the host's width go into the bar's overflow menu.
void CEditorToolBarHost::FitToolBar(int width)
{
    CRect bar;
    m_toolBar.GetClientRect(bar);
    m_toolBar.MoveWindow(CRect{0, 0, width, bar.Height()});
}

CToolBarComboBox* CEditorToolBarHost::InsertComboBox(UINT buttonId, const CRect& rect)
{
    auto box = std::make_unique<CToolBarComboBox>();
    if (!box->Create(&m_toolBar, buttonId, rect) || !m_toolBar.ReplaceButton(buttonId, *box, rect.Width()))
        return nullptr;
    m_boxes.push_back(std::move(box));
    return m_boxes.back().get();
}

bool CEditorToolBarHost::InsertControl(CWnd& control, UINT buttonId, const CRect& rect)
{
    return m_toolBar.ReplaceButton(buttonId, control, rect.Width());
}
