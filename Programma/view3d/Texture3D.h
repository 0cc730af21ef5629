#pragma once

#include "view3d/Facet3D.h"
#include "view3d/Material3D.h"

#include "core/Point3D.h"
#include "platform/CString.h"

#include <array>
#include <cstdint>
#include <vector>

class CScene3D;

// One tile of an image plane: a textured quad over an image file of its own
// in the raster folder. A texture that owns its file deletes it when it goes.
class CTexture3D
{
public:
    // Position (float32 x3), ARGB colour, u, v (float32).
    static constexpr int kVertexBytes = 24;
    static constexpr int kVertexCount = 6;
    static constexpr double kBrightness = 0.8;

    explicit CTexture3D(CScene3D* owner = nullptr);
    virtual ~CTexture3D();
    CTexture3D(const CTexture3D&) = delete;
    CTexture3D& operator=(const CTexture3D&) = delete;

    // First triangle (P0, P1, P2), second (P0, P2, P3); vertex count 6.
    void SetCorners(const CPoint3D& p0, const CPoint3D& p1, const CPoint3D& p2, const CPoint3D& p3);
    // P0 .. P3 of the quad.
    CPoint3D Corner(int index) const;
    // Every corner's z.
    void SetZ(double z);
    void InitMaterials();
    // The six vertices P0, P1, P2, P0, P2, P3 with the brightness grey at
    // this alpha; empty while the vertex count is 0.
    std::vector<uint8_t> VertexBlock(int alpha) const;
    // The grey level of the vertex colour, brightness x 255 truncated.
    uint8_t Grey() const;

    std::array<CFacet3D, 2> m_quad;
    int32_t m_kind = 1;
    CString m_imageName;
    CString m_localImageFile;
    int32_t m_ownsLocalFile = 0;
    CMaterial3D m_material;
    int32_t m_vertexCount = 0;
    double m_brightness = kBrightness;
    CScene3D* m_owner = nullptr;
};
