/*
 * Checks how dimension and print area records are stored: that they read back equal, where fields
 * lie in the bytes, how damaged streams are refused, and what copies and new records contain. The
 * Build functions fill an entity with known values, and Cases lists them so that a test can run
 * through the kinds. WriteToMemory and ReadFromMemory carry the bytes, as a disk image or an undo
 * snapshot. The offsets in the tests count from kRecordStart, which depends on the shared outline,
 * so the outline, the filled values and the expected offsets must change together.
 */
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The outline every record here is written after: four vertices.
constexpr size_t kOutlineBytes = 16 + 4 + 4 * 24 + 32;

// Its stored size is 16 + 4 + 4 x 24 + 32 = 148 bytes, so the kind record starts at 20 + 1 + 148 =
// 169. Another vertex would shift the offsets in this file by 24. The caller must pass the
// returned record on to an owner.
GK_CURVE* Outline()
{
    GK_CURVE* record = gk_pline_new(5, 4);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    const double xy[4][2] = {{0, 0}, {12, 0}, {12, 5}, {0, 5}};
    for (int i = 0; i < 4; ++i) {
        pline->vertices[i].x = xy[i][0];
        pline->vertices[i].y = xy[i][1];
        pline->vertices[i].bulge = 0.0;
    }
    // One curved segment, so that the bulges are part of the round trip too.
    pline->vertices[0].bulge = 0.25;
    // Runs after the vertices are filled, because the box is computed from them.
    gk_curve_update_box(record);
    return record;
}

// Departs from a default style in several places, so a record that came back with a fresh style
// would fail the IsEqual check.
CDimStyle SampleStyle()
{
    CDimStyle style;
    style.m_name = "Arch";
    style.m_arrowSize = 3.5f;
    style.m_textHeight = 2.75f;
    style.m_fitOption = 3;
    style.m_arrow1 = 7;
    style.m_leadText = "~";
    style.m_textStyle.m_name = "Titles";
    style.m_textStyle.m_face = "Courier";
    style.m_overallScale = 2.0f;
    return style;
}

CPoint2D P(double x, double y) { return CPoint2D(x, y); }

// Gives the entity its outline, a record of the wanted type and the sample style, and returns the
// record for the caller to fill. The entity owns the record, so the reference is good for as long
// as the entity keeps it.
template <typename Record>
Record& Install(CTLXCurve& c, int16_t kind)
{
    c.SetGeometry(Outline(), false, kind);
    auto record = std::make_unique<Record>();
    // Taken before the pointer is moved away; moving a unique_ptr leaves the object where it is,
    // so the reference still holds.
    Record& r = *record;
    *r.m_style = SampleStyle();
    c.SetKindData(std::move(record));
    // The round trip test expects this id back for the dimension kinds.
    c.SetId(77);
    c.SetLayer(2);
    c.SetColor(5);
    return r;
}

// Every stored field differs from its default.
void BuildLinear(CTLXCurve& c)
{
    auto& d = Install<CDimLinearData>(c, CTLXCurve::kDimLinear);
    // The points carry running numbers with no two alike, so a field read in a different order
    // than it was written changes the bytes of the next save.
    d.m_defPoint1 = P(1, 2);
    d.m_defPoint2 = P(3, 4);
    for (int i = 0; i < 4; ++i)
        d.m_reserved[i] = 10 + i;
    d.m_dimLineStart = P(5, 6);
    d.m_dimLineEnd = P(7, 8);
    d.m_pieceEnd1 = P(9, 10);
    d.m_pieceEnd2 = P(11, 12);
    d.m_leaderStart = P(13, 14);
    d.m_leaderEnd = P(15, 16);
    d.m_rotation = 0.5;
    // The offset test looks for this 7.
    d.m_mode = 7;
    d.m_obliqueAngle = 1.25;
    d.m_oblique = 1;
    d.m_textAngleFixed = 2;
    d.m_textAngle = -0.75;
    d.m_userPositioned = 3;
    d.m_textPoint = P(17, 18);
    d.m_forcedText = "<> mm";
}

