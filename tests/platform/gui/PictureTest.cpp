/*
 * Checks that pictures in PNG, JPEG, TIFF, GIF and JPEG 2000 form decode to the right pixels, and
 * that damaged or oversized ones are refused with an error and no valid picture. Most inputs are
 * made in memory or in a temporary folder from a small sample image, then decoded as they are or
 * after single header fields have been overwritten. The byte offsets used for that follow each
 * format's fixed header layout. Lossless formats must match the sample exactly, while JPEG gets a
 * tolerance.
 */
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

// The buffer writes straight into the byte array, so the encoded file is complete once save
// returns. A quality of -1 leaves the choice to Qt.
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

// Both probes lie well away from the colour edge at x = 20 and from the green pixel, where lossy
// coding would smear the colours. A failed ASSERT leaves only this function, and the calling test
// goes on.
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
    // Exactly one entry is fully clear and the others are opaque, so its colour can serve as the
    // key. It fills the right half above row 4, which is where (12, 2) lies.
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
    // The top byte of the packed value is the alpha.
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

// An 8 x 4 GIF: red, then green (the transparent index) above blue; an
// interlaced one stores rows 0, 2, 1, 3.
void WriteSampleGif(const std::string& path, bool interlaced = false)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // On failure this returns from the helper alone, so the test still runs on and reports that
    // the file cannot be loaded.
    ASSERT_NE(gif, nullptr);
    GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // The transparent index needs the GIF89a version, which has to be chosen before the screen
    // descriptor because that call writes the file header.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 8, 4, 2, 0, map);
    GraphicsControlBlock control{};
    control.TransparentColor = 1;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // A graphics control block applies to the image that follows it, so it must be written before
    // the image descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, 0, 0, 8, 4, interlaced, nullptr);
    // The library writes lines in the order given, so the interlaced order has to be produced
    // here. With four rows the passes yield row 0, then none, then row 2, then rows 1 and 3.
    for (const int y : interlaced ? std::vector<int>{0, 2, 1, 3} : std::vector<int>{0, 1, 2, 3}) {
        GifPixelType line[8];
        for (int x = 0; x < 8; ++x)
            line[x] = GifPixelType(x < 4 ? 0 : (y < 2 ? 1 : 2));
        EGifPutLine(gif, line, 8);
    }
    EGifCloseFile(gif, &error);
    // The screen descriptor took its own copy of the map, so this one is still the caller's to
    // free.
    GifFreeMapObject(map);
}

TEST(Picture, GifTransparentIndexIsTheKeyColour)
{
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "in order");
        TestFolder folder;
        const std::string path = folder / "sample.gif";
        WriteSampleGif(path, interlaced);
        CPicture picture;
        CString error;
        ASSERT_TRUE(LoadPictureFile(path.c_str(), picture, error)) << error.c_str();
        EXPECT_TRUE(picture.hasKeyColor);
        EXPECT_EQ(picture.keyColor, kGreen);
        EXPECT_EQ(picture.pixels.GetPixel(1, 1), kRed);
        // Rows left in their stored order of 0, 2, 1, 3 would put blue at row 1 and green at row
        // 2, so these two probes catch a missing reordering.
        EXPECT_EQ(picture.pixels.GetPixel(6, 1), kGreen);
        EXPECT_EQ(picture.pixels.GetPixel(6, 2), kBlue);
        EXPECT_EQ(picture.pixels.GetPixel(6, 3), kBlue);
    }
}

