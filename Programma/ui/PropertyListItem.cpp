/*
 * Creates a list control over the item's value, sets its look before Placed runs, and turns single
 * left clicks into the item's command.
 */
#include "ui/PropertyListItem.h"

bool CPropertyListItem::CreateList(intptr_t ownerValue)
{
    CWnd* list = CreationParent();
    if (!list || !Create(list, UINT(GetId()), GetValueRect()))
        return false;
    SetSingleSelection(true);
    SetButtonHeader(false);
    SetGridLines(true);
    Placed(ownerValue);
    return true;
}

void CPropertyListItem::OnListButton(ListButton button, CPoint, bool doubleClick)
{
    DefaultButton();
    if (button == ListButton::Left && !doubleClick)
        RunCommand();
}
