/*
 * Tests symbols and their library: single files, the sorted name list, the library's section in a
 * stream, loading a folder, and merging a drawing's symbols into an archive folder. Expected bytes
 * are put together around a curve list that the symbol itself saves, so the tests pin the version,
 * count and name around it, not the curve format. Failure tests count the recorded messages and
 * check that earlier contents survive.
 */
#include "drawing/entities/SymbolLibrary.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "support/ResourceTestBytes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Saved with the disk purpose, so it matches disk images byte for byte but not memory snapshots,
// whose records are longer.
std::vector<uint8_t> CurveListOf(const CSymbol& symbol)
{
    CMemFile file;
    symbol.GetCurves().Save(file, StreamPurpose::DiskImage);
    return file.Data();
}

// One line from the origin along x. The length alone makes two such symbols differ for
// HasSameCurves, which takes no account of the name.
CSymbol MakeSymbol(const char* name, double length)
{
    CSymbol symbol;
    symbol.m_name = name;
    symbol.GetCurves().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(length, 0, 1), CTLXCurve::kLine);
    return symbol;
}

// Keeps the library's own order, so comparing the result checks the sorting as well as the
// contents.
std::vector<std::string> Names(const CSymbolLibrary& library)
{
    std::vector<std::string> names;
    for (int i = 0; i < library.GetSize(); ++i)
        names.emplace_back(library.GetAt(i)->m_name.str());
    return names;
}

using SymbolFileTest = ResourceFileTest;

TEST_F(SymbolFileTest, KvsFileIsTheVersionThenTheCurveList)
{
    const CSymbol symbol = MakeSymbol("ignored", 5.0);
    ASSERT_TRUE(symbol.WriteFile(PathOf("Arrow.kvs").c_str()));
    ByteBuilder expected;
    // The version text has a length prefix, while the curve list follows it with none.
    expected.Text("v1.00").Append(CurveListOf(symbol));
    const std::vector<uint8_t> bytes = ReadBytes("Arrow.kvs");
    EXPECT_EQ(bytes, expected.bytes);
    // The name is not stored: reading takes the file's base name.
    CSymbol read;
    ASSERT_TRUE(read.ReadFile(PathOf("Arrow.kvs").c_str()));
    EXPECT_EQ(std::string(read.m_name), "Arrow");
    ASSERT_EQ(read.GetCurves().GetCount(), 1);
    EXPECT_EQ(read.GetCurves().GetItem(0)->GetKind(), CTLXCurve::kLine);
    EXPECT_TRUE(read.HasSameCurves(symbol));
    // Writing what was read must give the same bytes, which also shows that the name change from
    // "ignored" to "Arrow" leaves no trace in the file.
    ASSERT_TRUE(read.WriteFile(PathOf("Again.kvs").c_str()));
    EXPECT_EQ(ReadBytes("Again.kvs"), bytes);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(SymbolFileTest, VersionTextDecidesWhetherTheFileIsRead)
{
    const std::vector<uint8_t> curves = CurveListOf(MakeSymbol("x", 2.0));
    // One version above the current v1.00 and one below: the newer is refused with a message, the
    // older is read silently.
    for (const char* version : {"v1.01", "v0.99"}) {
        reporter.messages.clear();
        ByteBuilder file;
        file.Text(version).Append(curves);
        WriteBytes("S.kvs", file.bytes);
        CSymbol symbol = MakeSymbol("Before", 1.0);
        // The second line makes the outcomes tell apart: a refusal leaves two curves, while a
        // successful read replaces them with the single one from the file.
        symbol.GetCurves().AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(0, 1, 1), CTLXCurve::kLine);
        const bool newer = std::string(version) == "v1.01";
        EXPECT_EQ(symbol.ReadFile(PathOf("S.kvs").c_str()), !newer) << version;
        EXPECT_EQ(symbol.GetCurves().GetCount(), newer ? 2 : 1) << version;
        EXPECT_EQ(reporter.messages.size(), newer ? 1u : 0u) << version;
    }
}

