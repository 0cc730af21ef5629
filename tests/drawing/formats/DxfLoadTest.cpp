// Reading ASCII DXF files into a store: sections, tables, blocks, every
// entity kind with its groups, the mirror of entities seen from below, and
// how names become handles.

#include "DxfTestSupport.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A small drawing touching every section, used by several tests.
const char kSample[] =
    "999\ncomment\n"
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$LTSCALE\n40\n2.0\n9\n$DIMASZ\n40\n3.5\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n70\n2\n"
    "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n49\n-0.25\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n70\n2\n"
    "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nHidden\n70\n0\n62\n-5\n6\ndashed\n370\n35\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n70\n1\n"
    "0\nSTYLE\n2\nStandard\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\ntxt.shx\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nDIMSTYLE\n70\n1\n"
    "0\nDIMSTYLE\n2\nISO\n70\n0\n3\nmm\n5\nDOT\n6\nOPEN\n41\n2.5\n77\n1\n176\n3\n340\n11\n"
    "0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nSQUARE\n70\n0\n10\n1.0\n20\n2.0\n30\n0.0\n3\nSQUARE\n"
    "0\nLINE\n8\n0\n62\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n"
    "0\nENDBLK\n8\n0\n"
    "0\nBLOCK\n8\n0\n2\nEMPTY\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
    "0\nENDBLK\n8\n0\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nHidden\n62\n1\n6\nDASHED\n370\n50\n10\n0.0\n20\n0.0\n30\n0.0\n11\n10.0\n21\n5.0\n31\n0.0\n"
    "0\nINSERT\n8\n0\n2\nsquare\n10\n5.0\n20\n6.0\n30\n0.0\n50\n30.0\n"
    "0\nHATCH\n8\n0\n2\nSOLID\n10\n0.0\n"
    "0\nCIRCLE\n8\nNEW\n10\n1.0\n20\n2.0\n30\n0.0\n40\n3.0\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n0\nENDSEC\n"
    "0\nEOF\n";

// Swaps each occurrence of a piece of text, left to right, and returns the changed copy. The piece
// must not be empty: find would then match at every position and the loop would not end. A piece
// that does not occur leaves the text unchanged without any sign, so a test that edits kSample
// this way has to spell the piece exactly as it stands there.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. Otherwise replacing "\n" by "\r\n" would find
    // the new "\n" again and never finish.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(DxfLoad, ReadsEverySectionOfTheSample)
{
    auto loaded = LoadText(kSample);
    // On failure the first recorded message is printed, since the result alone does not tell what
    // stopped the load.
    ASSERT_EQ(loaded->result, 1) << (loaded->reporter.messages.empty() ? "" : loaded->reporter.messages[0].text.c_str());
    DxfStore* store = loaded->store.get();
    EXPECT_TRUE(loaded->reporter.messages.empty());
    EXPECT_DOUBLE_EQ(DxfGetLineTypeScale(store), 2.0);
    EXPECT_DOUBLE_EQ(DxfGetDimArrowSize(store), 3.5);
    // The counts match the records in the tables themselves, not the counts in their group 70.
    EXPECT_EQ(DxfGetTableCount(store, DXF_TABLE_LTYPE), 2);
    EXPECT_EQ(DxfGetTableCount(store, DXF_TABLE_LAYER), 3);  // "NEW" made for the circle
    EXPECT_EQ(DxfGetTableCount(store, DXF_TABLE_STYLE), 1);
    EXPECT_EQ(DxfGetTableCount(store, DXF_TABLE_DIMSTYLE), 1);
    EXPECT_EQ(DxfGetBlockCount(store), 2);
    const auto entities = Entities(store);
    // The ENTITIES section holds four records but three entities result: the HATCH is passed over
    // without a message or a failed load. That is why the circle stands at index 2, here and in
    // the later tests on the sample.
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0].header.kind, DXF_LINE);
    EXPECT_EQ(entities[1].header.kind, DXF_INSERT);
    EXPECT_EQ(entities[2].header.kind, DXF_CIRCLE);
}

// The sample sets $LTSCALE to 2.0 in its header, ahead of the tables. The dash of 0.5 is therefore
// stored as 1.0, the gap of -0.25 as -0.5 with its sign kept, and the pattern length of 0.75 as
// 1.5.
TEST(DxfLoad, LineTypeScaleMultipliesTheLineTypesReadAfterIt)
{
    auto loaded = LoadText(kSample);
    // Asked for in lower case although the file writes DASHED: names are found whatever their
    // case.
    const auto dashed = FindByName(loaded->store.get(), DXF_TABLE_LTYPE, "dashed");
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->lineType.elementCount, 2);
    EXPECT_DOUBLE_EQ(dashed->lineType.elements[0], 1.0);
    EXPECT_DOUBLE_EQ(dashed->lineType.elements[1], -0.5);
    EXPECT_DOUBLE_EQ(dashed->lineType.patternLength, 1.5);
    EXPECT_STREQ(dashed->lineType.description, "__ __");

    // Without the header variable the scale is 1.0 and the lengths stay as written.
    auto plain = LoadText(Replace(kSample, "9\n$LTSCALE\n40\n2.0\n", ""));
    EXPECT_DOUBLE_EQ(DxfGetLineTypeScale(plain->store.get()), 1.0);
    EXPECT_DOUBLE_EQ(FindByName(plain->store.get(), DXF_TABLE_LTYPE, "DASHED")->lineType.elements[0], 0.5);
}

TEST(DxfLoad, LayersTakeColourStateLineTypeAndWeight)
{
    auto loaded = LoadText(kSample);
    DxfStore* store = loaded->store.get();
    const auto hidden = FindByName(store, DXF_TABLE_LAYER, "HIDDEN");
    ASSERT_TRUE(hidden);
    // Group 62 holds -5. The sign switches the layer off and the size is the colour, so one group
    // fills both fields.
    EXPECT_EQ(hidden->layer.color, 5);
    EXPECT_EQ(hidden->layer.on, 0);
    EXPECT_EQ(hidden->layer.lineWeight, 35);
    // The layer names its line type as "dashed" while the table has "DASHED"; the reference still
    // becomes the handle of that record.
    EXPECT_EQ(hidden->layer.lineType, FindByName(store, DXF_TABLE_LTYPE, "DASHED")->head.handle);
    // No LAYER record defines NEW; only the circle names it. Such a layer is made on demand with
    // colour 7, switched on and with no line type (handle 0), and the entity gets its handle like
    // that of any other layer.
    const auto made = FindByName(store, DXF_TABLE_LAYER, "NEW");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->layer.color, 7);
    EXPECT_EQ(made->layer.on, 1);
    EXPECT_EQ(made->layer.lineType, 0u);
    EXPECT_EQ(Entities(store)[2].header.layer, made->head.handle);
}

