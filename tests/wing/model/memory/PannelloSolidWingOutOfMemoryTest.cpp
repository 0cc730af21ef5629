// Each allocation of cutting the project's hole shapes through a solid
// wing's plates fails in turn: the plates either get their holes, or stay
// as they were with 0 — never half replaced.

#include "wing/model/Pannelli.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibbedWing.h"

#include <gtest/gtest.h>

namespace {

using ribfixture::Area;

} // namespace

TEST(PannelloSolidWingOutOfMemory, PlatesAreCutWholeOrLeftAsTheyWere)
{
    // Two flat 200 mm square panels; a 40 x 20 hole on the first, cut
    // through both half-wings.
    RibbedWing wing({200.0, 200.0});
    wing.project.solidWing = true;
    wing.panels.UpdatePlanformOutlines();
    ASSERT_TRUE(wing.panels.ApplyAirfoils());
    ASSERT_TRUE(wing.panels.BuildSolidWingParts());
    CPannello& panel = *wing.panels.GetAt(0);
    CTLXCurves plates;
    plates.CopyAllFrom(panel.m_PlateDisplay);
    const double whole = Area(plates);
    wing.project.solidWingHoles.m_Shapes.AddNew()->SetRectangle({100, 100}, 40, 20, 0.0);
    ASSERT_EQ(panel.CutSolidWingHoles(), 1);
    const double holed = Area(panel.m_PlateDisplay);
    const int holedCount = panel.m_PlateDisplay.GetCount();
    ASSERT_NEAR(holed, whole - 2.0 * 800.0, 1e-3);

    int leftAlone = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        panel.m_PlateDisplay.CopyAllFrom(plates);
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = panel.CutSolidWingHoles()) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        const double got = Area(panel.m_PlateDisplay);
        if (done == 1) {
            EXPECT_EQ(panel.m_PlateDisplay.GetCount(), holedCount) << "allocation " << n;
            EXPECT_NEAR(got, holed, 1e-6) << "allocation " << n;
            for (int i = 0; i < panel.m_PlateDisplay.GetCount(); ++i)
                EXPECT_EQ(panel.m_PlateDisplay.GetItem(i)->GetKind(), CTLXCurve::kRegion) << "allocation " << n;
            continue;
        }
        EXPECT_EQ(done, 0) << "allocation " << n;
        EXPECT_EQ(panel.m_PlateDisplay.GetCount(), plates.GetCount()) << "allocation " << n;
        EXPECT_NEAR(got, whole, 1e-9) << "allocation " << n << ": the plates as they were";
        leftAlone += fired;
    }
    EXPECT_GT(leftAlone, 0) << "no failed allocation reached the fallback";
    for (int i = 0; i < wing.project.solidWingHoles.m_Shapes.GetSize(); ++i)
        EXPECT_EQ(wing.project.solidWingHoles.m_Shapes.GetAt(i)->m_ClipOutlines, nullptr);
}
