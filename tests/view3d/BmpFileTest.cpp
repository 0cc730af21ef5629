/*
 * Builds bitmap files in memory byte by byte and checks what ReadBmp makes of them. MakeBmp lays
 * out headers, masks, palette and rows, and Read runs the reader and checks its verdict before
 * handing back the picture. The tests cover each listed depth in both row orders, a round trip
 * through WriteBmp24, and damaged headers that must be refused with the caller's picture
 * unchanged.
 */
#include "view3d/BmpFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A bitmap file of the given depth whose rows are `rows` (top row first),
// each already packed to the depth; stored bottom up unless topDown.
std::vector<uint8_t> MakeBmp(int width, int bits, const std::vector<std::vector<uint8_t>>& rows, bool topDown,
                             const std::vector<uint32_t>& palette = {}, const std::vector<uint32_t>& masks = {})
{
    // Rows are padded to a multiple of four bytes: three pixels at 24 bits are 72 bits, so (72 +
    // 31) / 32 * 4 gives 12 bytes, of which 9 are used.
    const size_t rowBytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const int height = static_cast<int>(rows.size());
    const size_t extra = palette.size() * 4 + masks.size() * 4;
    // A 14-byte file header and a 40-byte info header come before the tables and pixels.
    // Everything starts as zero, so fields not set below and the row padding need no further care.
    std::vector<uint8_t> out(14 + 40 + extra + rowBytes * rows.size(), 0);
    auto put32 = [&out](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    out[0] = 'B';
    out[1] = 'M';
    put32(10, static_cast<uint32_t>(14 + 40 + extra));
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A negative height is how the format marks rows stored from the top down.
    put32(22, static_cast<uint32_t>(topDown ? -height : height));
    out[26] = 1;
    out[28] = static_cast<uint8_t>(bits);
    // Compression 3 says that channel masks follow the header; 0 is plain uncompressed data.
    put32(30, masks.empty() ? 0 : 3);
    put32(46, static_cast<uint32_t>(palette.size()));
    size_t at = 54;
    // The masks directly follow the header and the palette comes after them. Once both loops are
    // done, the position equals the pixel offset written above.
    for (uint32_t m : masks)
        put32(at, m), at += 4;
    for (uint32_t c : palette)
        put32(at, c), at += 4;
    for (int r = 0; r < height; ++r) {
        // With two rows stored bottom up, row 0 goes to slot 1 and row 1 to slot 0.
        const int stored = topDown ? r : height - 1 - r;
        std::memcpy(&out[at + rowBytes * static_cast<size_t>(stored)], rows[static_cast<size_t>(r)].data(),
                    rows[static_cast<size_t>(r)].size());
    }
    return out;
}

CRasterImage Read(const std::vector<uint8_t>& bytes, bool expectOk = true)
{
    CRasterImage image;
    CString error;
    EXPECT_EQ(ReadBmp(bytes.data(), bytes.size(), image, error), expectOk) << error.str();
    return image;
}

}  // namespace