TEST(DxfLoad, PlotFlagLeavesTheLayerOn)
{
    // Group 290 with 0 clears the plot field only. Whether the layer is on follows from the sign
    // of the colour, here a positive 3.
    auto loaded = LoadText(TablesFile(Table("LAYER", "0\nLAYER\n2\nNoPlot\n62\n3\n6\nCONTINUOUS\n290\n0\n")));
    ASSERT_EQ(loaded->result, 1);
    const auto layer = FindByName(loaded->store.get(), DXF_TABLE_LAYER, "NoPlot");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->layer.on, 1);
    EXPECT_EQ(layer->layer.plot, 0);
}

// A layer record without a name was kept, and a file saved from that store
// did not read back to the same file.
TEST(DxfLoad, ALayerRecordWithoutANameIsPassedOver)
{
    // The first record has a colour but no group 2, the second is complete. Passing over the first
    // must neither fail the load nor disturb the record behind it.
    auto loaded = LoadText(TablesFile(Table("LAYER", "0\nLAYER\n62\n3\n0\nLAYER\n2\nKept\n62\n3\n")));
    ASSERT_EQ(loaded->result, 1);
    EXPECT_EQ(DxfGetTableCount(loaded->store.get(), DXF_TABLE_LAYER), 1);
    EXPECT_TRUE(FindByName(loaded->store.get(), DXF_TABLE_LAYER, "Kept"));
}

TEST(DxfLoad, DimensionStylesNeedTheStandardTextStyle)
{
    auto loaded = LoadText(kSample);
    DxfStore* store = loaded->store.get();
    const auto iso = FindByName(store, DXF_TABLE_DIMSTYLE, "ISO");
    ASSERT_TRUE(iso);
    // The text style is stored as the handle of the style named Standard, which is why the style
    // table has to hold one.
    EXPECT_EQ(iso->dimStyle.textStyle, FindByName(store, DXF_TABLE_STYLE, "STANDARD")->head.handle);
    const DxfDimVariables& v = iso->dimStyle.values;
    // Values are looked up by their DXF group code: the index functions turn a code into a
    // position in the strings, reals or integers array.
    EXPECT_STREQ(v.strings[DxfDimStringIndex(3)], "mm");
    EXPECT_STREQ(v.strings[DxfDimStringIndex(5)], "");  // the arrow block of group 5 is not kept
    EXPECT_STREQ(v.strings[DxfDimStringIndex(6)], "OPEN");
    // The sample's record has no group 7, 143, 278 or 177, so the values expected for these are
    // the defaults of a dimension style: "CLOSEDFILLED", 25.4, '.' and -2.
    EXPECT_STREQ(v.strings[DxfDimStringIndex(7)], "CLOSEDFILLED");
    EXPECT_DOUBLE_EQ(v.reals[DxfDimRealIndex(41)], 2.5);
    EXPECT_DOUBLE_EQ(v.reals[DxfDimRealIndex(143)], 25.4);
    EXPECT_EQ(v.integers[DxfDimIntIndex(77)], 1);
    EXPECT_EQ(v.integers[DxfDimIntIndex(278)], '.');
    EXPECT_EQ(v.integers[DxfDimIntIndex(177)], -2);
    // Group 176 with its value 3 arrives in a field of its own, outside the three arrays.
    EXPECT_EQ(iso->dimStyle.dimLineColor, 3);

    // With the only text style renamed, the dimension style has nothing to refer to and is
    // dropped. The load still succeeds, so the missing style shows only in the count.
    auto noStandard = LoadText(Replace(kSample, "2\nStandard\n", "2\nOther\n"));
    ASSERT_EQ(noStandard->result, 1);
    EXPECT_EQ(DxfGetTableCount(noStandard->store.get(), DXF_TABLE_DIMSTYLE), 0);
}

TEST(DxfLoad, TextStylesKeepTheirFields)
{
    auto loaded = LoadText(kSample);
    const auto style = FindByName(loaded->store.get(), DXF_TABLE_STYLE, "standard");
    ASSERT_TRUE(style);
    EXPECT_STREQ(style->textStyle.fontFile, "txt.shx");
    // The height comes from group 42, not from group 40, which is 0.0 in the sample.
    EXPECT_DOUBLE_EQ(style->textStyle.lastHeight, 2.5);
    EXPECT_DOUBLE_EQ(style->textStyle.widthFactor, 1.0);
}

TEST(DxfLoad, BlocksHoldTheirEntities)
{
    auto loaded = LoadText(kSample);
    DxfStore* store = loaded->store.get();
    // The record serves as both question and answer: the name goes in, and DxfFindBlock fills the
    // other fields, the handle included. The assertion on its result must come before any of these
    // fields is read.
    DxfBlockRecord square{};
    DxfCopyName(square.name, "Square");
    ASSERT_NE(DxfFindBlock(store, DXF_BY_NAME, square), 0u);
    EXPECT_DOUBLE_EQ(square.basePoint.x, 1.0);
    EXPECT_DOUBLE_EQ(square.basePoint.y, 2.0);
    EXPECT_STREQ(square.secondName, "SQUARE");
    EXPECT_EQ(square.entities.count, 1u);
    const auto inside = Entities(store, square.handle);
    ASSERT_EQ(inside.size(), 1u);
    // An entity inside a block is marked with inBlock 1; the last check of this test expects 0 for
    // one that stands in the drawing itself.
    EXPECT_EQ(inside[0].header.inBlock, 1u);
    EXPECT_EQ(inside[0].header.color, 0);
    DxfBlockRecord empty{};
    // A block without entities is kept too, with a count of zero.
    DxfCopyName(empty.name, "EMPTY");
    ASSERT_NE(DxfFindBlock(store, DXF_BY_NAME, empty), 0u);
    EXPECT_EQ(empty.entities.count, 0u);
    const auto entities = Entities(store);
    // The INSERT writes the name as "square", and the block is found all the same.
    EXPECT_EQ(entities[1].data->insert.block, square.handle);
    // The INSERT has no group 41, and its scale then is 1.0 rather than 0.
    EXPECT_DOUBLE_EQ(entities[1].data->insert.xScale, 1.0);
    EXPECT_DOUBLE_EQ(entities[1].data->insert.rotation, 30.0);
    EXPECT_EQ(entities[0].header.inBlock, 0u);
}

