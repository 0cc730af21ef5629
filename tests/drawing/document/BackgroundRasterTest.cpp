// The background picture of a drawing: what is read of its TIFF bytes, its
// placement and scale, fading, and its section of the drawing file.

#include "drawing/document/BackgroundRaster.h"
#include "drawing/document/CadDrawing.h"

#include "support/ResourceTestBytes.h"
#include "support/TestPictures.h"

#include "core/Globals.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fstream>

namespace {

// The tests fill this by position, as in {40, 20, 300.0f, RESUNIT_INCH, false}, so the order of
// the fields matters; {} gives a plain grey picture.
struct Picture
{
    uint32_t width = 40;
    uint32_t height = 20;
    float resolution = 0.0f;         // 0: none stored
    uint16_t unit = RESUNIT_INCH;
    bool twoColours = false;
};

// A picture written by libtiff, as its bytes.
std::vector<uint8_t> MakeTiff(const std::string& path, const Picture& p)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // One strip holds the whole picture.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, p.height);
    if (p.resolution > 0.0f) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, p.resolution);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, p.resolution);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, p.unit);
    }
    // The row stays all zero, so every pixel is black, or entry 0 of the colour map.
    std::vector<uint8_t> row(p.width);
    if (p.twoColours) {
        uint16_t red[2] = {0x0000, 0xFFFF}, green[2] = {0x3000, 0xFFFF}, blue[2] = {0x6000, 0x8000};
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // At 8 bits per sample libtiff reads 256 entries per channel, so the arrays must be full
        // size although only two entries are set.
        uint16_t fullRed[256] = {}, fullGreen[256] = {}, fullBlue[256] = {};
        for (int i = 0; i < 2; ++i) {
            fullRed[i] = red[i];
            fullGreen[i] = green[i];
            fullBlue[i] = blue[i];
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, fullRed, fullGreen, fullBlue);
    } else {
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    }
    for (uint32_t y = 0; y < p.height; ++y)
        TIFFWriteScanline(tiff, row.data(), y, 0);
    // Closing writes out what libtiff still holds, so the file can be read only afterwards.
    TIFFClose(tiff);
    const std::string bytes = ReadBytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A picture libtiff measures but cannot decode.
std::vector<uint8_t> UndecodableTiff(const std::string& path)
{
    std::vector<uint8_t> bytes = MakeTiff(path, {});
    // Only the bytes in memory change; the file at path still holds the sound picture.
    SetTiffCompression(bytes, 60000);
    return bytes;
}

using BackgroundRasterTest = ResourceFileTest;

// A picture is taken as a background only when its pixels can be shown: a
// TIFF whose size can be read but whose pixels cannot is refused, whether
// given as bytes or as a file (then with a message naming it).
TEST_F(BackgroundRasterTest, PictureThatCannotBeDecodedIsRefused)
{
    const std::vector<uint8_t> bad = UndecodableTiff(PathOf("bad.tif"));
    // Without this check the refusals below could come from a size that cannot be read, which is a
    // different case.
    ASSERT_TRUE(CRasterImageInfo::ReadTiff(bad)) << "the fixture must still be measurable";
    CRasterSection stored;
    CBackgroundRaster raster(stored);
    EXPECT_FALSE(raster.Load(bad, 1.0, ""));
    EXPECT_FALSE(raster.HasImage());

    CCadDrawing drawing;
    EXPECT_FALSE(drawing.LoadRasterImage(bad, 1.0, ""));
    // Loading from bytes reports nothing, so the single message counted below belongs to the file
    // load.
    EXPECT_TRUE(reporter.messages.empty());
    // MakeTiff left a sound picture under this name, so the changed bytes must replace it before
    // the file is tried.
    WriteBytes("bad.tif", bad);
    EXPECT_FALSE(drawing.LoadRasterImageFile(PathOf("bad.tif").c_str(), 1.0));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("bad.tif"), -1) << reporter.messages[0].text.c_str();
    EXPECT_FALSE(drawing.GetRaster().HasImage());
    // A refused picture must not widen the drawing either.
    EXPECT_TRUE(drawing.GetStoredExtents().IsNull());

    // The same drawing is used again, to show that earlier refusals do not block a sound picture.
    MakeTiff(PathOf("p.tif"), {});
    ASSERT_TRUE(drawing.LoadRasterImageFile(PathOf("p.tif").c_str(), 1.0)) << "a sound picture";
    EXPECT_TRUE(drawing.GetRaster().HasImage());
}


