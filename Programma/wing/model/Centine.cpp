/*
 * Keeps a panel's ribs in list order: it stores them, copies them between lists and runs the build
 * steps over each one. New ribs come through Adopt, which gives them an Id, this list as owner and
 * the panel for their section, so the list's owner has to be set before ribs are added. For
 * lofting, BuildAuxiliaryRibs fills the gaps between the real ribs with zero-thickness ones, using
 * InsertEvenly and InsertAuxiliaryRib. The batch steps carry on after a rib fails and return 0 at
 * the end.
 */
#include "wing/model/Centine.h"
#include "wing/model/IdLookup.h"

#include "wing/model/Pannelli.h"
#include "wing/model/Pannello.h"
#include "wing/model/WingProject.h"
#include "wing/model/WingStrings.h"
#include "wing/model/ProgressSteps.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "core/IniFile.h"
#include "core/Tolerances.h"

#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr const char* kCountKey = "Num";

CString ListSection(const char* panelSection)
{
    return CString(panelSection ? panelSection : "") + "_Centine";
}

// A line, or a polyline of at most one span that is not an arc.
bool IsStraight(const CTLXCurve& curve)
{
    if (curve.GetKind() == CTLXCurve::kLine)
        return true;
    if (curve.GetKind() != CTLXCurve::kPolyline || curve.GetSegmentCount() > 1)
        return false;
    CLineArc span;
    // A polyline whose first span cannot be read counts as straight too.
    return !curve.GetSegment(span, 0, false) || !span.IsArc();
}


} // namespace

int CCentine::Load(CIniFile& ini, const char* panelSection)
{
    const int count = ini.GetInt(ListSection(panelSection), kCountKey, 0);
    // The count is checked before RemoveAll, because after that the old ribs could not be kept.
    if (count < 0 || count > kMaxStoredRibs)
        return 0;
    RemoveAll();
    Reserve(count);
    for (int i = 0; i < count; ++i)
        AddNew()->Load(ini, panelSection, i);
    return 1;
}

void CCentine::Save(CIniFile& ini, const char* panelSection)
{
    ini.WriteInt(ListSection(panelSection), kCountKey, GetSize());
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Save(ini, panelSection, i);
}

int32_t CCentine::GetMaxId() const { return MaxIdIn(*this); }

int CCentine::FindIndexById(int32_t id) const { return IndexOfIdIn(*this, id); }

CCentina* CCentine::GetById(int32_t id) const
{
    return GetItem(FindIndexById(id));
}

CCentina* CCentine::Adopt(int index)
{
    auto rib = std::make_unique<CCentina>();
    // The Id is drawn while the new rib is still outside the list, so its own unset Id plays no
    // part in the search.
    rib->SetId(NextIdIn(*this));
    rib->SetOwner(this);
    rib->m_Section.SetPanel(m_pOwner);
    // The plain pointer is taken before the move, which leaves the unique_ptr null.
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
        // Comparisons with a value that is not a number are always false, which would break the
        // strict ordering that stable_sort relies on; infinity keeps it intact.
        const double p = GetAt(i)->m_PosizioneDefPerc;
        return std::isnan(p) ? std::numeric_limits<double>::infinity() : p;
    };
    std::vector<int> from(static_cast<size_t>(GetSize()));
    std::iota(from.begin(), from.end(), 0);
    // Afterwards from[i] is the old index of the rib that belongs at place i: positions 0.5, 0.1,
    // 0.3 give 1, 2, 0.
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

void CCentine::CopyFrom(const CCentine& other)
{
    if (&other == this)
        return;
    RemoveAll();
    // The owner changes before the loop because Adopt passes m_pOwner to each new rib's section.
    m_pOwner = other.m_pOwner;
    for (int i = 0; i < other.GetSize(); ++i)
        AddNew()->CopyFrom(*other.GetAt(i));
}

