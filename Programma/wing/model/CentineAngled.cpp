/*
 * Keeps a panel's angled ribs and drives their building, from stored settings to finished ribs
 * with slots and holes. UpdateSpans has each rib compute its ends, CreateRibs builds the ribs and
 * then fits their crossings, and ApplyLighteningHoles cuts the holes. Two kinds of flag decide
 * whether CreateRibs has work: m_Dirty for the list as a whole and m_NeedsBuild on each rib. Load
 * raises m_Dirty, so freshly read ribs get their crossings at the next CreateRibs.
 */
#include "wing/model/CentineAngled.h"
#include "wing/model/IdLookup.h"

#include "wing/model/Pannelli.h"
#include "wing/model/Pannello.h"
#include "wing/model/ProgressSteps.h"
#include "wing/model/WingStrings.h"

#include "core/IniFile.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kCountKey = "Num";

CString ListSection(const char* panelSection)
{
    return CString(panelSection ? panelSection : "") + "_CentineAngled";
}

} // namespace

int32_t CCentineAngled::GetMaxId() const { return MaxIdIn(*this); }

int CCentineAngled::FindIndexById(int32_t id) const { return IndexOfIdIn(*this, id); }

CCentinaAngled* CCentineAngled::GetById(int32_t id) const
{
    return GetItem(FindIndexById(id));
}

