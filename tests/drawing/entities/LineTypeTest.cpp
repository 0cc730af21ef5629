/*
 * Checks how line types are stored and looked up: one record in an .lnp file, a whole table in a
 * stream, and a folder of .lnp files. DashedRecord spells out the expected bytes and
 * DashedLineType builds the same type in memory, so reading and writing are each checked against
 * fixed data and not just against each other. The record does not hold the type's name: a file
 * takes it from the file name, and a table stream puts it after the record. Input that is refused
 * must leave the target as it was.
 */
#include "drawing/entities/LineTypeTable.h"

#include "CurveListTestBytes.h"
#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <filesystem>

namespace {

// "Dash dot"-like pattern: origin, 5 down, 2 up.
ByteBuilder DashedRecord(const std::string& version = "v1.00")
{
    // The order is version, description, two integers, scale, weight, dash count, then x, y and a
    // pen byte for each dash, and last the symbol list with its own version, here empty. The
    // second integer is m_solid. The version argument changes only the record's own version.
    ByteBuilder b;
    b.Text(version).Text("Dash dot").I32(0).I32(0).F64(2.0).F64(0.35).I32(3);
    b.F64(0).F64(0).U8(1).F64(5).F64(0).U8(1).F64(2).F64(0).U8(0);
    b.Text("v1.00").I32(0);
    return b;
}

CLineType DashedLineType()
{
    CLineType lineType("Whatever");
    lineType.m_description = "Dash dot";
    lineType.m_solid = 0;
    lineType.m_scale = 2.0;
    lineType.m_weight = 0.35;
    lineType.m_dashPoints.AddXY(0, 0, 1);
    lineType.m_dashPoints.AddXY(5, 0, 1);
    lineType.m_dashPoints.AddXY(2, 0, 0);
    // m_patternLength and m_hasOffsets are derived from the dash points, so this has to come after
    // them.
    lineType.ComputePatternLength();
    return lineType;
}

std::vector<uint8_t> TableStream(const std::vector<std::string>& names)
{
    ByteBuilder b;
    b.Text("v1.00").I32(static_cast<int32_t>(names.size()));
    for (const std::string& name : names)
        b.Append(DashedRecord().bytes).Text(name);
    return b.bytes;
}

using LineTypeFileTest = ResourceFileTest;

TEST_F(LineTypeFileTest, LnpFileHasTheFixedLayoutBothWays)
{
    ASSERT_EQ(DashedLineType().WriteFile(PathOf("Whatever.lnp").c_str()), 1);
    EXPECT_EQ(ReadBytes("Whatever.lnp"), DashedRecord().bytes);

    WriteBytes("Center.lnp", DashedRecord().bytes);
    CLineType read;
    ASSERT_EQ(read.ReadFile(PathOf("Center.lnp").c_str()), 1);
    EXPECT_EQ(std::string(read.m_name), "Center");
    EXPECT_EQ(std::string(read.m_description), "Dash dot");
    EXPECT_EQ(read.m_solid, 0);
    EXPECT_DOUBLE_EQ(read.m_scale, 2.0);
    ASSERT_EQ(read.m_dashPoints.GetSize(), 3);
    EXPECT_EQ(read.m_dashPoints.GetAt(2)->kind, 0);
    // The sum 0 + 5 + 2, without the scale of 2 applied.
    EXPECT_DOUBLE_EQ(read.m_patternLength, 7.0);
    EXPECT_EQ(read.m_hasOffsets, 0);
    EXPECT_EQ(read.IsAllPenDown(), 0);
    EXPECT_TRUE(reporter.messages.empty());
}

// The truncated file lacks 3 bytes of the closing symbol count. The other two announce far more
// than follows: 0x7fffffff dashes, and a description 0x7ffffff0 long. The type read into already
// has content, to show that its name and 3 dash points survive.
TEST_F(LineTypeFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
    std::vector<uint8_t> truncated = DashedRecord().bytes;
    truncated.resize(truncated.size() - 3);
    ByteBuilder hugeCount;
    hugeCount.Text("v1.00").Text("").I32(0).I32(0).F64(1).F64(1).I32(0x7fffffff);
    ByteBuilder hugeText;
    hugeText.Text("v1.00").I32(0x7ffffff0);

    for (const auto& bytes : {truncated, hugeCount.bytes, hugeText.bytes}) {
        reporter.messages.clear();
        WriteBytes("Bad.lnp", bytes);
        CLineType lineType = DashedLineType();
        EXPECT_EQ(lineType.ReadFile(PathOf("Bad.lnp").c_str()), 0);
        EXPECT_EQ(std::string(lineType.m_name), "Whatever");
        EXPECT_EQ(lineType.m_dashPoints.GetSize(), 3);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_NE(reporter.messages[0].text.Find("is damaged"), -1);
    }
}

// Versions above v1.00 are refused and v0.99 is accepted. After the refusal the name is still the
// default one, not "New" from the file name.
TEST_F(LineTypeFileTest, NewerVersionIsRefusedOlderIsRead)
{
    WriteBytes("New.lnp", DashedRecord("v1.01").bytes);
    CLineType lineType;
    EXPECT_EQ(lineType.ReadFile(PathOf("New.lnp").c_str()), 0);
    EXPECT_EQ(std::string(lineType.m_name), "Unnamed");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_NE(reporter.messages[0].text.Find(PathOf("New.lnp").c_str()), -1);
    EXPECT_NE(reporter.messages[0].text.Find("invalid format version"), -1);

    WriteBytes("Old.lnp", DashedRecord("v0.99").bytes);
    EXPECT_EQ(lineType.ReadFile(PathOf("Old.lnp").c_str()), 1);
}

// Names clash regardless of case, and the suffix has to be one that is free: BORDER clashes with
// Border, BORDER_1 would clash with Border_1, so the third entry becomes BORDER_2 and keeps its
// capitals.
TEST(LineTypeTable, DuplicateNamesReadGetSuffixes)
{
    CMemFile file(TableStream({"Border", "Border", "BORDER"}));
    CLineTypeTable table;
    ASSERT_EQ(table.Read(file), 1);
    ASSERT_EQ(table.GetSize(), 3);
    EXPECT_EQ(std::string(table.GetAt(0)->m_name), "Border");
    EXPECT_EQ(std::string(table.GetAt(1)->m_name), "Border_1");
    EXPECT_EQ(std::string(table.GetAt(2)->m_name), "BORDER_2");
    EXPECT_EQ(table.Lookup("border"), 0);
    EXPECT_EQ(table.Lookup("BORDER_1"), 1);
}

// The cleared entry is written and read back like the other, so "Second" stays at index 1. Writing
// the table that was read must give the same bytes again.
TEST(LineTypeTable, StreamRoundTripIsByteExactAndKeepsEmptySlots)
{
    CLineTypeTable table;
    table.Add(DashedLineType());
    table.Add(CLineType("Second"));
    table.ClearName(0);
    CMemFile out;
    ASSERT_EQ(table.Write(out), 1);
    CMemFile in(out.Data());
    CLineTypeTable read;
    ASSERT_EQ(read.Read(in), 1);
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read.IsValidIndex(0), 0);
    EXPECT_EQ(read.Lookup("Second"), 1);
    CMemFile again;
    read.Write(again);
    EXPECT_EQ(again.Data(), out.Data());
}

