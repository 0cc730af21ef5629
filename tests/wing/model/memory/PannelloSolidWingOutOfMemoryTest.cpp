// Each allocation of a solid wing's plate passes fails in turn: the plates
// either get their holes or joint-spar slots, or stay as they were with 0,
// and joined views are united whole or the failure is reported — never
// half replaced.

#include "wing/model/Pannelli.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibbedWing.h"

#include <gtest/gtest.h>

#include <cmath>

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

namespace {

struct Plates
{
    int count = 0;
    double area = 0.0;
};

Plates Measure(const CTLXCurves& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_EQ(list.GetItem(i)->GetKind(), CTLXCurve::kRegion);
    return {list.GetCount(), Area(list)};
}

// Two flat 200 mm square panels, finished.
struct SolidWing : RibbedWing
{
    explicit SolidWing(bool joined) : RibbedWing({200.0, 200.0})
    {
        project.solidWing = true;
        panels.UpdatePlanformOutlines();
        for (int i = 0; i < 2; ++i)
            Panel(i).m_JOIN_TAVOLETTA = joined ? 1 : 0;
        if (!joined)
            Panel(1).m_SparsTavoletta.push_back(CPoint3D(100.0, 4.0, 0.5));
        EXPECT_TRUE(panels.ApplyAirfoils());
        EXPECT_TRUE(panels.BuildSolidWingParts());
    }

    CPannello& Panel(int i) { return *panels.GetAt(i); }
};

} // namespace

TEST(PannelloSolidWingOutOfMemory, JointSparSlotsAreCutWholeOrThePlatesLeftAsTheyWere)
{
    // A 100 x 4 joint spar across the joint slots 50 x 4 out of each plate.
    SolidWing wing(false);
    wing.project.jointSparPlans.RemoveAll();
    for (int i = 0; i < 2; ++i)
        wing.Panel(i).BuildSolidWingOutlines(i);
    CPannello& panel = wing.Panel(0);
    CTLXCurves unslotted;
    unslotted.CopyAllFrom(panel.m_PlateOutlines);
    const Plates whole = Measure(unslotted);
    ASSERT_EQ(panel.CutJointSparSlots(), 1);
    const Plates slotted = Measure(panel.m_PlateOutlines);
    ASSERT_NEAR(slotted.area, whole.area - 200.0, 1e-3);

    int leftAlone = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        panel.m_PlateOutlines.CopyAllFrom(unslotted);
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = panel.CutJointSparSlots()) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        const Plates got = Measure(panel.m_PlateOutlines);
        const Plates& expected = done == 1 ? slotted : whole;
        EXPECT_EQ(got.count, expected.count) << "allocation " << n << ", result " << done;
        EXPECT_NEAR(got.area, expected.area, 1e-9) << "allocation " << n << ", result " << done;
        if (done != 1) {
            EXPECT_EQ(done, 0) << "allocation " << n;
            leftAlone += fired;
        }
    }
    EXPECT_GT(leftAlone, 0) << "no failed allocation reached the fallback";
}

// A joined panel's plates go into the first panel's views, united, and it
// shows none itself; the first panel's own views are its plate and its
// mirror image, united.
TEST(PannelloSolidWingOutOfMemory, JoinedViewsAreUnitedWholeOrReportedFailed)
{
    // Pieces left apart overlap by the 0.1 mm allowance of a joined root.
    constexpr double kOverlap = 1e-3;
    for (int index : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "panel " << index);
        SolidWing wing(true);
        CPannello& first = wing.Panel(0);
        CPannello& joined = wing.Panel(1);
        // The joined panel shows its plates before, as if not joined yet.
        const auto prepare = [&] {
            if (index == 0) {
                first.m_PlateDisplay.RemoveAll();
                first.m_PlateDisplayOneSide.RemoveAll();
                return;
            }
            ASSERT_EQ(first.JoinSolidWingPanels(0), 1);
            joined.m_PlateDisplay.CopyAllFrom(joined.m_PlateOutlines);
            joined.m_PlateDisplayOneSide.CopyAllFrom(joined.m_PlateOutlines);
        };
        CPannello& panel = wing.Panel(index);
        prepare();
        const Plates display0 = Measure(first.m_PlateDisplay), oneSide0 = Measure(first.m_PlateDisplayOneSide);
        ASSERT_EQ(panel.JoinSolidWingPanels(index), 1);
        const Plates display1 = Measure(first.m_PlateDisplay), oneSide1 = Measure(first.m_PlateDisplayOneSide);
        ASSERT_EQ(display1.count, 1);

        int failed = 0;
        bool fired = true;
        for (long n = 1; fired; ++n) {
            prepare();
            int done = -1;
            {
                AllocationFailure failure(n);
                EXPECT_NO_THROW(done = panel.JoinSolidWingPanels(index)) << "allocation " << n;
                fired = AllocationFailure::Fired();
            }
            const Plates display = Measure(first.m_PlateDisplay);
            const Plates oneSide = Measure(first.m_PlateDisplayOneSide);
            if (index == 1) {
                EXPECT_EQ(joined.m_PlateDisplay.GetCount(), 0) << "allocation " << n;
                EXPECT_EQ(joined.m_PlateDisplayOneSide.GetCount(), 0) << "allocation " << n;
            }
            if (done == 1) {
                EXPECT_EQ(display.count, display1.count) << "allocation " << n;
                EXPECT_NEAR(display.area, display1.area, 1e-6) << "allocation " << n;
                EXPECT_EQ(oneSide.count, oneSide1.count) << "allocation " << n;
                EXPECT_NEAR(oneSide.area, oneSide1.area, 1e-6) << "allocation " << n;
                continue;
            }
            EXPECT_EQ(done, 0) << "allocation " << n;
            failed += fired;
            if (display.count == display0.count && std::fabs(display.area - display0.area) < 1e-6) {
                // Nothing joined: the first panel's views as they were.
                EXPECT_EQ(oneSide.count, oneSide0.count) << "allocation " << n;
                EXPECT_NEAR(oneSide.area, oneSide0.area, 1e-6) << "allocation " << n;
                continue;
            }
            // A union failed: its pieces stay apart, but all are there.
            for (const auto& [got, united] : {std::pair{display, display1}, std::pair{oneSide, oneSide1}}) {
                EXPECT_GE(got.area, united.area - 1e-6) << "allocation " << n;
                EXPECT_LE(got.area, united.area * (1.0 + kOverlap)) << "allocation " << n;
            }
        }
        EXPECT_GT(failed, 0) << "no failed allocation reached the fallback";
    }
}
