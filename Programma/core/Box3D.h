#pragma once

// An axis-aligned 3D box; the constructor clears it to all zeros.
struct CBox3D
{
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;
};
