// A solid wing's finishing passes on two flat 200 mm square panels: the
// plates on the developed span, joint-spar slots, the movable-part cut and
// the joined pieces, and the lightening holes through both half-wings.
#include "wing/model/MovablePartCut.h"
#include "wing/model/Pannelli.h"

#include "RibFixture.h"
#include "RibbedWing.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace ribfixture;

namespace {

struct SolidWing : RibbedWing
{
    SolidWing() : RibbedWing({200.0, 200.0})
    {
        project.solidWing = true;
        panels.UpdatePlanformOutlines();
    }

    bool Finish()
    {
        EXPECT_TRUE(panels.ApplyAirfoils());
        return panels.BuildSolidWingParts();
    }

    CPannello& Panel(int i) { return *panels.GetAt(i); }
};

} // namespace

// Joined flat panels show one piece across both half wings, kept by the
// first panel; a panel not joined shows its plate and its mirror image.
TEST(PannelloSolidWingTest, JoinedPanelsShowOnePieceAcrossBothHalves)
{
    SolidWing wing;
    wing.Panel(1).m_JOIN_TAVOLETTA = 1;
    ASSERT_TRUE(wing.Finish());
    EXPECT_NEAR(wing.Panel(1).m_TrueRootSpanMM, 200.0, 1e-9);
    ASSERT_EQ(wing.Panel(0).m_PlateOutlines.GetCount(), 1);
    EXPECT_NEAR(Area(wing.Panel(0).m_PlateOutlines), 200.0 * 200.0, 1e-6);
    ASSERT_EQ(wing.Panel(0).m_PlateDisplay.GetCount(), 1);
    EXPECT_NEAR(Area(wing.Panel(0).m_PlateDisplay), 4.0 * 200.0 * 200.0, 1e-3);
    const CBoundingBox box = wing.Panel(0).m_PlateDisplay.MeasureExtents();
    EXPECT_NEAR(box.left, -400.0, 1e-6);
    EXPECT_NEAR(box.right, 400.0, 1e-6);
    EXPECT_NEAR(Area(wing.Panel(0).m_PlateDisplayOneSide), 2.0 * 200.0 * 200.0, 1e-3);
    EXPECT_EQ(wing.Panel(1).m_PlateDisplay.GetCount(), 0);

    // A dihedral break never joins.
    SolidWing bent;
    bent.Panel(1).m_JOIN_TAVOLETTA = 1;
    bent.Panel(1).m_DiedroAngolo = 0.1;
    ASSERT_TRUE(bent.Finish());
    EXPECT_EQ(bent.Panel(1).m_JOIN_TAVOLETTA, 0);
    EXPECT_EQ(bent.Panel(1).m_PlateDisplay.GetCount(), 2);
    // The plate takes its length along the dihedral, its root end grown by
    // the bevel allowance of half the break and the 0.1 of a joined root.
    const double allowance = std::sin(0.05) * bent.project.wingtipThicknessMM / 2.0 + 0.1;
    EXPECT_NEAR(bent.Panel(1).m_PlateOutlines.MeasureExtents().Width(), 200.0 / std::cos(0.1) + allowance, 1e-6);
}

// A joint spar's plan is slotted out of both plates it crosses; its front
// view is the spar's length by the plate thickness.
TEST(PannelloSolidWingTest, AJointSparSlotsBothPlates)
{
    SolidWing wing;
    wing.Panel(1).m_SparsTavoletta.push_back(CPoint3D(100.0, 4.0, 0.5));
    ASSERT_TRUE(wing.Finish());
    ASSERT_EQ(wing.project.jointSparPlans.GetCount(), 1);
    const CBoundingBox plan = wing.project.jointSparPlans.MeasureExtents();
    EXPECT_NEAR(plan.left, 150.0, 1e-9);
    EXPECT_NEAR(plan.right, 250.0, 1e-9);
    EXPECT_NEAR(plan.bottom, 98.0, 1e-9);
    EXPECT_NEAR(plan.top, 102.0, 1e-9);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(Area(wing.Panel(i).m_PlateOutlines), 200.0 * 200.0 - 50.0 * 4.0, 1e-3) << i;
    ASSERT_EQ(wing.Panel(1).m_JointSparFronts.GetCount(), 1);
    EXPECT_NEAR(Area(wing.Panel(1).m_JointSparFronts), 100.0 * wing.project.wingtipThicknessMM, 1e-6);
    // A second finish does not pile the plans up.
    ASSERT_TRUE(wing.panels.BuildSolidWingParts());
    EXPECT_EQ(wing.project.jointSparPlans.GetCount(), 1);
}

