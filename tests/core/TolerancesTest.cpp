/*
 * Checks that ParamTol turns a length tolerance into a curve parameter tolerance, and stays usable
 * when the curve hardly moves.
 */
#include "core/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Tolerances, ParameterToleranceMovesALengthTolerance)
{
    for (double radius : {1e-3, 0.5, 1.0, 40.0, 2500.0, 1e6}) {
        SCOPED_TRACE(radius);
        EXPECT_NEAR(ParamTol(kLengthTolMm, radius) * radius, kLengthTolMm, 1e-22);
    }
    EXPECT_DOUBLE_EQ(kAngleTolRad, kLengthTolMm);
}

TEST(Tolerances, ParameterToleranceOfADegenerateCurveStaysFinite)
{
    // Zero, tiny and negative speeds must still give a tolerance above 0 and at most 1.
    for (double speed : {0.0, 1e-12, kLengthTolMm, -1.0}) {
        SCOPED_TRACE(speed);
        const double tol = ParamTol(kLengthTolMm, speed);
        EXPECT_TRUE(std::isfinite(tol));
        EXPECT_LE(tol, 1.0);
        EXPECT_GT(tol, 0.0);
    }
}

} // namespace
