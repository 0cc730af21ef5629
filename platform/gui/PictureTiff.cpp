/*
 * Turns a picture file into TIFF bytes. ReadPictureAsTiff reads the file whole and hands it back
 * unchanged if CRasterImageInfo::ReadTiff accepts it; otherwise the bytes are decoded and the
 * pixels go to EncodeTiff. That writes through libtiff into a vector, using the CTiffMemoryFile
 * callbacks, with each row laid over white because the output has no alpha.
 */
#include "platform/gui/PictureTiff.h"

#include "platform/gui/RasterImageInfo.h"
#include "platform/gui/TiffMemoryFile.h"

#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/gui/Picture.h"

#include <cstdarg>
#include <tiffio.h>

namespace {

constexpr uint64_t kLargestPictureFile = uint64_t{1} << 30;

// Returning 1 marks the message as handled, so libtiff does not pass it on to its global handler.
int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

bool WriteRows(TIFF* tiff, const CBitmap& picture)
{
    const int32_t width = picture.GetWidth();
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t argb = OverWhite(picture.GetArgb(x, y));
            uint8_t* rgb = &row[static_cast<size_t>(x) * 3];
            rgb[0] = static_cast<uint8_t>(argb >> 16);
            rgb[1] = static_cast<uint8_t>(argb >> 8);
            rgb[2] = static_cast<uint8_t>(argb);
        }
        // Rows have to be written in order, since a compressed strip cannot be filled at random.
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1)
            return false;
    }
    return true;
}

}  // namespace

uint32_t OverWhite(uint32_t argb)
{
    const uint32_t alpha = argb >> 24;
    if (alpha == 0xFF)
        return argb;
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const uint32_t value = argb >> shift & 0xFF;
        // Mixes the channel with white by alpha, and the 127 rounds to the nearest value: 100 at
        // alpha 128 gives (12800 + 32385 + 127) / 255 = 177. Alpha 0 gives 255, plain white.
        out |= ((value * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

std::vector<uint8_t> EncodeTiff(const CBitmap& picture)
{
    std::vector<uint8_t> bytes;
    if (picture.IsEmpty())
        return bytes;
    CTiffMemoryFile file{nullptr, &bytes, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tiff = TIFFClientOpenExt("picture", "w", &file, CTiffMemoryFile::Read, CTiffMemoryFile::Write,
                                   CTiffMemoryFile::Seek, CTiffMemoryFile::Close, CTiffMemoryFile::Size,
                                   CTiffMemoryFile::Map, CTiffMemoryFile::Unmap, options);
    // The options matter only while the file is being opened, so they are freed whether or not
    // that worked.
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(picture.GetWidth()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(picture.GetHeight()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Asked for last, because the default depends on the width, samples and bits set above.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    const bool written = WriteRows(tiff, picture);
    // Closing writes out the last strip and the directory, so the bytes are complete only after
    // this call.
    TIFFClose(tiff);
    if (!written)
        return {};
    return bytes;
}

bool ReadPictureAsTiff(const char* path, std::vector<uint8_t>& tiff, CString& error)
{
    std::vector<uint8_t> bytes;
    try {
        CFile file(path, CFile::modeRead);
        // The limit of 2^30 bytes also lets the size fit the unsigned count passed to Read.
        if (file.GetLength() > kLargestPictureFile) {
            error = "the file is too large for a picture";
            return false;
        }
        bytes.resize(static_cast<size_t>(file.GetLength()));
        if (file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) != bytes.size()) {
            error = "the file could not be read whole";
            return false;
        }
    } catch (const CFileException& e) {
        error = e.what();
        return false;
    }
    if (CRasterImageInfo::ReadTiff(bytes)) {
        tiff = std::move(bytes);
        return true;
    }
    // A TIFF file that ReadTiff turned down also comes this way, as DecodePicture recognises TIFF
    // too.
    CPicture picture;
    if (!DecodePicture(bytes.data(), bytes.size(), picture, error))
        return false;
    std::vector<uint8_t> encoded = EncodeTiff(picture.pixels);
    if (encoded.empty()) {
        error = "the picture could not be converted";
        return false;
    }
    // The caller's vector is assigned only on success; the paths that return false leave it as it
    // was.
    tiff = std::move(encoded);
    return true;
}
