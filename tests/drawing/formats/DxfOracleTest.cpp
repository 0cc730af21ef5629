// Files the writer makes, read by ezdxf: its audit finds no error, and it
// sees the layers, line types, blocks and entities that were written.

#include "DxfTestSupport.h"
#include "EzdxfReport.h"

#include "drawing/formats/DxfDrawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace {

// A drawing with every table and every kind the writer writes.
void FillDrawing(CDxfDrawing& dxf)
{
    DxfLineTypeRecord dashed{};
    DxfCopyName(dashed.name, "Dashed");
    DxfCopyName(dashed.description, "__ __");
    // Dashes are positive and gaps negative, so the elements 5.0 and -2.5 give a pattern length of
    // 5.0 + 2.5 = 7.5. The three values have to be kept in step by hand.
    dashed.elementCount = 2;
    dashed.elements[0] = 5.0;
    dashed.elements[1] = -2.5;
    dashed.patternLength = 7.5;
    DxfLineTypeRecord continuous{};
    DxfCopyName(continuous.name, "Continuous");
    DxfCopyName(continuous.description, "Solid line");
    // Line types go in before the layers because each layer record below stores the handle that
    // AddLineType returns.
    const uint32_t solid = dxf.AddLineType(continuous);
    const uint32_t dashedHandle = dxf.AddLineType(dashed);
    // The braces need tuples of one deduced type: const char*, int, uint32_t, int. The on flag is
    // therefore written as 1 or 0, and both handles are uint32_t.
    for (const auto& [name, color, lineType, on] :
         {std::tuple{"0", 7, solid, 1}, std::tuple{"Parts", 3, dashedHandle, 1}, std::tuple{"Hidden", 5, solid, 0}}) {
        DxfLayerRecord layer{};
        DxfCopyName(layer.name, name);
        layer.color = static_cast<int16_t>(color);
        layer.lineType = lineType;
        layer.on = on;
        dxf.AddLayerRecord(layer);
    }
    DxfTextStyleRecord style{};
    DxfCopyName(style.name, "Standard");
    DxfCopyName(style.fontFile, "txt");
    style.widthFactor = 1.0;
    const uint32_t standard = dxf.AddTextStyle(style);
    auto dimStyle = std::make_unique<DxfDimStyleRecord>();
    std::memset(dimStyle.get(), 0, sizeof *dimStyle);
    DxfCopyName(dimStyle->name, "ISO");
    dimStyle->textStyle = standard;
    // DxfDimRealIndex turns a group code, here 40 or 41, into its slot in the reals array, so the
    // test never depends on the array's layout.
    dimStyle->values.reals[DxfDimRealIndex(40)] = 1.0;
    dimStyle->values.reals[DxfDimRealIndex(41)] = 2.5;
    dxf.AddDimStyle(*dimStyle);

    DxfBlockRecord block{};
    DxfCopyName(block.name, "Bolt");
    const uint32_t bolt = dxf.AddBlock(block, nullptr);
    dxf.SetCurrentLayer("0");
    // Entities now go into Bolt until SetCurrentBlock(0) switches back to the ENTITIES section.
    // The test relies on this: it expects 2 entities in Bolt and none of them in the main list.
    dxf.SetCurrentBlock(bolt);
    dxf.AddCircle(0, 0, 2);
    dxf.AddLine(-2, 0, 2, 0);
    dxf.SetCurrentBlock(0);

    dxf.SetCurrentLayer("Parts");
    dxf.SetCurrentColor(1);
    dxf.SetCurrentLineWeight(35);
    dxf.AddLine(0, 0, 10, 5);
    dxf.SetCurrentColor(256);
    dxf.SetCurrentLineType("Dashed");
    dxf.AddCircle(20, 0, 4);
    dxf.AddArc(30, 0, 5, 350, 10);
    dxf.AddPoint(40, 1);
    // The corners of a SOLID run in a zigzag, not around the outline: the third point lies above
    // the first and the fourth above the second.
    dxf.AddSolid(CPoint2D(50, 0), CPoint2D(52, 0), CPoint2D(50, 2), CPoint2D(52, 2));
    dxf.SetCurrentTextStyle("Standard");
    // The justification packs two group values: the low byte 1 goes to group 72 and the high byte
    // 2 to group 73. The second point, (62, 0), is the alignment point that such a text needs.
    dxf.AddText("Rib 7", 60, 0, 62, 0, 2.5, 0x0201, 15, 1.0);
    const DxfVertex vertices[] = {{70, 0, 0, 1.0}, {74, 0, 0, 0}, {74, 4, 0, 0}};
    // The flag 1 closes the polyline, and the bulge of 1.0 on the first vertex makes the segment
    // from x = 70 to x = 74 a half circle.
    dxf.AddPolyline(vertices, 3, 1, 0);
    dxf.SetCurrentLayer("Hidden");
    dxf.AddInsert(bolt, 80, 0, 2, 2, 45);
    dxf.SetCurrentDimStyle("ISO");
}

