#pragma once

#include "view3d/Texture3D.h"

#include "core/Point3D.h"
#include "core/PtrArray.h"
#include "platform/CString.h"

#include <cstdint>

class CScene3D;

// A picture laid flat in the scene, cut into tiles of kTileSize pixels
// square, each a texture with an image file of its own in the raster folder.
class CImagePlane3D
{
public:
    static constexpr int kTileSize = 1024;
    enum Orientation { kXY = 0, kXZ = 1, kYZ = 2 };

    explicit CImagePlane3D(CScene3D* owner = nullptr) : m_owner(owner) {}
    virtual ~CImagePlane3D() = default;
    CImagePlane3D(const CImagePlane3D&) = delete;
    CImagePlane3D& operator=(const CImagePlane3D&) = delete;

    // Planes are never dropped before writing; their empty textures are.
    bool IsEmpty() const { return false; }

    int GetTextureCount() const { return m_textures.GetSize(); }
    CTexture3D* GetTexture(int index) const { return m_textures.GetItem(index); }
    CTexture3D* AddNewTexture();
    void RemoveAllTextures() { m_textures.RemoveAll(); }
    void RemoveEmptyTextures();

    // The picture in the XY plane between the calibrated plan corners, whose
    // y axis points the other way: P1 = (A.x, -A.y, height), P2 = (B.x, -B.y, height).
    bool BuildFromPicture(const CString& picture, const CPoint3D& cornerA, const CPoint3D& cornerB, double height);
    // The picture stretched over the rectangle P1-P2 in the plane of the
    // orientation, cut into tiles saved in the raster folder as "Piano.bmp"
    // under free names. On failure a message and no textures.
    bool BuildTiles(const CString& picture, const CPoint3D& p1, const CPoint3D& p2, int orientation);
    // Every corner of every texture at that z.
    void SetPlanZ(double z);
    void InitMaterials();

    CString m_name = "Unnamed";
    int32_t m_visible = 1;
    int32_t m_pass = 0;
    CScene3D* m_owner = nullptr;

private:
    CPtrArrayEx<CTexture3D> m_textures;
};
