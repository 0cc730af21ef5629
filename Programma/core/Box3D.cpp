/*
 * Joins and tests axis-aligned 3D boxes, with IsEmpty deciding which boxes Union leaves out.
 */
#include "core/Box3D.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>

bool CBox3D::IsEmpty() const
{
    for (double v : {minX, maxX, minY, maxY, minZ, maxZ}) {
        // Written as a negated comparison so that a NaN value makes the box not empty.
        if (!(std::fabs(v) <= kEmptyBoxTolMm))
            return false;
    }
    return true;
}

CBox3D CBox3D::Union(const CBox3D& a, const CBox3D& b)
{
    // Empty boxes are sorted out before the minima and maxima, where their zeros would pull the
    // result to the origin.
    if (a.IsEmpty())
        return b.IsEmpty() ? CBox3D{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY),
            std::max(a.maxY, b.maxY), std::min(a.minZ, b.minZ), std::max(a.maxZ, b.maxZ)};
}

bool CBox3D::ContainsPoint(double x, double y, double z) const
{
    const double s = kBoxContainSlackMm;
    return minX - s < x && x < maxX + s && minY - s < y && y < maxY + s && minZ - s < z &&
           z < maxZ + s;
}

bool CBox3D::ContainsSegment(const CPoint3D& p, const CPoint3D& q) const
{
    // A box is convex, so a segment with both ends inside lies wholly inside.
    return ContainsPoint(p.x, p.y, p.z) && ContainsPoint(q.x, q.y, q.z);
}

CPoint3D CBox3D::GetCentre() const
{
    return {(minX + maxX) / 2.0, (minY + maxY) / 2.0, (minZ + maxZ) / 2.0};
}
