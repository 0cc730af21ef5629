#include "platform/gui/Picture.h"

#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>

#include <gif_lib.h>
#include <openjpeg.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);
constexpr COLORREF kBlue = RgbColor(0, 0, 255);
constexpr COLORREF kGreen = RgbColor(0, 255, 0);

std::vector<uint8_t> Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// 40 x 30, red on the left half, blue on the right, a green pixel at (5, 5).
QImage Sample()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    image.setPixel(5, 5, qRgb(0, 255, 0));
    return image;
}

void ExpectSample(const CPicture& picture, int tolerance)
{
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.pixels.GetWidth(), 40);
    EXPECT_EQ(picture.pixels.GetHeight(), 30);
    auto near = [&](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
    };
    EXPECT_TRUE(near(picture.pixels.GetPixel(12, 20), kRed));
    EXPECT_TRUE(near(picture.pixels.GetPixel(30, 20), kBlue));
}

TEST(Picture, PngWithOneClearPaletteEntryNamesItsKeyColour)
{
    QImage indexed(16, 8, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgba(0, 255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            indexed.setPixel(x, y, x < 8 ? 0 : (y < 4 ? 1 : 2));
    const std::vector<uint8_t> bytes = Encoded(indexed, "PNG");
    CPicture picture;
    CString error;
    ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture, error)) << error.c_str();
    EXPECT_TRUE(picture.hasKeyColor);
    EXPECT_EQ(picture.keyColor, kGreen);
    EXPECT_EQ(picture.pixels.GetPixel(2, 2), kRed);
    EXPECT_EQ(picture.pixels.GetPixel(12, 2), kGreen) << "the key colour itself is kept in the pixels";
    EXPECT_FALSE(picture.pixels.HasAlpha());
}

TEST(Picture, PngWithAlphaKeepsIt)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 128));
    const std::vector<uint8_t> bytes = Encoded(image, "PNG");
    CPicture picture;
    CString error;
    ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture, error));
    EXPECT_FALSE(picture.hasKeyColor);
    EXPECT_TRUE(picture.pixels.HasAlpha());
    EXPECT_NEAR(int(picture.pixels.GetArgb(3, 3) >> 24), 128, 1);
}

TEST(Picture, JpegDecodes)
{
    const std::vector<uint8_t> bytes = Encoded(Sample(), "JPG", 95);
    CPicture picture;
    CString error;
    ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture, error)) << error.c_str();
    ExpectSample(picture, 40);
}

TEST(Picture, TiffDecodes)
{
    TestFolder folder;
    const std::string path = folder / "sample.tif";
    ASSERT_TRUE(WriteRgbTiff(path, Sample(), 7));
    CPicture picture;
    CString error;
    ASSERT_TRUE(LoadPictureFile(path.c_str(), picture, error)) << error.c_str();
    ExpectSample(picture, 0);
    EXPECT_EQ(picture.pixels.GetPixel(5, 5), kGreen);
}

// Strips that cannot be decoded refuse the picture; they never come out as
// blank pixels.
TEST(Picture, TiffWhosePixelsCannotBeDecodedIsRefused)
{
    TestFolder folder;
    const std::string path = folder / "sample.tif";
    ASSERT_TRUE(WriteRgbTiff(path, Sample(), 7));
    const std::string written = ReadBytes(path);
    std::vector<uint8_t> bytes(written.begin(), written.end());
    SetTiffCompression(bytes, 60000);
    CPicture picture;
    CString error;
    EXPECT_FALSE(DecodePicture(bytes.data(), bytes.size(), picture, error));
    EXPECT_FALSE(picture.IsValid());
    EXPECT_FALSE(error.IsEmpty());
}

TEST(Picture, GifTransparentIndexIsTheKeyColour)
{
    TestFolder folder;
    const std::string path = folder / "sample.gif";
    {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
        ASSERT_NE(gif, nullptr);
        GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
        ColorMapObject* map = GifMakeMapObject(4, colors);
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, 8, 4, 2, 0, map);
        GraphicsControlBlock control{};
        control.TransparentColor = 1;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, 8, 4, false, nullptr);
        for (int y = 0; y < 4; ++y) {
            GifPixelType line[8];
            for (int x = 0; x < 8; ++x)
                line[x] = GifPixelType(x < 4 ? 0 : (y < 2 ? 1 : 2));
            EGifPutLine(gif, line, 8);
        }
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
    }
    CPicture picture;
    CString error;
    ASSERT_TRUE(LoadPictureFile(path.c_str(), picture, error)) << error.c_str();
    EXPECT_TRUE(picture.hasKeyColor);
    EXPECT_EQ(picture.keyColor, kGreen);
    EXPECT_EQ(picture.pixels.GetPixel(1, 1), kRed);
    EXPECT_EQ(picture.pixels.GetPixel(6, 3), kBlue);
}

