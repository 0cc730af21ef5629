#include "wing/model/CentineAngled.h"

#include <algorithm>
#include <memory>

int32_t CCentineAngled::GetMaxId() const
{
    int32_t id = 0;
    for (int i = 0; i < GetSize(); ++i)
        id = std::max(id, GetAt(i)->GetId());
    return id;
}

int CCentineAngled::FindIndexById(int32_t id) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->GetId() == id)
            return i;
    }
    return -1;
}

CCentinaAngled* CCentineAngled::GetById(int32_t id) const
{
    return GetItem(FindIndexById(id));
}

CCentinaAngled* CCentineAngled::AddNew()
{
    auto rib = std::make_unique<CCentinaAngled>();
    rib->SetId(GetMaxId() + 1);
    rib->SetOwner(this);
    CCentinaAngled* added = rib.get();
    Add(std::move(rib));
    return added;
}

void CCentineAngled::RemoveLast()
{
    RemoveAndDelete(GetSize() - 1);
}

void CCentineAngled::RemoveById(int32_t id)
{
    RemoveAndDelete(FindIndexById(id));
}
