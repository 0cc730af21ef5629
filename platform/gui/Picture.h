#pragma once

#include "platform/ColorRef.h"
#include "platform/CString.h"
#include "platform/gui/CBitmap.h"

#include <cstddef>
#include <cstdint>

// A decoded picture: its pixels and, for pictures that name one, the colour
// shown as transparent. Pixels with an alpha channel keep it.
struct CPicture
{
    CBitmap pixels;
    bool hasKeyColor = false;
    COLORREF keyColor = 0;

    bool IsValid() const { return !pixels.IsEmpty(); }
};

// The largest picture kept at full size; larger ones are halved (again and
// again) while they are decoded, where the format allows it.
constexpr int64_t kLargestPicturePixels = int64_t(1) << 25;
// The most pixels a picture may declare (16384 x 16384). Every reader checks
// the size a picture's header declares against it before decoding any pixel,
// so that a few bytes claiming a huge picture are refused at once.
constexpr int64_t kLargestDeclaredPicturePixels = int64_t(1) << 28;

// Decodes a picture file's bytes: PNG, JPEG, TIFF, JPEG 2000 (a JP2 file
// or a bare codestream) or GIF (its first frame), recognised by their
// content. False, with the reason, for anything else, for damaged or
// truncated data and for a declared size beyond the limit; the picture is
// then left empty.
bool DecodePicture(const uint8_t* bytes, size_t size, CPicture& picture, CString& error);
// Reads and decodes a picture file.
bool LoadPictureFile(const char* path, CPicture& picture, CString& error);
