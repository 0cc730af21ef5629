// A rib tilted out of the vertical: its plane through the wing, and its
// outline cut from the sections of the working ribs around it.
#include "wing/model/RibSection.h"

#include "wing/model/Centina.h"
#include "wing/model/ElementGeometry.h"
#include "wing/model/Pannello.h"
#include "wing/model/SectionPiercing.h"

#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/Point3DArray.h"
#include "core/ProgramOptions.h"

#include <cmath>

namespace {

// Places the plane of a tilted rib in the wing and builds the rib's outline where that plane
// pierces the ribs around it. PrepareElementCuts first has FindTiltBrackets store the plane and
// the index ranges of the neighbouring ribs in members, then BuildTiltedOutline reads them; the
// element cuts rely on the same members later. Each neighbour's outline is sampled into its
// section's m_ElementPoints1, which serves as scratch space and is emptied again afterwards.
constexpr double kZero = 1e-7;

// The last rib whose station lies before low and the first beyond high, or
// the last rib; hi is -1 for an empty list.
void Brackets(const CCentine& ribs, double low, double high, int& lo, int& hi)
{
    // Relies on stations that rise along the list. With stations 0, 100, 200, 300 and a range of
    // 120 to 180 the result is lo = 1, hi = 2. A station equal to either limit counts as outside
    // the range; if none lies before low, lo stays 0.
    const double tol = g_WingOptions.m_TollMM;
    lo = 0;
    hi = -1;
    for (int i = 0; i < ribs.GetSize(); ++i) {
        const double station = ribs.GetAt(i)->m_SectionStationMM;
        if (station < low + tol)
            lo = i;
        hi = i;
        if (station > high - tol)
            break;
    }
}

} // namespace

int CRibSection::PrepareElementCuts(CPannello& panel, int panelIndex, int ribIndex)
{
    CTLXCurve outline(-1);
    // The brackets must come first, as the outline is built from the plane and ranges they set.
    // The tilted outline is replaced only when both steps succeed.
    if (!FindTiltBrackets(panel, panelIndex, ribIndex) || !BuildTiltedOutline(panel, 0, outline))
        return 0;
    m_Tilted.m_AirfoilOutline.CopyFrom(outline);
    m_TiltedSet = 1;
    return 1;
}

int CRibSection::FindTiltBrackets(CPannello& panel, int panelIndex, int ribIndex)
{
    if (ribIndex < 0 || ribIndex >= panel.m_Centine.GetSize())
        return 0;
    const CCentina& rib = *panel.m_Centine.GetAt(ribIndex);
    double height = 0.0, shift = 0.0;
    rib.GetTiltOffset(height, shift, panelIndex, ribIndex);
    m_TiltOffsetMM = shift;
    const double a = m_AngleVertApplicato;
    // An angle of 0 gives (1, 0, 0), an upright plane across the span; 30 degrees gives about
    // (0.87, 0, 0.5).
    m_TiltPlaneNormal = CPoint3D(std::cos(a), 0.0, std::sin(a));
    // The plane's point includes the panel's root station, while the bracket search below compares
    // stations within the panel.
    m_TiltPlanePoint = CPoint3D(panel.m_RootStationMM + m_StationMM + shift, rib.m_LEPoint.y, 0.0);

    CBoundingBox box;
    m_Outline.GetExtents(box);
    // How far the plane leans over the section's height: 40 mm at 30 degrees gives about 23.1 mm,
    // searched to both sides of the rib.
    const double b = std::fabs(box.Height() * std::tan(a));
    const double c = m_StationMM + shift;
    if (!std::isfinite(b) || !std::isfinite(c))
        return 0;
    // Entries 0 and 1 index m_Centine, entries 2 and 3 index m_CentineAux; each pair is valid for
    // its own list only.
    Brackets(panel.m_Centine, c - b, c + b, m_TiltRange[0], m_TiltRange[1]);
    Brackets(panel.m_CentineAux, c - b, c + b, m_TiltRange[2], m_TiltRange[3]);
    // Both lists need two different ribs, since the plane is pierced between ribs.
    return m_TiltRange[1] >= 0 && m_TiltRange[0] != m_TiltRange[1] && m_TiltRange[3] >= 0 &&
                   m_TiltRange[2] != m_TiltRange[3]
               ? 1
               : 0;
}

