#pragma once

#include <algorithm>
#include <cstdint>

// Lookups by Id over a list of records that know their Id (GetSize, GetAt,
// and GetId on each record).

// The largest Id in the list; 0 when it is empty.
template <class List>
int32_t MaxIdIn(const List& list)
{
    int32_t id = 0;
    for (int i = 0; i < list.GetSize(); ++i)
        id = std::max(id, list.GetAt(i)->GetId());
    return id;
}

// The index of the record of the Id; -1 when none has it.
template <class List>
int IndexOfIdIn(const List& list, int32_t id)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list.GetAt(i)->GetId() == id)
            return i;
    }
    return -1;
}
