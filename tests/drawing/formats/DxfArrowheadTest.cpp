// Arrowheads as DXF geometry, and the arrow blocks the program installs.

#include "DxfTestSupport.h"
#include "EzdxfReport.h"

#include "drawing/formats/DxfArrowhead.h"
#include "drawing/formats/DxfExport.h"

#include "drawing/styles/ArrowheadTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Draws arrowheads with WriteArrowheadSolid into empty drawings and examines the entities that
// result. KindsOf reduces one arrowhead to its entity kinds for the check over the whole style
// range, while two tests look at exact corners and vertices. The last test sets the installed
// arrow blocks against the same writer, so a changed shape needs the writer, the expected kinds
// and the installed file to change together.
constexpr double kPi = std::numbers::pi;

// The kinds of the entities one arrowhead writes, in order.
std::vector<uint16_t> KindsOf(int style)
{
    CDxfDrawing dxf;
    dxf.Create();
    WriteArrowheadSolid(dxf, style, 2.0, CPoint2D(1, 1), 0.5);
    std::vector<uint16_t> kinds;
    for (const StoredEntity& e : Entities(dxf.GetStore()))
        kinds.push_back(e.header.kind);
    return kinds;
}

TEST(DxfArrowhead, EveryStyleWritesItsOwnShape)
{
    const std::vector<uint16_t> solid = {DXF_SOLID};
    const std::vector<uint16_t> polyline = {DXF_POLYLINE};
    const std::vector<uint16_t> circle = {DXF_CIRCLE};
    // A dot is made of 16 solids; the installed "_DOT" block is held to the same number at the
    // end.
    const std::vector<uint16_t> dot(16, DXF_SOLID);
    // The position in this list is the style index, from 0 to 19: style 3 is a dot, style 18 two
    // arcs, and style 19 writes nothing.
    const std::vector<std::vector<uint16_t>> expected = {
        solid,  polyline, polyline, dot,    solid,    {DXF_LINE}, polyline, circle,  {DXF_CIRCLE, DXF_CIRCLE},
        polyline, polyline, dot,    circle, circle,   polyline,   solid,    polyline, solid, {DXF_ARC, DXF_ARC}, {}};
    ASSERT_EQ(expected.size(), static_cast<size_t>(CArrowheadTable::kStyleCount));
    for (int style = 0; style < CArrowheadTable::kStyleCount; ++style)
        EXPECT_EQ(KindsOf(style), expected[static_cast<size_t>(style)]) << CArrowheadTable().KeyFromIndex(style).c_str();
    // Indices just outside the range, on either side, write no entity.
    EXPECT_TRUE(KindsOf(-1).empty());
    EXPECT_TRUE(KindsOf(20).empty());
}

TEST(DxfArrowhead, ClosedFilledIsTheTriangleBehindTheTip)
{
    CDxfDrawing dxf;
    dxf.Create();
    ASSERT_EQ(WriteArrowheadSolid(dxf, 0, 2.0, CPoint2D(1, 1), kPi / 2), 1);
    const StoredEntity solid = FirstEntity(dxf.GetStore());
    const DxfPoint3* c = solid.data->solid.corners;
    const double nine = 9.0 * kPi / 180.0;
    EXPECT_NEAR(c[0].x, 1.0, 1e-12);
    EXPECT_NEAR(c[0].y, 1.0, 1e-12);
    // The arrow points up (90 degrees), so its body lies towards 270 degrees, and the rear corners
    // are 2.0 from the tip at 279 and 261 degrees. The first is near (1.31, -0.98), the second
    // mirrors it at x = 0.69.
    EXPECT_NEAR(c[1].x, 1.0 + 2.0 * std::cos(1.5 * kPi + nine), 1e-12);
    EXPECT_NEAR(c[1].y, 1.0 + 2.0 * std::sin(1.5 * kPi + nine), 1e-12);
    EXPECT_NEAR(c[2].x, 1.0 + 2.0 * std::cos(1.5 * kPi - nine), 1e-12);
    EXPECT_NEAR(c[3].x, c[2].x, 1e-12);  // a triangle repeats its last corner
}

TEST(DxfArrowhead, OpenArrowMeetsAtTheTip)
{
    CDxfDrawing dxf;
    dxf.Create();
    WriteArrowheadSolid(dxf, 6, 1.0, CPoint2D(3, 4), 0.0);
    const StoredEntity open = FirstEntity(dxf.GetStore());
    ASSERT_EQ(open.data->polyline.count, 3u);
    // The tip is the middle of three vertices, so both strokes meet there, and with no flag set
    // the polyline is not closed at the back.
    EXPECT_DOUBLE_EQ(open.data->polyline.vertices[1].x, 3.0);
    EXPECT_LT(open.data->polyline.vertices[0].x, 3.0);
    EXPECT_EQ(open.data->polyline.flags, 0);
}

// The installed arrow blocks hold what the writer gives at size 1 pointing
// along x, one block "_" + key per style, in the colour of their reference.
TEST(DxfArrowhead, InstalledArrowBlocksMatchTheShapes)
{
    // Must be set before DxfArrowBlocksFile is asked for the path.
    const ScopedEnv data("VELMORA_DATA_DIR", SourceDataFolder());
    DxfStorePtr installed = NewStore();
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    ASSERT_EQ(DxfLoadFile(installed.get(), 0, DxfArrowBlocksFile().c_str(), false), 1) << DxfArrowBlocksFile();
    const CArrowheadTable table;
    for (int style = 0; style < CArrowheadTable::kStyleCount; ++style) {
        const CString name = CString("_") + table.KeyFromIndex(style);
        const int index = DxfBlockIndexByName(installed.get(), name);
        ASSERT_GE(index, 0) << name.c_str();
        DxfBlockRecord block{};
        DxfCopyName(block.name, name.c_str());
        DxfFindBlock(installed.get(), DXF_BY_NAME, block);
        CDxfDrawing expected;
        expected.Create();
        WriteArrowheadSolid(expected, style, 1.0, CPoint2D(0, 0), 0.0);
        const auto written = Entities(installed.get(), block.handle);
        const auto shapes = Entities(expected.GetStore());
        ASSERT_EQ(written.size(), shapes.size()) << name.c_str();
        for (size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(written[i].header.kind, shapes[i].header.kind) << name.c_str();
            // Colour 0 is DXF's BYBLOCK, which makes the shape take the colour of the insert that
            // refers to it.
            EXPECT_EQ(written[i].header.color, 0) << name.c_str();
            // Coordinates are compared for solids only; other shapes are matched by kind, number
            // and order.
            if (written[i].header.kind == DXF_SOLID)
                for (int corner = 0; corner < 4; ++corner) {
                    EXPECT_NEAR(written[i].data->solid.corners[corner].x, shapes[i].data->solid.corners[corner].x, 1e-6);
                    EXPECT_NEAR(written[i].data->solid.corners[corner].y, shapes[i].data->solid.corners[corner].y, 1e-6);
                }
        }
    }
    const EzdxfReport report = ReadWithEzdxf(DxfArrowBlocksFile());
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    EXPECT_EQ(report.blocks.at("_DOT"), 16);
}

}  // namespace
