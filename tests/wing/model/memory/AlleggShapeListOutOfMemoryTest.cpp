// Each allocation of collecting the holes of shapes that share one inset of
// the part fails in turn: a failed inset leaves each shape to inset on its
// own, a failed clip gives the shape's quadrilateral, drawn and not cut, and
// a failure the collection does not take goes to its caller with no shape
// left pointing at the insets it freed.

#include "wing/model/AlleggShapeList.h"

#include "core/BoundingBox.h"

#include "support/AllocationFailure.h"
#include "wing/model/RibFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

namespace {

using ribfixture::Area;

constexpr double kWebMM = 2.0;

// Two shapes over the edges of a 100 x 20 part, clipped to its outline
// inset by the web: 6 x 6 holes, too small for webs, whose failures are
// swept with the holes'.
constexpr CBoundingBox kQuadrilaterals[2] = {{.left = 10, .top = 30, .right = 16, .bottom = 12},
                                             {.left = 60, .top = 8, .right = 66, .bottom = -5}};

void AddShapes(CAlleggShapeList& list)
{
    for (const CBoundingBox& q : kQuadrilaterals) {
        list.AddNew()->SetShape({q.left, q.bottom}, {q.right, q.bottom}, {q.right, q.top}, {q.left, q.top}, kWebMM, 0,
                                CAlleggShape::kShaped, 0);
    }
}

bool SameBox(const CBoundingBox& a, const CBoundingBox& b)
{
    return std::fabs(a.left - b.left) < 1e-6 && std::fabs(a.right - b.right) < 1e-6 &&
           std::fabs(a.bottom - b.bottom) < 1e-6 && std::fabs(a.top - b.top) < 1e-6;
}

} // namespace

TEST(AlleggShapeListOutOfMemory, SharedInsetFallsBackOnEachShapesOwn)
{
    CTLXCurves part;
    ribfixture::AddBox(part, 0, 0, 100, 20);
    double clipped[2] = {};
    {
        CAlleggShapeList list;
        AddShapes(list);
        CTLXCurves holes;
        list.CollectHoles(part, holes);
        ASSERT_EQ(holes.GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const CBoundingBox box = list.GetAt(i)->m_HoleRegions.MeasureExtents();
            ASSERT_NEAR(box.top - box.bottom, 6.0, 1e-6) << "shape " << i;
            clipped[i] = Area(list.GetAt(i)->m_HoleRegions);
        }
    }

    int escaped = 0, completed = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        CAlleggShapeList list;
        AddShapes(list);
        CTLXCurves holes;
        bool threw = false;
        {
            AllocationFailure failure(n);
            try {
                list.CollectHoles(part, holes);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            fired = AllocationFailure::Fired();
        }
        for (int i = 0; i < list.GetSize(); ++i)
            ASSERT_EQ(list.GetAt(i)->m_ClipInsets, nullptr) << "allocation " << n << ", shape " << i;
        if (threw) {
            ++escaped;
            continue;
        }
        ++completed;
        double collected = 0.0;
        for (int i = 0; i < list.GetSize(); ++i) {
            const CAlleggShape& shape = *list.GetAt(i);
            const double got = Area(shape.m_HoleRegions);
            const CBoundingBox box = shape.m_HoleRegions.MeasureExtents();
            const bool one = shape.m_HoleRegions.GetCount() == 1;
            // The clip, or its fallback: the quadrilateral itself, drawn but
            // never collected (it reaches over the part's edge).
            const bool quadrilateral = one && SameBox(box, kQuadrilaterals[i]);
            EXPECT_TRUE((one && std::fabs(got - clipped[i]) < 1e-6) || quadrilateral)
                << "allocation " << n << ", shape " << i << ": " << got << " mm²";
            if (quadrilateral) {
                EXPECT_EQ(shape.m_IsCuttable, 0) << "allocation " << n << ", shape " << i;
            }
            collected += shape.m_IsCuttable == 1 ? got : 0.0;
        }
        EXPECT_NEAR(Area(holes), collected, 1e-6) << "allocation " << n;
    }
    EXPECT_GT(completed, 0);
    EXPECT_GT(escaped, 0) << "no failure went to the caller";
}
