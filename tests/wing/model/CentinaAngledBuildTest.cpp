// Angled ribs across a panel of real NACA 0012 ribs: where their ends lie,
// and their outline pierced through the crossed ribs' sections.
#include "wing/model/CentineAngled.h"
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "RibFixture.h"
#include "RibbedWing.h"

#include "core/ProgramOptions.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace ribfixture;

constexpr double kPi = std::numbers::pi;

// A 400 mm panel of 200 mm ribs at 100 mm (3 mm thick) and 300 mm (2 mm),
// cut with the standard set, and one angled rib spanning them.
struct AngledWing : RibbedWing
{
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};

    AngledWing() : RibbedWing({400.0})
    {
        LoadSections(0, "airfoil-shapes/naca0012.dat");
        AddRib(0, 0.25, 3.0);
        AddRib(0, 0.75, 2.0);
        EXPECT_TRUE(panels.RebuildRibs());
        EXPECT_EQ(Panel().ComputeRibShapes(0, false), 1);
        for (int i = 0; i < 2; ++i) {
            CCentina& rib = *Panel().m_Centine.GetAt(i);
            SetStandardHoles(rib.m_RibAlleggs);
            EXPECT_EQ(CutStandardRib(rib.m_Section, rib.m_RibAlleggs), 1) << i;
        }
        CCentinaAngled& rib = *Panel().m_CentineAngled.AddNew();
        rib.m_IndPannelloFrom = rib.m_IndPannelloTo = 0;
        rib.m_IndCentinaFrom = 0;
        rib.m_IndCentinaTo = 1;
    }

    CPannello& Panel() { return *panels.GetAt(0); }
    CCentinaAngled& Angled() { return *Panel().m_CentineAngled.GetAt(0); }
    CRibSection& Section(int i) { return Panel().m_Centine.GetAt(i)->m_Section; }
};

} // namespace

// The geodetic types run between the span's ribs, half a rib thickness off
// each, from the leading edge after its cut (3 mm) to the trailing edge
// before its cut (192 mm), or from behind and to before the spar boxes.
TEST(AngledRibEndsTest, GeodeticTypesEndAtTheirRibsAndSpars)
{
    AngledWing wing;
    for (int i = 0; i < 2; ++i)
        AddBox(wing.Section(i).m_SparExtra, 40.0, -20.0, 60.0, 20.0);
    struct Case
    {
        int tipo;
        double frontX, frontChordY, rearX, rearChordY;
    };
    const Case cases[] = {
        {0, 101.5, 3.0, 299.0, 192.0},
        {1, 299.0, 3.0, 101.5, 192.0},
        {2, 101.5, 3.0, 299.0, 39.0},
        {3, 299.0, 3.0, 101.5, 39.0},
        {4, 101.5, 60.0, 299.0, 192.0},
        {5, 299.0, 60.0, 101.5, 192.0},
    };
    CCentinaAngled& rib = wing.Angled();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Tipo " << c.tipo);
        rib.m_Tipo = c.tipo;
        ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
        EXPECT_EQ(rib.m_EndsValid, 1);
        EXPECT_NEAR(rib.m_FrontPoint.x, c.frontX, 1e-6);
        EXPECT_NEAR(rib.m_RearPoint.x, c.rearX, 1e-6);
        EXPECT_NEAR(rib.m_FrontPoint.y, 200.0 - c.frontChordY, 0.05);
        EXPECT_NEAR(rib.m_RearPoint.y, 200.0 - c.rearChordY, 0.05);
        EXPECT_NEAR(rib.m_xPosFrontPerc, c.frontX / 400.0, 1e-9);
        EXPECT_NEAR(rib.m_yPosCordaRearPerc, c.rearChordY / 200.0, 0.001);
        const double along = std::atan2(rib.m_RearPoint.y - rib.m_FrontPoint.y, rib.m_RearPoint.x - rib.m_FrontPoint.x);
        EXPECT_NEAR(std::remainder(rib.m_Angle - along - kPi / 2.0, 2.0 * kPi), 0.0, 1e-12);
        EXPECT_DOUBLE_EQ(rib.m_Stretch, 1.0);
    }
    EXPECT_TRUE(wing.reporter.messages.empty());

    // A rib index off the list fails without a message.
    rib.m_IndCentinaTo = 5;
    EXPECT_FALSE(rib.ComputeEnds(nullptr, 0, 0));
    EXPECT_EQ(rib.m_EndsValid, 0);
    EXPECT_TRUE(wing.reporter.messages.empty());
}

