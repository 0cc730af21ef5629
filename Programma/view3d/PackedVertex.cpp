/*
 * Computes a facet's float32 unit normal as the normalised cross product of two edges.
 */
#include "view3d/PackedVertex.h"

#include <cmath>

CPoint3D UnitNormal32(const CPoint3D& a, const CPoint3D& b, const CPoint3D& c)
{
    const float ux = ToFloat32(b.x - a.x), uy = ToFloat32(b.y - a.y), uz = ToFloat32(b.z - a.z);
    const float vx = ToFloat32(c.x - a.x), vy = ToFloat32(c.y - a.y), vz = ToFloat32(c.z - a.z);
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // The negated test catches a NaN length as well as zero, before the division.
    if (!(length > 0.0f))
        return {};
    return {nx / length, ny / length, nz / length};
}
