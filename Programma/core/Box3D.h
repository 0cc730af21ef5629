#pragma once

#include "core/Point3D.h"

// An axis-aligned 3D box; the constructor clears it to all zeros. There is
// no valid flag: a box whose six values all lie within kEmptyBoxTolMm of
// zero counts as empty, even a genuine one collapsed onto the origin.
struct CBox3D
{
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;

    void Clear() { *this = CBox3D{}; }
    bool IsEmpty() const;
    // Both empty: cleared; one empty: the other; else the box holding both.
    static CBox3D Union(const CBox3D& a, const CBox3D& b);
    // Strictly inside the box grown by kBoxContainSlackMm on every side.
    bool ContainsPoint(double x, double y, double z) const;
    bool ContainsSegment(const CPoint3D& p, const CPoint3D& q) const;
    double SizeX() const { return maxX - minX; }
    double SizeY() const { return maxY - minY; }
    double SizeZ() const { return maxZ - minZ; }
    void CopyFrom(const CBox3D& box) { *this = box; }
    CPoint3D GetCentre() const;
    // The six values, in their order, become 1, 1, 1, 0, 0, 0.
    void SetUnitDefaults() { *this = {1.0, 1.0, 1.0, 0.0, 0.0, 0.0}; }
};
