// A rib's building tabs.
#include "wing/model/Centina.h"

#include "wing/model/ElementGeometry.h"
#include "wing/model/Pannello.h"
#include "wing/model/WingProject.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/NumericHelpers.h"
#include "core/ProgramOptions.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr double kZero = 1e-7;
constexpr double kShortestTab = 2.0;

bool SameExtents(const CBoundingBox& a, const CBoundingBox& b, double tol)
{
    return std::fabs(a.left - b.left) <= tol && std::fabs(a.right - b.right) <= tol &&
           std::fabs(a.top - b.top) <= tol && std::fabs(a.bottom - b.bottom) <= tol;
}

// The pieces united with the tabs into result; a tab that stays apart from
// the pieces is dropped. False when the union failed.
bool UniteWithTabs(const CTLXCurves& pieces, const CTLXCurves& tabs, CTLXCurves& result)
{
    CTLXCurves all;
    all.CopyAllFrom(pieces);
    for (int i = 0; i < tabs.GetCount(); ++i)
        all.AddCopy(*tabs.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
    if (!result.UnionOfList(all))
        return false;
    // More regions than there were pieces means that something stayed apart. A tab that joined
    // nothing still has its own extents, and that is how it is found: one piece and two tabs
    // giving two regions lose the loose one.
    if (result.GetCount() > pieces.GetCount()) {
        const double tol = g_WingOptions.m_TollMM;
        for (int i = 0; i < tabs.GetCount(); ++i) {
            CBoundingBox tab;
            tabs.GetItem(i)->GetExtents(tab);
            for (int j = result.GetCount() - 1; j >= 0; --j) {
                CBoundingBox box;
                result.GetItem(j)->GetExtents(box);
                if (SameExtents(tab, box, tol)) {
                    result.RemoveAt(j);
                    break;
                }
            }
        }
    }
    result.SetRegionFillAll(CRibSection::kFillColor, 0);
    return true;
}

// Heights scaled about the point, x unchanged.
void ScaleHeights(CTLXCurve& curve, const CPoint2D& about, double factor)
{
    curve.ScaleXY(about, 1.0, factor, nullptr, nullptr, -1);
}

void Rectangle(CTLXCurve& curve, double x0, double beyond, double x1, double edge)
{
    curve.BeginPolyline(x0, beyond);
    curve.AppendVertex(x1, beyond);
    curve.AppendVertex(x1, edge);
    curve.AppendVertex(x0, edge);
    curve.AppendVertex(x0, beyond);
}

} // namespace

int CCentina::BuildBuildingTabs()
{
    // Old results go first, so an early return leaves no tabs or foot points of a former build.
    m_FrontTabMade = m_RearTabMade = 0;
    m_Section.m_ListWithTabs.RemoveAll();
    m_TabFootPoints.RemoveAll();
    const CPannello* panel = GetPanel();
    const IWingProject* project = GetProject();
    if (!panel || !project)
        return 0;
    if (panel->m_BTTipo == 0 || m_BT_APPLY_TO_THIS_RIB == 0) {
        // A rib without tabs still gets its holed pieces here, so the list is filled either way.
        m_Section.m_ListWithTabs.CopyAllFrom(m_Section.m_ListWithHoles);
        return 1;
    }
    const double length = panel->m_LunghezzaMM;
    // The foot heights follow the rib's place between root and tip, so the section station must
    // have been computed before.
    m_TabFootBoardMM = LinearInterpolate(length, m_SectionStationMM, panel->m_TabFootBoardRoot,
                                         panel->m_TabFootBoardTip);
    m_TabFootMM = LinearInterpolate(length, m_SectionStationMM, panel->m_TabFootRoot, panel->m_TabFootTip);
    const int board = project->GetBTPlanformApply();
    const int smallSlots = project->GetBTPlanformSmallSlots();
    m_TabSmallSlot = board && smallSlots ? 1 : 0;
    if (m_Section.m_TiltedSet) {
        const double c = std::cos(m_Section.m_AngleVertApplicato + panel->m_TabPlaneAngle);
        // Measured in the plane of a tilted rib, the way to the board is longer: 20 at a combined
        // 60 degrees becomes 40.
        m_TabFootTiltedMM = m_TabFootBoardMM / c;
        // The board's thickness shifts the foot up for types 1 and 2 and down for the others. With
        // 3 mm, type 1 and a cosine of 0.5, the in-plane feet gain 6 and the board foot gains 3.
        // The board foot must change last, since the tilted foot and IsTiltEffectSmall both read
        // its unshifted value.
        if (board && !smallSlots && !IsTiltEffectSmall()) {
            const double sign = panel->m_BTTipo <= 2 ? -1.0 : 1.0;
            const double t = project->GetBTPlanformThicknessMM();
            const double k = sign * t / c;
            m_TabFootTiltedMM -= k;
            m_TabFootMM -= k;
            m_TabFootBoardMM -= sign * t;
        }
    }
    switch (panel->m_BTTipo) {
    case 1: return BuildTabsType1();
    case 2: return BuildTabsType2();
    case 3: return BuildTabsType3();
    case 4: return BuildTabsType4();
    default: return 0;
    }
}

