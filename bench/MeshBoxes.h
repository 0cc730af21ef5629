#pragma once

#include "view3d/Facet3DArray.h"

#include <cmath>

namespace bench {

// The surface of a 1000 mm cube with each face cut into a k x k grid of
// squares, two facets each (12 k^2 facets), closed and outward wound. Grid
// points are computed one way for every face, so shared edges match exactly.
inline void AddGridCube(CFacet3DArray& facets, int k)
{
    const double step = 1000.0 / k;
    auto at = [step](int i) { return i * step; };
    facets.Reserve(facets.GetSize() + 12 * k * k);
    // Face frames: a corner, two in-face axes and the fixed axis.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < k; ++i) {
                for (int j = 0; j < k; ++j) {
                    auto point = [&](int a, int b) {
                        double c[3];
                        c[axis] = side * 1000.0;
                        c[u] = at(a);
                        c[v] = at(b);
                        return CPoint3D(c[0], c[1], c[2]);
                    };
                    const CPoint3D p00 = point(i, j), p10 = point(i + 1, j);
                    const CPoint3D p11 = point(i + 1, j + 1), p01 = point(i, j + 1);
                    // u x v points along +axis: the far side keeps that order.
                    if (side == 1) {
                        facets.AddNew()->SetCorners(p00, p10, p11);
                        facets.AddNew()->SetCorners(p00, p11, p01);
                    } else {
                        facets.AddNew()->SetCorners(p00, p11, p10);
                        facets.AddNew()->SetCorners(p00, p01, p11);
                    }
                }
            }
        }
    }
}

// The grid size whose cube holds about n facets.
inline int GridFor(int n)
{
    return static_cast<int>(std::lround(std::sqrt(n / 12.0)));
}

} // namespace bench
