// A drawing written as DXF: the names in the file, every kind that is
// written and those that are not, the properties of each entity, a failed
// save, a drawing that comes back from its file, and ezdxf reading it.

#include "drawing/document/DxfExportSupport.h"
#include "drawing/formats/EzdxfReport.h"

#include "drawing/document/DxfExportExplode.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyleArray.h"
#include "geomlib/gk_record.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

// Returns the index of the new layer, which the tests narrow to int16_t for SetLayer. Layer 0
// belongs to the drawing already, so an added layer is the one to name when an entity must sit on
// something else.
int AddLayer(CTLXCurves& curves, const char* name, int color = 7)
{
    CTLXLayer layer(name);
    layer.m_color = color;
    return curves.GetLayers().AddLayer(layer);
}

// The block an INSERT refers to (handle 0 when there is none).
DxfBlockRecord InsertedBlock(DxfStore* store, const DxfInsertRecord& insert)
{
    // The record is both question and answer: the name is copied in and the search fills in the
    // rest. The handle is cleared on a failed search, so callers can test it against 0 before they
    // list the entities of the block.
    DxfBlockRecord block{};
    DxfCopyName(block.name, insert.blockName);
    if (!DxfFindBlock(store, DXF_BY_NAME, block))
        block.handle = 0;
    return block;
}

CTLXCurve& AddLine(CTLXCurves& curves, double x1, double y1, double x2, double y2)
{
    // The set owns the new entity and the reference points at that very object, so a caller may go
    // on setting layer, colour or CAM data after the line is in the drawing.
    CTLXCurve& line = *curves.AddNew();
    line.SetLine(CPoint2D(x1, y1), CPoint2D(x2, y2), CTLXCurve::kLine);
    return line;
}

TEST(DxfExport, LayerNamesAreCleanedInTheFileOnly)
{
    CTLXCurves curves;
    // Cleaning turns the blank and the slash into underscores, which gives "my_layer_a", the name
    // the next layer has from the start. The layer whose own name needs no cleaning keeps it,
    // although it was added later, and this one goes out as "my_layer_a_1".
    const int odd = AddLayer(curves, "my layer/a");
    AddLayer(curves, "my_layer_a");
    // The C++ literal holds one backslash. The star and the bar become hyphens, the angle brackets
    // and the backslash underscores, so the result is "a-b-c_d_e_f".
    AddLayer(curves, "a*b|c<d>e\\f");
    AddLine(curves, 0, 0, 1, 1).SetLayer(static_cast<int16_t>(odd));
    const auto exported = ExportDrawing(curves);
    ASSERT_EQ(exported->result, 1);
    auto loaded = Reload(*exported);
    DxfStore* store = loaded->store.get();
    EXPECT_TRUE(FindByName(store, DXF_TABLE_LAYER, "my_layer_a_1"));
    EXPECT_TRUE(FindByName(store, DXF_TABLE_LAYER, "my_layer_a"));
    EXPECT_TRUE(FindByName(store, DXF_TABLE_LAYER, "a-b-c_d_e_f"));
    // Entities refer to their layer by handle in the store, so this shows that the line followed
    // its layer to the new name and did not land on the layer that was called "my_layer_a" all
    // along.
    EXPECT_EQ(FirstEntity(store).header.layer, FindByName(store, DXF_TABLE_LAYER, "my_layer_a_1")->head.handle);
    // Cleaned names must not leak back into the drawing: a save that renamed its layers would
    // change the user's data.
    EXPECT_EQ(curves.GetLayers().GetItem(odd)->m_name, CString("my layer/a"));
}

