/*
 * Packs a triangle primitive and its crease lines into byte blocks and derives the normals, crease
 * edges and materials that go with them. BuildVertexBlock takes its normals from FillNormals,
 * while BuildLineBlock packs the crease lists as they stand, so these have to be filled first. The
 * vertex count survives from one build to the next until Reset, which leaves the vertices and
 * crease lists alone.
 */
#include "view3d/Polyline3D.h"

#include "view3d/EdgeIndex.h"
#include "view3d/Facet3D.h"
#include "view3d/Facet3DArray.h"
#include "view3d/Geometry3D.h"
#include "view3d/LineBlock.h"
#include "view3d/PackedVertex.h"

#include <algorithm>
#include <cmath>

namespace {

CPoint3D Negated(const CPoint3D& n)
{
    return {-n.x, -n.y, -n.z};
}

// The absolute components of a unit vector sum to at least 1, so 0.5 parts it from a zero vector
// with room for float rounding.
bool HasDirection(const CPoint3D& n)
{
    return std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z) > 0.5;
}

CMaterial3D::Colour Rgba(double r, double g, double b, double a)
{
    return {float(r), float(g), float(b), float(a)};
}

}  // namespace

CBox3D CPolyline3D::GetBounds() const
{
    CBox3D box;
    return m_vertices.GetBounds(box);
}

void CPolyline3D::FillNormals(std::vector<CPoint3D>& normals) const
{
    const int n = std::min<int>(static_cast<int>(normals.size()), m_vertices.GetSize());
    const auto v = [this](int i) -> const CPoint3D& { return *m_vertices.GetAt(i); };
    if (m_fixedNormalFlag) {
        std::fill(normals.begin(), normals.end(),
                  m_windingFlag ? m_fixedNormal : Negated(m_fixedNormal));
        return;
    }
    if (m_kind == kTriangleList) {
        // Vertices left over after the last full triple keep their initial normal: 7 vertices make
        // two triangles and leave index 6 untouched.
        for (int k = 0; 3 * k + 2 < n; ++k) {
            const CPoint3D& a = v(3 * k);
            const CPoint3D& b = v(3 * k + 1);
            const CPoint3D& c = v(3 * k + 2);
            // Swapping the first two corners turns the normal round.
            const CPoint3D normal = m_windingFlag ? UnitNormal32(a, b, c) : UnitNormal32(b, a, c);
            std::fill_n(normals.begin() + 3 * k, 3, normal);
        }
        return;
    }
    if (m_kind == kNormalStrip) {
        for (int i = 2; i < n; ++i) {
            const CPoint3D normal = m_windingFlag ? UnitNormal32(v(i - 1), v(i - 2), v(i))
                                                  : UnitNormal32(v(i - 2), v(i - 1), v(i));
            // The winding of a strip alternates from triangle to triangle, so odd indices are
            // flipped to keep the normals on one side.
            normals[i] = i % 2 ? Negated(normal) : normal;
        }
        // No triple ends at the first two vertices, so they borrow the first triangle's normal.
        if (n > 2)
            normals[0] = normals[1] = normals[2];
        return;
    }
    // Strips and fans: one normal from the first triple that has a direction.
    CPoint3D normal;
    for (int j = 2; j < n; ++j) {
        const bool swap = m_kind == kTriangleStrip && j % 2;
        normal = swap ? UnitNormal32(v(j - 1), v(j - 2), v(j)) : UnitNormal32(v(j - 2), v(j - 1), v(j));
        if (HasDirection(normal))
            break;
    }
    // The flag works the other way round than for triangle lists: here a set flag reverses the
    // normal. If no triple had a direction, the last one computed is used.
    std::fill(normals.begin(), normals.end(), m_windingFlag ? Negated(normal) : normal);
}

