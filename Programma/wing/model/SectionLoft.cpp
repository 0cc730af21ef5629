/*
 * Builds the triangles of a lofted skin and of the sections that close it. LoftPointLists appends
 * to the mesh while CapSectionPoints replaces the facets already there, so capping a mesh after
 * lofting into it loses the strips. Both reset the mesh's cache once its facets have changed.
 */
#include "wing/model/SectionLoft.h"

#include "view3d/Loop3D.h"
#include "view3d/SolidMesh.h"
#include "view3d/TessellationScope.h"

#include "core/Point3DArray.h"

#include <cmath>

namespace {

constexpr double kDistinct = 1e-7;
constexpr double kSamePoint = 1e-10;

bool Apart(const CPoint3D& p, const CPoint3D& q)
{
    return std::fabs(p.x - q.x) + std::fabs(p.y - q.y) + std::fabs(p.z - q.z) > kDistinct;
}

void AddTriangle(CSolidMesh& mesh, const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2, int orientation)
{
    CFacet3D& facet = *mesh.m_facets.AddNew();
    facet.SetCorners(p0, p1, p2);
    if (orientation)
        facet.Flip();
}

} // namespace

int LoftPointLists(CSolidMesh& mesh, const CPoint3DArray& a, const CPoint3DArray& b, int orientation)
{
    if (a.GetSize() != b.GetSize())
        return 0;
    for (int i = 0; i + 1 < a.GetSize(); ++i) {
        const CPoint3D &a0 = *a.GetAt(i), &a1 = *a.GetAt(i + 1);
        const CPoint3D &b0 = *b.GetAt(i), &b1 = *b.GetAt(i + 1);
        // Where a list repeats a point its triangle would have no area, so the step shrinks to the
        // other list's triangle.
        if (Apart(a0, a1))
            AddTriangle(mesh, a0, a1, b1, orientation);
        if (Apart(b0, b1))
            AddTriangle(mesh, b1, b0, a0, orientation);
    }
    mesh.ResetCache();
    return 1;
}

int CapSectionPoints(CSolidMesh& mesh, const CPoint3DArray& upper, const CPoint3DArray& lower, int flag)
{
    CLoop3D loop;
    for (int i = 0; i < upper.GetSize(); ++i)
        loop.AddXYZ(upper.GetAt(i)->x, upper.GetAt(i)->y, upper.GetAt(i)->z);
    // Both ends are already in the loop from the upper list; with 5 lower points this adds indices
    // 3, 2 and 1.
    for (int i = lower.GetSize() - 2; i >= 1; --i)
        loop.AddXYZ(lower.GetAt(i)->x, lower.GetAt(i)->y, lower.GetAt(i)->z);
    loop.RemoveNearDuplicates(kSamePoint);
    if (flag)
        loop.Reverse();
    const CBox3D box = loop.GetBounds();
    // The negated form also catches NaN sizes. A section this thin counts as success and leaves
    // the mesh untouched.
    if (!(box.SizeX() >= kDistinct && box.SizeZ() >= kDistinct))
        return 1;
    loop.Close();
    CTessellationScope scope;
    if (!scope.TessellateWithHoles(loop, nullptr))
        return 0;
    mesh.m_facets.CopyFrom(scope.Result());
    mesh.ResetCache();
    return 1;
}
