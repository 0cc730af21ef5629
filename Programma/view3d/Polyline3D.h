#pragma once

#include "view3d/LineBlock.h"
#include "view3d/Material3D.h"

#include "core/Box3D.h"
#include "core/Point3D.h"
#include "core/Point3DArray.h"
#include "core/Transform3D.h"
#include "platform/CString.h"

#include <cstdint>
#include <utility>
#include <vector>

class CFacet3DArray;
class CScene3D;

// A scene object carrying a surface as one triangle primitive (list, strip
// or fan) over its vertices, with crease lines as parallel start and end
// lists. Its packed blocks are the device buffers' layouts and the scene
// file's packed form; drawing it belongs to the 3D view.
class CPolyline3D
{
public:
    enum Kind : int32_t {
        kTriangleList = 0,
        kTriangleStrip = 1,
        kTriangleFan = 2,
        kNormalStrip = 3,  // a strip with one normal per vertex
    };
    // Position, normal (float32 each), ARGB colour.
    static constexpr int kVertexBytes = 28;
    // Start and end position, float32.
    static constexpr int kLineBytes = kPackedLineBytes;
    static constexpr double kMaterialFactor = 0.7 / 255.0;
    static constexpr double kColourFactor = 0.7;

    explicit CPolyline3D(CScene3D* owner = nullptr) : m_owner(owner) {}
    virtual ~CPolyline3D() = default;
    CPolyline3D(const CPolyline3D&) = delete;
    CPolyline3D& operator=(const CPolyline3D&) = delete;

    // No vertices and no packed vertex block.
    bool IsEmpty() const { return m_vertices.IsEmpty() && m_vertexBlock.empty(); }
    // The vertices' bounds; cleared for an object held only as blocks.
    CBox3D GetBounds() const;

    // Packs every vertex with its normal and the colour at this alpha;
    // false for an object without vertices.
    bool BuildVertexBlock(int alpha);
    // Packs the crease lines; true without a block when there are none.
    bool BuildLineBlock();
    // The crease lines become the edges where two of the facets meet at
    // more than about 51.7 degrees, each as its first facet runs it.
    void BuildCreaseEdges(CFacet3DArray& facets);
    void InitMaterials();
    // Frees both blocks and resets their counts and the brightness.
    void Reset();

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
    uint32_t m_color = 0;        // 0x00BBGGRR
    CPoint3DArray m_vertices;
    int32_t m_kind = kTriangleList;
    int32_t m_windingFlag = 0;   // chooses which way the normal points
    int32_t m_doubleSided = 1;
    int32_t m_cullFlag = 1;
    int32_t m_mirror = 0;
    int32_t m_pass = 0;
    CTransform3D m_placement;
    int32_t m_fixedNormalFlag = 0;
    CPoint3D m_fixedNormal;      // one normal for every vertex when the flag is set
    CPoint3DArray m_creaseStarts;
    CPoint3DArray m_creaseEnds;
    int32_t m_colouredLines = 0;  // crease lines in the object colour, not black
    int32_t m_highlight = 0;
    CMaterial3D m_material;
    CMaterial3D m_highlightMaterial;
    CMaterial3D m_lineMaterial;
    double m_materialFactor = kMaterialFactor;
    double m_colourFactor = kColourFactor;
    void* m_attached = nullptr;  // the producer's object, never owned
    CScene3D* m_owner = nullptr;

private:
    void FillNormals(std::vector<CPoint3D>& normals) const;

    std::vector<uint8_t> m_vertexBlock;
    int32_t m_vertexCount = 0;
    std::vector<uint8_t> m_lineBlock;
    int32_t m_lineCount = 0;
};
