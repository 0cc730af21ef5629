// A layout printed into raster files and read back: size in dots with the
// margins, the resolution kept in the file, bits per pixel of each colour
// mode, where the drawing lands and what colour it keeps.

#include "resources/RasterPrint.h"

#include "core/PointArray.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/DrawContext.h"
#include "drawing/styles/TextStyle.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/RasterFile.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/TestFolder.h"

#include <QImage>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns dots per metre into dots per inch. PNG and BMP hold whole dots per metre, so 300 dpi is
// kept as 11811 and comes back as 299.9994.
constexpr double kMetresPerInch = 0.0254;

// What a reader found out about one file. Null pixels mean that the file could not be read or
// decoded, even where the header fields are already filled, so callers check pixels before they
// trust the rest.
struct RasterFacts
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    double dpi = 0.0;
    QImage pixels;  // RGB32
};

// A file that cannot be opened gives an empty vector, which the readers' size checks then turn
// down.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian number of up to four bytes, starting from its highest byte: 2C 01 gives
// 0x01, then 0x012C, which is 300. There is no bounds check, so callers make sure of the buffer's
// length first.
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
    // The defaulted getter supplies 1 when the tag is absent, as it may be in one-sample files;
    // the plain getter would leave the variable untouched.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution);
    facts.width = int(width);
    facts.height = int(height);
    // The tag counts bits per sample, so a colour file gives 8 x 3 = 24 and a black and white one
    // 1 x 1 = 1.
    facts.bitsPerPixel = bits * samples;
    facts.dpi = resolution;
    std::vector<uint32_t> rgba(size_t(width) * height);
    // Asking for the top-left orientation puts the top row first, as in QImage; libtiff's plain
    // RGBA call starts at the bottom. If decoding fails, pixels stays null.
    if (TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0)) {
        facts.pixels = QImage(int(width), int(height), QImage::Format_RGB32);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t p = rgba[size_t(y) * width + x];
                // libtiff packs red in the low byte and QRgb has blue there, so the channels are
                // taken out one by one instead of copying the word.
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
    // The 64 bytes cover every header offset read below; the furthest is the BMP resolution, at
    // bytes 38 to 41.
    if (image.isNull() || bytes.size() < 64)
        return facts;
    facts.width = image.width();
    facts.height = image.height();
    facts.dpi = image.dotsPerMeterX() * kMetresPerInch;
    facts.pixels = image.convertToFormat(QImage::Format_RGB32);
    if (type == "png") {
        // Channels by PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA; types
        // 1 and 5 do not exist. Byte 24 is the bit depth and byte 25 the colour type, so depth 8
        // with type 2 gives 24, and a palette picture stays at 8.
        static const int channels[] = {1, 0, 3, 1, 2, 0, 4};
        const int colourType = bytes[25];
        facts.bitsPerPixel = bytes[24] * (colourType <= 6 ? channels[colourType] : 0);
    } else if (type == "bmp") {
        facts.bitsPerPixel = int(Little(bytes, 28, 2));
        // Takes the horizontal dots per metre straight from the BMP header, replacing the figure
        // Qt reported.
        facts.dpi = Little(bytes, 38, 4) * kMetresPerInch;
    } else {
        // A JPEG with a single component is loaded by Qt as Grayscale8; anything else counts as
        // 24-bit. GIF files pass here as well, but ReadGif replaces the figure.
        facts.bitsPerPixel = image.format() == QImage::Format_Grayscale8 ? 8 : 24;
    }
    return facts;
}

