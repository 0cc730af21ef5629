/*
 * Builds and evaluates cubic splines given by values and derivatives at increasing arc lengths.
 * SplineSegments cuts the points at corners and has Splind set up a tridiagonal system for each
 * run, which SolveTridiagonal solves for the derivatives. The evaluators find the interval holding
 * t, turn it into a Piece and apply the local formulas, dividing by the interval length to get
 * back to arc length. SortAndThin stands apart and only prepares point lists.
 */
#include "airfoils/FoilSplines.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kCornerGap = 1e-10;
// A tangent shorter than this part of its interval counts as that long.
constexpr double kMinTangentRatio = 0.001;

// The interval i-1, i of s holding t; the first and last take what lies
// beyond the ends.
int FindInterval(double t, const double* s, int n)
{
    // Bisection keeps s[low] <= t < s[high] for t inside the range. A t equal to a knot goes to
    // the interval after it: with s = 0, 1, 1, 2 and t = 1 the result is 4, so a corner is
    // evaluated on its far side and its empty interval is passed over.
    int low = 1;
    int high = n;
    while (high - low > 1) {
        const int mid = (high + low) / 2;
        if (t < s[mid])
            high = mid;
        else
            low = mid;
    }
    return high;
}

// The cubic Hermite pieces of one interval, in the local parameter u in 0..1.
struct Piece {
    double u = 0.0;
    double ds = 0.0;
    double v0 = 0.0;
    double v1 = 0.0;
    // How far each end's derivative, times ds, differs from the straight rise v1 - v0; both are
    // zero on a straight line.
    double c1 = 0.0;
    double c2 = 0.0;
};

// The hint's interval or the next one when it holds t, else a search.
int FindIntervalFrom(double t, const double* s, int n, int hint)
{
    // This must agree with FindInterval: closed below, open above and unbounded at both ends, or
    // the same t could give different sides of a corner with and without a hint.
    const auto holds = [&](int i) {
        return (i == 2 || s[i - 1] <= t) && (i == n || t < s[i]);
    };
    if (hint >= 2 && hint <= n && holds(hint))
        return hint;
    if (hint >= 2 && hint < n && holds(hint + 1))
        return hint + 1;
    return FindInterval(t, s, n);
}

Piece PieceOf(int i, double t, const double* v, const double* vp, const double* s)
{
    Piece p;
    p.ds = s[i] - s[i - 1];
    // An interval without length evaluates to its first value instead of dividing by zero.
    p.u = ExactlyEqual(p.ds, 0.0) ? 0.0 : (t - s[i - 1]) / p.ds;
    p.v0 = v[i - 1];
    p.v1 = v[i];
    p.c1 = p.ds * vp[i - 1] - p.v1 + p.v0;
    p.c2 = p.ds * vp[i] - p.v1 + p.v0;
    return p;
}

Piece PieceAt(double t, const double* v, const double* vp, const double* s, int n)
{
    return PieceOf(FindInterval(t, s, n), t, v, vp, s);
}

// Derivatives along the local parameter.
double LocalDeriv(const Piece& p)
{
    const double u = p.u;
    // At u = 0 this reduces to v1 - v0 + c1 = ds * vp[i - 1], so dividing by ds gives the stored
    // derivative back.
    return p.v1 - p.v0 + (1.0 - 4.0 * u + 3.0 * u * u) * p.c1 + u * (3.0 * u - 2.0) * p.c2;
}

double LocalDeriv2(const Piece& p)
{
    return (6.0 * p.u - 4.0) * p.c1 + (6.0 * p.u - 2.0) * p.c2;
}

double LocalValue(const Piece& p)
{
    const double u = p.u;
    return u * p.v1 + (1.0 - u) * p.v0 + (u - u * u) * ((1.0 - u) * p.c1 - u * p.c2);
}

double SafeDivide(double value, double divisor)
{
    return ExactlyEqual(divisor, 0.0) ? 0.0 : value / divisor;
}

} // namespace