void BuildArcLength(CTLXCurve& c)
{
    auto& d = Install<CDimArcLengthData>(c, CTLXCurve::kDimArcAngle);
    d.m_arcRadius = 10;
    d.m_startAngle = 0.1;
    d.m_endAngle = 1.6;
    d.m_centre = P(-3, 4);
    d.m_reserved[0] = 21;
    d.m_reserved[1] = -22;
    d.m_dimArcRadius = 14;
    d.m_pieceAngle1 = 0.4;
    d.m_pieceAngle2 = 1.2;
    d.m_leaderStart = P(1, 1);
    d.m_leaderEnd = P(2, 3);
    d.m_textAngleFixed = 1;
    d.m_textAngle = 0.3;
    // The arc length probe reads this flag, which comes right after the fixed text angle.
    d.m_userPositioned = 1;
    d.m_textPoint = P(6, 7);
    d.m_forcedText = "Arc";
}

void BuildOrdinate(CTLXCurve& c)
{
    auto& d = Install<CDimOrdinateData>(c, CTLXCurve::kDimOrdinate);
    d.m_datumPoint = P(1, -1);
    d.m_featurePoint = P(30, 10);
    d.m_leaderEnd = P(30, 40);
    d.m_reserved[0] = 5;
    d.m_reserved[1] = 6;
    d.m_axis = 2;
    d.m_textAngleFixed = 1;
    d.m_textAngle = 0.785;
    // One character long on purpose for the style version test, which adds 1 for it when it works
    // out where the style begins.
    d.m_forcedText = "X";
}

void BuildAngular(CTLXCurve& c)
{
    auto& d = Install<CDimAngularData>(c, CTLXCurve::kDimAngular);
    d.m_line1Start = P(1, 2);
    d.m_line1End = P(3, 4);
    d.m_line2Start = P(5, 6);
    d.m_line2End = P(7, 8);
    d.m_mode = 2;
    // Gives 100 to 103; the copy test checks the last one.
    for (int i = 0; i < 4; ++i)
        d.m_references[i] = 100 + i;
    d.m_linesSwapped = 1;
    d.m_line1Reversed = 1;
    d.m_line2Reversed = 1;
    d.m_centre = P(9, 10);
    d.m_radius = 11;
    d.m_startAngle = 0.2;
    d.m_endAngle = 2.2;
    d.m_gapStart = 0.9;
    d.m_gapEnd = 1.1;
    d.m_leaderStart = P(12, 13);
    d.m_leaderEnd = P(14, 15);
    d.m_textAngleFixed = 1;
    d.m_textAngle = 0.6;
    d.m_textMoved = 1;
    d.m_textPosition = P(16, 17);
    d.m_forcedText = "%%d";
}

void BuildRadial(CTLXCurve& c)
{
    auto& d = Install<CDimRadialData>(c, CTLXCurve::kDimRadial);
    d.m_radius = 12.5;
    d.m_lineLength = 20;
    d.m_angle = 0.7;
    d.m_centre = P(3, -3);
    d.m_diameter = 1;
    d.m_references[0] = 8;
    d.m_references[1] = 9;
    d.m_leaderStart = P(4, 5);
    d.m_leaderEnd = P(6, 7);
    d.m_textAngleFixed = 1;
    d.m_textAngle = 0.15;
    d.m_textMoved = 1;
    d.m_textPosition = P(8, 9);
    d.m_forcedText = "R12.5";
}

