// The airfoil pass over the half wing: the wing tip's dihedral, every
// panel's sections and frame, the rib shapes and the tilts at the joints.
#include "wing/model/Pannelli.h"

#include "wing/model/WingProject.h"
#include "wing/model/WingStrings.h"

#include "core/DialUnitaMisura.h"

#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kZero = 1e-7;
constexpr double kDegree = std::numbers::pi / 180.0;
// Joint ribs further apart than this are not a joint.
constexpr double kJointRibGapMM = 5.0;
// The solid wing's thickness is raised only for more than this.
constexpr double kThicknessSlackMM = 0.001;

// A washout anchor: station, angle and chord.
struct WashoutAnchor
{
    double station = 0.0;
    // In radians; its sine times the chord is the trailing edge's drop.
    double angle = 0.0;
    double chord = 0.0;
};

// The set washout nearest along the walk from panel `from` to panel `last`
// by `step`: of each panel the end facing the walk's start comes first.
bool FindSetWashout(const CPannelli& panels, int from, int step, int last, WashoutAnchor& anchor)
{
    // The last panel is included, and a start already past it gives false at once. Walking inward
    // from panel 2, the ends are tried as tip 2, root 2, tip 1, root 1 and so on.
    for (int k = from; step < 0 ? k >= last : k <= last; k += step) {
        const CPannello& p = *panels.GetAt(k);
        const WashoutAnchor root{p.m_RootStationMM, p.m_WashoutAngoloInizio, p.m_RootChordMM};
        const WashoutAnchor tip{p.m_TipStationMM, p.m_WashoutAngoloFine, p.m_TipChordMM};
        const bool inward = step < 0;
        if ((inward ? p.m_WashoutTipoFine : p.m_WashoutTipoInizio) == 0) {
            anchor = inward ? tip : root;
            return true;
        }
        if ((inward ? p.m_WashoutTipoInizio : p.m_WashoutTipoFine) == 0) {
            anchor = inward ? root : tip;
            return true;
        }
    }
    return false;
}

void SetTilt(CCentina& rib, double tilt)
{
    rib.m_Section.m_AngleVertApplicato = tilt;
}

// A side without points keeps its starting value, which leaves top below bottom and the height 0;
// a real height needs points on both sides.
double SectionHeight(const CRibSection& section)
{
    double top = -1e30, bottom = 1e30;
    for (int i = 0; i < section.m_UpperPoints.GetSize(); ++i)
        top = std::max(top, section.m_UpperPoints.GetAt(i)->y);
    for (int i = 0; i < section.m_LowerPoints.GetSize(); ++i)
        bottom = std::min(bottom, section.m_LowerPoints.GetAt(i)->y);
    return top > bottom ? top - bottom : 0.0;
}

} // namespace

void CPannelli::ApplyWingtipDihedral()
{
    CPannello* tip = GetLast();
    CPannello* last = GetLastRibbedPanel();
    if (GetSize() < 2 || !tip || !tip->IsWingTip() || !last)
        return;
    last->m_DiedroAngoloApplicato = last->m_DiedroAngolo;
    last->m_DiedroElevazioneApplicataMM = last->m_DiedroElevazioneMM;
    // An elevation becomes an angle over the panel's length: 50 mm over 500 mm gives about 0.0997
    // rad, or 5.7 degrees. The entered angle is overwritten along with the applied one.
    if (last->m_DiedroTipo == 1)
        last->m_DiedroAngoloApplicato = last->m_DiedroAngolo =
            std::atan2(last->m_DiedroElevazioneMM, last->m_LunghezzaMM);
    tip->m_DiedroAngoloApplicato = tip->m_DiedroAngolo;
    if (m_pProject && m_pProject->GetEreditaDiedroPerWingtip()) {
        tip->m_DiedroTipo = 0;
        tip->m_DiedroAngoloApplicato = tip->m_DiedroAngolo = last->m_DiedroAngoloApplicato;
    }
    if (IsSolidWing() || last->m_Centine.GetSize() == 0)
        return;
    CRibSection& rib = last->m_Centine.GetAt(last->m_Centine.GetSize() - 1)->m_Section;
    const bool wasTilted = rib.m_APPLY_ANGLE_VERT != 0;
    if (wasTilted)
        rib.m_AngleVertApplicato = rib.m_AngleVertDialog;
    // The rib's tilt is the change of dihedral at the tip: 2 degrees on the panel and 8 on the tip
    // give 6.
    const double diff = tip->m_DiedroAngoloApplicato - last->m_DiedroAngoloApplicato;
    const double off = std::fabs(rib.m_AngleVertApplicato - diff);
    // The second test catches a rib that already leans by the right amount but is not flagged as
    // tilted. Once angle and flag are stored, neither test holds for an unchanged wing and the
    // message does not come again.
    if (off > kZero || (std::fabs(diff) > kZero && !wasTilted)) {
        Reporter().ShowMessage(CString::Formatted(LoadWingString(IDS_WINGTIP_LAST_RIB_TILTED).c_str(), diff / kDegree),
                               MessageKind::Info);
        rib.m_AngleVertDialog = rib.m_AngleVertApplicato = diff;
        rib.m_APPLY_ANGLE_VERT = 1;
    }
}

