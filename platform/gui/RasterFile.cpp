#include "platform/gui/RasterFile.h"

#include "platform/FileException.h"
#include "platform/SafeFileWriter.h"
#include "platform/gui/CBitmap.h"

#include <QImage>
#include <QImageWriter>

#include <tiffio.h>

#include <cmath>
#include <cstdarg>
#include <vector>

namespace {

constexpr double kInchesPerMetre = 39.37007874015748;
constexpr uint32_t kWhite = 0xFFFFFFu;

int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

uint8_t Grey(uint32_t argb)
{
    return uint8_t(std::lround(0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF)));
}

bool IsWhite(uint32_t argb)
{
    return (argb & kWhite) == kWhite;
}

// The picture as a Qt image of the colour mode.
QImage ToImage(const CBitmap& picture, int mode, bool jpeg)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    if (mode == 0 && !jpeg) {
        QImage out(width, height, QImage::Format_Mono);
        out.setColor(0, qRgb(255, 255, 255));
        out.setColor(1, qRgb(0, 0, 0));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.setPixel(x, y, IsWhite(picture.GetArgb(x, y)) ? 0 : 1);
        return out;
    }
    if (mode <= 1) {
        QImage out(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            uchar* row = out.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const uint32_t argb = picture.GetArgb(x, y);
                row[x] = mode == 0 ? (IsWhite(argb) ? 255 : 0) : Grey(argb);
            }
        }
        return out;
    }
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = picture.GetArgb(x, y) | 0xFF000000u;
    }
    if (mode != 2 || jpeg)
        return out;
    // A full table keeps every writer at 8 bits a pixel, however few colours are used.
    QImage indexed = out.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> table = indexed.colorTable();
    table.resize(256, qRgb(0, 0, 0));
    indexed.setColorTable(table);
    return indexed;
}

bool WriteTiff(const char* path, const QImage& image, int dotsPerInch)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tiff = TIFFOpenExt(path, "w", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return false;
    const auto width = uint32_t(image.width());
    const auto height = uint32_t(image.height());
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(dotsPerInch));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(dotsPerInch));
    std::vector<uint8_t> row;
    std::vector<uint16_t> red, green, blue;
    switch (image.format()) {
    case QImage::Format_Mono:
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        break;
    case QImage::Format_Grayscale8:
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        break;
    case QImage::Format_Indexed8:
        red.assign(256, 0);
        green.assign(256, 0);
        blue.assign(256, 0);
        for (int i = 0; i < image.colorCount() && i < 256; ++i) {
            red[size_t(i)] = uint16_t(qRed(image.color(i)) * 257);
            green[size_t(i)] = uint16_t(qGreen(image.color(i)) * 257);
            blue[size_t(i)] = uint16_t(qBlue(image.color(i)) * 257);
        }
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        break;
    default:
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        row.resize(size_t(width) * 3);
        break;
    }
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    bool ok = true;
    for (uint32_t y = 0; ok && y < height; ++y) {
        const uchar* line = image.constScanLine(int(y));
        if (image.format() == QImage::Format_Mono) {
            // Qt's bit 1 is the table's second colour, black: as MINISWHITE wants.
            row.assign(line, line + (width + 7) / 8);
        } else if (!row.empty() && image.format() != QImage::Format_Grayscale8 &&
                   image.format() != QImage::Format_Indexed8) {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            for (uint32_t x = 0; x < width; ++x) {
                row[size_t(x) * 3] = uint8_t(qRed(pixels[x]));
                row[size_t(x) * 3 + 1] = uint8_t(qGreen(pixels[x]));
                row[size_t(x) * 3 + 2] = uint8_t(qBlue(pixels[x]));
            }
        } else {
            row.assign(line, line + width);
        }
        ok = TIFFWriteScanline(tiff, row.data(), y, 0) == 1;
    }
    TIFFClose(tiff);
    return ok;
}

}  // namespace

bool WriteRasterFile(const char* path, const char* extension, const CBitmap& picture, int colourMode,
                     int dotsPerInch, CString& error)
{
    CString type(extension ? extension : "");
    type.MakeLower();
    const bool tiff = type == "tif";
    const char* format = type == "png" ? "png" : type == "bmp" ? "bmp" : type == "jpg" ? "jpg" : nullptr;
    if (!tiff && !format) {
        error = "no writer for this file type";
        return false;
    }
    if (picture.IsEmpty() || colourMode < 0 || colourMode > 3 || dotsPerInch <= 0) {
        error = "nothing to write";
        return false;
    }
    QImage image = ToImage(picture, colourMode, type == "jpg");
    if (image.isNull()) {
        error = "the picture is too large";
        return false;
    }
    const int dotsPerMetre = int(std::lround(dotsPerInch * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    try {
        CSafeFileWriter file(path);
        const CString temp = file.GetTempPath();
        bool written = false;
        if (tiff) {
            written = WriteTiff(temp, image, dotsPerInch);
        } else {
            QImageWriter writer(QString::fromUtf8(temp.c_str()), format);
            written = writer.write(image);
        }
        if (!written) {
            error = "the file could not be written";
            return false;
        }
        file.Commit();
        return true;
    } catch (const CFileException& e) {
        error = e.what();
        return false;
    }
}
