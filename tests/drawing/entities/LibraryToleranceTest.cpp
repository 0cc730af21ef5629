/*
 * Checks IsBelowTolerance at its default bound of about 1e-11, and again with the geometry
 * library's two global settings changed, which the second test must put back.
 */
#include "drawing/entities/LibraryTolerance.h"

#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(LibraryTolerance, SmallValuesAreBelowTheLibrarysTolerance)
{
    struct Case { double x; int below; };
    const Case cases[] = {
        {0.0, 1}, {-0.0, 1}, {1e-11, 1}, {-1e-11, 1}, {1.0000001e-11, 0}, {1e-7, 0}, {1.0, 0},
        {std::numeric_limits<double>::infinity(), 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBelowTolerance(c.x), c.below) << c.x;
}

TEST(LibraryTolerance, FollowsTheLibrarysUnitScaleAndTolerance)
{
    // The settings outlive this test, so they are saved first. The EXPECT checks below do not
    // return on failure, so the restoring calls are still reached.
    const double factor = gk_get_tolerance_factor();
    const double scale = gk_get_unit_scale();
    gk_set_tolerance_factor(10.0);
    gk_set_unit_scale(1e-3);  // tolerance 1e-2: the bound is 1e-5
    EXPECT_EQ(IsBelowTolerance(9e-6), 1);
    EXPECT_EQ(IsBelowTolerance(-9e-6), 1);
    EXPECT_EQ(IsBelowTolerance(1e-5), 0);
    gk_set_tolerance_factor(factor);
    gk_set_unit_scale(scale);
    EXPECT_EQ(IsBelowTolerance(9e-6), 0);
}

} // namespace
