// Where an angled rib's ends lie in the wing plan, and the washout and
// dihedral values that place its section.
#include "wing/model/CentinaAngled.h"

#include "wing/model/Centina.h"
#include "wing/model/CentineAngled.h"
#include "wing/model/Pannelli.h"
#include "wing/model/Pannello.h"
#include "wing/model/WingStrings.h"

#include "drawing/entities/CurvePointAtX.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/NumericHelpers.h"
#include "core/PointArray.h"
#include "core/ProgramOptions.h"

#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kZero = 1e-7;
// The front end lies at least this much nearer the leading edge.
constexpr double kLeastYSpread = 10.0;

double WrapAngle(double angle)
{
    // The result lies between -pi and pi, so 270 degrees becomes -90.
    return std::remainder(angle, 2.0 * kPi);
}

CBoundingBox AfterTrailingEdge(CCentina& rib)
{
    CBoundingBox box;
    rib.m_Section.StageSet().m_OutlineAfterTE.GetExtents(box);
    return box;
}

// The crossing of the segment with the curve nearest its start.
bool NearestHit(const CTLXCurve& segment, const CTLXCurve& curve, const CPoint2D& from, CPoint2D& hit)
{
    CPointArray points;
    segment.Intersect(curve, points);
    // The start value doubles as the mark for no crossing. In that case hit is left as the caller
    // passed it.
    double best = 1e300;
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint2D& p = *points.GetAt(i);
        const double d = std::hypot(p.x - from.x, p.y - from.y);
        if (d < best) {
            best = d;
            hit = p;
        }
    }
    return best < 1e300;
}

} // namespace

CPannello* CCentinaAngled::OwnerPanel() const
{
    return m_pOwner ? m_pOwner->GetOwner() : nullptr;
}

bool CCentinaAngled::ComputeStationPoints(CPannello& panel)
{
    const double front = m_xPosFrontMM + panel.m_RootStationMM;
    const double rear = m_xPosRearMM + panel.m_RootStationMM;
    // The lookups stop at the first failure, and the points after it keep their former values.
    // Callers must heed the result before relying on the chords.
    const bool found = GetCurvePointAtX(front, panel.m_CurvaLE, m_FrontLEPoint) &&
                       GetCurvePointAtX(front, panel.m_CurvaTE, m_FrontTEPoint) &&
                       GetCurvePointAtX(rear, panel.m_CurvaLE, m_RearLEPoint) &&
                       GetCurvePointAtX(rear, panel.m_CurvaTE, m_RearTEPoint);
    m_FrontChordMM = std::hypot(m_FrontLEPoint.x - m_FrontTEPoint.x, m_FrontLEPoint.y - m_FrontTEPoint.y);
    m_RearChordMM = std::hypot(m_RearLEPoint.x - m_RearTEPoint.x, m_RearLEPoint.y - m_RearTEPoint.y);
    return found;
}

bool CCentinaAngled::UpdatePercentFromMM(CPannello& panel)
{
    const double length = panel.m_LunghezzaMM;
    // The negated test also turns away a NaN length, and it keeps the divisions below from a
    // length near zero.
    if (!(length >= g_WingOptions.m_TollMM))
        return false;
    // Positions are held inside the panel before the fractions are taken: 550 on a panel of 500
    // becomes 500 and the fraction 1.
    m_xPosFrontMM = std::clamp(m_xPosFrontMM, 0.0, length);
    m_xPosRearMM = std::clamp(m_xPosRearMM, 0.0, length);
    m_xPosFrontPerc = m_xPosFrontMM / length;
    m_xPosRearPerc = m_xPosRearMM / length;
    return ComputeStationPoints(panel);
}

// The reverse of UpdatePercentFromMM: here the fractions lead and the millimetres follow. Nothing
// is divided, so no least length is needed.
bool CCentinaAngled::UpdateMMFromPercent(CPannello& panel)
{
    m_xPosFrontPerc = std::clamp(m_xPosFrontPerc, 0.0, 1.0);
    m_xPosRearPerc = std::clamp(m_xPosRearPerc, 0.0, 1.0);
    m_xPosFrontMM = m_xPosFrontPerc * panel.m_LunghezzaMM;
    m_xPosRearMM = m_xPosRearPerc * panel.m_LunghezzaMM;
    return ComputeStationPoints(panel);
}