int CCentina::BuildTabs(bool front, bool upper)
{
    CTLXCurves tabs;
    // The front argument holds back only the front tab. A tab that is skipped leaves its flag at
    // the 0 set by BuildBuildingTabs.
    if (front && m_BT_APPLY_FRONT_TO_THIS_RIB && ComputeFrontTabRange())
        m_FrontTabMade = BuildTab(tabs, m_FrontTabStartX, m_FrontTabEndX, m_BT_FRONT_APPLY_EASYSNAP,
                                  m_BTFrontEasysnapPerc, upper);
    if (m_BT_APPLY_REAR_TO_THIS_RIB && ComputeRearTabRange())
        m_RearTabMade = BuildTab(tabs, m_RearTabStartX, m_RearTabEndX, m_BT_REAR_APPLY_EASYSNAP,
                                 m_BTRearEasysnapPerc, upper);
    return MergeTabsIntoOutline(tabs);
}

int CCentina::ComputeFrontTabRange()
{
    const CTLXCurve& outline = m_Section.m_Plain.m_OutlineAfterTE;
    if (outline.GetKind() == CTLXCurve::kNone)
        return 0;
    CBoundingBox box;
    outline.GetExtents(box);
    // Type 1 counts the offset from the outline's foremost point, other types from x = 0. With the
    // outline starting at 5, an offset of 10 gives 15 or 10, and a start ahead of the outline is
    // moved to 5.
    double start = m_BTFrontOffsetMM + (m_BTFrontOffsetType == 1 ? box.left : 0.0);
    start = std::max(start, box.left);
    m_FrontTabStartX = start;
    m_FrontTabEndX = start + m_BTFrontSizeMM;
    return m_FrontTabEndX - m_FrontTabStartX > kShortestTab ? 1 : 0;
}

int CCentina::ComputeRearTabRange()
{
    const CTLXCurve& outline = m_Section.m_Plain.m_OutlineAfterTE;
    if (outline.GetKind() == CTLXCurve::kNone)
        return 0;
    CBoundingBox box;
    outline.GetExtents(box);
    // The mirror of the front range, counted from the outline's rear or from the chord. With chord
    // 200, offset 3 and an outline ending at 195, the end of 197 is pulled back to 195, and a size
    // of 20 starts the tab at 175.
    double end = (m_BTRearOffsetType == 1 ? box.right : m_Section.m_ChordMM) - m_BTRearOffsetMM;
    end = std::min(end, box.right);
    m_RearTabEndX = end;
    m_RearTabStartX = end - m_BTRearSizeMM;
    return m_RearTabEndX - m_RearTabStartX > kShortestTab ? 1 : 0;
}

int CCentina::BuildTab(CTLXCurves& tabs, double start, double end, int easySnap, double fraction,
                       bool upper)
{
    // These counts mark what was there before, so a failure takes away only this tab's additions
    // and keeps a front tab already made.
    const int tabCount = tabs.GetCount();
    const int footCount = m_TabFootPoints.GetSize();
    try {
        return AddTab(tabs, start, end, easySnap, fraction, upper);
    } catch (const std::exception&) {
        // No tab rather than half of one.
        while (tabs.GetCount() > tabCount)
            tabs.RemoveLast();
        while (m_TabFootPoints.GetSize() > footCount)
            m_TabFootPoints.RemoveAt(m_TabFootPoints.GetSize() - 1);
        return 0;
    }
}

