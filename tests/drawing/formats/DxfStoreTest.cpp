// The DXF drawing store: handles, tables with their capacities and
// references, walks and finds, blocks, entity lists and rollback.

#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills in the name alone and leaves the rest zero. That is enough for line types and text styles;
// layers and dimension styles also need the handle of an existing record before the store takes
// them.
DxfTableRecord NamedRecord(const char* name)
{
    DxfTableRecord record{};
    DxfCopyName(record.head.name, name);
    return record;
}

uint32_t AddLineType(DxfStore* store, const char* name)
{
    return DxfAddTableEntry(store, DXF_TABLE_LTYPE, NamedRecord(name));
}

uint32_t AddLayer(DxfStore* store, const char* name, uint32_t lineType)
{
    DxfTableRecord record = NamedRecord(name);
    record.layer.lineType = lineType;
    return DxfAddTableEntry(store, DXF_TABLE_LAYER, record);
}

// Block 0 stands for the ENTITIES section. The line is vertical, from (x, 0) to (x, 1), so that x
// alone tells the tests which record they have read back.
uint32_t AddLine(DxfStore* store, uint32_t block, double x)
{
    DxfEntityHeader header{};
    header.kind = DXF_LINE;
    DxfEntityData data{};
    data.line = {{x, 0.0, 0.0}, {x, 1.0, 0.0}};
    return DxfAddEntity(store, block, header, data);
}

DxfBlockRecord Block(const char* name)
{
    DxfBlockRecord block{};
    DxfCopyName(block.name, name);
    return block;
}

// One counter serves table entries, blocks and entities. It starts at 15, so the first record gets
// 16, and the block and the line that follow get 17 and 18 although they are of different sorts.
TEST(DxfStore, HandlesStartAtSixteenAndAreShared)
{
    DxfStorePtr store = NewStore();
    EXPECT_EQ(AddLineType(store.get(), "Continuous"), 16u);
    EXPECT_EQ(DxfAddBlock(store.get(), Block("B")), 17u);
    EXPECT_EQ(AddLine(store.get(), 0, 0.0), 18u);
    EXPECT_EQ(DxfGetLastHandle(store.get()), 18u);
}

TEST(DxfStore, NamesAreUniqueWithoutRegardToCase)
{
    DxfStorePtr store = NewStore();
    const uint32_t lineType = AddLineType(store.get(), "Continuous");
    EXPECT_NE(AddLayer(store.get(), "Walls", lineType), 0u);
    EXPECT_EQ(AddLayer(store.get(), "WALLS", lineType), 0u);
    EXPECT_NE(DxfAddBlock(store.get(), Block("door")), 0u);
    EXPECT_EQ(DxfAddBlock(store.get(), Block("DOOR")), 0u);
    EXPECT_EQ(DxfGetTableCount(store.get(), DXF_TABLE_LAYER), 1);
}

struct CapacityCase {
    int type;
    int capacity;
};

class DxfTableCapacity : public ::testing::TestWithParam<CapacityCase> {};

