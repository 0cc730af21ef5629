/*
 * Keeps a picture as a 32-bit QImage, whatever depth it was asked for; the depth and colour table
 * are only remembered beside it. GetPixel applies them when a colour is read, while GetArgb and
 * GetArgbRow give the stored pixels without them. A null image is the empty bitmap: failed
 * creation ends there, and the readers test for it. Sizes pass through IsUsableSize, whose limit a
 * CBitmapPixelLimit can lower for a while.
 */
#include "platform/gui/CBitmap.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// Bitmaps above this many pixels are refused rather than allocated.
constexpr int64_t kLargestPixelCount = int64_t(1) << 28;
std::atomic<int64_t> g_largestPixelCount{kLargestPixelCount};

bool IsUsableSize(int32_t width, int32_t height)
{
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. At the default
    // limit 16384 x 16384, exactly 2^28, is still accepted.
    return width > 0 && height > 0 && int64_t(width) * height <= g_largestPixelCount.load();
}

bool IsKnownDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A grey ramp until a table is set.
std::vector<COLORREF> DefaultTable(int bits)
{
    const int count = 1 << bits;
    std::vector<COLORREF> table(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The ramp runs from black to white at both ends: 4 bits give 16 entries in steps of 255 /
        // 15 = 17, and 1 bit gives just 0 and 255.
        const auto level = uint8_t(i * 255 / (count - 1));
        table[size_t(i)] = RgbColor(level, level, level);
    }
    return table;
}

COLORREF Nearest(const std::vector<COLORREF>& table, COLORREF color)
{
    COLORREF best = 0;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (COLORREF entry : table) {
        const int64_t dr = int(GetRValue(entry)) - GetRValue(color);
        const int64_t dg = int(GetGValue(entry)) - GetGValue(color);
        const int64_t db = int(GetBValue(entry)) - GetBValue(color);
        const int64_t distance = dr * dr + dg * dg + db * db;
        // Strictly less, so the earlier of two equally near entries wins. An empty table gives
        // black.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

}  // namespace

CBitmap::CBitmap() = default;

CBitmap::CBitmap(int32_t width, int32_t height, int bitsPerPixel)
{
    if (!IsUsableSize(width, height) || !IsKnownDepth(bitsPerPixel))
        return;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull())
        return;
    image->fill(Qt::black);
    m_image = std::move(image);
    m_bitsPerPixel = bitsPerPixel;
    if (bitsPerPixel <= 8)
        m_colorTable = DefaultTable(bitsPerPixel);
}

// Copies the pixels with copy() because a QImage made over borrowed memory, as in SharingPixels,
// would otherwise pass on the borrowed pointer. A copy of such a view therefore owns its pixels.
CBitmap::CBitmap(const CBitmap& other)
    : m_image(other.m_image ? std::make_unique<QImage>(other.m_image->copy()) : nullptr),
      m_bitsPerPixel(other.m_bitsPerPixel),
      m_dotsPerInch(other.m_dotsPerInch),
      m_colorTable(other.m_colorTable)
{
}

CBitmap& CBitmap::operator=(const CBitmap& other)
{
    // The copy is finished before it is moved in, so a failed allocation leaves this bitmap as it
    // was.
    if (this != &other)
        *this = CBitmap(other);
    return *this;
}

CBitmap::CBitmap(CBitmap&& other) noexcept = default;
CBitmap& CBitmap::operator=(CBitmap&& other) noexcept = default;
CBitmap::~CBitmap() = default;

CBitmap CBitmap::FromArgb(int32_t width, int32_t height, const uint32_t* pixels)
{
    CBitmap bitmap;
    if (!pixels || !IsUsableSize(width, height))
        return bitmap;
    // One pixel with alpha below 0xFF is enough to keep an alpha channel; the scan stops there.
    bool opaque = true;
    for (int64_t i = 0; i < int64_t(width) * height && opaque; ++i)
        opaque = (pixels[i] >> 24) == 0xFF;
    // Wraps the caller's memory without copying. Both target formats differ from this one, so the
    // conversion makes new pixels and the caller's buffer is not needed afterwards. With the size
    // limit, width * 4 is at most 2^30 and fits an int.
    QImage wrapped(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                   QImage::Format_ARGB32);
    auto image = std::make_unique<QImage>(
        wrapped.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied));
    if (image->isNull())
        return bitmap;
    bitmap.m_image = std::move(image);
    return bitmap;
}