void CCentine::CopyPlacementFrom(const CCentine& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetSize(); ++i) {
        const CCentina& source = *other.GetAt(i);
        CCentina& rib = *AddNew();
        // Replaces the Id that AddNew has just given, so a copy can be matched to its source by
        // Id.
        rib.SetId(source.GetId());
        rib.m_PosizioneDefPerc = source.m_PosizioneDefPerc;
        rib.m_SpessoreMM = source.m_SpessoreMM;
        const CRibSection& from = source.m_Section;
        CRibSection& to = rib.m_Section;
        to.m_HALF_RIB = from.m_HALF_RIB;
        to.m_ModoHalfRib = from.m_ModoHalfRib;
        to.m_HalfRibLenMM = from.m_HalfRibLenMM;
        to.m_HalfRibLenPerc = from.m_HalfRibLenPerc;
        to.m_APPLY_ANGLE_VERT = from.m_APPLY_ANGLE_VERT;
        to.m_AngleVertDialog = from.m_AngleVertDialog;
        to.m_AngleVertApplicato = from.m_AngleVertApplicato;
        to.m_AffectingTypes = from.m_AffectingTypes;
        to.m_PHANTOM = from.m_PHANTOM;
        rib.m_BT_APPLY_TO_THIS_RIB = source.m_BT_APPLY_TO_THIS_RIB;
        // Both flags are put back after CopyBuildingTabSettings, so they keep the values of a new
        // rib whatever that call copies.
        const int front = rib.m_BT_APPLY_FRONT_TO_THIS_RIB;
        const int rear = rib.m_BT_APPLY_REAR_TO_THIS_RIB;
        rib.CopyBuildingTabSettings(source);
        rib.m_BT_APPLY_FRONT_TO_THIS_RIB = front;
        rib.m_BT_APPLY_REAR_TO_THIS_RIB = rear;
        rib.m_RibAlleggs.Assign(source.m_RibAlleggs);
        rib.m_Material = source.m_Material;
    }
}

// Only an empty list is filled. With 0 ribs against 3, three are added and the copy goes ahead;
// with 5 against 3, nothing changes and the callers copy nothing.
bool CCentine::MatchCount(const CCentine& other)
{
    if (IsEmpty()) {
        for (int i = 0; i < other.GetSize(); ++i)
            AddNew();
    }
    return GetSize() == other.GetSize();
}

void CCentine::CopyHoleSettingsFrom(const CCentine& other)
{
    if (&other == this || !MatchCount(other))
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->m_RibAlleggs.Assign(other.GetAt(i)->m_RibAlleggs);
}

void CCentine::CopyBuildingTabsFrom(const CCentine& other)
{
    if (&other == this || !MatchCount(other))
        return;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->CopyBuildingTabSettings(*other.GetAt(i));
}

int CCentine::ApplyLighteningHoles(int panelIndex, bool showProgress)
{
    // The text is made only to be shown.
    const CString text = showProgress ? CString::Formatted(LoadWingString(IDS_PANEL_APPLYING_RIB_HOLES).c_str(),
                                                           'A' + panelIndex)
                                      : CString();
    ProgressSteps progress(showProgress, 2 * GetSize(), text);
    int result = 1;
    for (int i = 0; i < GetSize(); ++i) {
        CCentina& rib = *GetAt(i);
        // The call stands inside the &= expression, so it runs even when result is already 0.
        // Reducing the answer to 1 or 0 matters because a bitwise 1 & 2 would be 0.
        result &= rib.ApplyLighteningHoles() ? 1 : 0;
        progress.Step();
        result &= rib.m_Section.ApplyRibHoles(rib.m_RibAlleggs) ? 1 : 0;
        progress.Step();
    }
    return result;
}

int CCentine::BuildWashoutViews(int)
{
    int result = 1;
    for (int i = 0; i < GetSize(); ++i)
        result &= GetAt(i)->BuildWashoutViews() ? 1 : 0;
    return result;
}

int CCentine::ApplyBuildingTabs(int panelIndex, bool showProgress)
{
    const CString text = CString::Formatted(LoadWingString(IDS_PANEL_APPLYING_BUILDING_TABS).c_str(), 'A' + panelIndex);
    ProgressSteps progress(showProgress, GetSize(), text);
    int result = 1;
    for (int i = 0; i < GetSize(); ++i) {
        result &= GetAt(i)->BuildBuildingTabs() ? 1 : 0;
        progress.Step();
    }
    return result;
}

