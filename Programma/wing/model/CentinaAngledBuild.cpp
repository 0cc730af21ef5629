// An angled rib's outline in its own vertical plane, interpolated from the
// sections of the ribs it crosses, and its pieces.
#include "wing/model/CentinaAngled.h"

#include "wing/model/Centina.h"
#include "wing/model/CentineAngled.h"
#include "wing/model/Pannello.h"
#include "wing/model/RibSection.h"
#include "wing/model/SectionPiercing.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Point3DArray.h"
#include "core/PointArray.h"
#include "core/ProgramOptions.h"

#include <cmath>
#include <exception>

namespace {

constexpr double kZero = 1e-7;
// A washout difference below this leaves an end's trim square.
constexpr double kTrimTurn = 0.0001;

} // namespace

void CCentinaAngled::Fill(CTLXCurves& pieces)
{
    for (int i = 0; i < pieces.GetCount(); ++i)
        pieces.GetItem(i)->SetFillColor(CRibSection::kFillColor);
}

// Measures the bounding box, not the piece itself, so a slanting sliver in a large box stays. With
// a least area of 12, a box of 20 by 0.5 gives 10 and goes.
void CCentinaAngled::DropSmallPieces(CTLXCurves& pieces)
{
    const double minArea = g_WingOptions.m_AreaMinimaDopoClipMMQ;
    // Backwards, so that a removal does not shift the pieces still to be tested.
    for (int i = pieces.GetCount() - 1; i >= 0; --i) {
        CBoundingBox box;
        pieces.GetItem(i)->GetExtents(box);
        if (box.Width() * box.Height() < minArea)
            pieces.RemoveAt(i);
    }
}

// The rib runs along Angle - pi/2, so its plan length times cos(Angle) is the drop in y between
// its ends. Ends 100 mm apart in y at angle 0.2 give 100 / 0.980, about 102 mm.
double CCentinaAngled::GetLengthMM() const
{
    const double c = std::cos(m_Angle);
    return std::fabs(c) < kZero ? 0.0 : (m_FrontPoint.y - m_RearPoint.y) / c;
}

// The normal has no height part, so the plane is vertical; it passes through the front end, which
// is x = 0 along the rib.
void CCentinaAngled::SetupPlane()
{
    m_PlaneOrigin = CPoint3D(m_FrontPoint.x, m_FrontPoint.y, 0.0);
    m_PlaneNormal = CPoint3D(std::cos(m_Angle), std::sin(m_Angle), 0.0);
}

void CCentinaAngled::PierceRibs(int count, CPoint3DArray& hits) const
{
    const CPannello* panel = OwnerPanel();
    if (panel)
        CSectionPiercing{m_PlaneOrigin, m_PlaneNormal}.PierceRibs(panel->m_Centine, m_FirstRibIndex,
                                                                 m_LastRibIndex, count, hits);
}

bool CCentinaAngled::FindRibRange()
{
    m_FirstRibIndex = m_LastRibIndex = -1;
    const CPannello* panel = OwnerPanel();
    if (!panel)
        return false;
    const double lo = std::fmin(m_xPosFrontMM, m_xPosRearMM);
    const double hi = std::fmax(m_xPosFrontMM, m_xPosRearMM);
    const double tol = g_WingOptions.m_TollMM;
    // Relies on the ribs standing in rising position order. With ribs at 0, 100, 200 and 300, each
    // 2 thick, and ends at 101 and 250, the first index is 1, as 100 lies below 103, and the last
    // is 3, as 300 is the first beyond 248. Thickness and tolerance let a rib standing right at an
    // end count as the end rib.
    for (int i = 0; i < panel->m_Centine.GetSize(); ++i) {
        const CCentina& rib = *panel->m_Centine.GetAt(i);
        if (rib.m_PositionMM < lo + rib.m_SpessoreMM + tol)
            m_FirstRibIndex = i;
        m_LastRibIndex = i;
        if (rib.m_PositionMM > hi - rib.m_SpessoreMM - tol)
            break;
    }
    return m_FirstRibIndex >= 0 && m_LastRibIndex >= 0;
}

