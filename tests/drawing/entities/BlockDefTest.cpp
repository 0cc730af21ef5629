/*
 * Checks the table of block definitions: its byte layout, its order by name, its erase stamps and
 * what it refuses to read. Most tests build definitions in one drawing, write the table to a
 * memory file and read it into another drawing, then compare names, values and reported messages.
 * Disk and snapshot forms differ in the erase stamp, which a snapshot alone carries. A refused
 * read returns 0, reports one message and leaves the target table as it was. The fixture's table
 * is a reference into its drawing, so changes through either one are seen by both.
 */
#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/MioMemFile.h"

#include "BlockTestHelpers.h"
#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include "platform/Archive.h"

#include <string>
#include <vector>

namespace {

// The curve-list stream of an empty collection that shares its tables.
ByteBuilder EmptyViewStream()
{
    ByteBuilder b;
    // The length 9 takes in the terminating zero after the eight characters, which is part of the
    // stream.
    const std::string header("tlkV0.03", 9);
    b.bytes.insert(b.bytes.end(), header.begin(), header.end());
    b.F64(1.0).Text("millimeter").Text("mm").F64(1.0).F64(1.0).I32(0);
    return b;
}

// Member order matters: the drawing must exist before the reference to its table is bound, and the
// reporter before the scope that installs it. Each test gets a fresh fixture, so definitions and
// messages do not carry over.
class BlockDefTest : public ::testing::Test {
protected:
    CTLXCurves drawing;
    CBlockDefArray& table = BlockTable(drawing);
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};

    // With all set to false, erased definitions are left out; snapshot selects the form that keeps
    // erase stamps.
    std::vector<uint8_t> WriteTable(bool all, bool snapshot = false) const
    {
        CMioMemFile file;
        EXPECT_EQ(table.Write(file, PurposeOf(snapshot), all), 1);
        return file.Data();
    }
    // Names come in table order, so comparing the result checks the sorting as well as the
    // contents.
    static std::vector<std::string> Names(const CBlockDefArray& defs)
    {
        std::vector<std::string> names;
        for (int i = 0; i < defs.GetSize(); ++i)
            names.emplace_back(defs.GetAt(i)->m_name.str());
        return names;
    }
};

TEST_F(BlockDefTest, RecordMatchesItsLayoutOnDiskAndInASnapshot)
{
    CBlockDef& def = *table.Add(drawing, "Door");
    def.m_name = "Door";
    def.m_flags = 3;
    // A negative stamp does not count as erased, so the record is written below even though
    // WriteTable gets false for all.
    def.m_eraseStamp = -4;
    def.m_basePoint = CPoint2D(1.5, -2.0, 1);
    def.m_texts2[1] = "second";
    def.m_unitFactor = 25.4;
    def.m_unitsRatio = 0.5;
    def.m_texts3[0] = "descr";
    def.m_value = 9;

    for (const bool snapshot : {false, true}) {
        ByteBuilder expected;
        // The outer version and the count of 1 belong to the table; the second version starts the
        // record itself.
        expected.Text("v1.00").I32(1).Text("v1.00").Text("Door").I16(3);
        if (snapshot)
            expected.I16(-4);
        // Of the base point only x and y are stored; its third value, 1, has no place in the
        // record. The two empty streams are the definition's entities and its attribute
        // definitions.
        expected.Append(EmptyViewStream().bytes).F64(1.5).F64(-2.0).Append(EmptyViewStream().bytes);
        expected.Text("").Text("second").F64(25.4).F64(0.5).U8(1);
        expected.Text("descr").Text("").Text("").I32(9).U8(1).U8(0);
        EXPECT_EQ(WriteTable(false, snapshot), expected.bytes) << "snapshot " << snapshot;
    }
}