// References name blocks however the BLOCKS section orders them: OUTER
// inserts INNER and draws a dimension by *D7, both defined after it.
const char kForwardReferences[] =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n2\nOUTER\n0\nINSERT\n2\nINNER\n10\n1\n20\n0\n"
    "0\nDIMENSION\n2\n*D7\n70\n0\n13\n0\n23\n0\n14\n5\n24\n0\n0\nENDBLK\n"
    "0\nBLOCK\n2\nINNER\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
    "0\nBLOCK\n2\n*D7\n0\nLINE\n10\n0\n20\n0\n11\n5\n21\n0\n0\nENDBLK\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nOUTER\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";

// Gives the handle of the block with this name. The rest of the filled record is dropped, so
// callers that need the base point or the entity count make the call themselves.
uint32_t BlockHandle(DxfStore* store, const char* name)
{
    DxfBlockRecord block{};
    DxfCopyName(block.name, name);
    return DxfFindBlock(store, DXF_BY_NAME, block);
}

TEST(DxfLoad, ReferencesFindBlocksDefinedAfterThem)
{
    auto loaded = LoadText(kForwardReferences);
    ASSERT_EQ(loaded->result, 1);
    DxfStore* store = loaded->store.get();
    // Three blocks are defined and three are counted, so a name used ahead of its definition
    // leaves no extra block behind.
    EXPECT_EQ(DxfGetBlockCount(store), 3);
    const auto inside = Entities(store, BlockHandle(store, "OUTER"));
    // This also guards the lookup of OUTER: handle 0 stands for the drawing itself, which holds
    // one entity here and not two.
    ASSERT_EQ(inside.size(), 2u);
    // The insert is read before INNER exists, so its handle can be set only once the later block
    // is known. The same holds for the dimension and *D7.
    EXPECT_EQ(inside[0].data->insert.block, BlockHandle(store, "INNER"));
    EXPECT_EQ(inside[1].data->dimension.block, BlockHandle(store, "*D7"));
    EXPECT_EQ(Entities(store)[0].data->insert.block, BlockHandle(store, "OUTER"));
}

TEST(DxfLoad, EntityHeadersTakeTheirGroups)
{
    auto loaded = LoadText(kSample);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    const DxfEntityHeader& line = entities[0].header;
    EXPECT_EQ(line.color, 1);
    EXPECT_EQ(line.lineWeight, 50);
    EXPECT_EQ(line.lineType, FindByName(store, DXF_TABLE_LTYPE, "DASHED")->head.handle);
    EXPECT_EQ(line.layer, FindByName(store, DXF_TABLE_LAYER, "Hidden")->head.handle);
    // The scale of a single entity defaults to 1.0; the header's $LTSCALE of 2.0 does not show up
    // here.
    EXPECT_DOUBLE_EQ(line.lineTypeScale, 1.0);
    EXPECT_DOUBLE_EQ(entities[0].data->line.end.x, 10.0);
    EXPECT_DOUBLE_EQ(entities[0].data->line.end.y, 5.0);
    // The circle has neither group 62 nor 370. It gets 256, the DXF value for a colour taken from
    // the layer, and a line weight of -1.
    EXPECT_EQ(entities[2].header.color, 256);
    EXPECT_EQ(entities[2].header.lineWeight, -1);
    EXPECT_DOUBLE_EQ(entities[2].data->circle.radius, 3.0);
}

// Two stores are compared by what they save: the same text written back means that nothing was
// read differently, without a check for each field.
TEST(DxfLoad, LineEndsOfEveryKindReadTheSame)
{
    const std::string lf = kSample;
    const std::string reference = SavedText(LoadText(lf)->store.get());
    // An empty reference would match other empty outputs, so the comparison below would prove
    // nothing.
    ASSERT_FALSE(reference.empty());
    for (const char* end : {"\r\n", "\r"}) {
        auto loaded = LoadText(Replace(lf, "\n", end));
        ASSERT_EQ(loaded->result, 1);
        // The second character names the failing case: it prints 10 for CR LF and 0, the end of
        // the string, for CR alone.
        EXPECT_EQ(SavedText(loaded->store.get()), reference) << "line end " << int(end[1]);
    }
}

// A group code may have blanks around it, but a section name may not. "ENTITIES " with a blank
// behind it counts as some other section and is skipped: the load returns 1 and the store stays
// empty.
TEST(DxfLoad, NamesOfSectionsCompareExactly)
{
    auto blankCode = LoadText(Replace(EntitiesFile("0\nPOINT\n10\n1\n20\n2\n"), "0\nSECTION", "  0\nSECTION"));
    ASSERT_EQ(blankCode->result, 1);
    EXPECT_EQ(Entities(blankCode->store.get()).size(), 1u);
    auto blankName = LoadText(Replace(EntitiesFile("0\nPOINT\n10\n1\n20\n2\n"), "ENTITIES\n", "ENTITIES \n"));
    ASSERT_EQ(blankName->result, 1);
    EXPECT_TRUE(Entities(blankName->store.get()).empty());
}

TEST(DxfLoad, AFileWithoutSectionsGivesAnEmptyStore)
{
    auto loaded = LoadText("0\nEOF\n");
    EXPECT_EQ(loaded->result, 1);
    // A store into which nothing was read already reports 15 as its last handle, not 0.
    EXPECT_EQ(DxfGetLastHandle(loaded->store.get()), 15u);
    // A file of zero bytes, without even an EOF record, also loads with success.
    auto empty = LoadText("");
    EXPECT_EQ(empty->result, 1);
}

