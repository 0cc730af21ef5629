#include "ui/PropertyComboBoxItem.h"

#include "ui/PropertyTree.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/SystemColors.h"

bool CPropertyComboBoxItem::CreateEditor()
{
    CWnd* list = GetTree() ? GetTree()->GetListWindow() : nullptr;
    if (!list || IsWindow())
        return false;
    if (!Create(list, UINT(GetId()), GetValueRect()))
        return false;
    MoveWindow(GetValueRect());
    ShowWindow(SW_HIDE);
    return true;
}

void CPropertyComboBoxItem::DrawValue(CDC& dc, const CRect& value)
{
    if (m_editing || !GetTree() || !IsWindow())
        return;
    MoveWindow(value);
    const bool live = !IsReadOnly() && GetTree()->IsWindowEnabled();
    const int saved = dc.SaveDC();
    dc.SelectObject(CPropertyTree::GetNormalFont());
    dc.SetTextColor(live ? GetValueTextColor() : GetSysColor(COLOR_GRAYTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(GetValueBackground());
    const CString text = GetLBText(GetCurSel());
    dc.TextOut(value.left, value.top + (value.Height() - dc.GetTextExtent("Ag").cy) / 2, text);
    dc.RestoreDC(saved);
}

void CPropertyComboBoxItem::OnItemActivate()
{
    if (!IsWindow())
        return;
    ShowWindow(SW_SHOW);
    MoveWindow(GetValueRect());
    SetFocus();
}

void CPropertyComboBoxItem::OnItemMove()
{
    if (!IsWindow())
        return;
    // A hidden box is moved when it is shown again.
    if (!m_editing) {
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        return;
    }
    MoveWindow(GetValueRect());
}

void CPropertyComboBoxItem::OnItemRefresh()
{
    if (IsWindow())
        MoveWindow(GetValueRect());
}

void CPropertyComboBoxItem::OnItemCommit()
{
    if (!IsWindow())
        return;
    if (HasFocusWithin() && GetTree()->GetListWindow())
        GetTree()->GetListWindow()->SetFocus();
    ShowWindow(SW_HIDE);
}

void CPropertyComboBoxItem::OnItemDestroy()
{
    if (IsWindow())
        DestroyWindow();
}

void CPropertyComboBoxItem::OnItemDeselect()
{
    if (IsWindow())
        ShowWindow(SW_HIDE);
}

void CPropertyComboBoxItem::OnSelEndOk()
{
    if (GetTree())
        CommitChanges();
}

void CPropertyComboBoxItem::OnSetFocus()
{
    m_editing = true;
    Default();
}

void CPropertyComboBoxItem::OnKillFocus()
{
    m_editing = false;
    if (GetTree() && GetTree()->HasFocusWithin())
        CommitChanges();
    Default();
}
