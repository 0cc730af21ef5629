/*
 * Holds the grip selection as a vector sorted by entity address, then grip index, so lookup and
 * duplicate checks are one binary search. The order follows memory addresses and therefore can
 * differ between runs.
 */
#include "core/SortedGripArray.h"

#include "core/SortedSearch.h"

#include <algorithm>
#include <functional>

int CSortedGripArray::Find(const CTLXCurve* entity, int gripIndex, int& found) const
{
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    const std::less<const CTLXCurve*> before;
    return SortedSearch(GetSize(), [&](int i) {
        const CGripRecord& grip = m_grips[i];
        if (entity != grip.entity)
            return before(entity, grip.entity) ? -1 : 1;
        return gripIndex < grip.gripIndex ? -1 : (gripIndex > grip.gripIndex ? 1 : 0);
    }, found);
}

int CSortedGripArray::InsertSorted(CTLXCurve* entity, int gripIndex, const CPoint2D& point)
{
    int found = 0;
    const int index = Find(entity, gripIndex, found);
    if (found)
        return -1;
    m_grips.insert(m_grips.begin() + index, CGripRecord{entity, gripIndex, point});
    return index;
}

void CSortedGripArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_grips.erase(m_grips.begin() + index);
}

void CSortedGripArray::RemoveEntity(const CTLXCurve* entity)
{
    // Compares addresses only and never dereferences the entity.
    std::erase_if(m_grips, [entity](const CGripRecord& grip) { return grip.entity == entity; });
}
