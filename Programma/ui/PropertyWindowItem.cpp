/*
 * Keeps a child control lying over a property's value area in step with its row: the item
 * notifications move, show, hide, focus or destroy the window, and those handled here first check
 * that it exists. A derived item gets its parent from CreationParent, creates the control there
 * and calls Placed once the window is made.
 */
#include "ui/PropertyWindowItem.h"

#include "ui/PropertyTree.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ListCtrl.h"

template <class Control>
void CPropertyWindowItem<Control>::SetCommand(CWnd* target, UINT commandId)
{
    m_target = target;
    m_commandId = commandId;
}

template <class Control>
CWnd* CPropertyWindowItem<Control>::CreationParent() const
{
    CWnd* list = GetTree() ? GetTree()->GetListWindow() : nullptr;
    return list && !this->IsWindow() ? list : nullptr;
}

template <class Control>
void CPropertyWindowItem<Control>::Placed(intptr_t ownerValue)
{
    m_ownerValue = ownerValue;
    this->SetFont(CPropertyTree::GetNormalFont());
    this->MoveWindow(GetValueRect());
    this->ShowWindow(SW_SHOW);
}

template <class Control>
void CPropertyWindowItem<Control>::RunCommand()
{
    // Without a target, or with one whose window is gone, nothing runs and the answer counts as
    // true.
    m_lastAnswer = m_target && m_target->IsWindow() ? m_target->OnCmdMsg(m_commandId) : true;
}

template <class Control>
void CPropertyWindowItem<Control>::DrawValue(CDC&, const CRect& value)
{
    if (this->IsWindow())
        this->MoveWindow(value);
}

template <class Control>
void CPropertyWindowItem<Control>::OnItemActivate()
{
    if (!this->IsWindow())
        return;
    this->ShowWindow(SW_SHOW);
    this->MoveWindow(GetValueRect());
    this->SetFocus();
}

template <class Control>
void CPropertyWindowItem<Control>::OnItemMove()
{
    if (this->IsWindow())
        this->MoveWindow(GetValueRect());
}

template <class Control>
void CPropertyWindowItem<Control>::OnItemRefresh()
{
    OnItemMove();
}

template <class Control>
void CPropertyWindowItem<Control>::OnItemDestroy()
{
    if (this->IsWindow())
        this->DestroyWindow();
}

template <class Control>
void CPropertyWindowItem<Control>::OnItemExpand(bool expanded)
{
    if (this->IsWindow())
        this->ShowWindow(expanded ? SW_SHOW : SW_HIDE);
}

// The member bodies live in this source, so a further control type needs its own instantiation
// line here to link.
template class CPropertyWindowItem<CButton>;
template class CPropertyWindowItem<CListCtrl>;
