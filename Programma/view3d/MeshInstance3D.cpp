/*
 * Derives packed vertices and feature lines from facets that are either an own copy or an array
 * shared with a producer. Both SetFacetsFrom overloads end in Attached, which records the facet
 * count and rebuilds the edges. CheckFacetSource compares a shared array with that count and drops
 * it on a mismatch, so code that reads facets after the check must fetch the source anew. The
 * vertex count persists between builds until FreeBlocks zeroes it.
 */
#include "view3d/MeshInstance3D.h"

#include "view3d/BoundsGrowth.h"
#include "view3d/EdgeIndex.h"
#include "view3d/Geometry3D.h"
#include "view3d/PackedVertex.h"
#include "view3d/VertexIndex.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kUnitNormalMin = 0.5;
// Normals less than about 25.7 degrees apart are blended.
constexpr double kSmoothSum = 1.95;
// A facet facing this straight along an axis keeps its own normal.
constexpr double kAxisFacing = 0.9999999;
// Faces meeting at more than about 51.7 degrees show their edge.
constexpr double kFeatureSum = 1.8;

CPoint3D Plus(const CPoint3D& a, const CPoint3D& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

bool FacesAlongAnAxis(const CPoint3D& n)
{
    return std::fabs(n.x) >= kAxisFacing || std::fabs(n.y) >= kAxisFacing ||
           std::fabs(n.z) >= kAxisFacing;
}

}  // namespace


void CMeshInstance3D::SetFacetsFrom(const CFacet3DArray& facets)
{
    // The argument must be neither m_ownFacets, which is emptied before the copy, nor an array
    // that m_shared alone keeps alive.
    m_shared.reset();
    m_ownFacets.RemoveAll();
    m_ownFacets.Reserve(facets.GetSize());
    for (int i = 0; i < facets.GetSize(); ++i)
        m_ownFacets.Add(std::make_unique<CFacet3D>(*facets.GetAt(i)));
    Attached();
}

void CMeshInstance3D::SetFacetsFrom(std::shared_ptr<CFacet3DArray> shared)
{
    // The own facets are kept, as they become the source again if the shared array is dropped.
    m_shared = std::move(shared);
    Attached();
}

void CMeshInstance3D::Attached()
{
    // Must precede BuildEdges, whose own check would drop a new shared array measured against the
    // old count.
    m_countAtAttach = FacetSource().GetSize();
    BuildEdges();
}

bool CMeshInstance3D::CheckFacetSource()
{
    // Only the count is compared, so an array rebuilt with as many facets passes as unchanged.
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
    // Truncates, so level 0.2 gives grey 51. The level must lie in 0 .. 1 to fit a byte.
    const auto grey = static_cast<uint8_t>(m_specularLevel * 255.0);
    return ScaledArgb(RgbColor(grey, grey, grey), 1.0, alpha);
}

bool CMeshInstance3D::BuildVertexBlock(int alpha)
{
    CheckFacetSource();
    const CFacet3DArray& source = FacetSource();
    if (m_vertexCount == 0)
        m_vertexCount = 3 * source.GetSize();
    if (m_vertexCount <= 0)
        return false;
    try {
        m_vertexBlock.assign(static_cast<size_t>(m_vertexCount) * kVertexBytes, 0);
        std::unique_ptr<CVertexIndex> index;
        if (m_smoothShading) {
            index = std::make_unique<CVertexIndex>();
            index->Build(source);
        }
        const uint32_t diffuse = DiffuseArgb(alpha);
        const uint32_t specular = SpecularArgb(alpha);
        // Whole facets only, bounded by both the array and the block.
        const int facets = std::min(source.GetSize(), m_vertexCount / 3);
        uint8_t* at = m_vertexBlock.data();
        for (int i = 0; i < facets; ++i) {
            const CFacet3D& facet = *source.GetAt(i);
            const CPoint3D n = facet.GetNormal();
            for (int c = 0; c < 3; ++c) {
                const CPoint3D normal = CornerNormal(i, c, n, index.get());
                at = PutPoint32(PutPoint32(at, facet.Corner(c)), normal);
                at = PutUint32(PutUint32(at, diffuse), specular);
            }
        }
    } catch (const std::bad_alloc&) {
        FreeBlocks();
        return false;
    }
    return true;
}

CPoint3D CMeshInstance3D::CornerNormal(int facet, int corner, const CPoint3D& own,
                                       const CVertexIndex* index) const
{
    // Without an index, as when smooth shading is off, the facet's own normal is used; the negated
    // test does the same for a NaN length.
    if (!index || !(VectorLength(own) > kUnitNormalMin) || FacesAlongAnAxis(own))
        return own;
    const CFacet3DArray& source = FacetSource();
    CPoint3D sum = own;
    const std::vector<uint32_t>* corners = index->Find(source.GetAt(facet)->Corner(corner));
    if (!corners)
        return own;
    for (uint32_t code : *corners) {
        int other = 0, otherCorner = 0;
        SplitIndex15(code, other, otherCorner);
        // The sum already starts with this facet's normal.
        if (other == facet)
            continue;
        const CPoint3D m = source.GetAt(other)->GetNormal();
        // Unit normals at angle t add up to length 2 cos(t / 2): 20 degrees gives 1.97 and blends,
        // 30 degrees gives 1.93 and does not. Comparing with own, not with the running sum, makes
        // the choice independent of the neighbours' order.
        if (VectorLength(m) > kUnitNormalMin && VectorLength(Plus(own, m)) > kSmoothSum)
            sum = Plus(sum, m);
    }
    NormalizeVector(sum);
    return sum;
}

void CMeshInstance3D::BuildEdges()
{
    // Returns before the clearing below, so lines already present stay.
    if (!m_edgeLines)
        return;
    CheckFacetSource();
    m_lineStarts.RemoveAll();
    m_lineEnds.RemoveAll();
    CEdgeIndex index;
    index.Build(Source(), CEdgeIndex::kEndPointKeys);
    for (int e = 0; e < index.GetEdgeCount(); ++e) {
        const CEdgeIndex::Edge& edge = index.GetEdge(e);
        // An edge with a facet on one side only gives no line.
        if (!edge.first || !edge.second)
            continue;
        const CPoint3D n1 = edge.first->GetNormal();
        const CPoint3D n2 = edge.second->GetNormal();
        // Normals 60 degrees apart add up to 1.73 and give a line; at 40 degrees the 1.88 does
        // not.
        if (VectorLength(n1) < kUnitNormalMin || VectorLength(n2) < kUnitNormalMin ||
            !(VectorLength(Plus(n1, n2)) < kFeatureSum))
            continue;
        m_lineStarts.Add(edge.first->Corner(edge.firstCorner));
        // The edge runs to the next corner, wrapping from 2 to 0.
        m_lineEnds.Add(edge.first->Corner((edge.firstCorner + 1) % 3));
    }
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
