#include "wing/model/Pannelli.h"
#include "wing/model/IdLookup.h"

#include "wing/model/WingProject.h"

#include <algorithm>
#include <cmath>

int32_t CPannelli::GetMaxId() const { return MaxIdIn(*this); }

int CPannelli::FindIndexById(int32_t id) const { return IndexOfIdIn(*this, id); }

CPannello* CPannelli::GetById(int32_t id) const
{
    return GetItem(FindIndexById(id));
}

int CPannelli::FindIndex(const CPannello* panel) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == panel)
            return i;
    }
    return -1;
}

CPannello* CPannelli::Adopt(std::unique_ptr<CPannello> panel, int index)
{
    panel->m_Id = GetMaxId() + 1;
    panel->SetOwner(this);
    CPannello* added = panel.get();
    InsertAt(index, std::move(panel));
    return added;
}

CPannello* CPannelli::AddNew()
{
    return Adopt(std::make_unique<CPannello>(), GetSize());
}

CPannello* CPannelli::InsertNew(int index)
{
    return Adopt(std::make_unique<CPannello>(), index);
}

CPannello* CPannelli::GetLast() const
{
    return GetItem(GetSize() - 1);
}

int CPannelli::GetLastRibbedIndex() const
{
    const int count = GetSize();
    if (count == 0)
        return -1;
    if (!GetAt(count - 1)->IsWingTip())
        return count - 1;
    if (count < 2 || GetAt(count - 2)->IsWingTip())
        return -1;
    return count - 2;
}

CPannello* CPannelli::GetLastRibbedPanel() const
{
    return GetItem(GetLastRibbedIndex());
}

CString CPannelli::GetPanelName(int index) const
{
    const CPannello* panel = GetItem(index);
    if (!panel)
        return "X";
    CString name = CString::Formatted("%c", 'A' + index);
    if (panel->IsWingTip())
        name += "T";
    return name;
}

int CPannelli::GetSectionPointCount(int numPuntiProfilo) const
{
    double longest = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        const CPannello* panel = GetAt(i);
        if (panel->IsWingTip())
            continue;
        for (double chord : {panel->m_RootChordMM, panel->m_TipChordMM}) {
            if (std::isfinite(chord))
                longest = std::max(longest, chord);
        }
    }
    const int fromChord = static_cast<int>(std::min(longest, double(kMaxSectionPoints)));
    int count = std::clamp(std::max(fromChord, numPuntiProfilo), 2, kMaxSectionPoints);
    if (count % 2 != 0)
        ++count;
    return count;
}

bool CPannelli::IsWingTip(int panel) const
{
    const CPannello* item = GetItem(panel);
    return item && item->IsWingTip();
}

int32_t CPannelli::GetPanelId(int panel) const
{
    const CPannello* item = GetItem(panel);
    return item ? item->GetId() : -1;
}

int CPannelli::GetRibCount(int panel) const
{
    const CPannello* item = GetItem(panel);
    return item ? item->m_Centine.GetSize() : 0;
}

int32_t CPannelli::GetRibId(int panel, int rib) const
{
    const CPannello* item = GetItem(panel);
    const CCentina* found = item ? item->m_Centine.GetItem(rib) : nullptr;
    return found ? found->GetId() : -1;
}

int CPannelli::GetAngledRibCount(int panel) const
{
    const CPannello* item = GetItem(panel);
    return item ? item->m_CentineAngled.GetSize() : 0;
}

int32_t CPannelli::GetAngledRibId(int panel, int rib) const
{
    const CPannello* item = GetItem(panel);
    const CCentinaAngled* found = item ? item->m_CentineAngled.GetItem(rib) : nullptr;
    return found ? found->GetId() : -1;
}

bool CPannelli::IsSolidWing() const
{
    return m_pProject && m_pProject->IsAlaATavoletta();
}
