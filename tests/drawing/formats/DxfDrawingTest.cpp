// The DXF drawing wrapper: its current state, the adders, the copy of the
// store's tables into the program's tables and the blocks of another file.

#include "DxfTestSupport.h"

#include "drawing/formats/DxfDrawing.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyleArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Starts from a record of zeros, so a test that needs only a name passes no stray values along
// with it.
DxfBlockRecord Block(const char* name)
{
    DxfBlockRecord block{};
    DxfCopyName(block.name, name);
    return block;
}

// Between Create and Destroy the wrapper has a store; before that an adder returns handle 0,
// meaning nothing was added. A second Create and a second Destroy both return 0, so callers can
// tell that the call changed nothing.
TEST(DxfDrawing, CreateOnceAndDestroy)
{
    CDxfDrawing dxf;
    EXPECT_EQ(dxf.AddLine(0, 0, 1, 1), 0u);
    EXPECT_EQ(dxf.Create(), 1);
    EXPECT_EQ(dxf.Create(), 0);
    EXPECT_NE(dxf.AddLine(0, 0, 1, 1), 0u);
    EXPECT_EQ(dxf.Destroy(), 1);
    EXPECT_EQ(dxf.GetStore(), nullptr);
    EXPECT_EQ(dxf.Destroy(), 0);
}

TEST(DxfDrawing, UniqueNamesCountUpFromTheBareName)
{
    CDxfDrawing dxf;
    dxf.Create();
    EXPECT_EQ(dxf.MakeUniqueName('D'), CString("*D"));
    dxf.AddBlock(Block("*D"), nullptr);
    EXPECT_EQ(dxf.MakeUniqueName('D'), CString("*D1"));
    // The lower case *d1 must block *D1 as well, since names are compared without regard to case.
    // Otherwise two blocks could differ only in case and a lookup by name could not tell them
    // apart.
    dxf.AddBlock(Block("*d1"), nullptr);
    EXPECT_EQ(dxf.MakeUniqueName('D'), CString("*D2"));
}

TEST(DxfDrawing, UnknownNamesChangeNothing)
{
    auto loaded = LoadDrawing(TablesFile(Table("LTYPE", "0\nLTYPE\n2\nDASHED\n73\n0\n") +
                                         Table("LAYER", "0\nLAYER\n2\nA\n62\n1\n6\nDASHED\n")));
    CDxfDrawing& dxf = loaded->dxf;
    // Layer and line type are set by names in another case than the file's. They have to be in
    // place first, so that the failing calls below have something they could wrongly change.
    ASSERT_EQ(dxf.SetCurrentLayer("a"), 1);
    ASSERT_EQ(dxf.SetCurrentLineType("dashed"), 1);
    EXPECT_EQ(dxf.SetCurrentLayer("nowhere"), 0);
    EXPECT_EQ(dxf.SetCurrentLineType("nothing"), 0);
    EXPECT_EQ(dxf.SetCurrentBlock(999), 0);
    EXPECT_EQ(dxf.SetCurrentTextStyle("none"), 0);
    const uint32_t line = dxf.AddLine(0, 0, 1, 1);
    // Moved into an object of its own rather than held by reference, because the checks below
    // outlast the list it came from.
    const StoredEntity added = std::move(Entities(dxf.GetStore()).back());
    ASSERT_EQ(added.header.handle, line);
    EXPECT_EQ(added.header.layer, FindByName(dxf.GetStore(), DXF_TABLE_LAYER, "A")->head.handle);
    EXPECT_EQ(added.header.lineType, FindByName(dxf.GetStore(), DXF_TABLE_LTYPE, "DASHED")->head.handle);
    // A new current layer puts the line type back to by layer.
    dxf.SetCurrentLayer("A");
    // The line type set by name before is gone, so this line is stored with 0, which stands for by
    // layer.
    dxf.AddLine(0, 0, 1, 1);
    EXPECT_EQ(Entities(dxf.GetStore()).back().header.lineType, 0u);
}

