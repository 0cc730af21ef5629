/*
 * Registers one function that decodes picture bytes held in memory and copies the pixels into the
 * raster type the image planes use.
 */
#include "view3d/gl/PictureDecoders.h"

#include "view3d/PictureDecoder.h"

#include "platform/gui/Picture.h"

namespace {

bool Decode(const std::vector<uint8_t>& bytes, int, CRasterImage& image)
{
    CPicture picture;
    CString error;
    if (!DecodePicture(bytes.data(), bytes.size(), picture, error) || !picture.IsValid())
        return false;
    const CBitmap& pixels = picture.pixels;
    CRasterImage result(pixels.GetWidth(), pixels.GetHeight());
    // The mask clears the alpha byte, leaving 0x00RRGGBB.
    for (int y = 0; y < result.Height(); ++y)
        for (int x = 0; x < result.Width(); ++x)
            result.SetPixel(x, y, pixels.GetArgb(x, y) & 0xFFFFFFu);
    const int depth = pixels.GetBitsPerPixel();
    result.SetPaletteColours(depth <= 8 ? static_cast<int>(pixels.GetColorTable().size()) : 0);
    // The caller's image is assigned only here, so a failed decode leaves it untouched.
    image = std::move(result);
    return true;
}

}  // namespace

void InstallPictureDecoders()
{
    SetPictureDecoder(&Decode);
}
