#pragma once

#include "platform/CString.h"
#include "platform/ColorRef.h"
#include "platform/gui/CBitmap.h"

#include <cstdint>
#include <vector>

class CDC;

// A device rectangle in unrounded device units, left < right, top < bottom.
struct CDeviceBox
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// A background picture decoded for painting: its unfaded pixels (opaque,
// transparency laid over white) and the bitmap shown, faded toward a colour.
class CRasterDisplay
{
public:
    // False, the display empty and the reason given, when the bytes are no
    // picture.
    bool Render(const std::vector<uint8_t>& bytes, CString& error);
    bool IsRendered() const { return !m_shown.IsEmpty(); }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // The unfaded pixel, 0xAARRGGBB, rows top down; white outside the picture.
    uint32_t GetUnfadedPixel(int32_t x, int32_t y) const;
    // The shown bitmap from the unfaded pixels, every colour lightened
    // toward the colour (0: unfaded), or for grey as a CAM drawing shows it.
    void Fade(COLORREF colour, bool grey);
    const CBitmap& GetBitmap() const { return m_shown; }

    // Stretched into the box, halftoned. A box reaching beyond the device's
    // coordinates is cut to what is visible of it first, so a picture
    // zoomed far in costs no more than the part that shows.
    void Draw(CDC& dc, const CDeviceBox& box) const;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_unfaded;  // 0xAARRGGBB, rows top down
    CBitmap m_shown;
};