void ArcLength(const double* x, const double* y, double* s, int n)
{
    if (n < 1)
        return;
    s[1] = 0.0;
    for (int i = 2; i <= n; ++i)
        s[i] = s[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
}

bool Splind(const double* v, double* vp, const double* s, int n, double startCondition, double endCondition)
{
    // The work arrays have a fixed size and the end conditions read two points, so both limits
    // must be checked first.
    if (n < 2 || n > kMaxSplinePoints)
        return false;
    std::array<double, kMaxSplinePoints + 1> lower{}, diag{}, upper{}, rhs{};
    for (int i = 2; i <= n - 1; ++i) {
        const double dsm = s[i] - s[i - 1];
        const double dsp = s[i + 1] - s[i];
        lower[i] = dsp;
        diag[i] = 2.0 * (dsm + dsp);
        upper[i] = dsm;
        // Each inner row makes the second derivative continuous at point i. For v = 0, 1, 4 at
        // unit spacing it reads vp[1] + 4 * vp[2] + vp[3] = 3 * (3 + 1) = 12, which the parabola's
        // derivatives 0, 2, 4 satisfy. Equal neighbouring arc lengths would divide by zero here,
        // hence the split in SplineSegments.
        rhs[i] = 3.0 * ((v[i + 1] - v[i]) * dsm / dsp + (v[i] - v[i - 1]) * dsp / dsm);
    }
    const double first = (v[2] - v[1]) / (s[2] - s[1]);
    const double last = (v[n] - v[n - 1]) / (s[n] - s[n - 1]);
    // This is 998, one inside the special values, so a prescribed end derivative has to lie
    // strictly between -998 and 998.
    const double free = -kZeroThirdDerivative - 1.0;
    if (startCondition >= free) {
        diag[1] = 2.0;
        upper[1] = 1.0;
        rhs[1] = 3.0 * first;
    } else if (startCondition <= -free) {
        diag[1] = 1.0;
        upper[1] = 1.0;
        rhs[1] = 2.0 * first;
    } else {
        diag[1] = 1.0;
        upper[1] = 0.0;
        rhs[1] = startCondition;
    }
    if (endCondition >= free) {
        lower[n] = 1.0;
        diag[n] = 2.0;
        rhs[n] = 3.0 * last;
    } else if (endCondition <= -free) {
        lower[n] = 1.0;
        diag[n] = 1.0;
        rhs[n] = 2.0 * last;
    } else {
        diag[n] = 1.0;
        lower[n] = 0.0;
        rhs[n] = endCondition;
    }
    // With two points both end rows would read vp[1] + vp[2] = 2 * slope, a singular system. The
    // replaced last row makes both derivatives equal the slope, a straight line.
    if (n == 2 && startCondition <= -free && endCondition <= -free) {
        lower[n] = 1.0;
        diag[n] = 2.0;
        rhs[n] = 3.0 * last;
    }
    SolveTridiagonal(diag.data(), lower.data(), upper.data(), rhs.data(), n);
    std::copy(rhs.begin() + 1, rhs.begin() + n + 1, vp + 1);
    return true;
}

bool SplineSegments(const double* v, double* vp, const double* s, int n)
{
    if (n < 2 || ExactlyEqual(s[1], s[2]) || ExactlyEqual(s[n], s[n - 1]))
        return false;
    int start = 1;
    bool ok = true;
    // The last interval was checked above, so the scan can stop at n - 2. For s = 0, 1, 2, 2, 3, 4
    // the runs are points 1 to 3 and 4 to 6, and the corner gets one derivative for each side.
    for (int i = 2; i <= n - 2; ++i) {
        if (ExactlyEqual(s[i], s[i + 1])) {
            // Splind stands before ok so that later runs are still splined after a failure. Three
            // equal arc lengths leave a run of one point, which Splind refuses.
            ok = Splind(v + start - 1, vp + start - 1, s + start - 1, i - start + 1, kZeroThirdDerivative,
                        kZeroThirdDerivative) && ok;
            start = i + 1;
        }
    }
    return Splind(v + start - 1, vp + start - 1, s + start - 1, n - start + 1, kZeroThirdDerivative,
                  kZeroThirdDerivative) && ok;
}

void SplineAveraged(const double* v, double* vp, const double* s, int n)
{
    bool atStart = true;
    double previous = 0.0;
    for (int i = 1; i <= n - 1; ++i) {
        const double ds = s[i + 1] - s[i];
        // At a corner the first point keeps the slope before it and the second takes the slope
        // after it, so nothing is averaged across.
        if (std::fabs(ds) < kCornerGap) {
            vp[i] = previous;
            atStart = true;
            continue;
        }
        const double slope = (v[i + 1] - v[i]) / ds;
        vp[i] = atStart ? slope : 0.5 * (previous + slope);
        atStart = false;
        previous = slope;
    }
    if (n >= 1)
        vp[n] = previous;
}

double SplineEval(double t, const double* v, const double* vp, const double* s, int n)
{
    if (n < 2)
        return n == 1 ? v[1] : 0.0;
    return LocalValue(PieceAt(t, v, vp, s, n));
}

void SplineEvalDeriv(double t, const double* v, const double* vp, const double* s, int n, double& value,
                     double& deriv, int& hint)
{
    if (n < 2) {
        value = n == 1 ? v[1] : 0.0;
        deriv = 0.0;
        return;
    }
    hint = FindIntervalFrom(t, s, n, hint);
    const Piece p = PieceOf(hint, t, v, vp, s);
    value = LocalValue(p);
    deriv = SafeDivide(LocalDeriv(p), p.ds);
}

double SplineDeriv(double t, const double* v, const double* vp, const double* s, int n)
{
    if (n < 2)
        return 0.0;
    const Piece p = PieceAt(t, v, vp, s, n);
    return SafeDivide(LocalDeriv(p), p.ds);
}

double SplineDeriv2(double t, const double* v, const double* vp, const double* s, int n)
{
    if (n < 2)
        return 0.0;
    const Piece p = PieceAt(t, v, vp, s, n);
    return SafeDivide(LocalDeriv2(p), p.ds * p.ds);
}

double Curvature(double t, const double* x, const double* xp, const double* y, const double* yp, const double* s,
                 int n)
{
    if (n < 2)
        return 0.0;
    const Piece px = PieceAt(t, x, xp, s, n);
    const Piece py = PieceAt(t, y, yp, s, n);
    const double xd = LocalDeriv(px);
    const double yd = LocalDeriv(py);
    // Curvature does not depend on the parameter, so the local derivatives serve without dividing
    // by ds. The lower bound keeps the cube from vanishing where the tangent does.
    const double q = std::max(std::hypot(xd, yd), kMinTangentRatio * px.ds);
    return SafeDivide(xd * LocalDeriv2(py) - yd * LocalDeriv2(px), q * q * q);
}

// lower[k] multiplies unknown k - 1 and upper[k] unknown k + 1, so lower[1] and upper[n] are not
// read. The first loop eliminates downwards, the second substitutes back from n.
void SolveTridiagonal(double* diag, const double* lower, double* upper, double* rhs, int n)
{
    for (int k = 2; k <= n; ++k) {
        upper[k - 1] = SafeDivide(upper[k - 1], diag[k - 1]);
        rhs[k - 1] = SafeDivide(rhs[k - 1], diag[k - 1]);
        diag[k] -= lower[k] * upper[k - 1];
        rhs[k] -= lower[k] * rhs[k - 1];
    }
    rhs[n] = SafeDivide(rhs[n], diag[n]);
    for (int k = n - 1; k >= 1; --k)
        rhs[k] -= upper[k] * rhs[k + 1];
}

int SortAndThin(double tolerance, int n, double* x, double* y)
{
    // A stable insertion sort: the order the exchange passes would give.
    for (int i = 2; i <= n; ++i) {
        const double xi = x[i];
        const double yi = y[i];
        int j = i - 1;
        // The strict comparison leaves points of equal x in their given order.
        for (; j >= 1 && xi < x[j]; --j) {
            x[j + 1] = x[j];
            y[j + 1] = y[j];
        }
        x[j + 1] = xi;
        y[j + 1] = yi;
    }
    for (bool removed = true; removed;) {
        removed = false;
        int kept = 1;
        for (int i = 2; i <= n; ++i) {
            // The distance is taken to the last point kept, not the last one seen. With tolerance
            // 0.1 and x = 0, 0.05, 0.12 at equal y, 0.05 goes and 0.12 stays.
            const double dx = x[i] - x[kept];
            const double dy = y[i] - y[kept];
            if (dx * dx + dy * dy < tolerance * tolerance) {
                removed = true;
                continue;
            }
            ++kept;
            x[kept] = x[i];
            y[kept] = y[i];
        }
        // kept starts at 1, so an empty list needs the minimum to stay at 0.
        n = std::min(n, kept);
    }
    return n;
}
