#pragma once

#include "core/Point3D.h"
#include "core/Point3DArray.h"

class CLoop3DList;
class CSolidMesh;

// The outline loops where a plane y = const cuts a triangle solid; the
// solid is left as it is.
class CExternalSurfaceSection
{
public:
    // Cut with the normal (0, 1, 0). Segments are always joined into loops.
    bool Build(const CSolidMesh& solid, const CPoint3D& planePoint, CLoop3DList& loops, bool join);
    // Empties the loops, then joins the segments into them; false (and no
    // loop) when the plane crosses two facets or fewer.
    bool Cut(const CSolidMesh& solid, const CPoint3D& planePoint, const CPoint3D& normal, CLoop3DList& loops,
             bool join);

private:
    bool CollectSegments(const CSolidMesh& solid);
    void RemoveDuplicateSegments();
    void ChainSegments(CLoop3DList& loops);

    CPoint3D m_planePoint;
    CPoint3D m_normal{0, 1, 0};
    CPoint3DArray m_starts;
    CPoint3DArray m_ends;
};
