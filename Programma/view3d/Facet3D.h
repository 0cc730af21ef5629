#pragma once

#include "core/Box3D.h"
#include "core/Point3D.h"

#include <cstdint>

class CArchive;
class CTransform3D;

// The triangle of every 3D surface: three corners in winding order (the
// front is the side of the right-hand normal), one normal per corner for
// smooth shading, a mark for graph walks, and cached bounds, centroid,
// diagonal and unit normal. Moving corners leaves the caches stale until
// ResetCache (Transform and Flip reset them, Snap does not).
class CFacet3D
{
public:
    CFacet3D() = default;
    CFacet3D(const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2);
    virtual ~CFacet3D() = default;
    // Copies corners, corner normals, mark and every cache.
    CFacet3D(const CFacet3D&) = default;
    CFacet3D& operator=(const CFacet3D&) = default;
    void CopyFrom(const CFacet3D& other) { *this = other; }

    // index 0, 1 or 2.
    const CPoint3D& Corner(int index) const { return m_corners[index]; }
    void SetCorner(int index, const CPoint3D& point) { m_corners[index] = point; }
    // All three corners, caches reset.
    void SetCorners(const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2);
    // Turns the facet over (P1 and P2 exchanged), caches reset.
    void Flip();

    const CPoint3D& CornerNormal(int index) const { return m_cornerNormals[index]; }
    void SetCornerNormal(int index, const CPoint3D& normal) { m_cornerNormals[index] = normal; }

    int32_t GetMark() const { return m_mark; }
    void SetMark(int32_t mark) { m_mark = mark; }

    // (P1 - P0) x (P2 - P0), unit when at least 1e-10 long, else as computed.
    CPoint3D GetNormal() const { return m_normalValid ? m_normal : ComputeNormal(); }
    CPoint3D GetCentroid() const;
    CBox3D GetBounds() const;
    // The length of the box's diagonal.
    double GetDiagonal() const;
    // Mark 0, every cache invalid, box cleared.
    void ResetCache();

    // Two corners closer than 1e-7 (Manhattan).
    bool IsDegenerate() const;
    // Every component of the normal within 1e-10 of zero.
    bool HasNullNormal() const;
    bool IsBad() const { return IsDegenerate() || HasNullNormal(); }
    // A sliver: null normal, corners pairwise at least 1e-7 apart; the
    // corner opposite the longest edge.
    bool FindSliverCorner(int& corner) const;
    // The ray from origin along the unit direction meets the facet (edges
    // and corners included) at hit.
    bool IntersectRay(const CPoint3D& origin, const CPoint3D& direction, CPoint3D& hit) const;
    bool IsPointOnEdge(const CPoint3D& point) const;

    void Snap(double step);
    void Transform(const CTransform3D& transform);

    // The three corners as x, y, z float64, no flag byte.
    void Write(CArchive& ar) const;
    // Throws CArchiveException when the data ends early; the facet then
    // stays as it was.
    void Read(CArchive& ar);

private:
    CPoint3D ComputeNormal() const;

    CPoint3D m_corners[3];
    CPoint3D m_cornerNormals[3];
    int32_t m_mark = 0;
    mutable CBox3D m_box;
    mutable CPoint3D m_centroid;
    mutable bool m_centroidValid = false;
    mutable double m_diagonal = 0.0;
    mutable bool m_diagonalValid = false;
    mutable CPoint3D m_normal;
    mutable bool m_normalValid = false;
};