TEST_F(SymbolFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(MakeSymbol("x", 3.0).WriteFile(PathOf("Good.kvs").c_str()));
    const std::vector<uint8_t> good = ReadBytes("Good.kvs");
    // Three bytes end inside the four-byte length of the version text. Twelve pass the nine-byte
    // version and stop three bytes into the curve list. The last cut loses just the final byte.
    for (const size_t keep : {size_t(3), size_t(12), good.size() - 1}) {
        reporter.messages.clear();
        WriteBytes("Bad.kvs", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(keep)));
        CSymbol symbol = MakeSymbol("Kept", 1.0);
        EXPECT_FALSE(symbol.ReadFile(PathOf("Bad.kvs").c_str())) << keep;
        EXPECT_EQ(symbol.GetCurves().GetCount(), 1) << keep;
        EXPECT_EQ(reporter.messages.size(), 1u) << keep;
    }
    reporter.messages.clear();
    CSymbol missing;
    EXPECT_FALSE(missing.ReadFile(PathOf("Missing.kvs").c_str()));
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(SymbolLibrary, NamesAreSortedAndUniqueWithoutRegardToCase)
{
    CSymbolLibrary library;
    // Starts as true so that the check below proves the call sets it on a miss.
    bool found = true;
    EXPECT_EQ(library.FindIndexByName("any", found), 0);
    EXPECT_FALSE(found);
    // Add returns the index the symbol lands on. "Pump" gets 0, then "arrow" sorts before it and
    // takes 0, moving "Pump" to 1, so "Valve" gets 2. "PUMP" matches an existing name and gives
    // -1.
    EXPECT_EQ(library.Add(MakeSymbol("Pump", 1)), 0);
    EXPECT_EQ(library.Add(MakeSymbol("arrow", 1)), 0);
    EXPECT_EQ(library.Add(MakeSymbol("Valve", 1)), 2);
    EXPECT_EQ(library.Add(MakeSymbol("PUMP", 1)), -1);
    EXPECT_EQ(library.AddOwned(std::make_unique<CSymbol>(MakeSymbol("Arrow", 1))), -1);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"arrow", "Pump", "Valve"}));
    EXPECT_EQ(library.FindByName("valve"), library.GetAt(2));
    // On a miss the index is where the name would be inserted: after all three names, so 3.
    EXPECT_EQ(library.FindIndexByName("Zed", found), 3);
    EXPECT_FALSE(found);
}

TEST(SymbolLibrary, CopiesAreIndependent)
{
    const CSymbol original = MakeSymbol("A", 4.0);
    CSymbol copy(original);
    CSymbol assigned;
    assigned = original;
    // Emptying the copy must not reach the original, so the copy constructor has to duplicate the
    // curves rather than share them.
    copy.GetCurves().RemoveAll();
    EXPECT_EQ(original.GetCurves().GetCount(), 1);
    EXPECT_TRUE(assigned.HasSameCurves(original));
    EXPECT_EQ(std::string(assigned.m_name), "A");
    EXPECT_FALSE(copy.HasSameCurves(original));
    // Same name, other length: equality rests on the curves.
    EXPECT_FALSE(MakeSymbol("A", 5.0).HasSameCurves(original));
}

TEST(SymbolLibrary, NormalizeTakesPlainCurvesOnly)
{
    CSymbol symbol;
    CTLXCurve line(1);
    line.SetLine(CPoint2D(0, 0, 1), CPoint2D(1, 0, 1), CTLXCurve::kLine);
    line.SetLineType(4);
    // The line is taken into the symbol and its line type 4 becomes -3. The caller's own curve is
    // changed as well, so pass a copy if the original must stay as it is.
    NormalizeCurveForSymbol(symbol, line);
    CTLXCurve point(2);
    CTLXCurve::PointRecord record;
    point.SetPoint(record);
    // A point is not taken, so the count below stays at 1.
    NormalizeCurveForSymbol(symbol, point);
    ASSERT_EQ(symbol.GetCurves().GetCount(), 1);
    EXPECT_EQ(symbol.GetCurves().GetItem(0)->GetLineType(), -3);
    EXPECT_EQ(line.GetLineType(), -3);
    // The symbol was never given a name, so a placeholder text comes back in its place.
    EXPECT_EQ(std::string(GetSymbolName(symbol)), "Still unnamed");
    EXPECT_EQ(std::string(GetSymbolFileExtension()), ".kvs");
}

// These tests stay in memory and need no scratch folder, just the reporter pair in the same order
// of declaration.
class SymbolSectionTest : public ::testing::Test {
protected:
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
};

