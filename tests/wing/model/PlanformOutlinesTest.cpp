// The panels' edge curves follow the plan's stations and end values, and
// each panel's closed planform outline and area follow the curves.
#include "wing/model/Pannelli.h"

#include "FakeWingProject.h"
#include "RibbedWing.h"
#include "WingPanelFixture.h"

#include "core/IniFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

CPoint2D End(const CTLXCurve& curve, int which)
{
    CPoint2D p;
    curve.GetEndPointRec(which, p);
    return p;
}

} // namespace

TEST(PlanformOutlinesTest, StraightPanelsGiveTheirChordTimesLength)
{
    RibbedWing wing({300.0, 400.0});
    wing.panels.UpdatePlanformOutlines();
    int bad = -1;
    EXPECT_TRUE(wing.panels.CheckPlanformOutlines(bad));
    for (int i = 0; i < 2; ++i) {
        const CPannello& panel = *wing.panels.GetAt(i);
        EXPECT_EQ(panel.m_PlanformOutline.GetKind(), CTLXCurve::kRegion) << i;
        EXPECT_EQ(panel.m_PlanformOutline.GetFillColor(), 4) << i;
        EXPECT_NEAR(panel.m_PlanformAreaMMQ, 200.0 * panel.m_LunghezzaMM, 1e-6) << i;
    }
    EXPECT_NEAR(wing.panels.GetTotalPlanformArea(), 140000.0, 1e-6);
}

// Swept tip values move the curves' tip ends; the next panel's root ends
// follow, and a bend in the trailing edge is sheared along with it.
TEST(PlanformOutlinesTest, CurvesFollowTheStoredEndsAndKeepTheirShape)
{
    RibbedWing wing({300.0, 400.0});
    CPannello& inner = *wing.panels.GetAt(0);
    CPannello& outer = *wing.panels.GetAt(1);
    WingPanelFixture::Polyline(inner.m_CurvaTE, {{0, 0}, {150, 10}, {300, 0}});
    inner.m_yTEFineMM = 30.0;
    inner.m_yLEFineMM = 210.0;
    wing.panels.UpdateStations(true);
    wing.panels.UpdatePlanformOutlines();

    EXPECT_NEAR(End(inner.m_CurvaTE, 1).y, 30.0, 1e-9);
    EXPECT_NEAR(End(inner.m_CurvaTE, 0).y, 0.0, 1e-9);
    EXPECT_NEAR(End(inner.m_CurvaLE, 0).y, 210.0, 1e-9);
    EXPECT_NEAR(End(inner.m_CurvaLE, 1).y, 200.0, 1e-9);
    CPointArray bend;
    inner.m_CurvaTE.GetVertexArray(bend);
    ASSERT_EQ(bend.GetSize(), 3);
    EXPECT_NEAR(bend.GetAt(1)->y, 10.0 + 15.0, 1e-9);
    // The outer panel's root now starts where the inner one ends.
    EXPECT_NEAR(End(outer.m_CurvaTE, 0).y, 30.0, 1e-9);
    EXPECT_NEAR(End(outer.m_CurvaLE, 1).y, 210.0, 1e-9);
    EXPECT_NEAR(End(outer.m_CurvaTE, 1).y, 0.0, 1e-9);

    // Trapezoid of chords 200 and 180 over 300 mm, plus the bend's triangle
    // (its apex moved with the shear, height 10 over the chord line).
    EXPECT_NEAR(inner.m_PlanformAreaMMQ, 300.0 * (200.0 + 180.0) / 2.0 - 0.5 * 300.0 * 10.0, 1e-6);
    EXPECT_NEAR(outer.m_PlanformAreaMMQ, 400.0 * (180.0 + 200.0) / 2.0, 1e-6);

    // A longer panel stretches its curves to its new tip station.
    outer.m_LunghezzaMM = 500.0;
    wing.panels.UpdateStations(true);
    wing.panels.UpdatePlanformOutlines();
    EXPECT_NEAR(End(outer.m_CurvaTE, 1).x, 800.0, 1e-9);
    EXPECT_NEAR(End(outer.m_CurvaLE, 0).x, 800.0, 1e-9);
    EXPECT_NEAR(outer.m_PlanformAreaMMQ, 500.0 * 190.0, 1e-6);
}

// A crossing plan gives no region and area 0, and the check names it; an
// edge that is neither a polyline nor a spline leaves the outline empty and
// the area as it was.
TEST(PlanformOutlinesTest, CrossingOrUnusableEdgesGiveNoOutline)
{
    RibbedWing wing({300.0, 400.0});
    CPannello& outer = *wing.panels.GetAt(1);
    outer.m_yLEFineMM = -50.0;
    wing.panels.UpdatePlanformOutlines();
    int bad = -1;
    EXPECT_FALSE(wing.panels.CheckPlanformOutlines(bad));
    EXPECT_EQ(bad, 1);
    EXPECT_DOUBLE_EQ(outer.m_PlanformAreaMMQ, 0.0);

    outer.m_yLEFineMM = 200.0;
    wing.panels.UpdatePlanformOutlines();
    const double area = outer.m_PlanformAreaMMQ;
    outer.m_CurvaTE.SetCircle(500.0, 100.0, 20.0);
    outer.BuildPlanformOutline();
    EXPECT_EQ(outer.m_PlanformOutline.GetKind(), CTLXCurve(-1).GetKind());
    EXPECT_DOUBLE_EQ(outer.m_PlanformAreaMMQ, area);
}

