/*
 * Points, vectors and 2 by 3 matrices are checked against results worked out by hand. Several
 * inputs lie just around the initial unit scale of 1e-12 and tolerance of 1e-11, so the tests
 * count on this thread still having those values. Others are so large that squaring them would
 * overflow, or pass the same object as input and output. Failing calls are checked for their
 * result and, in places, for what they leave in the output.
 */
#include "geomlib/gk_memory.h"
#include "geomlib/gk_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The bound is absolute, and an eps of 0 asks for exact equality.
void expect_point(const GK_POINT& p, double x, double y, double eps = 1e-12)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

struct AngleCase {
    double dy;
    double dx;
    double expected;
};

class GkVectorAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(GkVectorAngle, LiesInZeroToTwoPi)
{
    const AngleCase& c = GetParam();
    // The argument order is dy, dx, as in atan2, but negative angles are moved up by a full turn:
    // (-1, 1) gives 7 * pi / 4 and not -pi / 4.
    EXPECT_NEAR(gk_vector_angle(c.dy, c.dx), c.expected, 1e-12);
}

// The case with both parts at 1e-12 tells the most: a plain atan2 would return pi / 4 there, where
// 0 is expected.
INSTANTIATE_TEST_SUITE_P(Table, GkVectorAngle,
                         ::testing::Values(AngleCase{1, 0, kPi / 2}, AngleCase{-1, 0, 3 * kPi / 2},
                                           AngleCase{0, -1, kPi}, AngleCase{0, 1, 0},
                                           AngleCase{-1, -1, 5 * kPi / 4},
                                           AngleCase{1, 1, kPi / 4},
                                           AngleCase{-1, 1, 7 * kPi / 4},
                                           // below the start tolerance both count as zero
                                           AngleCase{1e-12, 1e-12, 0},
                                           AngleCase{1, 1e-12, kPi / 2},
                                           AngleCase{-1e-12, -2, kPi}));

TEST(GkVector, ToAngleOfShortVectorIsZero)
{
    const GK_POINT tiny{1e-13, 0};
    EXPECT_EQ(gk_vector_to_angle(&tiny), 0.0);
    const GK_POINT v{0, -5};
    EXPECT_NEAR(gk_vector_to_angle(&v), 3 * kPi / 2, 1e-12);
}

TEST(GkVector, NormalizeGivesUnitVectorWithoutOverflow)
{
    GK_POINT out{7, 7};
    const GK_POINT v{3, 4};
    ASSERT_TRUE(gk_vector_normalize(&v, &out));
    expect_point(out, 0.6, 0.8);

    // The square of 4e300 exceeds the range of a double, so a length taken as the root of a sum of
    // squares would be infinite.
    const GK_POINT huge{3e300, 4e300};
    ASSERT_TRUE(gk_vector_normalize(&huge, &out));
    expect_point(out, 0.6, 0.8);

    const GK_POINT tiny{1e-13, 0};
    // The sevens are markers: a refused vector must leave the output as it was.
    out = GK_POINT{7, 7};
    EXPECT_FALSE(gk_vector_normalize(&tiny, &out));
    expect_point(out, 7, 7, 0);
}

TEST(GkVector, NormalizeL1UsesTheTolerance)
{
    GK_POINT out{};
    const GK_POINT v{3, -1};
    ASSERT_TRUE(gk_vector_normalize_l1(&v, &out));
    // Divided by |3| + |-1| = 4, so the absolute values of the parts add up to 1.
    expect_point(out, 0.75, -0.25);
    const GK_POINT small{5e-12, 0};  // above the unit scale, below the tolerance
    EXPECT_FALSE(gk_vector_normalize_l1(&small, &out));
}

