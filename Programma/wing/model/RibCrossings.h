#pragma once

#include "wing/model/RibCrossing.h"

#include "core/PtrArray.h"

#include <cstdint>

// The crossings a rib keeps, at most one per key when filled through
// SetForKey.
class CRibCrossings : public CPtrArrayEx<CRibCrossing>
{
public:
    CRibCrossings() = default;
    CRibCrossings(const CRibCrossings& other) : CPtrArrayEx<CRibCrossing>() { CopyFrom(other); }
    CRibCrossings& operator=(const CRibCrossings& other);

    // Stores a copy of the record under the key (the key argument wins);
    // always 1.
    int SetForKey(const CRibCrossing& record, int32_t key);
    // 1 and the record copied out; 0 and out untouched for an unknown key.
    int GetForKey(CRibCrossing& out, int32_t key) const;
    CRibCrossing* GetByKey(int32_t key) const;
    int FindIndexByKey(int32_t key) const;
    CRibCrossing* AddNew();
    void CopyFrom(const CRibCrossings& other);
    void DeleteAll() { RemoveAll(); }
};
