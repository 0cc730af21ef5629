/*
 * Packs a mesh's facets and outline lines into byte blocks. BuildVertexBlock first runs
 * SmoothNormals, which leaves summed normals on the facets, then writes them normalised beside
 * each corner's position and colour. The triangle count survives between builds until FreeBlocks
 * zeroes it, so call that first when the number of facets has changed.
 */
#include "view3d/Mesh3D.h"

#include "view3d/BoundsGrowth.h"
#include "view3d/Geometry3D.h"
#include "view3d/PackedVertex.h"
#include "view3d/SortedVertexTable.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Uses less-than alone and returns false for equal points, as std::sort requires. For (1, 2, 3)
// and (1, 2, 5) x and y tie, and z decides.
bool Lexicographic(const CPoint3D& p, const CPoint3D& q)
{
    return p.x < q.x || (!(q.x < p.x) && (p.y < q.y || (!(q.y < p.y) && p.z < q.z)));
}

}  // namespace

CBox3D CMesh3D::GetBounds() const
{
    return m_facets.IsEmpty() ? CBox3D{} : m_facets.GetBounds();
}

void CMesh3D::AddToBounds(CBoundsGrowth& growth) const
{
    for (int i = 0; i < m_facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c)
            growth.Add(m_facets.GetAt(i)->Corner(c));
    }
}

void CMesh3D::SmoothNormals()
{
    const int count = m_facets.GetSize();
    // Inserted in coordinate order, each new vertex lands at the table's end;
    // the order needs finite values.
    std::vector<CPoint3D> corners;
    corners.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            const CPoint3D& p = m_facets.GetAt(i)->Corner(c);
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                corners.push_back(p);
        }
    }
    std::sort(corners.begin(), corners.end(), Lexicographic);
    CSortedVertexTable table;
    for (const CPoint3D& p : corners)
        table.Insert({p, {}, {}});

    // Corner c of facet i has slot 3 * i + c, and -1 marks a corner without a vertex. The table
    // gets no more inserts from here on, so the positions stay valid.
    std::vector<int> vertexOf(static_cast<size_t>(count) * 3, -1);
    for (int i = 0; i < count; ++i) {
        const CFacet3D& facet = *m_facets.GetAt(i);
        bool all = true;
        for (int c = 0; c < 3; ++c) {
            bool found = false;
            const int at = table.Find(facet.Corner(c), found);
            vertexOf[static_cast<size_t>(3 * i + c)] = found ? at : -1;
            all = all && found;
        }
        // A facet with a corner missing from the table adds its normal nowhere, so a non-finite
        // corner cannot spoil the sums of its neighbours.
        for (int c = 0; all && c < 3; ++c)
            table.GetAt(vertexOf[static_cast<size_t>(3 * i + c)]).indices.push_back(static_cast<uint32_t>(i));
    }
    std::vector<CPoint3D> sums(static_cast<size_t>(table.GetSize()));
    for (int v = 0; v < table.GetSize(); ++v) {
        CPoint3D& sum = sums[static_cast<size_t>(v)];
        for (uint32_t facet : table.GetAt(v).indices) {
            const CFacet3D& f = *m_facets.GetAt(static_cast<int>(facet));
            // Unit normals give each facet the same weight whatever its area; a degenerate one
            // adds zero.
            const CPoint3D n = UnitNormal32(f.Corner(0), f.Corner(1), f.Corner(2));
            sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int v = vertexOf[static_cast<size_t>(3 * i + c)];
            m_facets.GetAt(i)->SetCornerNormal(c, v < 0 ? CPoint3D{} : sums[static_cast<size_t>(v)]);
        }
    }
}

bool CMesh3D::BuildVertexBlock(int alpha)
{
    if (m_facets.IsEmpty() && m_triangleCount == 0)
        return false;
    try {
        SmoothNormals();
        if (m_triangleCount == 0)
            m_triangleCount = m_facets.GetSize();
        // Zero-filled, so triangles counted beyond the facets at hand stay zero bytes.
        m_vertexBlock.assign(static_cast<size_t>(m_triangleCount) * kTriangleBytes, 0);
    } catch (const std::bad_alloc&) {
        FreeBlocks();
        return false;
    }
    const uint32_t colour = ScaledArgb(m_color, m_colourFactor, alpha);
    // Keeps the loop inside both the block and the array. With 10 triangles counted and 8 facets,
    // the last 168 bytes stay zero.
    const int n = std::min(m_triangleCount, m_facets.GetSize());
    uint8_t* at = m_vertexBlock.data();
    for (int i = 0; i < n; ++i) {
        const CFacet3D& facet = *m_facets.GetAt(i);
        for (int c = 0; c < 3; ++c) {
            CPoint3D normal = facet.CornerNormal(c);
            // Works on a copy; the facet keeps its unnormalised sum.
            NormalizeVector(normal);
            // The innermost call writes first: 12 bytes of position, 12 of normal, 4 of colour.
            at = PutUint32(PutPoint32(PutPoint32(at, facet.Corner(c)), normal), colour);
        }
    }
    return true;
}

bool CMesh3D::BuildLineBlock()
{
    ::BuildLineBlock(m_lineStarts, m_lineEnds, m_lineCount, m_lineBlock);
    return true;
}

void CMesh3D::FreeBlocks()
{
    m_vertexBlock = {};
    m_lineBlock = {};
    m_triangleCount = 0;
    m_lineCount = 0;
}