TEST(GkVector, LengthAndDistancesDoNotOverflow)
{
    const GK_POINT a{1e200, 0};
    const GK_POINT b{-1e200, 0};
    // The squared distance would be 4e400, beyond a double, although the distance itself fits.
    EXPECT_DOUBLE_EQ(gk_point_distance(&a, &b), 2e200);
    const GK_POINT p{1, 2};
    const GK_POINT q{4, -2};
    // The differences are 3 and -4, which give 5, 25 and 7 for the three measures.
    EXPECT_DOUBLE_EQ(gk_point_distance(&p, &q), 5);
    EXPECT_DOUBLE_EQ(gk_point_distance_sq(&p, &q), 25);
    EXPECT_DOUBLE_EQ(gk_point_manhattan(&p, &q), 7);
    EXPECT_DOUBLE_EQ(gk_vector_cross(&p, &q), 1 * -2 - 2 * 4);
    EXPECT_DOUBLE_EQ(gk_vector_dot(&p, &q), 4 - 4);
}

TEST(GkVector, OutputMayAliasAnInput)
{
    GK_POINT p{1, 0};
    // If x were stored before y is computed, y would be built from the new x of 0 and come out as
    // 0 instead of 1.
    gk_vector_rotate(&p, kPi / 2, &p);
    expect_point(p, 0, 1);

    GK_POINT a{1, 2};
    const GK_POINT b{3, 5};
    gk_point_sub(&a, &b, &a);
    expect_point(a, -2, -3, 0);

    GK_POINT m{2, 3};
    const GK_POINT centre{1, 1};
    // The offset (1, 2) from the centre turns into (-1, -2), which lands on (0, -1).
    gk_point_rotate_about(&m, &centre, kPi, &m);
    expect_point(m, 0, -1);
}

TEST(GkVector, MirrorAcrossLineWithUnitNormal)
{
    // Line y = 1, normal (0, 1).
    const GK_POINT q{0, 1};
    const GK_POINT n{0, 1};
    const GK_POINT p{3, 4};
    GK_POINT out{};
    // The point is 3 above the line and ends 3 below it, at 1 - 3 = -2. The vector form further
    // down has no base point, so there 4 simply becomes -4.
    gk_point_mirror(&p, &q, &n, &out);
    expect_point(out, 3, -2);
    gk_vector_mirror(&p, &n, &out);
    expect_point(out, 3, -4);
}

TEST(GkVector, LineParameterAndChordCoordinates)
{
    const GK_POINT a{0, 0};
    const GK_POINT b{2, 0};
    const GK_POINT p{1, 1};
    double u = -1;
    double v = -1;
    // Both coordinates are fractions of the chord length 2: the foot is 1 along it and the point 1
    // to its left, giving 0.5 each.
    ASSERT_TRUE(gk_point_chord_coords(&a, &b, &p, &u, &v));
    EXPECT_DOUBLE_EQ(u, 0.5);
    EXPECT_DOUBLE_EQ(v, 0.5);

    GK_POINT foot{};
    EXPECT_DOUBLE_EQ(gk_line_param_of_point(&a, &b, &p, &foot), 0.5);
    expect_point(foot, 1, 0, 0);

    // A zero-length chord gives no coordinates instead of a division by zero.
    EXPECT_FALSE(gk_point_chord_coords(&a, &a, &p, &u, &v));
    // Unlike the chord coordinates, the line parameter still has an answer here: 0, with the foot
    // on the start point.
    EXPECT_EQ(gk_line_param_of_point(&a, &a, &p, &foot), 0.0);
    expect_point(foot, 0, 0, 0);
}

TEST(GkVector, SideOfLineHasAToleranceBand)
{
    const GK_POINT q{0, 0};
    const GK_POINT d{1, 0};
    const GK_POINT left{0, 1};
    const GK_POINT right{0, -1};
    // 5e-12 off the line is within the tolerance of 1e-11, so it counts as on the line.
    const GK_POINT on{5, 5e-12};
    // The left side is negative here, opposite to the sign of the cross product of direction and
    // offset.
    EXPECT_EQ(gk_point_side(&left, &q, &d), -1);
    EXPECT_EQ(gk_point_side(&right, &q, &d), 1);
    EXPECT_EQ(gk_point_side(&on, &q, &d), 0);
}

