/*
 * The tests check a set of values kept per thread: a unit scale, a factor, a tolerance equal to
 * factor times scale, and a fine tolerance that comes out at a hundredth of the scale. The fixture
 * saves factor and scale before a test and sets them again after it, while read_values() takes a
 * snapshot of all four for comparison. Setter round trips are compared with EXPECT_DOUBLE_EQ,
 * which forgives four units in the last place. Scopes and handed-over values are compared with
 * EXPECT_EQ, which forgives nothing.
 */
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

struct Values {
    double scale;
    double tolerance;
    double fine;
    double factor;
};

Values read_values()
{
    return Values{gk_get_unit_scale(), gk_get_tolerance(), gk_get_fine_tolerance(),
                  gk_get_tolerance_factor()};
}

// Every test leaves this thread's values as it found them.
class GkTolerance : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_factor_ = gk_get_tolerance_factor();
        saved_scale_ = gk_get_unit_scale();
    }
    void TearDown() override
    {
        gk_set_tolerance_factor(saved_factor_);
        gk_set_unit_scale(saved_scale_);
    }

private:
    double saved_factor_ = 0.0;
    double saved_scale_ = 0.0;
};

TEST_F(GkTolerance, FreshThreadStartsAtTheInitialValues)
{
    Values v{};
    // A new thread is used because this one may already have been changed. The join comes before v
    // is read, so the two threads never touch it at once.
    std::thread([&v] { v = read_values(); }).join();
    EXPECT_DOUBLE_EQ(v.scale, 1e-12);
    EXPECT_DOUBLE_EQ(v.tolerance, 1e-11);
    EXPECT_DOUBLE_EQ(v.fine, 1e-14);
    EXPECT_DOUBLE_EQ(v.factor, 10.0);
}

TEST_F(GkTolerance, UnitScaleCarriesTheFactor)
{
    gk_set_tolerance_factor(10.0);
    gk_set_unit_scale(1e-12);
    // The scale grows a million times while the factor stays 10, so the tolerance must follow to
    // 10 * 1e-6 = 1e-5.
    gk_set_unit_scale(1e-6);
    EXPECT_DOUBLE_EQ(gk_get_unit_scale(), 1e-6);
    EXPECT_DOUBLE_EQ(gk_get_tolerance(), 1e-5);
    EXPECT_DOUBLE_EQ(gk_get_fine_tolerance(), 1e-8);
    EXPECT_DOUBLE_EQ(gk_get_tolerance_factor(), 10.0);

    // The other way round, a new factor moves only the tolerance, to 3 * 1e-6, and leaves the
    // scale alone.
    gk_set_tolerance_factor(3.0);
    EXPECT_DOUBLE_EQ(gk_get_tolerance(), 3e-6);
    EXPECT_DOUBLE_EQ(gk_get_unit_scale(), 1e-6);
}

TEST_F(GkTolerance, SetAndRestoreGivesBackTheValues)
{
    const Values before = read_values();
    const double factor = gk_get_tolerance_factor();
    const double scale = gk_get_unit_scale();

    gk_set_tolerance_factor(10.0);
    gk_set_unit_scale(1e-6);
    gk_set_tolerance_factor(factor);
    gk_set_unit_scale(scale);

    const Values after = read_values();
    EXPECT_DOUBLE_EQ(after.scale, before.scale);
    EXPECT_DOUBLE_EQ(after.tolerance, before.tolerance);
    EXPECT_DOUBLE_EQ(after.fine, before.fine);
}

TEST_F(GkTolerance, RetriesAtSeveralScalesRestoreExactly)
{
    const Values before = read_values();
    for (double scale : {1e-7, 1e-8, 1e-9, 1e-5, 1e-4}) {
        const double saved_factor = gk_get_tolerance_factor();
        const double saved_scale = gk_get_unit_scale();
        gk_set_tolerance_factor(10.0);
        gk_set_unit_scale(scale);
        EXPECT_DOUBLE_EQ(gk_get_tolerance(), 10.0 * scale);
        gk_set_tolerance_factor(saved_factor);
        gk_set_unit_scale(saved_scale);
    }
    // Checked after all five rounds, so that rounding errors adding up from round to round would
    // show.
    EXPECT_DOUBLE_EQ(gk_get_tolerance(), before.tolerance);
    EXPECT_DOUBLE_EQ(gk_get_unit_scale(), before.scale);
}