// Fills the symbols with consecutive bytes so that a misplaced one can be told by its value. From
// a seed of 40 the bytes run from 40 to 55, with 60 for the zone symbol. The texts name their row
// and column: "D2c" is the second row, third datum.
void FillFrameText(CDimFrameText& t, uint8_t seed)
{
    t.m_characteristic[0] = seed;
    t.m_characteristic[1] = uint8_t(seed + 1);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            t.m_diameter[row][col] = uint8_t(seed + 2 + 2 * row + col);
            t.m_condition[row][col] = uint8_t(seed + 6 + 2 * row + col);
            t.m_tolerance[row][col] = CString::Formatted("T%d%c", row + 1, 'a' + col);
        }
        for (int col = 0; col < 3; ++col) {
            t.m_datumCondition[row][col] = uint8_t(seed + 10 + 3 * row + col);
            t.m_datum[row][col] = CString::Formatted("D%d%c", row + 1, 'a' + col);
        }
    }
    t.m_zoneHeight = "2.5";
    t.m_datumIdentifier = "A";
    t.m_zoneSymbol = uint8_t(seed + 20);
}

void BuildFrame(CTLXCurve& c)
{
    auto& d = Install<CDimFrameData>(c, CTLXCurve::kDimFrame);
    d.m_anchor = P(2, 3);
    d.m_angle = 0.4;
    FillFrameText(d.m_frameText, 40);
}

void BuildLeader(CTLXCurve& c)
{
    auto& d = Install<CDimLeaderData>(c, CTLXCurve::kDimLeader);
    d.m_vertices.AddXY(0, 0);
    d.m_vertices.AddXY(5, 5);
    d.m_vertices.AddXY(9, 5);
    d.m_spline = 1;
    d.m_settings.m_words[0] = 1;
    d.m_settings.m_words[1] = 2;
    d.m_settings.m_words[2] = 3;
    d.m_settings.m_byte0 = 4;
    d.m_settings.m_value = 5;
    d.m_settings.m_leftAttachment = 3;
    d.m_settings.m_rightAttachment = 4;
    d.m_settings.m_keepLeftAligned = 1;
    d.m_settings.m_frame = 1;
    d.m_settings.m_underlineLast = 1;
    d.m_lines = {CString("Drill \xC3\xB8" "3"), CString("two places")};
    // The frame text is optional; emplace creates it and returns the new object to fill.
    FillFrameText(d.m_frameText.emplace(), 60);
    d.m_textAngle = 0.35;
}

// Does not go through Install: a print area has no dimension style, and its id stays 0.
void BuildPrintArea(CTLXCurve& c)
{
    c.SetGeometry(Outline(), false, CTLXCurve::kPrintArea);
    auto data = std::make_unique<CPrintAreaData>();
    CPrintAreaData& d = *data;
    d.m_name = "Sheet";
    d.m_description = "Ribs 1-8";
    d.m_defaultFlag = 1;
    d.m_printFullDrawing = 1;
    d.m_current = 1;
    d.m_formatName = "A3";
    d.m_hideBoxGrips = 1;
    d.m_width = 420;
    d.m_height = 297;
    d.m_centre = P(150, 75);
    d.m_rotation = 0.1;
    // The default here is 1, so a clipping flag lost on the way would show.
    d.m_applyClipping = 0;
    d.m_printCentered = 1;
    d.m_leftMargin = 5;
    d.m_bottomMargin = 6;
    d.m_scale = 2;
    d.m_unitFactor = 25.4;
    d.m_tileOverlapX = 12;
    d.m_tileOverlapY = 13;
    d.m_fanfold = 1;
    d.m_tileMarkers = 0;
    d.m_firstCellTopLeft = 0;
    // The cast keeps the low eight bits: the byte at 147 is 147 x 7 + 1 = 1030, stored as 6.
    for (int i = 0; i < CPrintAreaData::kDeviceModeBytes; ++i)
        d.m_deviceMode[i] = uint8_t(i * 7 + 1);
    d.m_printOnRasterFile = 1;
    d.m_rasterFileName = "/out/sheet.png";
    d.m_rasterFileType = "png";
    d.m_rasterColours = 1;
    d.m_rasterResolution = 300;
    d.m_rasterMarginX = 3;
    d.m_rasterMarginY = 4;
    d.m_forceBlack = 1;
    c.SetKindData(std::move(data));
}