// Free placements keep their fractions and millimetres in step, and refuse
// ends that would turn the rib backwards.
TEST(AngledRibEndsTest, FreePlacementsAreCheckedAndKeptInStep)
{
    AngledWing wing;
    CPannello& panel = wing.Panel();
    CCentinaAngled& rib = wing.Angled();
    rib.m_Tipo = CCentinaAngled::kFreeTwoPoints;
    rib.m_xPosFrontPerc = 0.3;
    rib.m_xPosRearPerc = 0.6;
    rib.m_yPosCordaFrontPerc = 0.9;
    rib.m_yPosCordaRearPerc = 0.1;
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    ASSERT_EQ(wing.reporter.messages.size(), 1u);
    EXPECT_EQ(wing.reporter.messages[0].text, "Panel A, Angled Rib #1: Invalid Y points, restored to valid ones");
    EXPECT_EQ(wing.reporter.messages[0].kind, MessageKind::Info);
    EXPECT_DOUBLE_EQ(rib.m_yPosCordaFrontPerc, 0.0);
    EXPECT_DOUBLE_EQ(rib.m_yPosCordaRearPerc, 1.0);
    EXPECT_NEAR(rib.m_FrontPoint.y, 200.0, 1e-9);
    EXPECT_NEAR(rib.m_RearPoint.y, 0.0, 1e-9);
    // No message for a caller without a rib index.
    rib.m_yPosCordaFrontMM = 195.0;
    EXPECT_FALSE(rib.ValidateYPoints(0, -1));
    EXPECT_EQ(wing.reporter.messages.size(), 1u);

    rib.m_xPosRearMM = 500.0;
    ASSERT_TRUE(rib.UpdatePercentFromMM(panel));
    EXPECT_DOUBLE_EQ(rib.m_xPosRearMM, 400.0);
    EXPECT_DOUBLE_EQ(rib.m_xPosRearPerc, 1.0);
    rib.m_FrontChordMM = 0.0;
    rib.m_yPosCordaFrontMM = 0.0;
    rib.m_yPosCordaRearMM = 50.0;
    EXPECT_TRUE(rib.ValidateYPoints(0, 0));
    EXPECT_DOUBLE_EQ(rib.m_yPosCordaFrontPerc, 0.5);
    panel.m_LunghezzaMM = 0.001;
    EXPECT_FALSE(rib.UpdatePercentFromMM(panel));
}

// A front point and an angle: the rib runs to the trailing edge, or out
// through the root when it misses the edge, unless its front lies within
// 1 mm of the root.
TEST(AngledRibEndsTest, APointAndAnAngleEndOnTheEdgeOrTheRootLine)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    rib.m_Tipo = CCentinaAngled::kFreeFrontPointAngle;
    rib.m_xPosFrontPerc = 0.5;
    rib.m_yPosCordaFrontPerc = 0.25;
    rib.m_Angle = 0.3;  // the rib runs at -1.27 rad: towards the tip and the trailing edge
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    EXPECT_NEAR(rib.m_FrontPoint.x, 200.0, 1e-9);
    EXPECT_NEAR(rib.m_FrontPoint.y, 150.0, 1e-9);
    EXPECT_NEAR(rib.m_RearPoint.y, 0.0, 1e-9);
    EXPECT_NEAR(rib.m_RearPoint.x, 200.0 + 150.0 * std::tan(0.3), 1e-6);
    EXPECT_NEAR(rib.m_Angle, 0.3, 1e-9);

    // Towards the root and slightly towards the trailing edge: the root line.
    rib.m_xPosFrontPerc = 0.125;
    rib.m_yPosCordaFrontPerc = 0.1;
    const double direction = std::atan2(-0.3, -1.0);
    rib.m_Angle = direction + kPi / 2.0;
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    EXPECT_NEAR(rib.m_RearPoint.x, 0.0, 1e-9);
    EXPECT_NEAR(rib.m_RearPoint.y, 165.0, 1e-6);

    rib.m_xPosFrontPerc = 0.5 / 400.0;
    rib.m_Angle = direction + kPi / 2.0;
    EXPECT_FALSE(rib.ComputeEnds(nullptr, 0, 0));
    ASSERT_FALSE(wing.reporter.messages.empty());
    EXPECT_EQ(wing.reporter.messages.back().text, "Invalid Angle setting!");
}

