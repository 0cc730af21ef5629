/*
 * Fits cubic splines through point lists and checks the resulting NURBS by evaluating it, since
 * the control points themselves have no simple expected values. A fitted record is held by a
 * Curve, which frees it, and passes through nurbs() for its knots and derivs_at() for points and
 * derivatives. The open and closed fits run over the parameter types 0 to 3 and share
 * expect_interpolates(). The last tests call the band solvers directly, comparing their output
 * with a solution chosen beforehand.
 */
#include "geomlib/gk_curve.h"
#include "geomlib/gk_interp.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using Points = std::vector<GK_POINT>;

// A unique_ptr skips its deleter when it holds null, so a refused fit wrapped in a Curve never
// reaches gk_curve_free.
struct CurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveFree>;

const GK_NURBS* nurbs(const Curve& c)
{
    // The cast does not look at the tag, so c must be non-null and hold a record whose data is a
    // GK_NURBS.
    return static_cast<const GK_NURBS*>(c->data);
}

// Point and derivatives 0..k at t, with the span looked up.
std::vector<GK_POINT> derivs_at(const Curve& c, double t, int k)
{
    // The span starts as the curve's first one and is then searched for t. Entry 0 of the result
    // is the point and entry j the j-th derivative.
    GK_PARAM p{t, c->start.span};
    EXPECT_TRUE(gk_nurbs_param_span(nurbs(c), &p));
    std::vector<GK_POINT> out(k + 1);
    EXPECT_TRUE(gk_curve_derivs(c.get(), &p, k, out.data()));
    return out;
}

void expect_near(const GK_POINT& a, const GK_POINT& b, double eps = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

const Points kWavy{{0, 0}, {1, 2}, {3, 2.5}, {4, 0.5}, {6, 1}, {7, 3}};

// Every fit point lies at knot[i + 3] of the fitted curve.
void expect_interpolates(const Curve& c, const Points& fit)
{
    // A failed ASSERT leaves only this helper, before nurbs() would dereference a null curve.
    ASSERT_TRUE(c);
    const GK_NURBS* n = nurbs(c);
    // The first four knots of a clamped cubic coincide, so fit point 0 sits at knots[3]. With six
    // points the last one, i = 5, is looked up at knots[8].
    for (size_t i = 0; i < fit.size(); ++i)
        expect_near(derivs_at(c, n->knots[i + 3], 0)[0], fit[i]);
}

// End type 1 demands the given derivative itself, type 2 only its direction, and for type 0 the
// test makes no demand on the end derivative.
struct OpenCase {
    int param_type;
    int start_type;
    int end_type;
};

class OpenFit : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenFit, PassesThroughEveryPointAndHonoursTheEnds)
{
    const OpenCase k = GetParam();
    const GK_POINT start_vec{1.0, 3.0};
    const GK_POINT end_vec{2.0, -1.0};
    Curve c(gk_spline_new_fit_tangents(kWavy.data(), static_cast<int32_t>(kWavy.size()),
                                       k.param_type, &start_vec, k.start_type, &end_vec,
                                       k.end_type));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tag, GK_TAG_SPLINE);
    // The end conditions take two control points beyond the fit points, so six points give n = 8
    // and the domain ends at knots[8].
    EXPECT_EQ(nurbs(c)->n, static_cast<int32_t>(kWavy.size()) + 2);
    EXPECT_EQ(nurbs(c)->order, 4);
    expect_interpolates(c, kWavy);

    const GK_NURBS* n = nurbs(c);
    const GK_POINT d0 = derivs_at(c, n->knots[3], 1)[1];
    const GK_POINT dn = derivs_at(c, n->knots[n->n], 1)[1];
    if (k.start_type == 1) {
        expect_near(d0, start_vec);
    }
    if (k.end_type == 1) {
        expect_near(dn, end_vec);
    }
    // A zero cross product shows parallel vectors only; length and sense stay free. Against (1, 3)
    // a derivative (2, 6) gives 2*3 - 6*1 = 0, and so does (-2, -6).
    if (k.start_type == 2) {
        EXPECT_NEAR(d0.x * start_vec.y - d0.y * start_vec.x, 0.0, 1e-9);
    }
    if (k.end_type == 2) {
        EXPECT_NEAR(dn.x * end_vec.y - dn.y * end_vec.x, 0.0, 1e-9);
    }
}