struct KindCase {
    const char* name;
    std::function<void(CTLXCurve&)> build;
};

// Built on the first call and shared from then on; callers get a reference and must not change it.
const std::vector<KindCase>& Cases()
{
    static const std::vector<KindCase> cases = {
        {"linear", BuildLinear},     {"arc length", BuildArcLength}, {"ordinate", BuildOrdinate},
        {"angular", BuildAngular},   {"radial", BuildRadial},        {"frame", BuildFrame},
        {"leader", BuildLeader},     {"print area", BuildPrintArea},
    };
    return cases;
}

// Copies the bytes because the offset may not be aligned for T. Past the end it records a failure
// and returns zero; EXPECT does not stop the function, so the second check keeps the copy inside
// the buffer.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value{};
    EXPECT_LE(offset + sizeof value, bytes.size());
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, &bytes[offset], sizeof value);
    return value;
}

// Where the kind record starts in a disk-file entity record.
constexpr size_t kRecordStart = 20 + 1 + kOutlineBytes;

// Returns null for a print area, whose data is not dimension data; the round trip test then skips
// the style checks.
const CDimStyle* StyleOf(const CTLXCurve& c)
{
    const auto* dim = c.GetKindDataAs<CDimData>();
    return dim ? dim->m_style.get() : nullptr;
}

GK_CURVE* NewLine(double x1, double y1, double x2, double y2)
{
    const GK_POINT a{x1, y1};
    const GK_POINT b{x2, y2};
    return gk_line_new(&a, &b);
}

using DimRecordStreamTest = ResourceFileTest;

// The parameter is the snapshot flag: false for a disk image, true for an undo snapshot.
class DimRecordRoundTripTest : public DimRecordStreamTest, public ::testing::WithParamInterface<bool> {};

// --- Round trips ------------------------------------------------------------------------