TEST_F(SymbolSectionTest, SectionReadsBackEqual)
{
    CSymbolLibrary library;
    // Added as B, then A, so the bytes below also show that the section follows the sorted order.
    library.Add(MakeSymbol("B", 2.0));
    library.Add(MakeSymbol("A", 1.0));
    for (const StreamPurpose purpose : {StreamPurpose::MemorySnapshot, StreamPurpose::DiskImage}) {
        CMioMemFile file;
        ASSERT_EQ(library.Write(file, purpose), 1);
        ByteBuilder expected;
        // The section is a version text and a count, then for each symbol its own version, its
        // curve list and its name. The name comes last here, whereas a single symbol file has
        // none.
        expected.Text("v1.00").I32(2);
        expected.Text("v1.00").Append(CurveListOf(*library.GetAt(0))).Text("A");
        expected.Text("v1.00").Append(CurveListOf(*library.GetAt(1))).Text("B");
        // An undo snapshot's entity records carry their erase stamps too.
        if (purpose == StreamPurpose::DiskImage)
            EXPECT_EQ(file.Data(), expected.bytes);
        else
            EXPECT_GT(file.Data().size(), expected.bytes.size());
        // Go back from the end of what was just written to the start of the section.
        file.SeekToBegin();
        CSymbolLibrary read;
        ASSERT_EQ(read.Read(file, purpose), 1);
        EXPECT_EQ(Names(read), (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(read.GetAt(1)->HasSameCurves(*library.GetAt(1)));
    }
}

TEST_F(SymbolSectionTest, RefusedOrDamagedSectionsChangeNothing)
{
    CSymbolLibrary source;
    source.Add(MakeSymbol("A", 1.0));
    CMemFile good;
    source.Write(good, StreamPurpose::DiskImage);
    const std::vector<uint8_t>& bytes = good.Data();

    std::vector<std::vector<uint8_t>> bad;
    // The section ends with the name "A", so dropping one byte leaves a length of 1 with no
    // character behind it.
    bad.emplace_back(bytes.begin(), bytes.end() - 1);
    ByteBuilder newer;
    // A newer section version has to be refused even though its count of 0 leaves nothing to read.
    newer.Text("v2.00").I32(0);
    bad.push_back(newer.bytes);
    ByteBuilder newerSymbol;
    // The section header is acceptable here, but its one symbol carries a newer version.
    newerSymbol.Text("v1.00").I32(1).Text("v1.01");
    bad.push_back(newerSymbol.bytes);
    ByteBuilder hugeCount;
    // A count of a million with no data after it must end in a refusal, not in a million symbols.
    hugeCount.Text("v1.00").I32(1000000);
    bad.push_back(hugeCount.bytes);

    CSymbolLibrary library;
    library.Add(MakeSymbol("Kept", 1.0));
    for (const auto& b : bad) {
        reporter.messages.clear();
        CMemFile file(b);
        EXPECT_EQ(library.Read(file, StreamPurpose::DiskImage), 0);
        EXPECT_EQ(Names(library), (std::vector<std::string>{"Kept"}));
        EXPECT_EQ(reporter.messages.size(), 1u);
        // A refused read puts the position back where the section began, which is 0 for these
        // files.
        EXPECT_EQ(file.GetPosition(), 0u);
    }
}

TEST_F(SymbolSectionTest, DuplicateNamesInASectionKeepTheFirst)
{
    CSymbolLibrary source;
    source.Add(MakeSymbol("A", 1.0));
    source.Add(MakeSymbol("B", 2.0));
    // Setting the name directly gets past the duplicate check in Add, which would have returned -1
    // for "a" next to "A".
    source.GetAt(1)->m_name = "a";
    CMemFile file;
    source.Write(file, StreamPurpose::DiskImage);
    file.SeekToBegin();
    CSymbolLibrary read;
    // A duplicate is dropped without failing the read: the result is still 1, and the length 1.0
    // line of the first symbol is the one that stays.
    ASSERT_EQ(read.Read(file, StreamPurpose::DiskImage), 1);
    ASSERT_EQ(read.GetSize(), 1);
    EXPECT_TRUE(read.GetAt(0)->HasSameCurves(*source.GetAt(0)));
}

using SymbolFolderTest = ResourceFileTest;

TEST_F(SymbolFolderTest, LoadFolderReadsEveryReadableSymbolFile)
{
    MakeSymbol("", 1.0).WriteFile(PathOf("Pump.kvs").c_str());
    MakeSymbol("", 2.0).WriteFile(PathOf("arrow.KVS").c_str());
    // Differs from the file above just by case, so the library can hold one of the two, and
    // "ARROW" is the one expected. The test needs a case-sensitive file system, or both writes go
    // to the same file.
    MakeSymbol("", 3.0).WriteFile(PathOf("ARROW.kvs").c_str());
    WriteBytes("Broken.kvs", {1, 2, 3});
    WriteBytes("notes.txt", {1});
    // A folder with the right extension is passed over without a message, as is the text file; the
    // single message expected below belongs to the broken file.
    std::filesystem::create_directories(PathOf("Folder.kvs"));

    CSymbolLibrary library;
    ASSERT_TRUE(library.LoadFolder(FolderPath().c_str()));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"ARROW", "Pump"}));
    EXPECT_EQ(reporter.messages.size(), 1u);   // the broken file

    // A folder that can't be loaded gives false and leaves the two loaded symbols in place.
    EXPECT_FALSE(library.LoadFolder(PathOf("missing/").c_str()));
    EXPECT_EQ(library.GetSize(), 2);
}

