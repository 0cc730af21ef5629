/*
 * Rounds a corner in two steps: FindCornerBlend works out the end points and end tangents, and
 * NewCornerBlendSpline turns them into a spline record. When the first returns false the blend is
 * left as it was, so it must succeed before the second is called.
 */
#include "drawing/entities/CornerBlend.h"

#include "geomlib/gk_curve.h"

#include <cmath>

bool FindCornerBlend(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                     const CPoint2D& p4, double firstDistance, double secondDistance,
                     double tolerance, CornerBlend& blend)
{
    CPoint2D q = p2;
    // When p2 and p4 already coincide within the tolerance, p2 is the corner and no intersection
    // is needed.
    if (std::hypot(p4.x - p2.x, p4.y - p2.y) > tolerance &&
        !IntersectSegments(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, q, true, false))
        return false;
    if (std::hypot(p1.x - q.x, p1.y - q.y) < firstDistance ||
        std::hypot(p3.x - q.x, p3.y - q.y) < secondDistance)
        return false;
    const double u = std::atan2(p1.y - q.y, p1.x - q.x);
    const double v = std::atan2(p3.y - q.y, p3.x - q.x);
    blend.start = CPoint2D(q.x + firstDistance * std::cos(u), q.y + firstDistance * std::sin(u));
    blend.end = CPoint2D(q.x + secondDistance * std::cos(v), q.y + secondDistance * std::sin(v));
    // Both tangents follow the direction of travel, towards the corner at the start and away from
    // it at the end, each twice its distance long. With the corner at (0, 0), p1 at (-10, 0) and
    // distance 2, the start is (-2, 0) and its tangent (4, 0).
    blend.startTx = -2.0 * firstDistance * std::cos(u);
    blend.startTy = -2.0 * firstDistance * std::sin(u);
    blend.endTx = 2.0 * secondDistance * std::cos(v);
    blend.endTy = 2.0 * secondDistance * std::sin(v);
    return true;
}

GK_CURVE* NewCornerBlendSpline(const CornerBlend& blend, double tolerance)
{
    if (std::hypot(blend.end.x - blend.start.x, blend.end.y - blend.start.y) < tolerance)
        return nullptr;
    const GK_POINT points[2] = {{blend.start.x, blend.start.y}, {blend.end.x, blend.end.y}};
    const GK_POINT startTangent{blend.startTx, blend.startTy};
    const GK_POINT endTangent{blend.endTx, blend.endTy};
    return gk_spline_new_fit_tangents(points, 2, 3, &startTangent, 1, &endTangent, 1);
}