// --- Entities -----------------------------------------------------------------

std::unique_ptr<LoadedDxf> LoadEntities(const std::string& entities)
{
    // The text passed in needs only the entity records; EntitiesFile puts the file around them.
    return LoadText(EntitiesFile(entities));
}

// Mirroring x turns the centre from 10 to -10 and an angle a into 180 - a. It also reverses the
// direction of the arc, so the ends change places: the new start is 180 - 90 = 90 and the new end
// 180 - 0 = 180. The extrusion is stored pointing up, because the coordinates now carry the
// mirror.
TEST(DxfLoad, ArcSeenFromBelowIsMirrored)
{
    auto loaded = LoadEntities("0\nARC\n8\n0\n10\n10.0\n20\n0.0\n40\n5.0\n50\n0.0\n51\n90.0\n210\n0\n220\n0\n230\n-1\n");
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 1u);
    const DxfArcRecord& arc = entities[0].data->arc;
    EXPECT_DOUBLE_EQ(arc.centre.x, -10.0);
    EXPECT_DOUBLE_EQ(arc.startAngle, 90.0);
    EXPECT_DOUBLE_EQ(arc.endAngle, 180.0);
    EXPECT_DOUBLE_EQ(entities[0].header.extrusion.z, 1.0);
}

struct MirrorCase {
    // Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
    // underscores here, and each name must be unique in the suite.
    const char* name;
    // Plain group code and value lines of one entity, put into a file by LoadEntities.
    std::string entity;
    double expectedX;  // of the entity's first point
};

// The kind in the header tells which member of the data belongs to the entity, so it has to be
// tested before the data is read. A kind without a case of its own is read as a line; a new kind
// in the table below needs a case here.
double FirstX(const StoredEntity& e)
{
    switch (e.header.kind) {
    case DXF_CIRCLE: return e.data->circle.centre.x;
    case DXF_ARC: return e.data->arc.centre.x;
    case DXF_TEXT: return e.data->text.insertion.x;
    case DXF_SOLID: return e.data->solid.corners[0].x;
    case DXF_INSERT: return e.data->insert.insertion.x;
    // LWPOLYLINE records arrive here too, since they are stored as the polyline kind. At least one
    // vertex must be present.
    case DXF_POLYLINE: return e.data->polyline.vertices[0].x;
    default: return e.data->line.start.x;
    }
}

class DxfMirror : public ::testing::TestWithParam<MirrorCase> {};

// Runs once for every row of the table below, each with a store of its own.
TEST_P(DxfMirror, FollowsTheSignOfTheExtrusion)
{
    auto loaded = LoadEntities(GetParam().entity);
    ASSERT_EQ(loaded->result, 1);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_DOUBLE_EQ(FirstX(entities[0]), GetParam().expectedX);
}

// Down means any z below zero, even -0.00000005, and then x changes its sign. The LINE row is the
// counterpart: its points are kept even with z = -1, so 9 stays 9.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DxfMirror,
    ::testing::Values(
        MirrorCase{"CircleDown", "0\nCIRCLE\n10\n4\n20\n1\n40\n1\n230\n-1\n", -4.0},
        // z = 0 is no downward extrusion: x stays (it used to become 0).
        MirrorCase{"CircleFlat", "0\nCIRCLE\n10\n4\n20\n1\n40\n1\n230\n0\n", 4.0},
        MirrorCase{"ArcFlat", "0\nARC\n10\n4\n20\n1\n40\n1\n50\n0\n51\n90\n230\n0\n", 4.0},
        MirrorCase{"TextDown", "0\nTEXT\n10\n3\n20\n1\n40\n1\n1\nA\n230\n-1\n", -3.0},
        MirrorCase{"SolidDown", "0\nSOLID\n10\n2\n20\n0\n11\n3\n21\n0\n12\n2\n22\n1\n13\n3\n23\n1\n230\n-1\n", -2.0},
        MirrorCase{"InsertBarelyDown", "0\nINSERT\n2\nX\n10\n6\n20\n0\n230\n-0.00000005\n", -6.0},
        MirrorCase{"LwPolylineDown", "0\nLWPOLYLINE\n90\n2\n10\n7\n20\n0\n10\n8\n20\n0\n230\n-1\n", -7.0},
        MirrorCase{"LineKeepsItsPoints", "0\nLINE\n10\n9\n20\n0\n11\n1\n21\n0\n230\n-1\n", 9.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfLoad, MirroredInsertTurnsTheOtherWay)
{
    auto loaded = LoadEntities("0\nINSERT\n2\nX\n10\n6\n20\n0\n41\n2\n50\n30\n230\n-1\n");
    // The entity is held in a local so that it lives as long as the reference taken from it. The
    // tests below do the same.
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfInsertRecord& insert = first.data->insert;
    // Both values have to change for the insert to look the same after the mirror: the x scale
    // goes from 2 to -2 and the rotation from 30 to -30.
    EXPECT_DOUBLE_EQ(insert.xScale, -2.0);
    EXPECT_DOUBLE_EQ(insert.rotation, -30.0);
    // The file defines no block X. The insert is kept all the same, marked with kDxfNoBlock, and
    // still carries the name it asked for.
    EXPECT_EQ(insert.block, kDxfNoBlock);
    EXPECT_STREQ(insert.blockName, "X");
}

TEST(DxfLoad, MirroredPolylineArcsBulgeTheOtherWay)
{
    auto loaded = LoadEntities("0\nLWPOLYLINE\n10\n0\n20\n0\n42\n0.5\n10\n1\n20\n0\n230\n-1\n");
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfPolylineRecord& p = first.data->polyline;
    // The record has no group 90 announcing a vertex count; the two points found are what counts.
    ASSERT_EQ(p.count, 2u);
    // The sign of a bulge tells to which side the arc bends, so it must change together with x.
    EXPECT_DOUBLE_EQ(p.vertices[0].bulge, -0.5);
    EXPECT_DOUBLE_EQ(p.vertices[1].x, -1.0);
}

TEST(DxfLoad, PolylineVerticesKeepFileOrderAndCarryOver)
{
    auto loaded = LoadEntities(
        "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n30\n2.5\n"
        "0\nVERTEX\n10\n1\n20\n2\n42\n0.25\n"
        "0\nVERTEX\n20\n5\n"  // x carries over from the vertex before
        "0\nVERTEX\n10\n9\n20\n9\n70\n16\n"   // a spline frame point
        "0\nVERTEX\n10\n7\n20\n8\n70\n144\n"
        "0\nVERTEX\n10\n6\n20\n6\n70\n128\n"  // a face record
        "0\nSEQEND\n8\n0\n"
        "0\nPOINT\n10\n1\n20\n1\n");
    ASSERT_EQ(loaded->result, 1);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 2u);
    const DxfPolylineRecord& p = entities[0].data->polyline;
    // Five VERTEX records leave three. Flag 16 alone and flag 128 alone are left out, but 144,
    // which is 128 + 16, is a vertex to keep. Testing for a single bit would therefore drop the
    // wrong ones.
    ASSERT_EQ(p.count, 3u);
    EXPECT_EQ(p.flags, 1);
    // The elevation comes from group 30 of the POLYLINE record itself, not from its vertices.
    EXPECT_DOUBLE_EQ(p.elevation, 2.5);
    EXPECT_DOUBLE_EQ(p.vertices[0].x, 1.0);
    EXPECT_DOUBLE_EQ(p.vertices[0].bulge, 0.25);
    EXPECT_DOUBLE_EQ(p.vertices[1].x, 1.0);
    EXPECT_DOUBLE_EQ(p.vertices[1].y, 5.0);
    EXPECT_DOUBLE_EQ(p.vertices[2].x, 7.0);
    // The SEQEND record closes the vertex list, and the POINT behind it has to come out as an
    // entity of its own.
    EXPECT_EQ(entities[1].header.kind, DXF_POINT);
}