// A full load fits the curves to the stored plan values: a tip moved in the
// file moves the outline (the outline written with the file is not kept).
TEST(PlanformOutlinesTest, AFullLoadRebuildsTheOutlinesFromTheStoredValues)
{
    TestFolder folder;
    RibbedWing wing({300.0});
    wing.project.readFolder = wing.project.writeFolder = folder.path() + "/";
    wing.panels.UpdatePlanformOutlines();
    const std::string path = folder / "Settings.ini";
    {
        CIniFile ini(path.c_str(), 1);
        wing.panels.Save(ini, wing.project.writeFolder.c_str());
        ini.WriteDouble("Pannello_#0", "yLEFineMM", 150.0);
        ASSERT_EQ(ini.Save(), 1);
    }
    CIniFile ini(path.c_str(), 1);
    ASSERT_EQ(ini.Load(), 1);
    CPannelli loaded;
    loaded.SetProject(&wing.project);
    ASSERT_EQ(loaded.Load(ini, wing.project.readFolder.c_str()), 1);
    const CPannello& panel = *loaded.GetAt(0);
    EXPECT_NEAR(End(panel.m_CurvaLE, 0).y, 150.0, 1e-9);
    EXPECT_NEAR(panel.m_PlanformAreaMMQ, 300.0 * (200.0 + 150.0) / 2.0, 1e-6);
    EXPECT_EQ(panel.m_PlanformOutline.GetKind(), CTLXCurve::kRegion);
}

// Straight edges replace a bent one; the wing tip's edges leave the joint
// along the previous panel's edges and meet three quarters of the root
// chord behind the trailing edge.
TEST(PlanformOutlinesTest, StraightOutlinesAndTheRoundedWingTip)
{
    RibbedWing wing({300.0, 60.0});
    CPannello& inner = *wing.panels.GetAt(0);
    CPannello& tip = *wing.panels.GetAt(1);
    WingPanelFixture::Polyline(inner.m_CurvaTE, {{0, 0}, {150, 10}, {300, 0}});
    inner.SetStraightOutlines();
    EXPECT_EQ(inner.m_CurvaTE.GetPolylineSegmentCount(), 1);
    EXPECT_NEAR(inner.m_PlanformAreaMMQ, 300.0 * 200.0, 1e-6);

    tip.m_IS_WINGTIP = 1;
    wing.panels.UpdateStations(true);
    tip.SetStraightOutlines();
    EXPECT_DOUBLE_EQ(tip.m_yTEFineMM, 150.0);
    EXPECT_DOUBLE_EQ(tip.m_yLEFineMM, 150.0);
    EXPECT_EQ(tip.m_CurvaTE.GetKind(), CTLXCurve::kSpline);
    EXPECT_NEAR(End(tip.m_CurvaTE, 0).y, 0.0, 1e-9);
    EXPECT_NEAR(End(tip.m_CurvaTE, 1).x, 360.0, 1e-9);
    EXPECT_NEAR(End(tip.m_CurvaLE, 1).y, 200.0, 1e-9);
    double angle = 1.0;
    // Measured on the spline's first flattened span, so only roughly.
    ASSERT_TRUE(tip.m_CurvaTE.GetEndTangentAngle(0, angle));
    EXPECT_NEAR(angle, 0.0, 0.1);
    ASSERT_EQ(tip.m_PlanformOutline.GetKind(), CTLXCurve::kRegion);
    EXPECT_GT(tip.m_PlanformAreaMMQ, 0.5 * 60.0 * 200.0);
    EXPECT_LT(tip.m_PlanformAreaMMQ, 60.0 * 200.0);

    // Alone, the tip has no panel to follow and keeps its values.
    RibbedWing alone({60.0});
    CPannello& only = *alone.panels.GetAt(0);
    only.m_IS_WINGTIP = 1;
    only.m_yLEFineMM = 180.0;
    only.BuildWingtipOutlines();
    EXPECT_DOUBLE_EQ(only.m_yLEFineMM, 180.0);
}

// The list's reset straightens every panel's bent edges, keeps their end
// points, rebuilds the planform outlines and tells the project.
TEST(PlanformOutlinesTest, TheResetStraightensEveryPanelAndTellsTheProject)
{
    RibbedWing wing({300.0, 400.0});
    WingPanelFixture::Polyline(wing.panels.GetAt(0)->m_CurvaTE, {{0, 0}, {150, 10}, {300, 0}});
    WingPanelFixture::Polyline(wing.panels.GetAt(1)->m_CurvaLE, {{700, 200}, {500, 230}, {300, 200}});
    wing.panels.UpdatePlanformOutlines();
    ASSERT_EQ(wing.project.outlinesReset, 0);
    wing.panels.ResetOutlinesToStraight();
    EXPECT_EQ(wing.project.outlinesReset, 1);
    double area = 0.0;
    for (int i = 0; i < 2; ++i) {
        const CPannello& panel = *wing.panels.GetAt(i);
        for (const CTLXCurve* edge : {&panel.m_CurvaTE, &panel.m_CurvaLE})
            EXPECT_EQ(edge->GetPolylineSegmentCount(), 1) << i;
        EXPECT_NEAR(End(panel.m_CurvaTE, 0).x, panel.m_RootStationMM, 1e-9) << i;
        EXPECT_NEAR(End(panel.m_CurvaLE, 1).y, 200.0, 1e-9) << i;
        EXPECT_EQ(panel.m_PlanformOutline.GetKind(), CTLXCurve::kRegion) << i;
        area += panel.m_PlanformAreaMMQ;
    }
    EXPECT_NEAR(area, 700.0 * 200.0, 1e-6);
}