TEST(DxfDrawing, AddersFillTheirRecordsInTheCurrentBlock)
{
    CDxfDrawing dxf;
    dxf.Create();
    const uint32_t block = dxf.AddBlock(Block("B"), nullptr);
    ASSERT_EQ(dxf.SetCurrentBlock(block), 1);
    // Colour, line weight and thickness are state, not arguments: the adders copy them into the
    // header of each entity added afterwards. The arc below is where they are checked.
    dxf.SetCurrentColor(3);
    dxf.SetCurrentLineWeight(25);
    dxf.SetCurrentThickness(0.25);
    dxf.AddArc(1, 2, 3, 10, 20);
    // Longer than the record's text field. It is cut to kDxfTextSize - 1 characters, which leaves
    // room for the terminator.
    dxf.AddText(std::string(3000, 't').c_str(), 1, 2, 3, 4, 2.5, 513, 45, 0.8);
    const DxfVertex vertices[] = {{0, 0, 0, 1}, {1, 0, 0, 0}};
    dxf.AddPolyline(vertices, 2, 0, 1.5);
    // Block 0 is the drawing itself. Without this step the insert of B would be added to B and the
    // block would contain itself.
    dxf.SetCurrentBlock(0);
    dxf.AddInsertByName("b", 5, 6, 2, 3, 90);
    // An unknown block adds nothing and returns 0, which is also why only one entity is expected
    // at the top level.
    EXPECT_EQ(dxf.AddInsertByName("missing", 0, 0, 1, 1, 0), 0u);
    const auto inBlock = Entities(dxf.GetStore(), block);
    ASSERT_EQ(inBlock.size(), 3u);
    EXPECT_EQ(inBlock[0].header.color, 3);
    EXPECT_EQ(inBlock[0].header.lineWeight, 25);
    EXPECT_DOUBLE_EQ(inBlock[0].header.thickness, 0.25);
    // Not set anywhere above, so a new drawing must start with a line type scale of 1 and not 0.
    EXPECT_DOUBLE_EQ(inBlock[0].header.lineTypeScale, 1.0);
    EXPECT_DOUBLE_EQ(inBlock[0].data->arc.endAngle, 20.0);
    EXPECT_EQ(std::string(inBlock[1].data->text.text).size(), kDxfTextSize - 1);
    EXPECT_EQ(inBlock[1].data->text.justification, 513);
    EXPECT_DOUBLE_EQ(inBlock[2].data->polyline.vertices[0].bulge, 1.0);
    const auto top = Entities(dxf.GetStore());
    ASSERT_EQ(top.size(), 1u);
    // The insert was made by the name b but holds the block's handle, so the name has been
    // resolved.
    EXPECT_EQ(top[0].data->insert.block, block);
    EXPECT_DOUBLE_EQ(top[0].data->insert.yScale, 3.0);
}

TEST(DxfDrawing, DimensionOfTheCurrentStyleGetsItsOwnEmptyBlock)
{
    CDxfDrawing dxf;
    dxf.Create();
    DxfTextStyleRecord text{};
    DxfCopyName(text.name, "Standard");
    auto style = std::make_unique<DxfDimStyleRecord>();
    std::memset(style.get(), 0, sizeof *style);
    DxfCopyName(style->name, "ISO");
    // The text style has to be added first, because the dimension style refers to it by the handle
    // returned here.
    style->textStyle = dxf.AddTextStyle(text);
    dxf.AddDimStyle(*style);
    ASSERT_EQ(dxf.SetCurrentDimStyle("iso"), 1);
    CTLXCurves curves;
    CTLXCurve& dim = *curves.AddNew();
    auto data = std::make_unique<CDimLinearData>();
    data->m_defPoint1 = CPoint2D(0, 0);
    data->m_defPoint2 = CPoint2D(10, 0);
    data->m_dimLineEnd = CPoint2D(10, 5);
    // Mode 2 is the upright linear dimension, written as the rotated type with 90 degrees: the
    // same pair the import turns back into mode 2.
    data->m_mode = 2;
    data->m_forcedText = "<>";
    data->m_style = std::make_unique<CDimStyle>();
    // The only setting changed in the dimension's own style. It must be written as an override of
    // the current style, with arrow 3 turning into the name DOT under group 6.
    data->m_style->m_arrow1 = 3;
    // The curve is drawn as a polyline, and its geometry is then detached and put back under the
    // kind kDimLinear. The dimension data follows, with its ownership handed to the curve, so data
    // is not used after that.
    dim.BeginPolyline(0, 0);
    dim.AppendVertex(10, 0);
    dim.SetGeometry(dim.DetachGeometry(), false, CTLXCurve::kDimLinear);
    dim.SetKindData(std::move(data));
    ASSERT_NE(dxf.AddDimension(dim, "*B1"), 0u);
    EXPECT_GE(DxfBlockIndexByName(dxf.GetStore(), "*D1"), 0);
    const StoredEntity added = FirstEntity(dxf.GetStore());
    const DxfDimensionRecord& r = added.data->dimension;
    EXPECT_STREQ(r.blockName, "*B1");
    EXPECT_EQ(r.type, kDxfDimRotated);
    EXPECT_DOUBLE_EQ(r.rotation, 90.0);
    EXPECT_DOUBLE_EQ(r.defPoint2.x, 10.0);
    EXPECT_DOUBLE_EQ(r.definition.y, 5.0);
    EXPECT_STREQ(r.text, "<>");
    EXPECT_STREQ(r.overrides.values.strings[DxfDimStringIndex(6)], "DOT");
}

