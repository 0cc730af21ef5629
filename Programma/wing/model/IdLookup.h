#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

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

// The Id a new record takes: the largest + 1, or, when the largest is the
// last int (a damaged file), the smallest positive Id no record has.
template <class List>
int32_t NextIdIn(const List& list)
{
    const int32_t largest = MaxIdIn(list);
    if (largest < std::numeric_limits<int32_t>::max())
        return largest + 1;
    int32_t id = 1;
    while (IndexOfIdIn(list, id) >= 0)
        ++id;
    return id;
}
