#pragma once

#include "view3d/Facet3DArray.h"
#include "view3d/LineBlock.h"

#include "core/Box3D.h"
#include "core/Point3DArray.h"
#include "core/Transform3D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CBoundsGrowth;
class CScene3D;
class CVertexIndex;

// A mesh whose facets may be shared with their producer: it draws either a
// copy of its own or a shared array, and derives its shading and feature
// edges from the geometry. A shared array is held by shared ownership, so
// it outlives every instance drawing it; one rebuilt with another facet
// count is dropped at the next check.
class CMeshInstance3D
{
public:
    // Per corner: position, normal (float32 each), diffuse and specular ARGB.
    static constexpr int kVertexBytes = 32;
    static constexpr int kLineBytes = kPackedLineBytes;
    static constexpr double kColourFactor = 0.5;
    static constexpr double kEmissiveFactor = 1.0 / 850.0;
    static constexpr double kSpecularLevel = 0.2;

    explicit CMeshInstance3D(CScene3D* owner = nullptr) : m_owner(owner) {}
    virtual ~CMeshInstance3D() = default;
    CMeshInstance3D(const CMeshInstance3D&) = delete;
    CMeshInstance3D& operator=(const CMeshInstance3D&) = delete;

    // A full copy becomes the own facets and the source; then the edges.
    void SetFacetsFrom(const CFacet3DArray& facets);
    // The shared array becomes the source; then the edges.
    void SetFacetsFrom(std::shared_ptr<CFacet3DArray> shared);
    // True while the source is the own facets or still has the count it had
    // when attached; else the source falls back to the own facets.
    bool CheckFacetSource();
    const CFacet3DArray& FacetSource() const { return m_shared ? *m_shared : m_ownFacets; }
    CFacet3DArray& OwnFacets() { return m_ownFacets; }

    // Feature edges: every edge between two facets meeting at more than
    // about 51.7 degrees, as a line; nothing while edge lines are off.
    void BuildEdges();
    // Every corner with its normal (blended with shallow neighbours while
    // smooth shading is on), diffuse and specular colour at this alpha;
    // false for an instance without facets or when memory runs out.
    bool BuildVertexBlock(int alpha);

    bool BuildLineBlock();
    void FreeBlocks();

    bool IsEmpty() const { return FacetSource().IsEmpty() && m_vertexBlock.empty(); }
    // The source's bounds, placement not applied.
    CBox3D GetBounds() const { return FacetSource().GetBounds(); }
    // Widens the growth by every facet's bounds.
    void AddToBounds(CBoundsGrowth& growth) const;

    uint32_t DiffuseArgb(int alpha) const;
    uint32_t SpecularArgb(int alpha) const;

    // Blocks as a packed scene file holds them; the caller has checked each
    // size against its count.
    void SetPackedBlocks(std::vector<uint8_t> vertices, int32_t count, std::vector<uint8_t> lines, int32_t lineCount)
    {
        m_vertexBlock = std::move(vertices);
        m_vertexCount = count;
        m_lineBlock = std::move(lines);
        m_lineCount = lineCount;
    }
    const std::vector<uint8_t>& VertexBlock() const { return m_vertexBlock; }
    const std::vector<uint8_t>& LineBlock() const { return m_lineBlock; }
    int32_t VertexCount() const { return m_vertexCount; }
    int32_t LineCount() const { return m_lineCount; }

    CString m_name = "Unnamed";
    int32_t m_visible = 1;
    uint32_t m_color = 0;  // 0x00BBGGRR
    int32_t m_doubleSided = 1;
    int32_t m_cullCounterClockwise = 1;
    int32_t m_mirror = 0;
    int32_t m_edgeLines = 1;
    int32_t m_smoothShading = 1;
    int32_t m_pass = 0;
    CTransform3D m_placement;
    CPoint3DArray m_lineStarts;
    CPoint3DArray m_lineEnds;
    int32_t m_highlight = 0;
    double m_emissiveFactor = kEmissiveFactor;
    double m_colourFactor = kColourFactor;
    double m_specularLevel = kSpecularLevel;
    CScene3D* m_owner = nullptr;

private:
    void Attached();
    CFacet3DArray& Source() { return m_shared ? *m_shared : m_ownFacets; }
    CPoint3D CornerNormal(int facet, int corner, const CPoint3D& own, const CVertexIndex* index) const;

    CFacet3DArray m_ownFacets;
    std::shared_ptr<CFacet3DArray> m_shared;
    int32_t m_countAtAttach = 0;
    std::vector<uint8_t> m_vertexBlock;
    int32_t m_vertexCount = 0;
    std::vector<uint8_t> m_lineBlock;
    int32_t m_lineCount = 0;
};
