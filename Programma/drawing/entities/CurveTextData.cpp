#include "drawing/entities/CurveTextData.h"

#include "core/SlotPool.h"

namespace {

constexpr std::size_t kRecordsPerBlock = 256;

}  // namespace

// Never destroyed: texts of static drawings may be freed after it.
CSlotPool& CCurveTextData::Slots()
{
    static CSlotPool* const slots = new CSlotPool(sizeof(CCurveTextData), kRecordsPerBlock);
    return *slots;
}

// Records of kinds derived from this one are of other sizes and take the
// global heap.
void* CCurveTextData::operator new(std::size_t size)
{
    return size == sizeof(CCurveTextData) ? Slots().Take() : ::operator new(size);
}

void CCurveTextData::operator delete(void* record, std::size_t size)
{
    if (size == sizeof(CCurveTextData))
        Slots().Give(record);
    else
        ::operator delete(record);
}