// Fills a table to its last slot and expects the next add to return 0 with the count unchanged.
// The records carry valid references, so that a refusal can only come from the full table.
TEST_P(DxfTableCapacity, RefusesTheRecordPastTheTable)
{
    DxfStorePtr store = NewStore();
    const uint32_t lineType = AddLineType(store.get(), "ltype-base");
    const uint32_t textStyle = DxfAddTableEntry(store.get(), DXF_TABLE_STYLE, NamedRecord("style-base"));
    const auto add = [&](int i) {
        DxfTableRecord record = NamedRecord(("n" + std::to_string(i)).c_str());
        record.layer.lineType = lineType;
        if (GetParam().type == DXF_TABLE_DIMSTYLE)
            record.dimStyle.textStyle = textStyle;
        return DxfAddTableEntry(store.get(), GetParam().type, record);
    };
    // The base records may already sit in the table under test. Layers start at 0 and take 128
    // adds; line types start at 1, for "ltype-base", and take 127. Starting at 0 in both cases
    // would hit the limit one add too early.
    const int already = DxfGetTableCount(store.get(), GetParam().type);
    for (int i = already; i < GetParam().capacity; ++i)
        ASSERT_NE(add(i), 0u) << i;
    EXPECT_EQ(add(GetParam().capacity), 0u);
    EXPECT_EQ(DxfGetTableCount(store.get(), GetParam().type), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Tables, DxfTableCapacity,
                         ::testing::Values(CapacityCase{DXF_TABLE_LAYER, 128}, CapacityCase{DXF_TABLE_LTYPE, 128},
                                           CapacityCase{DXF_TABLE_STYLE, 128},
                                           CapacityCase{DXF_TABLE_DIMSTYLE, 64}));

TEST(DxfStore, RefusesTheBlockPastTheTable)
{
    DxfStorePtr store = NewStore();
    for (int i = 0; i < kDxfMaxBlocks; ++i)
        ASSERT_NE(DxfAddBlock(store.get(), Block(("b" + std::to_string(i)).c_str())), 0u);
    EXPECT_EQ(DxfAddBlock(store.get(), Block("one more")), 0u);
}

// A layer must name an existing line type and a dimension style an existing text style; 999 is
// neither. Type 3 is no table of the store.
TEST(DxfStore, RefusesRecordsNamingMissingRecords)
{
    DxfStorePtr store = NewStore();
    EXPECT_EQ(AddLayer(store.get(), "L", 999), 0u);
    DxfTableRecord dimStyle = NamedRecord("D");
    dimStyle.dimStyle.textStyle = 999;
    EXPECT_EQ(DxfAddTableEntry(store.get(), DXF_TABLE_DIMSTYLE, dimStyle), 0u);
    EXPECT_EQ(DxfAddTableEntry(store.get(), 3, NamedRecord("X")), 0u);
    // The refused adds use up no handle: the counter still stands at 15, its value in a new store.
    EXPECT_EQ(DxfGetLastHandle(store.get()), 15u);
}

TEST(DxfStore, TableWalkStepsBothWays)
{
    DxfStorePtr store = NewStore();
    for (const char* name : {"a", "b", "c"})
        AddLineType(store.get(), name);
    DxfTableRecord record{};
    // No walk has started yet, so there is no entry to step back from and the result is 0.
    EXPECT_EQ(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_PREVIOUS, record), 0u);
    ASSERT_NE(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_LAST, record), 0u);
    EXPECT_STREQ(record.head.name, "c");
    ASSERT_NE(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_PREVIOUS, record), 0u);
    EXPECT_STREQ(record.head.name, "b");
    ASSERT_NE(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_PREVIOUS, record), 0u);
    EXPECT_STREQ(record.head.name, "a");
    EXPECT_EQ(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_PREVIOUS, record), 0u);
    // A search leaves the walk where it was.
    DxfTableRecord search = NamedRecord("C");
    EXPECT_NE(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_BY_NAME, search), 0u);
    // This proves two things. The failed step before "a" left the walk on "a", and the search for
    // "C" did not move it to "c"; otherwise the next entry would not be "b".
    ASSERT_NE(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_NEXT, record), 0u);
    EXPECT_STREQ(record.head.name, "b");
    EXPECT_NE(DxfFindTableEntry(store.get(), DXF_TABLE_LTYPE, DXF_FIRST, record), 0u);
    // Type 0 means all tables. It works for searches by name or handle, as the next test shows,
    // but a walk needs one table.
    EXPECT_EQ(DxfFindTableEntry(store.get(), 0, DXF_FIRST, record), 0u);
}

// Names are unique within a table only, so a layer and a dimension style can both be called
// "shared". The dimension style wins although the layer was added before it, and the last argument
// receives the table where the match was found.
TEST(DxfStore, SearchOfAllTablesFindsTheDimensionStyleFirst)
{
    DxfStorePtr store = NewStore();
    const uint32_t lineType = AddLineType(store.get(), "Continuous");
    const uint32_t textStyle = DxfAddTableEntry(store.get(), DXF_TABLE_STYLE, NamedRecord("Standard"));
    AddLayer(store.get(), "Shared", lineType);
    DxfTableRecord dimStyle = NamedRecord("shared");
    dimStyle.dimStyle.textStyle = textStyle;
    const uint32_t dimHandle = DxfAddTableEntry(store.get(), DXF_TABLE_DIMSTYLE, dimStyle);
    DxfTableRecord search = NamedRecord("SHARED");
    int type = 0;
    EXPECT_EQ(DxfFindTableEntry(store.get(), 0, DXF_BY_NAME, search, &type), dimHandle);
    EXPECT_EQ(type, DXF_TABLE_DIMSTYLE);
    DxfTableRecord byHandle{};
    byHandle.head.handle = lineType;
    EXPECT_EQ(DxfFindTableEntry(store.get(), 0, DXF_BY_HANDLE, byHandle, &type), lineType);
    EXPECT_EQ(type, DXF_TABLE_LTYPE);
}

