#pragma once

#include "view3d/Facet3DArray.h"

// The 12 facets of the box from (0, 0, 0) to (sx, sy, sz), wound
// counter-clockwise seen from outside.
inline void AddBoxFacets(CFacet3DArray& facets, double sx, double sy, double sz)
{
    const CPoint3D p[8] = {{0, 0, 0},  {sx, 0, 0},  {sx, sy, 0},  {0, sy, 0},
                           {0, 0, sz}, {sx, 0, sz}, {sx, sy, sz}, {0, sy, sz}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    for (const auto& q : quads) {
        facets.AddNew()->SetCorners(p[q[0]], p[q[1]], p[q[2]]);
        facets.AddNew()->SetCorners(p[q[0]], p[q[2]], p[q[3]]);
    }
}
