#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CBitmap;

// An 0xAARRGGBB pixel laid over white, opaque.
uint32_t OverWhite(uint32_t argb);

// The picture as a TIFF file in memory (8-bit RGB, LZW), transparency laid
// over white. Empty when it cannot be written.
std::vector<uint8_t> EncodeTiff(const CBitmap& picture);

// The picture file as TIFF bytes: a TIFF file as it is, a PNG, JPEG,
// JPEG 2000 or GIF file decoded and written as TIFF (its resolution is not
// kept). False, with the reason, when the file cannot be read as a picture.
bool ReadPictureAsTiff(const char* path, std::vector<uint8_t>& tiff, CString& error);
