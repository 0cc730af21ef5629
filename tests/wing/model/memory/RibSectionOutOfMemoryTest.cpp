// Each allocation of the rib's hole cutting fails in turn: stage 7 is then
// the cut rib (stage 6 less exactly the holes the shapes hold), or copies of
// stage 6 with a failure result, never a half-done cut nor a rib cut apart,
// and no exception leaves the call.

#include "wing/model/AlleggSettings.h"
#include "wing/model/RibSection.h"

#include "airfoils/Profilo.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "support/AllocationFailure.h"
#include "wing/model/memory/CuttableHoles.h"
#include "wing/model/RibFixture.h"
#include "wing/model/memory/RegionsMeasure.h"
#include "wing/model/memory/SweepStep.h"

#include <gtest/gtest.h>

namespace {

using namespace ribfixture;

// The standard rib of a symmetric and of a cambered section, its automatic
// holes laid out and cut once.
class RibHolesOutOfMemory : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        CProfilo airfoil;
        ASSERT_TRUE(ImportAirfoil(DataFile(GetParam()), airfoil));
        m_section.SetPanel(&m_panel);
        ASSERT_TRUE(m_section.LoadAirfoil(airfoil, kChord, 0.0) && m_section.BuildSurfaceCurves() &&
                    m_section.BuildOutline());
        SetStandardHoles(m_holes);
        ASSERT_EQ(CutStandardRib(m_section, m_holes), 1);
    }

    FakePanel m_panel;
    CRibSection m_section;
    CAlleggSettings m_holes;
};

INSTANTIATE_TEST_SUITE_P(NacaSections, RibHolesOutOfMemory,
                         ::testing::Values("airfoil-shapes/naca0012.dat", "airfoil-shapes/naca2412.dat"));

TEST_P(RibHolesOutOfMemory, StageSevenIsTheCutRibOrCopiesOfStageSix)
{
    const CTLXCurves& source = m_section.StageSet().m_ListAfterDecks;
    const CTLXCurves& stage = m_section.m_ListWithHoles;
    const RegionsMeasure uncut = Measure(source);
    const RegionsMeasure cut = Measure(stage);
    ASSERT_GT(m_holes.m_Shapes.GetSize(), 0);
    ASSERT_LT(cut.area, uncut.area - 100.0) << "the standard rib has holes";

    int fellBack = 0;
    bool fired = true;
    for (long n = 1; fired; n += kSweepStep) {
        CAlleggSettings holes;
        holes.Assign(m_holes);
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = m_section.ApplyRibHoles(holes)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        const RegionsMeasure got = Measure(stage);
        fellBack += CheckHoleCut(n, done, got, uncut, cut, source, holes);
        // A hole that could not be clipped is not cut: its outline spans the
        // rib's whole height and would cut it apart.
        EXPECT_EQ(got.count, cut.count) << "allocation " << n << ": the rib is cut apart";
    }
    EXPECT_GT(fellBack, 0) << "no failed allocation reached the fallback";
}

} // namespace
