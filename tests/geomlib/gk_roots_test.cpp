/*
 * Checks the polynomial root finders: closed forms for linear and quadratic equations in power
 * form, the quadratic in Bernstein form, and the isolator that works on Bernstein coefficients of
 * higher degree. Many inputs are built backwards from chosen roots, so the expected positions and
 * multiplicities are known beforehand. Isolator results pass through a helper that turns the
 * library's list into plain values, which the tests compare in ascending order of position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_roots.h"

namespace {

// One isolator result. A positive kind is the multiplicity of a root at t0; a negative one marks a
// whole stretch from t0 to t1 on which the polynomial vanishes.
struct Found {
    double t0;
    double t1;
    int kind;
};

// Runs the isolator and returns what it appended (the list is freed).
std::vector<Found> isolate(const std::vector<double>& c, int* count = nullptr)
{
    GK_LIST* list = gk_list_new();
    // The isolator takes the number of coefficients, which is the degree plus one. Its return
    // value is handed out separately because it need not equal the length of the list.
    const int n = gk_bernstein_roots(c.data(), int(c.size()), list);
    if (count)
        *count = n;
    std::vector<Found> out;
    for (GK_NODE* node = list->first; node; node = node->next) {
        const auto* r = static_cast<const GK_ROOT*>(node->data);
        // Copied by value, since the records are released together with the list below.
        out.push_back({r->t0, r->t1, r->kind});
    }
    gk_list_free(list, gk_mem_free);
    return out;
}

// Bernstein coefficients of degree `degree` of prod (t - r) (times `scale`).
std::vector<double> bernstein_of_roots(const std::vector<double>& roots, int degree,
                                       double scale = 1.0)
{
    std::vector<double> power{scale};  // power-form coefficients, lowest first
    for (double r : roots) {
        // Multiplies by (t - r): each coefficient moves up one power and also stays in place times
        // -r. For roots 0.25 and 2, {1} becomes {-0.25, 1} and then {0.5, -2.25, 1}.
        std::vector<double> next(power.size() + 1, 0.0);
        for (size_t i = 0; i < power.size(); ++i) {
            next[i + 1] += power[i];
            next[i] -= r * power[i];
        }
        power = next;
    }
    // Zero high powers raise the formal degree without changing the polynomial. The degree must be
    // no less than the number of roots, or the resize would cut off leading coefficients.
    power.resize(degree + 1, 0.0);
    auto binom = [](int n, int k) {
        double c = 1.0;
        // After step i the product equals C(n, i + 1), so each division comes out whole.
        for (int i = 0; i < k; ++i)
            c = c * (n - i) / (i + 1);
        return c;
    };
    std::vector<double> b(degree + 1, 0.0);
    // Power to Bernstein form: b[i] is the sum over j <= i of C(i, j) / C(degree, j) * power[j].
    // {0.5, -2.25, 1} at degree 2 gives 0.5, 0.5 - 1.125 = -0.625 and 0.5 - 2.25 + 1 = -0.75, the
    // last being the value at t = 1.
    for (int i = 0; i <= degree; ++i)
        for (int j = 0; j <= i; ++j)
            b[i] += binom(i, j) / binom(degree, j) * power[j];
    return b;
}

}  // namespace

TEST(GkSolveQuadratic, ClosedFormCases)
{
    struct Case {
        double a, b, c;
        int result;
        std::vector<double> roots;
        std::vector<int> mults;
    };
    // The result counts distinct roots, so a double root gives 1 with multiplicity 2; -1 means
    // that every t is a solution. With a = 0 the equation falls back to the linear one.
    const Case cases[] = {
        {1, 0, -1, 2, {-1, 1}, {1, 1}},
        {1, -2, 1, 1, {1}, {2}},
        {0, 0, 0, -1, {}, {}},
        {1, 0, 1, 0, {}, {}},
        {1, 0, 0, 1, {0}, {2}},
        {0, 2, -1, 1, {0.5}, {1}},
        {2, -1, -6, 2, {-1.5, 2}, {1, 1}},       // (2t + 3)(t - 2)
        {-1, 5, -6, 2, {2, 3}, {1, 1}},          // -(t - 2)(t - 3)
        {1e-3, -2e-3, 1e-3, 1, {1}, {2}},        // scaled double root
    };
    for (const Case& c : cases) {
        double roots[2] = {0, 0};
        // Starting from -7 shows that the solver really writes the multiplicities, including the 0
        // expected in the first slot when there is no root to report.
        int32_t mults[2] = {-7, -7};
        EXPECT_EQ(gk_solve_quadratic(c.a, c.b, c.c, roots, mults), c.result)
            << c.a << " " << c.b << " " << c.c;
        for (size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_NEAR(roots[i], c.roots[i], 1e-12);
            EXPECT_EQ(mults[i], c.mults[i]);
        }
        if (c.result <= 0) {
            EXPECT_EQ(mults[0], 0);
        }
    }
}

TEST(GkSolveLinear, RootNoneOrEverywhere)
{
    double r = 0.0;
    // The multiplicity pointer may be null.
    EXPECT_EQ(gk_solve_linear(2.0, -1.0, &r, nullptr), 1);
    EXPECT_DOUBLE_EQ(r, 0.5);
    EXPECT_EQ(gk_solve_linear(0.0, 1.0, &r, nullptr), 0);
    EXPECT_EQ(gk_solve_linear(0.0, 0.0, &r, nullptr), -1);
}

TEST(GkBernsteinQuadratic, RootsAtTheEnds)
{
    struct Case {
        double c0, c1, c2;
        int result;
        std::vector<double> roots;
        std::vector<int> mults;
    };
    const Case cases[] = {
        {0, 1, 0, 2, {0, 1}, {1, 1}},          // 2t(1 - t)
        {1, 0, 0, 1, {1}, {2}},                // (1 - t)^2
        {0, 0, 1, 1, {0}, {2}},                // t^2
        {1, 0.5, 0, 1, {1}, {1}},              // 1 - t: c0 - 2 c1 = 0
    };
    for (const Case& c : cases) {
        double roots[2];
        int32_t mults[2];
        // ASSERT stops here on a wrong count, because the arrays start uninitialised and only the
        // reported entries may be read.
        ASSERT_EQ(gk_bernstein_quadratic_roots(c.c0, c.c1, c.c2, roots, mults), c.result);
        for (size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_NEAR(roots[i], c.roots[i], 1e-12);
            EXPECT_EQ(mults[i], c.mults[i]);
        }
    }
    // (t - 0.25)(t - 2) in Bernstein form: roots over all reals, ascending.
    const std::vector<double> b = bernstein_of_roots({0.25, 2.0}, 2);
    double roots[2];
    // The root at 2 is expected too: unlike the isolator, this function does not limit itself to
    // [0, 1].
    ASSERT_EQ(gk_bernstein_quadratic_roots(b[0], b[1], b[2], roots, nullptr), 2);
    EXPECT_NEAR(roots[0], 0.25, 1e-12);
    EXPECT_NEAR(roots[1], 2.0, 1e-12);
}

TEST(GkBernsteinRoots, EdgeCasesOfTheIsolator)
{
    // The cubic is 3t^2 - t^3: a double root at 0, and one at 3 that lies outside the interval and
    // must not appear.
    std::vector<Found> f = isolate({0, 0, 1, 2});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].t0, 0.0);
    EXPECT_EQ(f[0].kind, 2);

    int count = 0;
    // These are the coefficients of (t - 0.2)(t - 0.5)(t - 0.8).
    f = isolate({-0.08, 0.14, -0.14, 0.08}, &count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(f.size(), 3u);
    const double want[] = {0.2, 0.5, 0.8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f[i].t0, want[i], 1e-10);
        EXPECT_EQ(f[i].kind, 1);
    }

    // The zero polynomial yields a single entry that covers the whole interval.
    f = isolate({0, 0, 0, 0}, &count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].t0, 0.0);
    EXPECT_EQ(f[0].t1, 1.0);
    EXPECT_LT(f[0].kind, 0);

    // n = 2: a root outside [0, 1] is counted but not appended.
    f = isolate({1, 3}, &count);
    // The line is 1 + 2t, with its root at -0.5.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(f.empty());
}

// Every root of products of known linear factors, with its multiplicity,
// including double roots and roots at the interval ends.
TEST(GkBernsteinRoots, FindsRootsOfKnownFactors)
{
    struct Case {
        std::string name;
        std::vector<double> factors;  // roots of the linear factors, repeated for multiplicity
        int degree;                   // >= number of factors (degree elevation)
        std::vector<std::pair<double, int>> expect;  // roots in [0, 1]
    };
    const std::vector<Case> cases = {
        {"single", {0.3}, 1, {{0.3, 1}}},
        {"quadratic", {0.2, 0.9}, 2, {{0.2, 1}, {0.9, 1}}},
        {"cubic", {0.1, 0.45, 0.7}, 3, {{0.1, 1}, {0.45, 1}, {0.7, 1}}},
        {"ends", {0.0, 1.0, 0.5}, 3, {{0.0, 1}, {0.5, 1}, {1.0, 1}}},
        {"double inside", {0.3, 0.3, 0.7}, 3, {{0.3, 2}, {0.7, 1}}},
        {"double at start", {0.0, 0.0, 0.6, 0.8}, 4, {{0.0, 2}, {0.6, 1}, {0.8, 1}}},
        {"double at end", {1.0, 1.0, 0.25, 0.5}, 4, {{0.25, 1}, {0.5, 1}, {1.0, 2}}},
        {"outside ignored", {-0.5, 0.4, 1.7, 0.65}, 4, {{0.4, 1}, {0.65, 1}}},
        {"quintic", {0.05, 0.3, 0.55, 0.8, 0.95}, 5, {{0.05, 1}, {0.3, 1}, {0.55, 1}, {0.8, 1},
                                                     {0.95, 1}}},
        {"elevated", {0.35, 0.6}, 6, {{0.35, 1}, {0.6, 1}}},
        {"two doubles", {0.2, 0.2, 0.75, 0.75, 0.5}, 5, {{0.2, 2}, {0.5, 1}, {0.75, 2}}},
    };
    for (const Case& c : cases) {
        // A negative factor flips every coefficient's sign and changes their size, yet roots and
        // multiplicities must stay the same.
        for (double scale : {1.0, -3.0}) {
            const std::vector<double> b = bernstein_of_roots(c.factors, c.degree, scale);
            const std::vector<Found> f = isolate(b);
            std::string got;
            for (const Found& r : f)
                got += " " + std::to_string(r.t0) + "/" + std::to_string(r.kind);
            // Sizes must agree before the loop indexes both lists. The expected roots are written
            // in ascending order, whatever the order of the factors.
            ASSERT_EQ(f.size(), c.expect.size()) << c.name << " scale " << scale << ":" << got;
            for (size_t i = 0; i < f.size(); ++i) {
                // Values within the tolerance count as zero, so a multiple
                // root is only located to about the tolerance's square root.
                const double accuracy = c.expect[i].second == 1 ? 1e-9 : 2e-5;
                EXPECT_NEAR(f[i].t0, c.expect[i].first, accuracy) << c.name << " root " << i;
                EXPECT_EQ(f[i].kind, c.expect[i].second) << c.name << " root " << i;
            }
        }
    }
}

// The same factors through the closed form in power form.
TEST(GkSolveQuadratic, FindsRootsOfKnownFactors)
{
    const double pairs[][2] = {{-1, 2}, {0, 0}, {0.5, 0.5}, {-3, -3}, {0, 1}, {1e3, -2}};
    for (const auto& p : pairs) {
        double roots[2];
        int32_t mults[2];
        // Expands (t - p0)(t - p1); for {1e3, -2} that is t^2 - 998t - 2000.
        const int n = gk_solve_quadratic(1.0, -(p[0] + p[1]), p[0] * p[1], roots, mults);
        if (p[0] == p[1]) {
            ASSERT_EQ(n, 1);
            EXPECT_NEAR(roots[0], p[0], 1e-6);
            EXPECT_EQ(mults[0], 2);
        } else {
            ASSERT_EQ(n, 2);
            // Roots come back ascending, while a pair such as {1e3, -2} is listed the other way
            // round.
            EXPECT_NEAR(roots[0], std::min(p[0], p[1]), 1e-9 * std::max(1.0, std::fabs(p[0])));
            EXPECT_NEAR(roots[1], std::max(p[0], p[1]), 1e-9 * std::max(1.0, std::fabs(p[1])));
        }
    }
}

TEST(GkBernsteinRoots, VanishingStretchIsClassified)
{
    // t^4: the leading zero coefficients give the multiplicity at 0.
    std::vector<Found> f = isolate({0, 0, 0, 0, 1});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].kind, 4);  // a root of multiplicity 4 at 0

    GK_LIST* list = gk_list_new();
    // The add functions return true only for a new entry. The next two calls merge into this one,
    // leaving a single stretch from 0.2 to 0.6.
    EXPECT_TRUE(gk_root_list_add_interval(list, 0.2, 0.4));
    EXPECT_FALSE(gk_root_list_add(list, 0.4, 1));  // repeats the interval's end
    EXPECT_FALSE(gk_root_list_add_interval(list, 0.4, 0.6));  // extends it
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(static_cast<GK_ROOT*>(list->first->data)->t1, 0.6);
    // A polynomial positive on both sides of the stretch: it only touches.
    const double c[] = {1, 1, 1};
    // Equal Bernstein coefficients make the constant 1, so the sign is the same before 0.2 and
    // after 0.6.
    gk_root_interval_classify(c, 3, list->first);
    EXPECT_EQ(static_cast<GK_ROOT*>(list->first->data)->kind, GK_ROOT_TOUCHES);
    gk_list_free(list, gk_mem_free);
}

// Input-driven subdivision ends on every input: high multiplicities and
// noise-level sign changes finish with a bounded count.
TEST(GkBernsteinRoots, HardInputsTerminate)
{
    // At 0.01 from its root (t - 0.5)^5 is only 1e-10, so the position is checked just to 1e-2,
    // and up to five entries are accepted.
    const std::vector<double> fifth = bernstein_of_roots({0.5, 0.5, 0.5, 0.5, 0.5}, 5);
    int count = 0;
    std::vector<Found> f = isolate(fifth, &count);
    EXPECT_LE(f.size(), 5u);
    for (const Found& r : f)
        EXPECT_NEAR(r.t0, 0.5, 1e-2);

    // Signs alternate from -1e-9 to 3.3e-9, giving 23 sign changes in 24 coefficients, as many as
    // the degree allows roots. Whatever is reported must be strictly ascending, hence free of
    // duplicates.
    std::vector<double> noise(24);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = (i % 2 ? 1.0 : -1.0) * (1e-9 + 1e-10 * double(i));
    f = isolate(noise, &count);
    EXPECT_LE(int(f.size()), 23);
    for (size_t i = 1; i < f.size(); ++i)
        EXPECT_GT(f[i].t0, f[i - 1].t0);

    // Adding inf and -inf gives NaN, for which no comparison by size holds. Only the return itself
    // and the bound of the degree, 4, are checked.
    const double inf = std::numeric_limits<double>::infinity();
    f = isolate({-1, inf, -inf, 1, 2}, &count);
    EXPECT_LE(f.size(), 4u);
}
