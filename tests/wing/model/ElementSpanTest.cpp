/*
 * Checks that an element span keeps the Ids and the indices of its two ends in step with a wing.
 * The wing tests fill a fake wing's panel list by hand, set some of the span's fields, run an
 * update and read the fields back. Ids lead when indices are updated from them, and indices lead
 * in the other direction. Fields a test leaves alone keep the values of a new span, so several
 * expected numbers rest on those defaults.
 */
#include "wing/model/ElementSpan.h"
#include "wing/model/ElementSpanWing.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Panel
{
    int32_t id;
    std::vector<int32_t> ribs;
    std::vector<int32_t> angled;
    // Defaults to false so that a braced panel may leave it out; only tips spell it.
    bool tip = false;
};

// Indices are positions in the panels vector, while Ids are whatever the test gave. The accessors
// index without a range check, so only FindPanelIndexById may be handed an arbitrary value.
class FakeWing : public IElementSpanWing
{
public:
    int GetPanelCount() const override { return static_cast<int>(panels.size()); }
    bool IsWingTip(int panel) const override { return panels[panel].tip; }
    int32_t GetPanelId(int panel) const override { return panels[panel].id; }
    int FindPanelIndexById(int32_t id) const override
    {
        for (int i = 0; i < GetPanelCount(); ++i) {
            if (panels[i].id == id)
                return i;
        }
        return -1;
    }
    int GetRibCount(int panel) const override { return static_cast<int>(panels[panel].ribs.size()); }
    int32_t GetRibId(int panel, int rib) const override { return panels[panel].ribs[rib]; }
    int GetAngledRibCount(int panel) const override
    {
        return static_cast<int>(panels[panel].angled.size());
    }
    int32_t GetAngledRibId(int panel, int rib) const override { return panels[panel].angled[rib]; }
    bool IsSolidWing() const override { return solid; }

    std::vector<Panel> panels;
    bool solid = false;
};

FakeWing ThreePanels()
{
    FakeWing wing;
    // Ids 1 to 4 sit at indices 0 to 3. The tip has no ribs, so the last ribbed panel is index 2.
    wing.panels = {{1, {1, 2, 3}, {}}, {2, {4, 5}, {}}, {3, {6, 7, 8}, {}}, {4, {}, {}, true}};
    return wing;
}

TEST(ElementSpan, StartsOnPanelOneFromItsFirstToItsSecondRib)
{
    const CElementSpan span;
    EXPECT_EQ(span.m_IdPannelloFrom, 1);
    EXPECT_EQ(span.m_IndCentinaFrom, 0);
    EXPECT_EQ(span.m_IdCentinaFrom, 1);
    EXPECT_EQ(span.m_IndCentinaTo, 1);
    EXPECT_EQ(span.m_IdCentinaTo, 2);
}

TEST(ElementSpan, StoresItsEightKeysAndReadsThemBack)
{
    CIniFile ini("span.ini", 1);
    CElementSpan span;
    span.m_IdPannelloTo = 3;
    // A new span holds 1 here, so a 2 read back must have come from the stored section.
    span.m_IndCentinaTo = 2;
    span.Save(ini, "Spar_#0");
    EXPECT_EQ(ini.GetInt("Spar_#0", "IdPannelloTo", 0), 3);
    CElementSpan read;
    read.Load(ini, "Spar_#0");
    EXPECT_EQ(read.m_IdPannelloTo, 3);
    EXPECT_EQ(read.m_IndCentinaTo, 2);
    EXPECT_EQ(read.m_IdCentinaTo, 2);
}