TEST_P(DimRecordRoundTripTest, EveryKindReadsBackEqualInAMemoryFile)
{
    const bool snapshot = GetParam();
    for (const KindCase& kindCase : Cases()) {
        SCOPED_TRACE(kindCase.name);
        CTLXCurve original(0);
        kindCase.build(original);
        original.SetEraseStamp(4);
        const std::vector<uint8_t> bytes = WriteToMemory(original, snapshot);

        CTLXCurve read(3);
        // Starts as a circle, so the read has to replace the existing geometry and kind.
        read.SetCircle(0, 0, 1);
        ASSERT_EQ(ReadFromMemory(read, bytes, snapshot), 1);
        EXPECT_EQ(read.GetKind(), original.GetKind());
        // The comparison gives 1 or 0, so the expected id is 77 for a dimension and 0 for the
        // print area.
        EXPECT_EQ(read.GetId(), 77 * (original.GetKind() != CTLXCurve::kPrintArea));
        // The erase stamp travels in undo snapshots; after reading a disk image it is 0.
        EXPECT_EQ(read.GetEraseStamp(), snapshot ? 4 : 0);
        // Saving the read entity again and comparing the bytes covers the stored fields without
        // listing them.
        EXPECT_EQ(WriteToMemory(read, snapshot), bytes);
        if (const CDimStyle* style = StyleOf(original)) {
            ASSERT_NE(StyleOf(read), nullptr);
            EXPECT_EQ(StyleOf(read)->IsEqual(*style), 1);
            EXPECT_STREQ(StyleOf(read)->m_name, "Arch");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DiskImageAndSnapshot, DimRecordRoundTripTest, ::testing::Values(false, true));

TEST_F(DimRecordStreamTest, EveryKindReadsBackEqualFromADiskFile)
{
    const std::string path = PathOf("records.bin");
    // Keeps the entities alive beyond the writing block, so that each can be compared with what is
    // read.
    std::vector<std::unique_ptr<CTLXCurve>> originals;
    {
        // The block ends this file's life before the same path is opened for reading.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        for (const KindCase& kindCase : Cases()) {
            originals.push_back(std::make_unique<CTLXCurve>(0));
            kindCase.build(*originals.back());
            ASSERT_EQ(originals.back()->Write(file, StreamPurpose::DiskImage), 1);
        }
    }
    CFile file(path.c_str(), CFile::modeRead);
    for (const auto& original : originals) {
        CTLXCurve read(0);
        ASSERT_EQ(read.Read(file, nullptr, StreamPurpose::DiskImage, false), 1);
        EXPECT_EQ(WriteToMemory(read, false), WriteToMemory(*original, false));
    }
    // The records lie back to back, so ending exactly at the file's length shows that no read took
    // too few or too many bytes.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

// A round trip would still pass if reading and writing mixed up the same two fields, so this test
// looks at the members themselves.
TEST_F(DimRecordStreamTest, ReadValuesReachTheRecordFields)
{
    CTLXCurve original(0);
    BuildLeader(original);
    CTLXCurve read(0);
    ASSERT_EQ(ReadFromMemory(read, WriteToMemory(original, false), false), 1);
    const auto* leader = read.GetKindDataAs<CDimLeaderData>();
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->m_vertices.GetSize(), 3);
    EXPECT_EQ(leader->m_vertices.GetAt(1)->x, 5.0);
    // The vertices are stored as x and y alone, so the kind comes from the reader.
    EXPECT_EQ(leader->m_vertices.GetAt(2)->kind, 1);
    ASSERT_EQ(leader->m_lines.size(), 2u);
    EXPECT_STREQ(leader->m_lines[0], "Drill \xC3\xB8" "3");
    ASSERT_TRUE(leader->m_frameText.has_value());
    EXPECT_STREQ(leader->m_frameText->m_datum[1][2], "D2c");
    // Second row, first column: the seed of 60 plus 6 for the conditions plus 2 for the row makes
    // 68.
    EXPECT_EQ(leader->m_frameText->m_condition[1][0], 60 + 8);
    EXPECT_EQ(leader->m_settings.m_rightAttachment, 4);
    EXPECT_EQ(leader->m_textAngle, 0.35);
    // Nothing generated is stored: the read record regenerates when drawn.
    EXPECT_EQ(leader->m_textBox, nullptr);
    EXPECT_EQ(leader->m_generated->GetCount(), 0);

    CTLXCurve frame(0);
    BuildPrintArea(frame);
    CTLXCurve readArea(0);
    ASSERT_EQ(ReadFromMemory(readArea, WriteToMemory(frame, false), false), 1);
    const auto* area = readArea.GetKindDataAs<CPrintAreaData>();
    ASSERT_NE(area, nullptr);
    EXPECT_STREQ(area->m_rasterFileName, "/out/sheet.png");
    // The last of the 148 device mode bytes.
    EXPECT_EQ(area->m_deviceMode[147], uint8_t(147 * 7 + 1));
    EXPECT_EQ(area->m_rasterResolution, 300);
    EXPECT_EQ(area->m_centre.x, 150.0);
}

// --- Byte layout ------------------------------------------------------------------------

TEST_F(DimRecordStreamTest, DefinitionFieldsSitAtTheirStoredOffsets)
{
    struct Probe {
        const char* kind;
        size_t textOffset;      // the forced text's length
        size_t smallOffset;     // a 1- or 2-byte field and its value
        int smallValue;
        size_t smallSize;
    };
    // For the linear kind: two points take 32 bytes, four integers 16, six points 96 and the
    // rotation 8, so the mode is at 152. After its 2 bytes come 8 + 1 + 1 + 8 + 1 + 16 more, which
    // puts the forced text at 189.
    const Probe probes[] = {
        {"linear", 189, 152, 7, 2},
        {"arc length", 130, 113, 1, 1},
        {"ordinate", 69, 56, 2, 4},
        {"angular", 199, 64, 2, 2},
        {"radial", 107, 40, 1, 1},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.kind);
        CTLXCurve c(0);
        for (const KindCase& kindCase : Cases())
            if (probe.kind == std::string(kindCase.name))
                kindCase.build(c);
        const std::vector<uint8_t> bytes = WriteToMemory(c, false);
        const CString& text = c.GetKindDataAs<CDimData>()->m_forcedText;
        EXPECT_EQ(At<int32_t>(bytes, kRecordStart + probe.textOffset), text.GetLength());
        // The characters follow the 4-byte length. The forced texts are plain ASCII, so the stored
        // bytes equal those in memory.
        EXPECT_EQ(std::memcmp(&bytes[kRecordStart + probe.textOffset + 4], text.str().data(),
                              static_cast<size_t>(text.GetLength())),
                  0);
        const size_t at = kRecordStart + probe.smallOffset;
        const int value = probe.smallSize == 1   ? At<uint8_t>(bytes, at)
                          : probe.smallSize == 2 ? At<int16_t>(bytes, at)
                                                 : At<int32_t>(bytes, at);
        EXPECT_EQ(value, probe.smallValue);
    }
}

