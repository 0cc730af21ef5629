#pragma once

// Cubic splines over arc length for the airfoil design routines. Every array
// is 1-based: pass a pointer one before the first value, so that v[1] is the
// first. Arc lengths increase; a repeated arc length marks a corner.

inline constexpr int kMaxSplinePoints = 600;
// End conditions of Splind: at least this much is a zero second derivative,
// at most its negative a zero third derivative, anything between the
// derivative itself.
inline constexpr double kZeroSecondDerivative = 999.0;
inline constexpr double kZeroThirdDerivative = -999.0;

// s[1] = 0, then the running sum of the distances between points.
void ArcLength(const double* x, const double* y, double* s, int n);

// Derivatives dv/ds through the n points; false (derivatives untouched) for
// fewer than 2 or more than kMaxSplinePoints points.
bool Splind(const double* v, double* vp, const double* s, int n, double startCondition, double endCondition);

// Splines each run between corners separately with free ends; false when the
// first or the last interval has no length.
bool SplineSegments(const double* v, double* vp, const double* s, int n);

// Each derivative the mean of the slopes on both sides (one-sided at the ends
// and after a corner).
void SplineAveraged(const double* v, double* vp, const double* s, int n);

double SplineEval(double t, const double* v, const double* vp, const double* s, int n);
double SplineDeriv(double t, const double* v, const double* vp, const double* s, int n);
double SplineDeriv2(double t, const double* v, const double* vp, const double* s, int n);
// SplineEval and SplineDeriv at once, finding the interval once. The hint
// (an interval end, 2 to n) is tried first and left at the interval found, so
// that walking t upwards costs no search.
void SplineEvalDeriv(double t, const double* v, const double* vp, const double* s, int n, double& value,
                     double& deriv, int& hint);

// Signed curvature of the curve (x(s), y(s)) at t.
double Curvature(double t, const double* x, const double* xp, const double* y, const double* yp, const double* s,
                 int n);

// Solves the tridiagonal system (lower, diag, upper) in place into rhs; diag
// and upper are overwritten. No pivoting.
void SolveTridiagonal(double* diag, const double* lower, double* upper, double* rhs, int n);

// Sorts the pairs by increasing x and drops every point closer than the
// tolerance to its predecessor; returns the new count.
int SortAndThin(double tolerance, int n, double* x, double* y);