TEST(ElementSpan, FollowsItsPanelsByIdAndOrdersReversedEnds)
{
    FakeWing wing = ThreePanels();
    CElementSpan span;
    // Panel 3 is at index 2 and panel 2 at index 1, so the start lies beyond the end and the two
    // must change places.
    span.m_IdPannelloFrom = 3;
    span.m_IdPannelloTo = 2;
    span.m_IdCentinaFrom = 7;
    span.m_IdCentinaTo = 5;
    ASSERT_TRUE(span.UpdateIndicesFromIds(wing));
    EXPECT_EQ(span.m_IndPannelloFrom, 1);
    EXPECT_EQ(span.m_IndPannelloTo, 2);
    EXPECT_EQ(span.m_IdPannelloFrom, 2);
    EXPECT_EQ(span.m_IdPannelloTo, 3);
    // A panel inserted before the span moves its indices with it.
    wing.panels.insert(wing.panels.begin(), Panel{9, {10}, {}});
    ASSERT_TRUE(span.UpdateIndicesFromIds(wing));
    EXPECT_EQ(span.m_IndPannelloFrom, 2);
    EXPECT_EQ(span.m_IndPannelloTo, 3);
}

// Rib Ids are unique within a panel only: a rib end reversed with its panel
// is looked for in its own panel's list, never in the other's.
TEST(ElementSpan, ReversedPanelEndsKeepTheirOwnRibs)
{
    struct Case {
        const char* name;
        std::vector<Panel> panels;
        bool angled;
        int32_t panelFrom, ribFrom, panelTo, ribTo;
        int32_t wantRibFrom, wantRibTo;
        int wantIndFrom, wantIndTo;
    };
    // In the second row the start is rib 1 of panel 2 and the end rib 3 of panel 1. Once swapped,
    // the start is rib 3 at index 2 of panel 1, an Id that panel 2 does not have.
    const Case cases[] = {
        {"distinct rib Ids", {{1, {1, 2, 3}, {}}, {2, {4, 5}, {}}, {3, {6, 7, 8}, {}}}, false, 3, 7, 2, 5, 5, 7, 1, 1},
        {"rib Ids shared between panels", {{1, {1, 2, 3}, {}}, {2, {1, 2}, {}}}, false, 2, 1, 1, 3, 3, 1, 2, 0},
        {"angled ribs", {{1, {}, {1, 2, 3}}, {2, {}, {1, 2}}}, true, 2, 2, 1, 1, 1, 2, 0, 1},
    };
    for (const Case& c : cases) {
        FakeWing wing;
        wing.panels = c.panels;
        CElementSpan span;
        span.m_IdPannelloFrom = c.panelFrom;
        span.m_IdCentinaFrom = c.ribFrom;
        span.m_IdPannelloTo = c.panelTo;
        span.m_IdCentinaTo = c.ribTo;
        // Zeroed so that a nonzero expected index can only come from looking up the rib Id.
        span.m_IndCentinaFrom = span.m_IndCentinaTo = 0;
        ASSERT_TRUE(c.angled ? span.UpdateIndicesFromIdsAngled(wing) : span.UpdateIndicesFromIds(wing)) << c.name;
        // The panel Ids are expected crossed over, so each row must give its ends in reversed
        // order.
        EXPECT_EQ(span.m_IdPannelloFrom, c.panelTo) << c.name;
        EXPECT_EQ(span.m_IdPannelloTo, c.panelFrom) << c.name;
        EXPECT_EQ(span.m_IdCentinaFrom, c.wantRibFrom) << c.name;
        EXPECT_EQ(span.m_IdCentinaTo, c.wantRibTo) << c.name;
        EXPECT_EQ(span.m_IndCentinaFrom, c.wantIndFrom) << c.name;
        EXPECT_EQ(span.m_IndCentinaTo, c.wantIndTo) << c.name;
    }
}

