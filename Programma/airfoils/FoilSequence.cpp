/*
 * Holds an airfoil contour as points with splines over arc length and searches it for the leading
 * edge, the point of smallest x and the point opposite a given one. Points go in through Add, then
 * Spline fills s, xp and yp, which the evaluators and searches read; a point added later needs
 * Spline again. Each search starts from a guess based on the points, refines it by Newton steps
 * and falls back to that guess when the steps do not converge.
 */
#include "airfoils/FoilSequence.h"

#include "airfoils/FoilSplines.h"
#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeadingEdgeIterations = 50;
constexpr int kOppositeIterations = 12;
// Newton steps below this part of the total arc length have converged.
constexpr double kConvergedStepRatio = 1e-5;
constexpr double kLeadingEdgeStepRatio = 0.02;
constexpr double kMinXStepRatio = 0.01;
constexpr double kCornerTol = 1e-6;

double Clamp(double step, double limit) { return std::clamp(step, -limit, limit); }

} // namespace

// The extra element makes index capacity valid, since points run from 1 to capacity.
CFoilSequence::CFoilSequence(int capacity)
    : x(capacity + 1), y(capacity + 1), xp(capacity + 1), yp(capacity + 1), s(capacity + 1), m_capacity(capacity)
{
}

bool CFoilSequence::Add(double px, double py)
{
    if (n >= m_capacity)
        return false;
    ++n;
    x[n] = px;
    y[n] = py;
    return true;
}

void CFoilSequence::ArcLength()
{
    ::ArcLength(x.data(), y.data(), s.data(), n);
}

bool CFoilSequence::Spline()
{
    ArcLength();
    // Both splines share s, so an interval without length already fails on x, and yp then keeps
    // its old values.
    return SplineSegments(x.data(), xp.data(), s.data(), n) && SplineSegments(y.data(), yp.data(), s.data(), n);
}

double CFoilSequence::X(double t) const { return SplineEval(t, x.data(), xp.data(), s.data(), n); }
double CFoilSequence::Y(double t) const { return SplineEval(t, y.data(), yp.data(), s.data(), n); }
double CFoilSequence::Dx(double t) const { return SplineDeriv(t, x.data(), xp.data(), s.data(), n); }
double CFoilSequence::Dy(double t) const { return SplineDeriv(t, y.data(), yp.data(), s.data(), n); }
double CFoilSequence::Ddx(double t) const { return SplineDeriv2(t, x.data(), xp.data(), s.data(), n); }
double CFoilSequence::Ddy(double t) const { return SplineDeriv2(t, y.data(), yp.data(), s.data(), n); }

double CFoilSequence::Curvature(double t) const
{
    return ::Curvature(t, x.data(), xp.data(), y.data(), yp.data(), s.data(), n);
}

double CFoilSequence::FindLeadingEdge() const
{
    if (n < 4)
        return n >= 1 ? s[(n + 1) / 2] : 0.0;
    const double xte = TrailingX();
    const double yte = TrailingY();
    int i = 3;
    for (; i <= n - 2; ++i) {
        // The product turns negative where the contour starts back towards the trailing edge. With
        // that at (1, 0), the point (0, 0) and its successor (0.1, -0.05) give -1 * 0.1 = -0.1, so
        // the scan stops at (0, 0).
        const double dot = (x[i] - xte) * (x[i + 1] - x[i]) + (y[i] - yte) * (y[i + 1] - y[i]);
        if (dot < 0.0)
            break;
    }
    i = std::min(i, n - 1);
    const double guess = s[i];
    // A repeated arc length is a corner: the tangent jumps there, so Newton has no smooth function
    // to work on.
    if (ExactlyEqual(s[i], s[i - 1]))
        return guess;
    const double tolerance = kConvergedStepRatio * TotalLength();
    double sle = guess;
    for (int iter = 0; iter < kLeadingEdgeIterations; ++iter) {
        const double chordX = X(sle) - xte;
        const double chordY = Y(sle) - yte;
        const double dx = Dx(sle);
        const double dy = Dy(sle);
        // This is the derivative of half the squared distance to the trailing edge, zero where
        // tangent and chord are perpendicular; slope is its own derivative.
        const double res = chordX * dx + chordY * dy;
        const double slope = dx * dx + dy * dy + chordX * Ddx(sle) + chordY * Ddy(sle);
        if (ExactlyEqual(slope, 0.0) || !std::isfinite(slope))
            return guess;
        const double step = Clamp(-res / slope, kLeadingEdgeStepRatio * std::fabs(chordX + chordY));
        sle += step;
        if (std::fabs(step) < tolerance)
            return sle;
    }
    return guess;
}

double CFoilSequence::FindMinXPoint() const
{
    if (n < 4)
        return n >= 1 ? s[(n + 1) / 2] : 0.0;
    int i = 3;
    for (; i <= n - 2; ++i) {
        if (x[i + 1] - x[i] > 0.0)
            break;
    }
    i = std::min(i, n - 1);
    const double guess = s[i];
    if (std::fabs(s[i] - s[i - 1]) < kCornerTol)
        return guess;
    const double length = std::fabs(TotalLength());
    double sle = guess;
    for (int iter = 0; iter < kLeadingEdgeIterations; ++iter) {
        // Newton solves dx/ds = 0 here, so the second derivative is the divisor.
        const double curvature = Ddx(sle);
        if (ExactlyEqual(curvature, 0.0))
            return guess;
        const double step = Clamp(-Dx(sle) / curvature, kMinXStepRatio * length);
        sle += step;
        if (std::fabs(step) < kConvergedStepRatio * length)
            return sle;
    }
    return guess;
}

double CFoilSequence::FindOppositePoint(double si, double sle) const
{
    const double xle = X(sle);
    const double yle = Y(sle);
    const double chord = std::hypot(TrailingX() - xle, TrailingY() - yle);
    if (chord < kLengthTolMm)
        return sle;
    const double dxc = (TrailingX() - xle) / chord;
    const double dyc = (TrailingY() - yle) / chord;
    const int near = si < sle ? 1 : n;
    const int far = si < sle ? n : 1;
    if (ExactlyEqual(s[near], sle))
        return sle;
    // The guess lies at the same share of the other surface's arc. With s[1] = 0, sle = 1, s[n] =
    // 2.1 and si = 0.4, the fraction is -0.6 / -1 = 0.6 and the guess 1 + 0.6 * 1.1 = 1.66.
    const double fraction = (si - sle) / (s[near] - sle);
    const double guess = sle + fraction * (s[far] - sle);
    if (std::fabs(fraction) <= kConvergedStepRatio)
        return sle;
    const double along = (X(si) - xle) * dxc + (Y(si) - yle) * dyc;
    const double tolerance = kConvergedStepRatio * TotalLength();
    double sopp = guess;
    for (int iter = 0; iter < kOppositeIterations; ++iter) {
        double px = 0.0, py = 0.0, dx = 0.0, dy = 0.0;
        int hint = 2;
        SplineEvalDeriv(sopp, x.data(), xp.data(), s.data(), n, px, dx, hint);
        // The x call left its interval in hint, so y at the same sopp needs no search.
        SplineEvalDeriv(sopp, y.data(), yp.data(), s.data(), n, py, dy, hint);
        const double res = (px - xle) * dxc + (py - yle) * dyc - along;
        if (std::fabs(res) < tolerance)
            return sopp;
        const double slope = dx * dxc + dy * dyc;
        if (ExactlyEqual(slope, 0.0))
            return guess;
        const double step = -res / slope;
        sopp += step;
        if (std::fabs(step) < tolerance)
            return sopp;
    }
    return guess;
}