TEST(DxfLoad, FaceCornersBecomeAClosedOutline)
{
    auto quad = LoadEntities("0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n0\n23\n1\n70\n3\n");
    const StoredEntity first = FirstEntity(quad->store.get());
    const DxfPolylineRecord& q = first.data->polyline;
    ASSERT_EQ(q.count, 4u);  // invisible edges keep every corner
    EXPECT_DOUBLE_EQ(q.vertices[3].y, 1.0);
    // Flag 1 closes the outline, so the edge from the last corner back to the first needs no
    // repeated vertex.
    EXPECT_EQ(q.flags, 1);
    // The fourth corner repeats the third at (1, 1), the DXF way of writing a triangle, and is
    // left out.
    auto triangle = LoadEntities("0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n1\n23\n1\n");
    EXPECT_EQ(Entities(triangle->store.get())[0].data->polyline.count, 3u);
}

TEST(DxfLoad, TextJustificationFromItsGroups)
{
    auto loaded = LoadEntities(
        "0\nTEXT\n10\n1\n20\n2\n40\n2.5\n1\nHello\n72\n1\n73\n2\n11\n3\n21\n4\n7\nnone\n"
        "0\nMTEXT\n10\n1\n20\n2\n40\n2.5\n71\n5\n3\nfirst \n1\nsecond\n");
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 2u);
    // The vertical part times 256 plus the horizontal part: 73 = 2 and 72 = 1 give 2 * 256 + 1 =
    // 513. An MTEXT has one number for both, and its 71 = 5, the middle centre, must lead to the
    // same value.
    EXPECT_EQ(entities[0].data->text.justification, 513);
    EXPECT_EQ(entities[1].data->text.justification, 513);
    EXPECT_STREQ(entities[0].data->text.text, "Hello");
    // The text names a style "none" that does not exist. That gives handle 0 and no failure.
    EXPECT_EQ(entities[0].data->text.style, 0u);
    EXPECT_DOUBLE_EQ(entities[0].data->text.second.y, 4.0);
    // The piece in group 3 comes before the one in group 1, and the blank at its end must survive,
    // or the words would run together.
    EXPECT_STREQ(entities[1].data->text.text, "first second");
    EXPECT_EQ(entities[1].header.kind, DXF_MTEXT);
}

TEST(DxfLoad, OlderTextsBecomeUtf8)
{
    // Without $ACADVER the text counts as an older one: the single byte B0, a degree sign, becomes
    // the two UTF-8 bytes C2 B0.
    auto old = LoadEntities("0\nTEXT\n10\n0\n20\n0\n40\n1\n1\n45\xB0\n");
    EXPECT_STREQ(Entities(old->store.get())[0].data->text.text, "45\xC2\xB0");
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n0\nENDSEC\n";
    // A file of version AC1032 holds UTF-8 already. Converting it again would turn C2 B0 into the
    // four bytes C3 82 C2 B0.
    auto recent = LoadText(header + EntitiesFile("0\nTEXT\n10\n0\n20\n0\n40\n1\n1\n45\xC2\xB0\n"));
    EXPECT_STREQ(Entities(recent->store.get())[0].data->text.text, "45\xC2\xB0");
}

TEST(DxfLoad, SplineListsStayPaired)
{
    auto loaded = LoadEntities(
        "0\nSPLINE\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n"
        "40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
        "10\n0\n20\n0\n30\n0\n41\n1.0\n"
        "10\n1\n20\n1\n30\n0\n41\n0.5\n"
        "10\n2\n20\n0\n30\n0\n41\n2.0\n"
        "12\n1\n22\n0\n32\n0\n");
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfSplineRecord& s = first.data->spline;
    ASSERT_EQ(s.controlCount, 3u);
    // Each weight follows its control point in the file, so both lists need the same length and
    // order. Point 1 at (1, 1) belongs to weight 0.5.
    ASSERT_EQ(s.weightCount, 3u);
    EXPECT_DOUBLE_EQ(s.controlPoints[1].y, 1.0);
    EXPECT_DOUBLE_EQ(s.weights[1], 0.5);
    EXPECT_DOUBLE_EQ(s.weights[2], 2.0);
    // Six knots fit the shape: three control points plus the degree of 2 plus 1.
    EXPECT_EQ(s.knotCount, 6u);
    EXPECT_EQ(s.degree, 2);
    // The record holds no tolerance group, so the default applies.
    EXPECT_DOUBLE_EQ(s.knotTolerance, kDxfSplineToleranceDefault);
    EXPECT_DOUBLE_EQ(s.startTangent.x, 1.0);
}

