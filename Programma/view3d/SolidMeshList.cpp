/*
 * Owns the solids, applies one transform to all of them and writes them one after another to an
 * STL file, the layout deciding where the facet counts go.
 */
#include "view3d/SolidMeshList.h"

#include "platform/File.h"

#include <memory>

CSolidMesh* CSolidMeshList::AddNew()
{
    return m_solids.GetAt(m_solids.Add(std::make_unique<CSolidMesh>()));
}

CSolidMesh* CSolidMeshList::AddCopy(const CSolidMesh& solid)
{
    CSolidMesh* copy = AddNew();
    copy->m_name = solid.m_name;
    copy->m_facets.CopyFrom(solid.m_facets);
    return copy;
}

void CSolidMeshList::TransformAll(const CTransform3D& transform)
{
    for (int i = 0; i < GetSize(); ++i)
        GetAt(i)->Transform(transform);
}

uint32_t CSolidMeshList::CountFacets() const
{
    uint32_t count = 0;
    for (int i = 0; i < GetSize(); ++i)
        count += static_cast<uint32_t>(GetAt(i)->m_facets.GetSize());
    return count;
}

const CSolidMesh* CSolidMeshList::WriteStlFacets(CFile& file, StlLayout layout) const
{
    // Solids of 12 and 20 facets give the count 32 and 32 records in Standard, but 12, 12 records,
    // 20, 20 records in Exchange. An empty list still gets a zero count in Standard and nothing in
    // Exchange.
    if (layout == StlLayout::Standard)
        WriteStlCount(file, CountFacets());
    for (int i = 0; i < GetSize(); ++i) {
        const CSolidMesh& solid = *GetAt(i);
        const bool written = layout == StlLayout::Exchange ? solid.WriteStlFacets(file) : solid.WriteStlRecords(file);
        if (!written)
            return &solid;
    }
    return nullptr;
}
