// The panel's building-tab steps: the ribs' settings, the outlines' heights
// over the ribs and the board's foot heights.
#include "wing/model/Pannello.h"

#include "wing/model/Pannelli.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance for ApplyBuildingTabs: washout angles at the panel's two ends that differ by less than
// this count as equal.
constexpr double kZero = 1e-7;
// A rib tilted by more than this counts as tilted for its tabs.
constexpr double kTiltedRib = 0.001;

// Ties each index of m_TabExtremes to the rib outline it measures. ComputeTabExtremes fills the
// tables in this order and ComputeTabHeights picks them by the same constants, so a new outline
// kind needs a case here. Any index without a case gets the sheeting-cut outline.
CTLXCurve* MeasuredOutline(CRibSection& section, int table)
{
    switch (table) {
    case CTabExtremes::kWashoutOutline: return &section.m_WashoutOutline;
    case CTabExtremes::kWashoutSheetingOutline: return &section.m_WashoutSheetingOutline;
    case CTabExtremes::kOutline: return &section.m_Outline;
    default: return &section.m_SheetingCutOutline;
    }
}

} // namespace

// Spreads the panel's tab settings over its ribs. Phantom ribs are passed over and keep whatever
// settings they had.
int CPannello::PrepareBuildingTabRibs()
{
    const double length = m_LunghezzaMM;
    for (int i = 0; i < m_Centine.GetSize(); ++i) {
        CCentina& rib = *m_Centine.GetAt(i);
        const CRibSection& section = rib.m_Section;
        if (section.m_PHANTOM)
            continue;
        const bool half = section.m_HALF_RIB != 0;
        // The three apply flags start at 1 on each run and are only cleared afterwards, so a 0
        // left by earlier settings does not stick.
        rib.m_BT_APPLY_TO_THIS_RIB = 1;
        if (std::fabs(section.m_AngleVertApplicato) > kTiltedRib && !m_BT_APPLICA_A_VERT_ANGLED_RIBS)
            rib.m_BT_APPLY_TO_THIS_RIB = 0;
        if (half && !m_BT_APPLICA_AD_HALF_RIBS)
            rib.m_BT_APPLY_TO_THIS_RIB = 0;
        rib.m_BT_APPLY_FRONT_TO_THIS_RIB = 1;
        // Cleared below for a half rib that takes tabs but is under 10 mm or under 0.4 of its
        // chord. With a 200 mm chord the limit is 80 mm, so a 60 mm half rib keeps only its front
        // tab.
        rib.m_BT_APPLY_REAR_TO_THIS_RIB = 1;
        // A short half rib has no room behind for a rear tab.
        if (half && rib.m_BT_APPLY_TO_THIS_RIB &&
            (section.m_RibLengthMM < 10.0 || section.m_RibLengthMM < 0.4 * section.m_ChordMM))
            rib.m_BT_APPLY_REAR_TO_THIS_RIB = 0;
        // Sizes and offsets are given at the panel's two ends, [0] and [1], and interpolated at
        // the rib's station over the panel length. The types and easysnap values below have one
        // setting per panel and are copied unchanged.
        const double s = rib.m_SectionStationMM;
        rib.m_BTFrontSizeMM = LinearInterpolate(length, s, m_BTFrontSizeMM[0], m_BTFrontSizeMM[1]);
        rib.m_BTRearSizeMM = LinearInterpolate(length, s, m_BTRearSizeMM[0], m_BTRearSizeMM[1]);
        rib.m_BTFrontOffsetMM = LinearInterpolate(length, s, m_BTFrontOffsetMM[0], m_BTFrontOffsetMM[1]);
        rib.m_BTRearOffsetMM = LinearInterpolate(length, s, m_BTRearOffsetMM[0], m_BTRearOffsetMM[1]);
        rib.m_BTFrontOffsetType = m_BTFrontOffsetType;
        rib.m_BTRearOffsetType = m_BTRearOffsetType;
        rib.m_BT_FRONT_APPLY_EASYSNAP = m_BT_FRONT_APPLY_EASYSNAP;
        rib.m_BT_REAR_APPLY_EASYSNAP = m_BT_REAR_APPLY_EASYSNAP;
        rib.m_BTFrontEasysnapPerc = m_BTFrontEasysnapPerc;
        rib.m_BTRearEasysnapPerc = m_BTRearEasysnapPerc;
    }
    return 1;
}

