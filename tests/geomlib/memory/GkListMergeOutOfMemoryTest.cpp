// Each allocation of the list forms the drawing's differences use fails in
// turn: the union of the cutting sets, and a plate less that union, each on
// sets lent or given up. Each run gives the normal result or reports the
// failure, and leaves nothing behind.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_status.h"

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

// Copies of the sets; null when a copy fails.
GK_LIST* copy_sets(const GK_LIST* sets)
{
    gk_test::SetList copies(gk_list_new());
    for (GK_NODE* n = copies ? sets->first : nullptr; n; n = n->next) {
        GK_CONTOUR_SET* copy = gk_contour_set_copy(static_cast<const GK_CONTOUR_SET*>(n->data));
        if (!copy || !gk_list_append(copies.get(), copy)) {
            gk_contour_set_free(copy);
            return nullptr;
        }
    }
    return copies.release();
}

} // namespace

TEST(GkListMergeOutOfMemory, EachFailedAllocationGivesTheWholeResultOrAFailure)
{
    const gk_test::SetList cuts = cutting_sets();
    const gk_test::ContourSet plate(set_of({rounded_contour({0, 0, 60, 40}, 5)}));
    const gk_test::SetList merged(gk_contour_set_list_merged(cuts.get()));
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->count, 2);
    ASSERT_GT(contours_of(gk_test::SetList(
                  gk_contour_set_subtract_merged(plate.get(), merged.get(), nullptr)).get()), 1);

    struct Case {
        const char* name;
        // Null when the run failed.
        GK_LIST* (*run)(const GK_LIST* cuts, const GK_CONTOUR_SET* plate, const GK_LIST* merged);
    };
    const Case cases[] = {
        {"the union of the cuts",
         [](const GK_LIST* c, const GK_CONTOUR_SET*, const GK_LIST*) {
             return gk_contour_set_list_merged(c);
         }},
        {"the plate less the union",
         [](const GK_LIST*, const GK_CONTOUR_SET* p, const GK_LIST* m) {
             GK_STATUS status = GK_STATUS_DONE;
             GK_LIST* result = gk_contour_set_subtract_merged(p, m, nullptr, &status);
             EXPECT_EQ(result == nullptr, status == GK_STATUS_NO_MEMORY);
             return result;
         }},
        {"the union of cuts given up",
         [](const GK_LIST* c, const GK_CONTOUR_SET*, const GK_LIST*) -> GK_LIST* {
             const gk_test::SetList copies(copy_sets(c));
             return copies ? gk_contour_set_list_union(copies.get(), nullptr) : nullptr;
         }},
        {"a plate given up less the union",
         [](const GK_LIST*, const GK_CONTOUR_SET* p, const GK_LIST* m) -> GK_LIST* {
             GK_CONTOUR_SET* copy = gk_contour_set_copy(p);
             if (!copy)
                 return nullptr;
             GK_STATUS status = GK_STATUS_DONE;
             GK_LIST* result = gk_contour_set_subtract_merged_taking(copy, m, nullptr, &status);
             EXPECT_EQ(result == nullptr, status == GK_STATUS_NO_MEMORY);
             return result;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gk_test::SetList normal(c.run(cuts.get(), plate.get(), merged.get()));
        ASSERT_TRUE(normal);
        const int failed = sweep_allocations(
            [&] {
                SweepRun run{gk_test::SetList(c.run(cuts.get(), plate.get(), merged.get()))};
                run.failed = !run.results;
                return run;
            },
            [&](const GK_LIST* result) {
                EXPECT_EQ(result->count, normal->count);
                EXPECT_EQ(contours_of(result), contours_of(normal.get()));
                EXPECT_NEAR(area_of(result), area_of(normal.get()), 1e-9);
            });
        EXPECT_GT(failed, 0) << "no failed allocation was reported";
    }
}
