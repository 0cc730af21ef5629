#pragma once

#include "view3d/Facet3DArray.h"

#include <array>
#include <vector>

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

// The outline (counter-clockwise seen from +z, in the plane z = 0) raised to
// height h, its top and bottom faces the given triangles of outline points.
inline void AddPrism(CFacet3DArray& facets, const std::vector<CPoint3D>& outline,
                     const std::vector<std::array<int, 3>>& triangles, double h)
{
    auto up = [h](const CPoint3D& p) { return CPoint3D(p.x, p.y, p.z + h); };
    for (size_t i = 0; i < outline.size(); ++i) {
        const CPoint3D& p = outline[i];
        const CPoint3D& q = outline[(i + 1) % outline.size()];
        facets.AddNew()->SetCorners(p, q, up(q));
        facets.AddNew()->SetCorners(p, up(q), up(p));
    }
    for (const auto& t : triangles) {
        facets.AddNew()->SetCorners(up(outline[t[0]]), up(outline[t[1]]), up(outline[t[2]]));
        facets.AddNew()->SetCorners(outline[t[0]], outline[t[2]], outline[t[1]]);
    }
}

// A U standing on its two legs (x 0..10 and 20..30, y 0..20) joined by a
// bridge (y 20..30), 10 deep in z.
inline void AddUShape(CFacet3DArray& facets)
{
    const std::vector<CPoint3D> outline = {{0, 0, 0},   {10, 0, 0},  {10, 20, 0}, {20, 20, 0}, {20, 0, 0},
                                           {30, 0, 0},  {30, 20, 0}, {30, 30, 0}, {0, 30, 0},  {0, 20, 0}};
    const std::vector<std::array<int, 3>> triangles = {
        {0, 1, 2}, {0, 2, 9}, {4, 5, 6}, {4, 6, 3}, {8, 9, 2}, {8, 2, 3}, {8, 3, 6}, {8, 6, 7},
    };
    AddPrism(facets, outline, triangles, 10);
}
