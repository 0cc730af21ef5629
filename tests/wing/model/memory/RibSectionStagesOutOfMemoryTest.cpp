// Each allocation of a stage step fails in turn: the step either makes its
// stage whole (a copy as without the failure) or reports 0 with the stage
// emptied; it never throws nor leaves a stage half cut or half copied, nor
// passes uncut pieces off as a cut.

#include "wing/model/RibSection.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ribfixture::AddBox;
using ribfixture::Area;

struct Stage
{
    int count = 0;
    double area = 0.0;
};

// A 100 x 20 rib: a sheeting strip on top, both ends trimmed, two spar
// notches, a slot that parts it in two and a deck notch under one piece;
// with coverAll a deck cut over the whole rib too, which leaves nothing to
// the contour difference and so takes the GEOS one.
void AddCuts(CRibSection& section, bool cut, bool coverAll)
{
    ribfixture::MakeBox(section.m_Outline, 0.0, -10.0, 100.0, 10.0);
    AddBox(section.m_SheetingCuts, 0.0, 9.0, 60.0, 11.0);
    AddBox(section.m_LECuts, -1.0, -11.0, 2.0, 11.0);
    AddBox(section.m_TECuts, 95.0, -11.0, 101.0, 11.0);
    AddBox(section.m_SparCuts, 20.0, 6.0, 24.0, 11.0);
    AddBox(section.m_SparCuts, 20.0, -11.0, 24.0, -6.0);
    AddBox(section.m_SlotCuts, 50.0, -11.0, 52.0, 11.0);
    AddBox(section.m_DeckCuts, 70.0, -11.0, 80.0, -8.0);
    if (coverAll)
        AddBox(section.m_DeckCuts, -5.0, -15.0, 105.0, 15.0);
    if (!cut) {
        CRibAffectingTypes& types = section.m_AffectingTypes;
        types.m_Sheetings = types.m_LeadingEdges = types.m_TrailingEdges = 0;
        types.m_Spars = types.m_Slots = types.m_Decks = 0;
    }
}

CTLXCurves& Pieces(CRibSection& section, int stage)
{
    CRibStageSet& set = section.m_Plain;
    return stage == CRibSection::kStageSpars   ? set.m_ListAfterSpars
           : stage == CRibSection::kStageSlots ? set.m_ListAfterSlots
                                               : set.m_ListAfterDecks;
}

Stage Measure(CRibSection& section, int stage)
{
    CRibStageSet& set = section.m_Plain;
    CTLXCurve* outline = stage == CRibSection::kStageSheetings       ? &set.m_OutlineAfterSheetings
                         : stage == CRibSection::kStageLeadingEdges  ? &set.m_OutlineAfterLE
                         : stage == CRibSection::kStageTrailingEdges ? &set.m_OutlineAfterTE
                                                                     : nullptr;
    if (outline)
        return {outline->GetKind() == CTLXCurve::kNone ? 0 : 1, Area(*outline)};
    CTLXCurves& list = Pieces(section, stage);
    return {list.GetCount(), Area(list)};
}

// What the step makes of the Boolean's result: an outline region, or
// pieces that are all regions with the parts' fill.
bool MadeWhole(CRibSection& section, int stage)
{
    if (stage < CRibSection::kStageSpars)
        return Measure(section, stage).count == 1;
    CTLXCurves& pieces = Pieces(section, stage);
    for (int i = 0; i < pieces.GetCount(); ++i) {
        const CTLXCurve& piece = *pieces.GetItem(i);
        if (piece.GetKind() != CTLXCurve::kRegion || piece.GetFillColor() != CRibSection::kFillColor)
            return false;
    }
    return true;
}

} // namespace

TEST(RibSectionStagesOutOfMemory, AStageIsCutWholeOrEmptied)
{
    struct Case
    {
        int stage;
        bool cut;
        bool coverAll = false;
    };
    const Case cases[] = {
        {CRibSection::kStageSheetings, true}, {CRibSection::kStageLeadingEdges, true},
        {CRibSection::kStageTrailingEdges, true}, {CRibSection::kStageSpars, true},
        {CRibSection::kStageSlots, true}, {CRibSection::kStageDecks, true},
        {CRibSection::kStageSheetings, false}, {CRibSection::kStageLeadingEdges, false},
        {CRibSection::kStageSpars, false}, {CRibSection::kStageSlots, false},
        {CRibSection::kStageDecks, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << (c.cut ? " cut" : " copied")
                                          << (c.coverAll ? " away whole" : ""));
        const auto prepare = [&](CRibSection& section) {
            AddCuts(section, c.cut, c.coverAll);
            section.FillAirfoilStage();
            for (int stage = CRibSection::kStageSheetings; stage < c.stage; ++stage)
                ASSERT_EQ(section.CutStage(stage), 1);
        };
        CRibSection reference;
        prepare(reference);
        ASSERT_EQ(reference.CutStage(c.stage), 1);
        const Stage normal = Measure(reference, c.stage);
        ASSERT_EQ(normal.count == 0, c.coverAll);

        int emptied = 0;
        bool fired = true;
        for (long n = 1; fired; ++n) {
            CRibSection section;
            prepare(section);
            int done = -1;
            {
                AllocationFailure failure(n);
                EXPECT_NO_THROW(done = section.CutStage(c.stage)) << "allocation " << n;
                fired = AllocationFailure::Fired();
            }
            const Stage got = Measure(section, c.stage);
            if (done != 1) {
                EXPECT_EQ(got.count, 0) << "allocation " << n << ": a failed stage is left empty";
                emptied += fired;
            } else {
                if (c.cut) {
                    EXPECT_TRUE(MadeWhole(section, c.stage)) << "allocation " << n;
                }
                EXPECT_EQ(got.count, normal.count) << "allocation " << n;
                EXPECT_NEAR(got.area, normal.area, 1e-9) << "allocation " << n;
            }
            if (c.stage == CRibSection::kStageSheetings && got.count == 0) {
                EXPECT_EQ(section.m_SheetingCutOutline.GetKind(), CTLXCurve::kNone) << "allocation " << n;
            }
        }
        EXPECT_GT(emptied, 0) << "no failed allocation reached the fallback";
    }
}
