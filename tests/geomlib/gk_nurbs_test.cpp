/*
 * Checks knot span lookup, evaluation, derivatives, knot insertion, Bézier conversion, curvature
 * and offsets of NURBS curves. Random splines of order 2 to 6 are compared with an independent
 * reference or with the same curve in another form, while small fixed cases have answers that can
 * be worked out by hand. Control points are stored as homogeneous triples (w x, w y, w), so a
 * plane point is found by dividing by the third value. The random engines have fixed seeds, so a
 * run draws from the same engine sequence each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_derivs.h"
#include "geomlib/gk_nurbs.h"
#include "gk_nurbs_test_util.h"

using gk_test::dist;
using gk_test::random_spline;
using gk_test::reference_derivs;
using gk_test::Spline;

namespace {

// The cosine of 45 degrees, which is the middle weight of a quadratic quarter circle.
const double kRootHalf = 1.0 / std::numbers::sqrt2;

// Parameters strictly inside every non-empty span, plus a few at random.
std::vector<double> params_inside(const Spline& s, std::mt19937& rng)
{
    std::vector<double> ts;
    for (int k = s.order - 1; k < s.n; ++k) {
        const double a = s.knots[k], b = s.knots[k + 1];
        // Repeated knots make spans of no width, which have no inside to sample. A span from 1 to
        // 2 yields 1.013, 1.25, 1.5, 1.77 and 1.987.
        if (b - a < 1e-6)
            continue;
        for (double f : {0.013, 0.25, 0.5, 0.77, 0.987})
            ts.push_back(a + f * (b - a));
    }
    std::uniform_real_distribution<double> u(s.t0(), s.t1());
    for (int i = 0; i < 10; ++i)
        ts.push_back(u(rng) * 0.999999);
    return ts;
}

// Scale of a derivative for a relative comparison.
double size_of(const GK_POINT& p)
{
    // The floor of 1 turns the comparison into an absolute one for small vectors. A derivative of
    // (30, 40) scales the tolerance by 50, and one of (0, 0.1) by 1.
    return std::max(1.0, std::hypot(p.x, p.y));
}

}  // namespace

TEST(GkKnotSpan, FindsSpanAndRefusesOutside)
{
    const double knots[] = {0, 0, 0, 1, 2, 3, 3, 3};  // n = 5, order 3
    struct Case {
        double t;
        int guess;
        bool ok;
        int span;
    };
    // A value on an inner knot belongs to the span on its right, so 1.0 gives 3 and 2.0 gives 4.
    // The end value 3.0 has no span to its right and gives 4, the last with any width. Guesses of
    // 7 and -5 lie outside the knot array's valid spans and must not disturb the search.
    const Case cases[] = {
        {1.5, 2, true, 3}, {3.0, 2, true, 4}, {3.1, 2, false, 0}, {-0.1, 2, false, 0},
        {1.5, 7, true, 3}, {0.0, -5, true, 2}, {1.0, 4, true, 3},  {2.0, 0, true, 4},
    };
    for (const Case& c : cases) {
        // The second field goes in as a starting guess and comes back as the span found.
        GK_PARAM p{c.t, c.guess};
        EXPECT_EQ(gk_knot_span_find(5, 3, knots, &p), c.ok) << "t = " << c.t;
        if (c.ok) {
            EXPECT_EQ(p.span, c.span) << "t = " << c.t;
        }
    }
    // Comparisons with NaN are false, so a test that merely looks for t below the start or above
    // the end would let it through.
    GK_PARAM nan{std::nan(""), 3};
    EXPECT_FALSE(gk_knot_span_find(5, 3, knots, &nan));
}

TEST(GkKnotSpan, RangeInsideIsStrict)
{
    Spline s;
    s.order = 3;
    s.n = 5;
    s.knots = {0, 0, 0, 1, 2, 3, 3, 3};
    s.points.assign(15, 1.0);
    GK_NURBS r = s.view();
    // Touching either end is enough to be refused: the second case shares just the upper end 3.0.
    EXPECT_FALSE(gk_nurbs_range_inside(&r, 0.0, 3.0));
    EXPECT_FALSE(gk_nurbs_range_inside(&r, 0.5, 3.0));
    EXPECT_TRUE(gk_nurbs_range_inside(&r, 0.5, 2.5));
    GK_PARAM a, b;
    gk_nurbs_param_range(&r, &a, &b);
    EXPECT_EQ(a.t, 0.0);
    EXPECT_EQ(a.span, 2);
    EXPECT_EQ(b.t, 3.0);
    // The end parameter is paired with span 4, from 2 to 3, and not with the empty spans made by
    // the repeated end knot.
    EXPECT_EQ(b.span, 4);
}

// Evaluation and derivatives against basis-function sums, orders 2 to 6.
TEST(GkNurbsEval, MatchesBasisSumsOnRandomSplines)
{
    std::mt19937 rng(12345);
    for (int order = 2; order <= 6; ++order) {
        for (bool rational : {false, true}) {
            for (int rep = 0; rep < 6; ++rep) {
                Spline s = random_spline(rng, order, rational);
                GK_NURBS r = s.view();
                for (double t : params_inside(s, rng)) {
                    const int k = 3;
                    // Holds the point and its first three derivatives as computed by the
                    // reference, in the same order as the sampled array.
                    const std::vector<GK_POINT> ref = reference_derivs(s, t, k);
                    GK_POINT got[k + 1];
                    // The guess is the first span, so for later parameters the lookup has to move
                    // on from it. The evaluation further down reuses the same parameter.
                    GK_PARAM p{t, order - 1};
                    ASSERT_TRUE(gk_nurbs_sample(&r, &p, k, got));
                    for (int j = 0; j <= k; ++j)
                        EXPECT_LT(dist(got[j], ref[j]), 1e-8 * size_of(ref[j]))
                            << "order " << order << " rational " << rational << " t " << t
                            << " derivative " << j;
                    GK_POINT pt, tan;
                    ASSERT_TRUE(gk_nurbs_eval(&r, &p, &pt, &tan));
                    EXPECT_LT(dist(pt, ref[0]), 1e-9 * size_of(ref[0]));
                    // The tangent is W^2 C': parallel to C', same sense.
                    const double cross = tan.x * ref[1].y - tan.y * ref[1].x;
                    // The cross product vanishes for parallel vectors. Dividing the error between
                    // both sizes keeps long tangents from failing on rounding alone.
                    EXPECT_LT(std::fabs(cross), 1e-7 * size_of(tan) * size_of(ref[1]));
                    // Parallel vectors may still point opposite ways, so the dot product has to be
                    // positive as well.
                    EXPECT_GT(tan.x * ref[1].x + tan.y * ref[1].y, 0.0);
                }
            }
        }
    }
}

TEST(GkNurbsEval, EndOfRangeAndOutside)
{
    std::mt19937 rng(7);
    Spline s = random_spline(rng, 4, true);
    GK_NURBS r = s.view();
    GK_PARAM end{s.t1(), 0};
    GK_POINT p;
    ASSERT_TRUE(gk_nurbs_eval(&r, &end, &p, nullptr));
    // The curve is expected to end at its last control point, which is homogeneous and needs its
    // weight divided out.
    const double* last = &s.points[3 * (s.n - 1)];
    EXPECT_NEAR(p.x, last[0] / last[2], 1e-9);
    EXPECT_NEAR(p.y, last[1] / last[2], 1e-9);
    GK_PARAM out{s.t1() + 0.01, 0};
    GK_POINT d[2];
    EXPECT_FALSE(gk_nurbs_sample(&r, &out, 1, d));
    EXPECT_FALSE(gk_nurbs_eval(&r, &out, &p, nullptr));
}

TEST(GkSpanDerivs, OrdersAboveTheDegreeAreZero)
{
    const double pts[] = {0.0, 1.0, 3.0};  // scalar quadratic on a Bézier window
    const double K[] = {0, 0, 0, 1, 1, 1};
    double out[6];
    // Five derivatives of a degree 2 polynomial are requested, so six values are written. At t =
    // 0.5 they start with 2t + t^2 = 1.25, 2 + 2t = 3 and 2.
    ASSERT_TRUE(gk_span_derivs(pts, 3, K, 1, 0.5, 5, out));
    // p(t) = (1-t)^2 0 + 2t(1-t) 1 + t^2 3 = 2t + t^2
    EXPECT_NEAR(out[0], 1.25, 1e-12);
    EXPECT_NEAR(out[1], 3.0, 1e-12);
    EXPECT_NEAR(out[2], 2.0, 1e-12);
    // The vanishing orders are compared exactly, because they must be set to zero rather than
    // computed to something small.
    EXPECT_EQ(out[3], 0.0);
    EXPECT_EQ(out[4], 0.0);
    EXPECT_EQ(out[5], 0.0);
}

TEST(GkRationalDerivs, ZeroWeightFails)
{
    // The first triple has weight 0, so the point would need a division by zero. The call has to
    // report this instead of returning infinities.
    const double A[] = {1.0, 2.0, 0.0, 1.0, 1.0, 1.0};
    GK_POINT C[2];
    EXPECT_FALSE(gk_rational_derivs(A, 1, C));
}

// Inserting a knot changes the polygon, not the curve.
TEST(GkKnotInsert, LeavesCurveUnchanged)
{
    std::mt19937 rng(99);
    for (int order = 2; order <= 6; ++order) {
        for (int rep = 0; rep < 5; ++rep) {
            Spline s = random_spline(rng, order, rep % 2 == 1);
            std::uniform_real_distribution<double> u(s.t0(), s.t1());
            const double x = u(rng);
            GK_PARAM px{x, order - 1};
            ASSERT_TRUE(gk_knot_span_find(s.n, order, s.knots.data(), &px));
            // On span k just the control points k - order + 1 to k shape the curve, so the
            // insertion works on that window and leaves the others alone.
            const int k = px.span;
            // Inserting one knot turns the window's order points into order + 1.
            std::vector<double> r((order + 1) * 3);
            gk_knot_insert_once(&s.points[3 * (k - order + 1)], order, &s.knots[k - order + 1], 3,
                                x, r.data());
            Spline t;
            t.order = order;
            t.n = s.n + 1;
            // Joins the untouched points before the window, the new ones, and those after index k.
            // The count is (k - order + 1) + (order + 1) + (n - k - 1) = n + 1.
            t.points.assign(s.points.begin(), s.points.begin() + 3 * (k - order + 1));
            t.points.insert(t.points.end(), r.begin(), r.end());
            t.points.insert(t.points.end(), s.points.begin() + 3 * (k + 1), s.points.end());
            // The new knot goes directly after index k. Since knot k is at most x and knot k + 1
            // is at least x, the array stays sorted.
            t.knots.assign(s.knots.begin(), s.knots.begin() + k + 1);
            t.knots.push_back(x);
            t.knots.insert(t.knots.end(), s.knots.begin() + k + 1, s.knots.end());
            GK_NURBS a = s.view();
            GK_NURBS b = t.view();
            for (int i = 0; i <= 100; ++i) {
                const double tt = s.t0() + (s.t1() - s.t0()) * i / 100.0;
                // Each curve gets its own parameter, because the same t can lie in different spans
                // once a knot has been added.
                GK_PARAM pa{tt, 0}, pb{tt, 0};
                GK_POINT ca, cb;
                ASSERT_TRUE(gk_nurbs_eval(&a, &pa, &ca, nullptr));
                ASSERT_TRUE(gk_nurbs_eval(&b, &pb, &cb, nullptr));
                EXPECT_LT(dist(ca, cb), 1e-9) << "order " << order << " t " << tt;
            }
        }
    }
}

// Each span in Bézier form traces the same piece of the curve.
TEST(GkSpanToBezier, SpansMatchTheCurve)
{
    std::mt19937 rng(4242);
    for (int order = 2; order <= 6; ++order) {
        for (int rep = 0; rep < 4; ++rep) {
            Spline s = random_spline(rng, order, rep % 2 == 0);
            GK_NURBS r = s.view();
            for (int k = order - 1; k < s.n; ++k) {
                const double a = s.knots[k], b = s.knots[k + 1];
                // A span without width has no piece of curve to convert.
                if (b - a < 1e-9)
                    continue;
                std::vector<double> bez(3 * order);
                ASSERT_TRUE(gk_nurbs_span_to_bezier(&s.points[3 * (k - order + 1)], order,
                                                    &s.knots[k - order + 1], 3, bez.data()));
                for (double u : {0.0, 0.2, 0.5, 0.9, 1.0}) {
                    GK_POINT q;
                    // An offset of 0 gives the plain Bézier point. Its u runs from 0 to 1 and
                    // corresponds to a + u (b - a) on the spline, so u = 0.5 on a span from 1 to 2
                    // is compared at 1.5.
                    ASSERT_TRUE(gk_bezier_offset_point(bez.data(), order, 0.0, u, &q));
                    GK_PARAM p{a + u * (b - a), k};
                    GK_POINT c;
                    ASSERT_TRUE(gk_nurbs_eval(&r, &p, &c, nullptr));
                    EXPECT_LT(dist(q, c), 1e-9) << "order " << order << " span " << k;
                }
            }
        }
    }
}

// The middle control point is (1, 1) with weight 0.7071, stored already multiplied by that weight.
// This makes the curve an exact circle, which is why the tests can ask for 1e-12.
class GkQuarterCircle : public ::testing::Test {
protected:
    // Counter-clockwise unit quarter circle from (1, 0) to (0, 1).
    Spline s{3, 3, {1, 0, 1, kRootHalf, kRootHalf, kRootHalf, 0, 1, 1}, {0, 0, 0, 1, 1, 1}};
};

TEST_F(GkQuarterCircle, CurvatureIsOneEverywhere)
{
    GK_NURBS r = s.view();
    for (double t : {0.0, 0.3, 0.5, 0.8, 1.0}) {
        GK_PARAM p{t, 2};
        double kappa = 0.0;
        ASSERT_TRUE(gk_nurbs_curvature_at(&r, &p, &kappa));
        // The sign matters too: a counter-clockwise curve has positive curvature.
        EXPECT_NEAR(kappa, 1.0, 1e-12);
    }
}

TEST_F(GkQuarterCircle, OffsetMovesOutwardAndFlattens)
{
    GK_NURBS r = s.view();
    r.offset = 0.5;  // right of a counter-clockwise arc: outwards
    for (double t : {0.0, 0.4, 1.0}) {
        GK_PARAM p{t, 2};
        GK_POINT pt;
        ASSERT_TRUE(gk_nurbs_eval(&r, &p, &pt, nullptr));
        // The radius grows from 1 to 1 + 0.5. The point from eval and the one from sample must
        // both include the offset.
        EXPECT_NEAR(std::hypot(pt.x, pt.y), 1.5, 1e-12);
        GK_POINT d[3];
        ASSERT_TRUE(gk_nurbs_sample(&r, &p, 2, d));
        EXPECT_NEAR(std::hypot(d[0].x, d[0].y), 1.5, 1e-12);
        double kappa = 0.0;
        ASSERT_TRUE(gk_nurbs_curvature_at(&r, &p, &kappa));
        // Offsetting by D changes the curvature k to k / (1 + D k), here 1 / 1.5 = 0.667.
        EXPECT_NEAR(kappa, 1.0 / 1.5, 1e-12);
    }
}

// Offset derivatives agree with central differences of the offset points.
TEST(GkNurbsOffset, DerivativesMatchDifferences)
{
    std::mt19937 rng(5);
    for (int rep = 0; rep < 4; ++rep) {
        Spline sp = random_spline(rng, 4, rep % 2 == 1);
        GK_NURBS r = sp.view();
        r.offset = 0.3;
        const double t = 0.5 * (sp.t0() + sp.t1()) + 0.123;
        // A central difference has an error of order h^2, while rounding in the points is
        // magnified by 1 / h. This step keeps both small against the 1e-4 bound.
        const double h = 1e-5;
        GK_PARAM p{t, 0}, pm{t - h, 0}, pp{t + h, 0};
        GK_POINT d[2], a[2], b[2];
        ASSERT_TRUE(gk_nurbs_sample(&r, &p, 1, d));
        ASSERT_TRUE(gk_nurbs_sample(&r, &pm, 1, a));
        ASSERT_TRUE(gk_nurbs_sample(&r, &pp, 1, b));
        const GK_POINT fd{(b[0].x - a[0].x) / (2 * h), (b[0].y - a[0].y) / (2 * h)};
        // Here d[1] must be the derivative of the offset curve, not of the base curve. The two
        // differ wherever the curve bends.
        EXPECT_LT(dist(fd, d[1]), 1e-4 * size_of(d[1]));
    }
}
