/*
 * Checks the byte layout of hatch patterns and pattern tables, and what loading does with
 * duplicates, newer versions and damaged data. HstRecord and BrickPattern give the same pattern as
 * raw bytes and as an object, so writing is checked against bytes and reading against fields.
 * TableStream strings named records together into a table. Refused input must leave the target as
 * it was, so those tests start from, or go on with, an object that already has content.
 */
#include "drawing/entities/HatchPatternTable.h"

#include "CurveListTestBytes.h"
#include "support/ResourceTestBytes.h"

#include "platform/MemFile.h"

namespace {

// Only the name varies, and it is stored last. BrickPattern sets nothing but the name of its line
// type, so the other values here must equal those of a new one.
void AppendSolidLineType(ByteBuilder& b, const std::string& name)
{
    b.Text("v1.00").Text("").I32(0).I32(1).F64(1.0).F64(0.25).I32(0).Text("v1.00").I32(0).Text(name);
}

// A pattern of one line family and no symbols; the name only in the form with name.
ByteBuilder HstRecord(const std::string& family, const std::string* name = nullptr,
                      const std::string& version = "v1.00")
{
    ByteBuilder b;
    b.Text(version);
    if (name)
        b.Text(*name);
    // Comment, family, scale, angle, solid fill, a 16-bit colour and an 8-bit transparency, in
    // that order. The widths matter as much as the values, since the bytes are compared whole.
    b.Text("brick wall").Text(family).F64(2.0).F64(0.25).I32(1).I16(5).U8(30);
    // A list opens with its own version and count, and its one line then carries a version too.
    b.Text("v1.00").I32(1);
    b.Text("v1.00");
    AppendSolidLineType(b, "Dashed");
    // Colour, line weight, angle, shift, spacing and origin of the line.
    b.I16(3).I16(25).F64(0.5).F64(1.0).F64(-10.0).F64(2.0).F64(3.0);
    // The symbol list is written even when empty, as a version and a count of 0.
    b.Text("v1.00").I32(0);
    return b;
}

// The object form of HstRecord("Stone"). The name "Whatever" is in no test record, so it shows
// whether a read replaced it.
CHatchPattern BrickPattern()
{
    CHatchPattern pattern;
    pattern.m_name = "Whatever";
    pattern.m_comment = "brick wall";
    pattern.m_family = "Stone";
    pattern.m_scale = 2.0;
    pattern.m_angle = 0.25;
    pattern.m_solidFill = 1;
    pattern.m_fillColor = 5;
    pattern.m_fillTransparency = 30;
    CHatchLine* line = pattern.m_lines.AddNew();
    line->m_lineType.m_name = "Dashed";
    line->m_color = 3;
    line->m_lineWeight = 25;
    line->m_angle = 0.5;
    line->m_shift = 1.0;
    line->m_spacing = -10.0;
    line->m_originX = 2.0;
    line->m_originY = 3.0;
    return pattern;
}

std::vector<uint8_t> TableStream(const std::vector<std::pair<std::string, std::string>>& namesAndFamilies,
                                 const std::string& tableVersion = "v1.00")
{
    ByteBuilder b;
    b.Text(tableVersion).I32(static_cast<int32_t>(namesAndFamilies.size()));
    for (const auto& [name, family] : namesAndFamilies)
        b.Append(HstRecord(family, &name).bytes);
    return b.bytes;
}

using HatchFileTest = ResourceFileTest;

TEST_F(HatchFileTest, HstRecordHasTheFixedLayoutBothWays)
{
    CMemFile out;
    // With false the name is left out, so "Whatever" must not appear in the bytes.
    ASSERT_EQ(BrickPattern().Write(out, false), 1);
    EXPECT_EQ(out.Data(), HstRecord("Stone").bytes);

    WriteBytes("Brick.hst", HstRecord("Stone").bytes);
    CHatchPattern read;
    ASSERT_EQ(read.ReadFile(PathOf("Brick.hst").c_str()), 1);
    // The record holds no name; it comes from the file name without its extension.
    EXPECT_EQ(std::string(read.m_name), "Brick");
    EXPECT_EQ(std::string(read.m_family), "Stone");
    EXPECT_EQ(read.m_fillTransparency, 30);
    ASSERT_EQ(read.m_lines.GetSize(), 1);
    EXPECT_DOUBLE_EQ(read.m_lines.GetAt(0)->m_spacing, -10.0);
    EXPECT_EQ(std::string(read.m_lines.GetAt(0)->m_lineType.m_name), "Dashed");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(HatchFileTest, RefusedFilesChangeNothing)
{
    std::vector<uint8_t> truncated = HstRecord("Stone").bytes;
    // Cuts the final symbol count in half. The fields before it still read well, so the failure
    // comes at the very end and must still change nothing.
    truncated.resize(truncated.size() - 2);
    ByteBuilder hugeLines;
    // Claims 50,000,000 lines with no bytes behind them.
    hugeLines.Text("v1.00").Text("").Text("").F64(1).F64(0).I32(0).I16(1).U8(50).Text("v1.00").I32(50000000);

    const std::vector<std::vector<uint8_t>> files = {truncated, HstRecord("Stone", nullptr, "v1.01").bytes,
                                                     hugeLines.bytes};
    for (const auto& bytes : files) {
        reporter.messages.clear();
        WriteBytes("Bad.hst", bytes);
        CHatchPattern pattern = BrickPattern();
        EXPECT_EQ(pattern.ReadFile(PathOf("Bad.hst").c_str()), 0);
        // A read that had gone through would have renamed the pattern after the file.
        EXPECT_EQ(std::string(pattern.m_name), "Whatever");
        EXPECT_EQ(pattern.m_lines.GetSize(), 1);
        EXPECT_EQ(reporter.messages.size(), 1u);
    }
}

TEST(HatchPatternTable, DuplicateNamesAndFamiliesFromAStream)
{
    // The second "Brick" is renamed "Brick_1". "stone" falls in with "Stone" because case is
    // ignored, and the empty family counts as one and sorts first, which leaves two families.
    CMemFile file(TableStream({{"Brick", "Stone"}, {"Brick", "Stone"}, {"Tiles", "stone"}, {"Plain", ""}}));
    CHatchPatternTable table;
    ASSERT_EQ(table.Read(file), 1);
    ASSERT_EQ(table.GetSize(), 4);
    EXPECT_EQ(std::string(table.GetAt(1)->m_name), "Brick_1");
    EXPECT_EQ(table.Lookup("BRICK"), 0);
    ASSERT_EQ(table.GetFamilies().GetSize(), 2);
    EXPECT_EQ(std::string(table.GetFamilies().GetAt(0)), "");
    EXPECT_EQ(std::string(table.GetFamilies().GetAt(1)), "Stone");

    CMemFile out;
    ASSERT_EQ(table.Write(out), 1);
    CMemFile in(out.Data());
    CHatchPatternTable again;
    ASSERT_EQ(again.Read(in), 1);
    // A table written, read and written again must give the same bytes, so the renamed "Brick_1"
    // is not renamed a second time.
    CMemFile twice;
    again.Write(twice);
    EXPECT_EQ(twice.Data(), out.Data());
}

TEST(HatchPatternTable, OnlyThePatternsVersionsAreCompared)
{
    CRecordingReporter reporter;
    CScopedReporter scoped(reporter);
    // A newer version on the table itself is accepted, without a message.
    CMemFile newerTable(TableStream({{"Brick", "Stone"}}, "v9.00"));
    CHatchPatternTable table;
    ASSERT_EQ(table.Read(newerTable), 1);
    EXPECT_EQ(table.GetSize(), 1);

    // A refused pattern's length is unknown: the whole table is refused, as it was.
    const std::string name = "Newer";
    ByteBuilder b;
    b.Text("v1.00").I32(2).Append(HstRecord("Stone", &name, "v1.01").bytes);
    // This record is sound but follows the refused one, so it cannot be reached.
    b.Append(HstRecord("Stone", &name).bytes);
    CMemFile newerPattern(b.bytes);
    EXPECT_EQ(table.Read(newerPattern), 0);
    // "Brick" is still there from the first read, as the refused one left the table alone.
    EXPECT_EQ(table.Lookup("Brick"), 0);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(HatchSymbol, RotationIsStoredBeforeScale)
{
    CHatchPattern pattern;
    CHatchSymbol* symbol = pattern.m_symbols.AddNew();
    symbol->m_symbol.m_name = "Dot";
    symbol->m_rotation = 0.5;
    symbol->m_scale = 2.0;
    CMemFile out;
    CArchive ar(out, CArchive::store);
    ASSERT_TRUE(symbol->Write(ar));
    // Moves what the archive has buffered into the file before the bytes are compared.
    ar.Flush();
    ByteBuilder expected;
    // 0.5 before 2.0 is the point of the test: two different values make a swapped order show.
    expected.Text("v1.00").Text("v1.00").Append(EmptyCurveListBytes()).Text("Dot").I16(0).I16(0).F64(0.5).F64(2.0);
    expected.F64(0).F64(0).F64(0).F64(20.0).F64(0).F64(0);
    EXPECT_EQ(out.Data(), expected.bytes);

    // Goes through a whole pattern in the form with name; reading must be given the same flag as
    // writing.
    CMemFile patternOut;
    ASSERT_EQ(pattern.Write(patternOut, true), 1);
    CMemFile patternIn(patternOut.Data());
    CHatchPattern read;
    ASSERT_EQ(read.Read(patternIn, true), 1);
    ASSERT_EQ(read.m_symbols.GetSize(), 1);
    EXPECT_DOUBLE_EQ(read.m_symbols.GetAt(0)->m_rotation, 0.5);
    EXPECT_DOUBLE_EQ(read.m_symbols.GetAt(0)->m_scale, 2.0);
}

using HatchFolderTest = ResourceFileTest;

TEST_F(HatchFolderTest, FolderLoadTakesFamiliesFromTheTextFile)
{
    WriteBytes("Brick.hst", HstRecord("Stone").bytes);
    // The upper-case extension must be found too.
    WriteBytes("Tiles.HST", HstRecord("Ceramic").bytes);
    const std::string families = "Wood\r\nStone\r\nstone\r\nMetal\n";
    WriteBytes("Families.txt", std::vector<uint8_t>(families.begin(), families.end()));
    CHatchPatternTable table;
    ASSERT_TRUE(table.LoadFolder(FolderPath().c_str()));
    ASSERT_EQ(table.GetSize(), 2);
    EXPECT_EQ(table.Lookup("tiles"), 1);
    // "Stone" and "stone" merge, leaving Metal, Stone and Wood in sorted order. "Ceramic", the
    // family of Tiles.HST, is not added: the text file alone decides. Its last line ends in a bare
    // line feed and still counts.
    ASSERT_EQ(table.GetFamilies().GetSize(), 3);
    EXPECT_EQ(std::string(table.GetFamilies().GetAt(0)), "Metal");

    // Without the text file the family list is emptied and no message is given.
    std::filesystem::remove(PathOf("Families.txt"));
    EXPECT_EQ(table.ReadFamilies(FolderPath().c_str()), 0);
    EXPECT_TRUE(table.GetFamilies().IsEmpty());
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(table.LoadFolder(PathOf("missing/").c_str()));
    // A missing folder fails the load but keeps the two patterns already there.
    EXPECT_EQ(table.GetSize(), 2);
}

} // namespace
