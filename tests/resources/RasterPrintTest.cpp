// A layout printed into raster files and read back: size in dots with the
// margins, the resolution kept in the file, bits per pixel of each colour
// mode, where the drawing lands and what colour it keeps.

#include "resources/RasterPrint.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/TestFolder.h"

#include <QImage>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kMetresPerInch = 0.0254;

struct RasterFacts
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    double dpi = 0.0;
    QImage pixels;  // RGB32
};

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t Little(const std::vector<uint8_t>& b, size_t at, int count)
{
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

RasterFacts ReadTiff(const std::string& path)
{
    RasterFacts facts;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return facts;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 1;
    float resolution = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution);
    facts.width = int(width);
    facts.height = int(height);
    facts.bitsPerPixel = bits * samples;
    facts.dpi = resolution;
    std::vector<uint32_t> rgba(size_t(width) * height);
    if (TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0)) {
        facts.pixels = QImage(int(width), int(height), QImage::Format_RGB32);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t p = rgba[size_t(y) * width + x];
                facts.pixels.setPixel(int(x), int(y), qRgb(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))));
            }
    }
    TIFFClose(tiff);
    return facts;
}

// Bits per pixel from the file's own header; size, resolution and pixels
// through Qt's readers.
RasterFacts ReadOther(const std::string& path, const std::string& type)
{
    RasterFacts facts;
    const std::vector<uint8_t> bytes = ReadBytes(path);
    const QImage image(QString::fromStdString(path), type.c_str());
    if (image.isNull() || bytes.size() < 64)
        return facts;
    facts.width = image.width();
    facts.height = image.height();
    facts.dpi = image.dotsPerMeterX() * kMetresPerInch;
    facts.pixels = image.convertToFormat(QImage::Format_RGB32);
    if (type == "png") {
        static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
        const int colourType = bytes[25];
        facts.bitsPerPixel = bytes[24] * (colourType <= 6 ? channels[colourType] : 0);
    } else if (type == "bmp") {
        facts.bitsPerPixel = int(Little(bytes, 28, 2));
        facts.dpi = Little(bytes, 38, 4) * kMetresPerInch;
    } else {
        facts.bitsPerPixel = image.format() == QImage::Format_Grayscale8 ? 8 : 24;
    }
    return facts;
}

RasterFacts ReadRaster(const std::string& path, const std::string& type)
{
    return type == "tif" ? ReadTiff(path) : ReadOther(path, type);
}

// The inked run of the picture's middle row: first and last pixel darker
// or more coloured than near white.
std::pair<int, int> InkedRun(const QImage& image, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (qRed(p) < 240 || qGreen(p) < 240 || qBlue(p) < 240) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

class RasterPrintTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        CTLXCurve& line = *drawing.GetCurves()->AddNew();
        line.SetLine(CPoint2D(-40, 0), CPoint2D(40, 0), CTLXCurve::kLine);
        line.SetColor(2);  // yellow
        line.SetLineWeight(50);
        layout.m_width = 100;
        layout.m_height = 50;
        layout.m_centre = CPoint2D(0, 0, 1);
        layout.m_rasterResolution = 300;
        layout.m_rasterMarginX = layout.m_rasterMarginY = 10;
    }

    bool Print(const std::string& path, CString& error)
    {
        const CPrintJob job(layout, 297, 210);
        return PrintToRasterFile(path.c_str(), job, [&](CDrawContext& c) { drawing.Draw(c); }, &drawing.GetPalette(),
                                 error);
    }

    TestFolder folder;
    CCadDrawing drawing;
    CPrintAreaData layout;
};

TEST_F(RasterPrintTest, APageIsThePrintRectangleWithItsMarginsInDots)
{
    const CPrintJob job(layout, 297, 210);
    CPrintJob::RasterPage page;
    ASSERT_TRUE(job.GetRasterPage(page));
    EXPECT_EQ(page.width, 1417);  // 1181 + 2 x 118
    EXPECT_EQ(page.height, 827);  // 591 + 2 x 118
    EXPECT_EQ(page.marginX, 118);
    EXPECT_EQ(page.marginY, 118);
}

