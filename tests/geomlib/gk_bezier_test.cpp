/*
 * Checks Bezier evaluation, splitting, polynomial products, offsets and end directions against
 * hand-worked values or against gk_bezier_derivatives, which serves as the reference evaluator.
 * Coefficients are flat arrays of n control points with dim doubles each, where n is the degree
 * plus one. Rational curves use triples whose last value is the weight and whose first two are
 * already multiplied by it. Random inputs come from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"

namespace {

// This is cos(45 degrees), the weight of the middle control point of a quarter circle. In kQuarter
// that point is (1, 1), stored multiplied by its weight.
const double kRootHalf = 1.0 / std::numbers::sqrt2;

double value_at(const std::vector<double>& c, double t)
{
    double v = 0.0;
    EXPECT_TRUE(gk_bezier_derivatives(c.data(), int(c.size()), 1, t, 0, &v));
    return v;
}

// The generator is passed by reference so that successive calls go on in its sequence; a copy
// would give the same numbers each time.
std::vector<double> random_coeffs(std::mt19937& rng, int n, int dim)
{
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    std::vector<double> c(size_t(n) * dim);
    for (double& x : c)
        x = u(rng);
    return c;
}

// Unit quarter circle, counter-clockwise from (1, 0).
const double kQuarter[] = {1, 0, 1, kRootHalf, kRootHalf, kRootHalf, 0, 1, 1};

}  // namespace

TEST(GkBezierDerivatives, CubicLineWithZeroHigherOrders)
{
    const double c[] = {0, 1, 2, 3};
    // Orders 0 to 4 need five slots. The coefficients describe 3t, and order 4 is above the
    // degree, so it must be filled with 0 and not left unset.
    double out[5];
    ASSERT_TRUE(gk_bezier_derivatives(c, 4, 1, 0.5, 4, out));
    const double want[] = {1.5, 3, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(out[i], want[i], 1e-14) << i;
}

TEST(GkBezierSplit, QuadraticAtHalf)
{
    const double c[] = {0, 2, 0};
    double out[5];
    // Halving {0, 2, 0} gives midpoints 1 and 1, then 1 between them. The output holds 2n - 1
    // values: {0, 1, 1} is the left piece and {1, 1, 0} the right, sharing the middle one.
    gk_bezier_split(c, 3, 1, 0.5, out);
    const double want[] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(out[i], want[i]);
    double left[3], right[3];
    gk_bezier_keep_left(c, 3, 1, 0.5, left);
    gk_bezier_keep_right(c, 3, 1, 0.5, right);
    EXPECT_DOUBLE_EQ(left[0], 0);
    EXPECT_DOUBLE_EQ(left[1], 1);
    EXPECT_DOUBLE_EQ(left[2], 1);
    EXPECT_DOUBLE_EQ(right[0], 1);
    EXPECT_DOUBLE_EQ(right[1], 1);
    EXPECT_DOUBLE_EQ(right[2], 0);
}

// Pieces from split, keep-left and keep-right trace the original.
TEST(GkBezierSplit, PiecesTraceTheOriginal)
{
    std::mt19937 rng(11);
    for (int n = 1; n <= 7; ++n) {
        const std::vector<double> c = random_coeffs(rng, n, 1);
        const double t = 0.37;
        std::vector<double> both(2 * n - 1), left(n), right(n);
        gk_bezier_split(c.data(), n, 1, t, both.data());
        gk_bezier_keep_left(c.data(), n, 1, t, left.data());
        gk_bezier_keep_right(c.data(), n, 1, t, right.data());
        const std::vector<double> l(both.begin(), both.begin() + n);
        // The right piece starts at index n - 1, the left piece's last coefficient, since both
        // meet at t.
        const std::vector<double> r(both.begin() + (n - 1), both.end());
        for (double u : {0.0, 0.3, 0.8, 1.0}) {
            EXPECT_NEAR(value_at(l, u), value_at(c, t * u), 1e-12);
            EXPECT_NEAR(value_at(left, u), value_at(c, t * u), 1e-12);
            // Parameter u of the right piece is t + (1 - t) * u of the original: u = 0.3 lands at
            // 0.37 + 0.63 * 0.3 = 0.559.
            EXPECT_NEAR(value_at(r, u), value_at(c, t + (1 - t) * u), 1e-12);
            EXPECT_NEAR(value_at(right, u), value_at(c, t + (1 - t) * u), 1e-12);
        }
    }
}

TEST(GkBernsteinProducts, AgreeWithPointwiseProducts)
{
    std::mt19937 rng(3);
    for (int m = 1; m <= 5; ++m) {
        for (int n = 1; n <= 5; ++n) {
            const std::vector<double> a = random_coeffs(rng, m, 1);
            const std::vector<double> b = random_coeffs(rng, n, 1);
            // The degrees m - 1 and n - 1 add up, so a product has m + n - 1 coefficients; a
            // constant factor, m or n of 1, is covered too.
            std::vector<double> ab(m + n - 1);
            gk_bernstein_product(a.data(), m, b.data(), n, ab.data());
            const std::vector<double> U = random_coeffs(rng, m, 2);
            const std::vector<double> V = random_coeffs(rng, n, 2);
            std::vector<double> uv(m + n - 1);
            gk_bezier_dot_poly(U.data(), m, V.data(), n, uv.data());
            for (double t : {0.0, 0.21, 0.5, 0.93, 1.0}) {
                EXPECT_NEAR(value_at(ab, t), value_at(a, t) * value_at(b, t), 1e-10);
                double u[2], v[2];
                ASSERT_TRUE(gk_bezier_derivatives(U.data(), m, 2, t, 0, u));
                ASSERT_TRUE(gk_bezier_derivatives(V.data(), n, 2, t, 0, v));
                EXPECT_NEAR(value_at(uv, t), u[0] * v[0] + u[1] * v[1], 1e-10);
            }
        }
    }
}

TEST(GkBernsteinProducts, SquaredLengthOfARationalSpan)
{
    // A product of two quadratics has five coefficients, and numerator and denominator alternate,
    // hence ten.
    double out[10];
    gk_bezier_norm2_poly(kQuarter, 3, kQuarter, 3, out);
    std::vector<double> num(5), den(5);
    for (int i = 0; i < 5; ++i) {
        num[i] = out[2 * i];
        den[i] = out[2 * i + 1];
    }
    for (double t : {0.0, 0.4, 1.0})
        EXPECT_NEAR(value_at(num, t) / value_at(den, t), 1.0, 1e-12);  // on the unit circle
}

// The pair products give V x V' and X'W - XW' themselves.
TEST(GkBernsteinProducts, CrossAndDerivativeNumerators)
{
    std::mt19937 rng(8);
    // The loop starts at 2 because the size 2n - 3 would be negative for a single point.
    for (int n = 2; n <= 6; ++n) {
        const std::vector<double> V = random_coeffs(rng, n, 2);
        // V x V' would seem to need 2n - 2 coefficients, but its top power multiplies a vector by
        // itself and cancels, which leaves 2n - 3. The numerator X'W - XW' loses its top power the
        // same way.
        std::vector<double> cross(2 * n - 3);
        gk_bezier_cross_poly(V.data(), n, cross.data());
        std::vector<double> P = random_coeffs(rng, n, 3);
        // The weights rise from 1.0 to at most 1.5: positive, and unequal so that W' is not 0 and
        // the XW' term is really exercised.
        for (int i = 0; i < n; ++i)
            P[3 * i + 2] = 1.0 + 0.1 * i;
        std::vector<double> num(2 * (2 * n - 3)), nx(2 * n - 3), ny(2 * n - 3);
        gk_bezier_derivative_numerator(P.data(), n, num.data());
        for (int i = 0; i < 2 * n - 3; ++i) {
            nx[i] = num[2 * i];
            ny[i] = num[2 * i + 1];
        }
        for (double t : {0.0, 0.3, 0.65, 1.0}) {
            double v[4];
            ASSERT_TRUE(gk_bezier_derivatives(V.data(), n, 2, t, 1, v));
            EXPECT_NEAR(value_at(cross, t), v[0] * v[3] - v[1] * v[2], 1e-9);
            // Entries 0 to 2 are X, Y and W, entries 3 to 5 their derivatives.
            double a[6];
            ASSERT_TRUE(gk_bezier_derivatives(P.data(), n, 3, t, 1, a));
            EXPECT_NEAR(value_at(nx, t), a[3] * a[2] - a[0] * a[5], 1e-9);
            EXPECT_NEAR(value_at(ny, t), a[4] * a[2] - a[1] * a[5], 1e-9);
        }
    }
}

TEST(GkBezierOffset, QuarterCircleOffsetInwards)
{
    GK_POINT p;
    // A positive distance lies to the right of travel, which is outside this counter-clockwise
    // arc, so -0.5 shrinks the radius to 0.5 and the curvature below is 1 / 0.5 = 2.
    ASSERT_TRUE(gk_bezier_offset_point(kQuarter, 3, -0.5, 0.0, &p));
    EXPECT_NEAR(p.x, 0.5, 1e-14);
    EXPECT_NEAR(p.y, 0.0, 1e-14);
    double kappa = 0.0;
    ASSERT_TRUE(gk_bezier_offset_curvature(kQuarter, 3, -0.5, 0.6, &kappa));
    EXPECT_NEAR(kappa, 2.0, 1e-12);
    ASSERT_TRUE(gk_bezier_offset_end(kQuarter, 3, -0.5, &p));
    EXPECT_NEAR(p.x, 0.0, 1e-14);
    EXPECT_NEAR(p.y, 0.5, 1e-14);
}

TEST(GkBezierOffset, CurvatureFailsWhereTheOffsetCollapses)
{
    double kappa = 0.0;
    // The distance -1 puts every offset point on the centre, where curvature has no finite value.
    EXPECT_FALSE(gk_bezier_offset_curvature(kQuarter, 3, -1.0, 0.5, &kappa));
}

// The closed-form cubic and the general rational path give the same values.
TEST(GkBezierOffset, CubicFastPathMatchesRationalPath)
{
    std::mt19937 rng(21);
    std::vector<double> c = random_coeffs(rng, 4, 3);
    std::vector<double> scaled(12);
    for (int i = 0; i < 4; ++i) {
        // The random weight is replaced by 1. The second array is the same curve with each triple
        // doubled, so its weights of 2 call for the rational path.
        c[3 * i + 2] = 1.0;
        scaled[3 * i] = 2.0 * c[3 * i];
        scaled[3 * i + 1] = 2.0 * c[3 * i + 1];
        scaled[3 * i + 2] = 2.0;
    }
    for (double t : {0.0, 0.45, 1.0}) {
        GK_POINT a[5], b[5];
        ASSERT_TRUE(gk_bezier_offset_eval(c.data(), 4, 0.0, t, 4, a));
        ASSERT_TRUE(gk_bezier_offset_eval(scaled.data(), 4, 0.0, t, 4, b));
        for (int j = 0; j <= 4; ++j) {
            EXPECT_NEAR(a[j].x, b[j].x, 1e-10) << j;
            EXPECT_NEAR(a[j].y, b[j].y, 1e-10) << j;
        }
    }
}

TEST(GkBezierEnds, CoincidentFirstPointsStillGiveADirection)
{
    // The first two control points coincide, so the first leg gives no direction; it has to come
    // from the later point (2, 1).
    const double c[] = {0, 0, 1, 0, 0, 1, 2, 1, 1};
    GK_POINT dir;
    ASSERT_TRUE(gk_bezier_start_direction(c, 3, &dir));
    EXPECT_GT(dir.x, 0.0);
    EXPECT_GT(dir.y, 0.0);
    const double flat[] = {1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(gk_bezier_start_direction(flat, 2, &dir));
    GK_POINT p;
    EXPECT_FALSE(gk_bezier_offset_start_tangent(flat, 2, 0.0, &p, &dir));
    EXPECT_TRUE(gk_bezier_offset_start(flat, 2, 0.0, &p));  // no offset, no direction needed
}

// 5e-12 lies between the unit scale and the tolerance at the start values.
TEST(GkBezierEnds, TinyOffsetMovesOnlyTheStart)
{
    const double line[] = {0, 0, 1, 10, 0, 1};
    GK_POINT s, e;
    ASSERT_TRUE(gk_bezier_offset_start(line, 2, 5e-12, &s));
    ASSERT_TRUE(gk_bezier_offset_end(line, 2, 5e-12, &e));
    // The line runs along +x, so its right is -y. The start takes even this tiny distance exactly,
    // while the end ignores it.
    EXPECT_EQ(s.y, -5e-12);
    EXPECT_EQ(e.y, 0.0);
}

TEST(GkHPoint, MirrorAndEquality)
{
    const double p[] = {2.0, 4.0, 2.0};  // (1, 2)
    const GK_POINT a{0.0, 0.0};
    const GK_POINT nrm{1.0, 0.0};  // mirror across the y axis
    double q[3];
    gk_hpoint_mirror(p, &a, &nrm, q);
    const double want[] = {-1.0, 2.0, 1.0};
    // The points are compared, not the raw triples: q keeps weight 2 and so holds (-2, 4, 2),
    // which equals (-1, 2) at weight 1.
    EXPECT_TRUE(gk_hpoint_equal(q, want));
    EXPECT_EQ(q[2], 2.0);
    const double other[] = {1.0, 2.0, 2.0};
    EXPECT_FALSE(gk_hpoint_equal(q, other));
    EXPECT_TRUE(gk_nurbs_weights_unit(want, 1));
    EXPECT_FALSE(gk_nurbs_weights_unit(kQuarter, 3));
}

TEST(GkListToArray, CopiesElementsInOrder)
{
    GK_LIST* list = gk_list_new();
    double values[] = {1.5, 2.5, 3.5};
    for (double& v : values)
        gk_list_append(list, &v);
    auto* array = static_cast<double*>(gk_list_to_array(list, sizeof(double)));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array[0], 1.5);
    EXPECT_EQ(array[2], 3.5);
    // The array is an allocation of its own, released separately from the list.
    gk_mem_free(array);
    gk_list_delete(list);
    EXPECT_EQ(gk_list_to_array(nullptr, sizeof(double)), nullptr);
}