// A PCX file by its header: 8-bit rows with the table after them, three
// planes of 16M colours, or one-bit rows whose set bits are white.
RasterFacts ReadPcx(const std::string& path)
{
    RasterFacts facts;
    const std::vector<uint8_t> b = ReadBytes(path);
    // The fixed header is 128 bytes long; it begins with 10, and a 1 in byte 2 says that the rows
    // are run-length coded, the only form decoded here.
    if (b.size() < 128 || b[0] != 10 || b[2] != 1)
        return facts;
    const int bits = b[3];
    const int planes = b[65];
    const int perLine = int(Little(b, 66, 2));
    // The header holds the last column and row, not the size, so 1416 stands for a width of 1417.
    // The first column and row are taken to be 0.
    facts.width = int(Little(b, 8, 2)) + 1;
    facts.height = int(Little(b, 10, 2)) + 1;
    facts.bitsPerPixel = bits * planes;
    facts.dpi = Little(b, 12, 2);
    std::vector<uint8_t> data;
    size_t at = 128;
    const size_t need = size_t(perLine) * planes * size_t(facts.height);
    while (data.size() < need && at < b.size()) {
        const uint8_t v = b[at++];
        // A byte with both top bits set is a run: the low six bits are the count and the next byte
        // the value, so C5 FF yields five FF bytes. Any other byte stands for itself, which is why
        // a value of C0 or above has to be written as a run.
        if ((v & 0xC0) == 0xC0 && at < b.size())
            data.insert(data.end(), v & 0x3F, b[at++]);
        else
            data.push_back(v);
    }
    // The data ended early: the header facts are returned, but pixels stays null and marks the
    // file as unreadable.
    if (data.size() < need)
        return facts;
    // The 256 colours of three bytes each fill the last 768 bytes, with a marker byte of 12 just
    // before them, hence 769. Without that marker there is no table and an 8-bit picture comes out
    // black.
    const uint8_t* table = bits == 8 && planes == 1 && b.size() >= 769 && b[b.size() - 769] == 12
                               ? &b[b.size() - 768]
                               : nullptr;
    facts.pixels = QImage(facts.width, facts.height, QImage::Format_RGB32);
    for (int y = 0; y < facts.height; ++y)
        for (int x = 0; x < facts.width; ++x) {
            // A row is stored as its planes one after another, each perLine bytes long. perLine
            // comes from the header and may exceed the width because of padding, so it must not be
            // worked out from the width.
            const uint8_t* line = &data[size_t(y) * perLine * planes];
            QRgb p = 0;
            if (planes == 3) {
                p = qRgb(line[x], line[perLine + x], line[2 * perLine + x]);
            } else if (bits == 1) {
                // The leftmost pixel is the highest bit: x = 10 looks in byte 1 with the mask 0x80
                // >> 2 = 0x20.
                p = (line[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else if (table) {
                const uint8_t* e = table + 3 * line[x];
                p = qRgb(e[0], e[1], e[2]);
            }
            facts.pixels.setPixel(x, y, p);
        }
    return facts;
}

// An uncompressed TGA from the top row: grey, colour-mapped or 24-bit.
RasterFacts ReadTga(const std::string& path)
{
    RasterFacts facts;
    const std::vector<uint8_t> b = ReadBytes(path);
    // Bit 0x20 of the last header byte says that the rows start at the top. Files stored bottom up
    // are turned down, as the loop below does not flip rows.
    if (b.size() < 18 || (b[17] & 0x20) == 0)
        return facts;
    const int type = b[2];
    const size_t mapLength = Little(b, 5, 2);
    // A table of 256 entries at 24 bits takes 256 x 24 / 8 = 768 bytes; with no table the pixels
    // follow the header and id text directly.
    const size_t mapBytes = b[1] ? mapLength * b[7] / 8 : 0;
    facts.width = int(Little(b, 12, 2));
    facts.height = int(Little(b, 14, 2));
    facts.bitsPerPixel = b[16];
    // The pixels come after the 18-byte header, an id text of b[0] bytes and the colour table.
    const size_t start = 18 + b[0] + mapBytes;
    const size_t bytes = size_t(facts.bitsPerPixel / 8);
    if (b.size() < start + size_t(facts.width) * facts.height * bytes)
        return facts;
    facts.pixels = QImage(facts.width, facts.height, QImage::Format_RGB32);
    for (int y = 0; y < facts.height; ++y)
        for (int x = 0; x < facts.width; ++x) {
            const uint8_t* px = &b[start + (size_t(y) * facts.width + x) * bytes];
            // Starts as grey, one byte used for all three channels, and is replaced below for true
            // colour (type 2) and colour-mapped (type 1) pictures. Both of those store blue first,
            // so the indexes run 2, 1, 0.
            QRgb p = qRgb(px[0], px[0], px[0]);
            if (type == 2) {
                p = qRgb(px[2], px[1], px[0]);
            } else if (type == 1) {
                const uint8_t* e = &b[18 + b[0] + 3 * size_t(px[0])];
                p = qRgb(e[2], e[1], e[0]);
            }
            facts.pixels.setPixel(x, y, p);
        }
    return facts;
}

RasterFacts ReadGif(const std::string& path)
{
    RasterFacts facts = ReadOther(path, "gif");
    const std::vector<uint8_t> b = ReadBytes(path);
    // The low three bits of byte 10 hold the global colour table's size as bits less one, so 7
    // means 8 bits and 0 means 1 bit. This replaces the depth ReadOther set, which came from Qt's
    // converted picture.
    if (b.size() > 10)
        facts.bitsPerPixel = (b[10] & 7) + 1;
    return facts;
}

RasterFacts ReadRaster(const std::string& path, const std::string& type)
{
    if (type == "pcx")
        return ReadPcx(path);
    if (type == "tga")
        return ReadTga(path);
    if (type == "gif")
        return ReadGif(path);
    return type == "tif" ? ReadTiff(path) : ReadOther(path, type);
}

// The inked run of the picture's middle row: first and last pixel darker
// or more coloured than near white.
std::pair<int, int> InkedRun(const QImage& image, int y)
{
    // A row without ink gives {-1, -1}. Gaps are not noticed: everything between the first and
    // last inked pixel counts as one run.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // One channel below 240 is enough, so yellow counts through its blue of 0 although red and
        // green are at 255. The grey of 226 counts too.
        if (qRed(p) < 240 || qGreen(p) < 240 || qBlue(p) < 240) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Gives each test a drawing with one 80 mm yellow line through the origin and a 100 x 50 mm layout
// centred on it, at 300 dpi with 10 mm margins. Tests alter the layout or add curves, then print;
// the line stays in every drawing.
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
        // The job is built anew from the layout on each call, so a test must set the layout's
        // fields before it calls Print.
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
    // Each length is rounded to dots by itself: 100 mm is 1181.1 dots, 50 mm is 590.6 and a 10 mm
    // margin is 118.1.
    EXPECT_EQ(page.width, 1417);  // 1181 + 2 x 118
    EXPECT_EQ(page.height, 827);  // 591 + 2 x 118
    EXPECT_EQ(page.marginX, 118);
    EXPECT_EQ(page.marginY, 118);
}

TEST_F(RasterPrintTest, EveryTypeAndColourModeKeepsSizeResolutionPlaceAndColour)
{
    const QRgb yellow = qRgb(255, 255, 0);
    // 0.299 x 255 + 0.587 x 255 is about 225.9, and blue adds nothing.
    const QRgb grey = qRgb(226, 226, 226);  // yellow's luminance
    const QRgb black = qRgb(0, 0, 0);
    // Modes 0 to 3 are black and white, grey, colour table and 24-bit colour. The table has no jpg
    // in mode 2 and no gif in mode 3. In mode 0, jpg and tga are expected with 8 bits per pixel,
    // the others with 1.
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
        {"gif", 0, 1, black, 0},  {"gif", 1, 8, grey, 1},    {"gif", 2, 8, yellow, 0},
        {"pcx", 0, 1, black, 0},  {"pcx", 1, 8, grey, 1},    {"pcx", 2, 8, yellow, 0}, {"pcx", 3, 24, yellow, 0},
        {"tga", 0, 8, black, 0},  {"tga", 1, 8, grey, 1},    {"tga", 2, 8, yellow, 0}, {"tga", 3, 24, yellow, 0},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.type) + " mode " + std::to_string(c.mode);
        layout.m_rasterColours = c.mode;
        const std::string path = folder.path() + "/out-" + std::to_string(c.mode) + "." + c.type;
        CString error;
        ASSERT_TRUE(Print(path, error)) << label << ": " << error.c_str();
        const RasterFacts facts = ReadRaster(path, c.type);
        // Has to stop the test here, because the checks below read pixels that a null picture does
        // not have.
        ASSERT_FALSE(facts.pixels.isNull()) << label;
        EXPECT_EQ(facts.width, 1417) << label;
        EXPECT_EQ(facts.height, 827) << label;
        EXPECT_EQ(facts.bitsPerPixel, c.bits) << label;
        if (std::string(c.type) != "gif" && std::string(c.type) != "tga") {  // they hold no resolution
            // The half dot of slack takes up the rounding to whole dots per metre.
            EXPECT_NEAR(facts.dpi, 300.0, 0.5) << label;
        }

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
    // A refusal must also explain itself: the message is checked, not just the return value.
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RasterPrintTest, APictureTooLargeOrWithoutSizeIsRefusedAndTheOldFileStays)
{
    const std::string tif = folder.path() + "/kept.tif";
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the first attempt to print over it.
    std::ofstream(tif, std::ios::binary) << "old";
    const struct {
        double width;
        double height;
        // The 10 mm margins still apply here: a width of 0 would leave a page of 2 x 118 = 236
        // dots, so the rectangle itself has to be checked, not only the page. At 32767 dpi, 1000
        // mm is about 1.29 million dots each way.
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
    // One look after the loop is enough, since an overwrite by any of the cases would still show.
    const std::vector<uint8_t> kept = ReadBytes(tif);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

TEST_F(RasterPrintTest, BandsKeepEachWithinFiftyThousandKilobytes)
{
    const struct {
        int64_t width;
        int64_t height;
        // 4000 x 4000 dots at 4 bytes are 64,000 kilobytes, more than one band may hold, so there
        // are two bands of 4000 / 2 + 1 = 2001 rows. The small page fits in one band of all its
        // 827 rows, and an empty page has 0 rows.
        int rows;
    } cases[] = {{1417, 827, 827}, {4000, 4000, 2001}, {100000, 100000, 125}, {1, 1, 1}, {0, 10, 0}};
    for (const auto& c : cases) {
        const int rows = CPrintJob::RasterBandHeight(c.width, c.height);
        EXPECT_EQ(rows, c.rows) << c.width << " x " << c.height;
        // The bound leaves room for a kilobyte of rounding and for the one extra row, which is
        // worth width x 4 bytes.
        EXPECT_LE(c.width * rows * 4, (CPrintJob::kMaxBandKilobytes + 1) * 1000 + c.width * 4);
    }
    // A band that cannot be made is tried again with half the rows.
    EXPECT_EQ(CPrintJob::RasterBandHeight(4000, 4000, 1), 1001);
}

TEST_F(RasterPrintTest, APictureOfSeveralBandsRunsOnAcrossTheirEdges)
{
    // 340 x 340 mm at 300 dpi: 4016 dots square, two bands of 2009 rows.
    CTLXCurve& across = *drawing.GetCurves()->AddNew();
    // Runs from the bottom left to the top right. Rows count downwards, so on this page column and
    // row add up to 4016.
    across.SetLine(CPoint2D(-160, -160), CPoint2D(160, 160), CTLXCurve::kLine);
    across.SetColor(1);
    across.SetLineWeight(50);
    layout.m_width = layout.m_height = 340;
    layout.m_rasterMarginX = layout.m_rasterMarginY = 0;
    layout.m_rasterColours = 3;
    const std::string path = folder.path() + "/tall.png";
    CString error;
    ASSERT_TRUE(Print(path, error)) << error.c_str();
    // Pins the band edge: the first band ends with row 2008 and the second starts at 2009. With
    // another band height the rows probed below would no longer lie on both sides of an edge.
    ASSERT_EQ(CPrintJob::RasterBandHeight(4016, 4016), 2009);
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.height(), 4016);
    // The diagonal is inked on the rows on each side of the band edge, at
    // the column the line's slope puts it.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y : {300, 2007, 2008, 2009, 2010, 3700}) {
        const auto [first, last] = InkedRun(pixels, y);
        // Row 300 should be inked around column 3716. The fixture's yellow line also crosses the
        // middle rows, but it is centred on the same column, so the middle of the run stays within
        // the 4 dots.
        EXPECT_NEAR((first + last) / 2.0, 4016 - y, 4.0) << y;
        EXPECT_EQ(pixels.pixel((first + last) / 2, y), qRgb(255, 0, 0)) << y;
    }
}

// Lines, arcs, bulged polylines, circles and splines in a grid over the
// square of that half size, in three weights, plus wide lines, a text and a
// hatched region on the given rows.
void AddCurvesAcross(CTLXCurves& curves, double half, std::initializer_list<double> rows)
{
    // Twelve cells of this size span the square from -half to half; for a half of 215 each is 35.8
    // wide, and the first x is -215 + 0.3 x 35.8, about -204.2.
    const double step = half / 6.0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const double x = -half + (i + 0.3) * step;
            const double y = -half + (j + 0.4) * step;
            // Sizes vary in five steps from 0.6 to 1.0 of a cell.
            const double s = step * (0.6 + 0.1 * ((i * 7 + j) % 5));
            CTLXCurve& e = *curves.AddNew();
            switch ((i + j) % 5) {
            case 0: e.SetLine(CPoint2D(x, y), CPoint2D(x + s, y + s / 3), CTLXCurve::kLine); break;
            case 1: e.SetArc(CPoint2D(x, y), s / 2, 0.3, 2.0, 1); break;
            case 2:
                e.BeginPolyline(x, y);
                e.AppendVertex(x + s, y);
                e.AppendVertexBulge(x + s, y + s, 0.4);
                e.AppendVertex(x, y + s);
                break;
            case 3: e.SetCircle(x, y, s / 2); break;
            default: {
                CPointArray points;
                // Six points that alternate between two heights, so the spline waves instead of
                // lying flat.
                for (int k = 0; k < 6; ++k)
                    points.AddXY(x + k * s / 5, y + ((k % 2) ? s / 4 : 0));
                e.SetSpline(&points);
                break;
            }
            }
            e.SetColor(int16_t(1 + (i + 2 * j) % 7));
            // The product is a multiple of three in 80 of the 144 cells, which get weight 0;
            // weights 50 and 211 get 32 cells each.
            e.SetLineWeight(int16_t((i * j) % 3 == 0 ? 0 : (i * j) % 3 == 1 ? 50 : 211));
        }
    const CTextStyle style;
    CHatchPattern pattern;
    pattern.m_name = "Balsa";
    pattern.m_lines.AddNew()->m_spacing = 3.0;
    pattern.m_lines.GetAt(0)->m_angle = 0.785398;
    // The pattern must be in this collection's own styles first, since the region below refers to
    // it by the index that Add returns.
    const int16_t hatch = int16_t(curves.GetHatchStyles().Add(pattern));
    for (const double y : rows) {
        CTLXCurve& wide = *curves.AddNew();
        // Falls by 3 mm over its length, about 35 dots at 300 dpi, so it crosses a band edge at a
        // slant when y lies on one.
        wide.SetLine(CPoint2D(-half, y), CPoint2D(half, y - 3.0), CTLXCurve::kLine);
        wide.SetLineWeight(211);
        CTLXCurve& text = *curves.AddNew();
        text.SetText("Rib 12 balsa", CPoint2D(-half / 2, y - 8.0, 1), 0.0, 0.0, 20.0, 0, style);
        // A helper shape outside the collection: only the region made from it is drawn.
        CTLXCurve outline(-1);
        outline.SetChamferedRectangle(CPoint2D(half / 3, y - 15.0, 1), 60, 30, 0, 0);
        CTLXCurve& region = *curves.AddNew();
        region.MakeRegionFrom(outline, false, false, 0.0);
        region.SetHatchStyle(hatch);
    }
}

// The raster page drawn band by band into one picture.
QImage DrawInBands(const CPrintJob& job, const CPrintJob::Painter& paint, CColorPalette* palette, int rows)
{
    CPrintJob::RasterPage page;
    // The null picture returned here differs in size from a real one, so Differences reports -1
    // and the comparison fails.
    if (!job.GetRasterPage(page))
        return {};
    QImage picture(page.width, page.height, QImage::Format_RGB32);
    // rows must be above 0, or top would never advance. Passing the page's full height draws
    // everything in a single band. For 5197 rows in bands of 1733 the tops are 0, 1733 and 3466.
    for (int top = 0; top < page.height; top += rows) {
        CBitmap band(page.width, rows, 32);
        band.Fill(RgbColor(255, 255, 255));
        {
            // The inner scope ends the drawing context before the band's pixels are read.
            CMemoryDC dc(band);
            job.DrawRaster(dc, paint, palette, top, rows);
        }
        // Each band has the full number of rows, but the last may reach past the page: from 3466
        // only 1731 of its 1733 rows are copied.
        for (int y = top; y < std::min(top + rows, page.height); ++y)
            for (int x = 0; x < page.width; ++x)
                picture.setPixel(x, y, band.GetArgb(x, y - top));
    }
    return picture;
}

// Where two pictures differ: the number of dots and the first row.
std::pair<int64_t, int> Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return {-1, -1};
    int64_t count = 0;
    int first = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        // The top byte is masked off, so only colour counts. The casts above need 32-bit pictures,
        // which is why callers convert the file's picture to RGB32 first.
        for (int x = 0; x < a.width(); ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) {
                first = first < 0 ? y : first;
                ++count;
            }
    }
    return {count, first};
}

