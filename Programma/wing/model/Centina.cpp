/*
 * Stores, copies and places one rib of a wing panel. Saving and loading run the same field
 * visitors, so key names, order and ranges stay in one place, and the tab settings are copied
 * through those visitors too. The rib reaches its panel and project through its owner pointer;
 * without a panel, positions stay unset and stations read 0. ComputePlanformGeometry turns the
 * section station into edge points, chord, rib length and edge angles, so the station and the
 * panel's edge curves must be in place before it runs.
 */
#include "wing/model/Centina.h"

#include "wing/model/Centine.h"
#include "wing/model/Pannello.h"
#include "wing/model/StoredFields.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/CurvePointAtX.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

constexpr double kMaxMM = StoredValues::kMaxLengthMM;

// Keys 13 to 25 of the stored rib, in their order: the tab overrides.
template <class Rib, class Visit>
void VisitTabFields(Rib& r, Visit&& v)
{
    using namespace StoredFields;
    v(Flag("BT_APPLY_TO_THIS_RIB"), r.m_BT_APPLY_TO_THIS_RIB);
    v(Flag("BT_APPLY_FRONT_TO_THIS_RIB"), r.m_BT_APPLY_FRONT_TO_THIS_RIB);
    v(Flag("BT_APPLY_REAR_TO_THIS_RIB"), r.m_BT_APPLY_REAR_TO_THIS_RIB);
    // Sizes start at 0, but the offsets below may be negative, to shift a tab either way.
    v(RealIn("BTFrontSizeMM", 0.0, kMaxMM), r.m_BTFrontSizeMM);
    v(RealIn("BTRearSizeMM", 0.0, kMaxMM), r.m_BTRearSizeMM);
    v(RealIn("BTFrontOffsetMM", -kMaxMM, kMaxMM), r.m_BTFrontOffsetMM);
    v(RealIn("BTRearOffsetMM", -kMaxMM, kMaxMM), r.m_BTRearOffsetMM);
    v(Flag("BTFrontOffsetType"), r.m_BTFrontOffsetType);
    v(Flag("BTRearOffsetType"), r.m_BTRearOffsetType);
    v(Flag("BT_FRONT_APPLY_EASYSNAP"), r.m_BT_FRONT_APPLY_EASYSNAP);
    v(Flag("BT_REAR_APPLY_EASYSNAP"), r.m_BT_REAR_APPLY_EASYSNAP);
    v(RealIn("BTFrontEasysnapPerc", 0.0, 1.0), r.m_BTFrontEasysnapPerc);
    v(RealIn("BTRearEasysnapPerc", 0.0, 1.0), r.m_BTRearEasysnapPerc);
}

// Into [-pi, pi]; an angle beyond any turn the curves can give is 0.
double WrappedAngle(double angle)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends as 0.
    if (!(std::fabs(angle) <= 1000.0))
        return 0.0;
    // For example 3.5 becomes 3.5 - 2 pi, about -2.783.
    WrapToRange(angle, -kPi, kPi);
    return angle;
}

// The tangent angle at the edge's point nearest the given one, turned by
// turn; 0 when there is no nearest point.
double EdgeAngle(CTLXCurve& edge, const CPoint2D& point, double turn)
{
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    // A failed search drops the turn as well, so the leading edge then gives 0 and not pi.
    return edge.GetNearestPointAndAngle(point.x, point.y, x, y, angle) ? angle + turn : 0.0;
}

} // namespace