// The tab starts as the stretch of rib edge between start and end, is closed by lines down to the
// foot, and becomes a region. An optional window is then cut from it.
int CCentina::AddTab(CTLXCurves& tabs, double start, double end, int easySnap, double fraction,
                     bool upper)
{
    const CPannello* panel = GetPanel();
    const IWingProject* project = GetProject();
    if (!panel || !project)
        return 0;
    CRibSection& s = m_Section;
    const double tol = g_WingOptions.m_TollMM;
    const double washout = s.m_WashoutAngolo;
    const CPoint2D& ref = s.m_RefPoint;
    const bool tilted = s.m_TiltedSet != 0;
    // The washout is taken out while the tab is built on the flat board.
    const bool unturn = panel->m_TabsIgnoreWashout == 0 && std::fabs(washout) > kZero;
    // Turning is only true to shape at unscaled heights. A tilted rib with washout is therefore
    // scaled by the cosine, turned and built on, then turned back and scaled back in the reverse
    // order.
    const bool rescale = tilted && unturn;
    const double tiltCos = std::cos(s.m_AngleVertApplicato + panel->m_TabPlaneAngle);

    CTLXCurve& source = tilted ? s.m_Tilted.m_OutlineAfterSheetings : s.m_SheetingCutOutline;
    CTLXCurve chain(-1, tol);
    const int trimmed = upper ? CElementGeometry::TrimFirstChainToXRange(source, chain, start, end)
                              : CElementGeometry::TrimSecondChainToXRange(source, chain, start, end);
    if (!trimmed || chain.GetKind() != CTLXCurve::kPolyline)
        return 0;
    if (rescale) {
        // An arc scaled in one direction is no longer circular, so arcs become straight spans
        // first.
        chain.FlattenArcSpans(tol);
        ScaleHeights(chain, ref, tiltCos);
    }
    if (unturn)
        chain.Rotate(ref, washout);
    // The foot must be measured in the same frame as the chain: to the board once rescaled, in the
    // rib's plane when only tilted, and plain otherwise.
    const double foot = rescale ? m_TabFootBoardMM : tilted ? m_TabFootTiltedMM : m_TabFootMM;

    CPoint2D p, q;
    if (!chain.GetEndPointRec(0, p) || !chain.GetEndPointRec(1, q))
        return 0;
    // The tab overlaps the rib, so their union is one piece.
    chain.MoveBy(0.0, upper ? -2.0 * tol : 2.0 * tol);
    // The start is read again after the shift, because the last vertex must close on the moved
    // chain and not on p.
    CPoint2D first;
    chain.GetEndPointRec(0, first);
    if (m_TabSmallSlot) {
        // A tongue of the middle half reaches through the board.
        const double board = project->GetBTPlanformThicknessMM();
        const double level = upper ? foot - board : board + foot;
        // A signed quarter of the width, so the steps work whichever way the chain runs. With p at
        // 40 and q at 0 it is 10, and the tongue spans 10 to 30.
        const double h = (p.x - q.x) * 0.25;
        chain.AppendVertex(q.x, level);
        chain.AppendVertex(q.x + h, level);
        chain.AppendVertex(q.x + h, foot);
        chain.AppendVertex(q.x + 3.0 * h, foot);
        chain.AppendVertex(q.x + 3.0 * h, level);
        chain.AppendVertex(p.x, level);
    } else {
        chain.AppendVertex(q.x, foot);
        chain.AppendVertex(p.x, foot);
    }
    chain.AppendVertex(first.x, first.y);
    if (unturn)
        chain.Rotate(ref, -washout);
    if (rescale)
        ScaleHeights(chain, ref, 1.0 / tiltCos);

    // The foot points stay in the turned frame: the height scaling is undone for them, but the
    // washout is not put back.
    CPoint2D footStart(q.x, foot), footEnd(p.x, foot);
    if (rescale) {
        footStart.y = ref.y + (footStart.y - ref.y) / tiltCos;
        footEnd.y = ref.y + (footEnd.y - ref.y) / tiltCos;
    }
    m_TabFootPoints.Add(footStart);
    m_TabFootPoints.Add(footEnd);

    CTLXCurve& tab = *tabs.AddNew();
    if (!tab.MakeRegionFromCurve(chain) || tab.GetKind() != CTLXCurve::kRegion) {
        tabs.RemoveAt(tabs.GetCount() - 1);
        return 0;
    }
    if (!easySnap)
        return 1;

    try {
        // A window up into the rib leaves two narrow legs to break.
        const double half = (end - start) * fraction * 0.5;
        const double middle = (p.x + q.x) / 2.0;
        const double legHeight = g_WingOptions.m_AltezzaPropostaBTEasysnapMM;
        const double e = rescale ? legHeight * std::cos(s.m_AngleVertApplicato) : legHeight;
        const double side = upper ? std::max(p.y, q.y) : std::min(p.y, q.y);
        // The window goes at most halfway from the rib's edge to the foot, which keeps a strip of
        // tab under it. With the edge at 0, the foot at 10 and a leg height of 8, it stops at 5.
        const double edge = upper ? std::min(side + e, (side + foot) / 2.0) : std::max(side - e, (side + foot) / 2.0);
        // Reaching a whole chord past the rib's edge makes sure that the window is open on that
        // side. Only the tab is cut, before it is united with the rib, so the rib keeps its
        // material.
        const double beyond = upper ? edge - s.m_ChordMM : edge + s.m_ChordMM;
        CTLXCurve window(-1, tol);
        Rectangle(window, middle - half, beyond, middle + half, edge);
        // The radius stays below half the width so that two roundings fit side by side: a half
        // width of 10 and a leg height of 30 give 9, not 15.
        RoundTabCorners(window, std::min(0.5 * legHeight, 0.9 * half));
        if (rescale)
            window.FlattenArcSpans(tol);
        if (unturn)
            window.Rotate(ref, -washout);
        if (rescale) {
            ScaleHeights(window, ref, 1.0 / tiltCos);
            window.RebuildSpans(tol);
        }
        CTLXCurve hole(-1, tol);
        if (hole.MakeRegionFromCurve(window))
            tab.SubtractOne(hole);
    } catch (const std::exception&) {
        // The tab stays whole: it still stands the rib on the board.
    }
    return 1;
}

