#pragma once
// Random splines and an independent evaluator (Cox-de Boor basis sums and
// the quotient rule) for the NURBS tests.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geomlib/gk_types.h"

namespace gk_test {

struct Spline {
    int n = 0;
    int order = 0;
    std::vector<double> points;  // homogeneous triples
    std::vector<double> knots;

    GK_NURBS view()
    {
        GK_NURBS r{};
        r.points = points.data();
        r.knots = knots.data();
        r.side = nullptr;
        r.offset = 0.0;
        r.n = n;
        r.order = order;
        r.side_count = -1;
        return r;
    }
    double t0() const { return knots[order - 1]; }
    double t1() const { return knots[n]; }
};

// Clamped spline of the given order with random interior knots (some
// repeated) and, when rational, random weights.
inline Spline random_spline(std::mt19937& rng, int order, bool rational)
{
    std::uniform_real_distribution<double> coord(-10.0, 10.0);
    std::uniform_real_distribution<double> weight(0.4, 2.5);
    std::uniform_int_distribution<int> count(order, order + 5);
    Spline s;
    s.order = order;
    s.n = count(rng);
    std::vector<double> interior;
    std::uniform_real_distribution<double> knot(0.0, 4.0);
    for (int i = 0; i < s.n - order; ++i) {
        if (!interior.empty() && i % 3 == 2 && order > 2)
            interior.push_back(interior.back());  // a double knot
        else
            interior.push_back(knot(rng));
    }
    interior.resize(s.n - order);
    std::sort(interior.begin(), interior.end());
    for (int i = 0; i < order; ++i)
        s.knots.push_back(0.0);
    s.knots.insert(s.knots.end(), interior.begin(), interior.end());
    for (int i = 0; i < order; ++i)
        s.knots.push_back(4.0);
    for (int i = 0; i < s.n; ++i) {
        const double w = rational ? weight(rng) : 1.0;
        s.points.push_back(coord(rng) * w);
        s.points.push_back(coord(rng) * w);
        s.points.push_back(w);
    }
    return s;
}

// k-th derivative of the basis function N(i, p) at t (half-open intervals).
inline double basis(const std::vector<double>& u, int i, int p, double t, int k)
{
    if (p == 0)
        return k == 0 && u[i] <= t && t < u[i + 1] ? 1.0 : 0.0;
    double r = 0.0;
    const double a = u[i + p] - u[i];
    const double b = u[i + p + 1] - u[i + 1];
    if (k == 0) {
        if (a > 0.0)
            r += (t - u[i]) / a * basis(u, i, p - 1, t, 0);
        if (b > 0.0)
            r += (u[i + p + 1] - t) / b * basis(u, i + 1, p - 1, t, 0);
        return r;
    }
    if (a > 0.0)
        r += p / a * basis(u, i, p - 1, t, k - 1);
    if (b > 0.0)
        r -= p / b * basis(u, i + 1, p - 1, t, k - 1);
    return r;
}

// Cartesian point and derivatives 0..k (k <= 3) by basis sums and the
// quotient rule; t must lie inside the knot range, below its end.
inline std::vector<GK_POINT> reference_derivs(const Spline& s, double t, int k)
{
    std::vector<double> X(k + 1), Y(k + 1), W(k + 1);
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i < s.n; ++i) {
            const double b = basis(s.knots, i, s.order - 1, t, j);
            X[j] += b * s.points[3 * i];
            Y[j] += b * s.points[3 * i + 1];
            W[j] += b * s.points[3 * i + 2];
        }
    std::vector<GK_POINT> c(k + 1);
    auto at = [&](const std::vector<double>& A, int j) {
        // (A - sum C(j, i) W^(j-i) c_i) / W, written out per order
        double v = A[j];
        const double binom[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
        for (int i = 0; i < j; ++i)
            v -= binom[j][i] * W[j - i] * (&A == &X ? c[i].x : c[i].y);
        return v / W[0];
    };
    for (int j = 0; j <= k; ++j) {
        c[j].x = at(X, j);
        c[j].y = at(Y, j);
    }
    return c;
}

inline double dist(const GK_POINT& a, const GK_POINT& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace gk_test