TEST(DxfExport, ArcGoesOutAsAPolylineWithItsBulge)
{
    CTLXCurves curves;
    CTLXCurve& arc = *curves.AddNew();
    // The arguments after the radius are the start angle and the sweep, not the end angle. The arc
    // starts at 350 degrees and runs 20 degrees to 10 degrees, so it crosses zero and has its ends
    // at 10 cos 10 = 9.848078 and 10 sin 10 = 1.736482, once below and once above the x axis.
    arc.SetArc(CPoint2D(0, 0), 10, 350 * kPi / 180, 20 * kPi / 180, 1);
    const auto exported = ExportDrawing(curves);
    const std::string file = ReadBytes(exported->path);
    // Builds the expected text as group codes and values with CR LF line ends. The file is
    // searched as raw bytes, so number format, line ends and the order of the groups all have to
    // match.
    const auto pairs = [](std::initializer_list<std::pair<int, std::string>> p) { return DxfText(p, "\r\n"); };
    // A bulge is the tangent of a quarter of the sweep: tan(20 / 4 degrees) = 0.087489. It stands
    // at the vertex where the span starts; the last vertex has no span after it and is followed
    // directly by SEQEND without a group 42.
    EXPECT_NE(file.find(pairs({{0, "VERTEX"}, {8, "0"}, {10, "9.848078"}, {20, "-1.736482"}, {30, "0.000000"},
                               {42, "0.087489"}, {0, "VERTEX"}, {8, "0"}, {10, "9.848078"}, {20, "1.736482"},
                               {30, "0.000000"}, {0, "SEQEND"}})),
              std::string::npos);
}

TEST(DxfExport, KindsWithoutAFormInDxfAreLeftOut)
{
    CTLXCurves curves;
    // These two kinds are built on line geometry, the six below on polyline geometry, so that the
    // entities hold real geometry and are left out for their kind, not for being empty.
    for (const int16_t kind : {2, 3}) {
        CTLXCurve& entity = *curves.AddNew();
        entity.SetLine(CPoint2D(0, 0), CPoint2D(1, 0), kind);
    }
    for (const int16_t kind : {15, 16, 22, 26, 27, 28}) {
        CTLXCurve& entity = *curves.AddNew();
        entity.BeginPolyline(0, 0);
        entity.AppendVertex(1, 1);
        // The geometry is taken out of the entity and handed straight back under another kind
        // number, which leaves the polyline's points as they were.
        entity.SetGeometry(entity.DetachGeometry(), false, kind);
    }
    // An ordinary line comes after the eight entities that are left out. Finding it, and nothing
    // else, shows that the export passes over them and carries on.
    AddLine(curves, 5, 5, 6, 6);
    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].header.kind, DXF_LINE);
    EXPECT_DOUBLE_EQ(entities[0].data->line.start.x, 5.0);
}

// The heights of a CAM move (before, after) as the CAM record holds them.
void SetMoveHeights(CTLXCurve& entity, double before, double after)
{
    // The argument asks for a record to be there, since an entity fresh from AddNew has had no CAM
    // data set on it yet.
    CCurveCamData& cam = *entity.GetCamData(true);
    cam.m_moveZBefore = before;
    cam.m_moveZAfter = after;
    // The heights count only with this flag. The last line of the test below gets a height of 9
    // without it and is expected at z 0.
    cam.m_moveDataSet = 1;
}

