#pragma once

#include "view3d/Facet3DArray.h"
#include "view3d/GluTessellation.h"

#include <vector>

class CFacet3D;
class CLoop3D;
class CLoop3DList;
class CPoint3DArray;

// One tessellation: its result facets and the GLU runs that fill them. Each
// caller makes its own scope, so scopes nest and never share state; the
// result lives until Reset or the scope's end. A GLU run first empties the
// result, a fan or the own triangulation appends to it. A tessellator
// error is reported once per operation, which then answers false.
class CTessellationScope
{
public:
    CFacet3DArray& Result() { return m_result; }
    void Reset() { m_result.RemoveAll(); }

    // A loop that is the facet's boundary (extra points on its edges kept)
    // is fanned around the facet's centroid; a loop with a straight-through
    // corner, or any loop when preferOwn is set, tries the own
    // triangulation; the rest goes to GLU with the positive rule.
    bool TessellateLoop(const CLoop3D& loop, const CFacet3D* facet, bool preferOwn);
    // Outlines and holes at once, nonzero rule. With a facet, a single loop
    // on its boundary is fanned; otherwise loops wound against the facet
    // are deleted from the list first.
    bool TessellateLoops(CLoop3DList& loops, const CFacet3D* facet);
    // One outline and its holes, positive rule: holes must run against it.
    bool TessellateWithHoles(const CLoop3D& outline, const CLoop3DList* holes);

    // Each of the facet's corners is a point of the loop, and every point of
    // the loop lies on one of the facet's edges.
    static bool IsLoopOnFacetBoundary(const CLoop3D& loop, const CFacet3D& facet);

private:
    void FanFromCentroid(const CLoop3D& loop, const CFacet3D& facet);
    bool RunGlu(const std::vector<const CPoint3DArray*>& contours, TessWinding winding);

    CFacet3DArray m_result;
};
