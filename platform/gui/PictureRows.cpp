/*
 * Gathers decoded rows into one pixel buffer, thinning them by a power of two when the picture is
 * too large. Begin fixes the factor and the buffer and must come before AddRow.
 */
#include "platform/gui/PictureRows.h"

#include <algorithm>
#include <cinttypes>

bool CPictureRows::Begin(int64_t width, int64_t height)
{
    // Dividing the limit avoids the overflow that width * height could cause.
    if (width <= 0 || height <= 0 || width > kLargestDeclaredPicturePixels / height)
        return false;
    m_width = width;
    m_factor = 1;
    while (((width + m_factor - 1) / m_factor) * ((height + m_factor - 1) / m_factor) > kLargestPicturePixels)
        m_factor *= 2;
    m_outWidth = (width + m_factor - 1) / m_factor;
    m_outHeight = (height + m_factor - 1) / m_factor;
    // Rows that never arrive stay opaque black.
    m_pixels.assign(size_t(m_outWidth * m_outHeight), 0xFF000000u);
    return true;
}

void CPictureRows::AddRow(int64_t y, const uint32_t* argb)
{
    if (y < 0 || y % m_factor != 0 || y / m_factor >= m_outHeight)
        return;
    uint32_t* out = m_pixels.data() + (y / m_factor) * m_outWidth;
    // Since the output width is rounded up, the last column read stays inside the row: width 5 at
    // factor 2 reads columns 0, 2 and 4.
    for (int64_t x = 0; x < m_outWidth; ++x)
        out[x] = argb[x * m_factor];
}

CBitmap CPictureRows::Finish() const
{
    return CBitmap::FromArgb(int32_t(m_outWidth), int32_t(m_outHeight), m_pixels.data());
}

bool AcceptDeclaredSize(int64_t width, int64_t height, CString& error)
{
    if (width <= 0 || height <= 0) {
        error = "the picture declares no pixels";
        return false;
    }
    if (width > kLargestDeclaredPicturePixels / height) {
        error = CString::Formatted("the picture declares %" PRId64 " x %" PRId64 " pixels, more than this program reads",
                                   width, height);
        return false;
    }
    return true;
}
