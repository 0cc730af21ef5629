// Each allocation of uniting a rib's pieces with its building tabs fails in
// turn: the rib either gets its tabs, or the pieces as they were and 0 —
// never a half-made list of pieces and tabs.

#include "wing/model/Centina.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibFixture.h"

#include <gtest/gtest.h>

namespace {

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
            // The union is the Boolean layer's: what it made is filled whole.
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
