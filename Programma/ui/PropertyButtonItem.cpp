#include "ui/PropertyButtonItem.h"

#include "ui/PropertyTree.h"

bool CPropertyButtonItem::CreateButton(intptr_t ownerValue)
{
    CWnd* list = GetTree() ? GetTree()->GetListWindow() : nullptr;
    if (!list || IsWindow())
        return false;
    if (!Create(list, UINT(GetId()), GetValueRect(), ""))
        return false;
    m_ownerValue = ownerValue;
    MoveWindow(GetValueRect());
    ShowWindow(SW_SHOW);
    return true;
}

void CPropertyButtonItem::SetCommand(CWnd* target, UINT commandId)
{
    m_target = target;
    m_commandId = commandId;
}

void CPropertyButtonItem::DrawValue(CDC&, const CRect& value)
{
    if (IsWindow())
        MoveWindow(value);
}

void CPropertyButtonItem::OnItemActivate()
{
    if (!IsWindow())
        return;
    ShowWindow(SW_SHOW);
    MoveWindow(GetValueRect());
    SetFocus();
}

void CPropertyButtonItem::OnItemMove()
{
    if (IsWindow())
        MoveWindow(GetValueRect());
}

void CPropertyButtonItem::OnItemRefresh() { OnItemMove(); }

void CPropertyButtonItem::OnItemDestroy()
{
    if (IsWindow())
        DestroyWindow();
}

void CPropertyButtonItem::OnItemExpand(bool expanded)
{
    if (IsWindow())
        ShowWindow(expanded ? SW_SHOW : SW_HIDE);
}

void CPropertyButtonItem::OnClicked()
{
    m_lastAnswer = m_target && m_target->IsWindow() ? m_target->OnCmdMsg(m_commandId) : true;
}
