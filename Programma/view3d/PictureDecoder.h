#pragma once

#include "view3d/RasterImage.h"

#include "platform/CString.h"

#include <cstdint>
#include <vector>

// Pictures for image planes. Bitmaps are read here; the other raster types
// (GIF, JPEG, PNG, TIFF, ...) go to the decoder the window layer installs,
// so that the model needs no display library.
using PictureDecoderFn = bool (*)(const std::vector<uint8_t>& bytes, int rasterType, CRasterImage& image);
void SetPictureDecoder(PictureDecoderFn decoder);

// The picture in the file, its type from the extension (GetRasterType);
// false when it cannot be read or decoded.
bool DecodePictureFile(const CString& path, CRasterImage& image);
