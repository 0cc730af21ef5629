#include "view3d/MeshInstance3D.h"

#include "view3d/BoundsGrowth.h"
#include "view3d/PackedVertex.h"


void CMeshInstance3D::SetFacetsFrom(const CFacet3DArray& facets)
{
    m_shared.reset();
    m_ownFacets.RemoveAll();
    m_ownFacets.Reserve(facets.GetSize());
    for (int i = 0; i < facets.GetSize(); ++i)
        m_ownFacets.Add(std::make_unique<CFacet3D>(*facets.GetAt(i)));
    Attached();
}

void CMeshInstance3D::SetFacetsFrom(std::shared_ptr<const CFacet3DArray> shared)
{
    m_shared = std::move(shared);
    Attached();
}

void CMeshInstance3D::Attached()
{
    m_countAtAttach = FacetSource().GetSize();
}

bool CMeshInstance3D::CheckFacetSource()
{
    if (!m_shared || m_shared->GetSize() == m_countAtAttach)
        return true;
    m_shared.reset();
    return false;
}

void CMeshInstance3D::AddToBounds(CBoundsGrowth& growth) const
{
    const CFacet3DArray& source = FacetSource();
    for (int i = 0; i < source.GetSize(); ++i)
        growth.Add(source.GetAt(i)->GetBounds());
}

uint32_t CMeshInstance3D::DiffuseArgb(int alpha) const
{
    return ScaledArgb(m_color, m_colourFactor, alpha);
}

uint32_t CMeshInstance3D::SpecularArgb(int alpha) const
{
    const auto grey = static_cast<uint8_t>(m_specularLevel * 255.0);
    return ScaledArgb(RgbColor(grey, grey, grey), 1.0, alpha);
}

bool CMeshInstance3D::BuildLineBlock()
{
    ::BuildLineBlock(m_lineStarts, m_lineEnds, m_lineCount, m_lineBlock);
    return true;
}

void CMeshInstance3D::FreeBlocks()
{
    m_vertexBlock = {};
    m_lineBlock = {};
    m_vertexCount = 0;
    m_lineCount = 0;
}
