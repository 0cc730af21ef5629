// Each allocation of uniting a rib's pieces with its building tabs fails in
// turn: the rib either gets its tabs, or the pieces as they were and 0 —
// never a half-made list of pieces and tabs. Likewise a tab gets its
// easy-snap window whole or stays whole, and a tab that cannot be made is
// left out with its foot points.

#include "wing/model/Centina.h"
#include "wing/model/Pannelli.h"

#include "geomlib/gk_contour_test_util.h"
#include "support/AllocationFailure.h"
#include "wing/model/RibFixture.h"
#include "wing/model/RibbedWing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Cut whole: the contour difference, or the GEOS one taken when that gives
// nothing, which differs from it by its arc approximation.
constexpr double kCutAreaMM2 = 0.5;

using ribfixture::AddBox;
using ribfixture::Area;

} // namespace

TEST(CentinaTabsOutOfMemory, TabsAreMergedWholeOrLeftOut)
{
    // A 100 x 20 rib in two pieces, a tab hanging from each and one apart.
    const auto prepare = [](CCentina& rib, CTLXCurves& tabs) {
        AddBox(rib.m_Section.m_ListWithHoles, 0.0, -10.0, 48.0, 10.0);
        AddBox(rib.m_Section.m_ListWithHoles, 52.0, -10.0, 100.0, 10.0);
        AddBox(tabs, 20.0, -20.0, 30.0, -9.0);
        AddBox(tabs, 70.0, -20.0, 80.0, -9.0);
        AddBox(tabs, 40.0, -40.0, 50.0, -30.0);
    };
    constexpr double kPiecesMM2 = 2.0 * 48.0 * 20.0;
    constexpr double kTabbedMM2 = kPiecesMM2 + 2.0 * 10.0 * 10.0;
    {
        CCentina rib;
        CTLXCurves tabs;
        prepare(rib, tabs);
        ASSERT_EQ(rib.MergeTabsIntoOutline(tabs), 1);
        ASSERT_EQ(rib.m_Section.m_ListWithTabs.GetCount(), 2);
        ASSERT_NEAR(Area(rib.m_Section.m_ListWithTabs), kTabbedMM2, 1e-6);
    }

    int leftOut = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        CCentina rib;
        CTLXCurves tabs;
        prepare(rib, tabs);
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = rib.MergeTabsIntoOutline(tabs)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        CTLXCurves& merged = rib.m_Section.m_ListWithTabs;
        if (done == 1) {
            EXPECT_EQ(merged.GetCount(), 2) << "allocation " << n;
            EXPECT_NEAR(Area(merged), kTabbedMM2, 1e-6) << "allocation " << n;
            for (int i = 0; i < merged.GetCount(); ++i) {
                EXPECT_EQ(merged.GetItem(i)->GetKind(), CTLXCurve::kRegion) << "allocation " << n;
                EXPECT_EQ(merged.GetItem(i)->GetFillColor(), CRibSection::kFillColor) << "allocation " << n;
            }
            continue;
        }
        EXPECT_EQ(done, 0) << "allocation " << n;
        EXPECT_EQ(merged.GetCount(), 2) << "allocation " << n << ": the pieces as they were";
        EXPECT_NEAR(Area(merged), kPiecesMM2, 1e-9) << "allocation " << n;
        leftOut += fired;
    }
    EXPECT_GT(leftOut, 0) << "no failed allocation reached the fallback";
}

TEST(CentinaTabsOutOfMemory, AnEasySnapWindowIsCutWholeOrTheTabStaysWhole)
{
    RibbedWing wing({400.0});
    wing.LoadSections(0, "airfoil-shapes/naca2412.dat");
    for (double p : {0.0, 0.5, 1.0})
        wing.AddRib(0, p, 3.0);
    ASSERT_TRUE(wing.panels.RebuildRibs());
    CPannello& panel = *wing.panels.GetAt(0);
    ASSERT_EQ(panel.ComputeRibShapes(0, false), 1);
    CCentina& rib = *panel.m_Centine.GetAt(1);
    ribfixture::SetStandardHoles(rib.m_RibAlleggs);
    ASSERT_EQ(ribfixture::CutStandardRib(rib.m_Section, rib.m_RibAlleggs), 1);
    panel.m_BTTipo = 2;
    panel.m_BTTipoDiedro = 2;
    panel.m_BTOverHeightMM = 5.0;
    panel.PrepareBuildingTabRibs();
    ASSERT_EQ(rib.BuildBuildingTabs(), 1);
    const double start = rib.m_RearTabStartX, end = rib.m_RearTabEndX;
    const auto tabArea = [&](int easySnap, CTLXCurves& tabs) {
        EXPECT_EQ(rib.BuildLowerTab(tabs, start, end, easySnap, 0.5), 1);
        EXPECT_EQ(tabs.GetCount(), 1);
        return Area(tabs);
    };
    CTLXCurves solid, windowed;
    const double whole = tabArea(0, solid);
    const double cut = tabArea(1, windowed);
    ASSERT_LT(cut, whole - 1.0);

    int kept = 0, none = 0;
    bool fired = true;
    const auto buildOnce = [&](long n) {
        CTLXCurves tabs;
        const int feet = rib.m_TabFootPoints.GetSize();
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = rib.BuildLowerTab(tabs, start, end, 1, 0.5)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        if (done == 0) {
            // No tab: nothing added, no foot points left behind.
            EXPECT_EQ(tabs.GetCount(), 0) << "allocation " << n;
            EXPECT_EQ(rib.m_TabFootPoints.GetSize(), feet) << "allocation " << n;
            none += fired;
            return;
        }
        EXPECT_EQ(rib.m_TabFootPoints.GetSize(), feet + 2) << "allocation " << n;
        EXPECT_EQ(done, 1) << "allocation " << n;
        ASSERT_EQ(tabs.GetCount(), 1) << "allocation " << n;
        ASSERT_EQ(tabs.GetItem(0)->GetKind(), CTLXCurve::kRegion) << "allocation " << n;
        // A copy cut short keeps the outline's area but not its region parts.
        ASSERT_NE(tabs.GetItem(0)->GetRegionData(), nullptr) << "allocation " << n;
        const double area = Area(tabs);
        if (std::fabs(area - whole) < 1e-9) {
            kept += fired;
            return;
        }
        EXPECT_NEAR(area, cut, kCutAreaMM2) << "allocation " << n << ": neither the windowed nor the whole tab";
    };
    for (long n = 1; fired; ++n) {
        // The tab's corners are rounded by offsets and crossings of the
        // curve library: once the tab is gone, none of their records is left.
        const gk_test::LiveCounts before;
        buildOnce(n);
        const gk_test::LiveCounts after;
        EXPECT_EQ(after.curves, before.curves) << "allocation " << n;
        EXPECT_EQ(after.edges, before.edges) << "allocation " << n;
        EXPECT_EQ(after.lists, before.lists) << "allocation " << n;
        EXPECT_EQ(after.nodes, before.nodes) << "allocation " << n;
    }
    EXPECT_GT(kept, 0) << "no failed allocation reached the whole tab";
    EXPECT_GT(none, 0) << "no failed allocation reached the tab left out";
}
