// The cutting pipeline's stage step, stage 0 and the lightening holes.
#include "wing/model/RibSection.h"

#include "wing/model/AlleggSettings.h"
#include "wing/model/HoleBlocking.h"

#include "core/ProgramOptions.h"

#include <cmath>
#include <exception>

namespace {

// Carries a rib outline through its cutting stages, each starting from the result of the one
// before. Sheetings, leading edges and trailing edges each leave one outline; spars, slots and
// decks leave lists of pieces, so the stages have to run in that order. Holes come last: they are
// laid out in the settings first, then cut from the deck stage's pieces. Steps return 1 or 0, and
// those that catch an exception turn it into 0 and leave their result empty or whole, not half
// made.
bool IsCut(int flag, const CTLXCurves& cuts)
{
    return flag != 0 && cuts.GetCount() > 0;
}

void DropSmallPieces(CTLXCurves& pieces, double minArea)
{
    // Runs backwards because RemoveAt shifts the later items down.
    for (int i = pieces.GetCount() - 1; i >= 0; --i) {
        CTLXCurve& piece = *pieces.GetItem(i);
        // The absolute value makes the test independent of the area's sign: with a minimum of 10,
        // a region of -12 stays and one of 9 goes. A piece that is not a region goes whatever its
        // size.
        if (piece.GetKind() != CTLXCurve::kRegion || std::fabs(piece.GetArea()) < minArea)
            pieces.RemoveAt(i);
    }
}

void FillPieces(CTLXCurves& pieces, int transparency)
{
    for (int i = 0; i < pieces.GetCount(); ++i) {
        CTLXCurve& piece = *pieces.GetItem(i);
        piece.SetFillColor(CRibSection::kFillColor);
        piece.SetFillTransparency(transparency);
    }
}

// Copies of the source; none when even those cannot be made.
void CopyOrEmpty(const CTLXCurves& source, CTLXCurves& target)
{
    // This is itself the fallback of a failed cut, so a second failure is absorbed and a partly
    // filled target is emptied.
    try {
        target.CopyAllFrom(source);
    } catch (const std::exception&) {
        target.RemoveAll();
    }
}

// Shapes clipped to a list built apart keep the stage it was put into.
void KeepClipOutlines(CAlleggShapeList& shapes, const CTLXCurves& built, CTLXCurves& stage)
{
    for (int i = 0; i < shapes.GetSize(); ++i) {
        CAlleggShape& shape = *shapes.GetAt(i);
        // Addresses are compared, not contents. A shape left pointing at the caller's local list
        // would dangle once that list is destroyed.
        if (shape.m_ClipOutlines == &built)
            shape.m_ClipOutlines = &stage;
    }
}

// The largest region of the outline less the cuts; empty when nothing is
// left.
int SubtractIntoOutline(const CTLXCurve& previous, const CTLXCurves& cuts, CTLXCurve& stage)
{
    stage.CopyFrom(previous);
    // The copy above is already in place, so an outline that is not a region passes on uncut
    // although the result is 0.
    if (previous.GetKind() != CTLXCurve::kRegion)
        return 0;
    const int16_t fill = previous.GetFillColor();
    const int transparency = previous.GetFillTransparency();
    // On failure the uncut copy made above is cleared, so it can't be taken for a cut outline.
    if (!stage.SubtractList(cuts)) {
        stage.Clear(false, false);
        return 0;
    }
    // Fill and transparency come from the previous outline, whatever the subtraction leaves on the
    // region.
    stage.SetFillColor(fill);
    stage.SetFillTransparency(transparency);
    return 1;
}

// False, with nothing added, when both differences fail.
bool SubtractIntoList(const CTLXCurves& previous, const CTLXCurves& cuts, CTLXCurves& stage,
                      int transparency)
{
    if (!stage.AddListDifference(previous, cuts))
        return false;
    DropSmallPieces(stage, g_WingOptions.m_AreaMinimaDopoClipMMQ);
    FillPieces(stage, transparency);
    return true;
}

} // namespace

// An unknown stage gives 0, which IsCut reads as nothing to cut.
int CRibSection::AffectingFlag(int stage) const
{
    switch (stage) {
    case kStageSheetings: return m_AffectingTypes.m_Sheetings;
    case kStageLeadingEdges: return m_AffectingTypes.m_LeadingEdges;
    case kStageTrailingEdges: return m_AffectingTypes.m_TrailingEdges;
    case kStageSpars: return m_AffectingTypes.m_Spars;
    case kStageSlots: return m_AffectingTypes.m_Slots;
    case kStageDecks: return m_AffectingTypes.m_Decks;
    default: return 0;
    }
}