void CPannello::ComputeTabExtremes()
{
    // The lowest and highest values below only ever move outwards, so each pass must start from
    // fresh tables or extremes of an earlier geometry would remain.
    for (CTabExtremes& table : m_TabExtremes)
        table = CTabExtremes();
    const int count = m_Centine.GetSize();
    for (int i = 0; i < count; ++i) {
        CRibSection& section = m_Centine.GetAt(i)->m_Section;
        for (int k = 0; k < CTabExtremes::kOutlineCount; ++k) {
            const CTLXCurve& outline = *MeasuredOutline(section, k);
            if (outline.GetKind() == CTLXCurve::kNone)
                continue;
            CBoundingBox box;
            outline.GetExtents(box);
            CTabExtremes& table = m_TabExtremes[k];
            if (i == 0) {
                table.rootBottom = box.bottom;
                table.rootTop = box.top;
            }
            // Not an else of the root case: with a single rib both tests hold and it supplies the
            // root and the tip heights.
            if (i == count - 1) {
                table.tipBottom = box.bottom;
                table.tipTop = box.top;
            }
            // The strict comparison leaves the index at the first rib when several are equally
            // low; the highest side works the same way. GetRibSagMM later needs this index to find
            // the rib's station.
            if (box.bottom < table.lowestBottom) {
                table.lowestBottom = box.bottom;
                table.lowestIndex = i;
            }
            if (box.top > table.highestTop) {
                table.highestTop = box.top;
                table.highestIndex = i;
            }
        }
    }
}

// Distance at one rib between its extreme height and the straight line from the root height to the
// tip height. With end stations 0 and 400, root -10 and tip -6, the line is at -9 at station 100,
// so an extreme of -12 gives 3. The result has no sign; the caller applies it outwards.
double CPannello::GetRibSagMM(int ribIndex, double root, double tip, double extreme) const
{
    const int count = m_Centine.GetSize();
    // The first rib lies on the line by definition, and an index outside the list has no station
    // to measure at; both give 0.
    if (ribIndex <= 0 || ribIndex >= count)
        return 0.0;
    const double first = m_Centine.GetAt(0)->m_SectionStationMM;
    const double last = m_Centine.GetAt(count - 1)->m_SectionStationMM;
    const double station = m_Centine.GetAt(ribIndex)->m_SectionStationMM;
    return std::fabs(extreme - LinearInterpolate(last - first, station - first, root, tip));
}

