// An angled rib fitted to the ribs it crosses, and its lightening holes.
#include "wing/model/CentinaAngled.h"

#include "wing/model/Centina.h"
#include "wing/model/CentineAngled.h"
#include "wing/model/HoleBlocking.h"
#include "wing/model/Pannello.h"
#include "wing/model/RibSection.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "core/ProgramOptions.h"

#include <cmath>
#include <exception>

namespace {

constexpr double kZero = 1e-7;
// Interlocking half slots start this far below the rib's middle.
constexpr double kHalfSlotDrop = 0.1;
// How far a slot reaches beyond the outline's top or bottom.
constexpr double kSlotOvershoot = 10.0;

bool MakeRectangle(double x0, double y0, double x1, double y1, const CPoint2D* centre, double turn,
                   CTLXCurve& region)
{
    CTLXCurve outline(-1);
    outline.BeginPolyline(x0, y0);
    outline.AppendVertex(x1, y0);
    outline.AppendVertex(x1, y1);
    outline.AppendVertex(x0, y1);
    outline.AppendVertex(x0, y0);
    if (centre && std::fabs(turn) > kZero)
        outline.Rotate(*centre, turn);
    return region.MakeRegionFromCurve(outline) && region.GetKind() == CTLXCurve::kRegion;
}

} // namespace

bool CCentinaAngled::CrossPlanLine(const CPoint2D& a0, const CPoint2D& a1, CPoint2D& hit,
                                   double& distance) const
{
    if (!IntersectSegmentRecords(m_FrontPoint, m_RearPoint, a0, a1, hit, false, true))
        return false;
    distance = std::hypot(hit.x - m_FrontPoint.x, hit.y - m_FrontPoint.y);
    return std::isfinite(distance);
}

bool CCentinaAngled::MakeSlot(double crossingX, double distance, int mode, double width, CTLXCurve& slot)
{
    const double g = distance * m_Stretch;
    CPoint2D upper, lower;
    CPannello* panel = OwnerPanel();
    if (!panel || !(width > 0.0) || !IntersectVerticalTwice(m_ProfileOutline, g, upper, lower))
        return false;
    CBoundingBox box;
    m_ProfileOutline.GetExtents(box);
    double from = box.bottom - kSlotOvershoot;
    double to = box.top + kSlotOvershoot;
    const CPoint2D start(g, (upper.y + lower.y) / 2.0 - kHalfSlotDrop);
    double turn = 0.0;
    if (mode != kSlotThrough) {
        (mode == kSlotUp ? from : to) = start.y;
        // The half slot follows the washout where the two ribs meet.
        turn = panel->GetWashoutAt(crossingX, -1.0) - m_WashoutAngle;
    }
    return MakeRectangle(g - width / 2.0, from, g + width / 2.0, to, &start, std::isfinite(turn) ? turn : 0.0, slot);
}

