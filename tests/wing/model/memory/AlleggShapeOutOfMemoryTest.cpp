// Each allocation of a hole's build fails in turn: the build either gives
// its normal result or the documented fallback, never a hole lost or half
// replaced.

#include "wing/model/AlleggShape.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibFixture.h"
#include "wing/model/memory/RegionsMeasure.h"

#include <gtest/gtest.h>

#include <new>

namespace {

int SetRect(CAlleggShape& shape, double x0, double y0, double x1, double y1, double t, int web,
            int geom, int ribMode)
{
    return shape.SetShape({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, t, web, geom, ribMode);
}

} // namespace

TEST(AlleggShapeOutOfMemory, WebsEitherSplitTheHoleOrLeaveItWhole)
{
    CAlleggShape shape;
    ASSERT_EQ(SetRect(shape, 0, 0, 60, 40, 3.0, 0, 0, 0), 1);
    CTLXCurves whole(shape.m_HoleRegions);
    whole.CopyAllFrom(shape.m_HoleRegions);
    CTLXCurves webs(whole);
    webs.AddNew()->SetLine({30, -5}, {30, 45}, CTLXCurve::kLine);

    CTLXCurves split(whole);
    split.CopyAllFrom(whole);
    shape.ApplyWebs(split, webs);
    const RegionsMeasure wholeHole = Measure(whole);
    const RegionsMeasure splitHole = Measure(split);
    ASSERT_EQ(splitHole.count, 2);

    constexpr double kRoundingMM2 = 0.01;
    int leftUntouched = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        CTLXCurves regions(whole);
        regions.CopyAllFrom(whole);
        {
            AllocationFailure failure(n);
            EXPECT_NO_THROW(shape.ApplyWebs(regions, webs)) << "allocation " << n;
            fired = AllocationFailure::Fired();
        }
        // A difference the Boolean layer could not make gives its minuend
        // back, rounded once more: whole, within a few hundredths of a mm².
        const RegionsMeasure got = Measure(regions);
        const bool untouched = Same(got, wholeHole);
        EXPECT_TRUE(untouched || Same(got, wholeHole, kRoundingMM2) || Same(got, splitHole, kRoundingMM2))
            << "allocation " << n << ": " << got.count << " regions of " << got.area << " mm²";
        leftUntouched += untouched && fired;
    }
    EXPECT_GT(leftUntouched, 0) << "no failed allocation reached the fallback";
}

TEST(AlleggShapeOutOfMemory, ShapedHoleFallsBackOnItsQuadrilateral)
{
    CTLXCurves part;
    ribfixture::AddBox(part, 0, 0, 100, 20);

    CAlleggShape shape;
    shape.m_ClipOutlines = &part;
    ASSERT_EQ(SetRect(shape, 20, 5, 40, 12, 2.0, 0, CAlleggShape::kShaped, 1), 1);
    ASSERT_EQ(shape.m_IsCuttable, 1);
    const RegionsMeasure clipped = Measure(shape.m_HoleRegions);
    ASSERT_NEAR(clipped.box.top - clipped.box.bottom, 16.0, 1e-6);

    // The corners of the clipped hole are rounded with the webs; a failure
    // there leaves the clip with sharp corners, up to (1 - π/4) mm² more
    // at each of its four.
    constexpr double kCornersMM2 = 4.0 * (1.0 - 0.785398) + 1e-6;
    int fellBack = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        bool escaped = false;
        {
            AllocationFailure failure(n);
            try {
                shape.BuildGeometry();
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
            fired = AllocationFailure::Fired();
        }
        if (escaped)
            continue;
        const RegionsMeasure got = Measure(shape.m_HoleRegions);
        if (Same(got, clipped, 1e-9) || (got.area > clipped.area && Same(got, clipped, kCornersMM2))) {
            EXPECT_EQ(shape.m_IsCuttable, 1) << "allocation " << n;
            continue;
        }
        // The fallback: the quadrilateral itself, one region, drawn but never
        // cut, whether the clip faulted or found nothing.
        ASSERT_EQ(got.count, 1) << "allocation " << n;
        EXPECT_NEAR(got.box.left, 20.0, 1e-6) << "allocation " << n;
        EXPECT_NEAR(got.box.right, 40.0, 1e-6) << "allocation " << n;
        EXPECT_NEAR(got.box.bottom, 5.0, 1e-6) << "allocation " << n;
        EXPECT_NEAR(got.box.top, 12.0, 1e-6) << "allocation " << n;
        EXPECT_EQ(shape.m_HasHoles, 1) << "allocation " << n;
        EXPECT_EQ(shape.m_IsCuttable, 0) << "allocation " << n;
        ++fellBack;
    }
    EXPECT_GT(fellBack, 0) << "no failed allocation reached the fallback";
}