// Needs the chords of the current stations, so ComputeEnds calls it after UpdateMMFromPercent,
// which measures them.
int CCentinaAngled::UpdateChordMMFromPercent(CPannello&)
{
    m_yPosCordaFrontPerc = std::clamp(m_yPosCordaFrontPerc, 0.0, 1.0);
    m_yPosCordaRearPerc = std::clamp(m_yPosCordaRearPerc, 0.0, 1.0);
    m_yPosCordaFrontMM = m_FrontChordMM * m_yPosCordaFrontPerc;
    m_yPosCordaRearMM = m_RearChordMM * m_yPosCordaRearPerc;
    return 1;
}

// Y falls from the leading edge to the trailing edge, so the front end must have the larger y.
// With both leading edges at 0, offsets of 50 and 55 leave a spread of only 5. The ends are then
// put on the edges themselves, at offset 0 and at the full rear chord.
bool CCentinaAngled::ValidateYPoints(int panelIndex, int ribIndex)
{
    const double frontY = m_FrontLEPoint.y - m_yPosCordaFrontMM;
    const double rearY = m_RearLEPoint.y - m_yPosCordaRearMM;
    // Written so that NaN counts as invalid.
    const bool valid = frontY - rearY >= kLeastYSpread;
    if (!valid) {
        m_yPosCordaFrontMM = 0.0;
        m_yPosCordaRearMM = m_RearChordMM;
        // A negative rib index keeps the correction silent. The message shows the panel as a
        // letter and the rib counted from one.
        if (ribIndex >= 0)
            Reporter().ShowMessage(CString::Formatted(LoadWingString(IDS_ANGLED_RIB_INVALID_Y_POINTS).c_str(),
                                                      'A' + panelIndex, ribIndex + 1),
                                   MessageKind::Info);
    }
    const double tol = g_WingOptions.m_TollMM;
    m_yPosCordaFrontMM = std::clamp(m_yPosCordaFrontMM, 0.0, std::max(m_FrontChordMM, 0.0));
    m_yPosCordaRearMM = std::clamp(m_yPosCordaRearMM, 0.0, std::max(m_RearChordMM, 0.0));
    // A chord within the tolerance cannot be divided by, so the fraction falls back to the middle.
    m_yPosCordaFrontPerc = m_FrontChordMM > tol ? m_yPosCordaFrontMM / m_FrontChordMM : 0.5;
    m_yPosCordaRearPerc = m_RearChordMM > tol ? m_yPosCordaRearMM / m_RearChordMM : 0.5;
    return valid;
}

int CCentinaAngled::EndsFromMM(CPannello& panel, int panelIndex, int ribIndex)
{
    UpdatePercentFromMM(panel);
    ValidateYPoints(panelIndex, ribIndex);
    // The points are built after both updates, so they carry the clamped positions and any
    // corrected offsets.
    m_FrontPoint = CPoint2D(m_xPosFrontMM + panel.m_RootStationMM, m_FrontLEPoint.y - m_yPosCordaFrontMM);
    m_RearPoint = CPoint2D(m_xPosRearMM + panel.m_RootStationMM, m_RearLEPoint.y - m_yPosCordaRearMM);
    // A rib running straight back from the leading edge has angle 0. One whose rear end lies 100
    // further out and 100 further back points at -45 degrees and gets 45.
    m_Angle = WrapAngle(std::atan2(m_RearPoint.y - m_FrontPoint.y, m_RearPoint.x - m_FrontPoint.x) + kPi / 2.0);
    return 1;
}

int CCentinaAngled::EndsFromPoints(CPannello& panel, int panelIndex, int ribIndex)
{
    m_xPosFrontMM = m_FrontPoint.x - panel.m_RootStationMM;
    m_yPosCordaFrontMM = m_FrontLEPoint.y - m_FrontPoint.y;
    m_xPosRearMM = m_RearPoint.x - panel.m_RootStationMM;
    m_yPosCordaRearMM = m_RearLEPoint.y - m_RearPoint.y;
    UpdatePercentFromMM(panel);
    ValidateYPoints(panelIndex, ribIndex);
    m_Angle = WrapAngle(std::atan2(m_RearPoint.y - m_FrontPoint.y, m_RearPoint.x - m_FrontPoint.x) + kPi / 2.0);
    return 1;
}