TEST(DxfStore, EntityWalkGoesForwardOnly)
{
    DxfStorePtr store = NewStore();
    DxfEntityHeader header{};
    DxfEntityData data{};
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_FIRST), 0u);
    const uint32_t first = AddLine(store.get(), 0, 1.0);
    const uint32_t second = AddLine(store.get(), 0, 2.0);
    const uint32_t third = AddLine(store.get(), 0, 3.0);
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_FIRST), first);
    // Entities cannot be walked backwards. The refused step returns 0 and leaves the walk on the
    // first entity, so the NEXT below still gives the second.
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_PREVIOUS), 0u);
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_NEXT), second);
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_LAST), third);
    EXPECT_DOUBLE_EQ(data.line.start.x, 3.0);
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_NEXT), 0u);
    header.handle = second;
    // Unlike a search in the tables, finding an entity by its handle moves the walk: the NEXT that
    // follows continues from the second entity to the third.
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_BY_HANDLE), second);
    EXPECT_DOUBLE_EQ(data.line.start.x, 2.0);
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, &header, &data, DXF_NEXT), third);
    // A null header is refused, and so is an unknown block name. A null block name is valid and
    // stands for the ENTITIES section.
    EXPECT_EQ(DxfFindEntity(store.get(), nullptr, nullptr, &data, DXF_FIRST), 0u);
    EXPECT_EQ(DxfFindEntity(store.get(), "no such block", &header, &data, DXF_FIRST), 0u);
}

// Stores of many megabytes one after another, the second rolled back to
// half and filled again: each reads back its own records only, whatever
// memory the one before let go.
TEST(DxfStore, StoresAfterLargerOnesHoldOnlyTheirOwnRecords)
{
    constexpr int kLines = 150000;  // above 20 MB of records
    {
        // The inner scope destroys this store before the second is created, so its memory can be
        // handed out again. Its x values are all negative, and a stale record would differ from
        // the expected i, which is 0 or more.
        DxfStorePtr first = NewStore();
        for (int i = 0; i < kLines; ++i)
            AddLine(first.get(), 0, -1.0 - i);
    }
    DxfStorePtr second = NewStore();
    for (int i = 0; i < kLines / 2; ++i)
        AddLine(second.get(), 0, i);
    // The savepoint is taken after 75000 lines. The next 75000, with x = -5, must vanish in the
    // rollback and be replaced by lines whose x continues at 75000.
    const DxfStoreSavepoint half = DxfStoreSave(second.get(), 0);
    for (int i = kLines / 2; i < kLines; ++i)
        AddLine(second.get(), 0, -5.0);
    DxfStoreRollback(second.get(), half);
    for (int i = kLines / 2; i < kLines; ++i)
        AddLine(second.get(), 0, i);
    const auto entities = Entities(second.get());
    ASSERT_EQ(entities.size(), static_cast<size_t>(kLines));
    for (int i = 0; i < kLines; ++i) {
        ASSERT_EQ(entities[i].data->line.start.x, i);
        ASSERT_EQ(entities[i].data->line.end.y, 1.0);
    }
}

TEST(DxfStore, RecordsLinkToTheirNeighbours)
{
    DxfStorePtr store = NewStore();
    AddLine(store.get(), 0, 1.0);
    AddLine(store.get(), 0, 2.0);
    const auto entities = Entities(store.get());
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].header.previousRecord, 0u);
    EXPECT_EQ(entities[1].header.previousRecord, 0u);  // the first record lies at offset 0
    // A record takes the header plus the data of its own kind, not the size of the whole
    // DxfEntityData. The records lie end to end, so the second one ends at exactly twice the end
    // of the first.
    EXPECT_EQ(entities[0].header.end, sizeof(DxfEntityHeader) + sizeof(DxfLineRecord));
    EXPECT_EQ(entities[1].header.end, 2 * entities[0].header.end);
}