// The pointer is to a member of this section, so callers must not delete it. Null marks a stage
// without a cut list, which CutStage refuses.
CTLXCurves* CRibSection::StageCuts(int stage)
{
    switch (stage) {
    case kStageSheetings: return &m_SheetingCuts;
    case kStageLeadingEdges: return &m_LECuts;
    case kStageTrailingEdges: return &m_TECuts;
    case kStageSpars: return &m_SparCuts;
    case kStageSlots: return &m_SlotCuts;
    case kStageDecks: return &m_DeckCuts;
    default: return nullptr;
    }
}

int CRibSection::FillAirfoilStage()
{
    m_Plain.m_AirfoilOutline.CopyFrom(m_Outline);
    if (!m_HALF_RIB)
        return 1;
    // In mode 0 the length is derived: a chord of 200 with the greatest thickness at 60 gives 0.05
    // * 200 + 60 = 70. Other modes use the length as it stands. It has to be set before the cut
    // below, and TrimChainAtHalfRib reads it later for tilted ribs.
    if (m_ModoHalfRib == 0)
        m_RibLengthMM = 0.05 * m_ChordMM + m_MaxThicknessX;
    return CutHalfRib(m_Plain.m_AirfoilOutline);
}

int CRibSection::CutStage(int stage)
{
    const CTLXCurves* cuts = StageCuts(stage);
    if (!cuts)
        return 0;
    try {
        return BuildStage(stage, *cuts);
    } catch (const std::exception&) {
        // Neither half cut nor half copied.
        ClearStage(stage);
        return 0;
    }
}

int CRibSection::BuildStage(int stage, const CTLXCurves& cuts)
{
    // A tilted rib too: its tilted stages fall back on these.
    CRibStageSet& set = m_Plain;
    // The flag alone is not enough: with an empty cut list the stage is a copy of its predecessor.
    const bool cut = IsCut(AffectingFlag(stage), cuts);
    const int transparency = m_PHANTOM ? kPhantomTransparency : 0;
    switch (stage) {
    case kStageSheetings: {
        int done = 1;
        // m_SheetingCutOutline keeps its full length even for a half rib, because TiltedChains
        // splits it later and trims the chains itself. Only the stage's copy is shortened.
        if (cut)
            done = SubtractIntoOutline(m_Outline, cuts, m_SheetingCutOutline);
        else
            m_SheetingCutOutline.CopyFrom(m_Outline);
        set.m_OutlineAfterSheetings.CopyFrom(m_SheetingCutOutline);
        // CutHalfRib stands first so that it also runs when the subtraction failed; the other way
        // round, && would skip it.
        return CutHalfRib(set.m_OutlineAfterSheetings) && done;
    }
    case kStageLeadingEdges:
        return CutOutlineStage(set.m_OutlineAfterSheetings, cuts, cut, set.m_OutlineAfterLE);
    case kStageTrailingEdges:
        return CutOutlineStage(set.m_OutlineAfterLE, cuts, cut, set.m_OutlineAfterTE);
    default:
        break;
    }
    // Anything that is neither spars nor slots counts as decks here. That holds because CutStage
    // lets through only stages that have a cut list.
    CTLXCurves& target = stage == kStageSpars   ? set.m_ListAfterSpars
                         : stage == kStageSlots ? set.m_ListAfterSlots
                                                : set.m_ListAfterDecks;
    // Empties this stage in the tilted set as well, so a tilted cut of the same stage has to
    // follow this one.
    ClearListStage(stage);
    CTLXCurves single(1);
    const CTLXCurves* previous = nullptr;
    if (stage == kStageSpars) {
        // The trailing-edge outline is wrapped in a list so that spars share the code of the other
        // list stages.
        single.AddCurve(&set.m_OutlineAfterTE, false);
        previous = &single;
    } else {
        previous = stage == kStageSlots ? &set.m_ListAfterSpars : &set.m_ListAfterSlots;
    }
    if (!cut) {
        for (int i = 0; i < previous->GetCount(); ++i) {
            // Empty curves are left out, so an empty outline gives an empty list and the stage
            // still counts as done.
            if (previous->GetItem(i)->GetKind() != CTLXCurve::kNone)
                target.AddCopy(*previous->GetItem(i), nullptr, CTLXCurves::kKeepLayer);
        }
        return 1;
    }
    if (!SubtractIntoList(*previous, cuts, target, transparency)) {
        ClearListStage(stage);
        return 0;
    }
    return 1;
}

