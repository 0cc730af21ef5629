// Each allocation of an offset fails in turn, as the drawing calls the
// offset (with its retries at other unit scales): a region's, with and
// without a check of each attempt, and a single contour's, as a polyline's
// offset takes it. The offset gives the normal result or reports the
// failure, and nothing a failed attempt made is left.

#include "geomlib/gk_offset_robust.h"
#include "geomlib/gk_status.h"

#include "AllocationSweep.h"
#include "SweepShapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plate with rounded corners, a round hole and a rectangular one: lines
// and arcs, outer contour and holes.
GK_CONTOUR_SET* rounded_plate()
{
    return set_of({rounded_contour({0, 0, 60, 40}, 5), circle_hole({18, 20}, 7),
                   rect_contour({34, 10, 50, 30}, true)});
}

// The same plate with its holes close to each other and to the top: an
// inset makes their offsets cross, so the offset trims them into one
// notched outline.
GK_CONTOUR_SET* crowded_plate()
{
    return set_of({rounded_contour({0, 0, 60, 40}, 5), circle_hole({18, 20}, 7),
                   rect_contour({28, 10, 44, 37}, true)});
}

// Keeps an attempt with a set in it, measuring each set in storage of its
// own, as the drawing's check of a region offset measures the attempt.
bool has_area(const GK_LIST* results, GK_STATUS, void*)
{
    std::vector<double> areas;
    for (GK_NODE* s = results->first; s; s = s->next) {
        double area = 0.0;
        for (GK_NODE* n = static_cast<GK_CONTOUR_SET*>(s->data)->contours->first; n; n = n->next)
            area += gk_contour_area(static_cast<GK_CONTOUR*>(n->data));
        areas.push_back(area);
    }
    return !areas.empty();
}

// An open stretch: a line, a quarter circle and a line.
GK_CONTOUR* hook()
{
    const GK_POINT a{0, 0}, b{20, 0}, centre{20, 10}, c{30, 10}, d{30, 30};
    return contour_of({gk_line_new(&a, &b), gk_arc_new_centre_points(&centre, &b, &c, 1),
                       gk_line_new(&c, &d)});
}

GK_CONTOUR* rounded_square()
{
    return gk_test::clockwise_rounded_square();
}

double length_of(const GK_LIST* contours)
{
    double length = 0.0;
    for (GK_NODE* n = contours->first; n; n = n->next)
        length += gk_contour_length_between(static_cast<GK_CONTOUR*>(n->data), nullptr, nullptr);
    return length;
}

} // namespace

TEST(GkOffsetOutOfMemory, EachFailedAllocationGivesTheNormalOffsetOrAFailure)
{
    const GK_OFFSET_RETRY checked{nullptr, 0, has_area, nullptr};
    struct Case {
        const char* name;
        GK_CONTOUR_SET* (*plate)();
        double distance;
        const GK_OFFSET_RETRY* retry;
        int32_t contours;
    };
    const Case cases[] = {
        {"an inset: the outline shrinks, the holes grow", rounded_plate, -2.0, nullptr, 3},
        {"an offset: the outline grows, the holes shrink", rounded_plate, 1.5, nullptr, 3},
        {"an inset whose holes cross each other and the outline", crowded_plate, -2.0, nullptr, 1},
        {"an inset whose attempts are checked", rounded_plate, -2.0, &checked, 3},
        {"a trimmed inset whose attempts are checked", crowded_plate, -2.0, &checked, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gk_test::ContourSet plate(c.plate());
        GK_OFFSET_REPORT report{};
        const gk_test::SetList normal(
            gk_contour_set_offset_robust(plate.get(), c.distance, nullptr, c.retry, &report));
        ASSERT_TRUE(normal);
        ASSERT_EQ(report.status, GK_STATUS_DONE);
        const double normalArea = area_of(normal.get());
        const int32_t normalContours = contours_of(normal.get());
        ASSERT_EQ(normalContours, c.contours);

        int retried = 0;
        sweep_allocations(
            [&] {
                GK_OFFSET_REPORT r{};
                SweepRun run{gk_test::SetList(gk_contour_set_offset_robust(
                    plate.get(), c.distance, nullptr, c.retry, &r))};
                run.failed = !run.results || r.status != GK_STATUS_DONE;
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

TEST(GkOffsetOutOfMemory, EachFailedAllocationOfAContourOffsetGivesTheNormalOffsetOrAFailure)
{
    struct Case {
        const char* name;
        GK_CONTOUR* (*shape)();
        double distance;
    };
    const Case cases[] = {
        {"an open stretch offset to one side", hook, 2.0},
        {"an open stretch offset to the other side", hook, -2.0},
        {"a closed contour offset outwards", rounded_square, 2.0},
        {"a closed contour offset inwards", rounded_square, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gk_test::Contour shape(c.shape());
        GK_OFFSET_REPORT report{};
        const gk_test::ContourList normal(
            gk_contour_offset_robust(shape.get(), c.distance, nullptr, nullptr, &report));
        ASSERT_TRUE(normal);
        ASSERT_EQ(report.status, GK_STATUS_DONE);
        ASSERT_EQ(normal->count, 1);
        const double normalLength = length_of(normal.get());

        int retried = 0;
        sweep_allocations(
            [&] {
                GK_OFFSET_REPORT r{};
                SweepRun<gk_test::ContourList> run{gk_test::ContourList(
                    gk_contour_offset_robust(shape.get(), c.distance, nullptr, nullptr, &r))};
                run.failed = !run.results || r.status != GK_STATUS_DONE;
                retried += r.attempts > 1 ? 1 : 0;
                return run;
            },
            [&](const GK_LIST* result) {
                EXPECT_EQ(result->count, normal->count);
                EXPECT_NEAR(length_of(result), normalLength, 1e-6 * normalLength);
            });
        EXPECT_GT(retried, 0);
    }
}