TEST_F(BackgroundRasterTest, WhatIsReadOfAPicture)
{
    // Resolution is expected in dots per inch whatever the stored unit: 100 per centimetre is 100
    // * 2.54 = 254. A picture without a stored resolution gives 0, and a colour map comes back
    // with all 256 entries.
    struct Case
    {
        const char* name;
        Picture picture;
        double dotsPerInch;
        size_t paletteSize;
    } cases[] = {
        {"no resolution", {40, 20, 0.0f, RESUNIT_INCH, false}, 0.0, 0},
        {"per inch", {40, 20, 300.0f, RESUNIT_INCH, false}, 300.0, 0},
        {"per centimetre", {40, 20, 100.0f, RESUNIT_CENTIMETER, false}, 254.0, 0},
        {"colour map", {7, 3, 0.0f, RESUNIT_INCH, true}, 0.0, 256},
    };
    for (const Case& c : cases) {
        const auto info = CRasterImageInfo::ReadTiff(MakeTiff(PathOf("p.tif"), c.picture));
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->width, c.picture.width) << c.name;
        EXPECT_EQ(info->height, c.picture.height) << c.name;
        EXPECT_NEAR(info->dotsPerInch, c.dotsPerInch, 1e-3) << c.name;
        EXPECT_EQ(info->palette.size(), c.paletteSize) << c.name;
    }
    const auto mapped = CRasterImageInfo::ReadTiff(MakeTiff(PathOf("p.tif"), {7, 3, 0.0f, RESUNIT_INCH, true}));
    // The file keeps 16 bits per channel and the palette 8, the upper byte: 0x3000 becomes 0x30
    // and 0x8000 becomes 0x80.
    EXPECT_EQ(mapped->palette[0], (CRasterImageInfo::Rgb{0x00, 0x30, 0x60}));
    EXPECT_EQ(mapped->palette[1], (CRasterImageInfo::Rgb{0xFF, 0xFF, 0x80}));

    // Three inputs that must fail: no bytes at all, 100 equal bytes, and a sound picture cut off
    // after 12 bytes.
    const std::vector<uint8_t> whole = MakeTiff(PathOf("p.tif"), {});
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>(100, 0x49),
                                            std::vector<uint8_t>(whole.begin(), whole.begin() + 12)})
        EXPECT_FALSE(CRasterImageInfo::ReadTiff(bad));
}

