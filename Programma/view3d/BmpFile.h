#pragma once

#include "view3d/RasterImage.h"

#include "platform/CString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Windows bitmaps: the reader takes 1, 4, 8, 16, 24 and 32 bits per pixel,
// uncompressed or with bit fields, rows bottom up or top down (scene files
// embed tiles at the depth of the screen they were made on). Sizes are
// checked against the bytes before anything is allocated; a damaged file is
// refused with the reason in `error`.
bool ReadBmp(const uint8_t* bytes, size_t size, CRasterImage& image, CString& error);
// A 24-bit bottom-up bitmap of the picture.
std::vector<uint8_t> WriteBmp24(const CRasterImage& image);
