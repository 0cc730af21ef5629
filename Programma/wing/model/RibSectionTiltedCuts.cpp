// The element cuts of a rib tilted out of the vertical: each kind's pieces
// at the ribs around it pierced by its plane, then the tilted stages.
#include "wing/model/RibSection.h"

#include "wing/model/Centina.h"
#include "wing/model/CentinaAngled.h"
#include "wing/model/ElementGeometry.h"
#include "wing/model/ElementSpan.h"
#include "wing/model/Pannello.h"
#include "wing/model/SectionPiercing.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Point3DArray.h"
#include "core/ProgramOptions.h"

#include <cmath>
#include <exception>
#include <utility>

namespace {

// Cuts a tilted rib with the elements that cross it. The gathering methods take each element's
// pieces at the neighbouring ribs, turn them to this rib's washout, sample them and pierce them
// with the tilt plane; deck cuts are stretched from the rib's own instead. The cutting methods
// receive the gathering as a callback and subtract what it yields, from sheetings through decks,
// each reading the previous tilted stage. The plane and brackets from FindTiltBrackets must be in
// place first, and m_TiltedSet records whether the latest step succeeded.
constexpr double kZero = 1e-7;

// The piece of the list at the rib, turned by the rib's washout against the
// tilted rib's; false when the element has none there.
bool TurnedPiece(const CTLXCurves& pieces, int32_t panelId, const CCentina& rib, double washout,
                 CTLXCurve& copy)
{
    // A piece is found by the ids of both panel and rib. Finding none is normal where an element
    // ends; such a rib then gives no points.
    const CTLXCurve* piece = pieces.FindByOwner(panelId, rib.GetId());
    if (!piece)
        return false;
    copy.CopyFrom(*piece);
    // The same turn as in TiltedChains, so pieces and outline meet in one orientation.
    const double turn = rib.m_Section.m_WashoutAngolo - washout;
    if (std::fabs(turn) > kZero)
        copy.Rotate(rib.m_Section.m_RefPoint, turn);
    return true;
}

int CountRegions(const CTLXCurves& list)
{
    int count = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        count += list.GetItem(i)->GetKind() == CTLXCurve::kRegion ? 1 : 0;
    return count;
}

// Pieces whose extents are smaller than the wing option's least area are
// dropped; every region left gets the finished parts' fill.
void KeepLargePieces(CTLXCurves& pieces)
{
    const double least = g_WingOptions.m_AreaMinimaDopoClipMMQ;
    for (int i = pieces.GetCount() - 1; i >= 0; --i) {
        CTLXCurve& piece = *pieces.GetItem(i);
        CBoundingBox box;
        piece.GetExtents(box);
        // The measure is the bounding box, not the true area: a triangle 4 wide and 5 high counts
        // as 20, not 10. The upright stages compare the true area with the same option.
        if (piece.GetKind() == CTLXCurve::kNone || box.Width() * box.Height() < least)
            pieces.RemoveAt(i);
        else if (piece.GetKind() == CTLXCurve::kRegion)
            piece.SetFillColor(CRibSection::kFillColor);
    }
}

void CopyPieces(const CTLXCurves& from, CTLXCurves& to)
{
    for (int i = 0; i < from.GetCount(); ++i) {
        if (from.GetItem(i)->GetKind() != CTLXCurve::kNone)
            to.AddCopy(*from.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
    }
}

// Copies of the pieces; none when even those cannot be made.
void CopyPiecesOrNone(const CTLXCurves& from, CTLXCurves& to)
{
    // CopyPieces appends, so whatever a failed difference left behind must go first.
    to.RemoveEntities();
    try {
        CopyPieces(from, to);
    } catch (const std::exception&) {
        to.RemoveEntities();
    }
}

// The previous pieces less the cuts, or copied when nothing is subtracted;
// 0 when that fails, the target then holding the previous pieces (none
// when even those cannot be copied).
int FillTiltedList(const CTLXCurves& previous, const CTLXCurves& cuts, bool subtract, CTLXCurves& target)
{
    int done = 1;
    try {
        if (subtract) {
            done = target.AddListDifference(previous, cuts);
            if (done)
                KeepLargePieces(target);
        } else {
            CopyPieces(previous, target);
        }
    } catch (const std::exception&) {
        done = 0;
    }
    // Stands outside the try block so that one fallback serves both a reported failure and an
    // exception.
    if (!done)
        CopyPiecesOrNone(previous, target);
    return done;
}

// The previous outline less the cuts, filled; 0 when nothing is left (the
// result is then the previous outline) or the Boolean layer failed (the
// result is then as it was). Made apart, so it is put in place whole.
int SubtractTiltedCuts(const CTLXCurve& previous, const CTLXCurves& cuts, CTLXCurve& result)
{
    try {
        // The working curve carries the result's own id and tolerance, so the swapped-in content
        // matches the curve it replaces.
        CTLXCurve made(result.GetId(), result.GetTolerance());
        made.CopyFrom(previous);
        // An outline that is not a region isn't subtracted from at all; the result then receives
        // its plain copy.
        const int done = previous.GetKind() == CTLXCurve::kRegion && made.SubtractList(cuts);
        if (done)
            made.SetFillColor(CRibSection::kFillColor);
        result.SwapContents(made);
        return done;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// Rib limits count only in the end panels. For a span from panel 1, rib 3 to panel 2, rib 5: panel
// 1 rib 2 is out, panel 1 rib 9 is in, panel 2 rib 6 is out. In a panel between the two ends the
// rib index doesn't matter.
bool CRibSection::ElementAppliesToPanel(const CElementSpan& span, int panelIndex, int ribIndex)
{
    if (panelIndex < span.m_IndPannelloFrom || panelIndex > span.m_IndPannelloTo)
        return false;
    if (panelIndex == span.m_IndPannelloFrom && ribIndex < span.m_IndCentinaFrom)
        return false;
    return !(panelIndex == span.m_IndPannelloTo && ribIndex > span.m_IndCentinaTo);
}

// Tests only that the indices were found; TiltSpan checks their order and upper limit.
bool CRibSection::HasTiltBrackets() const
{
    return m_TiltRange[0] >= 0 && m_TiltRange[1] >= 0 && m_TiltRange[2] >= 0 && m_TiltRange[3] >= 0;
}

void CRibSection::PierceSampledRibs(CCentine& ribs, int lo, int hi, int count,
                                    const std::function<void(CCentina&, CPointArray&)>& sample,
                                    CTLXCurves& target) const
{
    // first and last enclose the ribs that gave points, as an element may begin or end within the
    // bracket. given keeps the point count of the last such rib.
    int first = -1, last = -1, given = 0;
    for (int r = lo; r <= hi; ++r) {
        CPointArray& points = ribs.GetAt(r)->m_Section.m_ElementPoints1;
        points.RemoveAll();
        sample(*ribs.GetAt(r), points);
        if (points.GetSize() > 0) {
            first = first < 0 ? r : first;
            last = r;
            given = points.GetSize();
        }
    }
    CPoint3DArray hits;
    // One rib alone can't be pierced between, so the hits stay empty and no region results. A
    // count of 0 means the number of points is taken from the ribs, so the sampler should give the
    // same number at each.
    if (first >= 0 && first < last)
        CSectionPiercing{m_TiltPlanePoint, m_TiltPlaneNormal}.PierceRibs(ribs, first, last, count > 0 ? count : given,
                                                                           hits, true);
    // The scratch points are shared with BuildTiltedOutline and the other gatherings, so none may
    // stay behind.
    for (int r = lo; r <= hi; ++r)
        ribs.GetAt(r)->m_Section.m_ElementPoints1.RemoveAll();
    CTLXCurve region(-1);
    // Without a region nothing is added and no failure is reported; a stage with an empty
    // gathering just copies its predecessor.
    if (MakeTiltedRegion(hits, region))
        target.AddCopy(region, nullptr, CTLXCurves::kCurrentLayer);
}

// bracket is 0 for m_Centine and 2 for m_CentineAux and must match the list passed in. A range of
// a single rib is refused.
bool CRibSection::TiltSpan(const CCentine& ribs, int bracket, int& lo, int& hi) const
{
    lo = m_TiltRange[bracket];
    hi = m_TiltRange[bracket + 1];
    return lo >= 0 && lo < hi && hi < ribs.GetSize();
}

int CRibSection::GatherTurnedSections(CPannello& panel, CCentine& ribs, int bracket, const CTLXCurves& pieces,
                                      CTLXCurves& target)
{
    int lo = 0, hi = 0;
    // 0 means there is no usable bracket. An element that doesn't reach this rib still gives 1,
    // with nothing added.
    if (!TiltSpan(ribs, bracket, lo, hi))
        return 0;
    const int32_t panelId = panel.GetId();
    PierceSampledRibs(ribs, lo, hi, 0,
                      [&](CCentina& rib, CPointArray& points) {
                          CTLXCurve copy(-1);
                          if (TurnedPiece(pieces, panelId, rib, m_WashoutAngolo, copy))
                              CCentinaAngled::SampleCurve(copy, points);
                      },
                      target);
    return 1;
}

int CRibSection::GatherElementSections(CPannello& panel, const CTLXCurves& pieces, CTLXCurves& target)
{
    // Works on the auxiliary ribs, hence the range starting at entry 2.
    return GatherTurnedSections(panel, panel.m_CentineAux, 2, pieces, target);
}

int CRibSection::GatherSheetingSections(CPannello& panel, const CTLXCurves& upperInner,
                                        const CTLXCurves& upperClearance, const CTLXCurves& lowerInner,
                                        const CTLXCurves& lowerClearance, CTLXCurves& target)
{
    int lo = 0, hi = 0;
    if (!TiltSpan(panel.m_CentineAux, 2, lo, hi))
        return 0;
    const int32_t panelId = panel.GetId();
    const int n = TiltSampleCount();
    const std::pair<const CTLXCurves*, const CTLXCurves*> sides[2] = {{&upperInner, &upperClearance},
                                                                        {&lowerInner, &lowerClearance}};
    // The upper and lower sides are pierced separately, so each can add a region of its own and
    // one may be missing.
    for (const auto& side : sides) {
        // The point count is fixed here instead of being read from the ribs: 50 samples give 50 /
        // 2 + 50 / 10 = 30.
        PierceSampledRibs(panel.m_CentineAux, lo, hi, n / 2 + n / 10,
                          [&](CCentina& rib, CPointArray& points) {
                              CTLXCurve face(-1), line(-1);
                              // The face and its clearance line are sampled as a pair; a rib
                              // lacking either gives no points.
                              if (TurnedPiece(*side.first, panelId, rib, m_WashoutAngolo, face) &&
                                  TurnedPiece(*side.second, panelId, rib, m_WashoutAngolo, line))
                                  CCentinaAngled::SampleCurvePair(face, line, points);
                          },
                          target);
    }
    return 1;
}

int CRibSection::GatherSlotSections(CPannello& panel, const CTLXCurves& cuts, CTLXCurves& target)
{
    // Slots are looked up on the panel's main ribs, hence the range starting at entry 0.
    return GatherTurnedSections(panel, panel.m_Centine, 0, cuts, target);
}

int CRibSection::GatherRoundedSlotSections(CPannello& panel, const CTLXCurves& outerArcs,
                                           const CTLXCurves& innerArcs, CTLXCurves& target)
{
    int lo = 0, hi = 0;
    if (!TiltSpan(panel.m_Centine, 0, lo, hi))
        return 0;
    const int32_t panelId = panel.GetId();
    const int n = TiltSampleCount();
    PierceSampledRibs(panel.m_Centine, lo, hi, 0,
                      [&](CCentina& rib, CPointArray& points) {
                          CTLXCurve arc(-1);
                          // Both arcs go into one point list, outer first, in the same order at
                          // each rib, so that corresponding points line up. With 50 samples each
                          // arc is divided by 5.
                          if (TurnedPiece(outerArcs, panelId, rib, m_WashoutAngolo, arc))
                              CElementGeometry::AppendDivision(arc, n / 10, points);
                          // The same curve object is used again; TurnedPiece overwrites it.
                          if (TurnedPiece(innerArcs, panelId, rib, m_WashoutAngolo, arc))
                              CElementGeometry::AppendDivision(arc, n / 10, points);
                      },
                      target);
    return 1;
}

int CRibSection::GatherDeckSections(CPannello& panel, int ribIndex, const CTLXCurves& leftCuts,
                                    const CTLXCurves& rightCuts, CTLXCurves& target)
{
    if (m_TiltRange[2] == m_TiltRange[3])
        return 0;
    const double c = std::cos(m_AngleVertApplicato);
    // An unknown rib or a plane tilted almost flat counts as done with no deck cut; the cosine is
    // a divisor below.
    if (ribIndex < 0 || ribIndex >= panel.m_Centine.GetSize() || std::fabs(c) < kZero)
        return 1;
    const CCentina& rib = *panel.m_Centine.GetAt(ribIndex);
    for (const CTLXCurves* cuts : {&leftCuts, &rightCuts}) {
        // Decks need no piercing: the cut at this very rib is taken, found by the rib's own id.
        const CTLXCurve* cut = cuts->FindByOwner(panel.GetId(), rib.GetId());
        if (!cut)
            continue;
        CTLXCurve outline(-1);
        outline.CopyFrom(*cut);
        // A region is turned into a polyline before scaling and made a region again afterwards.
        // The extra copy is needed because CopyAsPolyline writes into outline, its own source
        // otherwise.
        if (outline.GetKind() == CTLXCurve::kRegion) {
            CTLXCurve region(-1);
            region.CopyFrom(outline);
            region.CopyAsPolyline(outline);
        }
        // Stretches the height alone, as the tilted plane crosses it at a slant: at 60 degrees the
        // cosine is 0.5 and a height of 10 becomes 20. MakeTiltedRegion divides by the same
        // cosine.
        outline.ScaleXY(CPoint2D(0.0, 0.0), 1.0, 1.0 / c, nullptr, nullptr, -1);
        CTLXCurve region(-1);
        if (region.MakeRegionFrom(outline, true, false, 0.0) && region.GetKind() == CTLXCurve::kRegion)
            target.AddCopy(region, nullptr, CTLXCurves::kCurrentLayer);
    }
    return 1;
}

int CRibSection::CutSheetings(CPannello& panel, const TiltedGather& gather)
{
    // Reset first, so each early return leaves the tilted set marked as not done.
    m_TiltedSet = 0;
    CCentine& ribs = panel.m_CentineAux;
    if (!HasTiltBrackets() || m_TiltRange[3] >= ribs.GetSize())
        return 0;
    int done = 0;
    if (!m_AffectingTypes.m_Sheetings) {
        // Without sheetings the stage is the outline that PrepareElementCuts made.
        m_Tilted.m_OutlineAfterSheetings.CopyFrom(m_Tilted.m_AirfoilOutline);
        done = 1;
    } else {
        CRibSection& a = ribs.GetAt(m_TiltRange[2])->m_Section;
        CRibSection& b = ribs.GetAt(m_TiltRange[3])->m_Section;
        // Sheeting pieces are pierced and subtracted one by one only if both bracketing ribs have
        // the same number of them, at least one, and a cut outline there has a sharp corner. With
        // 2 pieces at one end and 1 at the other, the outline is instead pierced from the ribs'
        // already cut outlines (mode 1).
        const int pieces = CountRegions(a.m_SheetingPieces);
        if (pieces > 0 && pieces == CountRegions(b.m_SheetingPieces) &&
            (a.m_SheetingCutOutline.HasSharpCorner() || b.m_SheetingCutOutline.HasSharpCorner())) {
            CTLXCurves gathered;
            // A failed gathering skips the subtraction and leaves the stage as it was.
            done = gather(gathered) &&
                   SubtractTiltedCuts(m_Tilted.m_AirfoilOutline, gathered, m_Tilted.m_OutlineAfterSheetings);
        } else {
            done = BuildTiltedOutline(panel, 1, m_Tilted.m_OutlineAfterSheetings);
        }
    }
    m_TiltedSet = done ? 1 : 0;
    return done;
}

int CRibSection::OpenTiltedStage(int stage, const TiltedGather& gather, CTLXCurves& gathered, bool& subtract)
{
    m_TiltedSet = 0;
    // The gathering runs even when the stage's flag is off, and its failure then fails the stage
    // too.
    if (!HasTiltBrackets() || !gather(gathered))
        return 0;
    // If the flag is off or nothing was gathered, the stage copies its predecessor and still
    // counts as done.
    subtract = AffectingFlag(stage) && gathered.GetCount() > 0;
    return 1;
}

int CRibSection::CutTiltedOutlineStage(int stage, const TiltedGather& gather, const CTLXCurve& previous,
                                       CTLXCurve& result)
{
    CTLXCurves gathered;
    bool subtract = false;
    // Returns before the result is touched, so the earlier outline stays when brackets or
    // gathering fail.
    if (!OpenTiltedStage(stage, gather, gathered, subtract))
        return 0;
    int done = 1;
    if (subtract)
        done = SubtractTiltedCuts(previous, gathered, result);
    else
        result.CopyFrom(previous);
    m_TiltedSet = done;
    return done;
}

int CRibSection::CutTiltedListStage(int stage, const TiltedGather& gather, const CTLXCurves& previous,
                                    CTLXCurves& result)
{
    m_TiltedSet = 0;
    // The try block encloses the gathering as well, so an exception from the callback also ends as
    // 0.
    try {
        CTLXCurves gathered;
        bool subtract = false;
        if (!OpenTiltedStage(stage, gather, gathered, subtract))
            return 0;
        // Built apart and put in place whole: the stage is never half cut or half copied.
        CTLXCurves built(result);
        const int done = FillTiltedList(previous, gathered, subtract, built);
        // Swapped in even when the subtraction failed: the list then holds the previous pieces
        // uncut, and m_TiltedSet tells the two cases apart.
        result.SwapEntities(built);
        m_TiltedSet = done;
        return done;
    } catch (const std::exception&) {
        // Nothing built yet: the stage as it was.
        return 0;
    }
}

int CRibSection::CutLeadingEdges(const TiltedGather& gather)
{
    // Reads the sheeting stage, so CutSheetings has to run first, even for a rib without
    // sheetings.
    return CutTiltedOutlineStage(kStageLeadingEdges, gather, m_Tilted.m_OutlineAfterSheetings,
                                 m_Tilted.m_OutlineAfterLE);
}

int CRibSection::CutTrailingEdges(const TiltedGather& gather)
{
    return CutTiltedOutlineStage(kStageTrailingEdges, gather, m_Tilted.m_OutlineAfterLE, m_Tilted.m_OutlineAfterTE);
}

int CRibSection::CutSpars(const TiltedGather& gather)
{
    // The list stages start here, so the trailing-edge outline is wrapped in a list of one, as
    // BuildStage does for upright ribs.
    CTLXCurves outline(1);
    outline.AddCurve(&m_Tilted.m_OutlineAfterTE, false);
    return CutTiltedListStage(kStageSpars, gather, outline, m_Tilted.m_ListAfterSpars);
}

int CRibSection::CutSlots(const TiltedGather& gather)
{
    // Needs the spar stage filled; it is copied on even when no slot crosses the rib.
    return CutTiltedListStage(kStageSlots, gather, m_Tilted.m_ListAfterSpars, m_Tilted.m_ListAfterSlots);
}

int CRibSection::CutDecks(const TiltedGather& gather)
{
    // The last tilted stage.
    return CutTiltedListStage(kStageDecks, gather, m_Tilted.m_ListAfterSlots, m_Tilted.m_ListAfterDecks);
}