// Entities that are CAM moves go out in three dimensions: a line climbs from
// the height before the move to the height after it, a point becomes such a
// line standing on it, polylines and arcs lie at the height after the move.
// Heights that are not set leave the entities flat.
TEST(DxfExport, CamMovesGoOutAtTheirHeights)
{
    CTLXCurves curves;
    SetMoveHeights(AddLine(curves, 0, 0, 10, 0), -1.5, 2.0);
    CTLXCurve& point = *curves.AddNew();
    CTLXCurve::PointRecord at;
    at.x = 3;
    at.y = 4;
    point.SetPoint(at);
    // The point at (3, 4) has no length in the plane, so its move becomes an upright line from (3,
    // 4, 5) to (3, 4, -2). That is why a DXF_LINE is expected for it below.
    SetMoveHeights(point, 5.0, -2.0);
    CTLXCurve& polyline = *curves.AddNew();
    polyline.BeginPolyline(0, 0);
    polyline.AppendVertex(10, 0);
    polyline.AppendVertex(10, 10);
    SetMoveHeights(polyline, 1.0, 7.5);
    CTLXCurve& arc = *curves.AddNew();
    arc.SetArc(CPoint2D(0, 0), 10, 0, kPi / 2, 1);
    SetMoveHeights(arc, 1.0, 3.0);
    CTLXCurve& unset = AddLine(curves, 0, 0, 1, 1);
    // The height is written directly instead of through SetMoveHeights, which leaves the flag
    // unset.
    unset.GetCamData(true)->m_moveZBefore = 9.0;

    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 5u);
    // One row for each entity in the order it was added, which the export keeps. For polylines z2
    // is not read, because a polyline lies at one height.
    const struct {
        uint16_t kind;
        double z1;  // line start, or every vertex and the elevation
        double z2;  // line end
    } expected[] = {{DXF_LINE, -1.5, 2.0}, {DXF_LINE, 5.0, -2.0}, {DXF_POLYLINE, 7.5, 7.5},
                    {DXF_POLYLINE, 3.0, 3.0}, {DXF_LINE, 0.0, 0.0}};
    for (size_t i = 0; i < entities.size(); ++i) {
        // Adds the index to a failure message; without it a failing height would not tell which of
        // the five entities it belongs to.
        SCOPED_TRACE(i);
        const DxfEntityData& d = *entities[i].data;
        ASSERT_EQ(entities[i].header.kind, expected[i].kind);
        if (expected[i].kind == DXF_LINE) {
            EXPECT_DOUBLE_EQ(d.line.start.z, expected[i].z1);
            EXPECT_DOUBLE_EQ(d.line.end.z, expected[i].z2);
            continue;
        }
        // The height is stored twice, as the elevation of the polyline and in each vertex. Both
        // are checked, since a reader may use either of them.
        EXPECT_DOUBLE_EQ(d.polyline.elevation, expected[i].z1);
        for (uint32_t v = 0; v < d.polyline.count; ++v)
            EXPECT_DOUBLE_EQ(d.polyline.vertices[v].z, expected[i].z1);
    }
    EXPECT_DOUBLE_EQ(entities[1].data->line.start.x, 3.0);
    EXPECT_DOUBLE_EQ(entities[1].data->line.end.y, 4.0);
    EXPECT_EQ(entities[2].data->polyline.count, 3u);
}

TEST(DxfExport, LineTypesWithAndWithoutContinuous)
{
    CTLXCurves curves;
    // With the table emptied the drawing has no continuous line type of its own, so the one found
    // in the file at the end was supplied by the export.
    curves.GetLineTypes().RemoveAll();
    CLineType dashed("Long");
    dashed.m_solid = 0;
    dashed.m_dashPoints.AddXY(0, 0, 0);
    // Adds points at x = 1 to 39 after the one at 0, with the third value alternating between 1
    // and 0. That makes 40 points, more than the 29 elements that are expected back.
    for (int i = 1; i < 40; ++i)
        dashed.m_dashPoints.AddXY(i, 0, i % 2);
    // Called once the points are complete, because the length is worked out from them; points
    // added later would not be counted.
    dashed.ComputePatternLength();
    curves.GetLineTypes().Add(dashed);
    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    const auto longType = FindByName(loaded->store.get(), DXF_TABLE_LTYPE, "Long");
    ASSERT_TRUE(longType);
    EXPECT_EQ(longType->lineType.elementCount, 29);
    // In a DXF line type a positive element is a dash and a negative one a gap, so the signs show
    // that the pattern starts with a dash and goes on with a gap.
    EXPECT_DOUBLE_EQ(longType->lineType.elements[0], 1.0);
    EXPECT_DOUBLE_EQ(longType->lineType.elements[1], -2.0);
    const auto continuous = FindByName(loaded->store.get(), DXF_TABLE_LTYPE, "Continuous");
    ASSERT_TRUE(continuous);
    EXPECT_STREQ(continuous->lineType.description, "Solid line");
}