// The hinge cut splits every plate into the fixed and the movable part a
// cut width apart; a cut that cannot be made is told once and fails.
TEST(PannelloSolidWingTest, TheHingeCutSplitsEveryPlate)
{
    SolidWing wing;
    CMovablePartCut& cut = wing.project.movablePartCut;
    cut.m_APPLY_HINGE_CUT = 1;
    cut.m_HingeCutChordPosMM = 50.0;
    cut.m_HingeCutThicknessMM = 1.0;
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    ASSERT_TRUE(wing.Finish());
    EXPECT_TRUE(reporter.messages.empty());
    for (int i = 0; i < 2; ++i) {
        CTLXCurves& plates = wing.Panel(i).m_PlateOutlines;
        ASSERT_EQ(plates.GetCount(), 2) << i;
        EXPECT_NEAR(Area(*plates.GetItem(0)), 200.0 * 149.5, 0.5) << i;
        EXPECT_NEAR(Area(*plates.GetItem(1)), 200.0 * 49.5, 0.5) << i;
    }
    cut.m_APPLY_HINGE_CUT_LIMIT_ROOT = 1;
    cut.m_HingeCutLimitRootMM = 1e5;
    EXPECT_FALSE(wing.panels.BuildSolidWingParts());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
}

TEST(PannelloSolidWingTest, ABuiltUpWingHasNoPlates)
{
    SolidWing wing;
    wing.project.solidWing = false;
    wing.Panel(0).BuildSolidWingOutlines(0);
    EXPECT_EQ(wing.Panel(0).m_PlateOutlines.GetCount(), 0);
}

// The project's hole shapes, drawn on the right half-wing, are cut through
// both halves of every plate they reach; a shaped hole keeps the web width
// from its own panel's plate (the joint between unjoined panels included),
// or from the joined piece.
TEST(PannelloSolidWingTest, HoleShapesCutThroughBothHalfWings)
{
    struct Case
    {
        const char* name;
        std::function<void(CAlleggShape&)> shape;
        bool joined;
        double removed[2];  // per half-wing, from each panel's display list
        CPoint2D hole;      // in a hole on the right half-wing
    };
    const double ellipse = std::numbers::pi * 20.0 * 10.0;
    const auto shaped = [](CAlleggShape& s) {
        s.SetShape({150, 50}, {260, 50}, {260, 150}, {150, 150}, 5.0, 0, CAlleggShape::kShaped, 0);
    };
    const std::vector<Case> cases = {
        {"rectangle", [](CAlleggShape& s) { s.SetRectangle({100, 100}, 40, 20, 0.0); }, false, {800.0, 0.0},
         {110, 105}},
        {"ellipse", [](CAlleggShape& s) { s.SetEllipse({300, 100}, 40, 20, 0.0); }, false, {0.0, ellipse},
         {300, 100}},
        {"shaped", shaped, false, {45.0 * 100.0, 55.0 * 100.0}, {170, 60}},
        {"shaped, joined", shaped, true, {110.0 * 100.0, 0.0}, {200, 60}},
    };
    for (const Case& c : cases) {
        SolidWing wing;
        wing.Panel(1).m_JOIN_TAVOLETTA = c.joined ? 1 : 0;
        c.shape(*wing.project.solidWingHoles.m_Shapes.AddNew());
        ASSERT_TRUE(wing.Finish()) << c.name;
        for (int i = 0; i < 2; ++i) {
            const double plates = c.joined ? (i == 0 ? 4.0 : 0.0) : 2.0;
            const double whole = plates * 200.0 * 200.0;
            EXPECT_NEAR(Area(wing.Panel(i).m_PlateDisplay), whole - 2.0 * c.removed[i], 0.01 * c.removed[i] + 1e-3)
                << c.name << " panel " << i;
            const double oneSide = c.joined ? whole / 2.0 : 200.0 * 200.0;
            EXPECT_NEAR(Area(wing.Panel(i).m_PlateDisplayOneSide), oneSide, 1e-3) << c.name << " panel " << i;
        }
        const int owner = c.joined || c.hole.x < 200.0 ? 0 : 1;
        CTLXCurves& display = wing.Panel(owner).m_PlateDisplay;
        const CPoint2D mirrored(-c.hole.x, c.hole.y);
        const CPoint2D webs[] = {CPoint2D(c.hole.x, 190.0), CPoint2D(-c.hole.x, 190.0)};
        for (int k = 0; k < display.GetCount(); ++k) {
            EXPECT_FALSE(display.GetItem(k)->IsInsideRegion(c.hole)) << c.name;
            EXPECT_FALSE(display.GetItem(k)->IsInsideRegion(mirrored)) << c.name;
        }
        for (const CPoint2D& web : webs) {
            bool inside = false;
            for (int k = 0; k < display.GetCount(); ++k)
                inside = inside || display.GetItem(k)->IsInsideRegion(web);
            EXPECT_TRUE(inside) << c.name << " at x " << web.x;
        }
        EXPECT_EQ(wing.project.solidWingHoles.m_Shapes.GetAt(0)->m_ClipOutlines, nullptr) << c.name;
    }
}