int CRibSection::TrimChainAtHalfRib(CTLXCurve& chain, bool atStart) const
{
    CElementGeometry::Location hit;
    // A chain that doesn't reach the half-rib length is left whole.
    if (!CElementGeometry::LocateVerticalHit(chain, m_RibLengthMM, hit))
        return 0;
    return atStart ? chain.CutStartAt(hit.span, hit.param) : chain.CutEndAt(hit.span, hit.param);
}

int CRibSection::TiltedChains(CRibSection& section, int mode, CTLXCurve& first, CTLXCurve& second) const
{
    if (mode == 0) {
        first.CopyFrom(section.m_UpperCurve);
        second.CopyFrom(section.m_LowerCurve);
        // Reversed so that the two curves together run once round the section.
        second.ReverseDirection();
    } else if (!CElementGeometry::SplitClosedOutline(section.m_SheetingCutOutline, first, second)) {
        return 0;
    }
    // Sections differ in washout; a section at 0.05 seen from a rib at 0.02 is turned by 0.03
    // about its own reference point.
    const double turn = section.m_WashoutAngolo - m_WashoutAngolo;
    if (std::fabs(turn) > kZero) {
        first.Rotate(section.m_RefPoint, turn);
        second.Rotate(section.m_RefPoint, turn);
    }
    if (m_HALF_RIB) {
        // The trailing-edge ends: the upper side runs from the leading edge
        // in mode 0, the split outline's first chain towards it in mode 1.
        TrimChainAtHalfRib(first, mode != 0);
        TrimChainAtHalfRib(second, mode == 0);
    }
    return 1;
}

int CRibSection::BuildTiltedOutline(CPannello& panel, int mode, CTLXCurve& target)
{
    const int lo = m_TiltRange[2];
    const int hi = m_TiltRange[3];
    CCentine& ribs = panel.m_CentineAux;
    if (lo < 0 || hi >= ribs.GetSize() || lo >= hi)
        return 0;
    // Each rib gives n points, half from each chain, so points with the same index correspond from
    // rib to rib.
    const int n = TiltSampleCount();
    int built = 1;
    for (int r = lo; r <= hi && built; ++r) {
        CRibSection& section = ribs.GetAt(r)->m_Section;
        section.m_ElementPoints1.RemoveAll();
        CTLXCurve first(-1), second(-1);
        built = TiltedChains(section, mode, first, second);
        if (built) {
            CElementGeometry::AppendDivision(first, n / 2, section.m_ElementPoints1);
            CElementGeometry::AppendDivision(second, n / 2, section.m_ElementPoints1);
        }
    }
    CPoint3DArray hits;
    if (built)
        CSectionPiercing{m_TiltPlanePoint, m_TiltPlaneNormal}.PierceRibs(ribs, lo, hi, n, hits);
    // Emptied before the failure return below, because other cuts use the same scratch points.
    for (int r = lo; r <= hi; ++r)
        ribs.GetAt(r)->m_Section.m_ElementPoints1.RemoveAll();
    if (hits.GetSize() <= 2 || !MakeTiltedRegion(hits, target))
        return 0;
    target.SetFillColor(kFillColor);
    return 1;
}

int CRibSection::MakeTiltedRegion(const CPoint3DArray& hits, CTLXCurve& target) const
{
    const double c = std::cos(m_AngleVertApplicato);
    if (hits.GetSize() <= 2 || std::fabs(c) < kZero)
        return 0;
    const auto toSection = [&](const CPoint3D& p) { return CPoint2D(m_TiltPlanePoint.y - p.y, p.z / c); };
    // Heights are stretched to their length in the tilted plane: z = 10 at 30 degrees becomes
    // about 11.55. The other coordinate is measured from the rib's leading edge.
    return RegionThroughHits(hits, toSection, hits.GetSize() > 5, target);
}

int CRibSection::TiltSampleCount()
{
    // Rounded up to an even number, 51 to 52, so that two halves make up the whole.
    const int n = g_WingOptions.m_NumPuntiInterpAngled;
    return n + n % 2;
}