// The inward search starts at this panel's own tip, the outward one at the next panel's root.
// Angles of 0 at station 0 and 3 degrees at 1000 mm give 1.2 degrees for a tip at 400 mm.
bool CPannelli::InterpolateTipWashout(int panelIndex, double& angle) const
{
    if (panelIndex < 0 || panelIndex >= GetSize())
        return false;
    WashoutAnchor before, after;
    if (!FindSetWashout(*this, panelIndex, -1, 0, before) ||
        !FindSetWashout(*this, panelIndex + 1, 1, GetLastRibbedIndex(), after))
        return false;
    const CPannello& panel = *GetAt(panelIndex);
    const double span = after.station - before.station;
    const auto along = [&](double a, double b) {
        // Two anchors at one station, as when both sides of the joint have a washout set, would
        // divide by zero; their mean is taken instead.
        return std::fabs(span) < kZero ? (a + b) / 2.0 : a + (b - a) * (panel.m_TipStationMM - before.station) / span;
    };
    if (panel.m_WashoutTransition != 1) {
        angle = along(before.angle, after.angle);
        return true;
    }
    // The trailing edge's drop, not the angle, runs linearly.
    const double drop =
        along(std::sin(before.angle) * before.chord, std::sin(after.angle) * after.chord);
    if (!(std::fabs(panel.m_TipChordMM) > kZero))
        return false;
    // Halfway between no drop and 3 degrees on a 100 mm chord the drop is 2.62 mm, which on a 150
    // mm tip chord makes 1 degree. The clamp keeps the ratio within what asin accepts.
    angle = std::asin(std::clamp(drop / panel.m_TipChordMM, -1.0, 1.0));
    return true;
}

bool CPannelli::ComputeAllRibShapes(bool showProgress)
{
    bool all = true;
    for (int i = 0; i < GetSize(); ++i)
        all = GetAt(i)->ComputeRibShapes(i, showProgress) && all;
    // A separate loop, because a joint needs the finished shapes of the panels on both sides.
    for (int i = 0; i + 1 < GetSize(); ++i) {
        CCentine& inner = GetAt(i)->m_Centine;
        CCentine& outer = GetAt(i + 1)->m_Centine;
        if (inner.GetSize() == 0 || outer.GetSize() == 0)
            continue;
        CCentina& r = *inner.GetAt(inner.GetSize() - 1);
        CCentina& s = *outer.GetAt(0);
        if (!(r.m_SpessoreMM + s.m_SpessoreMM > std::fabs(s.GetStationMM(false) - r.GetStationMM(false))))
            continue;
        // The two ribs overlap at the joint: they share their thickest points.
        CRibSection& a = r.m_Section;
        CRibSection& b = s.m_Section;
        // Only the x positions are averaged, 60 and 64 both becoming 62; the heights stay as
        // computed.
        a.m_MaxThicknessX = b.m_MaxThicknessX = (a.m_MaxThicknessX + b.m_MaxThicknessX) / 2.0;
        a.m_HighestUpperPoint.x = b.m_HighestUpperPoint.x = (a.m_HighestUpperPoint.x + b.m_HighestUpperPoint.x) / 2.0;
        a.m_LowestLowerPoint.x = b.m_LowestLowerPoint.x = (a.m_LowestLowerPoint.x + b.m_LowestLowerPoint.x) / 2.0;
    }
    return all;
}

void CPannelli::TiltRibsAtDihedralJoints()
{
    // Stops short of the last ribbed panel, whose joint with the wing tip is left to
    // ApplyWingtipDihedral.
    for (int i = 0; i < GetLastRibbedIndex(); ++i) {
        CPannello& inner = *GetAt(i);
        CPannello& outer = *GetAt(i + 1);
        if (inner.m_Centine.GetSize() == 0 || outer.m_Centine.GetSize() == 0)
            continue;
        CCentina& r = *inner.m_Centine.GetAt(inner.m_Centine.GetSize() - 1);
        CCentina& s = *outer.m_Centine.GetAt(0);
        // A rib with a tilt of its own keeps it, and its neighbour is then left alone too. SetTilt
        // does not touch this flag, so a later pass works the joint out afresh.
        if (r.m_Section.m_APPLY_ANGLE_VERT || s.m_Section.m_APPLY_ANGLE_VERT ||
            std::fabs(r.GetStationFromRootMM() - s.GetStationFromRootMM()) > kJointRibGapMM)
            continue;
        const double d = s.m_Section.m_PlaneAngle - r.m_Section.m_PlaneAngle;
        if (!(std::fabs(d) >= kDegree))
            continue;
        // Planes at 0 and 6 degrees tilt the inner rib by 3 and the outer by -3; the auxiliary rib
        // with the same id follows its rib.
        SetTilt(r, d * 0.5);
        SetTilt(s, d * -0.5);
        if (CCentina* aux = inner.m_CentineAux.GetById(r.GetId()))
            SetTilt(*aux, d * 0.5);
        if (CCentina* aux = outer.m_CentineAux.GetById(s.GetId()))
            SetTilt(*aux, d * -0.5);
    }
}

