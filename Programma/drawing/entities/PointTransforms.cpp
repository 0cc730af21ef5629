/*
 * Moves single points in place by reflection, rotation or scaling; a bridge list applies the first
 * two to the position of each of its bridges.
 */
#include "drawing/entities/PointTransforms.h"

#include "drawing/entities/BridgeList.h"

#include "geomlib/gk_vector.h"

#include <cmath>

void MirrorPointAboutLine(const CPoint2D& p1, const CPoint2D& p2, CPoint2D& point)
{
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // Written as a negated comparison so that a NaN length also leaves here, before the divisions
    // by it.
    if (!(length > 0.0))
        return;
    const GK_POINT q{p1.x, p1.y};
    // The line's unit normal: for p1 (0, 0) and p2 (2, 0) it is (0, -1).
    const GK_POINT n{(p2.y - p1.y) / length, (p1.x - p2.x) / length};
    const GK_POINT p{point.x, point.y};
    GK_POINT out{};
    gk_point_mirror(&p, &q, &n, &out);
    point.x = out.x;
    point.y = out.y;
}

void RotatePointAbout(const CPoint2D& centre, double angle, CPoint2D& point)
{
    const GK_POINT c{centre.x, centre.y};
    const GK_POINT p{point.x, point.y};
    GK_POINT out{};
    gk_point_rotate_about(&p, &c, angle, &out);
    point.x = out.x;
    point.y = out.y;
}

void CBridgeList::Mirror(const CPoint2D& p1, const CPoint2D& p2)
{
    for (CBridge& bridge : m_bridges)
        MirrorPointAboutLine(p1, p2, bridge.m_position);
}

void CBridgeList::Rotate(const CPoint2D& centre, double angle)
{
    for (CBridge& bridge : m_bridges)
        RotatePointAbout(centre, angle, bridge.m_position);
}

void ScalePointAbout(const CPoint2D& base, double factor, CPoint2D& point)
{
    // With base 1 and factor 2, a coordinate of 3 becomes 5; a negative factor lands beyond the
    // base.
    point.x = base.x + (point.x - base.x) * factor;
    point.y = base.y + (point.y - base.y) * factor;
}
