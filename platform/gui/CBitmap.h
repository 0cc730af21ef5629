#pragma once

#include "platform/ColorRef.h"

#include <cstdint>
#include <memory>
#include <vector>

class QImage;

// The pixels of a bitmap: a picture, a memory surface's target (CMemoryDC),
// a section of a chosen colour depth. Pixels are kept as 32-bit colours; a
// depth of 1, 4 or 8 bits maps every pixel read to the nearest colour of its
// colour table, 16 bits to 5 bits per channel. A copy is a copy of the
// pixels.
class CBitmap
{
public:
    // Empty: no pixels.
    CBitmap();
    // Black pixels. A size of 0 or below, or one whose pixels cannot be had,
    // gives an empty bitmap.
    CBitmap(int32_t width, int32_t height, int bitsPerPixel = 32);
    CBitmap(const CBitmap& other);
    CBitmap& operator=(const CBitmap& other);
    CBitmap(CBitmap&& other) noexcept;
    CBitmap& operator=(CBitmap&& other) noexcept;
    ~CBitmap();

    // Pixels as 0xAARRGGBB, rows top down; the alpha is kept when some
    // pixel is not opaque. Empty when the size is not positive.
    static CBitmap FromArgb(int32_t width, int32_t height, const uint32_t* pixels);
    // A bitmap over this one's pixels, not a copy: what is drawn into either
    // shows in both, so that several surfaces, one on each, may draw apart
    // rows of the same pixels at once. This one must outlive it unresized.
    CBitmap SharingPixels();

    bool IsEmpty() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool HasAlpha() const;
    // Dots per inch, 96 unless set.
    int GetResolution() const { return m_dotsPerInch; }
    void SetResolution(int dotsPerInch);
    // Pixels per logical pixel of a surface drawn on it, as on a screen of
    // high density; 1 unless set, and only a finite ratio above 0 is taken.
    double GetDevicePixelRatio() const;
    void SetDevicePixelRatio(double ratio);

    // 2^bits entries for depths up to 8, else empty.
    const std::vector<COLORREF>& GetColorTable() const { return m_colorTable; }
    // Ignored for depths above 8; the table is cut or padded with black to
    // its size.
    void SetColorTable(std::vector<COLORREF> colors);

    // CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int32_t x, int32_t y) const;
    // 0xAARRGGBB as stored, 0 outside.
    uint32_t GetArgb(int32_t x, int32_t y) const;
    // Row y as GetArgb reads it, left to right, for a bitmap that stores
    // its pixels so (opaque ones, or a straight alpha); null otherwise or
    // outside.
    const uint32_t* GetArgbRow(int32_t y) const;
    void Fill(COLORREF color);

    // A copy of this size, smoothly resampled; empty when it cannot be had.
    CBitmap Scaled(int32_t width, int32_t height) const;
    // Writes a PNG (for looking at what was drawn). False on failure.
    bool SaveAsPng(const char* path) const;

private:
    friend class CMemoryDC;
    friend class CDC;
    friend class CImageList;
    QImage& Image() const { return *m_image; }

    std::unique_ptr<QImage> m_image;
    int m_bitsPerPixel = 32;
    int m_dotsPerInch = 96;
    std::vector<COLORREF> m_colorTable;
};

// While one lives, a bitmap of more pixels than it allows comes out empty,
// as one whose pixels cannot be had does: what a caller shows then can be
// tried without running out of memory.
class CBitmapPixelLimit
{
public:
    explicit CBitmapPixelLimit(int64_t largestPixelCount);
    ~CBitmapPixelLimit();
    CBitmapPixelLimit(const CBitmapPixelLimit&) = delete;
    CBitmapPixelLimit& operator=(const CBitmapPixelLimit&) = delete;

private:
    int64_t m_previous;
};
