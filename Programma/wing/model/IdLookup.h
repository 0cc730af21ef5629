#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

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

// The smallest positive Id not among the Ids given.
inline int32_t SmallestFreeId(std::vector<int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    int32_t candidate = 1;
    for (const int32_t id : ids) {
        if (id > candidate)
            break;
        if (id == candidate)
            ++candidate;
    }
    return candidate;
}

// The Id a new record takes: the largest + 1, or, when the largest is the
// last int (a damaged file), the smallest positive Id no record has.
template <class List>
int32_t NextIdIn(const List& list)
{
    const int32_t largest = MaxIdIn(list);
    if (largest < std::numeric_limits<int32_t>::max())
        return largest + 1;
    std::vector<int32_t> ids;
    for (int i = 0; i < list.GetSize(); ++i)
        ids.push_back(list.GetAt(i)->GetId());
    return SmallestFreeId(std::move(ids));
}