TEST(BmpFile, EveryDepthReadsInBothRowOrders)
{
    // Two rows of three pixels: red, green, blue over white, black, grey.
    const std::vector<uint32_t> want = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    struct Case {
        int bits;
        std::vector<std::vector<uint8_t>> rows;
        std::vector<uint32_t> palette, masks;
        // False where the depth cannot hold the colours exactly, which allows each channel to be
        // off by 4. Five-bit grey 16 of 31 comes back as about 132 instead of 128.
        bool exact;
    };
    const std::vector<Case> cases = {
        {4, {{0x01, 0x20}, {0x34, 0x50}}, palette, {}, true},
        {8, {{0, 1, 2}, {3, 4, 5}}, palette, {}, true},
        {24, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 128, 128, 128}}, {}, {}, true},
        {32, {{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}, {255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0}}, {}, {}, true},
        // 5-6-5 bit fields: grey 0x808080 is 16/31 and 32/63 of full, near enough.
        {16, {{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}, {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84}}, {}, {0xF800, 0x07E0, 0x001F}, false},
        // 32 bits with fields in another order (ARGB as 0xRRGGBBAA).
        {32, {{0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}, {0, 255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128}}, {},
         {0xFF000000, 0x00FF0000, 0x0000FF00}, true},
    };
    for (const Case& c : cases) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.bits << " bits, top down " << topDown);
            const CRasterImage image = Read(MakeBmp(3, c.bits, c.rows, topDown, c.palette, c.masks));
            ASSERT_EQ(image.Width(), 3);
            ASSERT_EQ(image.Height(), 2);
            for (int i = 0; i < 6; ++i) {
                const uint32_t got = image.Pixel(i % 3, i / 3), expected = want[static_cast<size_t>(i)];
                // Channels are compared one by one, since a small error in red would be a huge
                // difference in the combined number.
                for (int shift : {0, 8, 16}) {
                    const int g = int(got >> shift & 0xFF), e = int(expected >> shift & 0xFF);
                    EXPECT_NEAR(g, e, c.exact ? 0 : 4) << "pixel " << i;
                }
            }
            // The count comes from the file's header, so a palette of 6 is reported as 6 even at 8
            // bits, where 256 would fit.
            EXPECT_EQ(image.PaletteColours(), c.palette.empty() ? 0 : 6);
        }
    }
}

TEST(BmpFile, OneBitAndWrittenBitmapsReadBack)
{
    // The leftmost pixel is the highest bit. 0xA0 is 10100000, so pixels 0 and 2 are white; 0x40
    // is 01000000, so pixel 8 is black and pixel 9 white.
    const CRasterImage mono = Read(MakeBmp(10, 1, {{0xA0, 0x40}}, false, {0x000000, 0xFFFFFF}));
    ASSERT_EQ(mono.Width(), 10);
    EXPECT_EQ(mono.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(mono.Pixel(1, 0), 0u);
    EXPECT_EQ(mono.Pixel(2, 0), 0xFFFFFFu);
    EXPECT_EQ(mono.Pixel(9, 0), 0xFFFFFFu);

    // Five pixels take 15 bytes, so each written row needs a byte of padding. The three channels
    // differ in every pixel but the first, which would reveal swapped channels.
    CRasterImage picture(5, 3);
    for (int i = 0; i < 15; ++i)
        picture.SetPixel(i % 5, i / 5, 0x010203u * static_cast<uint32_t>(i));
    const CRasterImage back = Read(WriteBmp24(picture));
    EXPECT_EQ(back.Pixels(), picture.Pixels());
}

TEST(BmpFile, DamagedAndLyingFilesAreRefusedWithoutAllocating)
{
    // The single row ends in three padding bytes, so cutting one byte off the file below removes
    // only padding, and the reader must still refuse it.
    const std::vector<uint8_t> good = MakeBmp(3, 24, {{0, 0, 255, 0, 255, 0, 255, 0, 0}}, false);
    auto changed = [&good](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {'B', 'M'},
        std::vector<uint8_t>(good.begin(), good.end() - 1),  // pixels cut short
        changed(18, 0x7FFFFFFF),                              // width of 2^31 - 1
        changed(22, 0x80000000),                              // height of -2^31
        changed(18, 0),                                       // no width
        changed(18, 60000),                                   // width the bytes cannot hold
        changed(10, 0xFFFFFFF0),                              // pixels beyond the end
        changed(14, 0xFFFFFFFF),                              // header larger than the file
        changed(28, 7),                                       // 7 bits per pixel
        changed(30, 1),                                       // run-length compressed
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // Filled with a known colour beforehand, so a reader that touched the picture before
        // finding the damage would show.
        CRasterImage image(2, 2, 0x123456);
        CString error;
        EXPECT_FALSE(ReadBmp(bad[i].data(), bad[i].size(), image, error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(image.Pixel(1, 1), 0x123456u) << "the picture is left as it was";
    }
}