// Sets the foot heights at both panel ends, their board counterparts and the plane angle, from the
// tables of ComputeTabExtremes and the m_TabsIgnoreWashout flag, which must both be current. Board
// heights are the foot heights times the cosine of the plane angle. Types 1 and 2 lie below the
// wing, 3 and 4 above; 1 and 3 follow the outline itself, 2 and 4 stand off it by
// m_BTOverHeightMM. Any other type leaves the previous values.
void CPannello::ComputeTabHeights()
{
    if (m_BTTipo < 1 || m_BTTipo > 4)
        return;
    const bool lower = m_BTTipo <= 2;
    const double over = m_BTOverHeightMM;
    const double c = std::cos(m_DiedroAngoloApplicato);
    const double base0 = m_RootSection.m_BaseY;
    const double base1 = m_TipSection.m_BaseY;
    bool slope = false;
    if (m_BTTipo == 1 || m_BTTipo == 3) {
        const int table = m_TabsIgnoreWashout
                              ? (m_BT_APPOGGIA_SU_SUP_ESTERNA ? CTabExtremes::kOutline : CTabExtremes::kSheetingCutOutline)
                              : (m_BT_APPOGGIA_SU_SUP_ESTERNA ? CTabExtremes::kWashoutOutline
                                                              : CTabExtremes::kWashoutSheetingOutline);
        const CTabExtremes& t = m_TabExtremes[table];
        m_TabFootRoot = lower ? t.rootBottom : t.rootTop;
        m_TabFootTip = lower ? t.tipBottom : t.tipTop;
        slope = true;
    } else {
        // The stand-off types measure the full outline whatever m_BT_APPOGGIA_SU_SUP_ESTERNA says;
        // only the washout choice applies.
        const CTabExtremes& t = m_TabExtremes[m_TabsIgnoreWashout ? CTabExtremes::kOutline : CTabExtremes::kWashoutOutline];
        const double v0 = lower ? t.rootBottom : t.rootTop;
        const double v1 = lower ? t.tipBottom : t.tipTop;
        // Moves the whole root-to-tip line outwards until it passes the most extreme rib at the
        // over height. Continuing the numbers of GetRibSagMM with 5 mm over: the ends become -18
        // and -14, and at station 100 the line is at -17, 5 below that rib's -12.
        const double sag = lower ? GetRibSagMM(t.lowestIndex, v0, v1, t.lowestBottom)
                                 : GetRibSagMM(t.highestIndex, v0, v1, t.highestTop);
        // The foot heights at both ends, clear of the rib's surface.
        const double r = lower ? v0 - sag - over : v0 + sag + over;
        const double q = lower ? v1 - sag - over : v1 + sag + over;
        switch (m_BTTipoDiedro) {
        // One height for the whole wing, taken from the owner's extreme for this side, or 0
        // without an owner. Taking off each end's base puts both ends level: extreme -30, over 5
        // and bases 0 and 20 give -35 and -55, which is -35 at both once the bases are added back.
        case 0: {
            const CPannelli* panels = GetOwner();
            const double wing = panels ? panels->m_TabHeights[lower ? 0 : 1].extreme : 0.0;
            m_TabFootBoardRoot = lower ? wing - base0 - over : over + (wing - base0);
            m_TabFootBoardTip = lower ? wing - base1 - over : over + (wing - base1);
            m_TabFootRoot = m_TabFootBoardRoot / c;
            m_TabFootTip = m_TabFootBoardTip / c;
            m_TabPlaneAngle = m_DiedroAngoloApplicato;
            break;
        }
        // Both ends are referred to one base, the lower of the two for lower tabs and the higher
        // for upper ones. With r -18, q -14 and a tip base 20 higher, a lower tab keeps the root
        // at -18 and takes the tip to -34.
        case 1: {
            double root = r, tip = q;
            const double d = base1 - base0;
            if (lower ? d > 0.0 : d < 0.0)
                tip -= d;
            else
                root += d;
            m_TabFootBoardRoot = root;
            m_TabFootBoardTip = tip;
            m_TabFootRoot = root / c;
            m_TabFootTip = tip / c;
            m_TabPlaneAngle = m_DiedroAngoloApplicato;
            break;
        }
        // The farther of the two ends serves for both, and with a plane angle of 0 the board and
        // foot heights are the same.
        case 2:
            m_TabFootRoot = m_TabFootTip = m_TabFootBoardRoot = m_TabFootBoardTip =
                lower ? std::min(r, q) : std::max(r, q);
            m_TabPlaneAngle = 0.0;
            break;
        case 3:
            m_TabFootRoot = r;
            m_TabFootTip = q;
            slope = true;
            break;
        default:
            break;
        }
    }
    if (slope) {
        const int count = m_Centine.GetSize();
        const double first = count > 0 ? m_Centine.GetAt(0)->GetStationMM(false) : 0.0;
        const double last = count > 0 ? m_Centine.GetAt(count - 1)->GetStationMM(false) : 0.0;
        // The minus makes the angle negative when the foot rises towards the tip: from -18 to -14
        // over 400 mm gives about -0.01 rad. The board heights below depend on this angle, so it
        // comes first.
        m_TabPlaneAngle = -std::atan2(m_TabFootTip - m_TabFootRoot, last - first);
        m_TabFootBoardRoot = std::cos(m_TabPlaneAngle) * m_TabFootRoot;
        m_TabFootBoardTip = std::cos(m_TabPlaneAngle) * m_TabFootTip;
    }
    const IWingProject* project = GetProject();
    if (project && project->GetBTPlanformApply()) {
        const double board = project->GetBTPlanformThicknessMM();
        // The thickness is measured square to the board, so along the rib it grows by 1 / cos of
        // the plane angle: 3 mm at 0.5 rad takes about 3.42 mm. This needs the final angle and
        // therefore follows every case above.
        const double a = (lower ? -board : board) / std::cos(m_TabPlaneAngle);
        m_TabFootRoot += a;
        m_TabFootTip += a;
        m_TabFootBoardRoot += lower ? -board : board;
        m_TabFootBoardTip += lower ? -board : board;
    }
}

// Decides on the washout, computes the heights, then has the rib list apply the tabs; the order
// matters because ComputeTabHeights picks its tables by the flag set here. In dihedral mode 0 the
// owner's m_TabHeights must already be filled.
int CPannello::ApplyBuildingTabs(int panelIndex)
{
    const IWingProject* project = GetProject();
    const bool board = project && project->GetBTPlanformApply();
    // Washout can be left out only when the option is on and the angle is the same at both ends,
    // and neither the wing-wide mode 0 nor a planform board is in use. Without a project the board
    // condition counts as met.
    m_TabsIgnoreWashout = m_BT_IGNORE_WASHOUT_IF_POSSIBLE &&
                                  std::fabs(m_WashoutAngoloFine - m_WashoutAngoloInizio) < kZero &&
                                  m_BTTipoDiedro != 0 && !board
                              ? 1
                              : 0;
    ComputeTabHeights();
    return m_Centine.ApplyBuildingTabs(panelIndex, true);
}