TEST_F(BackgroundRasterTest, PlacementAndScale)
{
    CRasterSection stored;
    CBackgroundRaster raster(stored);
    // Load places the picture by the scale it is given, not by the stored resolution: 40 * 0.5 =
    // 20 wide and 20 * 0.5 = 10 high.
    ASSERT_TRUE(raster.Load(MakeTiff(PathOf("p.tif"), {40, 20, 254.0f, RESUNIT_INCH, false}), 0.5, ""));
    EXPECT_DOUBLE_EQ(raster.Stored().placement.right, 20.0);
    EXPECT_DOUBLE_EQ(raster.Stored().placement.top, 10.0);
    EXPECT_EQ(raster.m_pixelRect.right, 40);
    // The pixel transform and the stored placement must agree on the right edge.
    EXPECT_DOUBLE_EQ(raster.m_transform.ToWorldX(raster.m_pixelRect.right), raster.Stored().placement.right);
    EXPECT_DOUBLE_EQ(raster.m_placementCopy.right, 20.0);

    // 254 dots per inch are 0.1 mm per pixel; in an inch drawing 0.1 / 25.4 per pixel.
    ASSERT_TRUE(raster.Reload(true, 25.4));
    // About 0.003937 per pixel, which makes the 40 pixels about 0.1575 wide.
    EXPECT_DOUBLE_EQ(raster.m_scale, 0.1 / 25.4);
    EXPECT_DOUBLE_EQ(raster.Stored().placement.right, 40 * 0.1 / 25.4);
    // Keeping the placement, the scale follows it.
    raster.Stored().placement.SetFromCorners(5, 5, 105, 55);
    ASSERT_TRUE(raster.Reload(false, 1.0));
    // The box runs from 5 to 105, so 100 units over 40 pixels give 2.5; its height of 50 over 20
    // pixels gives the same.
    EXPECT_DOUBLE_EQ(raster.m_scale, 100.0 / 40.0);
    EXPECT_DOUBLE_EQ(raster.Stored().placement.left, 5.0);

    CRasterSection plainStored;
    CBackgroundRaster plain(plainStored);
    ASSERT_TRUE(plain.Load(MakeTiff(PathOf("q.tif"), {}), 1.0, ""));
    ASSERT_TRUE(plain.Reload(true, 1.0));
    EXPECT_DOUBLE_EQ(plain.m_scale, 1.0);   // no resolution: a millimetre per pixel
    // A failed load leaves the picture that was there before.
    EXPECT_FALSE(plain.Load(std::vector<uint8_t>(10, 0), 1.0, ""));
    EXPECT_TRUE(plain.HasImage());
}

TEST_F(BackgroundRasterTest, CalibrationOfTheSourcePictureWins)
{
    const CString saved = g_SettingsFolder;
    g_SettingsFolder = FolderPath().c_str();
    const std::string source = PathOf("plan.tif");
    // The section is named by the picture's full path. The temporary stream closes at the end of
    // this statement, so the file is complete before the picture is loaded.
    std::ofstream(PathOf("Calibrazioni.ini")) << "[" << source << "]\nPixelDimension=0.25\n";
    CRasterSection stored;
    CBackgroundRaster raster(stored);
    // Here the source path is passed along, unlike in the other tests, because the calibration is
    // found by it.
    ASSERT_TRUE(raster.Load(MakeTiff(source, {40, 20, 254.0f, RESUNIT_INCH, false}), 1.0, source.c_str()));
    ASSERT_TRUE(raster.Reload(true, 1.0));
    // The stored 254 dots per inch would give 0.1, so 0.25 can only come from the calibration.
    EXPECT_DOUBLE_EQ(raster.m_scale, 0.25);
    g_SettingsFolder = saved;
}

