#include "view3d/ImagePlane3D.h"

#include "view3d/BmpFile.h"
#include "view3d/FreeFileName.h"
#include "view3d/PictureDecoder.h"
#include "view3d/RasterImage.h"

#include "core/Globals.h"
#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr const char* kTileName = "Piano.bmp";

bool FileExists(const CString& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status) && status.m_isRegular;
}

// The tile saved under a free name; its path, or empty.
CString SaveTile(const CRasterImage& tile)
{
    const std::vector<uint8_t> bytes = WriteBmp24(tile);
    CFile file;
    const CString path = CreateFreeFile(g_RasterFolder, kTileName, file);
    if (path.IsEmpty())
        return {};
    try {
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        file.Close();
        return path;
    } catch (const CFileException&) {
        file.Abort();
        std::remove(path);
        return {};
    }
}

CString WithSuffix(CString text, const char* suffix)
{
    text += suffix;
    return text;
}

double Along(double a1, double a2, double s)
{
    return a1 + (a2 - a1) * s;
}

// The tile's rectangle in the plane: s along the first axis, t along the second.
void TileCorners(const CPoint3D& p1, const CPoint3D& p2, int orientation, double s0, double s1, double t0, double t1,
                 CPoint3D corners[4])
{
    const double ss[4] = {s0, s1, s1, s0};
    const double ts[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        const double s = ss[i], t = ts[i];
        switch (orientation) {
        case CImagePlane3D::kXZ:
            corners[i] = {Along(p1.x, p2.x, s), p1.y, Along(p1.z, p2.z, t)};
            break;
        case CImagePlane3D::kYZ:
            corners[i] = {p1.x, Along(p1.y, p2.y, s), Along(p1.z, p2.z, t)};
            break;
        default:
            corners[i] = {Along(p1.x, p2.x, s), Along(p1.y, p2.y, t), p1.z};
            break;
        }
    }
}

}  // namespace

CTexture3D* CImagePlane3D::AddNewTexture()
{
    return m_textures.GetAt(m_textures.Add(std::make_unique<CTexture3D>(m_owner)));
}

void CImagePlane3D::RemoveEmptyTextures()
{
    std::vector<char> empty(static_cast<size_t>(m_textures.GetSize()));
    for (int i = 0; i < m_textures.GetSize(); ++i)
        empty[static_cast<size_t>(i)] = m_textures.GetAt(i)->m_vertexCount == 0;
    m_textures.RemoveAndDeleteFlagged(empty);
}

bool CImagePlane3D::BuildFromPicture(const CString& picture, const CPoint3D& cornerA, const CPoint3D& cornerB,
                                     double height)
{
    return BuildTiles(picture, {cornerA.x, -cornerA.y, height}, {cornerB.x, -cornerB.y, height}, kXY);
}

bool CImagePlane3D::BuildTiles(const CString& picture, const CPoint3D& p1, const CPoint3D& p2, int orientation)
{
    m_textures.RemoveAll();
    if (!FileExists(picture)) {
        AfxMessageBox(WithSuffix(picture, " - File not found"), MessageKind::Error);
        return false;
    }
    CRasterImage image;
    if (!DecodePictureFile(picture, image)) {
        AfxMessageBox(WithSuffix(picture, " - Invalid file"), MessageKind::Error);
        return false;
    }
    if (image.PaletteColours() == 0 || image.PaletteColours() > 256)
        image.ConvertToGrey();
    const int columns = (image.Width() + kTileSize - 1) / kTileSize;
    const int rows = (image.Height() + kTileSize - 1) / kTileSize;
    const double tw = static_cast<double>(image.Width()) / columns;
    const double th = static_cast<double>(image.Height()) / rows;
    std::unique_ptr<CRasterImage> tile;
    try {
        tile = std::make_unique<CRasterImage>(kTileSize, kTileSize);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Impossible to open/view this Image", MessageKind::Error);
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            *tile = CRasterImage(kTileSize, kTileSize);
            // Rows counted from the picture's bottom edge; the image is held top down.
            const int bottom = static_cast<int>(r * th), top = static_cast<int>((r + 1) * th);
            tile->StretchFrom(image, static_cast<int>(c * tw), image.Height() - top, static_cast<int>((c + 1) * tw),
                              image.Height() - bottom);
            const CString path = SaveTile(*tile);
            if (path.IsEmpty()) {
                m_textures.RemoveAll();
                AfxMessageBox("Impossible to open/view this Image", MessageKind::Error);
                return false;
            }
            CTexture3D* texture = AddNewTexture();
            texture->m_imageName = kTileName;
            texture->m_localImageFile = path;
            texture->m_ownsLocalFile = 1;
            CPoint3D corners[4];
            TileCorners(p1, p2, orientation, double(c) / columns, double(c + 1) / columns, double(r) / rows,
                        double(r + 1) / rows, corners);
            texture->SetCorners(corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return true;
}

void CImagePlane3D::SetPlanZ(double z)
{
    for (int i = 0; i < m_textures.GetSize(); ++i) {
        CTexture3D& texture = *m_textures.GetAt(i);
        texture.SetZ(z);
        texture.m_brightness = CTexture3D::kBrightness;
    }
}

void CImagePlane3D::InitMaterials()
{
    for (int i = 0; i < m_textures.GetSize(); ++i)
        m_textures.GetAt(i)->InitMaterials();
}