void CCentina::CopyFrom(const CCentina& other)
{
    if (&other == this)
        return;
    m_PosizioneDefPerc = other.m_PosizioneDefPerc;
    m_SpessoreMM = other.m_SpessoreMM;
    m_RibAlleggs.Assign(other.m_RibAlleggs);
    // Covers the tab override fields of VisitTabFields; the tab results below are copied one by
    // one.
    CopyBuildingTabSettings(other);
    m_TabFootBoardMM = other.m_TabFootBoardMM;
    m_TabFootMM = other.m_TabFootMM;
    m_TabFootTiltedMM = other.m_TabFootTiltedMM;
    m_FrontTabMade = other.m_FrontTabMade;
    m_RearTabMade = other.m_RearTabMade;
    m_FrontTabStartX = other.m_FrontTabStartX;
    m_FrontTabEndX = other.m_FrontTabEndX;
    m_RearTabStartX = other.m_RearTabStartX;
    m_RearTabEndX = other.m_RearTabEndX;
    m_Material = other.m_Material;
    m_PositionMM = other.m_PositionMM;
    m_SectionStationMM = other.m_SectionStationMM;
    m_LEPoint = other.m_LEPoint;
    m_TEPoint = other.m_TEPoint;
    m_LEAngle = other.m_LEAngle;
    m_TEAngle = other.m_TEAngle;
    m_CosLE = other.m_CosLE;
    m_CosTE = other.m_CosTE;
    m_SinLE = other.m_SinLE;
    m_SinTE = other.m_SinTE;
    m_MixedAngle = other.m_MixedAngle;
    m_TabFootPoints = other.m_TabFootPoints;
    m_Section.CopyFrom(other.m_Section);
    m_Name = other.m_Name;
    m_Aux3DPoints.Copy(other.m_Aux3DPoints);
    for (int i = 0; i < 4; ++i)
        m_AuxPointLists[i] = other.m_AuxPointLists[i];
    m_AuxPoint = other.m_AuxPoint;
    m_Crossing = other.m_Crossing;
    for (int i = 0; i < 3; ++i)
        m_Crossings[i].CopyFrom(other.m_Crossings[i]);
    m_TabSmallSlot = other.m_TabSmallSlot;
    // The owner is copied as a plain pointer, so the copy answers GetPanel() with the source's
    // panel until m_pOwner is set again.
    m_pOwner = other.m_pOwner;
    m_IsAuxiliary = other.m_IsAuxiliary;
    m_Id = other.m_Id;
}

// Load and Save both build the section name here, so a rib is found again only under the same
// panel section and index. A null panel section counts as empty: index 2 gives "_Centina_#2".
CString CCentina::GetSectionName(const char* panelSection, int index)
{
    return CString::Formatted("%s_Centina_#%i", panelSection ? panelSection : "", index);
}

// The 25 keys of the stored rib in their order; a light load reads the
// Id, the thickness and the section's light keys.
template <class Rib, class Visit>
void CCentina::VisitStoredFields(Rib& r, Visit&& v)
{
    using namespace StoredFields;
    v(AnyInt("Id").MissingAs(0).Light(), r.m_Id);
    v(RealIn("PosizioneDefPerc", 0.0, 1.0), r.m_PosizioneDefPerc);
    v(RealIn("SpessoreMM", 0.0, kMaxMM).Light(), r.m_SpessoreMM);
    CRibSection::VisitStoredFields(r.m_Section, v);
    VisitTabFields(r, v);
}

// A rib with no project, for instance one without an owner, takes the light path, which leaves the
// hole shapes and the material as they were.
void CCentina::Load(CIniFile& ini, const char* panelSection, int index)
{
    const CString section = GetSectionName(panelSection, index);
    const IWingProject* project = GetProject();
    if (project && project->IsFullLoad()) {
        LoadFull(ini, section);
        return;
    }
    VisitStoredFields(*this, StoredFields::Reader(ini, section, nullptr, true));
}

void CCentina::LoadFull(CIniFile& ini, const char* section)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, section));
    m_RibAlleggs.Read(ini, section, "RibAlleggs");
    m_Material.Load(ini, 0, section);
    // The tilt at dihedral joints is computed again when the airfoils are
    // applied; a half rib is chosen again on the ribs page.
    m_Section.m_HALF_RIB = 0;
    m_Section.m_APPLY_ANGLE_VERT = 0;
}

void CCentina::Save(CIniFile& ini, const char* panelSection, int index)
{
    const CString section = GetSectionName(panelSection, index);
    VisitStoredFields(*this, StoredFields::Writer(ini, section));
    m_RibAlleggs.Write(ini, section, "RibAlleggs");
    m_Material.Save(ini, 0, section);
}

CPannello* CCentina::GetPanel() const
{
    return m_pOwner ? m_pOwner->GetOwner() : nullptr;
}

IWingProject* CCentina::GetProject() const
{
    const CPannello* panel = GetPanel();
    return panel ? panel->GetProject() : nullptr;
}

void CCentina::SetPositionMM(double positionMM)
{
    const CPannello* panel = GetPanel();
    // The negated comparison also refuses a NaN length, and the tolerance keeps the division below
    // away from zero. On refusal both position fields keep their values.
    if (!panel || !(panel->m_LunghezzaMM >= kLengthTolMm) || !std::isfinite(positionMM))
        return;
    // A rib stands on its panel: the stored fraction reads back only in 0 .. 1.
    m_PositionMM = std::clamp(positionMM, 0.0, panel->m_LunghezzaMM);
    // Millimetres and fraction are set together so they agree: on a 500 mm panel, 125 gives 0.25,
    // while 620 is clamped to 500 and gives 1.0.
    m_PosizioneDefPerc = m_PositionMM / panel->m_LunghezzaMM;
}

