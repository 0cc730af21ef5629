#pragma once

#include "core/Point3D.h"
#include "view3d/CutFacet3D.h"
#include "view3d/Facet3DArray.h"

#include <cstdint>

class CLoop3D;
class CLoop3DList;
class CPoint3DArray;
class CSolidMesh;
class CSolidMeshList;

// Cuts a closed triangle solid with the plane y = d, keeps one side and
// closes the cut with a cap, optionally after extruding the cut outline
// along y. The facets crossed are split exactly along the plane. The result
// replaces the solid list's contents: one solid, or one per connected piece
// when the cut leaves several outlines.
class CExternalSurfaceBuilder
{
public:
    int32_t m_snapInput = 1;
    int32_t m_inputDecimals = 12;
    int32_t m_cleanResult = 1;
    int32_t m_resultDecimals = 12;
    int32_t m_closeHoles = 0;
    int32_t m_reportErrors = 1;

    // keepAbove: keep y > d, else y <= d. An offset above 1e-7 extrudes the
    // cut that far away from the kept part before capping. False, with the
    // list as it was, for a source without facets or when the build fails
    // (then one message when m_reportErrors is set).
    bool Build(const CSolidMesh& source, double d, CSolidMeshList& solids, bool keepAbove, bool cap,
               double offset);

private:
    void PrepareFacets(const CSolidMesh& source);
    void CutFacets();
    void SplitCutFacets();
    void SplitFacet(int index);
    void AddCutFacets(const CLoop3D& loop, const CFacet3D& facet);
    void KeepSide();
    void CloseCut();
    void ChainCutOutline(CPoint3DArray& starts, CPoint3DArray& ends, CLoop3DList& loops) const;
    void Cap(CLoop3DList& loops);
    void CollectResult(const CSolidMesh& source, CSolidMeshList& result);
    void CollectOneSolid(CSolidMeshList& result);
    void CollectComponents(CSolidMeshList& result);
    void Clean(CSolidMesh& solid) const;
    bool IsOnKeptSide(const CPoint3D& centroid) const;

    double m_d = 0.0;
    bool m_keepAbove = true;
    bool m_cap = true;
    bool m_offsetSet = false;
    CPoint3D m_offset;
    CCutFacet3DArray m_working;
    CFacet3DArray m_kept;
    int m_cutCount = 0;
    bool m_singleOutline = true;
};