TEST(DxfLoad, LeaderArrowSizeIsTheLastExtendedReal)
{
    auto loaded = LoadEntities(
        "0\nLEADER\n72\n1\n10\n0\n20\n0\n10\n5\n20\n5\n1001\nACAD\n1000\nDSTYLE\n1040\n2.0\n1040\n4.5\n");
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfLeaderRecord& leader = first.data->leader;
    EXPECT_EQ(leader.count, 2u);
    EXPECT_EQ(leader.pathType, 1);
    // The extended data holds 2.0 and then 4.5 under the same code 1040; the later value wins.
    EXPECT_DOUBLE_EQ(leader.arrowSize, 4.5);
}

// Overrides stand in pairs: a 1070 with the number of the variable, then its value under a code
// fitting its type. So 1070/41 with 1040/3.5 sets real 41, and 1070/6 with 1000/DOT sets string 6.
// The unknown 9999 is skipped together with its value, or that value would be taken for the next
// variable's number.
TEST(DxfLoad, DimensionOverridesComeFromExtendedData)
{
    auto loaded = LoadEntities(
        "0\nDIMENSION\n2\n*D12\n3\nISO\n10\n0\n20\n0\n11\n5\n21\n1\n70\n32\n1\n<>\n13\n0\n23\n0\n14\n10\n24\n0\n"
        "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n41\n1040\n3.5\n1070\n77\n1070\n4.000000\n1070\n6\n1000\nDOT\n"
        "1070\n9999\n1070\n1\n1002\n}\n");
    ASSERT_EQ(loaded->result, 1);
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfDimensionRecord& d = first.data->dimension;
    const DxfDimOverrides& o = d.overrides;
    EXPECT_DOUBLE_EQ(o.values.reals[DxfDimRealIndex(41)], 3.5);
    // The present flags tell an overridden variable from one that merely has a value, which is why
    // 40 is expected as 0 further down.
    EXPECT_EQ(o.present[DxfDimOverrideIndex(41)], 1);
    // The value is written as 4.000000 although 1070 is a whole-number code, and still gives 4.
    EXPECT_EQ(o.values.integers[DxfDimIntIndex(77)], 4);
    EXPECT_STREQ(o.values.strings[DxfDimStringIndex(6)], "DOT");
    EXPECT_EQ(o.present[DxfDimOverrideIndex(40)], 0);
    EXPECT_EQ(d.type, 32);
    EXPECT_STREQ(d.blockName, "*D12");
    // No block *D12 is defined in the file. The handle is 0, while the name is kept as text.
    EXPECT_EQ(d.block, 0u);
    EXPECT_DOUBLE_EQ(d.defPoint2.x, 10.0);
    // The number in *D12 raises the store's counter for dimension block names to 12.
    EXPECT_EQ(DxfGetDimBlockCounter(loaded->store.get()), 12u);
}

// The sign decides, not whether the value differs from zero: 5 becomes 1 and -3 becomes 0. The 0
// for variable 281 is still an override, hence its present flag. The list is also accepted with
// "dstyle" in lower case and without braces.
TEST(DxfLoad, OverrideSwitchesAreOneOrZero)
{
    auto loaded = LoadEntities(
        "0\nDIMENSION\n2\n*D1\n70\n0\n1001\nACAD\n1000\ndstyle\n1070\n75\n1070\n5\n1070\n281\n1070\n-3\n");
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfDimOverrides& o = first.data->dimension.overrides;
    EXPECT_EQ(o.values.integers[DxfDimIntIndex(75)], 1);
    EXPECT_EQ(o.values.integers[DxfDimIntIndex(281)], 0);
    EXPECT_EQ(o.present[DxfDimOverrideIndex(281)], 1);
}

TEST(DxfLoad, NumbersIgnoreTheProcessLocale)
{
    // The locale has to be in force before the load starts. A parser that follows it, such as
    // strtod, would stop at the point and read 1.5 as 1.
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    auto loaded = LoadEntities("0\nCIRCLE\n10\n1.5\n20\n-2.25\n40\n0.125\n");
    ASSERT_EQ(loaded->result, 1);
    const StoredEntity first = FirstEntity(loaded->store.get());
    const DxfCircleRecord& c = first.data->circle;
    EXPECT_DOUBLE_EQ(c.centre.x, 1.5);
    EXPECT_DOUBLE_EQ(c.centre.y, -2.25);
    EXPECT_DOUBLE_EQ(c.radius, 0.125);
}

// Every written form of a number reads as the nearest double, the last bit
// and the sign of zero included: short decimals, long ones, exponents,
// signs, blanks, a point at either end, and lines ending CR LF or CR.
TEST(DxfLoad, NumbersReadAsTheirNearestDouble)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.1", 0.1},
        {"-0.000000", -0.0},
        {"123456789.012345", 123456789.012345},
        {"999999999999.999", 999999999999.999},
        {"1234567890.1234567", 1234567890.1234567},
        {"0.30000000000000004", 0.30000000000000004},
        {"1e3", 1e3},
        {"-2.5E-3", -2.5e-3},
        {"+5", 5.0},
        {" 7.25 ", 7.25},
        {"5.", 5.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"000012.500", 12.5},
    };
    // The whole table runs for each line end, because the end of a line also ends the number on
    // it.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string points;
        // One POINT per case, in table order, so that entity i belongs to case i in the checks
        // below.
        for (const auto& c : cases)
            points += DxfText({{0, "POINT"}, {10, c.text}, {20, "0"}}, end);
        auto loaded = LoadText(DxfText({{0, "SECTION"}, {2, "ENTITIES"}}, end) + points +
                               DxfText({{0, "ENDSEC"}, {0, "EOF"}}, end));
        ASSERT_EQ(loaded->result, 1);
        const auto entities = Entities(loaded->store.get());
        ASSERT_EQ(entities.size(), std::size(cases));
        for (size_t i = 0; i < entities.size(); ++i) {
            const double x = entities[i].data->point.point.x;
            // EXPECT_EQ demands the very same value; EXPECT_DOUBLE_EQ would let a difference of a
            // few last bits pass.
            EXPECT_EQ(x, cases[i].value) << cases[i].text;
            // 0.0 and -0.0 compare equal, so the sign needs a check of its own. It matters for the
            // case "-0.000000".
            EXPECT_EQ(std::signbit(x), std::signbit(cases[i].value)) << cases[i].text;
        }
    }
}