int CRibSection::CutOutlineStage(const CTLXCurve& previous, const CTLXCurves& cuts, bool cut,
                                 CTLXCurve& stage)
{
    // Without a cut the result is 1 even for an outline that is not a region; the same outline
    // with cuts gives 0.
    if (!cut) {
        stage.CopyFrom(previous);
        return 1;
    }
    return SubtractIntoOutline(previous, cuts, stage);
}

void CRibSection::ClearStage(int stage)
{
    switch (stage) {
    case kStageSheetings:
        // The sheeting stage has two results, the full-length outline and the stage's copy, and
        // both must go together.
        m_SheetingCutOutline.Clear(false, false);
        m_Plain.m_OutlineAfterSheetings.Clear(false, false);
        break;
    case kStageLeadingEdges: m_Plain.m_OutlineAfterLE.Clear(false, false); break;
    case kStageTrailingEdges: m_Plain.m_OutlineAfterTE.Clear(false, false); break;
    default: ClearListStage(stage); break;
    }
}

void CRibSection::ClearListStage(int stage)
{
    // Emptying allocates nothing, so it also serves a failed step.
    for (CRibStageSet* set : {&m_Plain, &m_Tilted}) {
        if (stage == kStageSpars)
            set->m_ListAfterSpars.RemoveEntities();
        else if (stage == kStageSlots)
            set->m_ListAfterSlots.RemoveEntities();
        else if (stage == kStageDecks)
            set->m_ListAfterDecks.RemoveEntities();
    }
}

int CRibSection::ApplyAutomaticHoles(CAlleggSettings& settings)
{
    // Any other mode leaves the shapes already in the settings untouched.
    if (settings.m_AUTO != 1)
        return 1;
    try {
        LayOutAutomaticHoles(settings);
    } catch (const std::exception&) {
        // No half-made layout: the rib is then cut without automatic holes.
        settings.m_Shapes.RemoveAll();
        return 0;
    }
    return 1;
}

void CRibSection::LayOutAutomaticHoles(CAlleggSettings& settings)
{
    settings.m_BlockedSpans.RemoveAll();
    // The first four lists hold the fitted pieces; decks are represented by their cuts.
    for (const CTLXCurves* list : {&m_LEPieces, &m_TEPieces, &m_SparPieces, &m_SlotPieces, &m_DeckCuts}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            const CTLXCurve& piece = *list->GetItem(i);
            if (!BlocksHoles(piece) ||
                piece.GetKind() == CTLXCurve::kNone)
                continue;
            CBoundingBox box;
            piece.GetExtents(box);
            // Just the extent along x is kept: a piece from x = 40 to 48 blocks that stretch
            // whatever its height.
            settings.m_BlockedSpans.AddXY(box.left, box.right, 1);
        }
    }
    CBoundingBox outline;
    m_Outline.GetExtents(outline);
    // The thickness comes from the uncut outline, so earlier stages don't change it.
    settings.UpdateThickness(outline.Height());
    // Spans were gathered by kind of element, so they may overlap or be out of order along x; they
    // are merged before the hole spans are computed from them.
    settings.MergeBlockedSpans();
    CRibStageSet& set = StageSet();
    // The deck stage must be built by now, since its pieces bound the stretch in which holes are
    // laid.
    const CBoundingBox pieces = set.m_ListAfterDecks.MeasureExtents();
    settings.ComputeHoleSpans(pieces.left, pieces.right);
    settings.BuildHoles(set.m_OutlineAfterSheetings);
}

int CRibSection::ApplyRibHoles(CAlleggSettings& settings)
{
    const CTLXCurves& source = StageSet().m_ListAfterDecks;
    // Built apart and put in place whole: stage 7 never shows a half-done cut.
    CTLXCurves built(m_ListWithHoles);
    int done = 1;
    try {
        built.CopyAllFrom(source);
        if (settings.m_Shapes.GetSize() > 0) {
            // The least area applies to automatic holes; in other modes 0.0 is passed.
            done = settings.m_Shapes.CutInto(built, kFillColor,
                                             settings.m_AUTO == 1 ? g_WingOptions.m_AreaMinimaSingoloAlleggAutoMMQ : 0.0)
                       ? 1
                       : 0;
            FillPieces(built, m_PHANTOM ? kPhantomTransparency : 0);
        }
    } catch (const std::exception&) {
        done = 0;
    }
    // A failed cut leaves the deck pieces without holes, and 0 tells the caller.
    if (!done)
        CopyOrEmpty(source, built);
    // The swap has to precede the end of this method, and the pointers are moved right after it,
    // because built dies on return.
    m_ListWithHoles.SwapEntities(built);
    KeepClipOutlines(settings.m_Shapes, built, m_ListWithHoles);
    return done;
}
