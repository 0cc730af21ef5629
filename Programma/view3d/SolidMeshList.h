#pragma once

#include "core/PtrArray.h"
#include "view3d/SolidMesh.h"

class CFile;
class CTransform3D;

// How several solids share one binary STL file. Standard: one total facet
// count, then every solid's facets; what other programs open. Exchange: a
// count before each solid's facets, for the exchange reader that finds
// solids by position. One solid gives the same bytes in both.
enum class StlLayout { Standard, Exchange };

// Solids in insertion order, owned.
class CSolidMeshList
{
public:
    int GetCount() const { return m_solids.GetSize(); }
    int GetSize() const { return m_solids.GetSize(); }
    bool IsEmpty() const { return m_solids.IsEmpty(); }
    CSolidMesh* GetAt(int index) const { return m_solids.GetAt(index); }
    CSolidMesh* GetItem(int index) const { return m_solids.GetItem(index); }

    CSolidMesh* AddNew();
    // A new solid with the other's name and a copy of its facets' corners.
    CSolidMesh* AddCopy(const CSolidMesh& solid);
    void RemoveAt(int index) { m_solids.RemoveAndDelete(index); }
    void RemoveAll() { m_solids.RemoveAll(); }
    void Swap(CSolidMeshList& other) noexcept { std::swap(m_solids, other.m_solids); }

    void TransformAll(const CTransform3D& transform);
    uint32_t CountFacets() const;
    // Everything after the 80-byte header. Stops at the first solid with a
    // corner STL cannot hold and returns it; null when all was written.
    const CSolidMesh* WriteStlFacets(CFile& file, StlLayout layout) const;

private:
    CPtrArrayEx<CSolidMesh> m_solids;
};
