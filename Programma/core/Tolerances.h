#pragma once

#include <algorithm>

// The program's fixed tolerances, each named by the quantity it bounds and its unit. Lengths are
// in the model's unit (millimetres; a drawing kept in another unit uses the same floors). They
// are floors under which a value counts as nothing, or two values as one; the precision the user
// works to is the drawing tolerance, which is passed to the code that needs it.

// --- Base tolerances ------------------------------------------------------------------------

// Two points closer are one point; a length, size or radius below it is none.
inline constexpr double kLengthTolMm = 1e-7;
// An enclosed area below it is none.
inline constexpr double kAreaTolMm2 = 1e-7;
// A bulge (the tangent of a quarter of the sweep) below it is a straight span.
inline constexpr double kBulgeTol = 1e-7;
// Scale factors, unit factors, width factors and weights that differ by less are equal.
inline constexpr double kFactorTol = 1e-7;

// The tolerance of a curve parameter: the step that moves a point along the curve by lengthTol
// where the curve runs lengthPerParam per parameter unit (an arc's radius for its angle).
constexpr double ParamTol(double lengthTol, double lengthPerParam)
{
    return lengthTol / std::max(lengthPerParam, lengthTol);
}

// Angles and sweeps that differ by less are equal: the parameter tolerance of the unit circle.
inline constexpr double kAngleTolRad = ParamTol(kLengthTolMm, 1.0);

// A drawing's tolerance until its document gives its own (the wing options' default): the
// chord error of approximations and the distance under which closure and sizes count as none.
inline constexpr double kDefaultDrawingTolMm = 0.02;

// --- Lengths of particular tests --------------------------------------------------------------

// A vector shorter has no direction to divide by (the curve library's unit scale).
inline constexpr double kDirectionLengthMm = 1e-12;
// Coordinates within it are zero (a point at the origin, a null vector).
inline constexpr double kZeroCoordinateMm = 1e-10;
// Points within it in both coordinates are the same sample of a curve.
inline constexpr double kSamplePointTolMm = 1e-8;
// A curve pieced together ends where it should when within it.
inline constexpr double kJoinPointTolMm = 1e-9;
// Consecutive points of a list within it in both coordinates are duplicates.
inline constexpr double kDuplicatePointTolMm = 1e-6;
// Segment intersections: shorter segments are points; an intersection this close to a segment's
// range lies on the segment.
inline constexpr double kSegmentTolMm = 1e-5;
inline constexpr double kSegmentRangeSlackMm = 1e-6;
// Boxes: a box whose sides are all within it of zero is empty; a point this far outside still
// lies in the box; an overlap this much negative still counts.
inline constexpr double kEmptyBoxTolMm = 1e-5;
inline constexpr double kBoxContainSlackMm = 1e-3;
inline constexpr double kBoxOverlapSlackMm = 1e-4;
// Tabulated profiles: an abscissa this close to a point's takes that point's value.
inline constexpr double kProfileLookupTolMm = 1e-3;
// A hatch family's repeat along its lines or spacing across them below it does not divide
// positions into periods.
inline constexpr double kPatternPeriodTolMm = 1e-6;

// --- Factors of particular tests --------------------------------------------------------------

// A view scale below it is no scale (the other axis's scale stands in).
inline constexpr double kViewScaleTol = 1e-8;
// Rational weights whose sum is below it cancel out.
inline constexpr double kWeightSumTol = 1e-12;
// A value is moved this far away from zero before it is rounded, so that a value stored as
// 0.4999999... of a step rounds like the 0.5 it stands for.
inline constexpr double kRoundingNudge = 1e-9;

// A deliberate exact comparison of reals (a sentinel, a value copied unchanged, a divisor that
// only zero breaks): the one place where == on reals is meant.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
#endif
constexpr bool ExactlyEqual(double a, double b)
{
    return a == b;
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
