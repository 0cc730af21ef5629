#pragma once

#include "view3d/KeyTable.h"
#include "view3d/PointKey.h"

#include <cstdint>
#include <string>
#include <vector>

class CFacet3DArray;

// The distinct vertices of a facet array, in order of first appearance, each
// with the facet corners that sit on it. A temporary of one pass.
class CVertexIndex
{
public:
    // facet index x 15 + corner number.
    static uint32_t EncodeCorner(int facet, int corner) { return static_cast<uint32_t>(facet) * 15u + corner; }

    void Build(const CFacet3DArray& facets);
    void SetPrecision(const CBox3D& box) { m_key.SetPrecision(box); }
    void AddVertex(const CPoint3D& point, int facet, int corner);
    // The corner codes of the vertex with the point's key, or null.
    const std::vector<uint32_t>* Find(const CPoint3D& point) const;
    int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<uint32_t>& GetCorners(int vertex) const { return m_vertices[static_cast<size_t>(vertex)]; }
    void Clear();

    std::string MakeKey(const CPoint3D& point) const;

private:
    CPointKey m_key;
    CKeyTable m_numbers;
    mutable std::string m_scratch;   // the key being looked up
    std::vector<std::vector<uint32_t>> m_vertices;
};

// A corner code's facet index and corner number.
inline void SplitIndex15(uint32_t code, int& facet, int& corner)
{
    facet = static_cast<int>(code / 15u);
    corner = static_cast<int>(code % 15u);
}