TEST(DxfStore, TextsKeepTheirWholeString)
{
    DxfStorePtr store = NewStore();
    DxfEntityHeader header{};
    header.kind = DXF_TEXT;
    auto data = std::make_unique<DxfEntityData>();
    std::memset(data.get(), 0, sizeof *data);
    // The longest text that fits: kDxfTextSize - 1 characters and the terminating null.
    const std::string text(kDxfTextSize - 1, 'x');
    DxfCopyName(data->text.text, text.c_str());
    data->text.height = 2.5;
    ASSERT_NE(DxfAddEntity(store.get(), 0, header, *data), 0u);
    const auto entities = Entities(store.get());
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(std::string(entities[0].data->text.text), text);
    EXPECT_DOUBLE_EQ(entities[0].data->text.height, 2.5);
}

TEST(DxfStore, ArraysAreCopiedIntoTheStore)
{
    DxfStorePtr store = NewStore();
    std::vector<DxfVertex> vertices = {{0, 0, 0, 0.5}, {1, 0, 0, 0}, {1, 1, 0, 0}};
    DxfEntityHeader header{};
    header.kind = DXF_POLYLINE;
    DxfEntityData data{};
    data.polyline = {vertices.data(), 3, 1, 0.0};
    ASSERT_NE(DxfAddEntity(store.get(), 0, header, data), 0u);
    // Overwrites the caller's vertices in place; three elements fit the capacity the vector
    // already has. Had the store kept the pointer, the checks below would read 9 instead of the
    // bulge 0.5 and the y of 1.0.
    vertices.assign(3, DxfVertex{9, 9, 9, 9});
    const auto entities = Entities(store.get());
    ASSERT_EQ(entities[0].data->polyline.count, 3u);
    EXPECT_NE(entities[0].data->polyline.vertices, vertices.data());
    EXPECT_DOUBLE_EQ(entities[0].data->polyline.vertices[0].bulge, 0.5);
    EXPECT_DOUBLE_EQ(entities[0].data->polyline.vertices[2].y, 1.0);
}

TEST(DxfStore, RefusesUnknownKindsAndBlocks)
{
    DxfStorePtr store = NewStore();
    DxfEntityHeader header{};
    header.kind = 4;
    DxfEntityData data{};
    EXPECT_EQ(DxfAddEntity(store.get(), 0, header, data), 0u);
    EXPECT_EQ(AddLine(store.get(), 12345, 0.0), 0u);
    EXPECT_EQ(DxfGetLastHandle(store.get()), 15u);
}

// A dimension whose block handle is 0 gets a new block of its own, named "*D1", "*D2" and so on,
// provided it names a dimension style. The stored record then holds the handle of that block,
// while the caller's data still says 0, which is why the same data can be added twice.
TEST(DxfStore, DimensionsWithoutBlockGetNumberedEmptyBlocks)
{
    DxfStorePtr store = NewStore();
    const uint32_t textStyle = DxfAddTableEntry(store.get(), DXF_TABLE_STYLE, NamedRecord("Standard"));
    DxfTableRecord style = NamedRecord("ISO");
    style.dimStyle.textStyle = textStyle;
    const uint32_t dimStyle = DxfAddTableEntry(store.get(), DXF_TABLE_DIMSTYLE, style);
    DxfEntityHeader header{};
    header.kind = DXF_DIMENSION;
    auto data = std::make_unique<DxfEntityData>();
    std::memset(data.get(), 0, sizeof *data);
    data->dimension.dimStyle = dimStyle;
    const uint32_t first = DxfAddEntity(store.get(), 0, header, *data);
    const uint32_t second = DxfAddEntity(store.get(), 0, header, *data);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_GE(DxfBlockIndexByName(store.get(), "*D1"), 0);
    EXPECT_GE(DxfBlockIndexByName(store.get(), "*D2"), 0);
    const auto entities = Entities(store.get());
    DxfBlockRecord block{};
    block.handle = entities[1].data->dimension.block;
    ASSERT_NE(DxfFindBlock(store.get(), DXF_BY_HANDLE, block), 0u);
    EXPECT_STREQ(block.name, "*D2");
    // Flag 1 marks an anonymous block, one made by the program and not named by the user.
    EXPECT_EQ(block.flags, 1);
    EXPECT_EQ(block.entities.count, 0u);
    // Without a style no block is made.
    data->dimension.dimStyle = 0;
    // The block count of 2 below is the number from the two earlier dimensions, so this one added
    // none.
    DxfAddEntity(store.get(), 0, header, *data);
    EXPECT_EQ(DxfGetBlockCount(store.get()), 2);
}

