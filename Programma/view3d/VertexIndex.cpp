/*
 * Numbers the distinct vertices of a facet array by a key made from each point, and collects under
 * each number the codes of the corners there. m_numbers maps key to number, and that number is the
 * index into m_vertices, so the two must grow and be cleared together.
 */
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
    // The precision must be set before the first key is made, as Find matches only keys made
    // alike.
    SetPrecision(facets.GetBounds());
    m_vertices.reserve(2 * static_cast<size_t>(facets.GetSize()));
    m_numbers.Reserve(static_cast<size_t>(facets.GetSize()));
    for (int i = 0; i < facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c)
            AddVertex(facets.GetAt(i)->Corner(c), i, c);
    }
}

void CVertexIndex::AddVertex(const CPoint3D& point, int facet, int corner)
{
    m_scratch.clear();
    m_key.AppendPoint(m_scratch, point);
    // The current count is offered as the number for a new key; a known key returns its old one.
    // Corner 1 of facet 2 is then stored as 31.
    const auto [number, added] = m_numbers.FindOrInsert(m_scratch, GetVertexCount());
    if (added)
        m_vertices.emplace_back();
    m_vertices[static_cast<size_t>(number)].push_back(EncodeCorner(facet, corner));
}

const std::vector<uint32_t>* CVertexIndex::Find(const CPoint3D& point) const
{
    // The scratch key is shared with AddVertex and written even by this const method, so one index
    // cannot serve two threads at once.
    m_scratch.clear();
    m_key.AppendPoint(m_scratch, point);
    const int number = m_numbers.Find(m_scratch);
    return number < 0 ? nullptr : &m_vertices[static_cast<size_t>(number)];
}

void CVertexIndex::Clear()
{
    m_numbers.Clear();
    m_vertices.clear();
}
