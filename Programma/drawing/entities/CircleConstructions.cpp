#include "drawing/entities/CircleConstructions.h"

#include "drawing/entities/LineArc.h"

#include "core/Tolerances.h"

#include <cmath>

namespace {

bool Coincide(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y) < kLengthTolMm;
}

} // namespace

int CircleCentreFromThreePoints(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                                CPoint2D& centre)
{
    if (Coincide(p1, p2) || Coincide(p2, p3) || Coincide(p1, p3))
        return 0;
    CLineArc arc;
    if (!ArcSegmentFrom3Points(arc, p1, p2, p3) || std::fabs(arc.m_sweep) < kAngleTolRad)
        return 0;
    centre = CPoint2D(arc.m_centreX, arc.m_centreY);
    return 1;
}

int TangentPointsFromPoint(double px, double py, double cx, double cy, double radius,
                           CPoint2D& t1, CPoint2D& t2)
{
    const double d = std::hypot(cx - px, cy - py);
    if (!(d > radius) || !std::isfinite(d) || radius < 0.0)
        return 0;
    const double l = std::sqrt(d * d - radius * radius);
    const double h = std::atan2(cy - py, cx - px);
    const double o = std::asin(radius / d);
    t1 = CPoint2D(px + l * std::cos(h + o), py + l * std::sin(h + o));
    t2 = CPoint2D(px + l * std::cos(h - o), py + l * std::sin(h - o));
    return 1;
}
