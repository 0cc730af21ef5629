#pragma once

#include <QImage>
#include <tiffio.h>

#include <string>
#include <vector>

// Writes the image as an uncompressed RGB TIFF, in strips of the given rows;
// false when the file cannot be made.
inline bool WriteRgbTiff(const std::string& path, const QImage& image, int rowsPerStrip = 8)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height());
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    std::vector<uint8_t> row(size_t(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row[size_t(x) * 3] = uint8_t(qRed(p));
            row[size_t(x) * 3 + 1] = uint8_t(qGreen(p));
            row[size_t(x) * 3 + 2] = uint8_t(qBlue(p));
        }
        TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    }
    TIFFClose(tiff);
    return true;
}

// The TIFF's (a little-endian file) tag of that number set to the value, for
// tags of one short or long.
inline void SetTiffTag(std::vector<uint8_t>& bytes, uint16_t tag, uint32_t value)
{
    const auto at = [&](size_t offset, int count) {
        uint32_t v = 0;
        for (int i = count - 1; i >= 0; --i)
            v = v << 8 | bytes.at(offset + size_t(i));
        return v;
    };
    const size_t ifd = at(4, 4);
    for (uint32_t i = 0; i < at(ifd, 2); ++i) {
        const size_t entry = ifd + 2 + 12 * size_t(i);
        if (at(entry, 2) != tag)
            continue;
        const int width = at(entry + 2, 2) == TIFF_SHORT ? 2 : 4;
        for (int b = 0; b < width; ++b)
            bytes.at(entry + 8 + size_t(b)) = uint8_t(value >> (8 * b));
    }
}

inline void SetTiffSize(std::vector<uint8_t>& bytes, uint32_t width, uint32_t height)
{
    SetTiffTag(bytes, TIFFTAG_IMAGEWIDTH, width);
    SetTiffTag(bytes, TIFFTAG_IMAGELENGTH, height);
}

// The TIFF's compression tag (a little-endian file) set to the scheme: one no
// library implements leaves a picture whose size can be read but whose
// pixels cannot.
inline void SetTiffCompression(std::vector<uint8_t>& bytes, uint16_t scheme)
{
    SetTiffTag(bytes, TIFFTAG_COMPRESSION, scheme);
}