TEST(DxfExport, ColoursAndWeightsOfEachEntityAreItsOwn)
{
    CTLXCurves curves;
    // Drawing colours -1 and -2 stand for the colour of the layer and of the block, which DXF
    // writes as 256 and 0. Positive colours go out unchanged.
    const int16_t colors[] = {-1, -2, 5, 5};
    // Weights are hundredths of a unit in the file: 35 becomes 0.35 and 50 becomes 0.5. The -3
    // comes right after the 35 on purpose of the check below: a value carried over from the entity
    // before would show as 0.35.
    const int16_t weights[] = {35, -3, 0, 50};
    for (int i = 0; i < 4; ++i) {
        CTLXCurve& line = AddLine(curves, i, 0, i, 1);
        line.SetColor(colors[i]);
        line.SetLineWeight(weights[i]);
    }
    CTLXCurve& point = *curves.AddNew();
    CTLXCurve::PointRecord record;
    record.x = 7;
    point.SetPoint(record);
    // The same check for a point: its negative weight follows the 50 of the last line, and 0.0
    // rather than 0.5 is expected.
    point.SetLineWeight(-2);
    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    const auto entities = Entities(loaded->store.get());
    ASSERT_EQ(entities.size(), 5u);
    EXPECT_EQ(entities[0].header.color, 256);
    EXPECT_DOUBLE_EQ(entities[0].header.thickness, 0.35);
    EXPECT_EQ(entities[1].header.color, 0);
    EXPECT_DOUBLE_EQ(entities[1].header.thickness, 0.0);  // -3 is no weight, not the previous one
    EXPECT_EQ(entities[2].header.color, 5);
    EXPECT_DOUBLE_EQ(entities[3].header.thickness, 0.5);
    EXPECT_EQ(entities[4].header.kind, DXF_POINT);
    EXPECT_DOUBLE_EQ(entities[4].header.thickness, 0.0);
}

TEST(DxfExport, TextsTakeTheirJustificationAndStyle)
{
    CTLXCurves curves;
    CTextStyle style;
    style.m_name = "Notes";
    style.m_face = "Arial";
    style.m_widthFactor = 0.75f;
    curves.GetTextStyles().AddStyle(style);
    CTLXCurve& text = *curves.AddNew();
    // The text is given its angle in radians and comes back in degrees, pi / 2 as 90. The size 3.6
    // comes back as a height of 3.0, a factor of 1.2, and the alignment number 11 as 513.
    text.SetText("Rib 3", CPoint2D(10, 20), kPi / 2, 0.0, 3.6, 11, style);
    const auto exported = ExportDrawing(curves);
    auto loaded = Reload(*exported);
    const StoredEntity read = FirstEntity(loaded->store.get());
    ASSERT_EQ(read.header.kind, DXF_TEXT);
    const DxfTextRecord& t = read.data->text;
    EXPECT_EQ(t.justification, 513);
    EXPECT_STREQ(t.text, "Rib 3");
    EXPECT_NEAR(t.height, 3.0, 1e-6);
    EXPECT_NEAR(t.rotation, 90.0, 1e-9);
    EXPECT_NEAR(t.widthFactor, 0.75, 1e-6);
    // A justified DXF text is placed by its second point, so the position given to SetText has to
    // be found there and not just in the insertion point.
    EXPECT_DOUBLE_EQ(t.second.x, 10.0);
    // The style was added as "Notes" and is looked up here in capitals: the search by name pays no
    // attention to case.
    EXPECT_EQ(t.style, FindByName(loaded->store.get(), DXF_TABLE_STYLE, "NOTES")->head.handle);
}

