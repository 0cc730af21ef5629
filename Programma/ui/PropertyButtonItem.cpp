#include "ui/PropertyButtonItem.h"

bool CPropertyButtonItem::CreateButton(intptr_t ownerValue)
{
    CWnd* list = CreationParent();
    if (!list || !Create(list, UINT(GetId()), GetValueRect(), ""))
        return false;
    Placed(ownerValue);
    return true;
}