// A JPEG 2000 codestream of the sample, made with the same library.
std::vector<uint8_t> EncodeJ2k(const QImage& sample)
{
    opj_image_cmptparm_t parameters[3];
    // Fields not set below have to start at zero. Steps of 1 in dx and dy give every component the
    // full resolution.
    std::memset(parameters, 0, sizeof parameters);
    for (auto& p : parameters) {
        p.dx = p.dy = 1;
        p.w = OPJ_UINT32(sample.width());
        p.h = OPJ_UINT32(sample.height());
        p.prec = 8;
        p.sgnd = 0;
    }
    opj_image_t* image = opj_image_create(3, parameters, OPJ_CLRSPC_SRGB);
    // Creating the image sizes its components only, so the extent of the whole image has to be set
    // by hand.
    image->x1 = OPJ_UINT32(sample.width());
    image->y1 = OPJ_UINT32(sample.height());
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x) {
            const QRgb p = sample.pixel(x, y);
            // Each component is a separate plane stored row by row, so the same index serves all
            // three.
            const size_t at = size_t(y) * size_t(sample.width()) + size_t(x);
            image->comps[0].data[at] = qRed(p);
            image->comps[1].data[at] = qGreen(p);
            image->comps[2].data[at] = qBlue(p);
        }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    // Three resolutions halve the sample twice: 40 x 30, 20 x 15, 10 x 8.
    settings.numresolution = 3;
    // A rate of 0 together with the reversible transform makes the coding lossless, which lets the
    // test ask for a tolerance of 0.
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
    // The library takes plain function pointers, so the callbacks capture nothing and reach the
    // sink through the user data. The sink must therefore outlive the stream.
    opj_stream_set_write_function(stream, [](void* data, OPJ_SIZE_T count, void* user) -> OPJ_SIZE_T {
        auto* s = static_cast<Sink*>(user);
        s->bytes.insert(s->bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + count);
        return count;
    });
    // Skipped bytes become zeros in the output, so that later writes land at the right position.
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T count, void* user) -> OPJ_OFF_T {
        static_cast<Sink*>(user)->bytes.resize(static_cast<Sink*>(user)->bytes.size() + size_t(count));
        return count;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T, void*) -> OPJ_BOOL { return OPJ_FALSE; });
    // The steps must run in this order, and a failed one stops those after it. Cleanup happens
    // either way, and the caller gets an empty vector on failure.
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
    // The 33 bytes of the PNG header are the 8-byte signature and the whole IHDR chunk, 4 + 4 + 13
    // + 4 = 25. The TIFF header points to a directory at offset 8, which is exactly where its data
    // ends.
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
        // The empty case may pass a null pointer together with its size of 0.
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
        // 0x0000EA60 is 60000, most significant byte first.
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

// Writes the low count bytes of the value, highest first: 20000 is 0x4E20, so a count of 2 stores
// 4E 20 and a count of 4 stores 00 00 4E 20. The count must not exceed 4, and a position outside
// the vector throws.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.at(at + size_t(i)) = uint8_t(value >> (8 * (count - 1 - i)));
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table: it starts from all ones
// and is inverted at the end.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The codestream in a minimal JP2 file: signature, file type, header with
// the image header and colour boxes, then the codestream box.
std::vector<uint8_t> InJp2Boxes(const std::vector<uint8_t>& codestream, uint32_t width, uint32_t height)
{
    // Each box starts with its length, which counts its own 8-byte head: the header box holds 8 +
    // 22 + 15 = 45 bytes. The first two boxes take 12 + 20 bytes and the heads of the next two 16
    // more, which puts the height at 48 and the width at 52.
    std::vector<uint8_t> file = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A,
                                 0, 0, 0, 20, 'f', 't', 'y', 'p', 'j', 'p', '2', ' ', 0, 0, 0, 0, 'j', 'p', '2', ' ',
                                 0, 0, 0, 45, 'j', 'p', '2', 'h',
                                 0, 0, 0, 22, 'i', 'h', 'd', 'r', 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 7, 7, 0, 0,
                                 0, 0, 0, 15, 'c', 'o', 'l', 'r', 1, 0, 0, 0, 0, 0, 16};
    PutBigEndian(file, 48, height, 4);
    PutBigEndian(file, 52, width, 4);
    const std::vector<uint8_t> box = {0, 0, 0, 0, 'j', 'p', '2', 'c'};
    file.insert(file.end(), box.begin(), box.end());
    // The length was left at 0 and is filled in here, while the box head is still the last 8 bytes
    // of the file.
    PutBigEndian(file, file.size() - 8, uint32_t(codestream.size() + 8), 4);
    file.insert(file.end(), codestream.begin(), codestream.end());
    return file;
}