// A JPEG 2000 codestream of the sample, made with the same library.
std::vector<uint8_t> EncodeJ2k(const QImage& sample)
{
    opj_image_cmptparm_t parameters[3];
    std::memset(parameters, 0, sizeof parameters);
    for (auto& p : parameters) {
        p.dx = p.dy = 1;
        p.w = OPJ_UINT32(sample.width());
        p.h = OPJ_UINT32(sample.height());
        p.prec = 8;
        p.sgnd = 0;
    }
    opj_image_t* image = opj_image_create(3, parameters, OPJ_CLRSPC_SRGB);
    image->x1 = OPJ_UINT32(sample.width());
    image->y1 = OPJ_UINT32(sample.height());
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x) {
            const QRgb p = sample.pixel(x, y);
            const size_t at = size_t(y) * size_t(sample.width()) + size_t(x);
            image->comps[0].data[at] = qRed(p);
            image->comps[1].data[at] = qGreen(p);
            image->comps[2].data[at] = qBlue(p);
        }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.numresolution = 3;
    settings.tcp_rates[0] = 0;
    settings.cp_disto_alloc = 1;
    settings.irreversible = 0;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
    opj_setup_encoder(codec, &settings, image);
    struct Sink
    {
        std::vector<uint8_t> bytes;
    } sink;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_user_data(stream, &sink, nullptr);
    opj_stream_set_write_function(stream, [](void* data, OPJ_SIZE_T count, void* user) -> OPJ_SIZE_T {
        auto* s = static_cast<Sink*>(user);
        s->bytes.insert(s->bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + count);
        return count;
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T count, void* user) -> OPJ_OFF_T {
        static_cast<Sink*>(user)->bytes.resize(static_cast<Sink*>(user)->bytes.size() + size_t(count));
        return count;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T, void*) -> OPJ_BOOL { return OPJ_FALSE; });
    const bool done = opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                      opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return done ? sink.bytes : std::vector<uint8_t>();
}

TEST(Picture, Jpeg2000Decodes)
{
    const std::vector<uint8_t> bytes = EncodeJ2k(Sample());
    ASSERT_FALSE(bytes.empty());
    CPicture picture;
    CString error;
    ASSERT_TRUE(DecodePicture(bytes.data(), bytes.size(), picture, error)) << error.c_str();
    ExpectSample(picture, 0);
    EXPECT_EQ(picture.pixels.GetPixel(5, 5), kGreen);
}

TEST(Picture, DamagedPicturesAreRefused)
{
    const std::vector<uint8_t> png = Encoded(Sample(), "PNG");
    const std::vector<uint8_t> jpeg = Encoded(Sample(), "JPG");
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown format", {'B', 'M', 1, 2, 3}},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 33)},
        {"jpeg header only", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
        {"tiff magic only", {'I', 'I', '*', 0, 8, 0, 0, 0}},
        {"gif magic only", {'G', 'I', 'F', '8', '9', 'a'}},
        {"j2k marker only", {0xff, 0x4f, 0xff, 0x51, 0, 0}},
    };
    for (const auto& c : cases) {
        CPicture picture;
        CString error;
        EXPECT_FALSE(DecodePicture(c.bytes.data(), c.bytes.size(), picture, error)) << c.name;
        EXPECT_FALSE(picture.IsValid()) << c.name;
        EXPECT_FALSE(error.IsEmpty()) << c.name;
    }
}

// The header claims 60000 x 60000 pixels; the data holds a few bytes.
TEST(Picture, HeaderThatLiesAboutItsSizeIsRefused)
{
    std::vector<uint8_t> png = Encoded(Sample(), "PNG");
    // IHDR width and height, big-endian at bytes 16 and 20 (the checksum is
    // left wrong, as a damaged file would have it).
    for (int at : {16, 20}) {
        png[size_t(at)] = 0;
        png[size_t(at) + 1] = 0;
        png[size_t(at) + 2] = 0xEA;
        png[size_t(at) + 3] = 0x60;
    }
    CPicture picture;
    CString error;
    EXPECT_FALSE(DecodePicture(png.data(), png.size(), picture, error));
    EXPECT_FALSE(picture.IsValid());
}

TEST(Picture, MissingFileIsRefused)
{
    CPicture picture;
    CString error;
    EXPECT_FALSE(LoadPictureFile("/no/such/picture.png", picture, error));
    EXPECT_FALSE(LoadPictureFile("/tmp", picture, error)) << "a folder is not a picture";
}

}  // namespace