TEST(LineTypeTable, RefusedStreamsLeaveTheTableAsItWas)
{
    CRecordingReporter reporter;
    // Declared after the reporter it refers to, so it is destroyed first.
    CScopedReporter scoped(reporter);
    std::vector<uint8_t> truncated = TableStream({"A", "B"});
    truncated.resize(truncated.size() - 1);
    ByteBuilder newerTable;
    newerTable.Text("v1.01").I32(0);
    ByteBuilder newerRecord;
    // Only the second record is too new. The first one reads well, but the table must not keep it
    // either.
    newerRecord.Text("v1.00").I32(2).Append(DashedRecord().bytes).Text("A").Append(DashedRecord("v1.01").bytes);
    ByteBuilder hugeCount;
    hugeCount.Text("v1.00").I32(1000000);

    for (const auto& bytes : {truncated, newerTable.bytes, newerRecord.bytes, hugeCount.bytes}) {
        reporter.messages.clear();
        CLineTypeTable table;
        table.Add(CLineType("Kept"));
        CMemFile file(bytes);
        EXPECT_EQ(table.Read(file), 0);
        ASSERT_EQ(table.GetSize(), 1);
        EXPECT_EQ(table.Lookup("Kept"), 0);
        EXPECT_EQ(reporter.messages.size(), 1u);
    }
}