// A text along a path goes out as its characters where the screen puts
// them: one-character TEXTs of its style, on the path and turned along it,
// in a block inserted in place. The path itself is not drawn.
TEST(DxfExport, TextAlongAPathGoesOutAsItsCharacters)
{
    // Has to come before the text is made, since the places of the characters come from the way
    // the screen lays them out.
    EnsureGuiApplication();
    CTLXCurves curves;
    CTextStyle style;
    style.m_name = "Notes";
    curves.GetTextStyles().AddStyle(style);
    // The path is a separate curve that is not added to the set. The drawing therefore holds one
    // entity, the text, and one INSERT is expected.
    CTLXCurve arc(-1);
    arc.SetArc(CPoint2D(0, 0), 50, 0, kPi, 1);
    curves.AddNew()->SetText14("WAVE", 10.0, 2, style, arc);
    const auto exported = ExportDrawing(curves);
    ASSERT_EQ(exported->result, 1);
    auto loaded = Reload(*exported);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    ASSERT_EQ(entities.size(), 1u);
    ASSERT_EQ(entities[0].header.kind, DXF_INSERT);
    const DxfInsertRecord& insert = entities[0].data->insert;
    // Scale 1 and rotation 0 are checked first because the loop below moves points from the block
    // into the drawing by a shift alone.
    EXPECT_DOUBLE_EQ(insert.xScale, 1.0);
    EXPECT_DOUBLE_EQ(insert.rotation, 0.0);
    DxfBlockRecord block = InsertedBlock(store, insert);
    ASSERT_NE(block.handle, 0u);
    const uint32_t notes = FindByName(store, DXF_TABLE_STYLE, "Notes")->head.handle;
    std::string characters;
    for (const StoredEntity& e : Entities(store, block.handle)) {
        ASSERT_EQ(e.header.kind, DXF_TEXT);
        const DxfTextRecord& t = e.data->text;
        characters += t.text;
        SCOPED_TRACE(t.text);
        // A point of a block lands at insertion + point - base point. For a character whose place
        // works out as (30, 40) the distance from the centre is 50, the radius of the path.
        const double x = insert.insertion.x + t.insertion.x - block.basePoint.x;
        const double y = insert.insertion.y + t.insertion.y - block.basePoint.y;
        EXPECT_NEAR(std::hypot(x, y), 50.0, 1e-6);
        // The arc runs counterclockwise, so its direction at a point is the angle of the radius
        // plus a quarter turn: at (0, 50) the radius points to 90 degrees and the text to 180.
        const double tangent = std::atan2(y, x) + kPi / 2.0;
        // The remainder brings the difference into the range from -pi to pi. Angles a full turn
        // apart, such as 180 and -180 degrees, then count as equal.
        EXPECT_NEAR(std::remainder(t.rotation * kPi / 180.0 - tangent, 2.0 * kPi), 0.0, 1e-6);
        EXPECT_EQ(t.style, notes);
        EXPECT_GT(t.height, 0.0);
    }
    // The characters were joined in the order of the block's entities, so this checks both that
    // none is lost and that they go out in reading order.
    EXPECT_EQ(characters, "WAVE");
    const EzdxfReport report = ReadWithEzdxf(exported->path);
    // Whether the reader ran at all is asserted first; without a run the error count below would
    // say nothing about the file.
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
}

TEST(DxfExport, AFileThatCannotBeWrittenIsReported)
{
    CTLXCurves curves;
    AddLine(curves, 0, 0, 1, 1);
    TestFolder folder;
    const std::string target = folder / "kept.dxf";
    WriteBytes(target, "kept");
    // This test calls the export directly, so it has to set up the data folder and the reporter
    // that ExportDrawing sets up for the others.
    const ScopedEnv data("VELMORA_DATA_DIR", SourceDataFolder());
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    // The folder "missing" does not exist, so the file cannot be opened. The result is 0 and
    // exactly one message is reported.
    EXPECT_EQ(ExportCurvesToDxf(curves, (folder / "missing/x.dxf").c_str(), false), 0);
    EXPECT_EQ(reporter.messages.size(), 1u);
    // Here the target is itself a folder. It must fail in the same way, and the file lying in that
    // folder must still have its content afterwards.
    EXPECT_EQ(ExportCurvesToDxf(curves, folder.path().c_str(), false), 0);
    EXPECT_EQ(ReadBytes(target), "kept");
}

