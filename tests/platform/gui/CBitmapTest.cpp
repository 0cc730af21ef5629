/*
 * Pins down how bitmaps are made, read and copied. Sizes or depths that cannot be used yield an
 * empty bitmap, and reading outside the pixels yields CLR_INVALID. The cases build small bitmaps
 * from sizes, ARGB arrays, copies or scaling, then read single pixels or whole rows back. The
 * pixel limit is state shared by the bitmaps made during its life, so the order of the nested
 * scopes matters.
 */
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(CBitmap, UnusableSizesGiveEmptyBitmaps)
{
    EXPECT_TRUE(CBitmap(0, 10).IsEmpty());
    EXPECT_TRUE(CBitmap(10, -1).IsEmpty());
    // The product is 10,000,000,000 pixels, more than a 32-bit integer holds.
    EXPECT_TRUE(CBitmap(100000, 100000).IsEmpty()) << "refused, not allocated";
    EXPECT_TRUE(CBitmap(4, 4, 7).IsEmpty());
    EXPECT_EQ(CBitmap().GetPixel(0, 0), CLR_INVALID);
    const CBitmap black(3, 2);
    EXPECT_EQ(black.GetPixel(2, 1), RgbColor(0, 0, 0));
    EXPECT_EQ(black.GetPixel(3, 1), CLR_INVALID);
}

// A pixel limit makes larger bitmaps come out empty, by every way of making
// one, until it goes; a looser limit inside a tighter one does not loosen it.
TEST(CBitmap, APixelLimitRefusesLargerBitmapsWhileItLives)
{
    // The 200 values match the 10 x 20 pixels read from them below, and the source of that size is
    // made before the limit starts.
    const std::vector<uint32_t> pixels(200, 0xff00ff00);
    const CBitmap source(10, 20);
    {
        const CBitmapPixelLimit limit(100);
        // The limit itself is still allowed: 10 x 10 is 100 pixels and passes, while 10 x 11 is
        // 110 and is refused.
        EXPECT_FALSE(CBitmap(10, 10).IsEmpty());
        EXPECT_TRUE(CBitmap(10, 11).IsEmpty());
        EXPECT_TRUE(CBitmap::FromArgb(10, 20, pixels.data()).IsEmpty());
        EXPECT_TRUE(source.Scaled(20, 10).IsEmpty());
        // The size of the result counts, not that of the source: 5 x 20 is 100 pixels although the
        // source has 200.
        EXPECT_FALSE(source.Scaled(5, 20).IsEmpty());
        {
            const CBitmapPixelLimit looser(1000);
            // 110 pixels would fit the inner limit of 1000, but the outer one of 100 still rules.
            EXPECT_TRUE(CBitmap(10, 11).IsEmpty());
        }
        EXPECT_TRUE(CBitmap(10, 11).IsEmpty());
    }
    EXPECT_FALSE(CBitmap(10, 11).IsEmpty());
    EXPECT_FALSE(CBitmap::FromArgb(10, 20, pixels.data()).IsEmpty());
}

TEST(CBitmap, LowDepthsReadTheNearestTableColour)
{
    CBitmap mono(4, 4, 1);
    mono.Fill(RgbColor(200, 180, 190));
    EXPECT_EQ(mono.GetPixel(0, 0), RgbColor(255, 255, 255));
    mono.Fill(RgbColor(20, 90, 60));
    EXPECT_EQ(mono.GetPixel(0, 0), RgbColor(0, 0, 0));
    mono.SetColorTable({RgbColor(255, 0, 0)});
    EXPECT_EQ(mono.GetColorTable().size(), 2u) << "padded to two entries";
    // The pixel was filled dark and does not turn red, the one colour given.
    EXPECT_EQ(mono.GetPixel(0, 0), RgbColor(0, 0, 0));

    CBitmap high(4, 4, 16);
    high.Fill(RgbColor(255, 7, 130));
    // The low three bits of each channel go: 255 becomes 248, 7 becomes 0 and 130 becomes 128.
    EXPECT_EQ(high.GetPixel(1, 1), RgbColor(248, 0, 128)) << "five bits a channel";
}

TEST(CBitmap, CopiesArePixelCopies)
{
    CBitmap original(8, 8);
    original.Fill(RgbColor(255, 0, 0));
    CBitmap copy = original;
    {
        CMemoryDC dc(copy);
        dc.SetPixel(0, 0, RgbColor(0, 0, 255));
    }
    EXPECT_EQ(copy.GetPixel(0, 0), RgbColor(0, 0, 255));
    EXPECT_EQ(original.GetPixel(0, 0), RgbColor(255, 0, 0));
}

TEST(CBitmap, ArgbPixelsKeepTheirAlphaOnlyWhenNeeded)
{
    const uint32_t opaque[] = {0xFFFF0000u, 0xFF00FF00u};
    const CBitmap plain = CBitmap::FromArgb(2, 1, opaque);
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_EQ(plain.GetPixel(1, 0), RgbColor(0, 255, 0));
    const uint32_t seeThrough[] = {0x00000000u, 0xFF0000FFu};
    const CBitmap alpha = CBitmap::FromArgb(2, 1, seeThrough);
    EXPECT_TRUE(alpha.HasAlpha());
    EXPECT_EQ(alpha.GetArgb(0, 0) >> 24, 0u);
    EXPECT_TRUE(CBitmap::FromArgb(0, 1, opaque).IsEmpty());
}

// A row read at once holds what the pixels read one by one give; a bitmap
// that keeps a premultiplied alpha has no such row.
TEST(CBitmap, ARowReadsAsItsPixelsDo)
{
    const uint32_t pixels[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF102030u, 0xFFFFFFFFu, 0xFF000000u};
    const CBitmap opaque = CBitmap::FromArgb(3, 2, pixels);
    for (int y = 0; y < 2; ++y) {
        // Row 1 starts with the fourth value, 0xFF102030.
        const uint32_t* row = opaque.GetArgbRow(y);
        ASSERT_NE(row, nullptr) << y;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(row[x], opaque.GetArgb(x, y)) << x << "," << y;
    }
    EXPECT_EQ(opaque.GetArgbRow(-1), nullptr);
    EXPECT_EQ(opaque.GetArgbRow(2), nullptr);
    const uint32_t seeThrough[] = {0x80FF0000u};
    EXPECT_EQ(CBitmap::FromArgb(1, 1, seeThrough).GetArgbRow(0), nullptr);
    EXPECT_EQ(CBitmap().GetArgbRow(0), nullptr);
}

TEST(CBitmap, ScaledCopiesKeepDepthAndTable)
{
    CBitmap source(8, 4, 8);
    const CBitmap half = source.Scaled(4, 2);
    EXPECT_EQ(half.GetWidth(), 4);
    EXPECT_EQ(half.GetBitsPerPixel(), 8);
    // Eight bits a pixel address 256 entries.
    EXPECT_EQ(half.GetColorTable().size(), 256u);
    EXPECT_TRUE(source.Scaled(0, 2).IsEmpty());
}

}  // namespace