// The rib may stand in another panel than the owner, so the search goes up to the panel list. Null
// comes back when a link on the way is absent.
CCentina* CCentinaAngled::GetFromRib() const
{
    const CPannello* panel = OwnerPanel();
    const CPannelli* panels = panel ? panel->GetOwner() : nullptr;
    const CPannello* from = panels ? panels->GetItem(m_IndPannelloFrom) : nullptr;
    return from ? from->m_Centine.GetItem(m_IndCentinaFrom) : nullptr;
}

CCentina* CCentinaAngled::GetToRib() const
{
    const CPannello* panel = OwnerPanel();
    const CPannelli* panels = panel ? panel->GetOwner() : nullptr;
    const CPannello* to = panels ? panels->GetItem(m_IndPannelloTo) : nullptr;
    return to ? to->m_Centine.GetItem(m_IndCentinaTo) : nullptr;
}

bool CCentinaAngled::FreeEnd(CPannello& panel, const CPoint2D& from, double direction,
                             bool towardsLeadingEdge, CPoint2D& hit) const
{
    // The direction has no end of its own, so it becomes a segment scaled to the panel's size that
    // can be intersected.
    const double reach = panel.m_LunghezzaMM + panel.m_RootChordMM + panel.m_TipChordMM;
    CTLXCurve segment(-1);
    segment.SetLine(from, CPoint2D(from.x + reach * std::cos(direction), from.y + reach * std::sin(direction)),
                    CTLXCurve::kLine);
    // The edge curve has priority. The closing lines at the root and the tip are tried only when
    // the segment misses it.
    if (NearestHit(segment, towardsLeadingEdge ? panel.m_CurvaLE : panel.m_CurvaTE, from, hit))
        return true;
    CTLXCurve end(-1);
    // A start within 1 mm of the root line would meet that line at once and leave a rib of almost
    // no length. The tip has the same guard.
    if (from.x - panel.m_RootStationMM > 1.0) {
        end.SetLine(CPoint2D(panel.m_RootStationMM, panel.m_yTEInizioMM),
                    CPoint2D(panel.m_RootStationMM, panel.m_yLEInizioMM), CTLXCurve::kLine);
        if (NearestHit(segment, end, from, hit))
            return true;
    }
    if (panel.m_TipStationMM - from.x > 1.0) {
        end.SetLine(CPoint2D(panel.m_TipStationMM, panel.m_yTEFineMM),
                    CPoint2D(panel.m_TipStationMM, panel.m_yLEFineMM), CTLXCurve::kLine);
        if (NearestHit(segment, end, from, hit))
            return true;
    }
    return false;
}

