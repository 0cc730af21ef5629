/*
 * Applies lightening holes to a panel's ribs and checks both the resulting areas and the progress
 * reported on the way. CutRibs brings each rib to the stage after the decks, which the hole step
 * builds on, and a recording reporter collects the percentages and texts.
 */
#include "wing/model/Centine.h"

#include "RibFixture.h"
#include "WingPanelFixture.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

namespace {

using namespace ribfixture;

// Ribs of NACA 0012 at 200 mm with the standard cuts up to the decks.
bool CutRibs(CCentine& ribs, int count)
{
    CProfilo airfoil;
    if (!ImportAirfoil(DataFile("airfoil-shapes/naca0012.dat"), airfoil))
        return false;
    for (int i = 0; i < count; ++i) {
        CCentina& rib = *ribs.AddNew();
        CRibSection& section = rib.m_Section;
        // The order matters: surfaces, outline and airfoil stage build on the loaded airfoil, and
        // || ends the chain at the first step that fails.
        if (!section.LoadAirfoil(airfoil, kChord, 0.0) || !section.BuildSurfaceCurves() ||
            !section.BuildOutline() || !section.FillAirfoilStage() || !AddStandardCuts(section))
            return false;
        for (int stage = CRibSection::kStageSheetings; stage <= CRibSection::kStageDecks; ++stage) {
            if (!section.CutStage(stage))
                return false;
        }
        SetStandardHoles(rib.m_RibAlleggs);
    }
    return true;
}

TEST(CentineHolesTest, EveryRibGetsItsHolesWithTwoProgressStepsEach)
{
    WingPanelFixture wing;
    CCentine& ribs = wing.panel->m_Centine;
    ASSERT_TRUE(CutRibs(ribs, 2));
    ribs.GetAt(1)->m_RibAlleggs.m_AUTO = 0;  // no holes: stage 7 is stage 6

    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    EXPECT_EQ(ribs.ApplyLighteningHoles(1, true), 1);

    const CRibSection& holed = ribs.GetAt(0)->m_Section;
    EXPECT_GT(ribs.GetAt(0)->m_RibAlleggs.m_Shapes.GetSize(), 0);
    // The margin of 1.0 asks for a real loss of area, not a rounding difference.
    EXPECT_LT(Area(holed.m_ListWithHoles), Area(holed.m_Plain.m_ListAfterDecks) - 1.0);
    const CRibSection& plain = ribs.GetAt(1)->m_Section;
    EXPECT_NEAR(Area(plain.m_ListWithHoles), Area(plain.m_Plain.m_ListAfterDecks), 1e-6);

    // Two ribs with two steps each make steps of 25 %, so entry 2, the second step after the
    // opening 0, reads 50. The rib without holes counts its steps too.
    ASSERT_EQ(reporter.progress.size(), 6u);  // opened, four steps, closed
    EXPECT_EQ(reporter.progress.front().first, 0);
    EXPECT_EQ(reporter.progress[2].first, 50);
    EXPECT_EQ(reporter.progress.back().first, 100);
    for (const auto& step : reporter.progress)
        EXPECT_EQ(step.second, "Panel 'B': applying lightening holes to ribs...");
}

TEST(CentineHolesTest, NoProgressWithoutTheFlagOrRibs)
{
    WingPanelFixture wing;
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    // An empty list is no failure: the call returns 1, as it does below with one rib.
    EXPECT_EQ(wing.panel->m_Centine.ApplyLighteningHoles(0, true), 1);
    ASSERT_TRUE(CutRibs(wing.panel->m_Centine, 1));
    EXPECT_EQ(wing.panel->m_Centine.ApplyLighteningHoles(0, false), 1);
    EXPECT_TRUE(reporter.progress.empty());
}

} // namespace
