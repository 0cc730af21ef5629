/*
 * Checks how a project lays out its first panels from a panel count and an optional wing tip, and
 * how a section of such a panel takes an airfoil. The tests set fields on a fresh project, call
 * CreateInitialPanels and measure the panels it made, relying on the project's default span and
 * chords. The last test also changes the global wing options, which outlive it.
 */
#include "wing/project/Progetto.h"

#include "airfoils/Profilo.h"
#include "core/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgettoTest, InitialPanelsNarrowAlongAParabolaThenTheWingTip)
{
    CProgetto project;
    project.m_NumPannelli = 3;
    project.m_WING_TIP = 1;
    project.m_LunghezzaWingTipMM = 50.0;
    EXPECT_EQ(project.CreateInitialPanels(), 1);
    const CPannelli& panels = project.GetPanels();
    ASSERT_EQ(panels.GetSize(), 4);
    // With t the fraction of the 950 mm left beside the tip, the trailing edge lies at 83.33 t²
    // and the leading edge at 250 - 41.67 t². At t = 1/3 that gives 9.26 and 245.37; at t = 1 the
    // chord is 208.33 - 83.33 = 125.
    const double te[] = {9.26, 37.04, 83.33};
    const double le[] = {245.37, 231.48, 208.33};
    for (int i = 0; i < 3; ++i) {
        const CPannello& panel = *panels.GetAt(i);
        EXPECT_NEAR(panel.m_LunghezzaMM, 316.67, 0.005) << i;
        EXPECT_NEAR(panel.m_yTEFineMM, te[i], 0.005) << i;
        EXPECT_NEAR(panel.m_yLEFineMM, le[i], 0.005) << i;
        EXPECT_FALSE(panel.IsWingTip());
        EXPECT_NEAR(panel.m_RootStationMM, i * 950.0 / 3.0, 1e-9);
    }
    EXPECT_NEAR(panels.GetAt(0)->m_RootChordMM, 250.0, 1e-9);
    EXPECT_NEAR(panels.GetAt(2)->m_TipChordMM, 125.0, 1e-9);
    EXPECT_TRUE(panels.GetAt(3)->IsWingTip());
    EXPECT_NEAR(panels.GetAt(3)->m_LunghezzaMM, 50.0, 1e-9);
    EXPECT_NEAR(panels.GetAt(3)->m_TipStationMM, 1000.0, 1e-9);
}

TEST(ProgettoTest, AShortWingTipIsDroppedAndExistingPanelsStay)
{
    CProgetto project;
    project.m_NumPannelli = 2;
    project.m_WING_TIP = 1;
    // A tip of 0.5 mm gets no panel of its own, and the two ordinary panels still reach the full
    // 1000 mm.
    project.m_LunghezzaWingTipMM = 0.5;
    project.CreateInitialPanels();
    ASSERT_EQ(project.GetPanels().GetSize(), 2);
    EXPECT_NEAR(project.GetPanels().GetAt(1)->m_TipStationMM, 1000.0, 1e-9);
    // The second call reports success but builds nothing: the two panels stay although five are
    // now asked for.
    project.m_NumPannelli = 5;
    EXPECT_EQ(project.CreateInitialPanels(), 1);
    EXPECT_EQ(project.GetPanels().GetSize(), 2);
}

// The scratch host of the airfoil preview: its one panel gives its sections
// the project's point count, and they load an airfoil at any chord.
TEST(ProgettoTest, AScratchProjectHostsTheSectionsOfItsFirstPanel)
{
    CProgetto project;
    project.CreateInitialPanels();
    CPannello& panel = *project.GetPanels().GetAt(0);
    // The option is global, so its value is kept here and put back at the end for the tests that
    // follow.
    const int option = g_WingOptions.m_NumPuntiProfilo;
    g_WingOptions.m_NumPuntiProfilo = 100;
    EXPECT_EQ(panel.GetSectionPointCount(), 250);  // the root chord
    g_WingOptions.m_NumPuntiProfilo = 301;
    EXPECT_EQ(panel.GetSectionPointCount(), 302);
    const int expected = 302;
    CProfilo airfoil;
    airfoil.m_name = "Lens";
    for (int i = 0; i <= 40; ++i) {
        const double x = 100.0 * i / 40.0;
        // The lens is highest at x = 50, where 0.0012 * 50 * 50 = 3 on a chord of 100. Loaded at a
        // chord of 200 it doubles to the 6.0 checked below.
        airfoil.m_upper.AddXY(x, 0.0012 * x * (100.0 - x));
        airfoil.m_lower.AddXY(x, -0.0012 * x * (100.0 - x));
    }
    ASSERT_EQ(panel.m_TipSection.LoadAirfoil(airfoil, 200.0, 1.0), 1);
    EXPECT_EQ(panel.m_TipSection.BuildSurfaceCurves(), 1);
    EXPECT_EQ(panel.m_TipSection.m_UpperPoints.GetSize(), expected);
    EXPECT_NEAR(panel.m_TipSection.m_StationMM, 1000.0, 1e-9);
    EXPECT_NEAR(panel.m_TipSection.m_HighestUpperPoint.y, 6.0, 0.05);
    // The airfoil given keeps its points.
    EXPECT_EQ(airfoil.m_upper.GetSize(), 41);
    g_WingOptions.m_NumPuntiProfilo = option;
}

}  // namespace