// The outline between the two ribs is the airfoil stretched along the
// rib's line: as thick as the airfoil, as long as the rib, with the area
// of the chord it crosses scaled by the stretch.
TEST(AngledRibBuildTest, TheOutlineIsTheCrossedAirfoilStretchedAlongTheRib)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    ASSERT_EQ(rib.Build(), 1);
    EXPECT_EQ(rib.m_FirstRibIndex, 0);
    EXPECT_EQ(rib.m_LastRibIndex, 1);
    ASSERT_EQ(rib.m_ProfileOutline.GetKind(), CTLXCurve::kRegion);
    const double length = rib.GetLengthMM();
    EXPECT_NEAR(length, std::hypot(299.0 - 101.5, 189.0), 1e-6);
    CBoundingBox box;
    rib.m_ProfileOutline.GetExtents(box);
    EXPECT_NEAR(box.left, 0.0, 0.05);
    EXPECT_NEAR(box.right, length, 0.05);
    EXPECT_NEAR(box.Height(), 24.0, 0.1);

    CTLXCurves chord;
    AddBox(chord, 3.0, -50.0, 192.0, 50.0);
    const double crossed = OverlapArea(wing.Section(0).m_Outline, chord);
    EXPECT_NEAR(Area(rib.m_ProfileOutline), crossed * length / 189.0, 0.005 * crossed * length / 189.0);

    ASSERT_EQ(rib.m_RibPieces.GetCount(), 1);
    EXPECT_EQ(rib.m_RibPieces.GetItem(0)->GetFillColor(), CRibSection::kFillColor);
    EXPECT_EQ(rib.m_HoleBase.GetCount(), 1);
    EXPECT_EQ(rib.m_NeedsBuild, 0);
    EXPECT_EQ(wing.Panel().m_CentineAngled.m_Dirty, 1);
    // The sample points borrowed from the ribs are given back.
    EXPECT_EQ(wing.Section(0).m_ElementPoints1.GetSize(), 0);

    // Under a dihedral the rib is longer than its plan.
    wing.Panel().m_DiedroAngoloApplicato = 0.2;
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    const double rise = std::tan(0.2) * (299.0 - 101.5);
    EXPECT_NEAR(rib.m_Stretch, std::hypot(length, rise) / length, 1e-9);
    rib.m_NeedsBuild = 1;
    ASSERT_EQ(rib.Build(), 1);
    rib.m_ProfileOutline.GetExtents(box);
    EXPECT_NEAR(box.right, length * rib.m_Stretch, 0.05);
}

// Cut pieces split the outline; pieces smaller than the least area go.
TEST(AngledRibBuildTest, CutPiecesSplitTheOutlineAndSmallPiecesGo)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    // A nose of 1.5 mm and a sliver of 0.5 mm fall below the least area;
    // the tail from 200 mm stays.
    AddBox(rib.m_CutPieces, 1.5, -50.0, 150.0, 50.0);
    AddBox(rib.m_CutPieces, 150.5, -50.0, 200.0, 50.0);
    ASSERT_EQ(rib.Build(), 1);
    ASSERT_EQ(rib.m_RibPieces.GetCount(), 1);
    CBoundingBox tail;
    rib.m_RibPieces.GetItem(0)->GetExtents(tail);
    EXPECT_NEAR(tail.left, 200.0, 0.05);
    EXPECT_NEAR(tail.right, rib.GetLengthMM(), 0.05);

    CCentinaAngled& second = *wing.Panel().m_CentineAngled.AddNew();
    second.CopySettingsFrom(rib);
    AddBox(second.m_CutPieces, 100.0, -50.0, 104.0, 50.0);
    ASSERT_TRUE(second.ComputeEnds(nullptr, 0, 1));
    ASSERT_EQ(second.Build(), 1);
    EXPECT_EQ(second.m_RibPieces.GetCount(), 2);
    EXPECT_NEAR(Area(second.m_RibPieces) + OverlapArea(second.m_ProfileOutline, second.m_CutPieces),
                Area(second.m_ProfileOutline), 0.05);
}