// Whole-number groups take the forms from_chars takes, with blanks and a
// '+' around them, and refuse a point, an exponent or a value out of range.
TEST(DxfLoad, WholeNumbersReadInEveryForm)
{
    const struct {
        const char* text;
        bool read;
        // The type sets the limits in the table: 32767 and -32768 are read, 32768 is refused.
        int16_t color;
    } cases[] = {
        {"7", true, 7},         {"-5", true, -5},          {"-0", true, 0},     {"007", true, 7},
        {"+3", true, 3},        {" 4 ", true, 4},          {"32767", true, 32767}, {"-32768", true, -32768},
        {"32768", false, 0},    {"5.", false, 0},          {"1.0", false, 0},   {"1e2", false, 0},
        {"-", false, 0},        {"", false, 0},
    };
    for (const auto& c : cases) {
        auto loaded = LoadEntities(std::string("0\nLINE\n62\n") + c.text + "\n10\n1\n");
        // A refused number fails the load as a whole; the entity is not merely passed over.
        ASSERT_EQ(loaded->result, c.read ? 1 : 0) << c.text;
        if (!c.read)
            continue;
        const auto entities = Entities(loaded->store.get());
        ASSERT_EQ(entities.size(), 1u) << c.text;
        EXPECT_EQ(entities[0].header.color, c.color) << c.text;
        // The group behind the colour must still read correctly, which shows that the reader went
        // on at the right line.
        EXPECT_EQ(entities[0].data->line.start.x, 1.0) << c.text;
    }
}

// Group codes of one to four digits are read where they stand, others (five
// digits, blanks, a sign) line by line: both read the same code.
TEST(DxfLoad, GroupCodesReadInEveryForm)
{
    // Seven spellings of the code 10: leading zeros up to five digits, a blank on either side, and
    // a plus sign.
    for (const char* code : {"10", "010", "0010", "00010", " 10", "10 ", "+10"}) {
        auto loaded = LoadEntities(std::string("0\nPOINT\n") + code + "\n2.5\n20\n1\n");
        ASSERT_EQ(loaded->result, 1) << code;
        const auto entities = Entities(loaded->store.get());
        ASSERT_EQ(entities.size(), 1u) << code;
        EXPECT_EQ(entities[0].data->point.point.x, 2.5) << code;
        EXPECT_EQ(entities[0].data->point.point.y, 1.0) << code;
    }
    for (const char* code : {"1071", "1072", "99999"}) {
        auto loaded = LoadEntities(std::string("0\nPOINT\n") + code + "\n2.5\n");
        // 1071 is an accepted code, and an unused one does no harm; 1072 and 99999 fail the load.
        // The std::string makes this a comparison of characters instead of pointers.
        EXPECT_EQ(loaded->result, code == std::string("1071") ? 1 : 0) << code;
    }
}

// Decimals of every length up to the longest kept short (15 digits, 12 of
// them whole), with and without sign, point, fraction and its end zeros,
// read as from_chars reads them, wherever they stand in the reading window.
TEST(DxfLoad, ShortDecimalsReadAsFromCharsReadsThem)
{
    // The fixed seed gives the same sequence on every run and platform, so a failing text can be
    // found again.
    std::mt19937 random(31);
    // With zerosToEnd the second half of the digits is zeros: a count of 5 gives two random digits
    // and then 000. A count of 1 gives a single 0.
    const auto digitsOf = [&](int count, bool zerosToEnd) {
        std::string digits;
        for (int i = 0; i < count; ++i)
            digits += zerosToEnd && i >= count / 2 ? '0' : static_cast<char>('0' + random() % 10);
        return digits;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 40000; ++i) {
        const int whole = static_cast<int>(random() % 13);
        // Keeps the total at 15 digits or fewer: with 12 whole digits the fraction has 0 to 3,
        // with none it has 0 to 15.
        const int fraction = static_cast<int>(random() % (16 - whole));
        std::string text = random() % 4 == 0 ? "-" : "";
        text += digitsOf(whole, false);
        // A fraction needs its point. Without a fraction half the texts get one anyway, which
        // covers forms such as "12.".
        if (fraction > 0 || random() % 2 == 0)
            text += '.';
        text += digitsOf(fraction, random() % 3 == 0);
        // Without any digit the text would be empty or just a sign or point, which is no number.
        // Fewer than 40000 texts may therefore remain, and the entity count is compared with the
        // list.
        if (whole + fraction > 0)
            texts.push_back(text);
    }
    std::string points;
    for (const std::string& text : texts)
        points += DxfText({{0, "POINT"}, {10, text.c_str()}, {20, "0"}});
    auto loaded = LoadText(DxfText({{0, "SECTION"}, {2, "ENTITIES"}}) + points + DxfText({{0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_EQ(loaded->result, 1);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        double expected = 0.0;
        const std::string& text = texts[i];
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const double x = entities[i].data->point.point.x;
        // Comparing the bits catches a difference in the last place and also tells -0.0 from 0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(expected)) << text;
    }
}

// The 0 group behind an entity without groups both ends that entity and starts the next one, so it
// must be neither lost nor taken twice. The unknown WHATEVER is skipped, and three entities remain
// out of four records.
TEST(DxfLoad, EntitiesWithoutGroupsAreReadOnce)
{
    auto loaded = LoadEntities("0\nLINE\n0\nPOINT\n0\nWHATEVER\n0\nPOINT\n10\n1\n");
    ASSERT_EQ(loaded->result, 1);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0].header.kind, DXF_LINE);
    EXPECT_EQ(entities[2].data->point.point.x, 1.0);
}

TEST(DxfLoad, IntoABlockOfTheStore)
{
    DxfStorePtr store = NewStore();
    DxfBlockRecord block{};
    DxfCopyName(block.name, "target");
    const uint32_t handle = DxfAddBlock(store.get(), block);
    TestFolder folder;
    WriteBytes(folder / "b.dxf", EntitiesFile("0\nPOINT\n10\n1\n20\n1\n"));
    // The second argument says where the file's entities go: the handle of a block, or 0 for the
    // drawing itself. The counts below check that nothing lands in the drawing.
    ASSERT_EQ(DxfLoadFile(store.get(), handle, (folder / "b.dxf").c_str(), false), 1);
    EXPECT_EQ(DxfGetEntityCount(store.get(), handle), 1u);
    EXPECT_EQ(DxfGetEntityCount(store.get(), 0), 0u);
}

TEST(DxfLoad, LayerWithAMissingLineTypeAsks)
{
    const std::string file = TablesFile(Table("LAYER", "0\nLAYER\n2\nA\n62\n1\n6\nNOSUCH\n"));
    TestFolder folder;
    WriteBytes(folder / "a.dxf", file);
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        DxfStorePtr store = NewStore();
        CRecordingReporter reporter;
        // The answer has to be queued, and the reporter put in place by the scope, before the load
        // asks its question.
        reporter.answers.push_back(answer);
        CScopedReporter scope(reporter);
        const int result = DxfLoadFile(store.get(), 0, (folder / "a.dxf").c_str(), false);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, CString("DXF: LineType 'NOSUCH' not found.\n\nContinue?"));
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);
        if (answer == Answer::Yes) {
            EXPECT_EQ(result, 1);
            const auto layer = FindByName(store.get(), DXF_TABLE_LAYER, "A");
            ASSERT_TRUE(layer);
            // After Yes the layer refers to Continuous in place of the missing name, and that line
            // type is then present in the store.
            EXPECT_EQ(layer->layer.lineType, FindByName(store.get(), DXF_TABLE_LTYPE, "Continuous")->head.handle);
        } else {
            EXPECT_EQ(result, 0);
            // After No the load ends with 0 and leaves no line type behind.
            EXPECT_EQ(DxfGetTableCount(store.get(), DXF_TABLE_LTYPE), 0);
        }
    }
}

