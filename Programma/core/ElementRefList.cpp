/*
 * Keeps a list of owned panel and rib references in step with the wing. The two update passes hand
 * each entry to the reference's own update and ignore its result, so a single reference that could
 * not be updated goes unreported. The two lookups scan from the front for an entry in which both
 * halves of the pair match.
 */
#include "core/ElementRefList.h"

#include "core/WingElementIndex.h"

CElementRefList& CElementRefList::operator=(const CElementRefList& other)
{
    Copy(other);
    return *this;
}

CElementRef* CElementRefList::AddNew()
{
    return GetAt(CPtrArrayEx<CElementRef>::Add(std::make_unique<CElementRef>()));
}

int CElementRefList::Add(const CElementRef& ref)
{
    return CPtrArrayEx<CElementRef>::Add(std::make_unique<CElementRef>(ref));
}

void CElementRefList::Copy(const CElementRefList& other)
{
    if (&other == this)
        return;
    // With the same list on both sides this would empty the source too, hence the test above.
    RemoveAll();
    for (int i = 0; i < other.GetSize(); ++i)
        Add(*other.GetAt(i));
}

int CElementRefList::UpdateAllKeys(const IWingElementIndex* panels)
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->UpdateKeys(panels);
    return 1;
}

int CElementRefList::UpdateAllIndices(const IWingElementIndex* panels)
{
    if (!panels || panels->GetPanelCount() == 0)
        return 0;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->UpdateIndices(panels);
    return 1;
}

int CElementRefList::ContainsIndex(int elementIndex, int subElementIndex) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->m_ElementIndex == elementIndex && GetAt(i)->m_SubElementIndex == subElementIndex)
            return 1;
    return 0;
}

int CElementRefList::ContainsKey(int elementKey, int subElementKey) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->m_ElementKey == elementKey && GetAt(i)->m_SubElementKey == subElementKey)
            return 1;
    return 0;
}
