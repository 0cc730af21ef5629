#pragma once

#include "core/ElementRef.h"
#include "core/PtrArray.h"

// An owning list of element references, in insertion order.
class CElementRefList : public CPtrArrayEx<CElementRef>
{
public:
    CElementRefList() = default;
    CElementRefList(const CElementRefList& other) : CPtrArrayEx<CElementRef>() { Copy(other); }
    CElementRefList& operator=(const CElementRefList& other);

    // Appends a reference with the defaults and returns it.
    CElementRef* AddNew();
    // Appends a copy and returns its index.
    int Add(const CElementRef& ref);
    // Replaces the references by copies of the other's; copying a list onto
    // itself changes nothing.
    void Copy(const CElementRefList& other);

    int UpdateAllKeys(const IWingElementIndex* panels);
    int UpdateAllIndices(const IWingElementIndex* panels);
    int ContainsIndex(int elementIndex, int subElementIndex) const;
    int ContainsKey(int elementKey, int subElementKey) const;
};
