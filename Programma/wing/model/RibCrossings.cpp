/*
 * Keeps a rib's crossings in a list that owns its records and is searched from the front by key,
 * so the first match wins. Storing overwrites the record found or appends a new one, and the
 * lookups rely on GetItem giving null for index -1.
 */
#include "wing/model/RibCrossings.h"

#include <memory>

CRibCrossings& CRibCrossings::operator=(const CRibCrossings& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

int CRibCrossings::SetForKey(const CRibCrossing& record, int32_t key)
{
    CRibCrossing* target = GetByKey(key);
    if (!target)
        target = AddNew();
    *target = record;
    // Must follow the copy, which brings the record's own key along.
    target->m_Key = key;
    return 1;
}

int CRibCrossings::GetForKey(CRibCrossing& out, int32_t key) const
{
    const CRibCrossing* found = GetByKey(key);
    if (!found)
        return 0;
    out = *found;
    return 1;
}

CRibCrossing* CRibCrossings::GetByKey(int32_t key) const
{
    return GetItem(FindIndexByKey(key));
}

int CRibCrossings::FindIndexByKey(int32_t key) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_Key == key)
            return i;
    }
    return -1;
}

CRibCrossing* CRibCrossings::AddNew()
{
    return GetAt(Add(std::make_unique<CRibCrossing>()));
}

void CRibCrossings::CopyFrom(const CRibCrossings& other)
{
    // Without this test DeleteAll would empty the source before it is copied.
    if (this == &other)
        return;
    DeleteAll();
    for (int i = 0; i < other.GetSize(); ++i)
        Add(std::make_unique<CRibCrossing>(*other.GetAt(i)));
}
