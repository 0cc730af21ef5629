/*
 * Reads size, resolution and colour map from a TIFF picture held in memory, without decoding its
 * pixels. ReadTiff opens the bytes through the CTiffMemoryFile callbacks, requires a width and
 * height above zero, and then lets DotsPerInch and Palette fill in what the picture may lack.
 */
#include "platform/gui/RasterImageInfo.h"

#include "platform/gui/TiffMemoryFile.h"

#include <tiffio.h>

namespace {

constexpr double kCentimetresPerInch = 2.54;

double DotsPerInch(TIFF* tiff)
{
    float resolution = 0.0f;
    uint16_t unit = RESUNIT_INCH;
    // Written as a negated comparison so that a NaN resolution is turned away along with zero and
    // negative ones.
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution) != 1 || !(resolution > 0.0f))
        return 0.0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    // For example, 118.11 dots per centimetre become about 300 per inch. A picture whose unit is
    // neither inch nor centimetre has no absolute resolution and yields 0.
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
    // A colour map has one entry for each value a sample can take: 16 for 4 bits, 256 for 8. The
    // channel arrays belong to libtiff, so their values are copied before the handle is closed.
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
    return 1;
}

// Memory a single tag or strip may take; a picture claiming more is damaged.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{256} << 20;

} // namespace

std::optional<CRasterImageInfo> CRasterImageInfo::ReadTiff(const std::vector<uint8_t>& bytes)
{
    // A source and no sink: the callbacks can read the bytes but write nothing.
    CTiffMemoryFile image{&bytes, nullptr, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
    TIFF* tiff = TIFFClientOpenExt("picture", "rm", &image, CTiffMemoryFile::Read, CTiffMemoryFile::Write,
                                   CTiffMemoryFile::Seek, CTiffMemoryFile::Close, CTiffMemoryFile::Size,
                                   CTiffMemoryFile::Map, CTiffMemoryFile::Unmap,
                                   options);
    // libtiff takes over the settings while opening, so the options can be freed whether or not
    // the open succeeded.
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
    // Closed on both paths, before the unsized picture is turned away.
    TIFFClose(tiff);
    if (!sized)
        return std::nullopt;
    return info;
}
