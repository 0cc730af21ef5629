#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded picture, rows top down, each pixel 0x00RRGGBB. A picture that
// came with a palette keeps how many colours it held, so that the tiler can
// tell palette pictures from true-colour ones.
class CRasterImage
{
public:
    CRasterImage() = default;
    CRasterImage(int width, int height, uint32_t fill = 0xFFFFFF);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsValid() const { return m_width > 0 && m_height > 0; }
    uint32_t Pixel(int x, int y) const { return m_pixels[Index(x, y)]; }
    void SetPixel(int x, int y, uint32_t rgb) { m_pixels[Index(x, y)] = rgb; }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

    // 0 for a picture without a palette.
    int PaletteColours() const { return m_paletteColours; }
    void SetPaletteColours(int count) { m_paletteColours = count; }

    // Every pixel becomes its luminance grey (0.299 R + 0.587 G + 0.114 B).
    void ConvertToGrey();
    // The source rectangle [x0, x1) x [y0, y1) stretched over the whole of
    // this picture with bilinear smoothing; an empty rectangle leaves it.
    void StretchFrom(const CRasterImage& source, int x0, int y0, int x1, int y1);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x); }

    int m_width = 0;
    int m_height = 0;
    int m_paletteColours = 0;
    std::vector<uint32_t> m_pixels;
};