TEST(DxfOracle, EzdxfReadsBackWhatWasWritten)
{
    CDxfDrawing dxf;
    ASSERT_EQ(dxf.Create(), 1);
    FillDrawing(dxf);
    TestFolder folder;
    const std::string path = folder / "written.dxf";
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    ASSERT_EQ(dxf.Save(path.c_str(), false), 1);
    const EzdxfReport report = ReadWithEzdxf(path);
    // The asserts on ran, on the counts and on the list size come before the lookups they guard,
    // since at() throws on a missing name and an index past the list is undefined.
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    ASSERT_EQ(report.layers.count("Parts"), 1u);
    EXPECT_EQ(report.layers.at("Parts").color, 3);
    EXPECT_EQ(report.layers.at("Parts").lineType, "Dashed");
    ASSERT_EQ(report.layers.count("Hidden"), 1u);
    EXPECT_EQ(report.layers.at("Hidden").on, 0);
    ASSERT_EQ(report.lineTypeElements.count("Dashed"), 1u);
    EXPECT_EQ(report.lineTypeElements.at("Dashed"), 2);
    ASSERT_EQ(report.blocks.count("Bolt"), 1u);
    EXPECT_EQ(report.blocks.at("Bolt"), 2);
    // The order is that of the calls in FillDrawing. The circle and line of Bolt are absent, and
    // the polyline counts as one entity despite its three vertices.
    const std::vector<std::string> types = {"LINE", "CIRCLE", "ARC", "POINT", "SOLID", "TEXT", "POLYLINE", "INSERT"};
    ASSERT_EQ(report.entities.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(report.entities[i].type, types[i]);
    EXPECT_EQ(report.entities[0].color, 1);
    EXPECT_EQ(report.entities[7].layer, "Hidden");
    EXPECT_DOUBLE_EQ(report.entities[6].x, 70.0);
    EXPECT_DOUBLE_EQ(report.entities[7].x, 80.0);
}

class DxfOracleSample : public ::testing::TestWithParam<const char*> {};

// Real files read and written again still pass the audit.
TEST_P(DxfOracleSample, RewrittenFilePassesTheAudit)
{
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    DxfStorePtr store = NewStore();
    ASSERT_EQ(DxfLoadFile(store.get(), 0, DataFile(GetParam()).c_str(), false), 1);
    TestFolder folder;
    const std::string path = folder / "rewritten.dxf";
    ASSERT_EQ(DxfSaveFile(store.get(), path.c_str(), false), 1);
    const EzdxfReport report = ReadWithEzdxf(path);
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    // The count is compared with the store and not with the sample, because the loader can add
    // layers that entities name but the file does not define.
    EXPECT_EQ(report.layers.size(), static_cast<size_t>(DxfGetTableCount(store.get(), DXF_TABLE_LAYER)));
    EXPECT_FALSE(report.entities.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DxfOracleSample,
                         ::testing::Values("sample_r12_ascii.dxf", "acad_sample_AC1015_ascii.dxf",
                                           "acad_sample_AC1032_ascii.dxf"));

}  // namespace