// A line whose line type carries symbols goes out as the path it was drawn
// with, in an anonymous block inserted at the path's origin; never drawn, it
// goes out solid.
TEST(DxfExport, SymbolLineTypesGoOutAsTheirDrawnPath)
{
    CTLXCurves curves;
    CLineType boxes("Boxes");
    // A single symbol, even one without content, is enough to make this a line type with symbols,
    // which a plain DXF dash pattern cannot express.
    boxes.m_symbols.Add(std::make_unique<CLineTypeSymbol>());
    curves.GetLineTypes().Add(boxes);
    const int16_t boxesIndex = static_cast<int16_t>(curves.GetLineTypes().Lookup("Boxes"));
    CTLXCurve& drawn = AddLine(curves, 0, 0, 20, 0);
    drawn.SetLineType(boxesIndex);
    drawn.SetColor(3);
    // Stands in for what drawing on the screen leaves behind: the line itself and two cross
    // strokes. The last argument is the colour, where -1 means the colour of the entity, so the
    // strokes are expected in 3, 3 and 4.
    auto path = std::make_unique<CPatternPath>();
    path->AddLine(0, 0, 20, 0, -1);
    path->AddLine(5, -1, 5, 1, -1);
    path->AddLine(15, -1, 15, 1, 4);
    drawn.RemakePatternPath(nullptr, std::move(path));
    // The same line type without a drawn path. The export has nothing to take apart here and must
    // fall back to a plain line.
    AddLine(curves, 0, 10, 20, 10).SetLineType(boxesIndex);

    const auto exported = ExportDrawing(curves);
    ASSERT_EQ(exported->result, 1);
    auto loaded = Reload(*exported);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    ASSERT_EQ(entities.size(), 2u);
    ASSERT_EQ(entities[0].header.kind, DXF_INSERT);
    const DxfInsertRecord& insert = entities[0].data->insert;
    // Names starting with *B are the DXF form for anonymous blocks, which do not belong to the
    // blocks a user has named.
    EXPECT_EQ(insert.blockName[0], '*');
    EXPECT_EQ(insert.blockName[1], 'B');
    EXPECT_DOUBLE_EQ(insert.insertion.x, 0.0);
    EXPECT_DOUBLE_EQ(insert.xScale, 1.0);
    const DxfBlockRecord block = InsertedBlock(store, insert);
    ASSERT_NE(block.handle, 0u);
    // Base point and insertion are both at 0, so coordinates inside the block equal those of the
    // drawing, and the first cross stroke is found at x = 5.
    EXPECT_DOUBLE_EQ(block.basePoint.x, 0.0);
    const auto inBlock = Entities(store, block.handle);
    ASSERT_EQ(inBlock.size(), 3u);
    EXPECT_EQ(inBlock[1].header.color, 3);
    EXPECT_DOUBLE_EQ(inBlock[1].data->line.start.x, 5.0);
    EXPECT_EQ(inBlock[2].header.color, 4);

    EXPECT_EQ(entities[1].header.kind, DXF_LINE);
    ASSERT_TRUE(FindByName(store, DXF_TABLE_LTYPE, "Boxes"));
    // The line type is in the file's table, yet the line that was never drawn must not refer to
    // it.
    EXPECT_NE(entities[1].header.lineType, FindByName(store, DXF_TABLE_LTYPE, "Boxes")->head.handle);
}

// A region goes out as a block of its outline followed by the hatch it was
// last drawn with, in the region's colour.
TEST(DxfExport, RegionsBringTheirDrawnHatch)
{
    CTLXCurves curves;
    CTLXCurve square(0);
    square.BeginPolyline(0, 0);
    square.AppendVertex(10, 0);
    square.AppendVertex(10, 10);
    square.AppendVertex(0, 10);
    // The outline returns to its first point, which closes the square; a region needs a closed
    // boundary.
    square.AppendVertex(0, 0);
    CTLXCurve& region = *curves.AddNew();
    ASSERT_EQ(region.MakeRegionFrom(square, true, false, 0.0), 1);
    // Set after the region is made. The hatch lines below carry -1 and so take this 5 when they go
    // out.
    region.SetColor(5);
    auto hatch = std::make_unique<CPatternPath>();
    hatch->AddLine(0, 2, 10, 2, -1);
    hatch->AddLine(0, 4, 10, 4, -1);
    // A fill point has no entity of its own in the block: outline and two hatch lines make the
    // three that are expected.
    hatch->AddFillPoint(5, 5, 3, 10, 10);
    // Puts the hatch where drawing the region would have left it. The export reads this cache, so
    // a region that had no hatch there would have none to bring.
    region.GetKindDataAs<CRegionData>()->m_fillCache.Reset(std::move(hatch));

    const auto exported = ExportDrawing(curves);
    ASSERT_EQ(exported->result, 1);
    auto loaded = Reload(*exported);
    DxfStore* store = loaded->store.get();
    const auto entities = Entities(store);
    ASSERT_EQ(entities.size(), 1u);
    ASSERT_EQ(entities[0].header.kind, DXF_INSERT);
    const auto inBlock = Entities(store, InsertedBlock(store, entities[0].data->insert).handle);
    ASSERT_EQ(inBlock.size(), 3u);
    EXPECT_EQ(inBlock[0].header.kind, DXF_POLYLINE);
    EXPECT_EQ(inBlock[1].header.kind, DXF_LINE);
    EXPECT_EQ(inBlock[1].header.color, 5);
    EXPECT_DOUBLE_EQ(inBlock[2].data->line.start.y, 4.0);
}

