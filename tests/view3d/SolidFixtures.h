#pragma once

#include "view3d/Facet3DArray.h"

// Closed, outward-wound solids for the mesh tests.

// The box from origin to origin + size, two facets per face (12 in all).
inline void AddBox(CFacet3DArray& facets, const CPoint3D& origin, const CPoint3D& size)
{
    auto v = [&](int i, int j, int k) {
        return CPoint3D(origin.x + i * size.x, origin.y + j * size.y, origin.z + k * size.z);
    };
    // Each face's corners counter-clockwise seen from outside.
    const int faces[6][4][3] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
    };
    for (const auto& f : faces) {
        const CPoint3D a = v(f[0][0], f[0][1], f[0][2]);
        const CPoint3D b = v(f[1][0], f[1][1], f[1][2]);
        const CPoint3D c = v(f[2][0], f[2][1], f[2][2]);
        const CPoint3D d = v(f[3][0], f[3][1], f[3][2]);
        facets.AddNew()->SetCorners(a, b, c);
        facets.AddNew()->SetCorners(a, c, d);
    }
}

// The cube from (0, 0, 0) to (10, 10, 10).
inline void AddCube(CFacet3DArray& facets)
{
    AddBox(facets, {0, 0, 0}, {10, 10, 10});
}

inline void AddTetrahedron(CFacet3DArray& facets)
{
    const CPoint3D o(0, 0, 0), x(10, 0, 0), y(0, 10, 0), z(0, 0, 10);
    facets.AddNew()->SetCorners(o, y, x);
    facets.AddNew()->SetCorners(o, x, z);
    facets.AddNew()->SetCorners(o, z, y);
    facets.AddNew()->SetCorners(x, y, z);
}
