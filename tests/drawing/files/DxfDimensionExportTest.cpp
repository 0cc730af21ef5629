// Dimensions and leaders written as DXF: drawn lines, texts and arrowheads
// in the dimension's block, the arrowhead the screen shows, the file read
// back by ezdxf, and every kind coming back from its file.

#include "DxfTestSupport.h"
#include "EzdxfReport.h"

#include "drawing/files/DxfExport.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ArrowheadTable.h"
#include "drawing/styles/TextStyleArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// Builds dimensions and leaders in a curve collection, exports them to a DXF file in a test
// folder, and inspects that file in three ways. Import loads it into a second collection to set
// against the first, LoadText with BlockEntities exposes the stored records, and ReadWithEzdxf
// gives an outside reader's view. Style and AddEveryKind supply the shared input, whose order
// matters because the tests pick curves by index. Where arrowheads are checked, ComputeDimArrows
// on the original curves shows what the screen would draw.
constexpr double kPi = std::numbers::pi;

// Keeps the folder together with the path inside it, so the written file can still be read after
// Export returns.
struct Exported {
    TestFolder folder;
    std::string path;
    int result = 0;
    CRecordingReporter reporter;
};

std::unique_ptr<Exported> Export(CTLXCurves& curves)
{
    auto exported = std::make_unique<Exported>();
    exported->path = exported->folder / "out.dxf";
    // Points the data folder at the source tree's while the export runs; it has to be in place
    // before ExportCurvesToDxf is called.
    const ScopedEnv data("VELMORA_DATA_DIR", SourceDataFolder());
    CScopedReporter scope(exported->reporter);
    exported->result = ExportCurvesToDxf(curves, exported->path.c_str(), false);
    return exported;
}

// The file opened as a drawing: tables, blocks, entities.
struct Imported {
    CDxfDrawing dxf;
    CTLXCurves curves;
    CRecordingReporter reporter;
    // Stays 0 when loading or reading the entities fails, so a test that asserts 1 stops before it
    // touches the curves.
    int result = 0;
};

std::unique_ptr<Imported> Import(const std::string& path)
{
    auto imported = std::make_unique<Imported>();
    CScopedReporter scope(imported->reporter);
    imported->dxf.Create();
    if (!imported->dxf.Load(path.c_str(), false))
        return imported;
    double scale = 1.0;
    CTLXCurves& c = imported->curves;
    // Tables go in before the entities, and in order of use: dimension styles are handed the text
    // styles, and layers the line types, filled by the earlier calls.
    imported->dxf.ImportLineTypes(c.GetLineTypes(), scale, true);
    imported->dxf.ImportTextStyles(c.GetTextStyles(), true);
    imported->dxf.ImportDimStyles(c.GetDimensionStyles(), c.GetTextStyles(), false);
    imported->dxf.ImportLayers(c.GetLineTypes(), c.GetLayers(), true);
    if (imported->dxf.ImportEntities(c, true))
        imported->result = imported->dxf.ConvertEntities(c, false);
    return imported;
}

CDimStyle Style(int16_t arrow, int16_t leaderArrow)
{
    CDimStyle style;
    style.m_name = "Ours";
    // Both ends of a dimension get the same arrowhead, while a leader has its own, so a test can
    // tell which of the two was written.
    style.m_arrow1 = style.m_arrow2 = arrow;
    style.m_leaderArrow = leaderArrow;
    style.m_arrowSize = 2.5f;
    return style;
}

