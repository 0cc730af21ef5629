/*
 * Checks a palette of 256 colours: its default entries, its handling of indices out of range, its
 * marks for used colours, and its storage. The file tests write and read real files in a test
 * folder, compare raw bytes, and look at the messages collected by the fixture's reporter. The
 * last test stores the palette between other values in an archive, where reading must consume
 * exactly what writing produced.
 */
#include "drawing/styles/ColorPalette.h"

#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

namespace {

struct PaletteCase {
    int index;
    int r, g, b;
};

// Worked by hand from the hue and shade rule.
const PaletteCase kDefaultCases[] = {
    {0, 0, 0, 0},       {1, 255, 0, 0},     {2, 255, 255, 0},   {6, 255, 0, 255},   {7, 0, 0, 0},
    {8, 128, 128, 128}, {9, 192, 192, 192}, {10, 255, 0, 0},    {11, 255, 127, 127}, {12, 204, 0, 0},
    {17, 127, 63, 63},  {19, 76, 38, 38},   {20, 255, 63, 0},   {30, 255, 127, 0},  {40, 255, 191, 0},
    {50, 255, 255, 0},  {60, 191, 255, 0},  {90, 0, 255, 0},    {100, 0, 255, 63},  {101, 127, 255, 129},
    {130, 0, 255, 255}, {140, 0, 191, 255}, {170, 0, 0, 255},   {180, 63, 0, 255},  {210, 255, 0, 255},
    {240, 255, 0, 63},  {249, 76, 38, 47},  {250, 51, 51, 51},  {252, 132, 132, 132}, {255, 255, 255, 255},
};

TEST(ColorPaletteDefaults, EntriesFollowTheHueShadeRule)
{
    const CColorPalette palette;
    // From 10 on, the tens pick the hue and the last digit the shade. Hues are 15 degrees apart,
    // so green rises by a quarter of 255 per step, cut to whole numbers: 63 at 20, 127 at 30, 191
    // at 40 and 255 at 50.
    for (const PaletteCase& c : kDefaultCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(palette.GetColor(c.index), RgbColor(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)));
    }
}

TEST(ColorPaletteDefaults, IndicesOutsideThePaletteAreBlack)
{
    CColorPalette palette;
    palette.SetColor(255, RgbColor(1, 2, 3));
    // Both writes must be dropped, not wrapped: -1 taken as a byte would overwrite entry 255, and
    // 256 would overwrite entry 0. The search for their colour at the end shows that neither was
    // stored.
    palette.SetColor(256, RgbColor(9, 9, 9));
    palette.SetColor(-1, RgbColor(9, 9, 9));
    EXPECT_EQ(palette.GetColor(256), 0u);
    EXPECT_EQ(palette.GetColor(-1), 0u);
    EXPECT_EQ(palette.GetColor(255), RgbColor(1, 2, 3));
    EXPECT_TRUE(palette.ContainsColor(RgbColor(1, 2, 3)));
    EXPECT_FALSE(palette.ContainsColor(RgbColor(9, 9, 9)));
}

TEST(ColorPaletteDefaults, BackgroundSetsEntriesZeroAndSeven)
{
    CColorPalette palette;
    palette.SetBackgroundColors(true);
    EXPECT_EQ(palette.GetColor(0), 0xFFFFFFu);
    EXPECT_EQ(palette.GetColor(7), 0xFFFFFFu);
    EXPECT_EQ(palette.GetColor(1), RgbColor(255, 0, 0));
    // Both entries are set again in this direction too, so the white from the first call does not
    // remain.
    palette.SetBackgroundColors(false);
    EXPECT_EQ(palette.GetColor(0), 0u);
    EXPECT_EQ(palette.GetColor(7), 0u);
}

TEST(ColorPaletteDefaults, ColorNames)
{
    EXPECT_EQ(CColorPalette::GetColorName(0), CString("Black"));
    EXPECT_EQ(CColorPalette::GetColorName(7), CString("White/Black"));
    EXPECT_EQ(CColorPalette::GetColorName(9), CString("Light Grey"));
    // Entries without a name of their own get their number. The index is not range-checked, so -1
    // also yields a text.
    EXPECT_EQ(CColorPalette::GetColorName(30), CString("Color 30"));
    EXPECT_EQ(CColorPalette::GetColorName(-1), CString("Color -1"));
}

TEST(ColorPaletteMarks, UsedColorsReplaceEarlierMarks)
{
    CUsedColors used;
    used.colors[1] = used.colors[30] = true;
    used.fillColors[200] = true;

    CColorPalette palette;
    // This mark must be gone afterwards, because MarkUsedColors replaces the marks instead of
    // adding to them.
    palette.MarkColorUsed(5);
    palette.MarkUsedColors(used);
    palette.MarkColorUsed(-1);
    palette.MarkColorUsed(256);
    // Runs two indices past each end, where the answer must be false. Line and fill marks are
    // separate: 200 counts as a fill colour only.
    for (int i = -2; i < 258; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(palette.IsColorUsed(i), i == 1 || i == 30);
        EXPECT_EQ(palette.IsFillColorUsed(i), i == 200);
    }
}