// Drawings open scopes inside each other's: each puts back the values of the
// one outside to the bit, whatever factor and scale rounding would give.
TEST_F(GkTolerance, NestedScopesGiveBackTheValuesToTheBit)
{
    // Neither number has an exact binary form, so multiplying them again may round differently
    // from the stored tolerance.
    const GkToleranceScope drawing(35.4, 1.0 / 3.0 * 1e-6);
    const Values outside = read_values();
    for (const double factor : {6000.0, 0.7, 1e5 / 3.0}) {
        for (const double scale : {3.3e-8, 1e-7 / 7.0, 2.5e-5}) {
            {
                GkToleranceScope inner(factor, scale);
                // The scale is also changed inside the scope, so closing it must undo this change
                // as well as the one made on opening.
                inner.set_unit_scale(scale * 3.0);
            }
            const Values back = read_values();
            EXPECT_EQ(back.scale, outside.scale) << factor << " " << scale;
            EXPECT_EQ(back.tolerance, outside.tolerance) << factor << " " << scale;
            EXPECT_EQ(back.fine, outside.fine) << factor << " " << scale;
        }
    }
}

TEST_F(GkTolerance, WorkerThreadKeepsItsOwnValues)
{
    // Set before the worker starts: if the values were shared, the worker would read 1e-6 and not
    // 1e-12.
    gk_set_tolerance_factor(10.0);
    gk_set_unit_scale(1e-6);

    Values seen_by_worker{};
    Values worker_after_change{};
    std::thread worker([&] {
        seen_by_worker = read_values();
        gk_set_tolerance_factor(4.0);
        gk_set_unit_scale(1e-3);
        worker_after_change = read_values();
    });
    worker.join();

    // The worker started from the initial values, not from ours...
    EXPECT_DOUBLE_EQ(seen_by_worker.scale, 1e-12);
    EXPECT_DOUBLE_EQ(seen_by_worker.tolerance, 1e-11);
    EXPECT_DOUBLE_EQ(worker_after_change.tolerance, 4e-3);
    // ...and its changes never reached this thread.
    EXPECT_DOUBLE_EQ(gk_get_unit_scale(), 1e-6);
    EXPECT_DOUBLE_EQ(gk_get_tolerance(), 1e-5);
    EXPECT_DOUBLE_EQ(gk_get_fine_tolerance(), 1e-8);
}

// Work handed to another thread runs under the giver's values to the bit,
// which setting its factor and scale again could miss by a rounding; the
// taker's own values come back after.
TEST_F(GkTolerance, ValuesHandedToAnotherThreadHoldThereToTheBit)
{
    const GkToleranceScope drawing(35.4, 1.0 / 3.0 * 1e-6);
    // The snapshot carries the tolerances themselves, so the other thread has no product to work
    // out again.
    const GkToleranceValues given = gk_get_tolerances();
    Values during{};
    Values after{};
    std::thread([&] {
        {
            const GkToleranceScope taken(given);
            during = read_values();
        }
        // Read after the inner block has closed the scope, so these must be the new thread's own
        // initial values.
        after = read_values();
    }).join();
    EXPECT_EQ(during.scale, given.unit_scale);
    EXPECT_EQ(during.tolerance, given.tolerance);
    EXPECT_EQ(during.fine, given.fine_tolerance);
    EXPECT_EQ(after.scale, 1e-12);
    EXPECT_EQ(after.tolerance, 1e-11);
    EXPECT_EQ(after.fine, 1e-14);
}

TEST_F(GkTolerance, UnusableValuesAreIgnored)
{
    const Values before = read_values();
    for (double bad : {0.0, -1e-6, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        gk_set_unit_scale(bad);
        // The factor gets the same bad value as the scale except for 0.0, which is replaced by
        // -1.0. The factors tried are thus -1, -1e-6, NaN and infinity, and a factor of zero is
        // not covered.
        gk_set_tolerance_factor(bad < 0.0 || std::isnan(bad) || std::isinf(bad) ? bad : -1.0);
    }
    const Values after = read_values();
    EXPECT_DOUBLE_EQ(after.scale, before.scale);
    EXPECT_DOUBLE_EQ(after.tolerance, before.tolerance);
    EXPECT_DOUBLE_EQ(after.fine, before.fine);
}

}  // namespace