// The view draws into this bitmap's own pixels and does not own them, so it must not be used after
// this bitmap is destroyed or given another image. The depth, resolution and colour table are
// copies: later changes to them on one side do not reach the other.
CBitmap CBitmap::SharingPixels()
{
    CBitmap view;
    if (!m_image)
        return view;
    QImage& image = *m_image;
    view.m_image = std::make_unique<QImage>(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                                            image.format());
    view.m_image->setDevicePixelRatio(image.devicePixelRatio());
    view.m_image->setColorTable(image.colorTable());
    view.m_bitsPerPixel = m_bitsPerPixel;
    view.m_dotsPerInch = m_dotsPerInch;
    view.m_colorTable = m_colorTable;
    return view;
}

bool CBitmap::IsEmpty() const { return !m_image; }
int32_t CBitmap::GetWidth() const { return m_image ? m_image->width() : 0; }
int32_t CBitmap::GetHeight() const { return m_image ? m_image->height() : 0; }
bool CBitmap::HasAlpha() const { return m_image && m_image->hasAlphaChannel(); }

void CBitmap::SetResolution(int dotsPerInch)
{
    if (dotsPerInch > 0)
        m_dotsPerInch = dotsPerInch;
}

double CBitmap::GetDevicePixelRatio() const { return m_image ? m_image->devicePixelRatio() : 1.0; }

void CBitmap::SetDevicePixelRatio(double ratio)
{
    if (m_image && std::isfinite(ratio) && ratio > 0.0)
        m_image->setDevicePixelRatio(ratio);
}

void CBitmap::SetColorTable(std::vector<COLORREF> colors)
{
    if (m_bitsPerPixel > 8)
        return;
    // The table has exactly one entry for each index: a 4-bit bitmap given 3 colours gets 13 black
    // ones added, and one given 20 loses the last 4.
    colors.resize(size_t(1) << m_bitsPerPixel, 0);
    m_colorTable = std::move(colors);
}

uint32_t CBitmap::GetArgb(int32_t x, int32_t y) const
{
    if (!m_image || !m_image->rect().contains(x, y))
        return 0;
    return m_image->pixel(x, y);
}

const uint32_t* CBitmap::GetArgbRow(int32_t y) const
{
    if (!m_image || y < 0 || y >= m_image->height())
        return nullptr;
    const QImage::Format format = m_image->format();
    // Premultiplied pixels are refused because their channels are already scaled by alpha. For
    // those bitmaps the caller gets null, even for a valid row, and has to use GetArgb, which
    // undoes the scaling.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        return nullptr;
    return reinterpret_cast<const uint32_t*>(m_image->constScanLine(y));
}

COLORREF CBitmap::GetPixel(int32_t x, int32_t y) const
{
    if (!m_image || !m_image->rect().contains(x, y))
        return CLR_INVALID;
    const QRgb rgb = m_image->pixel(x, y);
    const COLORREF color = RgbColor(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
    // Colours are reduced on reading, not on drawing: up to 8 bits to the nearest table entry, at
    // 16 bits to the top five bits of each channel, so 0x00123456 reads as 0x00103050.
    if (m_bitsPerPixel <= 8)
        return Nearest(m_colorTable, color);
    if (m_bitsPerPixel == 16)
        return color & 0x00F8F8F8u;
    return color;
}

void CBitmap::Fill(COLORREF color)
{
    if (m_image)
        m_image->fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

CBitmap CBitmap::Scaled(int32_t width, int32_t height) const
{
    CBitmap result;
    if (!m_image || !IsUsableSize(width, height))
        return result;
    auto image = std::make_unique<QImage>(
        m_image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (image->isNull())
        return result;
    result.m_image = std::move(image);
    // Smooth scaling blends neighbours into colours outside the table; with the depth and table
    // carried over, GetPixel still answers with table entries.
    result.m_bitsPerPixel = m_bitsPerPixel;
    result.m_dotsPerInch = m_dotsPerInch;
    result.m_colorTable = m_colorTable;
    return result;
}

bool CBitmap::SaveAsPng(const char* path) const
{
    return m_image && path && m_image->save(QString::fromUtf8(path), "PNG");
}

// Can only lower the limit: asking for 1000 inside a limit of 500 leaves 500. Each object restores
// the value it found, so nested ones must end in reverse order. The limit is shared by the whole
// program, not kept per thread.
CBitmapPixelLimit::CBitmapPixelLimit(int64_t largestPixelCount)
    : m_previous(g_largestPixelCount.exchange(std::min(largestPixelCount, g_largestPixelCount.load())))
{
}

CBitmapPixelLimit::~CBitmapPixelLimit() { g_largestPixelCount = m_previous; }