// The texts go down each column before the next one, while the symbol bytes go row by row; the
// expected bytes show both orders.
TEST_F(DimRecordStreamTest, FrameTextIsStoredColumnByColumn)
{
    CTLXCurve c(0);
    BuildFrame(c);
    const std::vector<uint8_t> bytes = WriteToMemory(c, false);
    ByteBuilder expected;
    expected.F64(2).F64(3).F64(0.4);
    expected.U8(40).U8(41);                       // characteristics
    expected.U8(42).U8(43).U8(44).U8(45);         // diameters 1a 1b 2a 2b
    expected.U8(46).U8(47).U8(48).U8(49);         // conditions
    expected.Text("T1a").Text("T2a").Text("T1b").Text("T2b");
    expected.U8(50).U8(51).U8(52).U8(53).U8(54).U8(55);
    expected.Text("D1a").Text("D2a").Text("D1b").Text("D2b").Text("D1c").Text("D2c");
    expected.Text("2.5").Text("A").U8(60);
    // Strictly longer, because more data follows the frame text, and this also keeps the range
    // below inside the buffer.
    ASSERT_GT(bytes.size(), kRecordStart + expected.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kRecordStart,
                                   bytes.begin() + kRecordStart + expected.bytes.size()),
              expected.bytes);
}

TEST_F(DimRecordStreamTest, LeaderSettingsTakeNineteenBytesAndTheFrameFlagIsOneByte)
{
    CTLXCurve c(0);
    BuildLeader(c);
    auto* leader = c.GetKindDataAs<CDimLeaderData>();
    // Without a frame text a single zero byte stands in its place, and the text angle follows
    // directly.
    leader->m_frameText.reset();
    const std::vector<uint8_t> bytes = WriteToMemory(c, false);
    ByteBuilder expected;
    expected.I32(3).F64(0).F64(0).F64(5).F64(5).F64(9).F64(5).U8(1);
    expected.I16(1).I16(2).I16(3).U8(4).I32(5).I16(3).I16(4).U8(1).U8(1).U8(1);
    // The diameter sign takes two bytes in memory and one in the stream, so the stored length is
    // one less than that of the string in memory.
    expected.I32(2).Text("Drill \xF8" "3").Text("two places").U8(0).F64(0.35);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kRecordStart,
                                   bytes.begin() + kRecordStart + expected.bytes.size()),
              expected.bytes);
}

