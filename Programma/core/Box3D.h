#pragma once

#include "core/Tolerances.h"

#include <cmath>

// An axis-aligned 3D box; the constructor clears it to all zeros.
struct CBox3D
{
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;

    // All six values within kEmptyBoxTolMm of zero: a cleared box, recomputed by its owner.
    bool IsEmpty() const
    {
        return std::fabs(minX) < kEmptyBoxTolMm && std::fabs(maxX) < kEmptyBoxTolMm &&
               std::fabs(minY) < kEmptyBoxTolMm && std::fabs(maxY) < kEmptyBoxTolMm &&
               std::fabs(minZ) < kEmptyBoxTolMm && std::fabs(maxZ) < kEmptyBoxTolMm;
    }
    double SizeX() const { return maxX - minX; }
    double SizeY() const { return maxY - minY; }
    double SizeZ() const { return maxZ - minZ; }
    // The six values, in their order, become 1, 1, 1, 0, 0, 0.
    void SetUnitDefaults() { *this = {1.0, 1.0, 1.0, 0.0, 0.0, 0.0}; }
};
