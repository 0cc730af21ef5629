/*
 * Solves two plane constructions on circles: the centre through three points, and the tangent
 * points seen from an outside point. Both return 1 with the outputs written, or 0 with the outputs
 * untouched.
 */
#include "drawing/entities/CircleConstructions.h"

#include "core/NumericHelpers.h"
#include "core/Tolerances.h"
#include "geomlib/gk_arc.h"
#include "geomlib/gk_bulge.h"

#include <cmath>

namespace {

bool Coincide(const CPoint2D& a, const CPoint2D& b)
{
    return IsShorterThan(a.x - b.x, a.y - b.y, kLengthTolMm);
}

} // namespace

int CircleCentreFromThreePoints(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                                CPoint2D& centre)
{
    if (Coincide(p1, p2) || Coincide(p2, p3) || Coincide(p1, p3))
        return 0;
    // The span a polyline through the three points would hold, read in
    // place: arc fitting asks this of every run it tries.
    const GK_POINT start{p1.x, p1.y};
    const GK_POINT middle{p2.x, p2.y};
    const GK_POINT end{p3.x, p3.y};
    GK_ARC arc{};
    gk_arc_values_3points(&start, &middle, &end, &arc);
    // The centre of a nearly flat arc runs off towards infinity, so such a sweep counts as
    // straight.
    if (gk_arc_is_straight(&arc) || std::fabs(gk_bulge_to_angle(arc.bulge)) < kAngleTolRad)
        return 0;
    GK_POINT c{};
    gk_arc_centre(&arc, &c);
    centre = CPoint2D(c.x, c.y);
    return 1;
}

int TangentPointsFromPoint(double px, double py, double cx, double cy, double radius,
                           CPoint2D& t1, CPoint2D& t2)
{
    const double d = std::hypot(cx - px, cy - py);
    // The negated comparison also turns away a NaN distance or radius. Past it radius / d is below
    // 1, which asin needs.
    if (!(d > radius) || !std::isfinite(d) || radius < 0.0)
        return 0;
    const double l = std::sqrt(d * d - radius * radius);
    const double h = std::atan2(cy - py, cx - px);
    // Half the angle between the two tangents. From (0, 0) to a circle at (5, 0) with radius 3, l
    // is 4 and sin(o) is 0.6, giving (3.2, 2.4) and (3.2, -2.4).
    const double o = std::asin(radius / d);
    t1 = CPoint2D(px + l * std::cos(h + o), py + l * std::sin(h + o));
    t2 = CPoint2D(px + l * std::cos(h - o), py + l * std::sin(h - o));
    return 1;
}
