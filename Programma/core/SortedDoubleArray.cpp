/*
 * Keeps entries in ascending key order by taking both the match and the insertion index from the
 * shared binary search. A key changed through the non-const GetAt is not moved, so callers must
 * keep the order.
 */
#include "core/SortedDoubleArray.h"

#include "core/SortedSearch.h"

#include <cmath>

void CSortedDoubleArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_items.erase(m_items.begin() + index);
}

int CSortedDoubleArray::Find(double key, int& found) const
{
    return SortedSearch(GetSize(), [&](int i) {
        const double d = key - m_items[i].key;
        // Keys 2.0 and 2.00000005 differ by 5e-8 and match.
        if (std::fabs(d) < kKeyTolerance)
            return 0;
        return d < 0 ? -1 : 1;
    }, found);
}

int CSortedDoubleArray::InsertSorted(void* item, double key, int tag)
{
    int found = 0;
    const int index = Find(key, found);
    if (found)
        return -1;
    m_items.insert(m_items.begin() + index, CSortedDoubleItem{item, key, tag});
    return index;
}