// One of each kind that has a form in DXF.
void AddEveryKind(CTLXCurves& curves, const CDimStyle& style)
{
    // Adds nine curves, and the tests rely on their places: 0 is the horizontal 30 long, 2 the
    // rotated linear, 4 the ordinate, 7 the diameter and 8 the leader. A new kind put in the
    // middle would shift those indices and the counts of 9, 7 and 2.
    CDimLinearParams linear;
    linear.first = CPoint2D(0, 0);
    linear.second = CPoint2D(30, 0);
    linear.location = CPoint2D(15, -10);
    linear.mode = 1;
    linear.style = &style;
    curves.AddNew()->SetLinearDim(linear);
    // The parameter object is reused, so location and style carry over from the first dimension,
    // and the rotated one below also keeps this second point.
    linear.second = CPoint2D(30, 40);
    linear.mode = 3;
    curves.AddNew()->SetLinearDim(linear);
    linear.mode = 4;
    linear.rotation = kPi / 6.0;
    curves.AddNew()->SetLinearDim(linear);

    CDimArcLengthParams arc;
    arc.centre = CPoint2D(100, 0);
    arc.radius = 20;
    arc.startAngle = 0;
    arc.endAngle = kPi / 2.0;
    arc.location = CPoint2D(120, 20);
    arc.style = &style;
    curves.AddNew()->SetArcLengthDim(arc);

    CDimOrdinateParams ordinate;
    ordinate.datum = CPoint2D(0, 100);
    ordinate.feature = CPoint2D(12, 117);
    ordinate.leaderEnd = CPoint2D(12, 140);
    ordinate.axis = 1;
    ordinate.style = &style;
    curves.AddNew()->SetOrdinateDim(ordinate);

    CDimAngularParams angular;
    angular.vertex = CPoint2D(200, 0);
    angular.first = CPoint2D(240, 0);
    angular.second = CPoint2D(200, 40);
    angular.location = CPoint2D(220, 20);
    angular.style = &style;
    curves.AddNew()->SetAngularDim(angular);

    CDimRadialParams radial;
    radial.centre = CPoint2D(300, 0);
    radial.circlePoint = CPoint2D(320, 0);
    radial.textPosition = CPoint2D(340, 10);
    radial.style = &style;
    curves.AddNew()->SetRadialDim(radial);
    // The text position set for the radius stays in force for the diameter.
    radial.diameter = 1;
    radial.centre = CPoint2D(300, 100);
    radial.circlePoint = CPoint2D(300, 115);
    curves.AddNew()->SetRadialDim(radial);

    CPointArray vertices;
    vertices.Add(CPoint2D(400, 0));
    vertices.Add(CPoint2D(420, 20));
    vertices.Add(CPoint2D(440, 20));
    curves.AddNew()->SetLeader(vertices, false, style, CLeaderSettings{});
}

double Measurement(CTLXCurve& dim)
{
    // The call needs somewhere to put this flag, but its value is not used. Taking the absolute
    // value lets a measurement match even if the sign changes on the way through the file.
    bool isAngle = false;
    return std::fabs(dim.GetDimMeasurement(isAngle));
}

// The entities of the store's block of that name.
std::vector<StoredEntity> BlockEntities(DxfStore* store, const char* name)
{
    DxfBlockRecord block{};
    DxfCopyName(block.name, name);
    // The record carries the name in and the handle out. An unknown name gives an empty list,
    // which the callers notice as a wrong count.
    if (!DxfFindBlock(store, DXF_BY_NAME, block))
        return {};
    return Entities(store, block.handle);
}