// --- Round trip ---------------------------------------------------------------

// A drawing with every kind the export writes in a form the import reads back.
void FillDrawing(CTLXCurves& curves)
{
    // The line type has to be in the table before its index can be looked up and given to the
    // line.
    curves.GetLineTypes().Add(DashedLineType());
    const int16_t dashedIndex = static_cast<int16_t>(curves.GetLineTypes().Lookup("Dashed"));
    const int parts = AddLayer(curves, "Parts", 3);
    CTLXCurve& line = AddLine(curves, 0, 0, 10, 5);
    line.SetLayer(static_cast<int16_t>(parts));
    line.SetColor(1);
    line.SetLineType(dashedIndex);
    CTLXCurve& arc = *curves.AddNew();
    arc.SetArc(CPoint2D(20, 0), 5, 0.25, 2.0, 1);
    arc.SetLayer(static_cast<int16_t>(parts));
    CTLXCurve& circle = *curves.AddNew();
    circle.SetCircle(40, 0, 4);
    // The colour of the layer is set explicitly; it travels as 256 and must return as -1.
    circle.SetColor(-1);
    CTLXCurve& polyline = *curves.AddNew();
    polyline.BeginPolyline(50, 0);
    polyline.AppendVertexBulge(54, 0, 0.0);
    // A bulge of 0.5 is a sweep of 4 atan(0.5), about 1.855 radians, which gives the comparison a
    // span that is curved among straight ones.
    polyline.AppendVertexBulge(54, 4, 0.5);
    polyline.AppendVertexBulge(50, 4, 0.0);
    polyline.SetColor(6);
    CTLXCurve& point = *curves.AddNew();
    CTLXCurve::PointRecord record;
    record.x = 60;
    record.y = 1;
    point.SetPoint(record);
}

// What comes back of a drawing: the points of every entity, and the sweep
// of each span (a bulge travels with six decimals: its sweep within 1e-5).
struct Shape {
    int16_t kind;
    int16_t layer;
    int16_t color;
    CString lineType;
    std::vector<double> values;
    std::vector<double> sweeps;
};

// Reduces a drawing to values that can be compared. The line type is kept by name because its
// index may differ between two drawings; the layer stays an index, which the caller turns into a
// name with the drawing it belongs to.
std::vector<Shape> ShapesOf(CTLXCurves& curves)
{
    std::vector<Shape> shapes;
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& e = *curves.GetItem(i);
        Shape s{e.GetKind(), e.GetLayer(), e.GetColor(), GetLineTypeCaption(curves.GetLineTypes(), e.GetLineType()),
                {}, {}};
        CPointArray points;
        e.GetCharacteristicPoints(points);
        for (int p = 0; p < points.GetSize(); ++p) {
            s.values.push_back(points.GetAt(p)->x);
            s.values.push_back(points.GetAt(p)->y);
        }
        // Arcs and polylines are read through the same span function, so an arc and the one-span
        // polyline that comes back for it give lists of the same length.
        if (e.GetKind() == CTLXCurve::kArc || e.GetKind() == CTLXCurve::kPolyline) {
            for (int span = 0; span < e.GetSegmentCount(); ++span) {
                bool isArc = false;
                GK_POINT centre{}, end{};
                double radius = 0, start = 0, sweep = 0;
                int32_t direction = 0;
                gk_pline_get_span(e.GetGeometry(1), span, &isArc, &centre, &end, &radius, &start, &sweep, &direction);
                s.values.push_back(end.x);
                s.values.push_back(end.y);
                // A straight span has no sweep to speak of and is entered as 0, which keeps the
                // list in step with the spans.
                s.sweeps.push_back(isArc ? sweep : 0.0);
            }
        }
        shapes.push_back(s);
    }
    return shapes;
}

