#pragma once

#include "core/Box3D.h"
#include "platform/CString.h"
#include "view3d/Facet3DArray.h"

#include <cstdint>

class CFile;
class CTransform3D;

// A named closed triangle solid, written to STL as its facets.
class CSolidMesh
{
public:
    CSolidMesh() = default;
    CSolidMesh(const CSolidMesh&) = delete;
    CSolidMesh& operator=(const CSolidMesh&) = delete;
    virtual ~CSolidMesh() = default;

    CString m_name;
    CFacet3DArray m_facets;

    // Both reset the facet caches and the array box; the facets stay.
    void Clear() { ResetCache(); }
    void ResetCache() { m_facets.ResetCache(); }
    CBox3D GetBounds() const { return m_facets.GetBounds(); }
    void Transform(const CTransform3D& transform);
    // Negates every y; with swap set P1 and P2 change places, so the facets
    // keep facing outward.
    void Mirror(bool swap);
    // Inside the box and inside by at least two of three tilted rays.
    bool IsPointInside(const CPoint3D& point) const;

    // The uint32 facet count, then the records; false as WriteStlRecords.
    bool WriteStlFacets(CFile& file) const;
    // One 50-byte record per facet, in array order: the unit normal (zero
    // for a normal too short to have a direction), the corners as float32,
    // attribute 0. False, part written, at a corner STL cannot hold.
    bool WriteStlRecords(CFile& file) const;
};

// The 50-byte STL record of a facet.
constexpr uint32_t kStlRecordBytes = 50;
// A facet count as the STL file's little-endian uint32.
void WriteStlCount(CFile& file, uint32_t count);