void CCentine::BuildAuxiliaryRibs(double spacingFactor, bool odd)
{
    // The flags are gathered first and the ribs removed in one go, since removing inside the loop
    // would shift the indexes still to be visited.
    std::vector<char> auxiliary(static_cast<size_t>(GetSize()));
    for (int i = 0; i < GetSize(); ++i)
        auxiliary[i] = GetAt(i)->m_IsAuxiliary != 0;
    RemoveAndDeleteFlagged(auxiliary);

    const CPannello* panel = m_pOwner;
    if (!panel)
        return;
    const double length = panel->m_LunghezzaMM;
    // With straight edges and a twist difference under 0.04, the two end ribs are enough. A
    // difference that is not a number fails the test and takes the longer path.
    if (IsStraight(panel->m_CurvaLE) && IsStraight(panel->m_CurvaTE) &&
        std::fabs(panel->m_WashoutAngoloFine - panel->m_WashoutAngoloInizio) < 0.04) {
        InsertAuxiliaryRib(0.0);
        InsertAuxiliaryRib(length);
        return;
    }
    // Without ribs there are no stations, and front() and back() below need at least one.
    if (IsEmpty())
        return;

    const IWingProject* project = panel->GetProject();
    const double halfWing = project ? project->GetLunghezzaMM() : 1000.0;
    // Counts the panel's own ribs, not this list's. The minimum of 2 keeps the division below away
    // from zero.
    const int ribbed = std::max(panel->m_Centine.GetSize(), 2);
    // The smaller limit wins. With 5 ribs on a length of 1000, a third of the average gap is 83.3;
    // a factor of 0.02 on a half wing of 3000 gives 60, so 60 is used.
    const double spacing = std::min(spacingFactor * halfWing, length / (ribbed - 1) / 3.0);

    // The stations are copied before anything is inserted, because each new rib shifts the indexes
    // and would otherwise become a gap boundary itself.
    std::vector<double> stations;
    for (int i = 0; i < GetSize(); ++i)
        stations.push_back(GetAt(i)->m_SectionStationMM);
    InsertAuxiliaryRib(0.0);
    InsertEvenly(spacing, 0.0, stations.front(), odd);
    for (size_t i = 1; i < stations.size(); ++i)
        InsertEvenly(spacing, stations[i - 1], stations[i], odd);
    InsertEvenly(spacing, stations.back(), length, odd);
    InsertAuxiliaryRib(length);
}

int CCentine::InsertEvenly(double spacing, double a, double b, bool odd)
{
    // A spacing that is not a positive number would never end the gap.
    if (!(spacing > 0.0) || !std::isfinite(b - a) || b - a < spacing)
        return 0;
    const double ratio = std::fabs((b - a) / spacing);
    // The ratio is capped while still a double, since converting one too large for an int is
    // undefined.
    int count = static_cast<int>(std::min(ratio, double(kMaxLoftRibs)));
    // An odd count puts a rib in the middle of the gap. A gap of 250 at spacing 60 gives 4, raised
    // to 5, so the ribs stand 250 / 6 = 41.7 apart.
    if (odd && count > 0 && count % 2 == 0)
        ++count;
    for (int i = 1; i <= count; ++i)
        InsertAuxiliaryRib(a + i * (b - a) / (count + 1));
    return count;
}

void CCentine::InsertAuxiliaryRib(double stationMM)
{
    if (!std::isfinite(stationMM) || GetSize() >= kMaxLoftRibs)
        return;
    // The list size doubles as the mark for "no later rib found", which also makes the new rib go
    // last.
    int index = GetSize();
    for (int i = 0; i < GetSize(); ++i) {
        const CCentina& rib = *GetAt(i);
        // A rib without thickness still holds its own station.
        if (std::fabs(stationMM - rib.m_SectionStationMM) < std::max(rib.m_SpessoreMM, kLengthTolMm))
            return;
        // Only the first rib beyond the station sets the index, which keeps a list in station
        // order sorted. The loop still runs on, because a later rib may be close enough to refuse
        // the new one.
        if (index == GetSize() && rib.m_SectionStationMM > stationMM)
            index = i;
    }
    CCentina& rib = *InsertNew(index);
    rib.m_IsAuxiliary = 1;
    rib.m_PositionMM = rib.m_SectionStationMM = stationMM;
    rib.m_SpessoreMM = 0.0;
    const double length = m_pOwner ? m_pOwner->m_LunghezzaMM : 0.0;
    // The position is a fraction of the panel length: station 250 on 1000 gives 0.25. A missing
    // panel or a length near zero gives 0 instead of a division by zero.
    rib.m_PosizioneDefPerc = length >= kLengthTolMm ? stationMM / length : 0.0;
    rib.m_Section.m_HALF_RIB = 0;
    rib.m_Section.m_APPLY_ANGLE_VERT = 0;
    rib.m_Section.m_AngleVertDialog = 0.0;
    rib.m_Section.m_AngleVertApplicato = 0.0;
    rib.ComputePlanformGeometry();
}

int CCentine::RebuildRibs(int panelIndex)
{
    int result = 1;
    for (int i = 0; i < GetSize(); ++i) {
        CCentina& rib = *GetAt(i);
        if (!rib.ComputeShape(panelIndex))
            result = 0;
        // The label follows the place in the list, not the Id, so after an insertion or a sort
        // this has to run again. A rib whose shape failed is still named.
        rib.m_Name = CCentina::FormatLabel(panelIndex, i);
    }
    return result;
}