TEST_F(BlockDefTest, DefinitionsReadBackEqualFromDiskAndSnapshotForms)
{
    CBlockDef& def = AddDefinition(drawing, "Window", {"Door"});
    // The reference def is used again after this call, so adding a definition must not move those
    // already in the table.
    AddDefinition(drawing, "Door");
    def.m_flags = 7;
    def.m_eraseStamp = -2;
    def.m_basePoint = CPoint2D(3.0, 4.0, 1);
    def.m_texts2[0] = "a";
    def.m_texts3[2] = "c";
    def.m_unitFactor = 2.0;
    def.m_unitsRatio = 0.25;
    def.m_explodable = 0;
    def.m_value = 42;
    def.m_byteFlags[0] = 0;
    def.m_byteFlags[1] = 1;
    def.GetAttributeDefs().AddNew()->SetLine(CPoint2D(1, 2, 1), CPoint2D(3, 4, 1), CTLXCurve::kRay);

    for (const bool snapshot : {false, true}) {
        CMioMemFile file;
        ASSERT_EQ(def.WriteToMemFile(file, PurposeOf(snapshot)), 1);
        file.SeekToBegin();
        // This drawing has no definition of Door, yet the reference read into it must keep that
        // name.
        CTLXCurves other;
        CBlockDef read(other);
        ASSERT_EQ(read.ReadFromMemFile(file, PurposeOf(snapshot)), 1);
        // Reading must consume the record exactly, since in a table the next record follows
        // directly.
        EXPECT_EQ(file.GetPosition(), file.GetLength());
        EXPECT_EQ(std::string(read.m_name), "Window");
        EXPECT_EQ(read.m_flags, 7);
        // The disk form has no stamp, so a definition read from it counts as present, with stamp
        // 0.
        EXPECT_EQ(read.m_eraseStamp, snapshot ? -2 : 0);
        EXPECT_DOUBLE_EQ(read.m_basePoint.x, 3.0);
        EXPECT_DOUBLE_EQ(read.m_basePoint.y, 4.0);
        EXPECT_EQ(std::string(read.m_texts2[0]), "a");
        EXPECT_EQ(std::string(read.m_texts3[2]), "c");
        EXPECT_DOUBLE_EQ(read.m_unitFactor, 2.0);
        EXPECT_DOUBLE_EQ(read.m_unitsRatio, 0.25);
        EXPECT_EQ(read.m_explodable, 0);
        EXPECT_EQ(read.m_value, 42);
        EXPECT_EQ(read.m_byteFlags[0], 0);
        EXPECT_EQ(read.m_byteFlags[1], 1);
        ASSERT_EQ(read.GetCurves().GetCount(), 2);
        EXPECT_EQ(read.GetCurves().GetItem(0)->GetKind(), CTLXCurve::kLine);
        EXPECT_EQ(std::string(read.GetCurves().GetItem(1)->GetBlockName()), "Door");
        ASSERT_EQ(read.GetAttributeDefs().GetCount(), 1);
        EXPECT_EQ(read.GetAttributeDefs().GetItem(0)->GetKind(), CTLXCurve::kRay);
        // Written again, the record is the same bytes.
        CMioMemFile again;
        read.WriteToMemFile(again, PurposeOf(snapshot));
        // Sizes are compared first so that the loop below cannot index past the shorter one; it
        // then stops at the first differing byte and names its position.
        ASSERT_EQ(again.Data().size(), file.Data().size());
        for (size_t i = 0; i < file.Data().size(); ++i)
            ASSERT_EQ(again.Data()[i], file.Data()[i]) << "byte " << i;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(BlockDefTest, TableTravelsInsideTheDrawingsStream)
{
    // B is added before A and refers to a name that does not exist yet; the table still comes back
    // sorted.
    AddDefinition(drawing, "B", {"A"});
    AddDefinition(drawing, "A");
    AddReference(drawing, drawing, "B");
    CMemFile file;
    ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    file.SeekToBegin();
    CTLXCurves loaded;
    ASSERT_TRUE(loaded.Load(file, StreamPurpose::DiskImage));
    EXPECT_EQ(Names(BlockTable(loaded)), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(loaded.GetCount(), 1);
    // The reference must be tied to the definition in the loaded drawing's own table, not to the
    // one it was saved from. Looking up "b" finds B because case is ignored.
    EXPECT_EQ(loaded.GetItem(0)->GetBlockDef(), BlockTable(loaded).FindByName("b"));
    // B holds A, which holds no further reference: two levels.
    EXPECT_EQ(BlockTable(loaded).GetNestingDepth("B"), 2);
}

TEST_F(BlockDefTest, NamesAreSortedAndUniqueWithoutRegardToCase)
{
    for (const char* name : {"beta", "Alpha", "delta"})
        table.Add(drawing, name)->m_name = name;
    EXPECT_EQ(table.Add(drawing, "ALPHA"), nullptr);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Alpha", "beta", "delta"}));
    // Starting from true shows that a failed search really sets the flag to false.
    bool found = true;
    // For a missing name the index is the place where it would be inserted: "zeta" goes after the
    // three names, at 3, and "b" goes before "beta", at 1.
    EXPECT_EQ(table.FindIndexByName("zeta", found), 3);
    EXPECT_FALSE(found);
    EXPECT_EQ(table.FindIndexByName("Beta", found), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(table.FindIndexByName("b", found), 1);
    EXPECT_FALSE(found);
    // '_' sorts before letters, as the C library's case-insensitive comparison has it.
    EXPECT_EQ(table.FindIndexByName("_x", found), 0);

    CBlockDefArray empty;
    EXPECT_EQ(empty.FindIndexByName("any", found), 0);
    EXPECT_FALSE(found);
    table.RemoveByName("BETA");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Alpha", "delta"}));
}

TEST_F(BlockDefTest, ErasedDefinitionsStayOutOfDrawingFiles)
{
    AddDefinition(drawing, "Kept");
    // A positive stamp marks the definition as erased, but it stays in the table and can still be
    // found by name.
    AddDefinition(drawing, "Gone").m_eraseStamp = 5;
    EXPECT_TRUE(table.FindByName("Gone")->IsErased());

    // The same target is read into twice, so the second read must replace the first result: 2
    // definitions, not 3.
    CTLXCurves other;
    for (const bool all : {false, true}) {
        CMemFile file(WriteTable(all));
        EXPECT_EQ(BlockTable(other).Read(file, StreamPurpose::DiskImage, other), 1);
        EXPECT_EQ(BlockTable(other).GetSize(), all ? 2 : 1);
    }
}

TEST_F(BlockDefTest, ErasedDefinitionsStayOutOfBackups)
{
    AddDefinition(drawing, "Kept");
    AddDefinition(drawing, "Gone").m_eraseStamp = 5;
    // The snapshot in memory keeps the erased definition with its stamp, since undo may need it;
    // it drops out only when the snapshot is saved as a backup.
    const std::unique_ptr<CTLXCurves> snapshot = drawing.MakeSnapshot();
    ASSERT_NE(BlockTable(*snapshot).FindByName("Gone"), nullptr);
    EXPECT_EQ(BlockTable(*snapshot).FindByName("Gone")->m_eraseStamp, 5);

    CMemFile backup;
    ASSERT_EQ(drawing.SaveSnapshot(backup), 1);
    backup.SeekToBegin();
    CTLXCurves read;
    ASSERT_TRUE(read.Load(backup, StreamPurpose::DiskImage));
    EXPECT_EQ(Names(BlockTable(read)), (std::vector<std::string>{"Kept"}));
}

TEST_F(BlockDefTest, SetUsageTogglesStampsForUndoAndRedo)
{
    AddDefinition(drawing, "A").m_eraseStamp = 3;
    AddDefinition(drawing, "B");
    AddDefinition(drawing, "C").m_eraseStamp = 7;
    // Undo of deleting A: the stamp 3 becomes -3.
    EXPECT_EQ(table.SetUsage(3, {}), 1);
    EXPECT_EQ(table.FindByName("A")->m_eraseStamp, -3);
    // Named ones: a positive stamp marks them present, a negative one erased.
    EXPECT_EQ(table.SetUsage(9, {"A", "C", "missing"}), 2);
    EXPECT_EQ(table.FindByName("A")->m_eraseStamp, -3);
    EXPECT_EQ(table.FindByName("C")->m_eraseStamp, -7);
    // The name is matched without regard to case, and the negative stamp turns A from -3 back to
    // 3, erased again.
    EXPECT_EQ(table.SetUsage(-9, {"a"}), 1);
    EXPECT_EQ(table.FindByName("A")->m_eraseStamp, 3);
}

TEST_F(BlockDefTest, DuplicateNamesReadBecomeNumbered)
{
    for (int i = 0; i < 3; ++i) {
        // CreateUnnamed skips the check for an existing name that Add makes, which lets the table
        // hold A, a and A at once.
        CBlockDef& def = *table.CreateUnnamed(drawing);
        def.m_name = i == 1 ? "a" : "A";
        def.m_value = i;
    }
    CMemFile file(WriteTable(true));
    CTLXCurves other;
    ASSERT_EQ(BlockTable(other).Read(file, StreamPurpose::DiskImage, other), 1);
    // The first A keeps its name and "a" becomes a_1. The third cannot be A_1, which equals a_1
    // when case is ignored, so it becomes A_2. The value checked next shows that a_1 really came
    // from the second record.
    EXPECT_EQ(Names(BlockTable(other)), (std::vector<std::string>{"A", "a_1", "A_2"}));
    EXPECT_EQ(BlockTable(other).FindByName("a_1")->m_value, 1);
}

TEST_F(BlockDefTest, NewerTableIsRefusedAndChangesNothing)
{
    AddDefinition(drawing, "Old");
    ByteBuilder newer;
    // A version above v1.00 is refused even though the table that follows is empty; the existing
    // definition must survive.
    newer.Text("v1.01").I32(0);
    CMemFile file(newer.bytes);
    EXPECT_EQ(table.Read(file, StreamPurpose::DiskImage, drawing), 0);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Old"}));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("invalid format version"), -1);
}

TEST_F(BlockDefTest, DamagedTablesAreRefusedAndChangeNothing)
{
    AddDefinition(drawing, "Old");
    AddDefinition(drawing, "Second", {"Old"});
    const std::vector<uint8_t> good = WriteTable(true);
    std::vector<std::vector<uint8_t>> damaged;
    // Cuts near the start, in the middle and one byte before the end make the data run out at
    // different stages of reading.
    for (const size_t cut : {size_t(5), size_t(20), good.size() / 2, good.size() - 1})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    ByteBuilder hugeCount;
    // The table claims 2147483647 records and the stream ends right there, so the count must not
    // be relied on before records are read.
    hugeCount.Text("v1.00").I32(0x7fffffff);
    damaged.push_back(hugeCount.bytes);
    ByteBuilder hugeName;
    // A name length of 1 << 30 with no characters behind it must end in a refusal, like any other
    // short read.
    hugeName.Text("v1.00").I32(1).Text("v1.00").I32(1 << 30);
    damaged.push_back(hugeName.bytes);

    CTLXCurves other;
    AddDefinition(other, "Kept");
    for (const auto& bytes : damaged) {
        // Clearing the messages in each round lets the count below show exactly one message per
        // damaged stream.
        reporter.messages.clear();
        CMemFile file(bytes);
        EXPECT_EQ(BlockTable(other).Read(file, StreamPurpose::DiskImage, other), 0);
        EXPECT_EQ(Names(BlockTable(other)), (std::vector<std::string>{"Kept"}));
        EXPECT_EQ(reporter.messages.size(), 1u) << bytes.size();
        // After a refusal the file stands at its start again, where it was before the read.
        EXPECT_EQ(file.GetPosition(), 0u);
    }
}

// A chain Dn -> Dn-1 -> ... -> D1: n levels of contents.
void AddChain(CTLXCurves& drawing, int levels)
{
    AddDefinition(drawing, "D1");
    // With levels 3 this gives D1, D2 holding D1 and D3 holding D2. Sorted by name, D10 comes
    // before D2 and D9, so in longer chains a definition can precede the one it refers to.
    for (int i = 2; i <= levels; ++i)
        AddDefinition(drawing, "D" + std::to_string(i), {"D" + std::to_string(i - 1)});
}

TEST_F(BlockDefTest, NestingUpToFiftyLevelsIsAcceptedAndDeeperRefused)
{
    // Tests the limit itself, which is accepted, and one level more, which is refused.
    for (const int levels : {kMaxBlockNesting, kMaxBlockNesting + 1}) {
        CTLXCurves source;
        AddChain(source, levels);
        const std::string top = "D" + std::to_string(levels);
        // The depth is reported in full even beyond the limit; it is the reading that refuses.
        EXPECT_EQ(BlockTable(source).GetNestingDepth(top.c_str()), levels);
        CMemFile file;
        BlockTable(source).Write(file, StreamPurpose::DiskImage, true);
        file.SeekToBegin();

        reporter.messages.clear();
        CTLXCurves target;
        AddDefinition(target, "Kept");
        const bool accepted = levels <= kMaxBlockNesting;
        EXPECT_EQ(BlockTable(target).Read(file, StreamPurpose::DiskImage, target), accepted ? 1 : 0) << levels;
        // An accepted table replaces Kept, so the size is levels and not levels + 1; a refused one
        // leaves Kept alone.
        EXPECT_EQ(BlockTable(target).GetSize(), accepted ? levels : 1);
        EXPECT_EQ(reporter.messages.size(), accepted ? 0u : 1u);
    }
}

TEST_F(BlockDefTest, SelfContainingDefinitionsAreRefused)
{
    // Each case lists definitions with the names they refer to. In "through another", B names the
    // harmless C before A, so the search must go on past the first reference to find the loop.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::vector<std::string>>> defs;
    };
    const Case cases[] = {
        {"direct", {{"A", {"A"}}}},
        {"through another", {{"A", {"B"}}, {"B", {"C", "A"}}, {"C", {}}}},
        {"letter case differs", {{"Loop", {"LOOP"}}}},
    };
    for (const Case& c : cases) {
        CTLXCurves source;
        for (const auto& [name, refs] : c.defs) {
            CBlockDef& def = AddDefinition(source, name);
            for (const std::string& ref : refs)
                AddReference(def.GetCurves(), source, ref);
        }
        EXPECT_FALSE(BlockTable(source).IsNestingValid()) << c.name;
        // A loop has no finite depth, which is reported as -1.
        EXPECT_EQ(BlockTable(source).GetNestingDepth(c.defs[0].first.c_str()), -1) << c.name;
        CMemFile file;
        // Writing does not check the nesting, so the loop reaches the stream and the reader has to
        // refuse it.
        BlockTable(source).Write(file, StreamPurpose::DiskImage, true);
        file.SeekToBegin();
        reporter.messages.clear();
        CTLXCurves target;
        EXPECT_EQ(BlockTable(target).Read(file, StreamPurpose::DiskImage, target), 0) << c.name;
        EXPECT_EQ(BlockTable(target).GetSize(), 0) << c.name;
        EXPECT_EQ(reporter.messages.size(), 1u) << c.name;
    }
    // A reference to a missing definition is no loop.
    CTLXCurves source;
    AddDefinition(source, "A", {"Missing"});
    EXPECT_TRUE(BlockTable(source).IsNestingValid());
    // The missing definition adds no level, so A counts just its own.
    EXPECT_EQ(BlockTable(source).GetNestingDepth("A"), 1);
}

TEST_F(BlockDefTest, CopyFromCopiesEntitiesAndEveryValue)
{
    CBlockDef& source = AddDefinition(drawing, "Src", {"Other"});
    source.m_basePoint = CPoint2D(1, 2, 1);
    source.m_eraseStamp = 2;
    source.m_texts3[1] = "x";
    source.GetAttributeDefs().AddNew()->SetCircle(0, 0, 1);
    CTLXCurves other;
    other.GetLayers().SetCurrent(0);
    // The copy stands alone and is not entered in the other drawing's table.
    CBlockDef copy(other);
    copy.CopyFrom(source);
    EXPECT_EQ(std::string(copy.m_name), "Src");
    EXPECT_EQ(copy.m_eraseStamp, 2);
    EXPECT_EQ(std::string(copy.m_texts3[1]), "x");
    EXPECT_DOUBLE_EQ(copy.m_basePoint.y, 2.0);
    ASSERT_EQ(copy.GetCurves().GetCount(), 2);
    // The reference is copied by name; no definition called Other is added to the receiving
    // drawing here.
    EXPECT_EQ(std::string(copy.GetCurves().GetItem(1)->GetBlockName()), "Other");
    EXPECT_EQ(copy.GetAttributeDefs().GetCount(), 1);
    // The copy is independent of the source.
    source.GetCurves().RemoveAll();
    EXPECT_EQ(copy.GetCurves().GetCount(), 2);
}

} // namespace
