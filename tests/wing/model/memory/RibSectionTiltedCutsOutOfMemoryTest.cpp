// Each allocation of cutting a tilted outline stage fails in turn: the stage
// is either the previous one cut and filled, or exactly as it was with the
// tilted set off — never a half-made outline.

#include "wing/model/Pannelli.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibFixture.h"
#include "wing/model/TiltedWing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

namespace {

// Cut whole: the contour difference, or the GEOS one taken when that gives
// nothing, which differs from it by its arc approximation.
constexpr double kCutAreaMM2 = 0.5;

struct Outline
{
    double area = 0.0;
    CBoundingBox box;
    int16_t fill = 0;
};

Outline Read(CTLXCurve& curve)
{
    Outline o;
    o.area = curve.GetArea();
    curve.GetExtents(o.box);
    o.fill = curve.GetFillColor();
    return o;
}

bool Same(const Outline& a, const Outline& b)
{
    return a.area == b.area && a.fill == b.fill && a.box.left == b.box.left && a.box.right == b.box.right &&
           a.box.bottom == b.box.bottom && a.box.top == b.box.top;
}

// The wing's ribs with the standard cuts and sheeted outlines, and the
// section's tilted sheeting stage.
void PrepareTiltedStages(TiltedWing& wing)
{
    wing.Build();
    for (CCentine* ribs : {&wing.Panel().m_Centine, &wing.Panel().m_CentineAux}) {
        for (int i = 0; i < ribs->GetSize(); ++i) {
            CRibSection& s = ribs->GetAt(i)->m_Section;
            ASSERT_TRUE(ribfixture::AddStandardCuts(s));
            ASSERT_EQ(s.FillAirfoilStage(), 1);
            ASSERT_EQ(s.CutStage(CRibSection::kStageSheetings), 1);
        }
    }
    ASSERT_EQ(wing.Section().CutSheetings(wing.Panel(), [](CTLXCurves&) { return 1; }), 1);
}

// Gathers copies of the box from x0 to x1 across the whole section.
CRibSection::TiltedGather BoxCut(CTLXCurves& cut, double x0, double x1)
{
    ribfixture::AddBox(cut, x0, -100.0, x1, 100.0);
    return [&cut](CTLXCurves& target) {
        target.CopyAllFrom(cut);
        return 1;
    };
}

} // namespace

TEST(RibSectionTiltedCutsOutOfMemory, AnOutlineStageIsCutWholeOrLeftAsItWas)
{
    TiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    ASSERT_NO_FATAL_FAILURE(PrepareTiltedStages(wing));
    CRibSection& s = wing.Section();
    CTLXCurves cut;
    const auto gather = BoxCut(cut, -10.0, 20.0);
    CTLXCurve& stage = s.m_Tilted.m_OutlineAfterLE;
    ASSERT_EQ(s.CutLeadingEdges(gather), 1);
    const Outline normal = Read(stage);
    const double previous = ribfixture::Area(s.m_Tilted.m_OutlineAfterSheetings);
    ASSERT_LT(normal.area, previous - 1.0);
    // Before each run the stage holds the plain outline, so a fallback that
    // left a copy of the previous stage would show.
    CTLXCurve plain(-1);
    plain.CopyFrom(s.m_Plain.m_OutlineAfterSheetings);

    int kept = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        stage.CopyFrom(plain);
        const Outline before = Read(stage);
        int done = -1;
        bool escaped = false;
        {
            AllocationFailure failure(n);
            try {
                done = s.CutLeadingEdges(gather);
            } catch (const std::bad_alloc&) {
                // Gathering the cuts comes first, before the stage is touched.
                escaped = true;
            }
            fired = AllocationFailure::Fired();
        }
        const Outline got = Read(stage);
        // A copy cut short keeps the outline's area but not its region parts.
        ASSERT_NE(stage.GetRegionData(), nullptr) << "allocation " << n;
        if (done == 1) {
            EXPECT_EQ(s.m_TiltedSet, 1) << "allocation " << n;
            // When memory runs out deep inside it, the Boolean layer can
            // report the difference made with the cut left out.
            EXPECT_GT(got.area, normal.area - kCutAreaMM2) << "allocation " << n;
            EXPECT_LT(got.area, previous + 1e-6) << "allocation " << n;
            EXPECT_EQ(got.fill, normal.fill) << "allocation " << n;
            continue;
        }
        if (!escaped) {
            EXPECT_EQ(s.m_TiltedSet, 0) << "allocation " << n;
        }
        EXPECT_TRUE(Same(got, before)) << "allocation " << n << ": area " << got.area << " for " << before.area;
        kept += fired && !escaped;
    }
    EXPECT_GT(kept, 0) << "no failed allocation reached the fallback";
}

TEST(RibSectionTiltedCutsOutOfMemory, AListStageIsCutWholeOrHoldsThePreviousPieces)
{
    TiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    ASSERT_NO_FATAL_FAILURE(PrepareTiltedStages(wing));
    CRibSection& s = wing.Section();
    const auto nothing = [](CTLXCurves&) { return 1; };
    ASSERT_EQ(s.CutLeadingEdges(nothing), 1);
    ASSERT_EQ(s.CutTrailingEdges(nothing), 1);
    ASSERT_EQ(s.CutSpars(nothing), 1);
    CTLXCurves cut;
    // A slot across the middle splits the outline in two.
    const auto gather = BoxCut(cut, 60.0, 64.0);
    CTLXCurves& stage = s.m_Tilted.m_ListAfterSlots;
    ASSERT_EQ(s.CutSlots(gather), 1);
    ASSERT_EQ(stage.GetCount(), 2);
    const double normal = ribfixture::Area(stage);
    const double previous = ribfixture::Area(s.m_Tilted.m_ListAfterSpars);
    ASSERT_LT(normal, previous - 1.0);

    int kept = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        // Before each run the stage holds a stranger, so a cut that left
        // part of it would show.
        stage.RemoveEntities();
        ribfixture::AddBox(stage, 0.0, 0.0, 1.0, 1.0);
        int done = -1;
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(done = s.CutSlots(gather)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        EXPECT_EQ(s.m_TiltedSet, done) << "allocation " << n;
        const double area = ribfixture::Area(stage);
        if (done == 1) {
            EXPECT_EQ(stage.GetCount(), 2) << "allocation " << n;
            EXPECT_NEAR(area, normal, kCutAreaMM2) << "allocation " << n;
            continue;
        }
        // Empty when even the copies could not be made; the stranger when
        // the cuts could not be gathered.
        if (stage.GetCount() == 0 || (stage.GetCount() == 1 && area == 1.0))
            continue;
        EXPECT_EQ(stage.GetCount(), s.m_Tilted.m_ListAfterSpars.GetCount()) << "allocation " << n;
        EXPECT_EQ(area, previous) << "allocation " << n << ": neither the cut nor the previous pieces";
        kept += fired;
    }
    EXPECT_GT(kept, 0) << "no failed allocation reached the previous pieces";
}
