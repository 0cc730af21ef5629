/*
 * Checks the headers that MakeDibHeader builds for the various bit depths, with their colour
 * tables and channel masks, and the bitmaps that the section functions create from a size and
 * depth. Headers are tested first as plain data, then real sections are filled and read back.
 */
#include "core/gui/DibSection.h"

#include <gtest/gtest.h>

namespace {

// One expected header; tableSize is the real length of the colour table and colorsUsed the count
// stored in the header. They can differ: depths 1 and 2 store 0 although their tables have 2 and 4
// entries.
struct DepthCase
{
    int bits;
    uint32_t compression;
    size_t tableSize;
    uint32_t colorsUsed;
    std::array<uint32_t, 3> masks;
};

TEST(DibSection, HeaderOfEveryDepth)
{
    const DepthCase cases[] = {
        {1, BI_RGB, 2, 0, {0, 0, 0}},
        {4, BI_RGB, 16, 16, {0, 0, 0}},
        {8, BI_RGB, 256, 256, {0, 0, 0}},
        {16, BI_BITFIELDS, 0, 0, {0x7C00, 0x03E0, 0x001F}},
        {24, BI_RGB, 0, 0, {0, 0, 0}},
        {32, BI_BITFIELDS, 0, 0, {0xFF0000, 0x00FF00, 0x0000FF}},
        {2, BI_RGB, 4, 0, {0, 0, 0}},
    };
    for (const DepthCase& c : cases) {
        const CDibHeader header = MakeDibHeader(30, 20, c.bits);
        EXPECT_EQ(header.bitCount, c.bits);
        EXPECT_EQ(header.planes, 1);
        EXPECT_EQ(header.height, 20) << "bottom-up";
        EXPECT_EQ(header.compression, c.compression) << c.bits;
        EXPECT_EQ(header.colors.size(), c.tableSize) << c.bits;
        EXPECT_EQ(header.colorsUsed, c.colorsUsed) << c.bits;
        EXPECT_EQ(header.masks, c.masks) << c.bits;
    }
}

TEST(DibSection, TablesOfTheSmallDepths)
{
    const CDibHeader mono = MakeDibHeader(1, 1, 1);
    EXPECT_EQ(mono.colors[0], RgbColor(0, 0, 0));
    EXPECT_EQ(mono.colors[1], RgbColor(255, 255, 255));
    const CDibHeader sixteen = MakeDibHeader(1, 1, 4);
    EXPECT_EQ(sixteen.colors[1], RgbColor(0, 0, 128)) << "navy";
    EXPECT_EQ(sixteen.colors[12], RgbColor(255, 0, 0));
    const CDibHeader palette = MakeDibHeader(1, 1, 8);
    EXPECT_EQ(palette.colors[40], RgbColor(254, 0, 0)) << "not (255, 0, 0)";
    EXPECT_EQ(palette.colors[226], RgbColor(242, 242, 242));
    EXPECT_EQ(palette.colors[255], RgbColor(255, 255, 255));
}

TEST(DibSection, CallerTablesReplaceTheStandardOnesForOneAndEightBits)
{
    // The first entry has its top byte set, to show that it is cleared on the way in. The table is
    // also shorter than 8 bits need, and the header must still have 256 entries.
    const std::vector<COLORREF> mine = {RgbColor(1, 2, 3) | 0xFF000000u, RgbColor(4, 5, 6)};
    EXPECT_EQ(MakeDibHeader(1, 1, 1, &mine).colors[0], RgbColor(1, 2, 3)) << "reserved byte 0";
    EXPECT_EQ(MakeDibHeader(1, 1, 8, &mine).colors.size(), 256u);
    EXPECT_EQ(MakeDibHeader(1, 1, 4, &mine).colors[1], RgbColor(0, 0, 128)) << "4 bits ignore it";
    const CBitmap section = CreateDibSectionFromColors(4, 4, 1, mine);
    EXPECT_EQ(section.GetColorTable()[1], RgbColor(4, 5, 6));
}

TEST(DibSection, SectionsReadBackAtTheirDepth)
{
    CBitmap eight = CreateDibSection(10, 10, 8);
    ASSERT_FALSE(eight.IsEmpty());
    eight.Fill(RgbColor(255, 0, 0));
    EXPECT_EQ(eight.GetPixel(0, 0), RgbColor(255, 0, 0)) << "entry 249 is pure red";
    // An 8-bit pixel stores a table index, so reading gives the entry's colour. By squared
    // distance (254, 0, 0) is 16 + 9 + 9 = 34 away and pure red 25 + 9 + 9 = 43.
    eight.Fill(RgbColor(250, 3, 3));
    EXPECT_EQ(eight.GetPixel(0, 0), RgbColor(254, 0, 0)) << "the nearest entry, 40";
    // An unsupported depth or a zero width gives an empty bitmap, which the caller has to test
    // for.
    EXPECT_TRUE(CreateDibSection(10, 10, 12).IsEmpty());
    EXPECT_TRUE(CreateDibSection(0, 10, 24).IsEmpty());
    EXPECT_EQ(CreateDibSection(10, -10, 24).GetHeight(), 10) << "a top-down section";
}

}  // namespace
