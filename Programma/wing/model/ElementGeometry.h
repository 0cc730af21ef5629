#pragma once

#include "core/Point2D.h"

#include <cstdint>

class CPointArray;
class CTLXCurve;
class CTLXCurves;

// The empty base of the wing elements that cut into ribs, with the outline
// operations they build their sections with. A closed outline in standard
// orientation is a counter-clockwise polyline starting at its vertex of
// smallest x (or largest x when asked); split there it gives the upper chain
// first. Results are 1 for success and 0 for failure; a crossing "first"
// along a ray or line is the one nearest its point P, along a vertical line
// the lowest. Distances are compared with the wing tolerance.
class CElementGeometry
{
public:
    // A location on a curve: span and parameter along it.
    struct Location
    {
        int32_t span = 0;
        double param = 0.0;
    };

    virtual ~CElementGeometry() = default;

    static int NormalizeClosedOutline(CTLXCurve& source, CTLXCurve& destination,
                                      bool startAtLargestX);
    static int SplitClosedOutline(CTLXCurve& outline, CTLXCurve& first, CTLXCurve& second);
    static int TrimCurveToXRange(CTLXCurve& source, CTLXCurve& destination, double x0, double x1);
    static int TrimFirstChainToXRange(CTLXCurve& outline, CTLXCurve& destination, double x0,
                                      double x1);
    static int TrimSecondChainToXRange(CTLXCurve& outline, CTLXCurve& destination, double x0,
                                       double x1);
    static int TrimBetweenLines(CTLXCurve& outline, CTLXCurve& destination, const CPoint2D& p,
                                double startAngle, double endAngle, bool startAtLargestX);
    static int TrimBetweenSegments(CTLXCurve& outline, CTLXCurve& destination,
                                   const CPoint2D& a0, const CPoint2D& a1, const CPoint2D& b0,
                                   const CPoint2D& b1, bool startAtLargestX);

    // The curve divided into count equally spaced points, appended.
    static void AppendDivision(CTLXCurve& curve, int count, CPointArray& points);
    static int IntersectVertical(CTLXCurve& curve, double x, CPoint2D& out);
    static int LocateVerticalHit(CTLXCurve& curve, double x, Location& out);
    static int IntersectVerticalTwice(CTLXCurve& curve, double x, CPoint2D& upper,
                                      CPoint2D& lower);
    static int IntersectRayAtAngle(CTLXCurve& curve, const CPoint2D& p, double angle,
                                   CPoint2D& out);
    static int LocateLineHit(CTLXCurve& curve, const CPoint2D& p, double angle, Location& out);
    static int IntersectLineAtAngle(CTLXCurve& curve, const CPoint2D& p, double angle,
                                    CPoint2D& out);
    static int IntersectLineAtAngleEx(CTLXCurve& curve, const CPoint2D& p, double angle,
                                      CPoint2D& upper, CPoint2D& lower);
    // p in: the point; out: the crossing.
    static int IntersectLineAtAngleExtreme(CTLXCurve& curve, CPoint2D& p, double angle,
                                           bool highest);

    static int OffsetVerticalCrossings(CTLXCurve& outline, double x, double d, CPoint2D& upper,
                                       CPoint2D& lower, double& upperAngle, double& lowerAngle);
    static int OffsetVerticalCrossingsRetry(CTLXCurve& outline, double x, double d,
                                            CPoint2D& upper, CPoint2D& lower, double& upperAngle,
                                            double& lowerAngle, int firstAttempt);
    static int OffsetVerticalCrossing(CTLXCurve& polyline, double x, double d, CPoint2D& out,
                                      double& angle, bool otherSide);

    static int TangentAnglesAt(CTLXCurve& curve, const CPoint2D& a, const CPoint2D& b,
                               double& angleA, double& angleB);
    static int TangentAnglesOnCurves(const CTLXCurves& curves, const CPoint2D& a,
                                     const CPoint2D& b, double& angleA, double& angleB);
    static int TangentAngleAt(CTLXCurve& curve, const CPoint2D& point, double& angle,
                              bool keepDirection);

    static int OffsetCurve(CTLXCurve& polyline, CTLXCurve& destination, double distance);
    static int AddOffsetCopy(CTLXCurve& curve, CTLXCurves& list, double distance, int32_t owner,
                             int32_t key, bool clampStart, double clampHeight);
    static int ReverseUnlessIncreasingX(CTLXCurve& polyline, int flag);
    static int ReverseAllUnlessIncreasingX(CTLXCurves& list, int flag);

    static double Interpolate(double a, double b, double t) { return b + (a - b) * t; }
    static double SignedDistance(const CPoint2D& p1, const CPoint2D& p2);
};