bool CCentinaAngled::ComputeEnds(CPannello* panel, int panelIndex, int ribIndex)
{
    // Cleared first, so that each early return below leaves the ends marked invalid.
    m_EndsValid = 0;
    if (!panel)
        panel = OwnerPanel();
    if (!panel || !panel->GetOwner() || !UpdateIdsFromIndices(*panel->GetOwner()))
        return false;
    // Later types are led by their fractions. The types up to kNegativeRearDBox skip this, as
    // their positions come from the ribs they touch.
    if (m_Tipo > kNegativeRearDBox && (!UpdateMMFromPercent(*panel) || !UpdateChordMMFromPercent(*panel)))
        return false;
    if (m_Tipo >= kPositiveAngle && m_Tipo <= kNegativeRearDBox) {
        CCentina* first = GetFromRib();
        CCentina* last = GetToRib();
        if (!first || !last)
            return false;
        // Each end stands half the thickness off the rib it touches.
        const double root = panel->m_RootStationMM;
        // With 3 mm ribs at 200 and 300 from the root, the ends stand at 201.5 and 298.5.
        const double nearFirst = first->GetStationMM(false) - root + first->m_SpessoreMM / 2.0;
        const double nearLast = last->GetStationMM(false) - root - last->m_SpessoreMM / 2.0;
        // This rests on the numbering of the types: even values are positive and odd ones
        // negative. A negative rib has its front end at the last rib and its rear end at the
        // first.
        const bool positive = m_Tipo % 2 == 0;
        CCentina& front = positive ? *first : *last;
        CCentina& rear = positive ? *last : *first;
        m_xPosFrontMM = positive ? nearFirst : nearLast;
        m_xPosRearMM = positive ? nearLast : nearFirst;
        const bool frontDBox = m_Tipo == kPositiveFrontDBox || m_Tipo == kNegativeFrontDBox;
        const bool rearDBox = m_Tipo == kPositiveRearDBox || m_Tipo == kNegativeRearDBox;
        m_yPosCordaFrontMM = rearDBox ? front.m_Section.GetListExtremeX(true) : AfterTrailingEdge(front).left;
        m_yPosCordaRearMM = frontDBox ? rear.m_Section.GetListExtremeX(false) - 1.0 : AfterTrailingEdge(rear).right;
    }
    if (m_Tipo >= kPositiveAngle && m_Tipo <= kFreeTwoPoints) {
        EndsFromMM(*panel, panelIndex, ribIndex);
    } else if (m_Tipo == kFreeFrontPointAngle || m_Tipo == kFreeRearPointAngle) {
        const bool fromFront = m_Tipo == kFreeFrontPointAngle;
        const CPoint2D start = fromFront
                                   ? CPoint2D(m_xPosFrontMM + panel->m_RootStationMM, m_FrontLEPoint.y - m_yPosCordaFrontMM)
                                   : CPoint2D(m_xPosRearMM + panel->m_RootStationMM, m_RearLEPoint.y - m_yPosCordaRearMM);
        // The angle is kept 90 degrees ahead of the front-to-rear direction, so that is taken off
        // again. From the rear point the search runs the opposite way, half a turn round.
        const double direction = m_Angle - kPi / 2.0 + (fromFront ? 0.0 : kPi);
        CPoint2D hit;
        if (!FreeEnd(*panel, start, direction, !fromFront, hit)) {
            Reporter().ShowMessage(LoadWingString(IDS_ANGLED_RIB_INVALID_ANGLE), MessageKind::Info);
            return false;
        }
        m_FrontPoint = fromFront ? start : hit;
        m_RearPoint = fromFront ? hit : start;
        EndsFromPoints(*panel, panelIndex, ribIndex);
    }
    // Comes after the ends are settled, because it reads their points, offsets, chords and angle.
    ComputePlacement(*panel);
    m_EndsValid = 1;
    return true;
}

void CCentinaAngled::ComputePlacement(CPannello& panel)
{
    const double k = panel.GetWashoutApplicationPerc();
    const double c = std::cos(m_Angle);
    // The distance along the slanted rib from its front end to the washout axis. With chord 200, k
    // 0.25, offset 10 and 60 degrees it is (50 - 10) / 0.5 = 80. A rib running along the span has
    // a cosine near zero and gets 0.
    m_RefPoint = CPoint2D(std::fabs(c) < kZero ? 0.0 : (m_FrontChordMM * k - m_yPosCordaFrontMM) / c, 0.0);
    m_WashoutAngle = panel.GetWashoutAt(m_FrontPoint.x, m_FrontChordMM);
    // The front end's signed distance behind the washout axis. Turning it by the washout moves the
    // end in y and z: a distance of 100 at 30 degrees gives about 13.4 and 50.
    const double a = m_yPosCordaFrontMM - k * m_FrontChordMM;
    m_WashoutOffsetY = a - std::cos(m_WashoutAngle) * a;
    m_WashoutOffsetZ = std::sin(m_WashoutAngle) * a;
    m_RefY = m_WashoutOffsetY + m_FrontPoint.y;
    m_BaseZ = LinearInterpolate(panel.m_LunghezzaMM, m_FrontPoint.x - panel.m_RootStationMM,
                                panel.m_RootSection.m_BaseY, panel.m_TipSection.m_BaseY) +
              m_WashoutOffsetZ;
    const double dihedral = panel.m_DiedroAngoloApplicato;
    // The plan shortens the spanwise run by the cosine of the dihedral, so dividing restores its
    // true length before the angle is taken.
    m_DihedralAngle = std::atan2(m_RearPoint.y - m_FrontPoint.y, (m_RearPoint.x - m_FrontPoint.x) / std::cos(dihedral)) +
                      kPi / 2.0;
    const double d = std::hypot(m_RearPoint.x - m_FrontPoint.x, m_RearPoint.y - m_FrontPoint.y);
    // The stretch is the true length over the plan length: a spanwise run of 100 at 45 degrees of
    // dihedral gives about 1.414. For ends closer than 0.1 the former value stays, which avoids
    // dividing by almost nothing.
    if (d > 0.1) {
        const double rise = std::tan(dihedral) * (m_FrontPoint.x - m_RearPoint.x);
        m_Stretch = std::sqrt(d * d + rise * rise) / d;
    }
}