TEST(DxfDrawing, TextStylesTakeFaceHeightAndFlags)
{
    // Notes carries the values that get converted: the face loses its .shx, a width factor of 0
    // becomes 1, and 30 degrees become 0.5236 radians. Flag value 6 is 2 + 4, backwards and upside
    // down. Its height of 2 is expected as 3.
    auto loaded = LoadDrawing(TablesFile(Table(
        "STYLE", "0\nSTYLE\n2\nNotes\n3\ntxt.shx\n40\n2\n41\n0\n50\n30\n71\n6\n"
                 "0\nSTYLE\n2\nPlain\n3\narial\n40\n0\n41\n0.8\n")));
    CTextStyleArray styles;
    // Clears whatever a new array starts with, so the count of 2 at the end covers only the styles
    // of the file.
    styles.RemoveAll();
    ASSERT_EQ(loaded->dxf.ImportTextStyles(styles, false), 1);
    const CTextStyle* notes = styles.FindByName("NOTES");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->m_face, CString("txt"));
    EXPECT_FLOAT_EQ(notes->m_height, 3.0f);
    EXPECT_FLOAT_EQ(notes->m_widthFactor, 1.0f);
    EXPECT_NEAR(notes->m_obliqueAngle, 0.5235987756, 1e-6);
    EXPECT_EQ(notes->m_backwards, 1);
    EXPECT_EQ(notes->m_upsideDown, 1);
    const CTextStyle* plain = styles.FindByName("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_face, CString("arial"));
    EXPECT_FLOAT_EQ(plain->m_widthFactor, 0.8f);
    // Without replace a name already there is passed over.
    ASSERT_EQ(loaded->dxf.ImportTextStyles(styles, false), 1);
    EXPECT_EQ(styles.GetSize(), 2);
}

TEST(DxfDrawing, LineTypesBecomeDashLists)
{
    // In the file a positive length is a dash, a negative one a gap and zero a dot.
    auto loaded = LoadDrawing(TablesFile(Table(
        "LTYPE", "0\nLTYPE\n2\nDashDot\n3\nd\n73\n3\n40\n7.5\n49\n5\n49\n-2.5\n49\n0\n"
                 "0\nLTYPE\n2\nContinuous\n3\nSolid line\n73\n0\n40\n0\n")));
    CLineTypeTable lineTypes;
    // Starts at a value that is not the expected one, so the import has to write it.
    double scale = 0.0;
    ASSERT_EQ(loaded->dxf.ImportLineTypes(lineTypes, scale, true), 1);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    const CLineType* dashDot = lineTypes.FindByName("DASHDOT");
    ASSERT_NE(dashDot, nullptr);
    EXPECT_EQ(dashDot->m_solid, 0);
    ASSERT_EQ(dashDot->m_dashPoints.GetSize(), 4);
    // Three elements give four points. The first is a start at 0 with the pen up; then each
    // element becomes its length without sign plus a pen state. So 5, -2.5 and 0 give 5 down, 2.5
    // up and 0 down.
    const double lengths[] = {0, 5, 2.5, 0};
    const int pens[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(dashDot->m_dashPoints.GetAt(i)->x, lengths[i]) << i;
        EXPECT_EQ(dashDot->m_dashPoints.GetAt(i)->kind, pens[i]) << i;
    }
    EXPECT_DOUBLE_EQ(dashDot->m_patternLength, 7.5);
    // A line type without elements is marked solid instead of getting an empty dash list.
    EXPECT_EQ(lineTypes.FindByName("continuous")->m_solid, 1);
}