class SymbolMergeTest : public ResourceFileTest {
protected:
    void SetUp() override
    {
        // Must run first, since it creates the folder that the files below are written to.
        ResourceFileTest::SetUp();
        // The names are left empty because loading takes them from the file names. Each test then
        // starts with an archive of "Diff" (length 2) and "Same" (length 1).
        MakeSymbol("", 1.0).WriteFile(PathOf("Same.kvs").c_str());
        MakeSymbol("", 2.0).WriteFile(PathOf("Diff.kvs").c_str());
        ASSERT_TRUE(archive.LoadFolder(FolderPath().c_str()));
    }
    CSymbolLibrary archive;
};

TEST_F(SymbolMergeTest, EqualSymbolsAskNothing)
{
    CSymbolLibrary drawing;
    // "same" finds "Same" despite the case, and the curves are equal, so there is nothing to add
    // and no question to ask.
    drawing.Add(MakeSymbol("same", 1.0));
    EXPECT_EQ(drawing.MergeFromArchive(archive, FolderPath().c_str()), 0);
    EXPECT_TRUE(reporter.messages.empty());
    CSymbolLibrary empty;
    EXPECT_EQ(empty.MergeFromArchive(archive, FolderPath().c_str()), 0);
}

TEST_F(SymbolMergeTest, YesAddsMissingAndRenamesDifferingSymbols)
{
    CSymbolLibrary drawing;
    drawing.Add(MakeSymbol("Same", 1.0));
    drawing.Add(MakeSymbol("Diff", 9.0));
    drawing.Add(MakeSymbol("New", 4.0));
    // A single answer is enough, as one question covers all the symbols to be added.
    reporter.answers = {Answer::Yes};
    // "Same" is equal and doesn't count. "Diff" has length 9 against 2 in the archive and "New" is
    // missing there, which makes 2.
    EXPECT_EQ(drawing.MergeFromArchive(archive, FolderPath().c_str()), 2);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);
    EXPECT_EQ(std::string(reporter.messages[0].text),
              "This file includes symbols not found in archive, will you add them?");
    EXPECT_EQ(Names(archive), (std::vector<std::string>{"Diff", "Diff_1", "New", "Same"}));
    // The suffix goes on the archive's copy; the drawing still finds its symbol as "Diff".
    EXPECT_TRUE(archive.FindByName("Diff_1")->HasSameCurves(*drawing.FindByName("Diff")));
}

TEST_F(SymbolMergeTest, NoWritesNothing)
{
    CSymbolLibrary drawing;
    drawing.Add(MakeSymbol("New", 4.0));
    reporter.answers = {Answer::No};
    // After a refusal the result is 0, even though one symbol was missing from the archive.
    EXPECT_EQ(drawing.MergeFromArchive(archive, FolderPath().c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("New.kvs")));
    EXPECT_EQ(archive.GetSize(), 2);
}

// A file of the name that the archive could not read keeps its bytes.
TEST_F(SymbolMergeTest, FilesTheArchiveDidNotReadAreNeverOverwritten)
{
    // Written after SetUp has loaded the archive, so the name is free in the library but taken on
    // disk. The new symbol therefore has to become "Pump_1".
    WriteBytes("Pump.kvs", {1, 2, 3});
    CSymbolLibrary drawing;
    drawing.Add(MakeSymbol("Pump", 4.0));
    reporter.answers = {Answer::Yes};
    EXPECT_EQ(drawing.MergeFromArchive(archive, FolderPath().c_str()), 1);
    EXPECT_EQ(ReadBytes("Pump.kvs"), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_NE(archive.FindByName("Pump_1"), nullptr);
    EXPECT_TRUE(archive.FindByName("Pump_1")->HasSameCurves(*drawing.FindByName("Pump")));
}

TEST_F(SymbolMergeTest, NamesFromDrawingsNeverLeaveTheArchiveFolder)
{
    CSymbolLibrary drawing;
    // A path to the parent, a subfolder, the parent itself and a drive path with a backslash.
    for (const char* name : {"../Escape", "sub/Dir", "..", "C:\\Win"})
        drawing.Add(MakeSymbol(name, 4.0));
    reporter.answers = {Answer::Yes};
    // The result counts all four symbols although the folder gains no file, so it can't be read as
    // a number of files written.
    EXPECT_EQ(drawing.MergeFromArchive(archive, FolderPath().c_str()), 4);
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Escape.kvs"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("sub")));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    // These are Same.kvs and Diff.kvs from SetUp.
    EXPECT_EQ(files, 2u);
}

} // namespace