// Add returns the index of the new entry, or -1 when the name is already there in other capitals.
TEST(LineTypeTable, NamesAreFoundAndRefusedRegardlessOfCase)
{
    CLineTypeTable table;
    EXPECT_EQ(table.Add(CLineType("Dashed")), 0);
    EXPECT_EQ(table.Lookup("DASHED"), 0);
    EXPECT_EQ(table.Add(CLineType("dashed")), -1);
    EXPECT_EQ(table.GetSize(), 1);
    EXPECT_EQ(table.Add(CLineType("")), 1);   // an empty name is kept, not indexed
    EXPECT_EQ(table.IsValidIndex(1), 0);
}

TEST(LineTypeTable, ClearNameKeepsTheSlot)
{
    CLineTypeTable table;
    for (const char* name : {"A", "B", "C"})
        table.Add(CLineType(name));
    table.ClearName(2);
    EXPECT_EQ(table.GetSize(), 3);
    EXPECT_EQ(table.IsValidIndex(2), 0);
    EXPECT_EQ(table.Lookup("C"), -1);
    // Unlike ClearName, RemoveAt closes the gap: B moves from 1 to 0 and the lookup has to follow.
    table.RemoveAt(0);
    EXPECT_EQ(table.Lookup("B"), 0);
}

// The solid, ByLayer and ByBlock values have fixed captions. An ordinary index gives the type's
// name, and one past the end gives an empty text.
TEST(LineTypeTable, Captions)
{
    CLineTypeTable table;
    table.Add(CLineType("Dashed"));
    EXPECT_EQ(std::string(GetLineTypeCaption(table, kLineTypeSolid)), "Solid line");
    EXPECT_EQ(std::string(GetLineTypeCaption(table, kLineTypeByLayer)), "ByLayer");
    EXPECT_EQ(std::string(GetLineTypeCaption(table, kLineTypeByBlock)), "ByBlock");
    EXPECT_EQ(std::string(GetLineTypeCaption(table, 0)), "Dashed");
    EXPECT_EQ(std::string(GetLineTypeCaption(table, 1)), "");
}

// In a solid type the dash points do not count, so the length is 0 until a symbol brings its
// spacing of 12. A dash point moved off the line sets m_hasOffsets, for which ComputePatternLength
// has to run again.
TEST(LineType, PatternLength)
{
    CLineType solid;
    solid.m_dashPoints.AddXY(0, 0, 1);
    solid.m_dashPoints.AddXY(5, 0, 1);
    solid.ComputePatternLength();
    EXPECT_DOUBLE_EQ(solid.m_patternLength, 0.0);
    solid.m_symbols.Add(std::make_unique<CLineTypeSymbol>());
    solid.m_symbols.GetAt(0)->m_spacing = 12.0;
    solid.ComputePatternLength();
    EXPECT_DOUBLE_EQ(solid.m_patternLength, 12.0);

    CLineType offsets = DashedLineType();
    EXPECT_EQ(offsets.m_hasOffsets, 0);
    offsets.m_dashPoints.GetAt(1)->y = 0.5;
    offsets.ComputePatternLength();
    EXPECT_EQ(offsets.m_hasOffsets, 1);
}

TEST(LineType, SymbolEntriesTravelThroughTheCollectionsReader)
{
    CLineType lineType("Arrows");
    auto entry = std::make_unique<CLineTypeSymbol>();
    entry->m_symbol.m_name = "Arrow";
    entry->m_spacing = 8.0;
    entry->m_align = 0;
    lineType.m_symbols.Add(std::move(entry));

    CMemFile out;
    ASSERT_EQ(lineType.Write(out, false), 1);
    ByteBuilder expected;
    // The line type's own name, "Arrows", is not among these bytes. The symbol entry follows its
    // count: two versions, the curve list, the symbol's name, four doubles of which the third is
    // m_spacing, and m_align.
    expected.Text("v1.00").Text("").I32(0).I32(1).F64(1.0).F64(0.25).I32(0).Text("v1.00").I32(1);
    expected.Text("v1.00").Text("v1.00").Append(EmptyCurveListBytes()).Text("Arrow");
    expected.F64(1.0).F64(0.0).F64(8.0).F64(0.0).I32(0);
    EXPECT_EQ(out.Data(), expected.bytes);

    CMemFile in(out.Data());
    CLineType read;
    ASSERT_EQ(read.Read(in, false), 1);
    ASSERT_EQ(read.m_symbols.GetSize(), 1);
    EXPECT_EQ(std::string(read.m_symbols.GetAt(0)->m_symbol.m_name), "Arrow");
    EXPECT_DOUBLE_EQ(read.m_patternLength, 8.0);
}

