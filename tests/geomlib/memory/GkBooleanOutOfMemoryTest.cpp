// Each allocation of a contour-set Boolean fails in turn: the operation
// gives its whole result or reports the failure, every contour of the
// result belongs to it alone, and nothing the failed run made is left.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_status.h"

#include "AllocationSweep.h"
#include "SweepShapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Operation = GK_LIST* (*)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*, GK_STATUS*);

struct Case {
    const char* name;
    Operation operation;
    Rect a;
    std::vector<Rect> aHoles;
    Rect b;
};

} // namespace

// Results of several sets, some with holes: the nesting places contours in
// sets one after another, and a failure between two must not leave a
// contour both in a set and among those still waiting.
TEST(GkBooleanOutOfMemory, EachFailedAllocationGivesTheWholeResultOrAFailure)
{
    const std::vector<Case> cases{
        {"a strip cut out of a holed plate", gk_contour_set_difference,
         {0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}, {28, -5, 32, 45}},
        {"a plate with holes clipped by a bar", gk_contour_set_intersection,
         {0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}, {-5, 10, 65, 30}},
        {"two holed plates united", gk_contour_set_union,
         {0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}, {50, 10, 90, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gk_test::ContourSet a(rect_set(c.a, c.aHoles));
        const gk_test::ContourSet b(rect_set(c.b));
        const gk_test::SetList normal(c.operation(a.get(), b.get(), nullptr, nullptr));
        const double normalArea = area_of(normal.get());
        const int32_t normalContours = contours_of(normal.get());
        ASSERT_GT(normalContours, 1);

        const int failed = sweep_allocations(
            [&] {
                GK_STATUS status = GK_STATUS_DONE;
                SweepRun run{gk_test::SetList(gk_list_new())};
                EXPECT_EQ(c.operation(a.get(), b.get(), run.sets.get(), &status), run.sets.get());
                run.failed = status != GK_STATUS_DONE;
                return run;
            },
            [&](const GK_LIST* result) {
                EXPECT_EQ(contours_of(result), normalContours);
                EXPECT_NEAR(area_of(result), normalArea, 1e-9);
            });
        EXPECT_GT(failed, 0) << "no failed allocation was reported";
    }
}
