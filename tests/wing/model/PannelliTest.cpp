/*
 * Checks how a panel list numbers, names and finds its panels, how panels and ribs reach their
 * owners and the project, and how an element span and the section point count read the list.
 * MakePanels sets up most lists, ribbed panels first and the wingtip last, and the tests rely on
 * the ids then running from 1 in list order.
 */
#include "wing/model/Pannelli.h"

#include "wing/model/ElementSpan.h"

#include "FakeWingProject.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

void MakePanels(CPannelli& panels, int ribbed, bool withTip)
{
    for (int i = 0; i < ribbed; ++i)
        panels.AddNew();
    if (withTip)
        panels.AddNew()->m_IS_WINGTIP = 1;
}

TEST(PannelliTest, IdsAreTheLargestPlusOne)
{
    CPannelli panels;
    MakePanels(panels, 3, false);
    EXPECT_EQ(panels.GetAt(0)->GetId(), 1);
    EXPECT_EQ(panels.GetAt(2)->GetId(), 3);
    // With id 3 removed the largest left is 2, so the next panel is 3 again: an id can return once
    // its panel is gone.
    panels.RemoveAndDelete(2);
    EXPECT_EQ(panels.AddNew()->GetId(), 3);
    // The new panel takes 3 + 1 = 4 although it stands first, and it moves id 1 to place 1.
    CPannello* inserted = panels.InsertNew(0);
    EXPECT_EQ(inserted->GetId(), 4);
    EXPECT_EQ(panels.FindIndexById(4), 0);
    EXPECT_EQ(panels.FindIndexById(1), 1);
    EXPECT_EQ(panels.FindIndexById(9), -1);
    EXPECT_EQ(panels.GetById(9), nullptr);
    EXPECT_EQ(inserted->GetOwner(), &panels);
    EXPECT_EQ(inserted->GetIndex(), 0);
}

TEST(PannelliTest, LastRibbedPanelAndNames)
{
    struct Case {
        int ribbed;
        bool tip;
        int lastRibbed;
    };
    const Case cases[] = {{0, false, -1}, {0, true, -1}, {1, false, 0}, {3, true, 2}, {3, false, 2}};
    for (const Case& c : cases) {
        CPannelli panels;
        MakePanels(panels, c.ribbed, c.tip);
        EXPECT_EQ(panels.GetLastRibbedIndex(), c.lastRibbed) << c.ribbed << c.tip;
        // Without a ribbed panel the index is -1, and both calls must still agree.
        EXPECT_EQ(panels.GetLastRibbedPanel(), panels.GetItem(c.lastRibbed));
    }
    CPannelli twoTips;
    MakePanels(twoTips, 0, true);
    twoTips.AddNew()->m_IS_WINGTIP = 1;
    EXPECT_EQ(twoTips.GetLastRibbedIndex(), -1);

    CPannelli panels;
    MakePanels(panels, 3, true);
    EXPECT_EQ(panels.GetPanelName(0), "A");
    EXPECT_EQ(panels.GetPanelName(2), "C");
    // The letter follows the place, D for place 3, and a wingtip adds a T. A place outside the
    // list gives X.
    EXPECT_EQ(panels.GetPanelName(3), "DT");
    EXPECT_EQ(panels.GetPanelName(4), "X");
    EXPECT_EQ(panels.GetPanelName(-1), "X");
    EXPECT_EQ(CPannello::GetSectionName(2), "Pannello_#2");
}

TEST(PannelliTest, OwnerChainReachesTheProject)
{
    FakeWingProject project;
    CPannelli panels;
    MakePanels(panels, 1, false);
    CPannello* panel = panels.GetAt(0);
    CCentina* rib = panel->m_Centine.AddNew();
    EXPECT_EQ(rib->GetPanel(), panel);
    EXPECT_EQ(rib->GetProject(), nullptr);
    panels.SetProject(&project);
    // The rib was made before the project was set and still has to find it.
    EXPECT_EQ(rib->GetProject(), &project);
    EXPECT_EQ(panel->m_CentineAux.GetOwner(), panel);
    EXPECT_EQ(panel->m_CentineAngled.GetOwner(), panel);

    CCentina loose;
    EXPECT_EQ(loose.GetPanel(), nullptr);
    EXPECT_EQ(loose.GetProject(), nullptr);
}

// The element span reads the panels, ribs and angled ribs through the list.
TEST(PannelliTest, ElementSpanFollowsPanelsAndRibsById)
{
    CPannelli panels;
    MakePanels(panels, 2, true);
    for (int i = 0; i < 3; ++i)
        panels.GetAt(1)->m_Centine.AddNew();
    panels.GetAt(0)->m_Centine.AddNew();
    panels.GetAt(1)->m_CentineAngled.AddNew();

    CElementSpan span;
    span.m_IdPannelloFrom = 2;
    span.m_IdPannelloTo = 2;
    // The rib ids are given in reverse. The indices come back in order, 1 for id 2 and 2 for id 3.
    span.m_IdCentinaFrom = 3;
    span.m_IdCentinaTo = 2;
    // Moves the panel with id 2 from place 1 to place 2, so indices taken before the insertion
    // would be wrong.
    panels.InsertNew(0);
    ASSERT_TRUE(span.UpdateIndicesFromIds(panels));
    EXPECT_EQ(span.m_IndPannelloFrom, 2);
    EXPECT_EQ(span.m_IndCentinaFrom, 1);
    EXPECT_EQ(span.m_IndCentinaTo, 2);

    CElementSpan angled;
    // No rib ids are set here; both ends settle on the panel's only angled rib, id 1.
    angled.m_IdPannelloFrom = angled.m_IdPannelloTo = 2;
    ASSERT_TRUE(angled.UpdateIndicesFromIdsAngled(panels));
    EXPECT_EQ(angled.m_IdCentinaFrom, 1);
    EXPECT_EQ(angled.m_IdCentinaTo, 1);

    FakeWingProject solid;
    solid.solidWing = true;
    panels.SetProject(&solid);
    EXPECT_TRUE(panels.IsSolidWing());
}

TEST(PannelliTest, SectionPointCountFollowsTheLongestChord)
{
    CPannelli panels;
    MakePanels(panels, 2, true);
    panels.GetAt(0)->m_RootChordMM = 180.0;
    panels.GetAt(1)->m_TipChordMM = 301.7;
    panels.GetAt(2)->m_RootChordMM = 900.0;  // the wing tip counts not
    // The longest ribbed chord, 301.7, outweighs the 250 asked for and gives 302. Asking for 401
    // gives 402, and 250 stays 250 once the longest chord is 180.
    EXPECT_EQ(panels.GetSectionPointCount(250), 302);
    EXPECT_EQ(panels.GetSectionPointCount(401), 402);
    panels.GetAt(1)->m_TipChordMM = 120.0;
    EXPECT_EQ(panels.GetSectionPointCount(250), 250);
    // A damaged chord must not ask for millions of points.
    panels.GetAt(0)->m_RootChordMM = 1e308;
    // The NaN must not hide the huge chord beside it. The limit has to apply before the conversion
    // to int, which is undefined in C++ for a value out of range.
    panels.GetAt(1)->m_RootChordMM = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(panels.GetSectionPointCount(250), CPannelli::kMaxSectionPoints);
}

} // namespace
