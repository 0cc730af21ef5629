#pragma once

#include "core/Centina.h"
#include "core/PtrArray.h"

// The ribs of a panel, owned by the list.
class CCentine : public CPtrArrayEx<CCentina>
{
public:
    // Index of the rib with that id, or -1.
    int FindIndexById(int id) const
    {
        for (int i = 0; i < GetSize(); ++i)
            if (GetAt(i) && GetAt(i)->GetId() == id)
                return i;
        return -1;
    }
};
