#pragma once

#include "core/Box3D.h"
#include "core/Point3D.h"
#include "core/Point3DArray.h"

class CFacet3DArray;
class CTransform3D;

// A closed planar outline in 3D: its points in order, the last equal to the
// first once closed, with cached bounds, signed area, unit Newell normal and
// centroid. Whoever moves points calls ResetCache.
class CLoop3D : public CPoint3DArray
{
public:
    void ResetCache();
    // Appends a copy of the first point when the last is not within 1e-7 of it.
    void Close();
    CBox3D GetBounds() const;
    // False (no normal) with fewer than four points or a normal shorter than 1e-7.
    bool GetNormal(CPoint3D& normal) const;
    // Signed area in the loop's plane; 0 without a normal.
    double GetArea() const;
    double GetAbsArea() const;
    double GetAreaXY() const { return ProjectedArea(0, 1); }
    double GetAreaXZ() const { return ProjectedArea(0, 2); }
    double GetAreaYZ() const { return ProjectedArea(1, 2); }
    CPoint3D GetCentroid() const;
    void Reverse();
    bool HasStraightThrough() const;
    // Deletes every point not farther than the tolerance (Manhattan) from
    // the point kept before it.
    void RemoveNearDuplicates(double tolerance);
    bool IsOnBoundary(const CPoint3D& point) const;
    bool ContainsPoint(const CPoint3D& point, bool boundaryCounts) const;
    // The other loop lies in this one's box and its points all inside.
    bool Contains(const CLoop3D& other) const;
    void Transform(const CTransform3D& transform);
    // Facets (p_i, p_i+1, centroid) appended; a closed triangle gives one
    // facet. With the check, false unless the centroid lies strictly inside
    // every edge; false for fewer than three distinct points.
    bool FanTriangulate(CFacet3DArray& facets, bool convexCheck) const;
    // Split into convex loops and fanned; on failure false with none of the
    // facets this call made left in the array (those it held stay).
    bool Triangulate(CFacet3DArray& facets) const;

private:
    double ProjectedArea(int a, int b) const;
    double Coordinate(int index, int axis) const;

    mutable CBox3D m_box;
    mutable double m_area = 0.0;
    mutable bool m_areaValid = false;
    mutable CPoint3D m_normal;
    mutable bool m_normalValid = false;
    mutable bool m_hasNormal = false;
    mutable CPoint3D m_centroid;
    mutable bool m_centroidValid = false;
};
