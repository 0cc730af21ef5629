/*
 * Checks the extreme and foot-point routines for Bézier spans against answers worked out by hand
 * and against brute force. A span is a flat array of (x w, y w, w) triples, so its order is the
 * array size divided by three; the ratio routines take (numerator, weight) pairs instead. The
 * helpers build spans from literal points or random splines and evaluate them, and the random
 * tests compare the library's results with dense sampling through those helpers. The generators
 * have fixed seeds, so a failing case comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_extreme.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_nurbs.h"
#include "gk_nurbs_test_util.h"

namespace {

// With weight 1 the triple (x w, y w, w) holds the plain coordinates: (2, -1) is stored as 2, -1,
// 1.
std::vector<double> unit_weights(std::initializer_list<GK_POINT> pts)
{
    std::vector<double> h;
    for (const GK_POINT& p : pts)
        h.insert(h.end(), {p.x, p.y, 1.0});
    return h;
}

// A random Bézier span: one span of a random spline in Bézier form.
std::vector<double> random_span(std::mt19937& rng, int order, bool rational)
{
    gk_test::Spline s = gk_test::random_spline(rng, order, rational);
    int k = order - 1;
    // Repeated knots give empty intervals, which have no Bézier form, so k moves on to the first
    // interval of positive length. The loop has no bound of its own and relies on the spline
    // having one.
    while (!(s.knots[k + 1] > s.knots[k]))
        ++k;
    std::vector<double> b(3 * order);
    // The curve over knots k to k + 1 depends on control points k - order + 1 to k. For order 4
    // and k = 5 these are points 2 to 5, so the point data is read from double 6 on.
    const int first = k - order + 1;
    gk_nurbs_span_to_bezier(s.points.data() + 3 * first, order, s.knots.data() + first, 3,
                            b.data());
    return b;
}

GK_POINT point_at(const std::vector<double>& span, double d, double t)
{
    GK_POINT p{};
    gk_bezier_offset_point(span.data(), int(span.size() / 3), d, t, &p);
    return p;
}

// Brute force: dense sampling then Newton on the squared distance.
double brute_min_distance(const std::vector<double>& span, double d, const GK_POINT& x,
                          double* at)
{
    const int n = int(span.size() / 3);
    double best = HUGE_VAL;
    double bt = 0.0;
    // The 4001 samples, both ends included, bring the start close to the global minimum; Newton
    // from elsewhere could settle in a merely local one.
    for (int i = 0; i <= 4000; ++i) {
        const double t = i / 4000.0;
        const GK_POINT p = point_at(span, d, t);
        const double r = std::hypot(p.x - x.x, p.y - x.y);
        if (r < best) {
            best = r;
            bt = t;
        }
    }
    for (int step = 0; step < 30 && bt > 0.0 && bt < 1.0; ++step) {
        GK_POINT D[3];
        gk_bezier_offset_eval(span.data(), n, d, bt, 2, D);
        const GK_POINT r{D[0].x - x.x, D[0].y - x.y};
        // g and h are half the first and second derivatives of the squared distance r·r; the
        // halves cancel in g / h.
        const double g = r.x * D[1].x + r.y * D[1].y;
        const double h = D[1].x * D[1].x + D[1].y * D[1].y + r.x * D[2].x + r.y * D[2].y;
        // Without a positive second derivative the step would head for a maximum or divide by
        // zero.
        if (h <= 0.0)
            break;
        bt = std::fmin(1.0, std::fmax(0.0, bt - g / h));
    }
    const GK_POINT p = point_at(span, d, bt);
    *at = bt;
    // Taking the smaller value keeps a Newton run that strayed from worsening the sampled
    // distance. The parameter handed back is the refined one in either case.
    return std::fmin(best, std::hypot(p.x - x.x, p.y - x.y));
}

double curvature(const std::vector<double>& span, double t)
{
    double k = 0.0;
    gk_bezier_offset_curvature(span.data(), int(span.size() / 3), 0.0, t, &k);
    return k;
}

}  // namespace

TEST(GkExtreme, RatioExtremeOfAParabola)
{
    // Values 0, 2, 0 with unit weights give 4t(1 - t): the maximum is 1 at t = 0.5, below the
    // control value 2, and the minimum 0 lies at both ends, which is why t is not checked for it.
    const double pairs[] = {0, 1, 2, 1, 0, 1};
    double t = 0.0, v = 0.0;
    ASSERT_TRUE(gk_ratio_extreme(pairs, 3, true, &t, &v));
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(v, 1.0, 1e-12);
    ASSERT_TRUE(gk_ratio_extreme(pairs, 3, false, &t, &v));
    EXPECT_NEAR(v, 0.0, 1e-12);
}

TEST(GkExtreme, RatioExtremaListsInteriorMaximumOnly)
{
    const double pairs[] = {0, 1, 1, 1, 0, 1};
    GK_LIST* list = gk_list_new();
    ASSERT_TRUE(gk_ratio_extrema(pairs, 3, 0.0, 1.0, 7, list));
    ASSERT_EQ(list->count, 1);
    const auto* e = static_cast<const GK_EXTREME*>(list->first->data);
    EXPECT_NEAR(e->t, 0.5, 1e-9);
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(e->span, 7);
    EXPECT_NEAR(e->value, 0.5, 1e-12);
    gk_list_free(list, gk_mem_free);
}

TEST(GkExtreme, ConstantFunctionGivesFlatEnds)
{
    // The ratios 2/1, 4/2 and 6/3 are equal although the weights differ, so the function is
    // constant. The two entries of kind 0 must sit at the ends of the requested range, 1 and 3,
    // not at 0 and 1.
    const double pairs[] = {2, 1, 4, 2, 6, 3};
    GK_LIST* list = gk_list_new();
    ASSERT_TRUE(gk_ratio_extrema(pairs, 3, 1.0, 3.0, 0, list));
    ASSERT_EQ(list->count, 2);
    const auto* a = static_cast<const GK_EXTREME*>(list->first->data);
    const auto* b = static_cast<const GK_EXTREME*>(list->last->data);
    EXPECT_EQ(a->kind, 0);
    EXPECT_EQ(b->kind, 0);
    EXPECT_DOUBLE_EQ(a->t, 1.0);
    EXPECT_DOUBLE_EQ(b->t, 3.0);
    gk_list_free(list, gk_mem_free);
}

TEST(GkExtreme, ControlRangeTellsMonotoneFromNot)
{
    double max = 0, min = 0;
    int imax = 0, imin = 0;
    // With positive weights the function stays between its smallest and largest coefficients. Here
    // these are the end coefficients 0 and 5, so nothing inside can go beyond the end values.
    const double rising[] = {0, 1, 1, 1, 5, 1};
    EXPECT_FALSE(gk_ratio_control_range(rising, 3, 1, 0, &max, &imax, &min, &imin));
    const double bump[] = {0, 1, 5, 1, 3, 1};
    EXPECT_TRUE(gk_ratio_control_range(bump, 3, 1, 0, &max, &imax, &min, &imin));
    EXPECT_EQ(imax, 1);
    const double weightless[] = {0, 1, 5, 0, 3, 1};
    EXPECT_FALSE(gk_ratio_control_range(weightless, 3, 1, 0, &max, &imax, &min, &imin));
}

TEST(GkExtreme, SymmetricCubicHasOneCurvatureExtreme)
{
    // The control polygon is mirrored about x = 1.5, so the curvature is symmetric about t = 0.5.
    const auto span = unit_weights({{0, 1}, {1, -1}, {2, -1}, {3, 1}});
    GK_LIST* list = gk_list_new();
    int sign = 0;
    EXPECT_EQ(gk_bezier_curvature_extrema(span.data(), 4, 0.0, 1.0, 3, &sign, list), 1);
    ASSERT_EQ(list->count, 1);
    const auto* e = static_cast<const GK_SIDE_ENTRY*>(list->first->data);
    EXPECT_NEAR(e->t, 0.5, 1e-9);
    EXPECT_EQ(e->span, 3);
    EXPECT_NEAR(e->value, curvature(span, 0.5), 1e-12);
    gk_list_free(list, gk_mem_free);
}

// Every interior local extreme of the curvature found by dense sampling is in
// the side-table entries, for polynomial and rational spans.
TEST(GkExtreme, CurvatureExtremesMatchDenseSampling)
{
    std::mt19937 rng(31);
    int checked = 0;
    for (int order : {3, 4, 5}) {
        for (bool rational : {false, true}) {
            for (int trial = 0; trial < 8; ++trial) {
                const auto span = random_span(rng, order, rational);
                GK_LIST* list = gk_list_new();
                int sign = 0;
                const int found =
                    rational ? gk_bezier_curvature_extrema_rational(span.data(), order, 0.0, 1.0,
                                                                    0, &sign, list)
                             : gk_bezier_curvature_extrema(span.data(), order, 0.0, 1.0, 0, &sign,
                                                           list);
                EXPECT_EQ(found, list->count);
                const int N = 2000;
                std::vector<double> k(N + 1);
                for (int i = 0; i <= N; ++i)
                    k[i] = curvature(span, double(i) / N);
                for (int i = 2; i < N - 1; ++i) {
                    const bool peak = (k[i] > k[i - 1] && k[i] > k[i + 1]) ||
                                      (k[i] < k[i - 1] && k[i] < k[i + 1]);
                    // Rounding noise on nearly constant curvature can look like a peak, so steps
                    // below 1e-9 are passed over.
                    if (!peak || std::fabs(k[i] - k[i - 1]) < 1e-9)
                        continue;
                    bool listed = false;
                    for (GK_NODE* nd = list->first; nd; nd = nd->next) {
                        const auto* e = static_cast<const GK_SIDE_ENTRY*>(nd->data);
                        // A sampled peak can be a step away from the true one; two steps, or
                        // 0.001, are allowed.
                        listed = listed || std::fabs(e->t - double(i) / N) <= 2.0 / N;
                    }
                    EXPECT_TRUE(listed) << "order " << order << (rational ? " rational" : "")
                                        << " extreme near " << double(i) / N;
                    ++checked;
                }
                gk_list_free(list, gk_mem_free);
            }
        }
    }
    // Keeps the test from passing merely because the random spans had hardly any peaks to compare.
    EXPECT_GT(checked, 10);
}

TEST(GkExtreme, FeetOnAStraightCubic)
{
    const auto span = unit_weights({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    const GK_POINT above{1, 5};
    double t = 0.0, dist = 0.0;
    GK_POINT foot;
    ASSERT_TRUE(gk_bezier_foot_point(span.data(), 4, 0.0, &above, &t, &foot, &dist));
    EXPECT_NEAR(t, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(dist, 5.0, 1e-9);
    EXPECT_NEAR(foot.x, 1.0, 1e-9);
    // The line runs as x = 3t, so the perpendicular from (-1, 1) meets it at t = -1/3, outside the
    // span. The call then fails and does not fall back to the nearer end.
    const GK_POINT behind{-1, 1};
    EXPECT_FALSE(gk_bezier_foot_point(span.data(), 4, 0.0, &behind, &t, &foot, &dist));
}

// Feet agree with a brute-force search wherever the nearest point is inside
// the span (with and without an offset).
TEST(GkExtreme, FeetMatchBruteForce)
{
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> coord(-12.0, 12.0);
    int interior = 0;
    for (int order : {2, 3, 4, 5, 6}) {
        for (bool rational : {false, true}) {
            for (int trial = 0; trial < 6; ++trial) {
                const auto span = random_span(rng, order, rational);
                double d = trial % 3 == 2 ? 0.05 : 0.0;
                // Offsets are compared only where the offset curve does not fold.
                for (int i = 0; i <= 200 && d != 0.0; ++i)
                    if (1.0 + d * curvature(span, i / 200.0) <= 0.0)
                        d = 0.0;
                for (int q = 0; q < 5; ++q) {
                    const GK_POINT x{coord(rng), coord(rng)};
                    double bt = 0.0;
                    const double brute = brute_min_distance(span, d, x, &bt);
                    double t = 0.0, dist = 0.0;
                    GK_POINT foot;
                    const bool ok =
                        gk_bezier_foot_point(span.data(), order, d, &x, &t, &foot, &dist);
                    // Where an end of the span is nearest, no perpendicular foot need exist, so
                    // success is demanded only for minima clear of both ends.
                    if (bt > 1e-3 && bt < 1.0 - 1e-3) {
                        ++interior;
                        ASSERT_TRUE(ok) << "order " << order << " trial " << trial;
                        EXPECT_NEAR(dist, brute, 1e-7);
                    }
                    // A foot can be found while an end of the span is closer still, so in general
                    // only this lower bound on its distance holds.
                    if (ok) {
                        // Never better than the true minimum, and really on the span.
                        EXPECT_GE(dist, brute - 1e-7);
                        const GK_POINT on = point_at(span, d, t);
                        EXPECT_LT(gk_test::dist(on, foot), 1e-9);
                    }
                }
            }
        }
    }
    EXPECT_GT(interior, 40);
}

// The rightmost point of a span (the maximum of x w / w) agrees with dense sampling.
TEST(GkExtreme, RightmostPointMatchesBruteForce)
{
    std::mt19937 rng(99);
    for (int order : {3, 4, 6}) {
        for (bool rational : {false, true}) {
            const auto span = random_span(rng, order, rational);
            std::vector<double> pairs;
            for (int i = 0; i < order; ++i)
                pairs.insert(pairs.end(), {span[3 * i], span[3 * i + 2]});
            double t = 0.0, v = 0.0;
            ASSERT_TRUE(gk_ratio_extreme(pairs.data(), order, true, &t, &v));
            double brute = -HUGE_VAL;
            for (int i = 0; i <= 20000; ++i)
                brute = std::fmax(brute, point_at(span, 0.0, i / 20000.0).x);
            // A sample cannot exceed the true maximum, so v may fall below brute by rounding
            // alone. The looser 1e-6 leaves room for a peak between two samples.
            EXPECT_GE(v, brute - 1e-9);
            EXPECT_NEAR(v, brute, 1e-6);
            EXPECT_NEAR(point_at(span, 0.0, t).x, v, 1e-9);
        }
    }
}

TEST(GkExtreme, LocatePointOnAnOffsetSpan)
{
    // Weight cos 45° at the corner (1, 1) makes this quadratic an exact quarter of the unit
    // circle. Stored multiplied by its weight, the corner becomes (w, w, w).
    const double w = 1.0 / std::sqrt(2.0);
    const std::vector<double> quarter = {1, 0, 1, w, w, w, 0, 1, 1};
    // Offset by -0.5 (to the left of this counter-clockwise arc): radius 0.5.
    const double a = 0.7;
    const GK_POINT on{0.5 * std::cos(a), 0.5 * std::sin(a)};
    double t = 0.0, dist = 0.0;
    // The span stands for the parameters 2 to 4, so t comes back in that range and (t - 2) / 2
    // returns it to the span's own 0 to 1.
    ASSERT_TRUE(gk_bezier_locate_point(quarter.data(), 3, -0.5, &on, 2.0, 4.0, 1e-6, &t, &dist));
    EXPECT_GT(t, 2.0);
    EXPECT_LT(t, 4.0);
    EXPECT_LT(dist, 1e-6);
    GK_POINT p;
    gk_bezier_offset_point(quarter.data(), 3, -0.5, (t - 2.0) / 2.0, &p);
    EXPECT_LT(gk_test::dist(p, on), 1e-6);
    // Radius 0.6 is 0.1 away from the offset arc, twice the tolerance of 0.05.
    const GK_POINT off{0.6 * std::cos(a), 0.6 * std::sin(a)};
    EXPECT_FALSE(gk_bezier_locate_point(quarter.data(), 3, -0.5, &off, 2.0, 4.0, 0.05, &t, &dist));
}
