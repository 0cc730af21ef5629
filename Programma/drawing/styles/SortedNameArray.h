#pragma once

#include "core/PtrArray.h"
#include "platform/CString.h"

// Lookups in an array of records kept sorted by their CString m_name without
// regard to letter case (block definitions, symbols).

// The index of the name with found set; otherwise the index where the name
// would be inserted.
template <typename T>
int FindSortedNameIndex(const CPtrArrayEx<T>& items, const char* name, bool& found)
{
    found = false;
    const CString key(name);
    int low = 0;
    int high = items.GetSize() - 1;
    int probe = 0;
    int order = 0;
    while (low <= high) {
        probe = (low + high) / 2;
        order = key.CompareNoCase(items.GetAt(probe)->m_name);
        if (order == 0) {
            found = true;
            return probe;
        }
        if (order < 0)
            high = probe - 1;
        else
            low = probe + 1;
    }
    return order > 0 ? probe + 1 : probe;
}

// The record of that name, or null.
template <typename T>
T* FindSortedName(const CPtrArrayEx<T>& items, const char* name)
{
    bool found = false;
    const int index = FindSortedNameIndex(items, name, found);
    return found ? items.GetAt(index) : nullptr;
}
