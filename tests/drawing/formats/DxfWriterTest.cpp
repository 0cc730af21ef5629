// Writing a store as an ASCII DXF file: the exact pairs of each entity and
// table entry, numbers independent of the locale, the state machine of
// sections, and a failed save that reports itself and keeps the old file.

#include "DxfTestSupport.h"
#include "EzdxfReport.h"

#include "drawing/formats/DxfWriter.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// The writer ends its lines with carriage return and line feed, while DxfText defaults to a bare
// line feed, which the tests use for the files they feed to the loader.
std::string Pairs(std::initializer_list<std::pair<int, std::string>> pairs)
{
    return DxfText(pairs, "\r\n");
}

// The four tables are present even without entries. LTYPE comes before LAYER and STYLE before
// DIMSTYLE, so that a record is defined before another one names it.
const std::string kEmptyFile = Pairs({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"},
                                      {0, "SECTION"}, {2, "TABLES"},
                                      {0, "TABLE"}, {2, "LTYPE"}, {0, "ENDTAB"},
                                      {0, "TABLE"}, {2, "LAYER"}, {0, "ENDTAB"},
                                      {0, "TABLE"}, {2, "STYLE"}, {0, "ENDTAB"},
                                      {0, "TABLE"}, {2, "DIMSTYLE"}, {0, "ENDTAB"},
                                      {0, "ENDSEC"},
                                      {0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"},
                                      {0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"},
                                      {0, "EOF"}});

// The pairs of the ENTITIES section, without its SECTION and ENDSEC.
std::string EntitiesOf(const std::string& file)
{
    const std::string start = Pairs({{0, "SECTION"}, {2, "ENTITIES"}});
    const size_t from = file.find(start);
    // Searching from the end finds the ENDSEC of the ENTITIES section because that section is the
    // last in the file. Both pairs must be found, or the result is an empty string, which a test
    // cannot tell from an empty section.
    const size_t to = file.rfind(Pairs({{0, "ENDSEC"}}));
    if (from == std::string::npos || to == std::string::npos)
        return "";
    return file.substr(from + start.size(), to - from - start.size());
}

// A store with the least a plain entity needs: the line type "Continuous" and the layer "0". The
// line type must go in first because the layer stores its handle.
struct StoreBuilder {
    DxfStorePtr store = NewStore();
    uint32_t continuous = 0;
    uint32_t layer0 = 0;

    StoreBuilder()
    {
        DxfTableRecord lineType{};
        DxfCopyName(lineType.head.name, "Continuous");
        DxfCopyName(lineType.lineType.description, "Solid line");
        continuous = DxfAddTableEntry(store.get(), DXF_TABLE_LTYPE, lineType);
        DxfTableRecord layer{};
        DxfCopyName(layer.head.name, "0");
        layer.layer.color = 7;
        layer.layer.on = 1;
        layer.layer.lineType = continuous;
        layer0 = DxfAddTableEntry(store.get(), DXF_TABLE_LAYER, layer);
    }

    // A header on layer "0" with color 256, by layer, and no line type or weight. The writer
    // leaves out the pairs for these, so a test sees only the properties it sets itself.
    DxfEntityHeader Header(uint16_t kind) const
    {
        DxfEntityHeader h{};
        h.kind = kind;
        h.layer = layer0;
        h.color = 256;
        return h;
    }

    uint32_t Add(DxfEntityHeader h, const DxfEntityData& data, uint32_t block = 0)
    {
        return DxfAddEntity(store.get(), block, h, data);
    }
};

TEST(DxfWriter, EmptyStoreGivesTheBareSectionsAndTables)
{
    DxfStorePtr store = NewStore();
    EXPECT_EQ(SavedText(store.get()), kEmptyFile);
}

// Fixes the order of the pairs: layer, weight, color, line type, then the points. The weight is
// kept in hundredths of a millimetre and written in millimetres, so 35 becomes 0.350000.
TEST(DxfWriter, LineWithEveryProperty)
{
    StoreBuilder b;
    DxfEntityHeader h = b.Header(DXF_LINE);
    h.lineWeight = 35;
    h.color = 1;
    h.lineType = b.continuous;
    DxfEntityData data{};
    data.line = {{0, 0, 0}, {10, 5, 0}};
    b.Add(h, data);
    EXPECT_EQ(EntitiesOf(SavedText(b.store.get())),
              Pairs({{0, "LINE"}, {8, "0"}, {39, "0.350000"}, {62, "1"}, {6, "Continuous"},
                     {10, "0.000000"}, {20, "0.000000"}, {30, "0.000000"},
                     {11, "10.000000"}, {21, "5.000000"}, {31, "0.000000"}}));
}

// Group 39 is written once, right after the layer, on the kinds that carry
// the weight in it: the weight, else a thickness above 0.
TEST(DxfWriter, Group39IsTheWeightElseThePositiveThickness)
{
    // A weight and a thickness with the value expected in group 39, or null when the group must be
    // absent.
    struct Case {
        int16_t weight;
        double thickness;
        const char* written;
    };
    // The weight wins when both are set, as in {35, 2.5}. A weight of 0 or -1 counts as none and
    // lets the thickness through, but a thickness of 0 or below writes nothing.
    const Case cases[] = {
        {35, 0.0, "0.350000"}, {35, 2.5, "0.350000"}, {0, 2.5, "2.500000"},
        {-1, 0.125, "0.125000"}, {0, 0.0, nullptr}, {-1, -3.0, nullptr},
    };
    for (const uint16_t kind : {DXF_LINE, DXF_CIRCLE, DXF_ARC, DXF_POLYLINE}) {
        for (const Case& c : cases) {
            StoreBuilder b;
            DxfEntityHeader h = b.Header(kind);
            // With a line type set, group 6 is written as well, so the check on what stands before
            // group 39 would notice if it came after the line type.
            h.lineType = b.continuous;
            h.lineWeight = c.weight;
            h.thickness = c.thickness;
            DxfEntityData data{};
            // Declared outside the branch because the polyline record only points at the vertices;
            // they have to live until Add copies them into the store.
            DxfVertex vertices[] = {{0, 0, 0, 0}, {1, 0, 0, 0}};
            if (kind == DXF_LINE)
                data.line = {{0, 0, 0}, {1, 0, 0}};
            else if (kind == DXF_CIRCLE)
                data.circle = {{0, 0, 0}, 1};
            else if (kind == DXF_ARC)
                data.arc = {{0, 0, 0}, 1, 0, 90};
            else
                data.polyline = {vertices, 2, 0, 0.0};
            b.Add(h, data);
            const std::string entities = EntitiesOf(SavedText(b.store.get()));
            const size_t first = entities.find("\r\n39\r\n");
            const std::string label = std::to_string(kind) + " weight " + std::to_string(c.weight) + " thickness " +
                                      std::to_string(c.thickness);
            if (!c.written) {
                EXPECT_EQ(first, std::string::npos) << label;
                continue;
            }
            ASSERT_NE(first, std::string::npos) << label;
            // The three characters before the match must be the end of the layer pair: a line
            // break and the layer name "0". Any other pair in between would change them.
            EXPECT_EQ(entities.substr(first - 3, 3), "\r\n0") << label;
            // The pattern with its two line breaks is 6 characters long, so the value starts at
            // first + 6.
            EXPECT_EQ(entities.substr(first + 6, std::string(c.written).size()), c.written) << label;
            EXPECT_EQ(entities.find("\r\n39\r\n", first + 1), std::string::npos) << label;
        }
    }
}

TEST(DxfWriter, EveryLineEndsWithCarriageReturnAndLineFeed)
{
    StoreBuilder b;
    DxfEntityData data{};
    // Numbers have six decimals, so the y of 0.0000001 comes out as 0.000000. The z is not written
    // for a circle.
    data.circle = {{1.5, 0.0000001, 0}, 2};
    b.Add(b.Header(DXF_CIRCLE), data);
    const std::string file = SavedText(b.store.get());
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(file.substr(file.size() - 8), "0\r\nEOF\r\n");
    // Visits each line feed in the file and checks the character before it. The file starts with
    // "0", so at - 1 cannot run below the start.
    for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
        ASSERT_EQ(file[at - 1], '\r') << at;
    EXPECT_EQ(EntitiesOf(file),
              Pairs({{0, "CIRCLE"}, {8, "0"}, {10, "1.500000"}, {20, "0.000000"}, {40, "2.000000"}}));
}

TEST(DxfWriter, ByLayerAndNoWeightWriteNothingByBlockWritesZero)
{
    StoreBuilder b;
    DxfEntityData data{};
    data.line = {{0, 0, 0}, {1, 0, 0}};
    // Neither 0 nor -1 is a real weight, so the two lines must go out without group 39; their
    // color of 256 must leave out group 62 as well.
    for (const int16_t weight : {0, -1}) {
        DxfEntityHeader h = b.Header(DXF_LINE);
        h.lineWeight = weight;
        b.Add(h, data);
    }
    const std::string byLayer = EntitiesOf(SavedText(b.store.get()));
    EXPECT_EQ(byLayer.find("\r\n62\r\n"), std::string::npos);
    EXPECT_EQ(byLayer.find("\r\n39\r\n"), std::string::npos);
    DxfEntityHeader h = b.Header(DXF_LINE);
    // Color 0 means by block. It has to be written, since a missing group 62 is read as by layer.
    h.color = 0;
    b.Add(h, data);
    EXPECT_NE(EntitiesOf(SavedText(b.store.get())).find(Pairs({{8, "0"}, {62, "0"}, {10, "0.000000"}})),
              std::string::npos);
}

TEST(DxfWriter, TextJustificationWritesBothBytesAndTheAlignmentPoint)
{
    StoreBuilder b;
    auto data = std::make_unique<DxfEntityData>();
    std::memset(data.get(), 0, sizeof *data);
    DxfTextRecord& t = data->text;
    t.insertion = {1, 2, 0};
    t.second = {3, 4, 0};
    t.height = 2.5;
    DxfCopyName(t.text, "Hi");
    // Here the justification and width factor are still 0, so groups 72, 73, 11, 21 and 41 are
    // left out. Add copies the record, which lets the same data be changed and added again below.
    b.Add(b.Header(DXF_TEXT), *data);
    // The low byte, 1, goes to group 72 and the high byte, 2, to group 73. With a justification
    // set, the second point is written too, as groups 11 and 21.
    t.justification = 0x0201;
    t.widthFactor = 0.8;
    b.Add(b.Header(DXF_TEXT), *data);
    const std::string entities = EntitiesOf(SavedText(b.store.get()));
    const std::string plain = Pairs({{0, "TEXT"}, {8, "0"}, {10, "1.000000"}, {20, "2.000000"},
                                     {40, "2.500000"}, {50, "0.000000"}, {1, "Hi"}});
    const std::string justified = Pairs({{0, "TEXT"}, {8, "0"}, {10, "1.000000"}, {20, "2.000000"},
                                         {72, "1"}, {73, "2"}, {11, "3.000000"}, {21, "4.000000"},
                                         {40, "2.500000"}, {41, "0.800000"}, {50, "0.000000"}, {1, "Hi"}});
    EXPECT_EQ(entities, plain + justified);
}

TEST(DxfWriter, PolylineWritesItsVerticesAndOnlyRealBulges)
{
    StoreBuilder b;
    // A bulge of 0.00000001 would print as 0.000000 and counts as none, so group 42 appears only
    // for the second vertex, with 0.5.
    DxfVertex vertices[] = {{0, 0, 0, 0.00000001}, {1, 0, 0, 0.5}, {1, 1, 0, 0}};
    DxfEntityData data{};
    data.polyline = {vertices, 3, 1, 0.0};
    b.Add(b.Header(DXF_POLYLINE), data);
    EXPECT_EQ(EntitiesOf(SavedText(b.store.get())),
              Pairs({{0, "POLYLINE"}, {8, "0"}, {70, "1"}, {66, " 1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.000000"},
                     {0, "VERTEX"}, {8, "0"}, {10, "0.000000"}, {20, "0.000000"}, {30, "0.000000"},
                     {0, "VERTEX"}, {8, "0"}, {10, "1.000000"}, {20, "0.000000"}, {30, "0.000000"}, {42, "0.500000"},
                     {0, "VERTEX"}, {8, "0"}, {10, "1.000000"}, {20, "1.000000"}, {30, "0.000000"},
                     {0, "SEQEND"}, {8, "0"}}));
}

// A quadratic Bezier arc (0,0)-(1,1)-(2,0): its midpoint is (1, 0.5), and a
// weight of 0.5 on the middle point pulls it down to (1, 1/3).
TEST(DxfWriter, SplineGoesOutAsAPolylineAlongTheCurve)
{
    for (const double middleWeight : {1.0, 0.5}) {
        StoreBuilder b;
        DxfPoint3 points[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
        // At the middle of the curve y = 2w / (2 + 2w) for a middle weight w. For w = 1 that is 2
        // / 4 = 0.5, and for w = 0.5 it is 1 / 3. The x stays at 1 in both cases, so y alone shows
        // whether the weight was used.
        double weights[] = {1.0, middleWeight, 1.0};
        double knots[] = {0, 0, 0, 1, 1, 1};
        DxfEntityData data{};
        // The record is filled by position: 3 control points, no fit points, 6 knots and 3
        // weights. A curve of degree 2 needs 3 + 2 + 1 = 6 knots, and the counts have to agree
        // with the arrays above.
        data.spline = {points, 3, nullptr, 0, knots, 6, weights, 3, 8, 2, 1e-7, 1e-7, 1e-7, {1, 0, 0}, {0, 0, 0}};
        b.Add(b.Header(DXF_SPLINE), data);
        TestFolder folder;
        WriteBytes(folder / "s.dxf", SavedText(b.store.get()));
        DxfStorePtr again = NewStore();
        CRecordingReporter quiet;
        CScopedReporter scope(quiet);
        ASSERT_EQ(DxfLoadFile(again.get(), 0, (folder / "s.dxf").c_str(), false), 1);
        const StoredEntity read = FirstEntity(again.get());
        ASSERT_TRUE(read.data);
        ASSERT_EQ(read.header.kind, DXF_POLYLINE);
        const DxfPolylineRecord& p = read.data->polyline;
        ASSERT_GE(p.count, 5u);
        // An odd number of vertices puts one exactly in the middle, for example index 2 of 5. The
        // check of the midpoint below depends on it.
        ASSERT_EQ(p.count % 2, 1u);
        EXPECT_NEAR(p.vertices[0].x, 0.0, 1e-6);
        EXPECT_NEAR(p.vertices[p.count - 1].x, 2.0, 1e-6);
        const DxfVertex& middle = p.vertices[p.count / 2];
        EXPECT_NEAR(middle.x, 1.0, 1e-6);
        EXPECT_NEAR(middle.y, middleWeight == 1.0 ? 0.5 : 1.0 / 3.0, 1e-6);
    }
}

TEST(DxfWriter, EntitiesWithoutTheirBlockOrStyleAreLeftOut)
{
    StoreBuilder b;
    auto data = std::make_unique<DxfEntityData>();
    std::memset(data.get(), 0, sizeof *data);
    data->insert.block = kDxfNoBlock;
    // The scales are valid so that the missing block is the only reason to leave the INSERT out.
    data->insert.xScale = data->insert.yScale = 1.0;
    DxfCopyName(data->insert.blockName, "missing");
    b.Add(b.Header(DXF_INSERT), *data);
    // Cleared again so that nothing of the insert remains in the dimension. The kinds that follow
    // are added with the same zeroed data: an ellipse without size, a text without content and a
    // leader without points.
    std::memset(data.get(), 0, sizeof *data);
    b.Add(b.Header(DXF_DIMENSION), *data);
    b.Add(b.Header(DXF_ELLIPSE), *data);
    b.Add(b.Header(DXF_MTEXT), *data);
    b.Add(b.Header(DXF_LEADER), *data);
    EXPECT_EQ(EntitiesOf(SavedText(b.store.get())), "");
}

TEST(DxfWriter, DimensionWritesOnlyTheOverridesThatDiffer)
{
    StoreBuilder b;
    DxfTableRecord textStyle{};
    DxfCopyName(textStyle.head.name, "Standard");
    const uint32_t standard = DxfAddTableEntry(b.store.get(), DXF_TABLE_STYLE, textStyle);
    auto style = std::make_unique<DxfTableRecord>();
    std::memset(style.get(), 0, sizeof *style);
    DxfCopyName(style->head.name, "ISO");
    style->dimStyle.textStyle = standard;
    style->dimStyle.values.reals[DxfDimRealIndex(41)] = 2.5;
    style->dimStyle.values.integers[DxfDimIntIndex(371)] = -99;
    const uint32_t iso = DxfAddTableEntry(b.store.get(), DXF_TABLE_DIMSTYLE, *style);
    auto data = std::make_unique<DxfEntityData>();
    std::memset(data.get(), 0, sizeof *data);
    DxfDimensionRecord& d = data->dimension;
    d.dimStyle = iso;
    // A handle of 0 would make the store create a "*D1" block. Any other value prevents that, and
    // the name set below is what gets written in group 2.
    d.block = 1;  // no block is made for it
    DxfCopyName(d.blockName, "*B1");
    d.type = kDxfDimAligned;
    d.defPoint2 = {10, 0, 0};
    d.rotation = 30.0;
    // Starts from the style's own values, so that nothing differs at first. Without this the 2.5
    // of group 41 and the -99 of group 371 would each differ from a zero and be written as
    // overrides.
    d.overrides.values = style->dimStyle.values;
    // The two overrides that do differ. Each is written as a pair of 1070 groups, the variable's
    // code and then its value: 176 with 5 for the dimension line color, and 372 with 35.
    d.overrides.dimLineColor = 5;
    d.overrides.values.integers[DxfDimIntIndex(372)] = 35;
    b.Add(b.Header(DXF_DIMENSION), *data);
    const std::string entities = EntitiesOf(SavedText(b.store.get()));
    EXPECT_EQ(entities,
              Pairs({{0, "DIMENSION"}, {8, "0"}, {3, "ISO"}, {2, "*B1"}, {10, "0.000000"}, {20, "0.000000"},
                     {30, "0.000000"}, {11, "0.000000"}, {21, "0.000000"}, {31, "0.000000"}, {70, "1"},
                     {13, "0.000000"}, {23, "0.000000"}, {33, "0.000000"}, {14, "10.000000"}, {24, "0.000000"},
                     {34, "0.000000"}, {50, "30.000000"},
                     {1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "176"}, {1070, "5"},
                     {1070, "372"}, {1070, "35"}, {1002, "}"}}));
    // What the writer wrote reads back as the same overrides.
    TestFolder folder;
    WriteBytes(folder / "d.dxf", SavedText(b.store.get()));
    DxfStorePtr again = NewStore();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    ASSERT_EQ(DxfLoadFile(again.get(), 0, (folder / "d.dxf").c_str(), false), 1);
    const StoredEntity read = FirstEntity(again.get());
    ASSERT_TRUE(read.data);
    EXPECT_EQ(read.data->dimension.overrides.dimLineColor, 5);
    EXPECT_EQ(read.data->dimension.overrides.values.integers[DxfDimIntIndex(372)], 35);
}

TEST(DxfWriter, MissingNamesBecomeLayerZeroAndContinuous)
{
    DxfStorePtr store = NewStore();
    // A layer made for an entity, unlike one added through the table, needs no line type. The
    // writer then names "Continuous" for it and gives it color 7.
    ASSERT_NE(DxfAddEntityLayer(store.get(), "Orphan"), 0u);
    DxfBlockRecord block{};
    DxfCopyName(block.name, "B");
    // No layer has the handle 4242, nor 4343 below. The store accepts both, and it is the writer
    // that falls back to layer "0".
    block.layer = 4242;
    const uint32_t handle = DxfAddBlock(store.get(), block);
    DxfEntityHeader h{};
    h.kind = DXF_POINT;
    h.color = 256;
    h.layer = 4343;
    DxfEntityData data{};
    data.point.point = {1, 1, 0};
    DxfAddEntity(store.get(), handle, h, data);
    const std::string file = SavedText(store.get());
    EXPECT_NE(file.find(Pairs({{0, "LAYER"}, {2, "Orphan"}, {70, "0"}, {62, "7"}, {6, "Continuous"}})),
              std::string::npos);
    EXPECT_NE(file.find(Pairs({{0, "BLOCK"}, {8, "0"}, {2, "B"}})), std::string::npos);
    EXPECT_NE(file.find(Pairs({{0, "POINT"}, {8, "0"}, {10, "1.000000"}})), std::string::npos);
    // A missing name that reached a printf-style call as a null pointer would show up as "(null)"
    // on common platforms.
    EXPECT_EQ(file.find("(null)"), std::string::npos);
}

// A file read and written again keeps its references: a layer the reader
// made for an entity names "Continuous", which the LTYPE table then
// defines; a block inserting one defined after it keeps that INSERT.
TEST(DxfWriter, WrittenAgainAFileDefinesWhatItNames)
{
    // The file has no TABLES section, so the layer "NEW" exists only because an INSERT names it.
    // OUTER comes before INNER, which means the reference cannot be resolved at the moment the
    // INSERT is read.
    const std::string file =
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n2\nOUTER\n0\nINSERT\n2\nINNER\n10\n1\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "0\nENDBLK\n"
        "0\nBLOCK\n2\nINNER\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
        "0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nNEW\n2\nOUTER\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
    auto loaded = LoadText(file);
    ASSERT_EQ(loaded->result, 1);
    TestFolder folder;
    const std::string path = folder / "again.dxf";
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    ASSERT_EQ(DxfSaveFile(loaded->store.get(), path.c_str(), false), 1);
    const std::string written = ReadBytes(path);
    EXPECT_NE(written.find(Pairs({{0, "LAYER"}, {2, "NEW"}, {70, "0"}, {62, "7"}, {6, "Continuous"}})),
              std::string::npos);
    EXPECT_NE(written.find(Pairs({{0, "LTYPE"}, {2, "Continuous"}})), std::string::npos);
    EXPECT_NE(written.find(Pairs({{0, "INSERT"}, {8, "0"}, {2, "INNER"}})), std::string::npos);

    const EzdxfReport report = ReadWithEzdxf(path);
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    EXPECT_EQ(report.layers.at("NEW").lineType, "Continuous");
    // The two entities of OUTER are the INSERT of INNER and the line; losing the forward reference
    // would leave 1.
    EXPECT_EQ(report.blocks.at("OUTER"), 2);
}

// A dimension of the file that overrides nothing is written with no
// override: its variables are its style's, not 0 (a scale or arrow size of 0
// to the next reader).
TEST(DxfWriter, ADimensionReadWithoutOverridesWritesNone)
{
    auto loaded = LoadText(TablesFile(
        Table("STYLE", "0\nSTYLE\n2\nStandard\n") + Table("DIMSTYLE", "0\nDIMSTYLE\n2\nISO\n40\n1.0\n41\n2.5\n77\n1\n"),
        "0\nDIMENSION\n8\n0\n3\nISO\n"));
    ASSERT_EQ(loaded->result, 1);
    const std::string entities = EntitiesOf(SavedText(loaded->store.get()));
    ASSERT_NE(entities.find("DIMENSION"), std::string::npos);
    // An override starts with its code in a 1070 group, so that pair is searched for and not the
    // code alone, which could also appear as an ordinary group.
    for (const char* code : {"40", "41", "77"})
        EXPECT_EQ(entities.find(Pairs({{1070, code}})), std::string::npos) << code;
}

// A file read, written, read into a new store and written again gives the
// same file: the second reading finds what the first writing meant.
struct Reread {
    // The name becomes part of the test's name through the lambda at the end of the list, so it
    // must be unique and made of letters and digits.
    const char* name;
    std::string file;
};

// GoogleTest finds this overload through the argument's type and prints the short name. Otherwise
// it would dump the bytes of the struct into the test output.
void PrintTo(const Reread& reread, std::ostream* out)
{
    *out << reread.name;
}

class DxfWrittenAgain : public ::testing::TestWithParam<Reread> {};

// The first reading may repair or complete the input, so the comparison starts from the first
// written file and not from the input. That file must load without a message and be written again
// byte for byte.
TEST_P(DxfWrittenAgain, ReadsBackToTheSameFile)
{
    auto loaded = LoadText(GetParam().file);
    ASSERT_EQ(loaded->result, 1);
    const std::string written = SavedText(loaded->store.get());
    auto reread = LoadText(written);
    ASSERT_EQ(reread->result, 1);
    EXPECT_TRUE(reread->reporter.messages.empty());
    EXPECT_EQ(SavedText(reread->store.get()), written);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DxfWrittenAgain,
    ::testing::Values(
        // The layer the reader makes for the line has no line type; written
        // as "Continuous", it named the store's "CONTINUOUS" when read back.
        Reread{"LayerWithoutLineTypeTakesTheStoredSpelling",
               TablesFile(Table("LTYPE", "0\nLTYPE\n2\nCONTINUOUS\n"), "0\nLINE\n8\nNEW\n")},
        // The dimension names no style; written with the store's first as
        // its own, it got a new empty "*D1" block when read back.
        Reread{"DimensionWithoutStyleStaysWithout",
               TablesFile(Table("STYLE", "0\nSTYLE\n2\nSTANDARD\n") + Table("DIMSTYLE", "0\nDIMSTYLE\n2\nISO\n"),
                          "0\nDIMENSION\n8\n0\n70\n1\n")},
        // The line has no layer; written on layer "0", which the file did
        // not define, it gained that layer when read back.
        Reread{"EntityWithoutLayerIsWrittenOnADefinedLayerZero", EntitiesFile("0\nLINE\n11\n1\n")},
        // A layer name led by a NUL, which the store keeps as nothing, made
        // a second layer written as "0", merged into the first when read back.
        Reread{"LayerNameLedByANulIsLayerZero",
               EntitiesFile("0\nLINE\n8\n0\n11\n1\n0\nPOINT\n8\n" + std::string(1, '\0') + "ib\n")},
        // A weight read from 370 is written as 39, which reads back as the
        // thickness; a line once dropped that thickness when written again.
        Reread{"WeightWrittenAs39IsWrittenAgain",
               EntitiesFile("0\nLINE\n370\n3\n11\n1\n0\nCIRCLE\n370\n29\n40\n1\n"
                            "0\nLWPOLYLINE\n370\n50\n10\n0\n20\n0\n10\n1\n20\n0\n")},
        // Read back as the arc's thickness, its weight was once written after
        // the line type, not where the weight stood.
        // The dimension names a style the file lacks; written without a
        // name, it once took the nameless style when read back, and with it
        // a new empty "*D1" block.
        Reread{"DimensionWithAMissingStyleBesideANamelessOne",
               TablesFile(Table("STYLE", "0\nSTYLE\n2\nStandard\n") + Table("DIMSTYLE", "0\nDIMSTYLE\n"),
                          "0\nDIMENSION\n8\n0\n3\nSta\n")},
        // The dimension overrides one variable with its style's own value:
        // written as no override, it once read back as 0 and was written
        // again as an override of 0.
        Reread{"OverrideEqualToTheStyleStaysUnwritten",
               TablesFile(Table("STYLE", "0\nSTYLE\n2\nStandard\n") + Table("DIMSTYLE", "0\nDIMSTYLE\n2\nISO\n44\n2.0\n"),
                          "0\nDIMENSION\n8\n0\n3\nISO\n1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n44\n1040\n2.0\n1002\n}\n")},
        Reread{"ArcWeightWrittenAgainInItsPlace",
               TablesFile(Table("LTYPE", "0\nLTYPE\n2\nDASHED\n"), "0\nARC\n6\nDASHED\n370\n35\n40\n1\n51\n90\n")}),
    [](const ::testing::TestParamInfo<Reread>& info) { return std::string(info.param.name); });

TEST(DxfWriter, LayerThatIsOffKeepsItsStateInTheFile)
{
    // In a LAYER entry a negative color means the layer is off: -4 is color 4, switched off. The
    // sign is the only place where the state is stored, since the flags in group 70 stay 0.
    auto loaded = LoadText(TablesFile(Table("LAYER", "0\nLAYER\n2\nOff\n62\n-4\n6\nCONTINUOUS\n")));
    const std::string file = SavedText(loaded->store.get());
    EXPECT_NE(file.find(Pairs({{2, "Off"}, {70, "0"}, {62, "-4"}})), std::string::npos);
}

TEST(DxfWriter, TextsOfTheFileAreWindows1252OnOneLine)
{
    StoreBuilder b;
    auto data = std::make_unique<DxfEntityData>();
    std::memset(data.get(), 0, sizeof *data);
    // The degree sign is two bytes in UTF-8, C2 B0, and the single byte B0 in Windows-1252. The
    // line feed becomes a space, because a value must stay on one line, and the percent signs must
    // come through unchanged instead of being taken as a format.
    DxfCopyName(data->text.text, "45\xC2\xB0\nnext %s%n");
    b.Add(b.Header(DXF_TEXT), *data);
    EXPECT_NE(EntitiesOf(SavedText(b.store.get())).find(Pairs({{1, "45\xB0 next %s%n"}})), std::string::npos);
}

TEST(DxfWriter, NumbersIgnoreTheProcessLocale)
{
    // The locale is in force as long as this object lives, which covers the save below. A system
    // that cannot provide such a locale skips the test, since passing there would prove nothing.
    DecimalCommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    StoreBuilder b;
    DxfEntityData data{};
    // The values cover a fraction, a negative number and one large enough for a locale to put
    // separators between the thousands.
    data.circle = {{1.5, -0.25, 0}, 1e6};
    b.Add(b.Header(DXF_CIRCLE), data);
    EXPECT_EQ(EntitiesOf(SavedText(b.store.get())),
              Pairs({{0, "CIRCLE"}, {8, "0"}, {10, "1.500000"}, {20, "-0.250000"}, {40, "1000000.000000"}}));
}

TEST(DxfWriter, AnEntityWithAValueThatIsNotFiniteIsLeftOutWhole)
{
    StoreBuilder b;
    DxfEntityData data{};
    // One bad coordinate drops the whole entity. Leaving out only that pair would give a line with
    // an incomplete end point, and writing it would put "nan" in the file.
    data.line = {{0, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1, 0}};
    b.Add(b.Header(DXF_LINE), data);
    data.line = {{0, 0, 0}, {2, 1, 0}};
    b.Add(b.Header(DXF_LINE), data);
    const std::string entities = EntitiesOf(SavedText(b.store.get()));
    EXPECT_EQ(entities.find("nan"), std::string::npos);
    // The first and the last match are the same, so exactly one LINE was written; the 2.000000
    // below shows that it is the valid one.
    EXPECT_EQ(entities.find("LINE"), entities.rfind("LINE"));
    EXPECT_NE(entities.find("2.000000"), std::string::npos);
}

TEST(DxfWriter, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    TestFolder folder;
    StoreBuilder b;
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    const std::string missingFolder = folder / "no/such/folder/out.dxf";
    EXPECT_EQ(DxfSaveFile(b.store.get(), missingFolder.c_str(), false), 0);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString("Cannot write file  ") + missingFolder.c_str());
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    // The target is an existing folder, so the save cannot put a file in its place. It has to
    // return 0 and leave the folder standing.
    EXPECT_EQ(DxfSaveFile(b.store.get(), folder.path().c_str(), false), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_EQ(DxfSaveFile(b.store.get(), nullptr, false), 0);
    // A save over a good file replaces it whole.
    const std::string target = folder / "good.dxf";
    WriteBytes(target, "old");
    EXPECT_EQ(DxfSaveFile(b.store.get(), target.c_str(), false), 1);
    // The first 9 bytes are "0", the line break and "SECTIO", so nothing of "old" is left at the
    // start.
    EXPECT_EQ(ReadBytes(target).substr(0, 9), "0\r\nSECTIO");
    // One entry in the folder means that good.dxf is alone: neither the failed saves nor the good
    // one left a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Each call returns 1 when the current state allows it and 0 when it does not. A refused call must
// leave the writer as it was, because the test goes on with the same writer after each refusal.
TEST(DxfWriter, SectionsTablesAndBlocksFollowTheirOrder)
{
    TestFolder folder;
    std::unique_ptr<DxfWriter> w = DxfWriterOpen((folder / "w.dxf").c_str());
    ASSERT_TRUE(w);
    DxfLineRecord line{{0, 0, 0}, {1, 1, 0}};
    // An entity needs an open section and a table needs the TABLES section; at this point neither
    // is open.
    EXPECT_EQ(DxfWriteLine(*w, line), 0);
    EXPECT_EQ(DxfBeginTable(*w, DXF_TABLE_LAYER), 0);
    EXPECT_EQ(DxfBeginSection(*w, DXF_SECTION_TABLES), 1);
    // Sections do not nest, and neither do tables, as the STYLE call below shows.
    EXPECT_EQ(DxfBeginSection(*w, DXF_SECTION_BLOCKS), 0);
    EXPECT_EQ(DxfBeginTable(*w, DXF_TABLE_LAYER), 1);
    EXPECT_EQ(DxfBeginTable(*w, DXF_TABLE_STYLE), 0);
    EXPECT_EQ(DxfEndTable(*w), 1);
    // LAYER has already been written, and a table may appear only once. The same goes for the
    // TABLES section further down.
    EXPECT_EQ(DxfBeginTable(*w, DXF_TABLE_LAYER), 0);
    // The file cannot be closed while a section is open. The writer remains usable, and the close
    // at the end succeeds.
    EXPECT_EQ(DxfFileClose(*w), 0);
    EXPECT_EQ(DxfEndSection(*w), 1);
    EXPECT_EQ(DxfBeginSection(*w, DXF_SECTION_TABLES), 0);
    EXPECT_EQ(DxfBeginBlock(*w, "B", nullptr, 0, 0, 1), 0);
    EXPECT_EQ(DxfBeginSection(*w, DXF_SECTION_BLOCKS), 1);
    EXPECT_EQ(DxfBeginBlock(*w, "B", nullptr, 1, 2, -1), 1);
    // An open block keeps its section open. The same line that was refused at the start is
    // accepted now, inside the block.
    EXPECT_EQ(DxfEndSection(*w), 0);
    EXPECT_EQ(DxfWriteLine(*w, line), 1);
    EXPECT_EQ(DxfEndBlock(*w), 1);
    EXPECT_EQ(DxfEndSection(*w), 1);
    EXPECT_EQ(DxfFileClose(*w), 1);
    const std::string file = ReadBytes(folder / "w.dxf");
    // The null layer becomes "0", the flags go out as given, even -1, and the name is written
    // twice, in groups 2 and 3. LINE directly after it shows that the refused calls wrote nothing
    // in between.
    EXPECT_NE(file.find(Pairs({{0, "BLOCK"}, {8, "0"}, {2, "B"}, {70, "-1"}, {10, "1.000000"}, {20, "2.000000"},
                               {3, "B"}, {0, "LINE"}})),
              std::string::npos);
}

TEST(DxfWriter, ReportsProgressFromNoneToAll)
{
    StoreBuilder b;
    DxfEntityData data{};
    // 500 entities are enough work for at least one report between the first, 0, and the last,
    // 100, which is what the minimum of 3 below asks for.
    for (int i = 0; i < 500; ++i) {
        data.point.point = {double(i), 0, 0};
        b.Add(b.Header(DXF_POINT), data);
    }
    TestFolder folder;
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    ASSERT_EQ(DxfSaveFile(b.store.get(), (folder / "p.dxf").c_str(), true), 1);
    ASSERT_GE(reporter.progress.size(), 3u);
    EXPECT_EQ(reporter.progress.front().first, 0);
    EXPECT_EQ(reporter.progress.back().first, 100);
}

}  // namespace