// The instantiated suite registers as AllTypes/OpenFit, apart from the plain TEST(OpenFit, ...)
// cases, which do not use the fixture.
INSTANTIATE_TEST_SUITE_P(AllTypes, OpenFit,
                         ::testing::Values(OpenCase{0, 0, 0}, OpenCase{1, 0, 0}, OpenCase{2, 0, 0},
                                           OpenCase{3, 0, 0}, OpenCase{0, 1, 1}, OpenCase{1, 1, 1},
                                           OpenCase{2, 2, 2}, OpenCase{3, 2, 1}, OpenCase{1, 2, 0},
                                           OpenCase{3, 1, 2}));

// The start derivative must be the whole chord (4, 3). On a span of constant speed that means a
// knot interval of length 1, whichever parameter type was asked for.
TEST(OpenFit, TwoPointsGiveTheStraightChord)
{
    const Points fit{{1, 1}, {5, 4}};
    for (int type : {0, 1, 2, 3}) {
        Curve c(gk_spline_new_fit(fit.data(), 2, type));
        expect_interpolates(c, fit);
        const GK_NURBS* n = nurbs(c);
        const double mid = (n->knots[3] + n->knots[4]) / 2.0;
        expect_near(derivs_at(c, mid, 0)[0], GK_POINT{3.0, 2.5});
        expect_near(derivs_at(c, n->knots[3], 1)[1], GK_POINT{4.0, 3.0});
    }
}

TEST(OpenFit, CollinearChordKnotsGiveAStraightCubic)
{
    const Points fit{{0, 0}, {1, 0}, {2, 0}};
    std::vector<GK_POINT> ctrl(5);
    std::vector<double> knots(9);
    // Three fit points need 3 + 2 = 5 control points and 5 + 4 = 9 knots. The knots go in as zeros
    // and come back filled with the accumulated chord lengths 0, 1, 2.
    ASSERT_TRUE(gk_cubic_fit_open(fit.data(), 5, 3, nullptr, 0, nullptr, 0, ctrl.data(), knots.data()));
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));
    for (const GK_POINT& p : ctrl)
        EXPECT_NEAR(p.y, 0.0, 1e-12);
}

TEST(OpenFit, RefusesDegenerateInput)
{
    const Points doubled{{0, 0}, {1, 1}, {1, 1}, {2, 0}};
    // Wrapping each result in a Curve means that a fit which wrongly succeeds is still freed.
    EXPECT_FALSE(Curve(gk_spline_new_fit(doubled.data(), 4, 0)));
    EXPECT_FALSE(Curve(gk_spline_new_fit(doubled.data(), 4, 3)));
    EXPECT_FALSE(Curve(gk_spline_new_fit(kWavy.data(), 6, 5)));
    EXPECT_FALSE(Curve(gk_spline_new_fit(kWavy.data(), 1, 0)));
    // A direction condition without a vector.
    EXPECT_FALSE(Curve(gk_spline_new_fit_tangents(kWavy.data(), 6, 0, nullptr, 2, nullptr, 0)));
}