// A few hundred bytes whose header claims 20000 x 20000 pixels, beyond what
// any picture may declare: every format is refused on its header, saying
// so, before a pixel is decoded.
TEST(Picture, DeclaredSizeBeyondTheLimitIsRefusedOnTheHeader)
{
    constexpr uint32_t kSide = 20000;
    // 20000 * 20000 is 400 million; if the limit is raised to that or beyond, this stops the build
    // instead of leaving a test that proves nothing.
    static_assert(int64_t(kSide) * kSide > kLargestDeclaredPicturePixels);
    TestFolder folder;

    std::vector<uint8_t> png = Encoded(Sample(), "PNG");
    PutBigEndian(png, 16, kSide, 4);
    PutBigEndian(png, 20, kSide, 4);
    // With a matching checksum, the chunk can be refused for its size and not as damaged. The 17
    // bytes are 4 of type and 13 of data, and the checksum follows at 12 + 17 = 29.
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17), 4);  // IHDR's type and data

    std::vector<uint8_t> jpeg = Encoded(Sample(), "JPG");
    // Starts after the two-byte start marker. The bound keeps the last byte written, at + 8,
    // inside the data.
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {  // SOF0: length, precision, height, width
            PutBigEndian(jpeg, at + 5, kSide, 2);
            PutBigEndian(jpeg, at + 7, kSide, 2);
            break;
        }

    ASSERT_TRUE(WriteRgbTiff(folder / "sample.tif", Sample(), 7));
    const std::string tiffWritten = ReadBytes(folder / "sample.tif");
    std::vector<uint8_t> tiff(tiffWritten.begin(), tiffWritten.end());
    SetTiffSize(tiff, kSide, kSide);

    WriteSampleGif(folder / "sample.gif");
    const std::string gifWritten = ReadBytes(folder / "sample.gif");
    std::vector<uint8_t> gif(gifWritten.begin(), gifWritten.end());
    // 20000 is 0x4E20, so the low byte 0x20 comes first and 0x4E second, for the width at 6 and
    // the height at 8.
    gif[6] = gif[8] = uint8_t(kSide);  // the logical screen, little-endian
    gif[7] = gif[9] = uint8_t(kSide >> 8);

    // SIZ: image and tile sizes.
    std::vector<uint8_t> j2k = EncodeJ2k(Sample());
    ASSERT_FALSE(j2k.empty());
    // The tile grows with the image, so the header still declares a single tile rather than
    // hundreds of thousands of 40 x 30 ones.
    for (size_t at : {8, 12, 24, 28})
        PutBigEndian(j2k, at, kSide, 4);

    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"png", png}, {"jpeg", jpeg}, {"tiff", tiff}, {"gif", gif},
        {"j2k codestream", j2k}, {"jp2 file", InJp2Boxes(j2k, kSide, kSide)},
    };
    for (const auto& c : cases) {
        CPicture picture;
        CString error;
        EXPECT_FALSE(DecodePicture(c.bytes.data(), c.bytes.size(), picture, error)) << c.name;
        EXPECT_FALSE(picture.IsValid()) << c.name;
        // Checking the text proves that the size was the reason, since a decoder failing later on
        // the missing pixels would also return false.
        EXPECT_NE(error.Find("declares 20000 x 20000 pixels"), -1) << c.name << ": " << error.c_str();
    }
}

TEST(Picture, MissingFileIsRefused)
{
    CPicture picture;
    CString error;
    EXPECT_FALSE(LoadPictureFile("/no/such/picture.png", picture, error));
    // The path exists here, unlike the one above, so finding it must not be enough.
    EXPECT_FALSE(LoadPictureFile("/tmp", picture, error)) << "a folder is not a picture";
}

}  // namespace
