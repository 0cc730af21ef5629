#pragma once

#include "core/Point3D.h"
#include "core/Point3DArray.h"

#include <array>
#include <vector>

// One run of the GLU polygon tessellator over closed contours (each point
// list's last point repeats its first and is not handed over). GLU finds the
// plane itself; triangles, strips and fans arrive and are unrolled into
// triangles that all keep the contours' winding. Every value the callbacks
// touch belongs to the run, handed to GLU as the polygon data, so runs
// never share state and may nest.
enum class TessWinding { kNonzero, kPositive };

struct CGluTessellation
{
    std::vector<std::array<CPoint3D, 3>> triangles;
    // GLU reported an error, gave no tessellator, or a point was not finite
    // (then GLU was not called).
    bool failed = false;
};

CGluTessellation RunGluTessellation(const std::vector<const CPoint3DArray*>& contours,
                                    TessWinding winding);

// The GL primitive codes the callbacks receive.
inline constexpr unsigned kGlTriangles = 4;
inline constexpr unsigned kGlTriangleStrip = 5;
inline constexpr unsigned kGlTriangleFan = 6;

// Appends the triangles of one primitive: a list by triples, a strip with
// every odd triangle's first two corners swapped, a fan around its first
// vertex; other primitive types add nothing.
void UnrollPrimitive(unsigned type, const std::vector<CPoint3D>& vertices,
                     std::vector<std::array<CPoint3D, 3>>& out);