TEST(LineType, SymbolWithoutACurveListFailsTheRecord)
{
    CRecordingReporter reporter;
    CScopedReporter scoped(reporter);
    ByteBuilder bytes;
    bytes.Text("v1.00").Text("").I32(0).I32(1).F64(1.0).F64(0.25).I32(0).Text("v1.00").I32(1);
    // The 7 stands where the symbol's curve list has to begin. One unreadable symbol fails the
    // whole record, so the name stays and no symbol is added.
    bytes.Text("v1.00").Text("v1.00").I32(7).Text("Arrow").F64(1.0).F64(0.0).F64(8.0).F64(0.0).I32(0);
    CMemFile file(bytes.bytes);
    CLineType lineType("Kept");
    EXPECT_EQ(lineType.Read(file, false), 0);
    EXPECT_EQ(std::string(lineType.m_name), "Kept");
    EXPECT_TRUE(lineType.m_symbols.IsEmpty());
    EXPECT_EQ(reporter.messages.size(), 1u);
}

using LineTypeFolderTest = ResourceFileTest;

// Saving deletes .lnp files that belong to no entry, whatever the case of the extension, but
// leaves names such as Stale.lnp.bak and lnp alone. The names come back from the files, here in
// alphabetical order, so "Dash dot" moves from index 1 to 0. A missing folder fails the load and
// leaves the two entries in place.
TEST_F(LineTypeFolderTest, SaveAndLoadFolder)
{
    CLineTypeTable table;
    table.Add(DashedLineType());
    table.Add(CLineType("Dash dot"));
    WriteBytes("Stale.lnp", DashedRecord().bytes);
    WriteBytes("Stale.LNP", DashedRecord().bytes);
    // The user's own files of other kinds share the folder.
    for (const char* name : {"notes.txt", "Stale.lnp.bak", "lnp"})
        ::WriteBytes(PathOf(name), "mine");
    ASSERT_EQ(table.SaveFolder(FolderPath().c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Stale.lnp")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Stale.LNP")));
    for (const char* name : {"notes.txt", "Stale.lnp.bak", "lnp"})
        EXPECT_EQ(::ReadBytes(PathOf(name)), "mine") << name;

    CLineTypeTable loaded;
    ASSERT_TRUE(loaded.LoadFolder(FolderPath().c_str()));
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(std::string(loaded.GetAt(0)->m_name), "Dash dot");
    EXPECT_EQ(std::string(loaded.GetAt(1)->m_name), "Whatever");
    EXPECT_DOUBLE_EQ(loaded.GetAt(1)->m_patternLength, 7.0);

    EXPECT_FALSE(loaded.LoadFolder(PathOf("missing/").c_str()));
    EXPECT_EQ(loaded.GetSize(), 2);
}

// The library is a subfolder, so "../Escaped" would land in the test folder itself, where its
// absence can be checked. Old.lnp matches no entry, so a successful save would delete it.
TEST_F(LineTypeFolderTest, NamesNeverBecomePathsOutsideTheFolder)
{
    std::filesystem::create_directories(folder / "lib");
    const std::string library = PathOf("lib") + "/";
    WriteBytes("lib/Old.lnp", DashedRecord().bytes);
    CLineTypeTable table;
    table.Add(CLineType("../Escaped"));
    table.Add(CLineType("Fine"));
    EXPECT_EQ(table.SaveFolder(library.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Escaped.lnp")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("lib/Old.lnp")));   // nothing deleted after a failure
}

} // namespace
