/*
 * Keeps the half wing's panels as an ordered list whose geometry runs in a chain from the root
 * outwards: a panel starts at the station, chord and trailing edge where the one before it ends.
 * UpdateStations rebuilds that chain, and Load runs it ahead of the outlines and ribs; after other
 * changes to lengths or chords the caller has to. The totals and checks then read what the panels
 * hold. Lookups answer 0, false or -1 for a panel or rib that is not there, and work on ribs uses
 * GetLastRibbedIndex to leave out the wing tip.
 */
#include "wing/model/Pannelli.h"
#include "wing/model/IdLookup.h"
#include "wing/model/StoredFields.h"

#include "wing/model/WingProject.h"

#include "core/IniFile.h"

#include <algorithm>
#include <cmath>

namespace {

// A tilt beyond this cuts the rib on its tilted set.
constexpr double kTiltedRib = 1e-7;

constexpr const char* kListSection = "Pannelli";

// The list's own key, stored after its panels.
template <class List, class Visit>
void VisitListKeys(List& list, Visit&& v)
{
    // Load visits this with a reader and Save with a writer, so a key added here is read and
    // written under the same name.
    v(StoredFields::Flag("BT_APPLIED_TO_ALL_PANELS"), list.m_BT_APPLIED_TO_ALL_PANELS);
}

} // namespace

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

// Both ways of adding a panel end here. The id is taken before the panel joins the list, so its
// own id plays no part, and the raw pointer is fetched before the move empties the unique_ptr.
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

// Looks at the last two panels only, relying on the wing tip being last: three panels ending in a
// tip give 1, while a lone tip or two tips at the end give -1.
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
    // Index 1 gives "B"; a wing tip at index 3 gives "DT".
    CString name = CString::Formatted("%c", 'A' + index);
    if (panel->IsWingTip())
        name += "T";
    return name;
}

// Allows about one point per millimetre of chord: a longest chord of 181.9 mm with 100 points
// wanted gives 181, then 182 once made even.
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
    // The bound is applied while the chord is still a double, since converting a value too large
    // for an int is undefined.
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

int CPannelli::Load(CIniFile& ini, const char* folder)
{
    const int count = ini.GetInt(kListSection, "Num", 0);
    // Checked before the list is emptied, so a refused count costs none of the present panels. A
    // count of 0 is accepted and leaves the list empty.
    if (count < 0 || count > kMaxStoredPanels)
        return 0;
    RemoveAll();
    for (int i = 0; i < count; ++i)
        AddNew()->Load(ini, i, folder);
    VisitListKeys(*this, StoredFields::Reader(ini, kListSection));
    // UpdateStations goes first because it also writes the chords into the panels. It is told to
    // keep the length, so loading does not replace the project's own with the panels' sum.
    if (!m_pProject || m_pProject->IsFullLoad()) {
        UpdateStations(true);
        UpdatePlanformOutlines();
        RebuildRibs();
    }
    return 1;
}

void CPannelli::Save(CIniFile& ini, const char* folder)
{
    ini.WriteInt(kListSection, "Num", GetSize());
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Save(ini, i, folder);
    VisitListKeys(*this, StoredFields::Writer(ini, kListSection));
}

// Has to run from the root outwards, as a panel copies its start from the finished end of the one
// before. Lengths of 400 and 250 mm give stations 0 to 400 and 400 to 650.
bool CPannelli::UpdateStations(bool keepLength)
{
    double total = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        CPannello* panel = GetAt(i);
        if (i == 0) {
            panel->m_RootStationMM = 0.0;
            panel->m_yTEInizioMM = 0.0;
            if (m_pProject)
                panel->m_RootChordMM = m_pProject->GetCordaRootMM();
        } else {
            const CPannello* previous = GetAt(i - 1);
            panel->m_RootStationMM = previous->m_TipStationMM;
            panel->m_RootChordMM = previous->m_TipChordMM;
            panel->m_yTEInizioMM = previous->m_yTEFineMM;
        }
        panel->m_TipStationMM = panel->m_RootStationMM + panel->m_LunghezzaMM;
        panel->m_yLEInizioMM = panel->m_yTEInizioMM + panel->m_RootChordMM;
        // The tip chord follows from the two edge positions at the tip; a value set directly is
        // overwritten here.
        panel->m_TipChordMM = panel->m_yLEFineMM - panel->m_yTEFineMM;
        total += panel->m_LunghezzaMM;
    }
    if (m_pProject) {
        if (!keepLength && std::fabs(total - m_pProject->GetLunghezzaMM()) > 0.1)
            m_pProject->SetLunghezzaMM(total);
        m_pProject->SetPanelCount(GetSize());
    }
    return true;
}

double CPannelli::GetTotalPlanformArea() const
{
    double area = 0.0;
    for (int i = 0; i < GetSize(); ++i)
        area += GetAt(i)->m_PlanformAreaMMQ;
    return area;
}

bool CPannelli::CheckPlanformOutlines(int& badIndex) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_PlanformOutline.GetKind() != CTLXCurve::kRegion) {
            badIndex = i;
            return false;
        }
    }
    return true;
}

bool CPannelli::HasEndAirfoils() const
{
    // A solid wing passes even with no airfoils named, which lets ApplyAirfoils go on with one
    // that uses none.
    if (IsSolidWing())
        return true;
    const CPannello* first = GetItem(0);
    const CPannello* last = GetLastRibbedPanel();
    return first && last && !first->m_ProfiloInizio.m_name.IsEmpty() && !last->m_ProfiloFine.m_name.IsEmpty();
}

bool CPannelli::CheckLastPanelDihedral() const
{
    const CPannello* last = GetLastRibbedPanel();
    return last && last->m_DiedroTipo != 2;
}

bool CPannelli::CheckRootWashout() const
{
    const CPannello* first = GetItem(0);
    return first && !first->IsWingTip() && first->m_WashoutTipoInizio == 0;
}

bool CPannelli::CheckTipWashout() const
{
    const CPannello* last = GetLastRibbedPanel();
    return last && last->m_WashoutTipoFine == 0;
}

int CPannelli::GetTotalRibCount() const
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i)
        count += GetAt(i)->m_Centine.GetSize();
    return count;
}

int CPannelli::GetTotalAuxiliaryRibCount() const
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i)
        count += GetAt(i)->m_CentineAux.GetSize();
    return count;
}

bool CPannelli::RebuildRibs()
{
    bool all = true;
    // The call stands left of && so that a panel's ribs are rebuilt even after an earlier panel
    // failed.
    for (int i = 0; i < GetSize(); ++i)
        all = GetAt(i)->m_Centine.RebuildRibs(i) && all;
    return all;
}

void CPannelli::UpdatePlanformOutlines()
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->BuildPlanformOutline();
}

void CPannelli::ResetOutlinesToStraight()
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->SetStraightOutlines();
    if (m_pProject)
        m_pProject->SetOutlinesReset(1);
}

// Reads the applied tilts, so it has to follow whatever sets them; a rib that is upright again has
// its set put back to 0.
void CPannelli::PrepareTiltedRibCuts()
{
    for (int i = 0; i <= GetLastRibbedIndex(); ++i) {
        CPannello& panel = *GetAt(i);
        for (int j = 0; j < panel.m_Centine.GetSize(); ++j) {
            CRibSection& section = panel.m_Centine.GetAt(j)->m_Section;
            if (std::fabs(section.m_AngleVertApplicato) > kTiltedRib)
                section.PrepareElementCuts(panel, i, j);
            else
                section.m_TiltedSet = 0;
        }
    }
}
