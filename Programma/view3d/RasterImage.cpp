/*
 * Fills, greys and resamples pictures held as one row-by-row pixel vector. Pixel access has no
 * range check, so StretchFrom clamps its rectangle before it reads.
 */
#include "view3d/RasterImage.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t Channel(uint32_t rgb, int shift)
{
    return (rgb >> shift) & 0xFFu;
}

// Blends one channel of the upper pair a, b and the lower pair c, d, where fx and fy are the
// shares of the right and lower pixels. The result stays at its shift, so three calls can be
// joined with OR.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, double fx, double fy, int shift)
{
    const double top = Channel(a, shift) * (1 - fx) + Channel(b, shift) * fx;
    const double bottom = Channel(c, shift) * (1 - fx) + Channel(d, shift) * fx;
    const double v = top * (1 - fy) + bottom * fy;
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
}

}  // namespace

// Negative sizes become 0. The pixel count reads the clamped members, which works because they are
// declared before m_pixels.
CRasterImage::CRasterImage(int width, int height, uint32_t fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill)
{
}

void CRasterImage::ConvertToGrey()
{
    for (uint32_t& p : m_pixels) {
        // Pure red 0xFF0000 gives 76.245, rounded to 76, hence 0x4C4C4C.
        const double y = 0.299 * Channel(p, 16) + 0.587 * Channel(p, 8) + 0.114 * Channel(p, 0);
        const auto g = static_cast<uint32_t>(std::clamp(std::lround(y), 0L, 255L));
        p = g << 16 | g << 8 | g;
    }
    m_paletteColours = 0;
}

void CRasterImage::StretchFrom(const CRasterImage& source, int x0, int y0, int x1, int y1)
{
    x0 = std::clamp(x0, 0, source.Width());
    x1 = std::clamp(x1, 0, source.Width());
    y0 = std::clamp(y0, 0, source.Height());
    y1 = std::clamp(y1, 0, source.Height());
    if (x1 <= x0 || y1 <= y0 || !IsValid())
        return;
    const double sx = static_cast<double>(x1 - x0) / m_width;
    const double sy = static_cast<double>(y1 - y0) / m_height;
    for (int y = 0; y < m_height; ++y) {
        // Samples are taken at pixel centres: 4 source rows on 2 target rows make sy 2, and target
        // row 0 reads at 0.5, half way between rows 0 and 1.
        const double fyAll = std::clamp(y0 + (y + 0.5) * sy - 0.5, double(y0), double(y1 - 1));
        const int ya = static_cast<int>(fyAll);
        // On the last row both neighbours are the same, so nothing from outside the rectangle
        // blends in.
        const int yb = std::min(ya + 1, y1 - 1);
        const double fy = fyAll - ya;
        for (int x = 0; x < m_width; ++x) {
            const double fxAll = std::clamp(x0 + (x + 0.5) * sx - 0.5, double(x0), double(x1 - 1));
            const int xa = static_cast<int>(fxAll);
            const int xb = std::min(xa + 1, x1 - 1);
            const double fx = fxAll - xa;
            const uint32_t a = source.Pixel(xa, ya), b = source.Pixel(xb, ya);
            const uint32_t c = source.Pixel(xa, yb), d = source.Pixel(xb, yb);
            SetPixel(x, y, Mix(a, b, c, d, fx, fy, 16) | Mix(a, b, c, d, fx, fy, 8) | Mix(a, b, c, d, fx, fy, 0));
        }
    }
}