TEST(GkMatrix, SimilarityKeepsCircles)
{
    const double c = 3 * std::cos(kPi / 6);
    const double s = 3 * std::sin(kPi / 6);
    // Stored row by row, with the shift as the third number of each row.
    const GK_MATRIX rotate_scale{{c, -s, 5, s, c, -2}};
    EXPECT_TRUE(gk_matrix_is_similarity(&rotate_scale));
    EXPECT_TRUE(gk_matrix_keeps_orientation(&rotate_scale));

    // The determinant is -(c * c + s * s) = -9: circles stay circles, but their running sense is
    // reversed.
    const GK_MATRIX mirror{{c, s, 0, s, -c, 0}};
    EXPECT_TRUE(gk_matrix_is_similarity(&mirror));
    EXPECT_FALSE(gk_matrix_keeps_orientation(&mirror));

    GK_MATRIX stretch{};
    const GK_POINT origin{0, 0};
    gk_matrix_scale_about(&origin, 2, 1, &stretch);
    EXPECT_FALSE(gk_matrix_is_similarity(&stretch));
    EXPECT_DOUBLE_EQ(gk_matrix_det(&stretch), 2);
}

TEST(GkMatrix, ScaleAboutKeepsTheBase)
{
    GK_MATRIX m{};
    const GK_POINT base{2, 3};
    gk_matrix_scale_about(&base, 2, 0.5, &m);
    GK_POINT out{};
    gk_matrix_apply_point(&base, &m, &out);
    expect_point(out, 2, 3, 0);
    const GK_POINT p{4, 7};
    gk_matrix_apply_point(&p, &m, &out);
    // x goes from 2 away to 4 away, y from 4 away to 2 away: (2 + 4, 3 + 2).
    expect_point(out, 6, 5, 0);
}

TEST(GkMatrix, WeightedPointKeepsItsWeight)
{
    const GK_MATRIX m{{1, 0, 10, 0, 1, 20}};
    // (1, 2) with weight 0.5 stored as (0.5, 1, 0.5).
    double cp[3] = {0.5, 1.0, 0.5};
    // The shift has to be multiplied by the weight: 0.5 + 10 * 0.5 = 5.5, and 5.5 / 0.5 = 11. The
    // array is both input and output.
    gk_matrix_apply_weighted(cp, &m, cp);
    EXPECT_DOUBLE_EQ(cp[2], 0.5);
    EXPECT_DOUBLE_EQ(cp[0] / cp[2], 11);
    EXPECT_DOUBLE_EQ(cp[1] / cp[2], 22);
}

TEST(GkMatrix, NewIsIdentity)
{
    GK_MATRIX* m = gk_matrix_new();
    ASSERT_NE(m, nullptr);
    const GK_POINT p{3, -4};
    GK_POINT out{};
    gk_matrix_apply_point(&p, m, &out);
    expect_point(out, 3, -4, 0);
    gk_mem_free(m);
}

// The shortcuts must never change the answer of the distance itself, at
// the edges of the range included.
TEST(GkVector, WithinAgreesWithTheDistance)
{
    const double inf = HUGE_VAL;
    const double nan = std::nan("");
    const GK_POINT a{1.5, -2.0};
    // Some distances fall right on a reach, such as the (3, 4) offset with 5. The last point
    // equals a once rounded, as 1e-300 is lost beside 2.
    const GK_POINT others[] = {a,           {1.5, -1.0}, {2.5, -1.0},  {1.5 + 3e-9, -2.0},
                               {4.5, 2.0},  {inf, -2.0}, {nan, -2.0},  {1e308, -1e308},
                               {-1.5, 2.0}, {1.5, -2.0 - 1e-300}};
    const double reaches[] = {0.0, -1.0, 1e-9, 1.0, std::sqrt(2.0), 5.0, inf, nan};
    for (const GK_POINT& b : others) {
        for (const double t : reaches) {
            // The comparison sets the rule for odd input: a NaN on either side gives false, and so
            // does a negative reach, even for equal points.
            EXPECT_EQ(gk_point_within(&a, &b, t), gk_point_distance(&a, &b) <= t)
                << b.x << " " << b.y << " within " << t;
        }
    }
    // Infinity minus infinity is NaN, so equal points at infinity cannot simply be taken as being
    // at distance zero.
    const GK_POINT far{inf, inf};
    EXPECT_EQ(gk_point_within(&far, &far, 1.0), gk_point_distance(&far, &far) <= 1.0);
}

}  // namespace