// Returns 1 only when tabs were united with the rib. With no tabs or a failed union the list still
// receives the holed pieces, and the result is 0.
int CCentina::MergeTabsIntoOutline(const CTLXCurves& tabs)
{
    CTLXCurves& result = m_Section.m_ListWithTabs;
    const CTLXCurves& pieces = m_Section.m_ListWithHoles;
    // Each result is made apart and put in place whole.
    if (tabs.GetCount() > 0) {
        try {
            CTLXCurves merged(result);
            if (UniteWithTabs(pieces, tabs, merged)) {
                result.SwapEntities(merged);
                return 1;
            }
        } catch (const std::exception&) {
            // The rib without tabs, as when none could be made.
        }
    }
    CTLXCurves copies(result);
    copies.CopyAllFrom(pieces);
    result.SwapEntities(copies);
    return 0;
}

void CCentina::RoundTabCorners(CTLXCurve& curve, double radius)
{
    CLineArcArray spans;
    if (curve.GetSegmentList(spans, true) < 4)
        return;
    // The later corner first, so the earlier span keeps its index.
    curve.FilletPolylineCorner(spans, 2, radius);
    curve.FilletPolylineCorner(spans, 1, radius);
    const CLineArc& first = *spans.GetAt(0);
    // The roundings were made in the span list, so the curve is drawn again from it.
    curve.BeginPolyline(first.m_startX, first.m_startY);
    for (int i = 0; i < spans.GetSize(); ++i)
        curve.AppendSegment(*spans.GetAt(i));
}

int CCentina::IsTiltEffectSmall() const
{
    const double length = m_Section.m_RibLengthMM;
    // A zero or NaN length cannot be divided by and counts as not small.
    if (!(length > kZero))
        return 0;
    // For example, washout 5 degrees, tilt 30, foot 50 and length 100 give about 0.087 * 0.5 * 0.5
    // = 0.022, which is small. Without washout or without tilt the effect is zero, and
    // BuildBuildingTabs then skips the thickness shift.
    const double effect = std::sin(m_Section.m_WashoutAngolo) * std::sin(m_Section.m_AngleVertApplicato) *
                          m_TabFootBoardMM / length;
    return std::fabs(effect) < 0.04 ? 1 : 0;
}