TEST_F(DimRecordStreamTest, PrintAreaRecordLength)
{
    CTLXCurve c(0);
    BuildPrintArea(c);
    const std::vector<uint8_t> bytes = WriteToMemory(c, false);
    const auto& d = *c.GetKindDataAs<CPrintAreaData>();
    // Each of the five texts has a 4-byte length: 20 + 5 + 8 + 2 + 14 + 3 = 52 bytes.
    const size_t texts = 5 * 4 + d.m_name.GetLength() + d.m_description.GetLength() +
                         d.m_formatName.GetLength() + d.m_rasterFileName.GetLength() +
                         d.m_rasterFileType.GetLength();
    // Adds up to 267, so the whole entity takes 169 + 52 + 267 = 488 bytes.
    const size_t fixed = 3 + 1 + 16 + 16 + 8 + 2 + 48 + 3 + 148 + 1 + 4 + 16 + 1;
    EXPECT_EQ(bytes.size(), kRecordStart + texts + fixed);
    // Raster colours and resolution stand right before the two raster margins.
    EXPECT_EQ(At<int16_t>(bytes, bytes.size() - 1 - 16 - 2), 300);
}

// --- Damaged records ----------------------------------------------------------------------

TEST_F(DimRecordStreamTest, TruncatedRecordsAreRefusedWithoutChangeOrLeak)
{
    for (const bool snapshot : {false, true}) {
        for (const KindCase& kindCase : Cases()) {
            SCOPED_TRACE(kindCase.name);
            CTLXCurve original(0);
            kindCase.build(original);
            const std::vector<uint8_t> bytes = WriteToMemory(original, snapshot);

            // The target already holds a full record of its own, so a read that fails halfway has
            // something to spoil.
            CTLXCurve target(0);
            BuildRadial(target);
            const std::vector<uint8_t> targetBytes = WriteToMemory(target, snapshot);
            // Taken once target and original exist; a refused read that leaves a geometry record
            // behind raises the count.
            const int32_t live = gk_curve_live_count();
            // Every cut inside the kind record and a few before it.
            for (size_t cut = kRecordStart - 30; cut < bytes.size(); ++cut) {
                reporter.messages.clear();
                CMioMemFile file(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
                ASSERT_EQ(target.Read(file, nullptr, PurposeOf(snapshot), false), 0) << cut;
                // A refused read puts the file back where it started.
                EXPECT_EQ(file.GetPosition(), 0u);
                ASSERT_EQ(reporter.messages.size(), 1u) << cut;
                EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
                ASSERT_EQ(gk_curve_live_count(), live) << cut;
            }
            // Compared after the whole run of cuts, so one changed field from one refused read is
            // enough to fail.
            EXPECT_EQ(WriteToMemory(target, snapshot), targetBytes);
        }
    }
}

TEST_F(DimRecordStreamTest, OversizedCountsAreRefusedBeforeAllocating)
{
    CTLXCurve leader(0);
    BuildLeader(leader);
    const std::vector<uint8_t> bytes = WriteToMemory(leader, false);
    // The vertex count, then the line count.
    const size_t lineCountAt = kRecordStart + 4 + 3 * 16 + 1 + 19;
    for (const size_t at : {kRecordStart, lineCountAt}) {
        // The largest positive count, a negative one, and one that looks reasonable but needs far
        // more bytes than the stream holds.
        for (const int32_t count : {0x7FFFFFFF, -1, 1000000}) {
            std::vector<uint8_t> damaged = bytes;
            std::memcpy(&damaged[at], &count, 4);
            CTLXCurve target(0);
            reporter.messages.clear();
            EXPECT_EQ(ReadFromMemory(target, damaged, false), 0);
            // The target is new for each count and must still be without a kind after the refusal.
            EXPECT_EQ(target.GetKind(), CTLXCurve::kNone);
            EXPECT_EQ(reporter.messages.size(), 1u);
        }
    }
}

TEST_F(DimRecordStreamTest, NewerStyleVersionRefusesTheRecordWithItsOwnMessage)
{
    CTLXCurve c(0);
    BuildOrdinate(c);
    std::vector<uint8_t> bytes = WriteToMemory(c, false);
    // The style's version text follows the forced text ("X").
    const size_t versionAt = kRecordStart + 69 + 4 + 1;
    // Confirms that the offset hits the 5-character version text; if the layout shifted, the patch
    // below would damage some other field.
    ASSERT_EQ(At<int32_t>(bytes, versionAt), 5);
    // Skips the 4-byte length and replaces the second character of the version.
    bytes[versionAt + 4 + 1] = '9';
    CTLXCurve target(0);
    EXPECT_EQ(ReadFromMemory(target, bytes, false), 0);
    EXPECT_EQ(target.GetKind(), CTLXCurve::kNone);
    ASSERT_EQ(reporter.messages.size(), 1u);
    // Find returns -1 when the text is absent, so this requires the version message and not a
    // general read error.
    EXPECT_NE(reporter.messages[0].text.Find("invalid format version"), -1);
}

// --- Copies -----------------------------------------------------------------------------

TEST_F(DimRecordStreamTest, CopyTakesStyleAndGeneratedSetButNotTheTextBox)
{
    CTLXCurve original(0);
    BuildAngular(original);
    auto* data = original.GetKindDataAs<CDimAngularData>();
    // Set by hand, as no layout has run on this record; the copy must carry the value over.
    data->m_measuredValue = 2.0;
    // The record's smart pointer takes over the new line and frees it.
    data->m_textBox.reset(NewLine(0, 0, 1, 1));
    data->m_generated->AddNew()->SetGeometry(NewLine(0, 0, 1, 0), false, CTLXCurve::kText);
    CTLXCurve copy(0);
    copy.CopyFrom(original);
    const auto* copied = copy.GetKindDataAs<CDimAngularData>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_references[3], 103);
    EXPECT_EQ(copied->m_measuredValue, 2.0);
    EXPECT_EQ(copied->m_textBox, nullptr);
    ASSERT_NE(copied->m_style, nullptr);
    // Different addresses with equal contents: the copy has a style of its own, so editing one
    // dimension leaves the other alone.
    EXPECT_NE(copied->m_style.get(), data->m_style.get());
    EXPECT_EQ(copied->m_style->IsEqual(*data->m_style), 1);
    EXPECT_EQ(copied->m_generated->GetCount(), 1);
    ASSERT_NE(copied->m_patterns[1], nullptr);
    // The same record after the id, which the copy keeps its own.
    const std::vector<uint8_t> copyBytes = WriteToMemory(copy, false);
    const std::vector<uint8_t> originalBytes = WriteToMemory(original, false);
    // The first 4 bytes are the id: 77 in the original, while the copy keeps the 0 it was created
    // with.
    EXPECT_EQ(std::vector<uint8_t>(copyBytes.begin() + 4, copyBytes.end()),
              std::vector<uint8_t>(originalBytes.begin() + 4, originalBytes.end()));
}

// Which pattern slots a new record fills depends on its kind: a leader has the first one, an
// ordinate leaves that slot null.
TEST_F(DimRecordStreamTest, NewRecordsHaveTheirKindsDefaults)
{
    const CDimLeaderData leader;
    EXPECT_EQ(leader.m_settings.m_value, 3);
    EXPECT_EQ(leader.m_settings.m_leftAttachment, 1);
    EXPECT_FALSE(leader.m_frameText.has_value());
    EXPECT_NE(leader.m_patterns[0], nullptr);
    EXPECT_EQ(leader.m_patterns[1], nullptr);
    const CDimOrdinateData ordinate;
    EXPECT_EQ(ordinate.m_patterns[0], nullptr);
    EXPECT_STREQ(ordinate.m_style->m_textStyle.m_name, CDimStyle().m_textStyle.m_name);
    const CPrintAreaData area;
    EXPECT_STREQ(area.m_rasterFileType, "tif");
    EXPECT_EQ(area.m_rasterResolution, 150);
    EXPECT_EQ(area.m_tileOverlapX, 10.0);
    EXPECT_EQ(area.m_applyClipping, 1);
    ASSERT_NE(area.m_pageTiles, nullptr);
}

} // namespace