TEST(ElementSpan, OrdersRibsOnOnePanelAndClampsLostIds)
{
    FakeWing wing = ThreePanels();
    CElementSpan span;
    span.m_IdCentinaFrom = 3;
    span.m_IdCentinaTo = 1;
    ASSERT_TRUE(span.UpdateIndicesFromIds(wing));
    EXPECT_EQ(span.m_IndCentinaFrom, 0);
    EXPECT_EQ(span.m_IndCentinaTo, 2);
    EXPECT_EQ(span.m_IdCentinaFrom, 1);
    EXPECT_EQ(span.m_IdCentinaTo, 3);
    // The span's panel deleted: the stored index is clamped to the last ribbed panel.
    span.m_IdPannelloFrom = span.m_IdPannelloTo = 42;
    // Id 42 matches no panel, so the stored index decides. 7 is past the end and index 3 is the
    // tip, which leaves index 2, and the lost Id is replaced by that panel's Id 3.
    span.m_IndPannelloFrom = span.m_IndPannelloTo = 7;
    ASSERT_TRUE(span.UpdateIndicesFromIds(wing));
    EXPECT_EQ(span.m_IndPannelloFrom, 2);
    EXPECT_EQ(span.m_IdPannelloTo, 3);
}

TEST(ElementSpan, FailsOnAWingOfOnlyATipOrIndicesOutOfRange)
{
    FakeWing tip;
    // Panel Id 1 exists, but there is no ribbed panel for the span to rest on.
    tip.panels = {{1, {}, {}, true}};
    CElementSpan span;
    EXPECT_FALSE(span.UpdateIndicesFromIds(tip));
    EXPECT_FALSE(span.UpdateIdsFromIndices(tip));
    EXPECT_FALSE(span.UpdateIndicesFromIdsAngled(tip));
    FakeWing wing = ThreePanels();
    // Index 3 is a real panel here, but it is the tip, so it is refused as an end.
    span.m_IndPannelloTo = 3;
    EXPECT_FALSE(span.UpdateIdsFromIndices(wing));
    span.m_IndPannelloTo = 1;
    // Panel index 1 has two ribs, so rib index 2 is one past its last.
    span.m_IndCentinaTo = 2;
    EXPECT_FALSE(span.UpdateIdsFromIndices(wing));
    // The panel Id has followed its index although the call returned false: a failed update can
    // leave the span partly changed.
    EXPECT_EQ(span.m_IdPannelloTo, 2);
    span.m_IndCentinaTo = 1;
    ASSERT_TRUE(span.UpdateIdsFromIndices(wing));
    EXPECT_EQ(span.m_IdCentinaTo, 5);
}

TEST(ElementSpan, SolidWingSkipsRibsButAngledSpansStillCheck)
{
    FakeWing wing = ThreePanels();
    wing.solid = true;
    CElementSpan span;
    span.m_IdPannelloFrom = 3;
    ASSERT_TRUE(span.UpdateIndicesFromIds(wing));
    // Still 0 although panel Id 3 is at index 2: on a solid wing this update succeeds without
    // looking up the Ids.
    EXPECT_EQ(span.m_IndPannelloFrom, 0);
    ASSERT_TRUE(span.UpdateIndicesFromIdsAngled(wing));
    // The angled form does look them up. Panel 3 was set as the start, lies beyond the other end
    // and so becomes the far end, at index 2.
    EXPECT_EQ(span.m_IndPannelloTo, 2);
    // No angled ribs there: index 0, Id -1.
    EXPECT_EQ(span.m_IndCentinaFrom, 0);
    EXPECT_EQ(span.m_IdCentinaFrom, -1);
}

TEST(ElementSpan, TagsOutlinePiecesWithPanelAndRib)
{
    CTLXCurve piece(-1);
    CElementSpan::SetEntityOwnerToRib(piece, 3, 17);
    EXPECT_EQ(piece.GetOwnerState().linkWords[1], 3);
    EXPECT_EQ(piece.GetOwnerState().linkWords[2], 17);
    // The rib cutters find the piece by that panel and rib, in that order.
    CTLXCurves pieces;
    pieces.AddCopy(piece, nullptr, CTLXCurves::kKeepLayer);
    // The list holds its own copy, so the match is compared with the list's item and not with the
    // local piece.
    EXPECT_EQ(pieces.FindByOwner(3, 17), pieces.GetItem(0));
    EXPECT_EQ(pieces.FindByOwner(17, 3), nullptr);
}

} // namespace