bool CPannelli::ApplySolidWingAirfoils()
{
    double required = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        CPannello& panel = *GetAt(i);
        // Stands before the wing tip test, so a tip loses any ribs too. Clearing first keeps a
        // repeated pass from piling up ribs.
        while (panel.m_Centine.GetSize() > 0)
            panel.m_Centine.RemoveById(panel.m_Centine.GetAt(0)->GetId());
        if (panel.IsWingTip())
            continue;
        // Relies on the end sections being filled in, which ApplyAirfoils sees to before it comes
        // here.
        required = std::max({required, SectionHeight(panel.m_RootSection), SectionHeight(panel.m_TipSection)});
        for (double position : {0.0, 1.0}) {
            CCentina& rib = *panel.m_Centine.AddNew();
            rib.m_PosizioneDefPerc = position;
            rib.m_PositionMM = position * panel.m_LunghezzaMM;
            rib.m_Section.ResetGeometry();
            rib.m_Section.SetPanel(&panel);
        }
    }
    if (m_pProject && required > m_pProject->GetWingtipThicknessMM() + kThicknessSlackMM) {
        const CDialUnitaMisura units;
        const CString text = CString::Formatted(LoadWingString(IDS_SOLID_WING_THICKNESS_NEEDED).c_str(),
                                                units.FormatLength(required, 2, 3).c_str(),
                                                units.FormatLength(m_pProject->GetWingtipThicknessMM(), 2, 3).c_str());
        // Any other answer keeps the thickness, and the pass goes on with it.
        if (Reporter().ShowMessage(text, MessageKind::Question) == Answer::Yes)
            m_pProject->SetWingtipThicknessMM(required);
    }
    // The new ribs are placed before they are shaped. The outer surfaces are built even when a
    // shape failed; only the result tells of it.
    RebuildRibs();
    const bool shaped = ComputeAllRibShapes(true);
    BuildOuterSurfaceSolids();
    return shaped;
}

void CPannelli::BuildOuterSurfaceSolids()
{
    for (int i = 0; i <= GetLastRibbedIndex(); ++i)
        GetAt(i)->BuildOuterSurfaceSolid(i);
}

// A stage runs over the whole wing before the next begins, and a failure in one of the panel loops
// ends the pass with the earlier results left in the panels. The wing tip's dihedral is applied
// even when the airfoil check then answers false.
bool CPannelli::ApplyAirfoils()
{
    if (GetSize() >= 2 && GetLast()->IsWingTip())
        ApplyWingtipDihedral();
    if (!HasEndAirfoils())
        return false;
    bool all = true;
    for (int i = 0; i < GetSize(); ++i)
        all = GetAt(i)->ApplyAirfoils(i) && all;
    if (!all)
        return false;
    const bool airfoils = !m_pProject || m_pProject->UsesAirfoils();
    if (airfoils) {
        for (int i = 0; i < GetSize(); ++i)
            all = GetAt(i)->InterpolateEndSections(i) && all;
        if (!all)
            return false;
    }
    for (int i = 0; i < GetSize(); ++i)
        all = GetAt(i)->ComputeFrame(i) && all;
    if (!all)
        return false;
    if (!IsSolidWing()) {
        const bool result = ComputeAllRibShapes(true);
        // The tilts come first because PrepareTiltedRibCuts picks its ribs by them. Both steps run
        // even when a rib shape failed.
        TiltRibsAtDihedralJoints();
        PrepareTiltedRibCuts();
        return result;
    }
    return airfoils ? ApplySolidWingAirfoils() : true;
}

bool CPannelli::BuildSolidWingParts()
{
    // A rebuild starts from no joint spars, not from the last build's.
    if (CTLXCurves* plans = m_pProject ? m_pProject->GetJointSparPlans() : nullptr)
        plans->RemoveAll();
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->BuildSolidWingOutlines(i);
    bool cut = true;
    bool slots = true;
    for (int i = 0; i < GetSize(); ++i) {
        slots = GetAt(i)->CutJointSparSlots() && slots;
        // The call stands before the test of cut, so later panels still get their cut after a
        // failure, while the user is told just once.
        if (!GetAt(i)->ApplyMovablePartCut(i) && cut) {
            Reporter().ShowMessage(LoadWingString(IDS_MOVABLE_PART_CUT_FAILED), MessageKind::Error);
            cut = false;
        }
    }
    // Joining waits until every panel has been through both cuts, and the holes until all joins
    // are done. A failure is remembered rather than acted on, so the later passes still run.
    bool joined = true;
    for (int i = 0; i < GetSize(); ++i)
        joined = GetAt(i)->JoinSolidWingPanels(i) && joined;
    bool holes = true;
    for (int i = 0; i < GetSize(); ++i)
        holes = GetAt(i)->CutSolidWingHoles() && holes;
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->BuildSectionTemplates(i);
    return cut && slots && joined && holes;
}
