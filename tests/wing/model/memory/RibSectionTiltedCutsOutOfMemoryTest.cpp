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

} // namespace

TEST(RibSectionTiltedCutsOutOfMemory, AnOutlineStageIsCutWholeOrLeftAsItWas)
{
    TiltedWing wing("airfoil-shapes/naca2412.dat", 0.2);
    wing.Build();
    for (CCentine* ribs : {&wing.Panel().m_Centine, &wing.Panel().m_CentineAux}) {
        for (int i = 0; i < ribs->GetSize(); ++i) {
            CRibSection& s = ribs->GetAt(i)->m_Section;
            ASSERT_TRUE(ribfixture::AddStandardCuts(s));
            ASSERT_EQ(s.FillAirfoilStage(), 1);
            ASSERT_EQ(s.CutStage(CRibSection::kStageSheetings), 1);
        }
    }
    CRibSection& s = wing.Section();
    ASSERT_EQ(s.CutSheetings(wing.Panel(), [](CTLXCurves&) { return 1; }), 1);
    CTLXCurves cut;
    ribfixture::AddBox(cut, -10.0, -100.0, 20.0, 100.0);
    const auto gather = [&cut](CTLXCurves& target) {
        target.CopyAllFrom(cut);
        return 1;
    };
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