bool CPolyline3D::BuildVertexBlock(int alpha)
{
    // A count that is already set stays, so after the vertices change it takes a Reset for the new
    // number to be picked up.
    if (m_vertexCount == 0)
        m_vertexCount = m_vertices.GetSize();
    if (m_vertexCount <= 0)
        return false;
    // Zeroed because the count may exceed the vertices at hand; the records beyond them then stay
    // zero.
    m_vertexBlock.assign(static_cast<size_t>(m_vertexCount) * kVertexBytes, 0);
    std::vector<CPoint3D> normals(static_cast<size_t>(m_vertexCount));
    FillNormals(normals);
    const uint32_t colour = ScaledArgb(m_color, m_colourFactor, alpha);
    const int n = std::min(m_vertexCount, m_vertices.GetSize());
    uint8_t* at = m_vertexBlock.data();
    for (int i = 0; i < n; ++i)
        at = PutUint32(PutPoint32(PutPoint32(at, *m_vertices.GetAt(i)), normals[i]), colour);
    return true;
}

bool CPolyline3D::BuildLineBlock()
{
    ::BuildLineBlock(m_creaseStarts, m_creaseEnds, m_lineCount, m_lineBlock);
    return true;
}

void CPolyline3D::BuildCreaseEdges(CFacet3DArray& facets)
{
    // Two unit normals at angle t sum to length 2 cos(t / 2): 2 for flat neighbours, which are
    // dropped, and 1.414 at a right angle, which makes a crease.
    constexpr double kCreaseSum = 1.8;
    m_creaseStarts.RemoveAll();
    m_creaseEnds.RemoveAll();
    CEdgeIndex index;
    index.Build(facets, CEdgeIndex::kMidpointKeys);
    for (int e = 0; e < index.GetEdgeCount(); ++e) {
        const CEdgeIndex::Edge& edge = index.GetEdge(e);
        // An edge with a facet on one side only is an open border and gives no line.
        if (!edge.first || !edge.second)
            continue;
        const CPoint3D n1 = edge.first->GetNormal();
        const CPoint3D n2 = edge.second->GetNormal();
        if (!(VectorLength({n1.x + n2.x, n1.y + n2.y, n1.z + n2.z}) < kCreaseSum))
            continue;
        m_creaseStarts.Add(edge.first->Corner(edge.firstCorner));
        // The edge runs to the next corner of the facet, and from corner 2 back to corner 0.
        m_creaseEnds.Add(edge.first->Corner((edge.firstCorner + 1) % 3));
    }
}

// Has to run again after a change of m_color, m_materialFactor or m_colouredLines. The default
// factor maps a channel of 255 to 0.7.
void CPolyline3D::InitMaterials()
{
    const double r = GetRValue(m_color), g = GetGValue(m_color), b = GetBValue(m_color);
    const double k = m_materialFactor;
    m_material = {Rgba(0, 1, 1, 1), Rgba(0, 1, 1, 1), Rgba(0.7, 0.7, 0.7, 1),
                  Rgba(r * k, g * k, b * k, 1), 25.0f};
    m_highlightMaterial = {Rgba(0, 1, 1, 1), Rgba(0, 1, 1, 1), Rgba(1, 0, 0, 1), Rgba(1, 0, 0, 1),
                           25.0f};
    if (m_colouredLines) {
        const CMaterial3D::Colour own = Rgba(r / 255, g / 255, b / 255, 1);
        m_lineMaterial = {own, own, Rgba(r * k, g * k, b * k, 1), own, 0.0f};
    } else {
        m_lineMaterial = {Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 0), Rgba(0, 0, 0, 1), Rgba(0, 0, 0, 1),
                          0.0f};
    }
}

void CPolyline3D::Reset()
{
    m_vertexBlock.clear();
    m_vertexBlock.shrink_to_fit();
    m_lineBlock.clear();
    m_lineBlock.shrink_to_fit();
    m_vertexCount = 0;
    m_lineCount = 0;
    m_colouredLines = 0;
    m_materialFactor = kMaterialFactor;
    m_colourFactor = kColourFactor;
}