// For example, 100 faded towards 128 is 255 - 155 * 127 / 255 = 177.8, cut to 177. The same
// formula turns 0 into 128 and leaves 255 alone; a fade colour of 0 changes nothing, and 255 turns
// every value white.
TEST_F(BackgroundRasterTest, FadingTowardsAColourAndBack)
{
    using Rgb = CBackgroundRaster::Rgb;
    // 255 - (255 - c) * (1 - towards / 255), truncated.
    EXPECT_EQ(CBackgroundRaster::FadeTowards({100, 0, 255}, RgbColor(128, 128, 128)), (Rgb{177, 128, 255}));
    EXPECT_EQ(CBackgroundRaster::FadeTowards({100, 0, 255}, 0), (Rgb{100, 0, 255}));
    EXPECT_EQ(CBackgroundRaster::FadeTowards({100, 0, 7}, RgbColor(255, 255, 255)), (Rgb{255, 255, 255}));
    // Grey display: colour 0 gives the entry's grey.
    EXPECT_EQ(CBackgroundRaster::FadeGreyTowards({30, 60, 91}, 0), (Rgb{60, 60, 60}));
    // S = 128, grey 60, v = trunc(60 * 127 / 255) = 29, d = 98: 255 - (1 - 128/255) * 98.
    EXPECT_EQ(CBackgroundRaster::FadeGreyTowards({30, 60, 91}, RgbColor(128, 128, 128)), (Rgb{206, 206, 206}));

    CRasterSection stored;
    CBackgroundRaster raster(stored);
    // The picture needs a colour map here, since the fade is observed through its palette.
    ASSERT_TRUE(raster.Load(MakeTiff(PathOf("p.tif"), {7, 3, 0.0f, RESUNIT_INCH, true}), 1.0, ""));
    const std::vector<Rgb> unfaded = raster.GetPalette();
    raster.SetFade(RgbColor(200, 200, 200), false);
    EXPECT_NE(raster.GetPalette(), unfaded);
    EXPECT_EQ(raster.Stored().fadeColor, RgbColor(200, 200, 200));
    // Fades must start from the picture's own colours, not from the last result: after two fades,
    // one of them grey, colour 0 has to bring back the exact palette.
    raster.SetFade(RgbColor(50, 60, 70), true);
    raster.SetFade(0, false);
    EXPECT_EQ(raster.GetPalette(), unfaded);
}

// The two pictures differ in size, scale, colour map and fade colour, so a mix-up between the
// drawings would show. One file is saved plain and the other compressed, which covers both ways of
// writing.
TEST_F(BackgroundRasterTest, PictureTravelsWithTheDrawingFile)
{
    const std::vector<uint8_t> first = MakeTiff(PathOf("first.tif"), {40, 20, 254.0f, RESUNIT_INCH, false});
    const std::vector<uint8_t> second = MakeTiff(PathOf("second.tif"), {8, 8, 0.0f, RESUNIT_INCH, true});
    CCadDrawing a;
    ASSERT_TRUE(a.LoadRasterImage(first, 1.0, ""));
    // Set directly in the stored section, because the test is about what the file carries, not
    // about fading.
    a.GetRaster().Stored().fadeColor = RgbColor(9, 8, 7);
    CCadDrawing b;
    ASSERT_TRUE(b.LoadRasterImage(second, 2.0, ""));
    ASSERT_EQ(a.SaveToFile(PathOf("a.kv1").c_str(), false), 1);
    ASSERT_EQ(b.SaveToFile(PathOf("b.kv1").c_str(), true), 1);

    // Read one after the other: each keeps its own picture.
    CCadDrawing readA;
    // Both drawings are alive and loaded before either is checked, so a picture shared between
    // them would be noticed.
    CCadDrawing readB;
    ASSERT_EQ(readA.LoadFromFile(PathOf("a.kv1").c_str()), 1);
    ASSERT_EQ(readB.LoadFromFile(PathOf("b.kv1").c_str()), 1);
    EXPECT_EQ(readA.GetRaster().Stored().image, first);
    EXPECT_EQ(readB.GetRaster().Stored().image, second);
    EXPECT_EQ(readA.GetRaster().Stored().fadeColor, RgbColor(9, 8, 7));
    EXPECT_DOUBLE_EQ(readA.GetRaster().Stored().placement.right, 40.0);
    EXPECT_DOUBLE_EQ(readB.GetRaster().Stored().placement.top, 16.0);
    EXPECT_DOUBLE_EQ(readB.GetRaster().m_scale, 2.0);
    ASSERT_EQ(readA.SaveToFile(PathOf("again.kv1").c_str(), false), 1);
    // Saving what was read must give the same bytes, so nothing is lost or altered on the way.
    EXPECT_EQ(ReadBytes("again.kv1"), ReadBytes("a.kv1"));
    CBoundingBox zoom;
    readB.GetZoomExtents(zoom);
    // The drawing was given no curves, so the zoom extents reach to the picture's right edge, 8 *
    // 2 = 16.
    EXPECT_DOUBLE_EQ(zoom.right, 16.0);
}

} // namespace