TEST(DxfDrawing, LayersTakeTheStateOfTheFile)
{
    // A negative colour means the layer is off, so -3 must give colour 3 and m_on 0, not a
    // negative colour. Group 290 with 0 keeps the layer from being printed.
    auto loaded = LoadDrawing(TablesFile(Table("LTYPE", "0\nLTYPE\n2\nDASHED\n73\n0\n") +
                                         Table("LAYER", "0\nLAYER\n2\nParts\n62\n-3\n6\nDASHED\n370\n35\n290\n0\n"
                                                        "0\nLAYER\n2\nOther\n62\n4\n6\nCONTINUOUS\n")));
    CLineTypeTable lineTypes;
    double scale = 0.0;
    // Line types go first: a layer keeps its line type as a place in this table, looked up by
    // name, so the table must be filled by then.
    loaded->dxf.ImportLineTypes(lineTypes, scale, true);
    CTLXLayers layers;
    ASSERT_EQ(loaded->dxf.ImportLayers(lineTypes, layers, true), 1);
    const CTLXLayer* parts = layers.FindLayerByName("parts");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->m_on, 0);
    EXPECT_EQ(parts->m_print, 0);
    EXPECT_EQ(parts->m_color, 3);
    EXPECT_EQ(parts->m_lineWeight, 35);
    EXPECT_EQ(parts->m_lineType, lineTypes.Lookup("DASHED"));
    ASSERT_NE(layers.FindLayerByName("Other"), nullptr);
    // The file does not list layer 0 here, yet the drawing must have it afterwards.
    ASSERT_NE(layers.FindLayerByName("0"), nullptr);
    // A line type the program's table lacks gives the solid line.
    CLineTypeTable none;
    CTLXLayers plain;
    loaded->dxf.ImportLayers(none, plain, true);
    EXPECT_EQ(plain.FindLayerByName("Parts")->m_lineType, kLineTypeSolid);
}

TEST(DxfDrawing, DimensionStylesTakeTheDxfValues)
{
    // Several values need mapping rather than copying. The arrow DOT becomes 3, while the unknown
    // name nosuch becomes 0. Colour 300 is beyond the range of colour numbers and ends as -1, the
    // value used for by layer. The value 3 in group 75 still gives a plain 1.
    auto loaded = LoadDrawing(TablesFile(Table("STYLE", "0\nSTYLE\n2\nSTANDARD\n3\nisocp.shx\n") +
                                         Table("DIMSTYLE", "0\nDIMSTYLE\n2\nISO\n3\nmm\n6\nDOT\n7\nnosuch\n"
                                                           "41\n2.5\n45\n0.5\n75\n3\n77\n2\n176\n300\n178\n4\n"
                                                           "271\n2\n")));
    CTextStyleArray textStyles;
    // Text styles must be imported before the dimension styles, which take their text style from
    // this array.
    loaded->dxf.ImportTextStyles(textStyles, true);
    CDimStyleArray styles;
    ASSERT_EQ(loaded->dxf.ImportDimStyles(styles, textStyles, true), 1);
    const CDimStyle* iso = styles.FindByName("iso");
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(iso->m_trailingText, CString("mm"));
    EXPECT_EQ(iso->m_arrow1, 3);
    EXPECT_EQ(iso->m_arrow2, 0);
    EXPECT_FLOAT_EQ(iso->m_arrowSize, 2.5f);
    EXPECT_DOUBLE_EQ(iso->m_rounding, 0.5);
    EXPECT_EQ(iso->m_suppressExtLine1, 1);
    EXPECT_EQ(iso->m_textVertical, 1);
    EXPECT_EQ(iso->m_dimLineColor, -1);
    EXPECT_EQ(iso->m_textColor, 4);
    EXPECT_EQ(iso->m_precision, 2);
    // The style names no text style of its own, and the face expected is that of STANDARD.
    EXPECT_EQ(iso->m_textStyle.m_face, CString("isocp"));
}

