/*
 * Holds an image tile as two triangles that share the diagonal P0 to P2 and packs them into a
 * vertex block for drawing. P0 and P2 are stored in both triangles, so whatever moves a corner
 * must change both copies, as SetCorners and SetZ do.
 */
#include "view3d/Texture3D.h"

#include "view3d/PackedVertex.h"

#include <cstdio>

namespace {

// (u, v) of P0 .. P3; v = 0 is the image's top row.
constexpr float kU[4] = {0, 1, 1, 0};
constexpr float kV[4] = {1, 1, 0, 0};
constexpr int kOrder[CTexture3D::kVertexCount] = {0, 1, 2, 0, 2, 3};

}  // namespace

CTexture3D::CTexture3D(CScene3D* owner) : m_owner(owner)
{
    InitMaterials();
}

CTexture3D::~CTexture3D()
{
    if (!m_localImageFile.IsEmpty() && m_ownsLocalFile)
        std::remove(m_localImageFile);
}

void CTexture3D::SetCorners(const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2, const CPoint3D& p3)
{
    m_quad[0].SetCorners(p0, p1, p2);
    m_quad[1].SetCorners(p0, p2, p3);
    m_vertexCount = kVertexCount;
}

CPoint3D CTexture3D::Corner(int index) const
{
    switch (index) {
    case 0: return m_quad[0].Corner(0);
    case 1: return m_quad[0].Corner(1);
    case 2: return m_quad[0].Corner(2);
    // P3 exists only in the second triangle; an index other than 0 to 2 ends up here.
    default: return m_quad[1].Corner(2);
    }
}

void CTexture3D::SetZ(double z)
{
    for (CFacet3D& facet : m_quad) {
        for (int c = 0; c < 3; ++c) {
            CPoint3D p = facet.Corner(c);
            p.z = z;
            facet.SetCorner(c, p);
        }
        // Anything the facet cached was worked out from the old z.
        facet.ResetCache();
    }
}

void CTexture3D::InitMaterials()
{
    m_material = {{1, 1, 1, 1}, {1, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 1}, {1, 1, 1, 1}, 25.0f};
}

uint8_t CTexture3D::Grey() const
{
    const double g = m_brightness * 255.0;
    // Clamped before the cast, because converting a double beyond the uint8_t range is undefined.
    // The default brightness 0.8 gives 204.
    return g <= 0 ? 0 : g >= 255 ? 255 : static_cast<uint8_t>(g);
}

std::vector<uint8_t> CTexture3D::VertexBlock(int alpha) const
{
    if (m_vertexCount == 0)
        return {};
    const uint32_t g = Grey();
    // Only the low byte of alpha counts; alpha 255 with grey 204 gives 0xFFCCCCCC.
    const uint32_t colour = (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | g << 16 | g << 8 | g;
    std::vector<uint8_t> block(static_cast<size_t>(kVertexCount) * kVertexBytes);
    uint8_t* at = block.data();
    for (const int corner : kOrder) {
        // Each Put call returns the next free byte: 12 + 4 + 8 bytes per vertex, 144 for the
        // block.
        at = PutUint32(PutPoint32(at, Corner(corner)), colour);
        at = PutFloat32(PutFloat32(at, kU[corner]), kV[corner]);
    }
    return block;
}