TEST_F(RasterPrintTest, EveryTypeAndColourModeKeepsSizeResolutionPlaceAndColour)
{
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb grey = qRgb(226, 226, 226);  // yellow's luminance
    const QRgb black = qRgb(0, 0, 0);
    const struct {
        const char* type;
        int16_t mode;
        int bits;
        QRgb ink;
        int tolerance;  // per channel, and dots at the line's ends: JPEG is lossy
    } cases[] = {
        {"tif", 0, 1, black, 0},  {"tif", 1, 8, grey, 1},    {"tif", 2, 8, yellow, 0}, {"tif", 3, 24, yellow, 0},
        {"png", 0, 1, black, 0},  {"png", 1, 8, grey, 1},    {"png", 2, 8, yellow, 0}, {"png", 3, 24, yellow, 0},
        {"bmp", 0, 1, black, 0},  {"bmp", 1, 8, grey, 1},    {"bmp", 2, 8, yellow, 0}, {"bmp", 3, 24, yellow, 0},
        {"jpg", 0, 8, black, 24}, {"jpg", 1, 8, grey, 24},   {"jpg", 3, 24, yellow, 24},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.type) + " mode " + std::to_string(c.mode);
        layout.m_rasterColours = c.mode;
        const std::string path = folder.path() + "/out-" + std::to_string(c.mode) + "." + c.type;
        CString error;
        ASSERT_TRUE(Print(path, error)) << label << ": " << error.c_str();
        const RasterFacts facts = ReadRaster(path, c.type);
        ASSERT_FALSE(facts.pixels.isNull()) << label;
        EXPECT_EQ(facts.width, 1417) << label;
        EXPECT_EQ(facts.height, 827) << label;
        EXPECT_EQ(facts.bitsPerPixel, c.bits) << label;
        EXPECT_NEAR(facts.dpi, 300.0, 0.5) << label;

        // The 80 mm line runs through the middle, 10 mm in from the print
        // rectangle's sides plus the 10 mm margins: dots 236 to 1181.
        const int middle = facts.height / 2;
        const auto [first, last] = InkedRun(facts.pixels, middle);
        const int reach = c.tolerance > 0 ? 16 : 6;
        EXPECT_NEAR(first, 236, reach) << label;
        EXPECT_NEAR(last, 1181, reach) << label;
        const QRgb ink = facts.pixels.pixel(facts.width / 2, middle);
        EXPECT_NEAR(qRed(ink), qRed(c.ink), c.tolerance) << label;
        EXPECT_NEAR(qGreen(ink), qGreen(c.ink), c.tolerance) << label;
        EXPECT_NEAR(qBlue(ink), qBlue(c.ink), c.tolerance) << label;
        // Margins and the rest of the rectangle stay white.
        for (const auto& [x, y] : {std::pair{3, 3}, {facts.width / 2, 60}, {facts.width - 4, facts.height - 4}})
            EXPECT_EQ(facts.pixels.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << label << " at " << x << "," << y;
    }
}

TEST_F(RasterPrintTest, AFileTypeWithoutAWriterIsRefusedAndWritesNothing)
{
    const std::string path = folder.path() + "/out.xyz";
    CString error;
    EXPECT_FALSE(Print(path, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RasterPrintTest, APictureTooLargeOrWithoutSizeIsRefusedAndTheOldFileStays)
{
    const std::string tif = folder.path() + "/kept.tif";
    std::ofstream(tif, std::ios::binary) << "old";
    const struct {
        double width;
        double height;
        int16_t dpi;
    } cases[] = {{1e9, 50, 300}, {1000, 1000, 32767}, {std::nan(""), 50, 300}, {100, 50, 0},
                 {100, 50, -5},  {0, 50, 300},        {100, -1, 300}};
    for (const auto& c : cases) {
        layout.m_width = c.width;
        layout.m_height = c.height;
        layout.m_rasterResolution = c.dpi;
        CString error;
        EXPECT_FALSE(Print(tif, error)) << c.width << " " << c.dpi;
        EXPECT_FALSE(error.IsEmpty());
    }
    const std::vector<uint8_t> kept = ReadBytes(tif);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

}  // namespace
