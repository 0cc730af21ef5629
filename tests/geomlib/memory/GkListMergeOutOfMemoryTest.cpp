// Each allocation of the list forms the drawing's differences use fails in
// turn: the union of the cutting sets, and a plate less that union. These
// forms report no failure; the sweep holds them to leaving nothing behind.

#include "geomlib/gk_boolean.h"

#include "AllocationSweep.h"
#include "SweepShapes.h"

#include <gtest/gtest.h>

namespace {

// Cuts that overlap in pairs, one of them round, and one apart.
gk_test::SetList cutting_sets()
{
    gk_test::SetList sets(gk_list_new());
    gk_list_append(sets.get(), rect_set({10, -5, 20, 25}));
    gk_list_append(sets.get(), set_of({rounded_contour({15, 15, 35, 30}, 4)}));
    gk_list_append(sets.get(), rect_set({30, 20, 45, 45}));
    gk_list_append(sets.get(), rect_set({50, 5, 55, 10}));
    return sets;
}

} // namespace

TEST(GkListMergeOutOfMemory, EachFailedAllocationLeavesNothingBehind)
{
    const gk_test::SetList cuts = cutting_sets();
    const gk_test::ContourSet plate(set_of({rounded_contour({0, 0, 60, 40}, 5)}));
    const gk_test::SetList merged(gk_contour_set_list_merged(cuts.get()));
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->count, 2);
    const gk_test::SetList normal(
        gk_contour_set_subtract_merged(plate.get(), merged.get(), nullptr));
    ASSERT_GT(contours_of(normal.get()), 1);

    struct Case {
        const char* name;
        GK_LIST* (*run)(const GK_LIST* cuts, const GK_CONTOUR_SET* plate, const GK_LIST* merged);
    };
    const Case cases[] = {
        {"the union of the cuts",
         [](const GK_LIST* c, const GK_CONTOUR_SET*, const GK_LIST*) {
             return gk_contour_set_list_merged(c);
         }},
        {"the plate less the union",
         [](const GK_LIST*, const GK_CONTOUR_SET* p, const GK_LIST* m) {
             return gk_contour_set_subtract_merged(p, m, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sweep_allocations(
            [&] {
                SweepRun run{gk_test::SetList(c.run(cuts.get(), plate.get(), merged.get()))};
                run.failed = !run.sets;
                return run;
            },
            // A result may lack what a failed step lost: only what is left behind is judged.
            [](const GK_LIST*) {});
    }
}