void CCentinaAngled::CutSlotAt(double crossingX, double distance, int mode, double width)
{
    // The slotted hole base and its crossing are made apart and put in
    // place together: a slot with no crossing would let holes over it.
    try {
        CTLXCurve slot(-1);
        if (!MakeSlot(crossingX, distance, mode, width, slot))
            return;
        CTLXCurves pieces(m_HoleBase);
        if (!pieces.DifferenceOfOne(m_HoleBase, slot))
            return;
        CTLXCurves profile(1);
        profile.AddCurve(&m_ProfileOutline, false);
        CTLXCurves slots(1);
        slots.AddCurve(&slot, false);
        CTLXCurves common;
        if (!common.IntersectionOfLists(profile, slots))
            return;
        CTLXCurves crossings(m_Crossings);
        crossings.CopyAllFrom(m_Crossings);
        for (int i = 0; i < common.GetCount(); ++i) {
            if (common.GetItem(i)->GetKind() == CTLXCurve::kRegion)
                crossings.AddCopy(*common.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
        }
        if (crossings.GetCount() == m_Crossings.GetCount())
            return;
        if (pieces.GetCount() > 0)
            m_HoleBase.SwapEntities(pieces);
        m_Crossings.SwapEntities(crossings);
    } catch (const std::exception&) {
        // The rib stays unslotted rather than being lost.
    }
}

int CCentinaAngled::ApplyRibCrossings(int ribIndex)
{
    if (m_pOwner) {
        for (int j = ribIndex + 1; j < m_pOwner->GetSize(); ++j)
            m_pOwner->SplitAtCrossing(ribIndex, j);
    }
    CPannello* panel = OwnerPanel();
    if (m_AffectingTypes.m_SplitAtRibs && panel) {
        const double lo = std::fmin(m_FrontPoint.x, m_RearPoint.x);
        const double hi = std::fmax(m_FrontPoint.x, m_RearPoint.x);
        for (int i = 0; i < panel->m_Centine.GetSize(); ++i) {
            const CCentina& rib = *panel->m_Centine.GetAt(i);
            const double station = rib.GetStationMM(false);
            if (rib.m_Section.m_PHANTOM || station < lo || station > hi)
                continue;
            const CPoint2D trailing(rib.m_LEPoint.x, rib.m_LEPoint.y - rib.m_Section.m_ChordMM);
            CPoint2D hit;
            double distance = 0.0;
            if (CrossPlanLine(rib.m_LEPoint, trailing, hit, distance))
                CutSlotAt(hit.x, distance, kSlotThrough, rib.m_SpessoreMM);
        }
    }
    DropSmallPieces(m_HoleBase);
    Fill(m_HoleBase);
    return 1;
}

bool CCentinaAngled::ComputeCrossings()
{
    if (!m_AffectingTypes.m_Spars)
        return true;
    // The spars that would take the notches are not held by the model yet.
    return m_FirstRibIndex != m_LastRibIndex;
}

void CCentinaAngled::CollectBlockedSpans()
{
    CPointArray& spans = m_RibAlleggs.m_BlockedSpans;
    spans.RemoveAll();
    for (int i = 0; i < m_Crossings.GetCount(); ++i) {
        const CTLXCurve& crossing = *m_Crossings.GetItem(i);
        if (!BlocksHoles(crossing) || crossing.GetKind() == CTLXCurve::kNone)
            continue;
        CBoundingBox box;
        crossing.GetExtents(box);
        spans.AddXY(box.left, box.right, 1);
    }
}

int CCentinaAngled::ApplyLighteningHoles()
{
    ComputeCrossings();
    if (m_RibAlleggs.m_AUTO != 1)
        return 1;
    CollectBlockedSpans();
    CBoundingBox profile;
    m_ProfileOutline.GetExtents(profile);
    m_RibAlleggs.UpdateThickness(profile.Height());
    m_RibAlleggs.MergeBlockedSpans();
    const CBoundingBox base = m_HoleBase.MeasureExtents();
    m_RibAlleggs.ComputeHoleSpans(base.left, base.right);
    m_RibAlleggs.BuildHoles(m_ProfileOutline);
    return 1;
}

int CCentinaAngled::CutLighteningHoles()
{
    const double least = m_RibAlleggs.m_AUTO == 1 ? g_WingOptions.m_AreaMinimaSingoloAlleggAutoMMQ : 0.0;
    int done = 0;
    // The holed pieces, or the hole base when the cut fails, are made apart
    // and put in place whole.
    try {
        CTLXCurves pieces(m_FinalPieces);
        pieces.CopyAllFrom(m_HoleBase);
        if (m_RibAlleggs.m_Shapes.CutInto(pieces, CRibSection::kFillColor, least)) {
            m_FinalPieces.SwapEntities(pieces);
            done = 1;
        }
    } catch (const std::exception&) {
        // The hole base below, as when the cut reports a failure.
    }
    if (!done) {
        CTLXCurves base(m_FinalPieces);
        base.CopyAllFrom(m_HoleBase);
        m_FinalPieces.SwapEntities(base);
    }
    // The shapes with holes clipped to the pieces, now the rib's own.
    for (int i = 0; i < m_RibAlleggs.m_Shapes.GetSize(); ++i) {
        CAlleggShape& shape = *m_RibAlleggs.m_Shapes.GetAt(i);
        if (shape.m_HasHoles == 1)
            shape.m_ClipOutlines = &m_FinalPieces;
    }
    return done;
}
