// The background picture's section of a drawing file, byte by byte.

#include "drawing/formats/RasterSection.h"

#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Written(const CRasterSection& section)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        section.Write(ar);
    }
    return file.Data();
}

// Reads the bytes into the section; false when the archive refused them.
bool ReadInto(CRasterSection& section, const std::vector<uint8_t>& bytes)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(file, CArchive::load);
    try {
        section.Read(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

CRasterSection Picture()
{
    CRasterSection section;
    section.image = {'I', 'I', '*', 0};
    section.placement.SetFromCorners(1, 2, 41, 22);
    section.fadeColor = RgbColor(9, 8, 7);
    return section;
}

TEST(RasterSection, APictureIsStoredWithItsPlacementFadeAndBytes)
{
    ByteBuilder expected;
    // Present, then the placement as left, right, bottom, top.
    expected.I32(1).F64(1).F64(41).F64(2).F64(22).I32(0x070809).I32(4).U8('I').U8('I').U8('*').U8(0);
    EXPECT_EQ(Written(Picture()), expected.bytes);

    CRasterSection read;
    ASSERT_TRUE(ReadInto(read, expected.bytes));
    EXPECT_EQ(read.image, Picture().image);
    EXPECT_DOUBLE_EQ(read.placement.bottom, 2.0);
    EXPECT_DOUBLE_EQ(read.placement.top, 22.0);
    EXPECT_EQ(read.fadeColor, RgbColor(9, 8, 7));
}

// No picture is one int32 0; a present section of length 0 reads as none.
TEST(RasterSection, NoPictureAndAnEmptyOneReadAsNone)
{
    EXPECT_EQ(Written(CRasterSection()), ByteBuilder().I32(0).bytes);
    for (const std::vector<uint8_t>& bytes :
         {ByteBuilder().I32(0).bytes, ByteBuilder().I32(1).F64(1).F64(2).F64(3).F64(4).I32(7).I32(0).bytes}) {
        CRasterSection read = Picture();
        ASSERT_TRUE(ReadInto(read, bytes));
        EXPECT_FALSE(read.HasImage());
        EXPECT_EQ(read.fadeColor, 0u);
    }
}

// A length beyond the bytes left, or bytes cut short, is damage: the
// section read into stays as it was.
TEST(RasterSection, DamagedSectionLeavesTheSectionAsItWas)
{
    const std::vector<uint8_t> whole = Written(Picture());
    ByteBuilder tooLong;
    tooLong.I32(1).F64(1).F64(41).F64(2).F64(22).I32(0).I32(1000).U8(1);
    for (const std::vector<uint8_t>& bytes :
         {tooLong.bytes, std::vector<uint8_t>(whole.begin(), whole.end() - 1),
          std::vector<uint8_t>(whole.begin(), whole.begin() + 10)}) {
        CRasterSection read = Picture();
        EXPECT_FALSE(ReadInto(read, bytes));
        EXPECT_EQ(read.image, Picture().image);
        EXPECT_DOUBLE_EQ(read.placement.right, 41.0);
    }
}

} // namespace
