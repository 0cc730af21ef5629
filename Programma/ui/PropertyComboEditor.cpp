#include "ui/PropertyComboEditor.h"

#include "ui/ComboBoxSuper.h"
#include "ui/PropertyTree.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/SystemColors.h"

template <class Control>
bool CPropertyComboEditor<Control>::CreateEditor()
{
    CWnd* list = GetTree() ? GetTree()->GetListWindow() : nullptr;
    if (!list || this->IsWindow())
        return false;
    if (!this->Create(list, UINT(GetId()), GetValueRect()))
        return false;
    this->SetFont(CPropertyTree::GetNormalFont());
    this->MoveWindow(GetValueRect());
    this->ShowWindow(SW_HIDE);
    return true;
}

template <class Control>
void CPropertyComboEditor<Control>::DrawValue(CDC& dc, const CRect& value)
{
    if (m_editing || !GetTree() || !this->IsWindow())
        return;
    this->MoveWindow(value);
    const bool live = !IsReadOnly() && GetTree()->IsWindowEnabled();
    const int saved = dc.SaveDC();
    dc.SelectObject(CPropertyTree::GetNormalFont());
    dc.SetTextColor(live ? GetValueTextColor() : GetSysColor(COLOR_GRAYTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(GetValueBackground());
    DrawCurrent(dc, value);
    dc.RestoreDC(saved);
}

template <class Control>
void CPropertyComboEditor<Control>::DrawCurrent(CDC& dc, const CRect& value)
{
    const CString text = this->GetLBText(this->GetCurSel());
    dc.TextOut(value.left, value.top + (value.Height() - dc.GetTextExtent("Ag").cy) / 2, text);
}

template <class Control>
void CPropertyComboEditor<Control>::OnItemActivate()
{
    if (!this->IsWindow())
        return;
    // The open list takes the drop height below the value.
    this->SetDroppedHeight(m_dropHeight);
    this->ShowWindow(SW_SHOW);
    this->MoveWindow(GetValueRect());
    this->SetFocus();
}

template <class Control>
void CPropertyComboEditor<Control>::OnItemMove()
{
    if (!this->IsWindow())
        return;
    // A hidden box is moved when it is shown again.
    if (!m_editing) {
        if (this->IsWindowVisible())
            this->ShowWindow(SW_HIDE);
        return;
    }
    this->MoveWindow(GetValueRect());
}

template <class Control>
void CPropertyComboEditor<Control>::OnItemRefresh()
{
    if (this->IsWindow())
        this->MoveWindow(GetValueRect());
}

template <class Control>
void CPropertyComboEditor<Control>::OnItemCommit()
{
    if (!this->IsWindow())
        return;
    if (this->HasFocusWithin() && GetTree()->GetListWindow())
        GetTree()->GetListWindow()->SetFocus();
    this->ShowWindow(SW_HIDE);
}

template <class Control>
void CPropertyComboEditor<Control>::OnItemDestroy()
{
    if (this->IsWindow())
        this->DestroyWindow();
}

template <class Control>
void CPropertyComboEditor<Control>::OnItemDeselect()
{
    if (this->IsWindow())
        this->ShowWindow(SW_HIDE);
}

template <class Control>
void CPropertyComboEditor<Control>::OnSelEndOk()
{
    if (GetTree())
        CommitChanges();
}

template <class Control>
void CPropertyComboEditor<Control>::OnSetFocus()
{
    m_editing = true;
    this->Default();
}

template <class Control>
void CPropertyComboEditor<Control>::OnKillFocus()
{
    // The open list takes the keyboard while the combo stays in the edit.
    if (this->GetDroppedState()) {
        this->Default();
        return;
    }
    m_editing = false;
    if (GetTree() && GetTree()->HasFocusWithin())
        CommitChanges();
    this->Default();
}

template class CPropertyComboEditor<CComboBox>;
template class CPropertyComboEditor<CComboBoxSuper>;