TEST(DxfExport, ADrawingComesBackFromItsFile)
{
    CTLXCurves original;
    FillDrawing(original);
    const auto exported = ExportDrawing(original);
    ASSERT_EQ(exported->result, 1);
    auto imported = ImportDrawingFile(exported->path);
    ASSERT_EQ(imported->result, 1);
    CTLXCurves& back = imported->curves;
    const std::vector<Shape> a = ShapesOf(original);
    const std::vector<Shape> b = ShapesOf(back);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // The export writes arcs as polylines, so this one change of kind is expected; all other
        // kinds must return as they were.
        const int16_t kind = a[i].kind == CTLXCurve::kArc ? int16_t{CTLXCurve::kPolyline} : a[i].kind;
        EXPECT_EQ(b[i].kind, kind) << i;
        EXPECT_EQ(back.GetLayerName(b[i].layer), original.GetLayerName(a[i].layer)) << i;
        EXPECT_EQ(b[i].color, a[i].color) << i;
        // Asserted rather than expected, because the loop below indexes both lists with the length
        // of the first.
        ASSERT_EQ(b[i].values.size(), a[i].values.size()) << i;
        for (size_t v = 0; v < a[i].values.size(); ++v)
            EXPECT_NEAR(b[i].values[v], a[i].values[v], 1e-6) << i << " " << v;
        // Sweeps have a wider tolerance than points. Rounding a bulge to six decimals moves it by
        // up to 0.0000005, and the sweep by up to four times that, 0.000002, which would exceed
        // 1e-6.
        ASSERT_EQ(b[i].sweeps.size(), a[i].sweeps.size()) << i;
        for (size_t v = 0; v < a[i].sweeps.size(); ++v)
            EXPECT_NEAR(b[i].sweeps[v], a[i].sweeps[v], 1e-5) << i << " " << v;
    }
    EXPECT_EQ(b[0].lineType, CString("Dashed"));
    EXPECT_EQ(back.GetLayers().FindLayerByName("Parts")->m_color, 3);
}

TEST(DxfExport, EzdxfReadsTheExportedDrawing)
{
    CTLXCurves curves;
    FillDrawing(curves);
    const auto exported = ExportDrawing(curves);
    const EzdxfReport report = ReadWithEzdxf(exported->path);
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    // The five entities of FillDrawing, with none split or dropped. Blocks are reported
    // separately.
    EXPECT_EQ(report.entities.size(), 5u);
    ASSERT_EQ(report.layers.count("Parts"), 1u);
    EXPECT_EQ(report.layers.at("Parts").color, 3);
    EXPECT_EQ(report.lineTypeElements.at("Dashed"), 2);
    // The drawing has no dimension or leader, but the arrow block is in the file all the same.
    EXPECT_EQ(report.blocks.count("_CLOSEDFILLED"), 1u);
}

class DxfReexport : public ::testing::TestWithParam<const char*> {};

// Real files imported as drawings and written again pass the audit.
TEST_P(DxfReexport, PassesTheAudit)
{
    auto imported = ImportDrawingFile(DataFile(GetParam()));
    ASSERT_EQ(imported->result, 1);
    CTLXCurves& curves = imported->curves;
    // An empty drawing would pass the audit without showing anything, so the import must have
    // brought entities.
    ASSERT_GT(curves.GetCount(), 0);
    const auto exported = ExportDrawing(curves);
    ASSERT_EQ(exported->result, 1);
    const EzdxfReport report = ReadWithEzdxf(exported->path);
    ASSERT_TRUE(report.ran) << ErrorsOf(report);
    EXPECT_EQ(report.auditErrors, 0) << ErrorsOf(report);
    EXPECT_FALSE(report.entities.empty());
}

// Makes a separate test of each file, so that a failure names the file and does not stop the
// others.
INSTANTIATE_TEST_SUITE_P(Files, DxfReexport,
                         ::testing::Values("sample_r12_ascii.dxf", "acad_sample_AC1015_ascii.dxf",
                                           "acad_sample_AC1032_ascii.dxf"));

}  // namespace
