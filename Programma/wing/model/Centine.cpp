#include "wing/model/Centine.h"

#include "wing/model/Pannelli.h"
#include "wing/model/Pannello.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

int32_t CCentine::GetMaxId() const
{
    int32_t id = 0;
    for (int i = 0; i < GetSize(); ++i)
        id = std::max(id, GetAt(i)->GetId());
    return id;
}

int CCentine::FindIndexById(int32_t id) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->GetId() == id)
            return i;
    }
    return -1;
}

CCentina* CCentine::GetById(int32_t id) const
{
    return GetItem(FindIndexById(id));
}

CCentina* CCentine::Adopt(int index)
{
    auto rib = std::make_unique<CCentina>();
    rib->SetId(GetMaxId() + 1);
    rib->SetOwner(this);
    CCentina* added = rib.get();
    InsertAt(index, std::move(rib));
    return added;
}

CCentina* CCentine::AddNew()
{
    return Adopt(GetSize());
}

CCentina* CCentine::InsertNew(int index)
{
    return Adopt(index);
}

void CCentine::RemoveById(int32_t id)
{
    RemoveAndDelete(FindIndexById(id));
}

void CCentine::SortByPosition()
{
    // A stable sort keeps equal positions in list order; a position that is
    // not a number goes last.
    auto key = [this](int i) {
        const double p = GetAt(i)->m_PosizioneDefPerc;
        return std::isnan(p) ? std::numeric_limits<double>::infinity() : p;
    };
    std::vector<int> from(static_cast<size_t>(GetSize()));
    std::iota(from.begin(), from.end(), 0);
    std::stable_sort(from.begin(), from.end(), [&key](int a, int b) { return key(a) < key(b); });
    std::vector<int> slots(from.size());
    std::iota(slots.begin(), slots.end(), 0);
    Rearrange(slots, from);
}

CString CCentine::GetRibName(int panelIndex, int ribIndex) const
{
    const CPannelli* panels = m_pOwner ? m_pOwner->GetOwner() : nullptr;
    if (!panels || !GetItem(ribIndex))
        return "X";
    return CString::Formatted("%s-%i", panels->GetPanelName(panelIndex).c_str(), ribIndex + 1);
}