TEST(OpenFit, SuppliedKnotsAreUsedUnchanged)
{
    const Points fit{{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    // The fit parameters are knots[3] to knots[6], here 0, 0.5, 2 and 3, spaced unevenly so that
    // recomputed knots would show up as a difference.
    std::vector<double> knots{0, 0, 0, 0, 0.5, 2, 3, 3, 3, 3};
    const std::vector<double> supplied = knots;
    std::vector<GK_POINT> ctrl(6);
    ASSERT_TRUE(gk_cubic_fit_open(fit.data(), 6, 4, nullptr, 0, nullptr, 0, ctrl.data(), knots.data()));
    EXPECT_EQ(knots, supplied);
    // Non-rising fit parameters are refused.
    std::vector<double> flat{0, 0, 0, 0, 1, 1, 3, 3, 3, 3};
    // Here knots[4] and knots[5] are both 1, which would put two different points at one
    // parameter.
    EXPECT_FALSE(gk_cubic_fit_open(fit.data(), 6, 4, nullptr, 0, nullptr, 0, ctrl.data(), flat.data()));
}

TEST(Parabola, DerivativeOfAKnownParabola)
{
    // y = x^2 sampled at x = 1, 2, 4 with parameter = x: derivative (1, 2) at x = 1.
    const GK_POINT a{1, 1}, b{2, 4}, c{4, 16};
    GK_POINT d;
    ASSERT_TRUE(gk_parabola_derivative(&a, &b, &c, 1, 2, 4, &d));
    expect_near(d, GK_POINT{1, 2});
    // Two samples at the same parameter 1 do not determine a parabola.
    EXPECT_FALSE(gk_parabola_derivative(&a, &b, &c, 1, 1, 4, &d));
}

class ClosedFit : public ::testing::TestWithParam<int> {};

TEST_P(ClosedFit, ReturnsSmoothlyToTheFirstPoint)
{
    const Points square{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const Points irregular{{0, 0}, {4, -1}, {6, 2}, {3, 5}, {-1, 3}};
    for (const Points* fit : {&square, &irregular}) {
        Curve c(gk_spline_new_interpolated(fit->data(), static_cast<int32_t>(fit->size()), GetParam()));
        expect_interpolates(c, *fit);
        const GK_NURBS* n = nurbs(c);
        // Closing the curve takes three extra control points. The square gives n = 7, with its
        // points at knots[3] to knots[6] and the return to the first point at knots[7].
        EXPECT_EQ(n->n, static_cast<int32_t>(fit->size()) + 3);
        const auto s = derivs_at(c, n->knots[3], 2);
        const auto e = derivs_at(c, n->knots[n->n], 2);
        expect_near(e[0], (*fit)[0]);
        // Equal first and second derivatives at both ends make the seam as smooth as an inner knot
        // of a cubic. The tolerance widens with the order of the derivative.
        expect_near(s[1], e[1], 1e-8);
        expect_near(s[2], e[2], 1e-7);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ClosedFit, ::testing::Values(0, 1, 2, 3));

TEST(ClosedFit, CircleFitStaysNearTheCircle)
{
    const Points square{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    Curve c(gk_spline_new_interpolated(square.data(), 4, 0));
    ASSERT_TRUE(c);
    for (double t = c->start.t; t <= c->end.t; t += 0.125) {
        const GK_POINT p = derivs_at(c, t, 0)[0];
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 0.05);
    }
}

TEST(ClosedFit, RefusesTooFewPointsAndUnknownTypes)
{
    const Points two{{0, 0}, {1, 0}};
    EXPECT_FALSE(Curve(gk_spline_new_interpolated(two.data(), 2, 0)));
    EXPECT_FALSE(Curve(gk_spline_new_interpolated(kWavy.data(), 6, 4)));
}

// A x = b with a known x, solved back.
TEST(BandSolvers, TridiagonalAndCyclicRecoverKnownSolutions)
{
    const int rows = 6;
    const std::vector<double> lower{0.7, 1, -0.5, 0.25, 1, 0.5};
    const std::vector<double> diag{4, 5, 4, 6, 5, 4};
    const std::vector<double> upper{1, -1, 0.5, 1, 0.75, 0.3};
    const std::vector<double> x{1, -2, 3, 0.5, -1, 2};
    // Row i uses lower[i] for x[i - 1] and upper[i] for x[i + 1]. lower[0] and upper[rows - 1] are
    // the wrap-around corners and count only in the cyclic system: row 0 gives 4*1 + 1*(-2) = 2
    // plain, and 2 + 0.7*2 = 3.4 cyclic.
    auto product = [&](bool cyclic) {
        std::vector<double> b(rows);
        for (int i = 0; i < rows; ++i) {
            b[i] = diag[i] * x[i];
            if (i > 0)
                b[i] += lower[i] * x[i - 1];
            else if (cyclic)
                b[i] += lower[0] * x[rows - 1];
            if (i + 1 < rows)
                b[i] += upper[i] * x[i + 1];
            else if (cyclic)
                b[i] += upper[rows - 1] * x[0];
        }
        return b;
    };
    std::vector<double> out(rows);
    ASSERT_TRUE(gk_tridiagonal_solve(diag.data(), upper.data(), lower.data(), product(false).data(), rows, 1, out.data()));
    for (int i = 0; i < rows; ++i)
        EXPECT_NEAR(out[i], x[i], 1e-12);
    ASSERT_TRUE(gk_cyclic_solve(diag.data(), upper.data(), lower.data(), product(true).data(), rows, 1, out.data()));
    for (int i = 0; i < rows; ++i)
        EXPECT_NEAR(out[i], x[i], 1e-12);

    // This matrix is still invertible, so the refusal comes from the zero leading pivot alone: the
    // solver is expected not to exchange rows.
    const std::vector<double> zero_pivot{0, 5, 4, 6, 5, 4};
    EXPECT_FALSE(gk_tridiagonal_solve(zero_pivot.data(), upper.data(), lower.data(), x.data(), rows, 1, out.data()));
    // With two rows the previous and the next unknown are the same one, so the corners would fall
    // on the off-diagonal entries.
    EXPECT_FALSE(gk_cyclic_solve(diag.data(), upper.data(), lower.data(), x.data(), 2, 1, out.data()));
}

}  // namespace
