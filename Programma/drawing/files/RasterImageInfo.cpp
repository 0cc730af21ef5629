/*
 * Reads a TIFF's size, resolution and colour palette from bytes in memory, without decoding its
 * pixels. ReadTiff hands libtiff a MemoryImage, whose static procedures stand in for file calls,
 * then asks the opened handle for its tags. Width and height are required; a resolution or palette
 * that cannot be had comes back as 0 or empty.
 */
#include "drawing/files/RasterImageInfo.h"

#include <algorithm>
#include <cstring>
#include <tiffio.h>

namespace {

constexpr double kCentimetresPerInch = 2.54;

// libtiff's client procedures over bytes held in memory.
struct MemoryImage
{
    const std::vector<uint8_t>* bytes = nullptr;
    toff_t position = 0;

    static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t count)
    {
        auto& self = *static_cast<MemoryImage*>(handle);
        const size_t size = self.bytes->size();
        // A position at or past the end reads nothing, which also keeps the subtraction below from
        // wrapping. With 100 bytes, position 96 and count 8, 4 bytes are copied.
        if (count <= 0 || self.position >= size)
            return 0;
        const size_t n = std::min(static_cast<size_t>(count), size - static_cast<size_t>(self.position));
        std::memcpy(buffer, self.bytes->data() + self.position, n);
        self.position += n;
        return static_cast<tmsize_t>(n);
    }
    static tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }
    static toff_t Seek(thandle_t handle, toff_t offset, int whence)
    {
        auto& self = *static_cast<MemoryImage*>(handle);
        const toff_t base = whence == SEEK_CUR ? self.position : whence == SEEK_END ? self.bytes->size() : 0;
        self.position = base + offset;
        return self.position;
    }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t handle) { return static_cast<MemoryImage*>(handle)->bytes->size(); }
    // Zero tells libtiff that no mapping is available, so it works through Read and Seek.
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}
};

double DotsPerInch(TIFF* tiff)
{
    float resolution = 0.0f;
    uint16_t unit = RESUNIT_INCH;
    // The negated test refuses a NaN along with zero and negative values.
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution) != 1 || !(resolution > 0.0f))
        return 0.0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    // 100 dots per centimetre become 254 per inch; a unit that is neither centimetre nor inch
    // gives 0, as no real size follows from it.
    if (unit == RESUNIT_CENTIMETER)
        return resolution * kCentimetresPerInch;
    return unit == RESUNIT_INCH ? resolution : 0.0;
}

// The colour map's 16-bit channels, as libtiff gives them, to 8 bits.
std::vector<CRasterImageInfo::Rgb> Palette(TIFF* tiff)
{
    uint16_t photometric = 0;
    uint16_t bits = 0;
    uint16_t* red = nullptr;
    uint16_t* green = nullptr;
    uint16_t* blue = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 1 || photometric != PHOTOMETRIC_PALETTE ||
        TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits) != 1 || bits == 0 || bits > 8 ||
        TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1)
        return {};
    // Each channel of the map has 1 << bits entries, 16 for 4 bits. The copy is needed because the
    // map's arrays belong to libtiff and go with TIFFClose.
    std::vector<CRasterImageInfo::Rgb> palette(size_t{1} << bits);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(red[i] >> 8), static_cast<uint8_t>(green[i] >> 8),
                      static_cast<uint8_t>(blue[i] >> 8)};
    return palette;
}

// A damaged picture is refused, not printed about: the handler swallows
// libtiff's messages for this one handle.
int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    // Nonzero marks the message as handled, so libtiff does not pass it on to the global handler.
    return 1;
}

// Memory a single tag or strip may take; a picture claiming more is damaged.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{256} << 20;

} // namespace

std::optional<CRasterImageInfo> CRasterImageInfo::ReadTiff(const std::vector<uint8_t>& bytes)
{
    MemoryImage image{&bytes, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
    TIFF* tiff = TIFFClientOpenExt("picture", "rm", &image, MemoryImage::Read, MemoryImage::Write, MemoryImage::Seek,
                                   MemoryImage::Close, MemoryImage::Size, MemoryImage::Map, MemoryImage::Unmap,
                                   options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return std::nullopt;
    CRasterImageInfo info;
    const bool sized = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &info.width) == 1 &&
                       TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &info.height) == 1 && info.width > 0 &&
                       info.height > 0;
    if (sized) {
        info.dotsPerInch = DotsPerInch(tiff);
        info.palette = Palette(tiff);
    }
    // Closed whether or not the size was found, and while image, which the handle still points to,
    // is alive.
    TIFFClose(tiff);
    if (!sized)
        return std::nullopt;
    return info;
}