TEST(DxfDimensionExport, EveryKindComesBackFromItsFile)
{
    CTLXCurves curves;
    const CDimStyle style = Style(0, 0);
    curves.GetDimensionStyles().AddStyle(style);
    AddEveryKind(curves, style);
    ASSERT_EQ(curves.GetCount(), 9);
    const auto exported = Export(curves);
    ASSERT_EQ(exported->result, 1);
    auto imported = Import(exported->path);
    ASSERT_EQ(imported->result, 1);
    ASSERT_EQ(imported->curves.GetCount(), 9);
    // Pairs curves by index, so the export and the import must both keep the order and turn each
    // curve into exactly one.
    for (int i = 0; i < 9; ++i) {
        CTLXCurve& original = *curves.GetItem(i);
        CTLXCurve& back = *imported->curves.GetItem(i);
        SCOPED_TRACE(i);
        if (original.GetKind() == CTLXCurve::kDimArcAngle || original.GetKind() == CTLXCurve::kDimLeader) {
            // Inserted as the geometry they are drawn with.
            ASSERT_EQ(back.GetKind(), CTLXCurve::kBlock);
            // The cast is to a reference, so a table of another type throws std::bad_cast instead
            // of yielding null.
            auto& table = dynamic_cast<CBlockDefArray&>(imported->curves.GetItemTable());
            const CBlockDef* def = table.FindByName(back.GetBlockName().c_str());
            ASSERT_NE(def, nullptr);
            EXPECT_GT(def->GetCurves().GetCount(), 2);
            continue;
        }
        ASSERT_EQ(back.GetKind(), original.GetKind());
        EXPECT_NEAR(Measurement(back), Measurement(original), 1e-6);
        ASSERT_NE(back.GetDimStyle(), nullptr);
        EXPECT_EQ(back.GetDimStyle()->m_name, CString("Ours"));
        EXPECT_FLOAT_EQ(back.GetDimStyle()->m_arrowSize, 2.5f);
    }
    // Equal kind and measurement would not show a lost mode, rotation, axis or diameter flag, so
    // these are checked one by one.
    EXPECT_EQ(imported->curves.GetItem(2)->GetLinearDimData()->m_mode, 4);
    EXPECT_NEAR(imported->curves.GetItem(2)->GetLinearDimData()->m_rotation, kPi / 6.0, 1e-9);
    EXPECT_EQ(imported->curves.GetItem(4)->GetOrdinateDimData()->m_axis, 1);
    EXPECT_EQ(imported->curves.GetItem(7)->GetRadialDimData()->m_diameter, 1);
}

TEST(DxfDimensionExport, TheBlockHoldsLinesTextAndArrowheads)
{
    CTLXCurves curves;
    const CDimStyle style = Style(3, 0);
    curves.GetDimensionStyles().AddStyle(style);
    AddEveryKind(curves, style);
    // Taken from the original curve before the export, as the reference for position and
    // direction.
    CDimArrow shown[2];
    ASSERT_EQ(curves.GetItem(0)->ComputeDimArrows(shown[0], shown[1]), 2);
    const auto exported = Export(curves);
    auto loaded = LoadText(ReadBytes(exported->path));
    ASSERT_EQ(loaded->result, 1);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    // The first stored entity is curve 0, the horizontal dimension; its record names the block
    // that holds its drawn geometry.
    ASSERT_EQ(entities.front().header.kind, DXF_DIMENSION);
    const auto inside = BlockEntities(store, entities.front().data->dimension.blockName);
    int arrows = 0, texts = 0, lines = 0;
    for (const StoredEntity& e : inside) {
        if (e.header.kind == DXF_LINE || e.header.kind == DXF_POLYLINE)
            ++lines;
        if (e.header.kind != DXF_INSERT)
            continue;
        const DxfInsertRecord& insert = e.data->insert;
        // Arrow style 3 is written as a reference to the shared "_DOT" block. That block is drawn
        // at size 1, so the insert's scale is the arrow size itself, 2.5.
        if (std::string(insert.blockName) == "_DOT") {
            ++arrows;
            EXPECT_DOUBLE_EQ(insert.xScale, 2.5);
            // Each arrow at its end of the dimension line, turned as the
            // screen draws it.
            const CDimArrow& arrow = std::fabs(insert.insertion.x - shown[0].tip.x) < 1e-9 ? shown[0] : shown[1];
            // The tip was chosen by its x alone, since both ends lie on the dimension line at y =
            // -10, the height of the location given in AddEveryKind.
            EXPECT_NEAR(insert.insertion.x, arrow.tip.x, 1e-9);
            EXPECT_NEAR(insert.insertion.y, -10.0, 1e-9);
            // The insert's rotation is in degrees and the arrow's direction in radians. Comparing
            // cosine and sine accepts angles that differ by a whole turn, such as -180 and 180.
            EXPECT_NEAR(std::cos(insert.rotation * kPi / 180.0), std::cos(arrow.direction), 1e-9);
            EXPECT_NEAR(std::sin(insert.rotation * kPi / 180.0), std::sin(arrow.direction), 1e-9);
        } else {
            // The text sits one level deeper, in the block of another insert. Searching for "30",
            // the distance from x = 0 to x = 30, allows for other characters around the number.
            for (const StoredEntity& t : BlockEntities(store, insert.blockName))
                if (t.header.kind == DXF_TEXT && std::string(t.data->text.text).find("30") != std::string::npos)
                    ++texts;
        }
    }
    EXPECT_EQ(arrows, 2);
    EXPECT_EQ(texts, 1);
    EXPECT_GE(lines, 3);  // dimension line and two extension lines
}

