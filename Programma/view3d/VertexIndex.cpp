#include "view3d/VertexIndex.h"

#include "view3d/Facet3DArray.h"

std::string CVertexIndex::MakeKey(const CPoint3D& point) const
{
    std::string key;
    m_key.AppendPoint(key, point);
    return key;
}

void CVertexIndex::Build(const CFacet3DArray& facets)
{
    Clear();
    SetPrecision(facets.GetBounds());
    m_vertices.reserve(2 * static_cast<size_t>(facets.GetSize()));
    m_numbers.reserve(2 * static_cast<size_t>(facets.GetSize()));
    for (int i = 0; i < facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c)
            AddVertex(facets.GetAt(i)->Corner(c), i, c);
    }
}

void CVertexIndex::AddVertex(const CPoint3D& point, int facet, int corner)
{
    const auto [at, added] = m_numbers.try_emplace(MakeKey(point), GetVertexCount());
    if (added)
        m_vertices.emplace_back();
    m_vertices[static_cast<size_t>(at->second)].push_back(EncodeCorner(facet, corner));
}

const std::vector<uint32_t>* CVertexIndex::Find(const CPoint3D& point) const
{
    const auto at = m_numbers.find(MakeKey(point));
    return at == m_numbers.end() ? nullptr : &m_vertices[static_cast<size_t>(at->second)];
}

void CVertexIndex::Clear()
{
    m_numbers.clear();
    m_vertices.clear();
}
