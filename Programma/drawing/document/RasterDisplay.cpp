/*
 * Decodes a picture into opaque pixels, recolours it and stretches it onto a device. Render has to
 * succeed first, as Fade and Draw do nothing while the display is empty. Fade starts from the
 * unfaded pixels Render stored, so a new fade replaces the last one instead of adding to it. Draw
 * sends the whole bitmap while the box stays within the blit limit, and otherwise just the source
 * pixels under the clip box.
 */
#include "drawing/document/RasterDisplay.h"

#include "drawing/document/BackgroundRaster.h"
#include "platform/gui/PictureTiff.h"

#include "platform/gui/CDC.h"
#include "platform/gui/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Device coordinates a whole-picture blit may reach.
constexpr double kLargestBlitCoordinate = 32000.0;
// Device coordinates of a part of the picture, far beyond any surface.
constexpr double kFarCoordinate = 1e9;

int Device(double value)
{
    // Clamping before rounding keeps the value inside int, and the difference of two such
    // coordinates, at most 2e9, fits as well.
    return static_cast<int>(std::lround(std::clamp(value, -kFarCoordinate, kFarCoordinate)));
}

uint32_t Argb(const CBackgroundRaster::Rgb& rgb)
{
    // Alpha is always full: red 255, green 128, blue 0 gives 0xFFFF8000.
    return 0xFF000000u | uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | rgb.blue;
}

// What each colour becomes: by channel for the CAD fade, by the grey of
// the colour for the CAM one.
class FadeTable
{
public:
    FadeTable(COLORREF colour, bool grey) : m_grey(grey)
    {
        // The fade is worked out once for each of the 256 grey levels, so a pixel costs only
        // lookups.
        for (int v = 0; v < 256; ++v) {
            const auto level = static_cast<uint8_t>(v);
            const CBackgroundRaster::Rgb rgb{level, level, level};
            m_table[static_cast<size_t>(v)] = grey ? CBackgroundRaster::FadeGreyTowards(rgb, colour)
                                                   : CBackgroundRaster::FadeTowards(rgb, colour);
        }
    }
    uint32_t operator()(uint32_t argb) const
    {
        const uint32_t r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
        // The plain average picks the entry: 30, 60 and 90 all count as level 60.
        if (m_grey)
            return Argb(m_table[(r + g + b) / 3]);
        // Each channel takes its own component from the entry of its own level, which holds as
        // long as FadeTowards treats the channels independently.
        return Argb({m_table[r].red, m_table[g].green, m_table[b].blue});
    }

private:
    bool m_grey;
    std::array<CBackgroundRaster::Rgb, 256> m_table;
};

bool FitsABlit(const CDeviceBox& box)
{
    return std::fabs(box.left) < kLargestBlitCoordinate && std::fabs(box.right) < kLargestBlitCoordinate &&
           std::fabs(box.top) < kLargestBlitCoordinate && std::fabs(box.bottom) < kLargestBlitCoordinate;
}

}  // namespace

bool CRasterDisplay::Render(const std::vector<uint8_t>& bytes, CString& error)
{
    *this = CRasterDisplay();
    CPicture picture;
    if (!DecodePicture(bytes.data(), bytes.size(), picture, error))
        return false;
    m_width = picture.pixels.GetWidth();
    m_height = picture.pixels.GetHeight();
    // Widened before multiplying, so the pixel count does not overflow 32 bits.
    m_unfaded.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x)
            m_unfaded[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] =
                OverWhite(picture.pixels.GetArgb(x, y));
    m_shown = CBitmap::FromArgb(m_width, m_height, m_unfaded.data());
    return IsRendered();
}

void CRasterDisplay::Fade(COLORREF colour, bool grey)
{
    if (!IsRendered())
        return;
    // Colour 0 skips the table only without grey; a grey display still has to be converted.
    if (colour == 0 && !grey) {
        m_shown = CBitmap::FromArgb(m_width, m_height, m_unfaded.data());
        return;
    }
    const FadeTable fade(colour, grey);
    std::vector<uint32_t> faded(m_unfaded.size());
    std::transform(m_unfaded.begin(), m_unfaded.end(), faded.begin(), fade);
    m_shown = CBitmap::FromArgb(m_width, m_height, faded.data());
}

void CRasterDisplay::Draw(CDC& dc, const CDeviceBox& box) const
{
    // Written as negated comparisons so that a NaN edge is turned away along with an empty or
    // reversed box.
    if (!IsRendered() || !(box.right > box.left) || !(box.bottom > box.top))
        return;
    dc.SetStretchBltMode(HALFTONE);
    if (FitsABlit(box)) {
        const int left = Device(box.left);
        const int top = Device(box.top);
        // The size comes from the rounded edges, not from a rounded width: 0.4 to 10.6 gives left
        // 0 and width 11.
        const int width = Device(box.right) - left;
        const int height = Device(box.bottom) - top;
        if (width == m_width && height == m_height)
            dc.StretchBitmap(left, top, width, height, m_shown, 0, 0, width, height);
        else
            dc.StretchBitmap(left, top, width, height, m_shown, 0, 0, m_width, m_height);
        return;
    }
    // Only the pixels that show: the visible part of the box, widened to
    // whole source pixels, keeps the picture's scale.
    CRect clip;
    dc.GetClipBox(clip);
    // Device units per source pixel. A 1000 pixel wide picture in a box from -50000 to 50000 has
    // 100; a clip from 0 to 850 then needs source columns 500 to 509.
    const double pixelWidth = (box.right - box.left) / m_width;
    const double pixelHeight = (box.bottom - box.top) / m_height;
    const double x0 = std::max(0.0, std::floor((clip.left - box.left) / pixelWidth));
    const double x1 = std::min<double>(m_width, std::ceil((clip.right - box.left) / pixelWidth));
    const double y0 = std::max(0.0, std::floor((clip.top - box.top) / pixelHeight));
    const double y1 = std::min<double>(m_height, std::ceil((clip.bottom - box.top) / pixelHeight));
    // The clip box misses the picture entirely.
    if (!(x1 > x0) || !(y1 > y0))
        return;
    // The target edges are computed back from the whole source pixels, so they may pass the clip:
    // columns 500 to 509 above cover 0 to 900, and the scale stays 100.
    const int left = Device(box.left + x0 * pixelWidth);
    const int top = Device(box.top + y0 * pixelHeight);
    const int right = Device(box.left + x1 * pixelWidth);
    const int bottom = Device(box.top + y1 * pixelHeight);
    dc.StretchBitmap(left, top, right - left, bottom - top, m_shown, static_cast<int>(x0), static_cast<int>(y0),
                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

uint32_t CRasterDisplay::GetUnfadedPixel(int32_t x, int32_t y) const
{
    // The size test keeps the index inside the stored pixels even if they are fewer than the
    // dimensions call for.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height ||
        m_unfaded.size() < static_cast<size_t>(m_width) * static_cast<size_t>(m_height))
        return 0xFFFFFFFF;
    return m_unfaded[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}
