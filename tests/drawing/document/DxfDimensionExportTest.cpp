// Dimensions and leaders written as DXF: drawn lines, texts and arrowheads
// in the dimension's block, the arrowhead the screen shows, the file read
// back by ezdxf, and every kind coming back from its file.

#include "drawing/document/DxfExportSupport.h"
#include "drawing/formats/EzdxfReport.h"

#include "drawing/document/DxfExportExplode.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/ArrowheadTable.h"
#include "drawing/styles/TextStyleArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Exports dimensions and leaders as DXF and checks the file in three ways: imported back into
// curves, reloaded as raw store records, and read by ezdxf. AddEveryKind supplies nine entities in
// a fixed order, which the tests rely on when they pick one by index. What a dimension looks like
// lives in a block named in its record, so the detailed tests take that name from the exported
// entity and walk the block with BlockEntities. Two of the kinds go out as plain inserts instead
// of dimensions.
constexpr double kPi = std::numbers::pi;

// Both ends of a dimension get the same arrowhead, while the leader's is set apart so a test can
// tell which one was exported. The name and the size 2.5 are looked for again in the results.
CDimStyle Style(int16_t arrow, int16_t leaderArrow)
{
    CDimStyle style;
    style.m_name = "Ours";
    style.m_arrow1 = style.m_arrow2 = arrow;
    style.m_leaderArrow = leaderArrow;
    style.m_arrowSize = 2.5f;
    return style;
}

// One of each kind that has a form in DXF.
void AddEveryKind(CTLXCurves& curves, const CDimStyle& style)
{
    // Reused for indexes 0, 1 and 2; a field that is not set again keeps its value from the
    // dimension before. The style is held by pointer, so it must outlive these calls.
    CDimLinearParams linear;
    linear.first = CPoint2D(0, 0);
    linear.second = CPoint2D(30, 0);
    linear.location = CPoint2D(15, -10);
    linear.mode = 1;
    linear.style = &style;
    curves.AddNew()->SetLinearDim(linear);
    linear.second = CPoint2D(30, 40);
    linear.mode = 3;
    curves.AddNew()->SetLinearDim(linear);
    linear.mode = 4;
    // 30 degrees in radians; the round-trip test reads it back from index 2.
    linear.rotation = kPi / 6.0;
    curves.AddNew()->SetLinearDim(linear);

    CDimArcLengthParams arc;
    // A quarter circle from (120, 0) to (100, 20), stored at index 3.
    arc.centre = CPoint2D(100, 0);
    arc.radius = 20;
    arc.startAngle = 0;
    arc.endAngle = kPi / 2.0;
    arc.location = CPoint2D(120, 20);
    arc.style = &style;
    curves.AddNew()->SetArcLengthDim(arc);

    CDimOrdinateParams ordinate;
    // Index 4. The feature lies 12 across and 17 up from the datum, with the leader's end straight
    // above it.
    ordinate.datum = CPoint2D(0, 100);
    ordinate.feature = CPoint2D(12, 117);
    ordinate.leaderEnd = CPoint2D(12, 140);
    ordinate.axis = 1;
    ordinate.style = &style;
    curves.AddNew()->SetOrdinateDim(ordinate);

    CDimAngularParams angular;
    // Index 5. The two rays leave the vertex at right angles, along x and along y.
    angular.vertex = CPoint2D(200, 0);
    angular.first = CPoint2D(240, 0);
    angular.second = CPoint2D(200, 40);
    angular.location = CPoint2D(220, 20);
    angular.style = &style;
    curves.AddNew()->SetAngularDim(angular);

    CDimRadialParams radial;
    // Index 6, with the circle's point 20 from the centre.
    radial.centre = CPoint2D(300, 0);
    radial.circlePoint = CPoint2D(320, 0);
    radial.textPosition = CPoint2D(340, 10);
    radial.style = &style;
    curves.AddNew()->SetRadialDim(radial);
    // Index 7 reuses the record as a diameter on a circle of radius 15; the text position stays at
    // (340, 10).
    radial.diameter = 1;
    radial.centre = CPoint2D(300, 100);
    radial.circlePoint = CPoint2D(300, 115);
    curves.AddNew()->SetRadialDim(radial);

    CPointArray vertices;
    vertices.Add(CPoint2D(400, 0));
    vertices.Add(CPoint2D(420, 20));
    vertices.Add(CPoint2D(440, 20));
    // The leader comes last, at index 8.
    curves.AddNew()->SetLeader(vertices, false, style, CLeaderSettings{});
}

