// Each allocation of a contour-set Boolean fails in turn: the operation
// gives its whole result or reports the failure, every contour of the
// result belongs to it alone, and nothing the failed run made is left.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_status.h"

#include "AllocationSweep.h"
#include "SweepShapes.h"

#include <gtest/gtest.h>

#include <functional>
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

gk_test::SetList rect_sets(const std::vector<Rect>& rects)
{
    gk_test::SetList list(gk_list_new());
    for (const Rect& r : rects)
        gk_list_append(list.get(), rect_set(r));
    return list;
}

// A list form run into `result`, which already holds a set of the caller's;
// `input` is a fresh copy of the cuts, made before the failure is armed.
using ListForm = std::function<GK_LIST*(GK_LIST* input, GK_LIST* result, GK_STATUS* status)>;

struct ListCase {
    const char* name;
    ListForm run;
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
                EXPECT_EQ(c.operation(a.get(), b.get(), run.results.get(), &status), run.results.get());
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

// The list forms run many basic operations one after another: a failure in
// any of them gives a failure of the whole, with nothing added to the
// caller's list, never a result that lacks a set.
TEST(GkBooleanOutOfMemory, ListFormsGiveTheWholeResultOrAFailure)
{
    const gk_test::ContourSet plate(rect_set({0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}));
    // Two cuts that merge, one across a hole and one apart from the rest.
    const std::vector<Rect> cutRects{{10, -5, 14, 45}, {12, 10, 30, 14}, {45, 20, 65, 25}, {70, 0, 80, 10}};
    const gk_test::SetList merged(gk_contour_set_list_merged(rect_sets(cutRects).get()));
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->count, 3);
    const std::vector<ListCase> cases{
        {"list union", [](GK_LIST* input, GK_LIST* result, GK_STATUS* status) {
             return gk_contour_set_list_union(input, result, status);
         }},
        {"subtracting a merged union", [&](GK_LIST*, GK_LIST* result, GK_STATUS* status) {
             return gk_contour_set_subtract_merged(plate.get(), merged.get(), result, status);
         }},
        {"subtracting a list", [&](GK_LIST* input, GK_LIST* result, GK_STATUS* status) {
             return gk_contour_set_subtract_list(plate.get(), input, result, status);
         }},
        {"uniting with a list", [&](GK_LIST* input, GK_LIST* result, GK_STATUS* status) {
             return gk_contour_set_unite_list(plate.get(), input, result, status);
         }},
        {"intersecting with a list", [&](GK_LIST* input, GK_LIST* result, GK_STATUS* status) {
             return gk_contour_set_intersect_list(plate.get(), input, result, status);
         }},
    };
    const Rect callers{100, 0, 101, 1};
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const gk_test::SetList normal(c.run(rect_sets(cutRects).get(), nullptr, nullptr));
        ASSERT_TRUE(normal);
        const double normalArea = area_of(normal.get());
        const int32_t normalContours = contours_of(normal.get());
        const int32_t normalSets = normal->count;
        ASSERT_GT(normalSets, 1);

        int failed = 0;
        bool fired = true;
        for (long n = 1; fired; ++n) {
            SCOPED_TRACE(testing::Message() << "allocation " << n);
            const gk_test::LiveCounts before;
            {
                const gk_test::SetList input = rect_sets(cutRects);
                const gk_test::SetList result(gk_list_new());
                gk_list_append(result.get(), rect_set(callers));
                GK_STATUS status = GK_STATUS_DONE;
                GK_LIST* got = nullptr;
                {
                    AllocationFailure failure(n);
                    got = c.run(input.get(), result.get(), &status);
                    fired = AllocationFailure::Fired();
                }
                if (status == GK_STATUS_DONE) {
                    EXPECT_EQ(got, result.get());
                    EXPECT_EQ(result->count, normalSets + 1);
                    EXPECT_EQ(contours_of(result.get()), normalContours + 1);
                    EXPECT_NEAR(area_of(result.get()), normalArea + 1.0, 1e-9);
                } else {
                    EXPECT_EQ(status, GK_STATUS_NO_MEMORY);
                    EXPECT_EQ(got, nullptr);
                    EXPECT_EQ(result->count, 1) << "the caller's list gained sets";
                    ++failed;
                }
            }
            EXPECT_EQ(gk_test::LiveCounts(), before) << "a run left records alive";
        }
        EXPECT_GT(failed, 0) << "no failed allocation was reported";
    }
}
