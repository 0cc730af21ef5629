// Each allocation of the rib list's hole pass fails in turn: the pass lays
// out and cuts the rib's holes, or reports the failure with stage 7 a copy
// of stage 6; no exception leaves it.

#include "wing/model/Centine.h"

#include "airfoils/Profilo.h"

#include "support/AllocationFailure.h"
#include "wing/model/memory/CuttableHoles.h"
#include "wing/model/RibFixture.h"
#include "wing/model/WingPanelFixture.h"
#include "wing/model/memory/RegionsMeasure.h"
#include "wing/model/memory/SweepStep.h"

#include <gtest/gtest.h>

namespace {

using namespace ribfixture;

// One rib of NACA 0012 at 200 mm, cut up to the decks, with automatic holes.
class CentineHolesOutOfMemory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CProfilo airfoil;
        ASSERT_TRUE(ImportAirfoil(DataFile("airfoil-shapes/naca0012.dat"), airfoil));
        CCentina& rib = *m_wing.panel->m_Centine.AddNew();
        CRibSection& section = rib.m_Section;
        ASSERT_TRUE(section.LoadAirfoil(airfoil, kChord, 0.0) && section.BuildSurfaceCurves() &&
                    section.BuildOutline() && section.FillAirfoilStage() && AddStandardCuts(section));
        for (int stage = CRibSection::kStageSheetings; stage <= CRibSection::kStageDecks; ++stage)
            ASSERT_TRUE(section.CutStage(stage));
        SetStandardHoles(rib.m_RibAlleggs);
        m_settings.Assign(rib.m_RibAlleggs);
    }

    WingPanelFixture m_wing;
    CAlleggSettings m_settings;
};

TEST_F(CentineHolesOutOfMemory, ThePassCutsTheHolesOrReportsAFailure)
{
    CCentine& ribs = m_wing.panel->m_Centine;
    CCentina& rib = *ribs.GetAt(0);
    const CTLXCurves& stage = rib.m_Section.m_ListWithHoles;
    ASSERT_EQ(ribs.ApplyLighteningHoles(0, false), 1);
    const RegionsMeasure uncut = Measure(rib.m_Section.StageSet().m_ListAfterDecks);
    const RegionsMeasure cut = Measure(stage);
    ASSERT_LT(cut.area, uncut.area - 100.0) << "the standard rib has holes";

    int fellBack = 0;
    bool fired = true;
    for (long n = 1; fired; n += kSweepStep) {
        rib.m_RibAlleggs.Assign(m_settings);
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = ribs.ApplyLighteningHoles(0, false)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        fellBack += CheckHoleCut(n, done, Measure(stage), uncut, cut, rib.m_Section.StageSet().m_ListAfterDecks,
                                 rib.m_RibAlleggs);
    }
    EXPECT_GT(fellBack, 0) << "no failed allocation reached the fallback";
}

} // namespace
