#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geomlib/gk_integrate.h"
#include "geomlib/gk_nurbs.h"

namespace {

const double kRootHalf = 1.0 / std::numbers::sqrt2;

void speed(const GK_POINT* d, double* out)
{
    out[0] = std::hypot(d[1].x, d[1].y);
}

void one(const GK_POINT*, double* out)
{
    out[0] = 1.0;
}

// Two components: the speed and |x - 1| times the speed (a kink at x = 1).
void speed_and_kink(const GK_POINT* d, double* out)
{
    const double s = std::hypot(d[1].x, d[1].y);
    out[0] = s;
    out[1] = std::fabs(d[0].x - 1.0) * s;
}

// Never settles: alternates wildly between calls, so no two rule sums agree.
void restless(const GK_POINT*, double* out)
{
    static unsigned calls = 0;
    ++calls;
    out[0] = (calls * 2654435761u % 1000) / 10.0;
}

const double kLine[] = {0, 0, 1, 3, 4, 1};
const double kQuarter[] = {1, 0, 1, kRootHalf, kRootHalf, kRootHalf, 0, 1, 1};

}  // namespace

TEST(GkIntegrate, LengthOfAStraightSpan)
{
    double len = 0.0;
    ASSERT_TRUE(gk_bezier_integrate(kLine, 2, 0.0, 0.0, 1.0, 1, 1, 1e-9, speed, &len));
    EXPECT_NEAR(len, 5.0, 1e-12);
}

TEST(GkIntegrate, ConstantOverAParameterRange)
{
    double v = 0.0;
    ASSERT_TRUE(gk_bezier_integrate(kLine, 2, 0.0, 2.0, 5.0, 0, 1, 1e-9, one, &v));
    EXPECT_NEAR(v, 3.0, 1e-12);
}

// The parameter range rescales the derivatives: the length does not depend on it.
TEST(GkIntegrate, LengthIndependentOfTheParameterRange)
{
    double len = 0.0;
    ASSERT_TRUE(gk_bezier_integrate(kLine, 2, 0.0, 10.0, 10.25, 1, 1, 1e-9, speed, &len));
    EXPECT_NEAR(len, 5.0, 1e-10);
}

TEST(GkIntegrate, QuarterCircleAndItsOffsets)
{
    const double tolerances[] = {1e-3, 1e-10};
    const double offsets[] = {0.0, 0.5, -0.5};  // right of a counter-clockwise arc: outwards
    for (double tol : tolerances) {
        for (double d : offsets) {
            double len = 0.0;
            ASSERT_TRUE(gk_bezier_integrate(kQuarter, 3, d, 0.0, 1.0, 1, 1, tol, speed, &len));
            EXPECT_NEAR(len, (1.0 + d) * std::numbers::pi / 2.0, tol > 1e-6 ? 1e-3 : 1e-9)
                << "tolerance " << tol << " offset " << d;
        }
    }
}

// A straight cubic spline with unevenly spaced control points: its length is
// the distance between its ends, found span by span.
TEST(GkIntegrate, StraightCubicSplineSpanBySpan)
{
    const double pts[] = {0, 0, 1, 1, 2, 1, 1.5, 3, 1, 4, 8, 1, 4.5, 9, 1, 6, 12, 1};
    const double knots[] = {0, 0, 0, 0, 0.3, 1.5, 2, 2, 2, 2};
    const int n = 6, order = 4;
    double total = 0.0;
    for (int k = order - 1; k < n; ++k) {
        double bez[12];
        ASSERT_TRUE(gk_nurbs_span_to_bezier(pts + 3 * (k - order + 1), order,
                                            knots + k - order + 1, 3, bez));
        double len = 0.0;
        ASSERT_TRUE(gk_bezier_integrate(bez, order, 0.0, knots[k], knots[k + 1], 1, 1, 1e-11,
                                        speed, &len));
        total += len;
    }
    EXPECT_NEAR(total, std::hypot(6.0, 12.0), 1e-8);
}

// A kinked integrand is halved until the rules agree on each piece.
TEST(GkIntegrate, KinkIsResolvedByHalving)
{
    const double line[] = {0, 0, 1, 3, 0, 1};  // x = 3u over u in [0, 1]
    double v[2] = {0, 0};
    ASSERT_TRUE(gk_bezier_integrate(line, 2, 0.0, 0.0, 1.0, 1, 2, 1e-9, speed_and_kink, v));
    EXPECT_NEAR(v[0], 3.0, 1e-12);
    EXPECT_NEAR(v[1], 0.5 + 2.0, 1e-6);  // integral of |x - 1| dx over [0, 3]
}

TEST(GkIntegrate, NeverEvaluableGivesZero)
{
    const double no_weight[] = {1, 1, 0, 2, 2, 0};
    double v = 7.0;
    EXPECT_TRUE(gk_bezier_integrate(no_weight, 2, 0.0, 0.0, 1.0, 1, 1, 1e-9, speed, &v));
    EXPECT_EQ(v, 0.0);
}

// Regression: an integrand whose rule sums never agree used to be halved
// without end; the halving is now bounded and reported.
TEST(GkIntegrate, HalvingIsBoundedForARestlessIntegrand)
{
    double v = 0.0;
    EXPECT_FALSE(gk_bezier_integrate(kLine, 2, 0.0, 0.0, 1.0, 0, 1, 1e-12, restless, &v));
    EXPECT_TRUE(std::isfinite(v));
}

TEST(GkIntegrate, RefusesBadArguments)
{
    double v = 1.0;
    EXPECT_FALSE(gk_bezier_integrate(kLine, 2, 0.0, 0.0, 1.0, 1, 1, 1e-9, nullptr, &v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(gk_bezier_integrate(kLine, 0, 0.0, 0.0, 1.0, 1, 1, 1e-9, speed, &v));
    EXPECT_FALSE(gk_bezier_integrate(kLine, 2, 0.0, 0.0, 1.0, -1, 1, 1e-9, speed, &v));
}