// The leader's own arrowhead, as the screen draws it, not the dimension's.
TEST(DxfDimensionExport, LeadersCarryTheLeaderArrowhead)
{
    CTLXCurves curves;
    // The two arrowheads differ on purpose: with equal ones, a leader written with the dimension's
    // arrowhead would still pass.
    const CDimStyle style = Style(3, 14);
    CPointArray vertices;
    vertices.Add(CPoint2D(0, 0));
    vertices.Add(CPoint2D(20, 20));
    curves.AddNew()->SetLeader(vertices, false, style, CLeaderSettings{});
    CDimArrow first, second;
    ASSERT_GE(curves.GetItem(0)->ComputeDimArrows(first, second), 1);
    ASSERT_EQ(first.style, 14);
    const auto exported = Export(curves);
    auto loaded = LoadText(ReadBytes(exported->path));
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    // The leader becomes a single block reference in the drawing, and its arrowhead is a second
    // reference inside that block.
    ASSERT_EQ(entities.size(), 1u);
    ASSERT_EQ(entities[0].header.kind, DXF_INSERT);
    int arrows = 0;
    const std::string key = "_" + std::string(CArrowheadTable().KeyFromIndex(14).c_str());
    for (const StoredEntity& e : BlockEntities(store, entities[0].data->insert.blockName))
        if (e.header.kind == DXF_INSERT && key == e.data->insert.blockName) {
            ++arrows;
            EXPECT_NEAR(e.data->insert.insertion.x, 0.0, 1e-9);
            EXPECT_NEAR(e.data->insert.insertion.y, 0.0, 1e-9);
            // Pointing at the tip, from the second vertex.
            const double rotation = e.data->insert.rotation * kPi / 180.0;
            // From the second vertex (20, 20) to the tip (0, 0) the direction is (-1, -1), that is
            // 225 degrees, whose cosine and sine are both -0.7071.
            EXPECT_NEAR(std::cos(rotation), -std::sqrt(0.5), 1e-9);
            EXPECT_NEAR(std::sin(rotation), -std::sqrt(0.5), 1e-9);
        }
    EXPECT_EQ(arrows, 1);
}

TEST(DxfDimensionExport, EzdxfAuditsTheFileWithoutErrors)
{
    CTLXCurves curves;
    const CDimStyle style = Style(0, 0);
    curves.GetDimensionStyles().AddStyle(style);
    AddEveryKind(curves, style);
    const auto exported = Export(curves);
    const EzdxfReport report = ReadWithEzdxf(exported->path);
    // Stops here if the ezdxf run did not take place, as the counts below would then say nothing
    // about the file.
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    int dimensions = 0, inserts = 0;
    for (const EzdxfEntity& e : report.entities) {
        // Each comparison adds 1 or 0 to its count.
        dimensions += e.type == "DIMENSION";
        inserts += e.type == "INSERT";
    }
    // Of the nine curves, the arc length and the leader are written as inserts, which leaves seven
    // dimensions.
    EXPECT_EQ(dimensions, 7);
    EXPECT_EQ(inserts, 2);
    // Arrow style 0 must bring its block definition along, and the block must not be empty.
    EXPECT_GT(report.blocks.at("_CLOSEDFILLED"), 0);
}

}  // namespace