// The ribs a rib's x range falls between, and one beyond the last rib.
TEST(AngledRibBuildTest, RibsBetweenTwoPanelRibsBuildAndRibsBeyondThemFail)
{
    AngledWing wing;
    CCentinaAngled& rib = wing.Angled();
    rib.m_Tipo = CCentinaAngled::kFreeTwoPoints;
    rib.m_xPosFrontPerc = 150.0 / 400.0;
    rib.m_xPosRearPerc = 250.0 / 400.0;
    rib.m_yPosCordaFrontPerc = 0.1;
    rib.m_yPosCordaRearPerc = 0.9;
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    EXPECT_EQ(rib.Build(), 1);
    EXPECT_EQ(rib.m_FirstRibIndex, 0);
    EXPECT_EQ(rib.m_LastRibIndex, 1);

    rib.ResetGeometry();
    rib.m_xPosFrontPerc = 0.8;
    rib.m_xPosRearPerc = 0.9;
    ASSERT_TRUE(rib.ComputeEnds(nullptr, 0, 0));
    EXPECT_EQ(rib.Build(), 0);
    EXPECT_EQ(rib.m_FirstRibIndex, rib.m_LastRibIndex);
    EXPECT_EQ(rib.m_NeedsBuild, 1);

    CCentinaAngled orphan;
    EXPECT_FALSE(orphan.ComputeEnds(nullptr, 0, 0));
    EXPECT_EQ(orphan.Build(), 0);
}

// The list's passes: every rib placed and built once, with progress; a
// built list whose crossings are done returns at once.
TEST(AngledRibBuildTest, TheListBuildsItsRibsOncePerChange)
{
    AngledWing wing;
    CCentineAngled& list = wing.Panel().m_CentineAngled;
    list.AddNew()->CopySettingsFrom(wing.Angled());
    list.GetAt(1)->m_Tipo = 1;
    EXPECT_EQ(list.UpdateSpans(0), 1);
    EXPECT_EQ(list.CreateRibs(0, true), 1);
    ASSERT_FALSE(wing.reporter.progress.empty());
    EXPECT_EQ(wing.reporter.progress.front().second, "Panel 'A': creating Angled Ribs...");
    EXPECT_EQ(list.m_Dirty, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list.GetAt(i)->m_RibPieces.GetCount(), 1) << i;

    const size_t reports = wing.reporter.progress.size();
    EXPECT_EQ(list.CreateRibs(0, true), 1);
    EXPECT_EQ(wing.reporter.progress.size(), reports);

    // A changed list refreshes the built ribs' hole bases only.
    list.GetAt(0)->m_FinalPieces.AddCopy(*list.GetAt(0)->m_RibPieces.GetItem(0), nullptr, CTLXCurves::kKeepLayer);
    list.m_Dirty = 1;
    EXPECT_EQ(list.CreateRibs(0, false), 1);
    EXPECT_EQ(list.GetAt(0)->m_FinalPieces.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0)->m_HoleBase.GetCount(), 1);

    const int lastRib = list.GetAt(1)->m_IndCentinaTo;
    list.GetAt(1)->m_IndCentinaTo = 9;
    EXPECT_EQ(list.UpdateSpans(0), 0);
    EXPECT_EQ(list.GetAt(0)->m_EndsValid, 1);
    // A failing first rib does not stop the pass: the next is still placed.
    list.GetAt(1)->m_IndCentinaTo = lastRib;
    list.GetAt(1)->m_EndsValid = 0;
    list.GetAt(0)->m_IndCentinaTo = 9;
    EXPECT_EQ(list.UpdateSpans(0), 0);
    EXPECT_EQ(list.GetAt(1)->m_EndsValid, 1);
}