int CCentinaAngled::BuildProfile()
{
    CPannello* panel = OwnerPanel();
    if (!panel || m_FirstRibIndex < 0 || m_LastRibIndex < 0)
        return 0;
    CRibSection& first = panel->m_Centine.GetAt(m_FirstRibIndex)->m_Section;
    CRibSection& last = panel->m_Centine.GetAt(m_LastRibIndex)->m_Section;
    // The profile follows the sheeted outline unless a sharp corner there
    // would not survive the interpolation.
    bool sheetingMode = m_AffectingTypes.m_Sheetings && first.m_SheetingPieces.GetCount() > 0 &&
                        last.m_SheetingPieces.GetCount() > 0;
    if (sheetingMode && (first.m_SheetingCutOutline.HasSharpCorner() || last.m_SheetingCutOutline.HasSharpCorner()))
        sheetingMode = false;
    if (!panel->GetProject() || !InterpolateProfile(sheetingMode))
        return 0;
    // The trimming worked in plan lengths; only now does x grow to the true length, measured from
    // the front end at 0. With a stretch of 1.01, 200 becomes 202.
    if (std::fabs(m_Stretch - 1.0) > kZero)
        m_ProfileOutline.ScaleXY(CPoint2D(0.0, 0.0), m_Stretch, 1.0, nullptr, nullptr, -1);
    m_ProfileOutline.SetFillColor(CRibSection::kFillColor);
    return 1;
}

int CCentinaAngled::InterpolateProfile(bool sheetingMode)
{
    CPannello* panel = OwnerPanel();
    if (!panel || m_FirstRibIndex == m_LastRibIndex)
        return 0;
    SetupPlane();
    const int n = g_WingOptions.m_NumPuntiInterpAngled;
    CCentine& ribs = panel->m_Centine;
    // The points are working data kept in the panel's own ribs, so they are emptied on failure as
    // well as after the piercing.
    auto clearPoints = [&] {
        for (int k = m_FirstRibIndex; k <= m_LastRibIndex; ++k)
            ribs.GetAt(k)->m_Section.m_ElementPoints1.RemoveAll();
    };
    for (int k = m_FirstRibIndex; k <= m_LastRibIndex; ++k) {
        CRibSection& section = ribs.GetAt(k)->m_Section;
        section.m_ElementPoints1.RemoveAll();
        CTLXCurve upper(-1), lower(-1);
        if (sheetingMode) {
            if (!SplitClosedOutline(section.m_SheetingCutOutline, upper, lower)) {
                clearPoints();
                return 0;
            }
        } else {
            upper.CopyFrom(section.m_UpperCurve);
            lower.CopyFrom(section.m_LowerCurve);
            lower.ReverseDirection();
        }
        // Only the difference in washout is applied: a section at 0.05 against 0.03 here turns by
        // 0.02 about its own reference point.
        const double turn = section.m_WashoutAngolo - m_WashoutAngle;
        if (std::fabs(turn) > kZero) {
            upper.Rotate(section.m_RefPoint, turn);
            lower.Rotate(section.m_RefPoint, turn);
        }
        // Each rib is divided by the same counts, upper side first, so equal indexes mark matching
        // spots and the lines joining them run from rib to rib.
        AppendDivision(upper, n / 2, section.m_ElementPoints1);
        AppendDivision(lower, n / 2, section.m_ElementPoints1);
    }
    CPoint3DArray profile;
    PierceRibs(n, profile);
    clearPoints();
    if (profile.GetSize() > 2 && ProfileToOutline(profile, m_ProfileOutline)) {
        CBoundingBox box;
        m_ProfileOutline.GetExtents(box);
        const double length = GetLengthMM();
        TrimFront(0.0);
        // The box holds the extents from before the trims and shows whether anything lies between
        // the ends. With a length of 180, an outline from -8 to 190 is kept, while one from 185 to
        // 260 lies wholly past the rear end and is dropped.
        if (box.right >= 0.0) {
            TrimRear(length);
            if (box.left <= length && m_ProfileOutline.GetKind() == CTLXCurve::kRegion)
                return 1;
        }
    }
    m_ProfileOutline.Clear(false, false);
    return 0;
}

int CCentinaAngled::ProfileToOutline(const CPoint3DArray& points, CTLXCurve& outline) const
{
    const double c = std::cos(m_Angle);
    if (points.GetSize() <= 2 || std::fabs(c) < kZero)
        return 0;
    // The same division as in GetLengthMM, so the front end falls at x = 0 and the rear end at x =
    // the length; the height is kept as y.
    const auto toRib = [&](const CPoint3D& p) { return CPoint2D((m_FrontPoint.y - p.y) / c, p.z); };
    return RegionThroughHits(points, toRib, points.GetSize() > 8, outline);
}