TEST_F(RasterPrintTest, ABandedFileEqualsThePictureDrawnWhole)
{
    // 440 mm square at 300 dpi: 5197 dots, three bands of 1733 rows, whose
    // edges lie 73.3 mm above and below the centre.
    AddCurvesAcross(*drawing.GetCurves(), 215.0, {73.3, -73.3, 0.0});
    layout.m_width = layout.m_height = 440;
    layout.m_rasterMarginX = layout.m_rasterMarginY = 0;
    layout.m_rasterColours = 3;
    const CPrintJob::Painter paint = [&](CDrawContext& c) { drawing.Draw(c); };
    // Every entity of the drawing visited in every band.
    const CPrintJob::Painter paintAll = [&](CDrawContext& c) {
        // Clearing the box switches off the selection by position, so this painter serves as the
        // reference for the normal one.
        c.ChangeSettings().indexBox = nullptr;
        drawing.Draw(c);
    };
    for (const double rotation : {0.0, 30.0 * M_PI / 180.0}) {
        // Must be set before the job is built from the layout.
        layout.m_rotation = rotation;
        const CPrintJob job(layout, 297, 210);
        CPrintJob::RasterPage page;
        ASSERT_TRUE(job.GetRasterPage(page));
        ASSERT_EQ(page.height, 5197);
        const int rows = CPrintJob::RasterBandHeight(page.width, page.height);
        // The 73.3 mm rows and the probes at the end of the loop rely on edges at 1733 and 3466,
        // so a different band height stops the test.
        ASSERT_EQ(rows, 1733);

        const std::string path = folder.path() + "/banded.png";
        CString error;
        ASSERT_TRUE(PrintToRasterFile(path.c_str(), job, paint, &drawing.GetPalette(), error)) << error.c_str();
        const QImage banded = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        // A band leaves out only entities that put no dot on it.
        const auto [missed, missedRow] =
            Differences(banded, DrawInBands(job, paintAll, &drawing.GetPalette(), rows));
        EXPECT_EQ(missed, 0) << "rotation " << rotation << ", first at row " << missedRow;
        if (rotation == 0.0) {
            // And the bands meet without a seam: the file is the picture drawn whole.
            const QImage whole = DrawInBands(job, paint, &drawing.GetPalette(), page.height);
            const auto [seams, seamRow] = Differences(banded, whole);
            EXPECT_EQ(seams, 0) << "first at row " << seamRow;
        }
        // The picture is not empty: ink on each side of both band edges.
        for (const int y : {1730, 1736, 3463, 3469})
            EXPECT_NE(InkedRun(banded, y).first, -1) << y;
    }
}