class ColorPaletteFile : public ResourceFileTest {};

TEST_F(ColorPaletteFile, DefaultFileIsTheEntriesLittleEndian)
{
    const CColorPalette palette;
    ASSERT_TRUE(palette.SaveColors(PathOf("default.cco").c_str()));
    const std::vector<uint8_t> bytes = ReadBytes("default.cco");
    // 256 entries of four bytes each, with no header.
    ASSERT_EQ(bytes.size(), 1024u);
    ByteBuilder expected;
    for (int i = 0; i < 256; ++i)
        expected.U32(palette.GetColor(i));
    EXPECT_EQ(bytes, expected.bytes);
    // Entry 101 starts at byte 101 * 4 = 404. Comparing with written-out bytes fixes the order as
    // red, green, blue, zero, independently of the builder used above.
    const std::vector<uint8_t> entry101(bytes.begin() + 404, bytes.begin() + 408);
    EXPECT_EQ(entry101, (std::vector<uint8_t>{127, 255, 129, 0}));
    const std::vector<uint8_t> entry1(bytes.begin() + 4, bytes.begin() + 8);
    EXPECT_EQ(entry1, (std::vector<uint8_t>{255, 0, 0, 0}));
}

TEST_F(ColorPaletteFile, RoundTripKeepsEveryStoredByte)
{
    ByteBuilder stored;
    // Repeats the index in all four bytes, so entry 2 is 0x02020202. The top byte, which is no
    // part of the colour, is thus nonzero and must survive loading and saving.
    for (uint32_t i = 0; i < 256; ++i)
        stored.U32(i * 0x01010101u);
    WriteBytes("in.cco", stored.bytes);
    CColorPalette palette;
    ASSERT_TRUE(palette.LoadColors(PathOf("in.cco").c_str()));
    EXPECT_EQ(palette.GetColor(2), 0x02020202u);
    ASSERT_TRUE(palette.SaveColors(PathOf("out.cco").c_str()));
    EXPECT_EQ(ReadBytes("out.cco"), stored.bytes);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ColorPaletteFile, ShortFilesAreRefusedAndChangeNothing)
{
    // Nothing, half the entries, and one byte short of the full 1024.
    for (size_t size : {size_t(0), size_t(512), size_t(1023)}) {
        SCOPED_TRACE(size);
        // The reporter lives through the whole loop, so old messages would spoil the count of one.
        reporter.messages.clear();
        WriteBytes("short.cco", std::vector<uint8_t>(size, 0x11));
        CColorPalette palette;
        EXPECT_FALSE(palette.LoadColors(PathOf("short.cco").c_str()));
        // Entries 1 and 101 lie within the first 408 bytes, which the two longer files do contain.
        // Their default values show that a partial read does not reach the palette.
        EXPECT_EQ(palette.GetColor(1), RgbColor(255, 0, 0));
        EXPECT_EQ(palette.GetColor(101), RgbColor(127, 255, 129));
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find("is damaged"), -1);
    }
}

TEST_F(ColorPaletteFile, MissingFileIsReported)
{
    CColorPalette palette;
    EXPECT_FALSE(palette.LoadColors(PathOf("none.cco").c_str()));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("File not found"), -1);
}

TEST_F(ColorPaletteFile, SaveIntoAMissingFolderIsReported)
{
    const CColorPalette palette;
    EXPECT_FALSE(palette.SaveColors(PathOf("no/such/folder.cco").c_str()));
    // Saving does not create the missing folders.
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("Failure on"), -1);
}

TEST_F(ColorPaletteFile, SectionInsideALargerStream)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        // The numbers around the palette act as markers: if Read took too many or too few bytes,
        // 88 would not come back.
        ar << int32_t(77);
        CColorPalette palette;
        palette.SetColor(5, RgbColor(1, 2, 3));
        palette.Write(ar);
        ar << int32_t(88);
        // Pushes out what the archive still buffers before the file is rewound and read.
        ar.Flush();
    }
    file.SeekToBegin();
    CArchive ar(file, CArchive::load);
    int32_t before = 0, after = 0;
    ar >> before;
    CColorPalette palette;
    palette.Read(ar);
    ar >> after;
    EXPECT_EQ(before, 77);
    EXPECT_EQ(after, 88);
    EXPECT_EQ(palette.GetColor(5), RgbColor(1, 2, 3));
}

} // namespace