double Measurement(CTLXCurve& dim)
{
    bool isAngle = false;
    // The sign is dropped, so a dimension that comes back measured the other way round still
    // compares equal. Whether the value is an angle or a length is not passed on.
    return std::fabs(dim.GetDimMeasurement(isAngle));
}

// The entities of the store's block of that name.
std::vector<StoredEntity> BlockEntities(DxfStore* store, const char* name)
{
    // Only the name is filled in for the search; the lookup completes the record, whose handle
    // then leads to the entities.
    DxfBlockRecord block{};
    DxfCopyName(block.name, name);
    // A missing block gives an empty list, so the callers' counts fail instead of the walk.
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
    // Guards the fixed indexes used below and in the loop.
    ASSERT_EQ(curves.GetCount(), 9);
    const auto exported = ExportDrawing(curves);
    ASSERT_EQ(exported->result, 1);
    auto imported = ImportDrawingFile(exported->path);
    ASSERT_EQ(imported->result, 1);
    ASSERT_EQ(imported->curves.GetCount(), 9);
    for (int i = 0; i < 9; ++i) {
        CTLXCurve& original = *curves.GetItem(i);
        // Pairs entities by index, so this also requires export and import to keep their order.
        CTLXCurve& back = *imported->curves.GetItem(i);
        SCOPED_TRACE(i);
        if (original.GetKind() == CTLXCurve::kDimArcAngle || original.GetKind() == CTLXCurve::kDimLeader) {
            // Inserted as the geometry they are drawn with.
            ASSERT_EQ(back.GetKind(), CTLXCurve::kBlock);
            // The cast to a reference throws if the table is of another type, so no null check is
            // needed.
            auto& table = dynamic_cast<CBlockDefArray&>(imported->curves.GetItemTable());
            const CBlockDef* def = table.FindByName(back.GetBlockName().c_str());
            ASSERT_NE(def, nullptr);
            // The insert must lead to real geometry, not to an empty or nearly empty block.
            EXPECT_GT(def->GetCurves().GetCount(), 2);
            continue;
        }
        ASSERT_EQ(back.GetKind(), original.GetKind());
        EXPECT_NEAR(Measurement(back), Measurement(original), 1e-6);
        ASSERT_NE(back.GetDimStyle(), nullptr);
        EXPECT_EQ(back.GetDimStyle()->m_name, CString("Ours"));
        EXPECT_FLOAT_EQ(back.GetDimStyle()->m_arrowSize, 2.5f);
    }
    // The indexes follow AddEveryKind: 2 is the rotated linear dimension, 4 the ordinate and 7 the
    // diameter. These settings are checked separately because the loop compares only kind,
    // measurement and style.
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
    CDimArrow shown[2];
    // Taken from the same computation the screen uses, so the exported arrowheads are compared
    // with it and not with fixed angles.
    ASSERT_EQ(curves.GetItem(0)->ComputeDimArrows(shown[0], shown[1]), 2);
    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    ASSERT_EQ(loaded->result, 1);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    // The first entity is the linear dimension over 30 units, whose dimension line lies at y =
    // -10.
    ASSERT_EQ(entities.front().header.kind, DXF_DIMENSION);
    const auto inside = BlockEntities(store, entities.front().data->dimension.blockName);
    int arrows = 0, texts = 0, lines = 0;
    for (const StoredEntity& e : inside) {
        if (e.header.kind == DXF_LINE || e.header.kind == DXF_POLYLINE)
            ++lines;
        if (e.header.kind != DXF_INSERT)
            continue;
        const DxfInsertRecord& insert = e.data->insert;
        // The block that arrowhead 3 of the style goes out as. Its scale must equal the style's
        // arrow size.
        if (std::string(insert.blockName) == "_DOT") {
            ++arrows;
            EXPECT_DOUBLE_EQ(insert.xScale, 2.5);
            // Each arrow at its end of the dimension line, turned as the
            // screen draws it.
            const CDimArrow& arrow = std::fabs(insert.insertion.x - shown[0].tip.x) < 1e-9 ? shown[0] : shown[1];
            // If the insert matches neither tip, the second arrow was picked above and this check
            // fails.
            EXPECT_NEAR(insert.insertion.x, arrow.tip.x, 1e-9);
            EXPECT_NEAR(insert.insertion.y, -10.0, 1e-9);
            // The insert's rotation is in degrees and the arrow's direction in radians. Comparing
            // cosine and sine lets angles a full turn apart, such as -90 and 270 degrees, count as
            // equal.
            EXPECT_NEAR(std::cos(insert.rotation * kPi / 180.0), std::cos(arrow.direction), 1e-9);
            EXPECT_NEAR(std::sin(insert.rotation * kPi / 180.0), std::sin(arrow.direction), 1e-9);
        } else {
            // The text sits one block deeper, so every other insert is opened and searched for the
            // measured "30".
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
    // The two arrowheads differ on purpose: 3 belongs to dimensions, 14 to leaders, so exporting
    // the wrong one cannot go unnoticed.
    const CDimStyle style = Style(3, 14);
    CPointArray vertices;
    vertices.Add(CPoint2D(0, 0));
    vertices.Add(CPoint2D(20, 20));
    curves.AddNew()->SetLeader(vertices, false, style, CLeaderSettings{});
    CDimArrow first, second;
    ASSERT_GE(curves.GetItem(0)->ComputeDimArrows(first, second), 1);
    ASSERT_EQ(first.style, 14);
    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    ASSERT_EQ(entities.size(), 1u);
    // A leader goes out as an insert, so its block name is read from the insert record and not
    // from a dimension.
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
            // From (20, 20) towards the tip at (0, 0) is 225 degrees, whose cosine and sine are
            // both about -0.707.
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
    const auto exported = ExportDrawing(curves);
    const EzdxfReport report = ReadWithEzdxf(exported->path);
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    int dimensions = 0, inserts = 0;
    for (const EzdxfEntity& e : report.entities) {
        // Each comparison adds 0 or 1, so these lines count the entities of each type.
        dimensions += e.type == "DIMENSION";
        inserts += e.type == "INSERT";
    }
    // The nine entities split into seven dimensions and two inserts, the two kinds that the
    // round-trip test finds as blocks.
    EXPECT_EQ(dimensions, 7);
    EXPECT_EQ(inserts, 2);
    EXPECT_GT(report.blocks.at("_CLOSEDFILLED"), 0);
}

// The LINEs of the dimension's block that lie on y = level, as (x from, x to),
// and whether every one of them goes out solid.
struct Pieces {
    std::vector<std::pair<double, double>> spans;
    // Stays true when no line is found, so callers must check the number of spans as well.
    bool allSolid = true;
};

Pieces PiecesAt(DxfStore* store, const char* block, double level)
{
    Pieces pieces;
    for (const StoredEntity& e : BlockEntities(store, block)) {
        if (e.header.kind != DXF_LINE)
            continue;
        const DxfLineRecord& line = e.data->line;
        // Both ends must lie on the level, which leaves out extension lines that only cross or
        // touch it.
        if (std::fabs(line.start.y - level) > 1e-9 || std::fabs(line.end.y - level) > 1e-9)
            continue;
        // The smaller x goes first, so the direction a dash was drawn in does not matter.
        pieces.spans.emplace_back(std::min(line.start.x, line.end.x), std::max(line.start.x, line.end.x));
        const auto lineType = FindByHandle(store, DXF_TABLE_LTYPE, e.header.lineType);
        // A line type that cannot be found counts as not solid, and the test before the name keeps
        // it from being dereferenced.
        pieces.allSolid = pieces.allSolid && lineType && std::string(lineType->lineType.name) == "Continuous";
    }
    // Sorted from left to right so that the caller can measure the gap between neighbours.
    std::sort(pieces.spans.begin(), pieces.spans.end());
    return pieces;
}

// A dashed dimension line goes out as the dashes the screen draws, whether
// the style names its own line type, the dimension's or its layer's; its
// solid extension lines stay one line each.
TEST(DxfDimensionExport, DashedDimensionLinesGoOutAsTheirDashes)
{
    enum Source { kStylesOwn, kEntitys, kLayers };
    for (const Source source : {kStylesOwn, kEntitys, kLayers}) {
        SCOPED_TRACE(source);
        CTLXCurves curves;
        curves.GetLineTypes().Add(DashedLineType());
        const auto dashedIndex = static_cast<int16_t>(curves.GetLineTypes().Lookup("Dashed"));
        // No arrowhead, and a size of zero below, so that only dimension and extension lines are
        // left to count.
        CDimStyle style = Style(-1, 0);
        style.m_arrowSize = 0.0f;
        // 0 takes the record set on the next line, -2 the dimension's own line type and -1 the
        // layer's.
        style.m_dimLineType = source == kStylesOwn ? 0 : source == kEntitys ? -2 : -1;
        style.m_dimLineTypeRecord = DashedLineType();
        style.m_extLine1Type = style.m_extLine2Type = -3;
        curves.GetDimensionStyles().AddStyle(style);
        CTLXLayer layer("Dims");
        // Only the layer case makes the layer dashed, so an export that looks in the wrong place
        // finds no dashes there.
        layer.m_lineType = source == kLayers ? dashedIndex : int16_t{-3};
        const auto layerIndex = static_cast<int16_t>(curves.GetLayers().AddLayer(layer));
        CDimLinearParams linear;
        linear.first = CPoint2D(0, 0);
        linear.second = CPoint2D(100, 0);
        linear.location = CPoint2D(50, -10);
        linear.mode = 1;
        linear.style = &style;
        CTLXCurve& dim = *curves.AddNew();
        dim.SetLinearDim(linear);
        dim.SetLayer(layerIndex);
        dim.SetLineType(source == kEntitys ? dashedIndex : int16_t{-1});

        const auto exported = ExportDrawing(curves);
        ASSERT_EQ(exported->result, 1);
        auto loaded = Reload(*exported);
        ASSERT_EQ(loaded->result, 1);
        DxfStore* store = loaded->store.get();
        const auto entities = Entities(store);
        ASSERT_EQ(entities.size(), 1u);
        const char* block = entities[0].data->dimension.blockName;
        const Pieces dashes = PiecesAt(store, block, -10.0);
        // An undashed line would come out as a single span.
        ASSERT_GE(dashes.spans.size(), 8u);
        // The gaps are already cut into the geometry, so a dashed type on the pieces would break
        // them up again.
        EXPECT_TRUE(dashes.allSolid);
        double drawn = 0.0;
        for (size_t i = 0; i < dashes.spans.size(); ++i) {
            const auto [from, to] = dashes.spans[i];
            EXPECT_LE(to - from, 5.0 + 1e-9) << i;
            EXPECT_GE(from, -1e-9);
            EXPECT_LE(to, 100.0 + 1e-9);
            // Neighbouring dashes must be more than 1 apart, so touching or overlapping pieces
            // fail.
            if (i > 0) {
                EXPECT_GT(from, dashes.spans[i - 1].second + 1.0) << i;
            }
            drawn += to - from;
        }
        // At 5 drawn out of every 7 units, a line of 100 draws about 71.4; with 10 to spare the
        // limit is about 81.4, well below an unbroken 100.
        EXPECT_LT(drawn, 100.0 * 5.0 / 7.0 + 10.0);
        // The extension lines run down from the measured points, one piece each.
        int extensionLines = 0;
        // Equal x at both ends picks out the vertical extension lines; the dashes run horizontally
        // and are skipped.
        for (const StoredEntity& e : BlockEntities(store, block))
            if (e.header.kind == DXF_LINE && std::fabs(e.data->line.start.x - e.data->line.end.x) < 1e-9)
                ++extensionLines;
        EXPECT_EQ(extensionLines, 2);
        const EzdxfReport report = ReadWithEzdxf(exported->path);
        EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    }
}

}  // namespace