TEST_F(RasterPrintTest, PointSymbolsInEveryBandHaveTheSizeOfThePictureDrawnWhole)
{
    // A square symbol sized as a share of the surface, on points in each of
    // the three bands and on both band edges (73.3 mm from the centre).
    CSymbol square;
    square.m_name = "Box";
    CTLXCurve& outline = *square.GetCurves().AddNew();
    outline.BeginPolyline(0, 0);
    // The last vertex repeats the start and so closes the square.
    for (const auto& [x, y] : {std::pair{10, 0}, {10, 10}, {0, 10}, {0, 0}})
        outline.AppendVertex(x, y);
    outline.SetColor(1);
    // The points below name this symbol through their label, "Box".
    drawing.GetSymbols().Add(square);
    for (const double y : {150.0, 73.3, 0.0, -73.3, -150.0})
        for (const double x : {-100.0, 0.0, 100.0}) {
            CTLXCurve::PointRecord record;
            record.x = x;
            record.y = y;
            record.style = 1;
            record.size = 2.0;
            record.label = "Box";
            CTLXCurve& point = *drawing.GetCurves()->AddNew();
            point.SetPoint(record);
            point.SetColor(1);
        }
    layout.m_width = layout.m_height = 440;
    layout.m_rasterMarginX = layout.m_rasterMarginY = 0;
    layout.m_rasterColours = 3;
    const CPrintJob::Painter paint = [&](CDrawContext& c) { drawing.Draw(c); };
    const CPrintJob job(layout, 297, 210);
    CPrintJob::RasterPage page;
    ASSERT_TRUE(job.GetRasterPage(page));
    ASSERT_EQ(CPrintJob::RasterBandHeight(page.width, page.height), 1733);

    const std::string path = folder.path() + "/points.png";
    CString error;
    ASSERT_TRUE(PrintToRasterFile(path.c_str(), job, paint, &drawing.GetPalette(), error)) << error.c_str();
    const QImage banded = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    const QImage whole = DrawInBands(job, paint, &drawing.GetPalette(), page.height);
    // Sized by the band's 1733 rows instead of the page's 5197, the symbols would differ between
    // the two pictures.
    const auto [differences, row] = Differences(banded, whole);
    EXPECT_EQ(differences, 0) << "first at row " << row;
    // The symbols are drawn: ink right of the point in the middle band.
    EXPECT_NE(InkedRun(whole, page.height / 2 - 20).first, -1);
}