// One answer serves every layer of the file whose line type is missing.
TEST(DxfLoad, MissingLineTypesAskOnceForAllLayers)
{
    const std::string file = TablesFile(Table("LAYER", "0\nLAYER\n2\nA\n6\nNOSUCH\n0\nLAYER\n2\nB\n6\nOTHER\n"
                                                       "0\nLAYER\n2\nC\n6\nNOSUCH\n"));
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        CRecordingReporter reporter;
        // Three answers are queued, one for each layer, though one should be used. A repeated
        // question would then show up as an extra message.
        reporter.answers.assign(3, answer);
        auto loaded = std::make_unique<LoadedDxf>();
        TestFolder folder;
        WriteBytes(folder / "a.dxf", file);
        CScopedReporter scope(reporter);
        const int result = DxfLoadFile(loaded->store.get(), 0, (folder / "a.dxf").c_str(), false);
        ASSERT_EQ(reporter.messages.size(), 1u);
        // The question names the first missing line type; OTHER, met later, is covered by the same
        // answer.
        EXPECT_EQ(reporter.messages[0].text, CString("DXF: LineType 'NOSUCH' not found.\n\nContinue?"));
        EXPECT_EQ(result, answer == Answer::Yes ? 1 : 0);
        if (answer == Answer::No)
            continue;
        for (const char* name : {"A", "B", "C"})
            EXPECT_EQ(FindByName(loaded->store.get(), DXF_TABLE_LAYER, name)->layer.lineType,
                      FindByName(loaded->store.get(), DXF_TABLE_LTYPE, "Continuous")->head.handle);
    }
}

TEST(DxfLoad, ReportsProgressFromNoneToAll)
{
    TestFolder folder;
    std::string entities;
    // Enough points for at least one report between the first and the last.
    for (int i = 0; i < 2000; ++i)
        entities += "0\nPOINT\n10\n" + std::to_string(i) + "\n20\n0\n";
    WriteBytes(folder / "p.dxf", EntitiesFile(entities));
    DxfStorePtr store = NewStore();
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    ASSERT_EQ(DxfLoadFile(store.get(), 0, (folder / "p.dxf").c_str(), true), 1);
    ASSERT_GE(reporter.progress.size(), 3u);
    EXPECT_EQ(reporter.progress.front().first, 0);
    EXPECT_EQ(reporter.progress.back().first, 100);
    // The loop leaves out the last report, so 100 may come twice at the end. All earlier
    // percentages must rise strictly.
    for (size_t i = 1; i + 1 < reporter.progress.size(); ++i)
        EXPECT_GT(reporter.progress[i].first, reporter.progress[i - 1].first);
}

}  // namespace

namespace {

// A reporter refusing to go on is a stop asked by the user: the store keeps
// nothing and no error is shown.
TEST(DxfLoad, ProgressAskedToStopEndsTheLoadWithNothingKept)
{
    std::string lines;
    for (int i = 0; i < 500; ++i)
        lines += DxfText({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, std::to_string(i)}, {21, "1"}});
    TestFolder folder;
    const std::string path = folder / "lines.dxf";
    WriteBytes(path, EntitiesFile(lines));
    DxfStorePtr store = NewStore();
    CRecordingReporter reporter;
    reporter.keepGoing = false;
    CScopedReporter scope(reporter);
    // A stop returns 0 just as a failed load does; what sets it apart is that no message was
    // recorded.
    EXPECT_EQ(DxfLoadFile(store.get(), 0, path.c_str(), true), 0);
    EXPECT_EQ(DxfGetEntityCount(store.get(), 0), 0u);
    EXPECT_TRUE(reporter.messages.empty());
    // The reporter refuses from the start, yet at least two reports are expected. The last one has
    // to lie below 100, which shows that the load did not run to its end.
    ASSERT_GE(reporter.progress.size(), 2u);
    EXPECT_LT(reporter.progress.back().first, 100);
}

}  // namespace