TEST(DxfStore, BlockFindsMoveTheBlockCursor)
{
    DxfStorePtr store = NewStore();
    for (const char* name : {"A", "B", "C"})
        DxfAddBlock(store.get(), Block(name));
    DxfBlockRecord block{};
    ASSERT_NE(DxfFindBlock(store.get(), DXF_FIRST, block), 0u);
    DxfBlockRecord search = Block("c");
    // Finding a block by name moves the block walk, which a search in the tables does not do. From
    // "C", the last block, NEXT gives nothing and PREVIOUS gives "B"; had the walk stayed on "A",
    // NEXT would have given "B".
    ASSERT_NE(DxfFindBlock(store.get(), DXF_BY_NAME, search), 0u);
    EXPECT_EQ(DxfFindBlock(store.get(), DXF_NEXT, block), 0u);
    ASSERT_NE(DxfFindBlock(store.get(), DXF_PREVIOUS, block), 0u);
    EXPECT_STREQ(block.name, "B");
}

TEST(DxfStore, BlockListsAreSeparate)
{
    DxfStorePtr store = NewStore();
    const uint32_t block = DxfAddBlock(store.get(), Block("B"));
    AddLine(store.get(), block, 5.0);
    AddLine(store.get(), 0, 1.0);
    EXPECT_EQ(DxfGetEntityCount(store.get(), block), 1u);
    EXPECT_EQ(DxfGetEntityCount(store.get(), 0), 1u);
    DxfEntityHeader header{};
    DxfEntityData data{};
    // Entities of a block are reached through its name, again without regard to case: "b" finds
    // the list of "B".
    ASSERT_NE(DxfFindEntity(store.get(), "b", &header, &data, DXF_FIRST), 0u);
    EXPECT_DOUBLE_EQ(data.line.start.x, 5.0);
}

TEST(DxfStore, RollbackRemovesWhatCameAfterTheSavepoint)
{
    DxfStorePtr store = NewStore();
    const uint32_t lineType = AddLineType(store.get(), "Continuous");
    const uint32_t block = DxfAddBlock(store.get(), Block("kept"));
    AddLine(store.get(), 0, 1.0);
    DxfSetLineTypeScale(store.get(), 1.0);
    // The savepoint also covers the entity list of the block passed in, here "kept", next to the
    // ENTITIES section. Lines added to either list afterwards are dropped.
    const DxfStoreSavepoint point = DxfStoreSave(store.get(), block);
    AddLayer(store.get(), "gone", lineType);
    DxfAddBlock(store.get(), Block("gone"));
    AddLine(store.get(), 0, 2.0);
    AddLine(store.get(), block, 3.0);
    DxfSetLineTypeScale(store.get(), 4.0);
    DxfStoreRollback(store.get(), point);
    EXPECT_EQ(DxfGetTableCount(store.get(), DXF_TABLE_LAYER), 0);
    EXPECT_EQ(DxfGetBlockCount(store.get()), 1);
    EXPECT_EQ(DxfGetEntityCount(store.get(), 0), 1u);
    EXPECT_EQ(DxfGetEntityCount(store.get(), block), 0u);
    EXPECT_DOUBLE_EQ(DxfGetLineTypeScale(store.get()), 1.0);
    EXPECT_EQ(DxfGetLastHandle(store.get()), point.lastHandle);
    // Handles are rolled back too and given out again. The line type, block and line took 16, 17
    // and 18, so the savepoint holds 18 and the new line gets 19, a number the removed layer had
    // before.
    EXPECT_EQ(AddLine(store.get(), 0, 5.0), point.lastHandle + 1);
}

TEST(DxfStore, CopiedNamesStayWithinTheirFieldAndUtf8)
{
    char name[8];
    // A field of 8 bytes holds 7 characters and the terminating null.
    DxfCopyName(name, "abcdefghij");
    EXPECT_STREQ(name, "abcdefg");
    // The first accented letter fills bytes 5 and 6. One byte is still free before the null, but
    // half a letter would be broken UTF-8, so the second is dropped whole.
    DxfCopyName(name, "abcd\xC3\xA9\xC3\xA9");  // two 2-byte letters: the second does not fit
    EXPECT_STREQ(name, "abcd\xC3\xA9");
    // A null source leaves the field as it was instead of emptying it.
    DxfCopyName(name, nullptr);
    EXPECT_STREQ(name, "abcd\xC3\xA9");
}

}  // namespace