TEST_F(RasterPrintTest, AnUnfinishedOrRefusedFileLeavesTheOldOneAndNoTemporary)
{
    const std::string gif = folder.path() + "/kept.gif";
    std::ofstream(gif, std::ios::binary) << "old";
    layout.m_rasterColours = 3;  // a GIF holds no 16M colours
    CString error;
    EXPECT_FALSE(Print(gif, error));
    EXPECT_FALSE(error.IsEmpty());

    const std::string pcx = folder.path() + "/kept.pcx";
    std::ofstream(pcx, std::ios::binary) << "old";
    {
        // The scope matters: the unfinished file object is destroyed before the folder is listed,
        // and by then its temporary must be gone.
        CRasterFile file;
        CRasterFile::Format format;
        format.width = 50;
        format.height = 40;
        // The type is given in capitals here and in small letters elsewhere; both are accepted.
        ASSERT_TRUE(file.Open(pcx.c_str(), "PCX", format, error)) << error.c_str();
        CBitmap band(50, 20, 32);
        band.Fill(RgbColor(255, 255, 255));
        ASSERT_TRUE(file.WriteRows(band, 20, error));
        EXPECT_FALSE(file.WriteRows(band, 30, error));  // past the picture's end
        // The refused write added nothing, so 20 of the 40 rows are there and the commit must
        // fail.
        EXPECT_FALSE(file.Commit(error));               // half the rows
    }
    {
        CRasterFile file;
        CRasterFile::Format format;
        // A 16-bit field ends at 65535, so opening has to fail before any row is written.
        format.width = 70000;  // past the format's 16-bit sizes
        format.height = 2;
        EXPECT_FALSE(file.Open((folder.path() + "/wide.tga").c_str(), "tga", format, error));
    }
    for (const std::string& path : {gif, pcx}) {
        const std::vector<uint8_t> kept = ReadBytes(path);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "old") << path;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the exact comparison,
    // which would also reveal a wide.tga or a leftover temporary.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kept.gif", "kept.pcx"}));
}

}  // namespace
