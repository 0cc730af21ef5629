#pragma once

// The decoders' common end: rows of pixels gathered into a bitmap, every
// other row and column dropped as often as needed to keep it within the
// largest picture size.

#include "platform/gui/Picture.h"

#include <cstdint>
#include <vector>

class CPictureRows
{
public:
    // False when the size is not positive or cannot be halved small enough.
    bool Begin(int64_t width, int64_t height);
    int64_t Width() const { return m_width; }
    // Row y of the full picture as 0xAARRGGBB pixels.
    void AddRow(int64_t y, const uint32_t* argb);
    CBitmap Finish() const;
    // How many times each side is halved (1 = not at all).
    int64_t Factor() const { return m_factor; }

private:
    int64_t m_width = 0;
    int64_t m_factor = 1;
    int64_t m_outWidth = 0;
    int64_t m_outHeight = 0;
    std::vector<uint32_t> m_pixels;
};

// True when a picture may declare that size: both sides positive and at most
// kLargestDeclaredPicturePixels in all; otherwise false with the reason.
bool AcceptDeclaredSize(int64_t width, int64_t height, CString& error);

// The decoders, by format; each fills the rows and the picture's key colour.
bool DecodePng(const uint8_t* bytes, size_t size, CPictureRows& rows, CPicture& picture, CString& error);
bool DecodeJpeg(const uint8_t* bytes, size_t size, CPictureRows& rows, CString& error);
bool DecodeTiff(const uint8_t* bytes, size_t size, CPictureRows& rows, CString& error);
bool DecodeJpeg2000(const uint8_t* bytes, size_t size, CPictureRows& rows, CString& error);
bool DecodeGif(const uint8_t* bytes, size_t size, CPictureRows& rows, CPicture& picture, CString& error);
