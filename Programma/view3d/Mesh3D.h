#pragma once

#include "view3d/Facet3DArray.h"
#include "view3d/LineBlock.h"

#include "core/Box3D.h"
#include "core/Point3DArray.h"
#include "core/Transform3D.h"
#include "platform/CString.h"

#include <cstdint>
#include <utility>
#include <vector>

class CBoundsGrowth;
class CScene3D;

// A solid part of the scene: its own facets, outline lines drawn over it and
// a placement. Its packed blocks are the device buffers' layouts and the
// scene file's packed form; drawing it belongs to the 3D view.
class CMesh3D
{
public:
    // Per corner: position, normal (float32 each), ARGB colour.
    static constexpr int kVertexBytes = 28;
    static constexpr int kTriangleBytes = 3 * kVertexBytes;
    static constexpr int kLineBytes = kPackedLineBytes;
    static constexpr double kColourFactor = 0.7;
    static constexpr double kEmissiveFactor = 1.0 / 510.0;

    explicit CMesh3D(CScene3D* owner = nullptr) : m_owner(owner) {}
    virtual ~CMesh3D() = default;
    CMesh3D(const CMesh3D&) = delete;
    CMesh3D& operator=(const CMesh3D&) = delete;

    // No facets and no packed vertex block.
    bool IsEmpty() const { return m_facets.IsEmpty() && m_vertexBlock.empty(); }
    // The facets' bounds; cleared for a mesh held only as blocks.
    CBox3D GetBounds() const;
    // Widens the growth by every corner of every facet.
    void AddToBounds(CBoundsGrowth& growth) const;

    // Each corner's normal: the sum of the unit normals of the facets
    // around its vertex (corners within 1e-5 are one vertex), no crease
    // angle; normalised when packed.
    void SmoothNormals();
    // Smooth normals, then every corner packed with the colour at this
    // alpha; false for a mesh without facets or when memory runs out.
    bool BuildVertexBlock(int alpha);

    // True without a block when there are no lines.
    bool BuildLineBlock();
    void FreeBlocks();

    // Blocks as a packed scene file holds them; the caller has checked each
    // size against its count.
    void SetPackedBlocks(std::vector<uint8_t> vertices, int32_t count, std::vector<uint8_t> lines, int32_t lineCount)
    {
        m_vertexBlock = std::move(vertices);
        m_triangleCount = count;
        m_lineBlock = std::move(lines);
        m_lineCount = lineCount;
    }
    const std::vector<uint8_t>& VertexBlock() const { return m_vertexBlock; }
    const std::vector<uint8_t>& LineBlock() const { return m_lineBlock; }
    int32_t TriangleCount() const { return m_triangleCount; }
    int32_t LineCount() const { return m_lineCount; }

    CString m_name = "Unnamed";
    int32_t m_visible = 1;
    uint32_t m_color = 0;  // 0x00BBGGRR
    CFacet3DArray m_facets;
    int32_t m_doubleSided = 1;
    int32_t m_mirror = 0;
    int32_t m_pass = 0;
    CTransform3D m_placement;
    CPoint3DArray m_lineStarts;
    CPoint3DArray m_lineEnds;
    int32_t m_highlight = 0;
    float m_lineDepthBias = 1.0f;
    double m_emissiveFactor = kEmissiveFactor;
    double m_colourFactor = kColourFactor;
    CScene3D* m_owner = nullptr;

private:
    std::vector<uint8_t> m_vertexBlock;
    int32_t m_triangleCount = 0;
    std::vector<uint8_t> m_lineBlock;
    int32_t m_lineCount = 0;
};