// Measures from m_PositionMM, whereas GetStationMM uses m_SectionStationMM; SetPositionMM changes
// only the former.
double CCentina::GetStationFromRootMM() const
{
    const CPannello* panel = GetPanel();
    return panel ? panel->m_RootStationMM + m_PositionMM : 0.0;
}

double CCentina::GetStationMM(bool fromCentreLine) const
{
    const CPannello* panel = GetPanel();
    if (!panel)
        return 0.0;
    double station = panel->m_RootStationMM + m_SectionStationMM;
    const IWingProject* project = panel->GetProject();
    // Half the gap between the half-wings lies on each side of the centre line: root station 400,
    // section station 120 and a gap of 60 give 550, or 520 without it.
    if (fromCentreLine && project)
        station += project->GetDistanzaFraSemialiMM() / 2.0;
    return station;
}

CString CCentina::FormatLabel(int panelIndex, int ribIndex)
{
    // Indices count from 0, so panel 1, rib 0 reads "B-1". The letters run out after panel index
    // 25.
    return CString::Formatted("%c-%i", 'A' + panelIndex, ribIndex + 1);
}

void CCentina::CopyBuildingTabSettings(const CCentina& other)
{
    // The first visit records the source's values and the second plays them back in the same
    // order, so a field added to VisitTabFields is copied without a change here.
    StoredFields::Tape tape;
    VisitTabFields(other, tape);
    VisitTabFields(*this, tape);
}

void CCentina::ClearPhantom()
{
    // Acts only on a phantom rib: it switches off what the rib would cut, carry or tilt, and drops
    // its hole shapes. The phantom flag itself stays set.
    if (!m_Section.m_PHANTOM)
        return;
    CRibAffectingTypes& types = m_Section.m_AffectingTypes;
    types.m_LeadingEdges = types.m_TrailingEdges = types.m_Spars = types.m_Decks = types.m_Slots = 0;
    types.m_SplitAtRibs = types.m_SplitAtAngledRibs = 0;
    m_Section.m_APPLY_ANGLE_VERT = 0;
    m_Section.m_HALF_RIB = 0;
    m_RibAlleggs.m_AUTO = 0;
    m_RibAlleggs.m_Shapes.RemoveAll();
    m_BT_APPLY_TO_THIS_RIB = 0;
}

int CCentina::ComputePlanformGeometry()
{
    CPannello* panel = GetPanel();
    if (!panel)
        return 0;
    const double station = GetStationMM(false);
    // When the leading edge has no point at the station, the trailing edge is not looked up and
    // m_TEPoint keeps its earlier value. The rest is still computed, so a caller must check the
    // returned 0 before relying on it.
    const int found = GetCurvePointAtX(station, panel->m_CurvaLE, m_LEPoint) &&
                      GetCurvePointAtX(station, panel->m_CurvaTE, m_TEPoint);
    m_LEAngle = EdgeAngle(panel->m_CurvaLE, m_LEPoint, kPi);
    m_TEAngle = EdgeAngle(panel->m_CurvaTE, m_TEPoint, 0.0);

    const double chord = std::hypot(m_LEPoint.x - m_TEPoint.x, m_LEPoint.y - m_TEPoint.y);
    CRibSection& section = m_Section;
    section.m_ChordMM = chord;
    section.m_RibLengthMM = chord;
    // Mode 2 uses a length given in millimetres, which must survive; in the other modes the field
    // follows the chord at 30 percent.
    if (section.m_ModoHalfRib != 2)
        section.m_HalfRibLenMM = 0.3 * chord;
    if (section.m_HALF_RIB) {
        double length = 0.3 * chord;
        if (section.m_ModoHalfRib == 1)
            length = chord * section.m_HalfRibLenPerc;
        else if (section.m_ModoHalfRib == 2)
            length = section.m_HalfRibLenMM;
        // At least 5 percent of the chord remains: with a chord of 200, mode 1 at 0.4 gives 80,
        // while mode 2 with 6 mm is raised to 10.
        section.m_RibLengthMM = std::max(length, 0.05 * chord);
    }

    // Wrapped before the mean, since a spare full turn would not harm the sines but would shift
    // the mixed angle: with a trailing angle of 0.2, a leading angle of 6.383 wraps to 0.1 and the
    // mean is 0.175, not 1.746.
    m_LEAngle = WrappedAngle(m_LEAngle);
    m_TEAngle = WrappedAngle(m_TEAngle);
    m_MixedAngle = 0.75 * m_TEAngle + 0.25 * m_LEAngle;
    m_CosLE = std::cos(m_LEAngle);
    m_CosTE = std::cos(m_TEAngle);
    m_SinLE = std::sin(m_LEAngle);
    m_SinTE = std::sin(m_TEAngle);
    return found;
}
