/*
 * Decodes a TIFF picture from memory into ARGB rows handed to CPictureRows from the top down.
 * DecodeTiff opens the bytes through the callbacks here, has the declared size accepted, and then
 * picks a path: ReadWhole for pictures within kLargestPicturePixels, ReadStrips for larger ones.
 * Both stop at the first decoding error. The TiffInput carries the read position and also
 * libtiff's last error message, which becomes the reason given to the caller.
 */
#include "platform/gui/PictureRows.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The handle for the input callbacks and the data for OnError. The bytes are borrowed and must
// stay valid until the TIFF handle is closed.
struct TiffInput
{
    const uint8_t* bytes;
    toff_t size;
    toff_t at;
    char message[200];
};

tmsize_t ReadBytes(thandle_t handle, void* out, tmsize_t count)
{
    auto* input = static_cast<TiffInput*>(handle);
    // A seek may have left the position past the end; testing this first keeps the subtraction
    // below from wrapping around.
    if (count < 0 || input->at > input->size)
        return 0;
    const toff_t left = input->size - input->at;
    const toff_t taken = std::min<toff_t>(toff_t(count), left);
    std::memcpy(out, input->bytes + input->at, size_t(taken));
    input->at += taken;
    return tmsize_t(taken);
}

tmsize_t WriteBytes(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    auto* input = static_cast<TiffInput*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = input->at;
    else if (whence == SEEK_END)
        base = input->size;
    // Offsets are unsigned, so a step backwards arrives as a huge value and the addition wraps to
    // the right place: 100 plus the wrapped form of -20 is 80.
    input->at = base + offset;
    return input->at;
}

int Close(thandle_t)
{
    return 0;
}

toff_t Size(thandle_t handle)
{
    return static_cast<TiffInput*>(handle)->size;
}

// Each error overwrites the one before, and long messages are cut to fit. The nonzero result tells
// libtiff not to pass the message on to its global handler.
int OnError(TIFF*, void* data, const char*, const char* format, va_list args)
{
    auto* input = static_cast<TiffInput*>(data);
    std::vsnprintf(input->message, sizeof input->message, format, args);
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// Memory a single tag or strip may take; a picture claiming more is damaged.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{256} << 20;

// Pixels that cannot be decoded refuse the picture rather than come out blank.
constexpr int kStopOnError = 1;

// libtiff packs red in the lowest byte and alpha in the highest. Opaque red arrives as 0xFF0000FF
// and leaves as 0xFFFF0000.
uint32_t ToArgb(uint32_t abgr)
{
    return uint32_t(TIFFGetA(abgr)) << 24 | uint32_t(TIFFGetR(abgr)) << 16 | uint32_t(TIFFGetG(abgr)) << 8 |
           TIFFGetB(abgr);
}

// Strip by strip (the library gives each strip's rows bottom up), so that
// big pictures are halved without holding them whole.
bool ReadStrips(TIFF* tiff, uint32_t width, uint32_t height, CPictureRows& rows)
{
    uint32_t perStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &perStrip);
    // libtiff's default for a missing tag is the largest 32-bit value, meaning one strip for the
    // whole picture; the clamp brings it down to the height. The lower bound of 1 keeps the loop
    // below advancing.
    perStrip = std::clamp<uint32_t>(perStrip, 1, height);
    // Each strip is decoded whole: one as large as the kept picture is refused.
    if (int64_t(width) * perStrip > kLargestPicturePixels)
        return false;
    std::vector<uint32_t> strip(size_t(width) * perStrip);
    std::vector<uint32_t> row(width);
    for (uint32_t top = 0; top < height; top += perStrip) {
        if (!TIFFReadRGBAStripExt(tiff, top, strip.data(), kStopOnError))
            return false;
        // The last strip may be short. With 10 rows in strips of 4, the one at row 8 has 2 rows:
        // picture row 8 is then at index 1 of the buffer and row 9 at index 0.
        const uint32_t count = std::min(perStrip, height - top);
        for (uint32_t r = 0; r < count; ++r) {
            const uint32_t* in = strip.data() + size_t(count - 1 - r) * width;
            std::transform(in, in + width, row.begin(), ToArgb);
            rows.AddRow(top + r, row.data());
        }
    }
    return true;
}

bool ReadWhole(TIFF* tiff, uint32_t width, uint32_t height, CPictureRows& rows)
{
    std::vector<uint32_t> raster(size_t(width) * height);
    // The raster is requested top down, so unlike in ReadStrips the rows need no reversing.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, kStopOnError))
        return false;
    std::vector<uint32_t> row(width);
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* in = raster.data() + size_t(y) * width;
        std::transform(in, in + width, row.begin(), ToArgb);
        rows.AddRow(y, row.data());
    }
    return true;
}

struct TiffCloser
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

}  // namespace

bool DecodeTiff(const uint8_t* bytes, size_t size, CPictureRows& rows, CString& error)
{
    // Declared before the handle below, so it is destroyed after it: closing the handle may still
    // use these callbacks.
    TiffInput input{bytes, toff_t(size), 0, {}};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &input);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &input);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAllocation);
    const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("picture", "rm", &input, ReadBytes, WriteBytes, Seek,
                                                                   Close, Size, nullptr, nullptr, options));
    TIFFOpenOptionsFree(options);
    uint32_t width = 0;
    uint32_t height = 0;
    if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)) {
        error = input.message[0] ? input.message : "damaged picture";
        return false;
    }
    if (!AcceptDeclaredSize(width, height, error))
        return false;
    bool read = rows.Begin(width, height);
    if (read) {
        // The product is taken in 64 bits, as two 32-bit sides could overflow. Above the limit
        // tiled pictures are refused, because libtiff's strip reader does not handle tiles.
        if (int64_t(width) * height <= kLargestPicturePixels)
            read = ReadWhole(tiff.get(), width, height, rows);
        else
            read = !TIFFIsTiled(tiff.get()) && ReadStrips(tiff.get(), width, height, rows);
    }
    if (!read)
        error = input.message[0] ? input.message : "damaged picture";
    return read;
}
