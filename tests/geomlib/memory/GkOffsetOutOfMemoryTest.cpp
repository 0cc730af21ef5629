// Each allocation of a region's offset fails in turn, as the drawing's
// region offset calls it (with its retries at other unit scales): the
// offset gives the normal result or reports the failure, and nothing a
// failed attempt made is left.

#include "geomlib/gk_offset_robust.h"
#include "geomlib/gk_status.h"

#include "AllocationSweep.h"
#include "SweepShapes.h"

#include <gtest/gtest.h>

namespace {

// A plate with rounded corners, a round hole and a rectangular one: lines
// and arcs, outer contour and holes.
GK_CONTOUR_SET* rounded_plate()
{
    return set_of({rounded_contour({0, 0, 60, 40}, 5), circle_hole({18, 20}, 7),
                   rect_contour({34, 10, 50, 30}, true)});
}

} // namespace

TEST(GkOffsetOutOfMemory, EachFailedAllocationGivesTheNormalOffsetOrAFailure)
{
    struct Case {
        const char* name;
        double distance;
    };
    const Case cases[] = {
        {"an inset: the outline shrinks, the holes grow", -2.0},
        {"an offset: the outline grows, the holes shrink", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gk_test::ContourSet plate(rounded_plate());
        GK_OFFSET_REPORT report{};
        const gk_test::SetList normal(
            gk_contour_set_offset_robust(plate.get(), c.distance, nullptr, nullptr, &report));
        ASSERT_TRUE(normal);
        ASSERT_EQ(report.status, GK_STATUS_DONE);
        const double normalArea = area_of(normal.get());
        const int32_t normalContours = contours_of(normal.get());
        ASSERT_EQ(normalContours, 3);

        int retried = 0;
        sweep_allocations(
            [&] {
                GK_OFFSET_REPORT r{};
                SweepRun run{gk_test::SetList(gk_contour_set_offset_robust(
                    plate.get(), c.distance, nullptr, nullptr, &r))};
                run.failed = !run.sets || r.status != GK_STATUS_DONE;
                retried += r.attempts > 1 ? 1 : 0;
                return run;
            },
            [&](const GK_LIST* result) {
                // A retry at another unit scale may be what finished.
                EXPECT_EQ(contours_of(result), normalContours);
                EXPECT_NEAR(area_of(result), normalArea, 1e-6 * normalArea);
            });
        // The failures reached the offset, which tried again.
        EXPECT_GT(retried, 0);
    }
}