CCentinaAngled* CCentineAngled::AddNew()
{
    auto rib = std::make_unique<CCentinaAngled>();
    // The Id comes from the ribs already listed, so it is set before Add.
    rib->SetId(NextIdIn(*this));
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

void CCentineAngled::CopyFrom(const CCentineAngled& other)
{
    if (&other == this)
        return;
    // The self-copy test above has to come first, as this would empty the source as well.
    RemoveAll();
    for (int i = 0; i < other.GetSize(); ++i)
        AddNew()->CopySettingsFrom(*other.GetAt(i));
}

void CCentineAngled::CopyHoleSettingsFrom(const CCentineAngled& other)
{
    if (&other == this)
        return;
    if (IsEmpty()) {
        for (int i = 0; i < other.GetSize(); ++i)
            AddNew();
    }
    // An empty list has just been filled to match, so only a list that already held another number
    // of ribs stops here, unchanged.
    if (GetSize() != other.GetSize())
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->m_RibAlleggs.Assign(other.GetAt(i)->m_RibAlleggs);
}

void CCentineAngled::Save(CIniFile& ini, const char* panelSection)
{
    ini.WriteInt(ListSection(panelSection), kCountKey, GetSize());
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Save(ini, i, panelSection);
}

int CCentineAngled::Load(CIniFile& ini, const char* panelSection)
{
    const int count = ini.GetInt(ListSection(panelSection), kCountKey, 0);
    if (count < 0 || count > kMaxStoredRibs)
        return 0;
    RemoveAll();
    Reserve(count);
    for (int i = 0; i < count; ++i)
        AddNew()->Load(ini, i, panelSection);
    m_Dirty = 1;
    return 1;
}

CString CCentineAngled::GetRibName(int panelIndex, int ribIndex) const
{
    const CPannelli* panels = m_pOwner ? m_pOwner->GetOwner() : nullptr;
    if (!panels || !GetItem(ribIndex))
        return "X";
    return CString::Formatted("%s-%ia", panels->GetPanelName(panelIndex).c_str(), ribIndex + 1);
}

CCentinaAngled* CCentineAngled::FindFrontmost(double& x) const
{
    x = 1e8;
    CCentinaAngled* frontmost = nullptr;
    for (int i = 0; i < GetSize(); ++i) {
        CCentinaAngled* rib = GetAt(i);
        // The ends may lie in either order along x, so both are compared. Ribs with ends 120 and
        // 80, then 90 and 200, give the first rib and 80.
        const double nearer = std::min(rib->m_FrontPoint.x, rib->m_RearPoint.x);
        // The strict comparison keeps the earlier rib when two share the same x.
        if (nearer < x) {
            x = nearer;
            frontmost = rib;
        }
    }
    return frontmost;
}

int CCentineAngled::UpdateSpans(int panelIndex)
{
    int result = 1;
    for (int i = 0; i < GetSize(); ++i)
        result &= GetAt(i)->ComputeEnds(m_pOwner, panelIndex, i) ? 1 : 0;
    return result;
}

int CCentineAngled::CreateRibs(int panelIndex, bool showProgress)
{
    if (IsEmpty())
        return 1;
    // One rib in need, or a changed list, is enough to call Build on the whole list; otherwise
    // nothing is touched and no progress is shown.
    bool due = m_Dirty != 0;
    for (int i = 0; i < GetSize() && !due; ++i)
        due = GetAt(i)->m_NeedsBuild != 0;
    if (!due)
        return 1;
    const CString text = CString::Formatted(LoadWingString(IDS_PANEL_CREATING_ANGLED_RIBS).c_str(), 'A' + panelIndex);
    ProgressSteps progress(showProgress, 2 * GetSize(), text);
    int result = 1;
    for (int i = 0; i < GetSize(); ++i) {
        result &= GetAt(i)->Build() ? 1 : 0;
        progress.Step();
    }
    // Crossings wait for a second pass because they involve several ribs, so each rib has had its
    // Build call by then. A rib that needed building in an unchanged list does not bring this pass
    // on.
    if (m_Dirty) {
        for (int i = 0; i < GetSize(); ++i)
            result &= GetAt(i)->ApplyRibCrossings(i) ? 1 : 0;
        m_Dirty = 0;
        progress.Step();
    }
    return result;
}

void CCentineAngled::SplitAtCrossing(int i, int j)
{
    CCentinaAngled& a = *GetAt(i);
    CCentinaAngled& b = *GetAt(j);
    CPoint2D hit;
    double distanceA = 0.0;
    double distanceB = 0.0;
    // Each rib must meet the other's line before either is cut, so a miss on one side leaves both
    // whole. Each call also fills the distance used for that rib's own slot.
    if (!a.CrossPlanLine(b.m_FrontPoint, b.m_RearPoint, hit, distanceA) ||
        !b.CrossPlanLine(a.m_FrontPoint, a.m_RearPoint, hit, distanceB))
        return;
    // With angles 30 and 10, a is slotted upwards and b downwards. Equal angles give a down and b
    // up, so the two directions stay opposite in that case too.
    const bool aSteeper = a.m_Angle > b.m_Angle;
    // Each rib follows its own split setting, so one may be slotted while the other stays whole.
    // The slot takes the other rib's thickness, since that is what passes through it.
    if (a.m_AffectingTypes.m_SplitAtAngledRibs)
        a.CutSlotAt(hit.x, distanceA, aSteeper ? CCentinaAngled::kSlotUp : CCentinaAngled::kSlotDown, b.m_SpessoreMM);
    if (b.m_AffectingTypes.m_SplitAtAngledRibs)
        b.CutSlotAt(hit.x, distanceB, aSteeper ? CCentinaAngled::kSlotDown : CCentinaAngled::kSlotUp, a.m_SpessoreMM);
}

int CCentineAngled::ApplyLighteningHoles(int panelIndex, bool showProgress)
{
    const CString text =
        CString::Formatted(LoadWingString(IDS_PANEL_APPLYING_ANGLED_RIB_HOLES).c_str(), 'A' + panelIndex);
    ProgressSteps progress(showProgress, 2 * GetSize(), text);
    int result = 1;
    for (int i = 0; i < GetSize(); ++i) {
        CCentinaAngled& rib = *GetAt(i);
        // Each rib's holes are applied before they are cut, and the cut is tried even if the first
        // step failed. Each of the two counts as one progress step.
        result &= rib.ApplyLighteningHoles() ? 1 : 0;
        progress.Step();
        result &= rib.CutLighteningHoles() ? 1 : 0;
        progress.Step();
    }
    return result;
}