void CCentinaAngled::TrimEnd(double a, bool front)
{
    CPannello* panel = OwnerPanel();
    CBoundingBox box;
    m_ProfileOutline.GetExtents(box);
    // For the front end this means nothing sticks out before a, so there is nothing to cut.
    if (!panel || !(a - g_WingOptions.m_TollMM > box.left))
        return;
    try {
        // The cutter reaches 10 mm past the extents, so that only its side at a cuts the outline.
        // A front trim at 0 of an outline starting at -8 uses a rectangle from -18 to 0.
        const double outer = front ? box.left - 10.0 : box.right + 10.0;
        CTLXCurve rectangle(-1);
        rectangle.BeginPolyline(a, box.bottom - 10.0);
        rectangle.AppendVertex(outer, box.bottom - 10.0);
        rectangle.AppendVertex(outer, box.top + 10.0);
        rectangle.AppendVertex(a, box.top + 10.0);
        rectangle.AppendVertex(a, box.bottom - 10.0);
        // The end follows the washout at its own station.
        const double station = front ? m_FrontPoint.x : m_RearPoint.x;
        const double turn = panel->GetWashoutAt(station, -1.0) - m_WashoutAngle;
        CPoint2D upper, lower;
        // The turn is about the middle of the rib's height at a; where the vertical does not cross
        // the outline twice, the cut stays square.
        if (std::fabs(turn) > kTrimTurn && IntersectVerticalTwice(m_ProfileOutline, a, upper, lower))
            rectangle.Rotate(CPoint2D(a, (upper.y + lower.y) / 2.0), turn);
        CTLXCurve cutter(-1);
        if (cutter.MakeRegionFromCurve(rectangle))
            m_ProfileOutline.SubtractOne(cutter);
    } catch (const std::exception&) {
        // The end stays untrimmed rather than the rib being lost.
    }
}

int CCentinaAngled::Build()
{
    // A rib already built does no work unless its list is dirty; then its hole base goes back to
    // the plain rib pieces, ready for new slots and holes.
    if (!m_NeedsBuild)
        return m_pOwner && m_pOwner->m_Dirty ? RefreshHoleBase() : 1;
    // The ends must have been placed before this call: the range is found from their stations, and
    // the plane and length from their points.
    if (!m_pOwner || !OwnerPanel() || !FindRibRange())
        return 0;
    try {
        return BuildPieces();
    } catch (const std::exception&) {
        // The pieces as they were, built again next time.
        return 0;
    }
}

int CCentinaAngled::RefreshHoleBase()
{
    try {
        // The copy is made apart and swapped in, so running out of memory while copying leaves the
        // old hole base in place.
        CTLXCurves base(m_HoleBase);
        base.CopyAllFrom(m_RibPieces);
        m_HoleBase.SwapEntities(base);
        m_FinalPieces.RemoveEntities();
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

int CCentinaAngled::BuildPieces()
{
    if (!BuildProfile())
        return 0;
    // Everything is made apart, the stretched cuts and crossings too, and
    // put in place only once whole.
    CTLXCurves pieces(m_RibPieces), cuts(m_CutPieces), crossings(m_Crossings), base(m_HoleBase);
    const bool cutting = m_CutPieces.GetCount() > 0;
    const bool stretched = cutting && std::fabs(m_Stretch - 1.0) > kZero;
    const bool stretchCrossings = stretched && m_Crossings.GetCount() > 0;
    // The cuts and crossings are still in plan lengths and must match the outline BuildProfile has
    // stretched. The stretched cuts replace the stored ones below, so a second run over them would
    // stretch them twice; clearing m_NeedsBuild keeps Build from doing that.
    if (stretched) {
        cuts.CopyAllFrom(m_CutPieces);
        cuts.ScaleXYAll(CPoint2D(0.0, 0.0), m_Stretch, 1.0);
    }
    if (stretchCrossings) {
        crossings.CopyAllFrom(m_Crossings);
        crossings.ScaleXYAll(CPoint2D(0.0, 0.0), m_Stretch, 1.0);
    }
    bool made = false;
    if (cutting) {
        try {
            // A failed or empty difference is not fatal: the rib then falls back to its whole
            // outline, uncut.
            pieces.DifferenceOf(m_ProfileOutline, stretched ? cuts : m_CutPieces);
            made = pieces.GetCount() > 0;
        } catch (const std::exception&) {
            made = false;
        }
    }
    if (made) {
        DropSmallPieces(pieces);
    } else {
        pieces.RemoveAll();
        pieces.AddCopy(m_ProfileOutline, nullptr, CTLXCurves::kKeepLayer);
    }
    Fill(pieces);
    base.CopyAllFrom(pieces);
    if (stretched)
        m_CutPieces.SwapEntities(cuts);
    if (stretchCrossings)
        m_Crossings.SwapEntities(crossings);
    m_RibPieces.SwapEntities(pieces);
    m_HoleBase.SwapEntities(base);
    m_FinalPieces.RemoveEntities();
    m_NeedsBuild = 0;
    // Makes the other built ribs of the list refresh their hole bases at their next Build, since
    // slots cut there may depend on this rib. Build has already checked the owner.
    m_pOwner->m_Dirty = 1;
    return 1;
}