// DOOR inserts KNOB, which is defined only after it, so the reader must cope with a block used
// before its definition. EMPTY has no entities, and DOOR depends on a layer and a line type, which
// the import into another store has to translate.
const char kBlocksFile[] =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nDASHED\n73\n0\n0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWalls\n62\n1\n6\nDASHED\n0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\nWalls\n2\nDOOR\n10\n1\n20\n1\n3\nDoor leaf\n"
    "0\nLINE\n8\nWalls\n6\nDASHED\n10\n0\n20\n0\n11\n1\n21\n0\n"
    "0\nINSERT\n8\nWalls\n2\nKNOB\n10\n1\n20\n0\n"
    "0\nENDBLK\n"
    "0\nBLOCK\n2\nKNOB\n0\nCIRCLE\n10\n0\n20\n0\n40\n0.1\n0\nENDBLK\n"
    "0\nBLOCK\n2\nEMPTY\n0\nENDBLK\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(DxfDrawing, EveryBlockWithEntitiesBecomesADefinition)
{
    auto loaded = LoadDrawing(kBlocksFile);
    ASSERT_EQ(loaded->result, 1);
    CTLXCurves curves;
    ASSERT_EQ(loaded->dxf.ImportEntities(curves, true), 1);
    // A cast to a reference throws if the table is of another type, so the test fails here instead
    // of going on with a null pointer.
    auto& table = dynamic_cast<CBlockDefArray&>(curves.GetItemTable());
    // DOOR and KNOB; EMPTY gets no definition.
    EXPECT_EQ(table.GetSize(), 2);
    const CBlockDef* door = table.FindByName("DOOR");
    ASSERT_NE(door, nullptr);
    EXPECT_DOUBLE_EQ(door->m_basePoint.x, 1.0);
    EXPECT_EQ(door->m_texts3[0], CString("Door leaf"));
    EXPECT_EQ(door->GetCurves().GetCount(), 2);
    // The insert inside DOOR stays a block reference and is not broken up into the circle of KNOB.
    EXPECT_EQ(door->GetCurves().GetItem(1)->GetKind(), CTLXCurve::kBlock);
    EXPECT_EQ(table.FindByName("EMPTY"), nullptr);
    EXPECT_TRUE(table.IsNestingValid());
}

TEST(DxfDrawing, BlocksFromAnotherFileGetThisStoresHandles)
{
    TestFolder folder;
    WriteBytes(folder / "blocks.dxf", kBlocksFile);
    CDxfDrawing dxf;
    dxf.Create();
    // The target store is set up to overlap the file only in part: it has Dashed, layer 0 and a
    // block knob, but no layer Walls. Each reference in the imported blocks must then be matched
    // by name or fall back, because handles of the other file mean nothing here.
    DxfLineTypeRecord continuous{};
    DxfCopyName(continuous.name, "Continuous");
    const uint32_t solid = dxf.AddLineType(continuous);
    DxfLineTypeRecord dashed{};
    DxfCopyName(dashed.name, "Dashed");
    const uint32_t dashedHere = dxf.AddLineType(dashed);
    DxfLayerRecord layer0{};
    DxfCopyName(layer0.name, "0");
    layer0.lineType = solid;
    const uint32_t zero = dxf.AddLayerRecord(layer0);
    dxf.AddBlock(Block("knob"), nullptr);
    ASSERT_EQ(dxf.ImportBlocksFromFile((folder / "blocks.dxf").c_str()), 1);
    DxfStore* store = dxf.GetStore();
    EXPECT_EQ(DxfGetBlockCount(store), 3);  // knob stays, door and empty come
    DxfBlockRecord door{};
    DxfCopyName(door.name, "door");
    // The lookup goes by the name in door and fills in the rest of the record, which the layer and
    // handle checks below depend on.
    ASSERT_NE(DxfFindBlock(store, DXF_BY_NAME, door), 0u);
    // Walls does not exist in this store and is not brought along, so the block and its entities
    // move to layer 0.
    EXPECT_EQ(door.layer, zero);
    const auto entities = Entities(store, door.handle);
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].header.layer, zero);
    // The file writes DASHED and the store has Dashed; they count as the same line type, so the
    // handle already here is used.
    EXPECT_EQ(entities[0].header.lineType, dashedHere);
    // The insert in DOOR must point to the knob that was here before, not to the KNOB that was
    // passed over.
    EXPECT_EQ(entities[1].data->insert.block, dxf.FindBlock("KNOB"));
    // A missing file leaves the store as it was.
    CRecordingReporter quiet;
    CScopedReporter scope(quiet);
    // The result is 1 for a missing file too, so it does not tell a caller whether blocks came in;
    // the count below does.
    EXPECT_EQ(dxf.ImportBlocksFromFile((folder / "missing.dxf").c_str()), 1);
    EXPECT_EQ(DxfGetBlockCount(store), 3);
}

}  // namespace
