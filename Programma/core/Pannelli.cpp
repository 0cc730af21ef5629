#include "core/Pannelli.h"

CPannello* CPannelli::GetLast() const
{
    return GetItem(GetSize() - 1);
}

int CPannelli::GetLastRibbedIndex() const
{
    for (int i = GetSize() - 1; i >= 0; --i)
        if (GetAt(i) && !GetAt(i)->IsWingTip())
            return i;
    return -1;
}

int CPannelli::FindIndexById(int id) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->GetId() == id)
            return i;
    return -1;
}
