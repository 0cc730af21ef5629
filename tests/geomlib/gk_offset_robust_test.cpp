/*
 * Checks that an offset is tried at one unit scale after another until an attempt gives an
 * acceptable answer, and that the report tells which scale was kept, how many attempts were made
 * and how the first failure ended. The tests run in a fixture that sets unusual tolerance values
 * and compares them again at teardown, so they also check that the calls leave the caller's
 * tolerances as they were. Inputs range from a plain square to a shape that vanishes, one that
 * fails at every step and one with a NaN coordinate.
 */
#include "geomlib/gk_offset_robust.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_gap.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include "gk_contour_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using gk_test::Contour;
using gk_test::ContourList;
using gk_test::polygon_contour;
using gk_test::square;

// The ladder runs at values of its own and gives the caller's back; the
// fixture starts from values no attempt uses.
class OffsetLadder : public ::testing::Test {
protected:
    OffsetLadder() : scope_(7.0, 3e-11) {}
    ~OffsetLadder() override
    {
        // The destructor body runs before scope_ is destroyed, so it reads what the test's calls
        // left behind, not what the scope puts back.
        EXPECT_DOUBLE_EQ(gk_get_tolerance_factor(), 7.0);
        EXPECT_DOUBLE_EQ(gk_get_unit_scale(), 3e-11);
    }

private:
    GkToleranceScope scope_;
};

// A spike whose arc leaves its tip a hair past a half turn from the line
// that came in: the boundary crosses itself just behind the tip, and its
// outward offset cannot be made.
GK_CONTOUR* crossed_spike()
{
    const std::vector<GK_POINT> p{{-19.910840, 13.215741}, {-36.677436, 16.190420},
                                  {-21.064344, 5.086338},  {-10, -5},
                                  {0, 20},                 {-19.910840, 13.215741}};
    GK_CURVE* outline = gk_pline_new_from(p.data(), static_cast<int32_t>(p.size()));
    // The outline is built from bare points, so the arc is set by hand afterwards. An arc reaches
    // outside its chord, hence the box update before the contour is made.
    static_cast<GK_PLINE*>(outline->data)->vertices[1].bulge = -0.225223;
    gk_curve_update_box(outline);
    GK_CONTOUR* c = gk_contour_from_curve(nullptr, outline);
    gk_curve_free(outline);
    return c;
}

TEST_F(OffsetLadder, FirstAttemptThatFinishesIsKept)
{
    Contour c(polygon_contour(square(0, 0, 10)));
    GK_OFFSET_REPORT report{};
    ContourList r(gk_contour_offset_robust(c.get(), 1.0, nullptr, nullptr, &report));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 1);
    EXPECT_EQ(report.status, GK_STATUS_DONE);
    EXPECT_EQ(report.first_failure, GK_STATUS_DONE);
    EXPECT_EQ(report.unit_scale, 1e-6);
    EXPECT_EQ(report.attempts, 1);
    // The input is offset through copies: it is not even cleaned.
    EXPECT_EQ(c->flags & GK_CONTOUR_CLEANED, 0u);
}

TEST_F(OffsetLadder, CheckRejectingAttemptsMovesOnAndKeepsTheFirstReason)
{
    Contour c(polygon_contour(square(0, 0, 10)));
    int calls = 0;
    // Accepts on its third call: the attempts at 1e-6 and 1e-7 are turned down, 1e-8 is kept and
    // 1e-5 is left untried. The lambda captures nothing, so the count reaches it through context.
    const GK_OFFSET_CHECK third_time = [](const GK_LIST*, GK_STATUS, void* context) {
        return ++*static_cast<int*>(context) == 3;
    };
    const double scales[] = {1e-6, 1e-7, 1e-8, 1e-5};
    const GK_OFFSET_RETRY retry{scales, 4, third_time, &calls};
    GK_OFFSET_REPORT report{};
    ContourList r(gk_contour_offset_robust(c.get(), -1.0, nullptr, &retry, &report));
    ASSERT_TRUE(r);
    EXPECT_EQ(report.unit_scale, 1e-8);
    EXPECT_EQ(report.attempts, 3);
    // A refusal by the check is reported as a failed attempt, even though the last status is done.
    EXPECT_EQ(report.first_failure, GK_STATUS_FAILED);
    EXPECT_EQ(report.status, GK_STATUS_DONE);
}

TEST_F(OffsetLadder, VanishingIsAnAnswerNotAFailure)
{
    // The slot is 1 high and loses 0.75 from each long side, 1.5 in all, so nothing is left. The
    // answer is an empty list, not null, and no other scale is tried.
    Contour slot(polygon_contour({{0, 0}, {10, 0}, {10, 1}, {0, 1}}));
    GK_OFFSET_REPORT report{};
    ContourList r(gk_contour_offset_robust(slot.get(), -0.75, nullptr, nullptr, &report));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(report.status, GK_STATUS_VANISHED);
    EXPECT_EQ(report.attempts, 1);
}

TEST_F(OffsetLadder, InputThatFailsEverywhereKeepsNothing)
{
    Contour spike(crossed_spike());
    ASSERT_TRUE(spike);
    GK_OFFSET_REPORT report{};
    EXPECT_EQ(gk_contour_offset_robust(spike.get(), 1.0, nullptr, nullptr, &report), nullptr);
    EXPECT_EQ(report.status, GK_STATUS_FAILED);
    EXPECT_EQ(report.first_failure, GK_STATUS_FAILED);
    // With no attempt kept there is no scale to report, so the field stays zero.
    EXPECT_EQ(report.unit_scale, 0.0);
    EXPECT_EQ(report.attempts, GK_OFFSET_LADDER_STEPS);
}

TEST_F(OffsetLadder, InputThatIsNotFiniteIsNotRetried)
{
    Contour c(polygon_contour({{0, 0}, {10, 0}, {10, std::nan("")}, {0, 10}}));
    GK_OFFSET_REPORT report{};
    EXPECT_EQ(gk_contour_offset_robust(c.get(), 1.0, nullptr, nullptr, &report), nullptr);
    EXPECT_EQ(report.status, GK_STATUS_NON_FINITE);
    EXPECT_EQ(report.attempts, 1);
}

TEST_F(OffsetLadder, SetsGoThroughTheLadderToo)
{
    GK_LIST* contours = gk_list_new();
    gk_list_append(contours, polygon_contour(square(0, 0, 20)));
    // The hole's points are appended in reverse, so that it runs the opposite way to the outer
    // square.
    std::vector<GK_POINT> hole = square(8, 8, 4);
    gk_list_append(contours, polygon_contour({hole.rbegin(), hole.rend()}));
    gk_test::ContourSet set(gk_contour_set_new(contours));
    GK_OFFSET_REPORT report{};
    gk_test::SetList r(gk_contour_set_offset_robust(set.get(), -1.0, nullptr, nullptr, &report));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->count, 1);
    // The outer square shrinks to 18 by 18, or 324. The hole grows by 1 with rounded corners: 16 +
    // 4 * 4 * 1 + pi = 32 + pi.
    EXPECT_NEAR(gk_contour_list_area(static_cast<GK_CONTOUR_SET*>(r->first->data)->contours),
                324.0 - (32.0 + std::numbers::pi), 1e-6);
    EXPECT_EQ(report.status, GK_STATUS_DONE);
}

}  // namespace
