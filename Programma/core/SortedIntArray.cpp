/*
 * Keeps unique integers ascending; insertion and membership tests both go through Find, whose
 * index is valid for inserting only while the array stays unchanged.
 */
#include "core/SortedIntArray.h"

#include "core/SortedSearch.h"

void CSortedIntArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_values.erase(m_values.begin() + index);
}

int CSortedIntArray::Find(int value, int& found) const
{
    return SortedSearch(GetSize(), [&](int i) {
        const int element = m_values[i];
        // Compares instead of subtracting, since value - element could overflow for operands of
        // opposite sign.
        return value < element ? -1 : (value > element ? 1 : 0);
    }, found);
}

int CSortedIntArray::InsertSorted(int value)
{
    int found = 0;
    const int index = Find(value, found);
    if (found)
        return -1;
    m_values.insert(m_values.begin() + index, value);
    return index;
}

int CSortedIntArray::Contains(int value) const
{
    int found = 0;
    Find(value, found);
    return found;
}
