// A whole drawing (every entity kind, every table) through the "tlkV0.03"
// stream: disk file and undo memory file, reloaded and saved again.

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TextStyleArray.h"

#include "BlockTestHelpers.h"
#include "ResourceTestBytes.h"

#include "core/BoundingBox.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CPoint2D P(double x, double y) { return CPoint2D(x, y, 1); }

GK_CURVE* Outline(double dx = 0.0)
{
    GK_CURVE* record = gk_pline_new(5, 4);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    const double xy[4][2] = {{0, 0}, {12, 0}, {12, 5}, {0, 5}};
    for (int i = 0; i < 4; ++i) {
        pline->vertices[i].x = xy[i][0] + dx;
        pline->vertices[i].y = xy[i][1];
    }
    pline->vertices[0].bulge = 0.25;
    pline->vertices[2].bulge = -0.5;
    gk_curve_update_box(record);
    return record;
}

CTextStyle SampleTextStyle(const char* name)
{
    CTextStyle style;
    style.m_name = name;
    style.m_face = "Courier New";
    style.m_fontStyle = 3;
    style.m_height = 3.5f;
    style.m_backwards = 1;
    style.m_upsideDown = 1;
    style.m_widthFactor = 0.8f;
    style.m_obliqueAngle = 0.2f;
    return style;
}

CDimStyle SampleDimStyle()
{
    CDimStyle style;
    style.m_name = "Arch";
    style.m_comment = "tick arrows";
    style.m_arrowSize = 3.5f;
    style.m_textHeight = 2.75f;
    style.m_fitOption = 3;
    style.m_arrow1 = 7;
    style.m_arrow2 = 4;
    style.m_dimLineColor = 3;
    style.m_extLineOffset = 1.25f;
    style.m_textStyle = SampleTextStyle("DimText");
    style.m_overallScale = 2.0f;
    return style;
}

template <typename Record>
Record& InstallDim(CTLXCurve& c, int16_t kind)
{
    c.SetGeometry(Outline(), false, kind);
    auto record = std::make_unique<Record>();
    Record& r = *record;
    *r.m_style = SampleDimStyle();
    r.m_forcedText = "<> mm";
    c.SetKindData(std::move(record));
    return r;
}

template <typename Record>
Record& InstallText(CTLXCurve& c, int16_t kind)
{
    c.SetGeometry(Outline(), false, kind);
    auto record = std::make_unique<Record>();
    Record& r = *record;
    r.m_insertion = P(1, 2);
    r.m_second = P(9, 2);
    r.m_rotation = 0.3;
    r.m_width = 8;
    r.m_alignment = 5;
    r.m_style = SampleTextStyle("Titles");
    c.SetKindData(std::move(record));
    return r;
}

void FillFrameText(CDimFrameText& t)
{
    t.m_characteristic[0] = 3;
    t.m_diameter[1][0] = 1;
    t.m_tolerance[0][1] = "0.05";
    t.m_datum[1][2] = "B";
    t.m_zoneHeight = "2.5";
    t.m_datumIdentifier = "A";
    t.m_zoneSymbol = 9;
}

// Builds kind (index + 1) with values away from every default.
using Builder = std::function<void(CTLXCurve&, CTLXCurves&)>;

const std::vector<Builder>& EveryKind()
{
    static const std::vector<Builder> builders = {
        [](CTLXCurve& c, CTLXCurves&) { c.SetLine(P(1, 2), P(30, -4), CTLXCurve::kLine); },
        [](CTLXCurve& c, CTLXCurves&) { c.SetLine(P(1, 2), P(3, 5), CTLXCurve::kConstructionLine); },
        [](CTLXCurve& c, CTLXCurves&) { c.SetLine(P(-1, 2), P(3, 9), CTLXCurve::kRay); },
        [](CTLXCurve& c, CTLXCurves&) {
            GK_CURVE* arc = gk_pline_new(3, 2);
            auto* pline = static_cast<GK_PLINE*>(arc->data);
            pline->vertices[0] = {0, 0, 0.4};
            pline->vertices[1] = {10, 0, 0};
            gk_curve_update_box(arc);
            c.SetGeometry(arc, false, CTLXCurve::kArc);
        },
        [](CTLXCurve& c, CTLXCurves&) {
            c.SetArcRecord(4, 5, 7.5, 0.3, 2.0, -1);
            c.SetGeometry(c.DetachGeometry(), false, CTLXCurve::kCircle);
        },
        [](CTLXCurve& c, CTLXCurves&) { c.SetGeometry(Outline(3), false, CTLXCurve::kPolyline); },
        [](CTLXCurve& c, CTLXCurves&) {
            CPointArray p;
            p.AddXY(0, 0); p.AddXY(5, 3); p.AddXY(10, 0); p.AddXY(15, 4);
            c.SetSplineFit(&p, 1, 0.5, 0.25, -1);
        },
        [](CTLXCurve& c, CTLXCurves&) { c.SetEllipse(3, 4, 10, 6, 0.5); },
        [](CTLXCurve& c, CTLXCurves&) { c.SetEllipticalArc(3, 4, 10, 6, 0.5, 0.4, 2.5, true, true); },
        [](CTLXCurve& c, CTLXCurves&) {
            CTLXCurve::PointRecord p;
            p.x = 7; p.y = -2; p.style = 1; p.sizeMode = 2; p.size = 3.5; p.rotation = 0.7; p.label = "Hole";
            c.SetPoint(p);
        },
        [](CTLXCurve& c, CTLXCurves&) {
            c.SetGeometry(nullptr, false, CTLXCurve::kSmartShape);
            auto shape = std::make_unique<CCurveSmartShapeData>();
            shape->m_corners.AddXY(0, 0); shape->m_corners.AddXY(100, 0);
            shape->m_corners.AddXY(100, 60); shape->m_corners.AddXY(0, 60);
            shape->m_shapeCode = 2;
            for (int i = 0; i < 8; ++i)
                shape->m_values[i] = 1.0 + i;
            c.SetKindData(std::move(shape));
        },
        [](CTLXCurve& c, CTLXCurves&) {
            c.SetGeometry(Outline(), false, CTLXCurve::kRegion);
            auto region = std::make_unique<CRegionData>();
            region->m_refX = 2;
            region->m_refY = 3;
            region->m_flag = 1;
            region->m_fillColor = 5;
            region->m_fillTransparency = 40;
            region->m_hatchStyle = 0;
            region->m_hatchVisible = 0;
            region->m_hatchScale = 2.5;
            region->m_hatchAngle = 0.6;
            region->AddEmptyBoundary();
            GK_CURVE* hole = gk_pline_new(4, 3);
            auto* pline = static_cast<GK_PLINE*>(hole->data);
            pline->vertices[0] = {1, 1, 0};
            pline->vertices[1] = {2, 1, 0.3};
            pline->vertices[2] = {2, 2, 0};
            gk_curve_update_box(hole);
            region->GetBoundary(0)->SetGeometry(hole, false, CTLXCurve::kPolyline);
            c.SetKindData(std::move(region));
        },
        [](CTLXCurve& c, CTLXCurves&) { InstallText<CCurveTextData>(c, CTLXCurve::kText).m_text = "Rib 7"; },
        [](CTLXCurve& c, CTLXCurves&) { InstallText<CCurveTextData>(c, CTLXCurve::kTextPath).m_text = "Spar"; },
        [](CTLXCurve& c, CTLXCurves&) {
            c.SetGeometry(Outline(), false, CTLXCurve::kMetafileText);
            auto text = std::make_unique<CCurveMetafileTextData>();
            text->m_richText = {'{', '\\', 'r', 't', 'f', '1', '}'};
            text->m_centreX = 6;
            text->m_centreY = 2.5;
            text->m_width = 12;
            text->m_height = 5;
            text->m_rotation = 0.1;
            text->m_textScale = 1.5;
            text->m_margin = 2;
            text->m_opaque = 0;
            text->m_transform->Translate(3, 4);
            c.SetKindData(std::move(text));
        },
        [](CTLXCurve& c, CTLXCurves&) {
            c.SetGeometry(Outline(), false, CTLXCurve::kRasterImage);
            auto raster = std::make_unique<CCurveRasterData>();
            raster->m_reference = P(40, 30);
            raster->m_width = 80;
            raster->m_height = 60;
            raster->m_rotation = 0.25;
            raster->m_fileName = "/pictures/rib.jpg";
            raster->m_embedded = 1;
            raster->m_option = 2;
            raster->m_encodedPicture = {0xFF, 0xD8, 0xFF, 0xD9};
            raster->m_transform->Translate(-1, 2);
            c.SetKindData(std::move(raster));
            c.RebuildRasterOutline();
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimLinearData>(c, CTLXCurve::kDimLinear);
            d.m_defPoint1 = P(1, 2);
            d.m_defPoint2 = P(3, 4);
            d.m_dimLineStart = P(5, 6);
            d.m_dimLineEnd = P(7, 8);
            d.m_rotation = 0.5;
            d.m_mode = 7;
            d.m_obliqueAngle = 1.25;
            d.m_oblique = 1;
            d.m_textAngle = -0.75;
            d.m_userPositioned = 3;
            d.m_textPoint = P(17, 18);
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimArcLengthData>(c, CTLXCurve::kDimArcAngle);
            d.m_arcRadius = 10;
            d.m_startAngle = 0.1;
            d.m_endAngle = 1.6;
            d.m_centre = P(-3, 4);
            d.m_dimArcRadius = 14;
            d.m_textPoint = P(6, 7);
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimOrdinateData>(c, CTLXCurve::kDimOrdinate);
            d.m_datumPoint = P(1, -1);
            d.m_featurePoint = P(30, 10);
            d.m_leaderEnd = P(30, 40);
            d.m_axis = 2;
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimAngularData>(c, CTLXCurve::kDimAngular);
            d.m_line1Start = P(1, 2);
            d.m_line1End = P(3, 4);
            d.m_line2Start = P(5, 6);
            d.m_line2End = P(7, 8);
            d.m_mode = 2;
            d.m_centre = P(9, 10);
            d.m_radius = 11;
            d.m_startAngle = 0.2;
            d.m_endAngle = 2.2;
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimRadialData>(c, CTLXCurve::kDimRadial);
            d.m_radius = 12.5;
            d.m_lineLength = 20;
            d.m_angle = 0.7;
            d.m_centre = P(3, -3);
            d.m_diameter = 1;
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimFrameData>(c, CTLXCurve::kDimFrame);
            d.m_anchor = P(2, 3);
            d.m_angle = 0.4;
            FillFrameText(d.m_frameText);
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& d = InstallDim<CDimLeaderData>(c, CTLXCurve::kDimLeader);
            d.m_vertices.AddXY(0, 0);
            d.m_vertices.AddXY(5, 5);
            d.m_vertices.AddXY(9, 5);
            d.m_spline = 1;
            d.m_settings.m_frame = 1;
            d.m_lines = {CString("Drill \xC3\xB8" "3"), CString("two places")};
            FillFrameText(d.m_frameText.emplace());
            d.m_textAngle = 0.35;
        },
        [](CTLXCurve& c, CTLXCurves&) { c.SetGeometry(nullptr, false, CTLXCurve::kUnused); },
        [](CTLXCurve& c, CTLXCurves& drawing) {
            const CBlockDef& def = *BlockTable(drawing).FindByName("Door");
            c.SetGeometry(Outline(), false, CTLXCurve::kBlock);
            auto data = std::make_unique<CCurveBlockData>(def, drawing, P(5, 6), 1.0, -2.0, 2.0, 3.0, 0.5);
            data->m_attributes->AddNew()->SetLine(P(0, 0), P(4, 0), CTLXCurve::kLine);
            c.SetKindData(std::move(data));
        },
        [](CTLXCurve& c, CTLXCurves&) {
            auto& a = InstallText<CCurveAttributeData>(c, CTLXCurve::kAttribute);
            a.m_tag = "PART";
            a.m_prompt = "Part number?";
            a.m_value = "12.50";
            for (int i = 0; i < 5; ++i)
                a.m_flags[i] = static_cast<uint8_t>(i + 1);
            a.m_valueType = 2;
            a.m_maxLength = 8;
        },
        [](CTLXCurve& c, CTLXCurves&) {
            // The referenced file is missing: kept unresolved and stored as it was.
            c.SetGeometry(Outline(), false, CTLXCurve::kXRef);
            auto data = std::make_unique<CCurveXRefData>();
            data->m_path = "missing/Fuselage.kv1";
            data->m_pathKind = CCurveXRefData::kRelativeToBase;
            data->m_storedValues[0] = 1.5;
            data->m_storedValues[1] = -2.5;
            data->m_scale = 2.0;
            data->m_placement->Translate(100, 0);
            CTLXLayer holes("Holes");
            holes.m_on = 0;
            data->m_layerStates->AddLayer(holes);
            c.SetKindData(std::move(data));
        },
        [](CTLXCurve& c, CTLXCurves&) {
            c.SetGeometry(Outline(), false, CTLXCurve::kPrintArea);
            auto data = std::make_unique<CPrintAreaData>();
            data->m_name = "Sheet";
            data->m_description = "Ribs 1-8";
            data->m_current = 1;
            data->m_formatName = "A3";
            data->m_width = 420;
            data->m_height = 297;
            data->m_centre = P(150, 75);
            data->m_rotation = 0.1;
            data->m_scale = 2;
            data->m_deviceMode[3] = 9;
            data->m_rasterFileName = "/out/sheet.png";
            c.SetKindData(std::move(data));
        },
    };
    return builders;
}

// Ids of the entities are spaced: the counter must follow the largest.
int32_t IdOfKind(int kind) { return 10 * kind + 3; }

class DrawingRoundTripTest : public ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        BuildDrawing(drawing);
    }

    void BuildDrawing(CTLXCurves& d)
    {
        d.SetUnits("inch", "in", 25.4);
        d.SetUnitScale(2.0);
        d.SetLineTypeScale(0.5);

        CLineType dashed;
        dashed.m_name = "Dashed";
        dashed.m_description = "__ __ __";
        dashed.m_scale = 2.0;
        dashed.m_weight = 0.35;
        dashed.m_solid = 0;
        dashed.m_dashPoints.AddXY(5, 0);
        dashed.m_dashPoints.AddXY(-2, 0);
        d.GetLineTypes().Add(dashed);

        CHatchPattern hatch;
        hatch.m_name = "Ansi31";
        hatch.m_comment = "iron";
        hatch.m_family = "ANSI";
        hatch.m_scale = 2;
        hatch.m_angle = 0.25;
        CHatchLine* line = hatch.m_lines.AddNew();
        line->m_angle = 0.785;
        line->m_spacing = 3.175;
        line->m_color = 4;
        d.GetHatchStyles().Add(hatch);

        d.GetTextStyles().AddStyle(SampleTextStyle("Titles"));
        d.GetDimensionStyles().AddStyle(SampleDimStyle());

        CTLXLayer ribs("Ribs");
        ribs.m_lock = 1;
        ribs.m_print = 0;
        ribs.m_color = 3;
        ribs.m_lineType = 0;
        ribs.m_lineWeight = 35;
        ribs.m_note = "outlines";
        ribs.m_lineTypeName = "Dashed";
        d.GetLayers().AddLayer(ribs);

        AddDefinition(d, "Door").m_unitsRatio = 0.5;

        int kind = 1;
        for (const Builder& build : EveryKind()) {
            CTLXCurve& c = *d.AddNew();
            build(c, d);
            c.SetId(IdOfKind(kind));
            c.SetLayer(1);
            c.SetColor(static_cast<int16_t>(kind));
            c.SetLineType(0);
            c.SetLineWeight(static_cast<int16_t>(10 + kind));
            c.SetLineTypeScale(1.5f);
            ++kind;
        }
        d.FindById(IdOfKind(3))->SetEraseStamp(-4);   // restored by an undo: still saved
        // Erased and the largest id: not stored, so the counter follows kind 28.
        CTLXCurve& erased = *d.AddNew();
        erased.SetLine(P(0, 0), P(1, 1), CTLXCurve::kLine);
        erased.SetId(IdOfKind(28) + 50);
        erased.SetEraseStamp(2);
        d.ResetNextId();
    }

    static std::vector<uint8_t> SavedToMemory(const CTLXCurves& d, bool snapshot)
    {
        CMioMemFile file;
        file.m_bDiskImage = snapshot ? 0 : 1;
        EXPECT_EQ(d.Save(file), 1);
        return file.Data();
    }

    std::vector<uint8_t> SavedToDisk(const CTLXCurves& d, const std::string& name)
    {
        {
            CFile file(PathOf(name).c_str(), CFile::modeCreate | CFile::modeWrite);
            EXPECT_EQ(d.Save(file), 1);
        }
        return ReadBytes(name);
    }

    // Saved to a disk file or an undo memory file, loaded into a fresh
    // collection from the same kind of file.
    std::vector<uint8_t> SaveAndLoad(const CTLXCurves& from, CTLXCurves& into, bool snapshot)
    {
        if (snapshot) {
            std::vector<uint8_t> bytes = SavedToMemory(from, true);
            CMioMemFile file(bytes);
            file.m_bDiskImage = 0;
            EXPECT_TRUE(into.Load(file));
            return bytes;
        }
        std::vector<uint8_t> bytes = SavedToDisk(from, "drawing.kv1");
        CFile file(PathOf("drawing.kv1").c_str(), CFile::modeRead);
        EXPECT_TRUE(into.Load(file));
        return bytes;
    }

    CTLXCurves drawing;
};

class DrawingRoundTripBothFiles : public DrawingRoundTripTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DrawingRoundTripBothFiles, EveryKindAndTableSavesAgainByteForByte)
{
    const bool snapshot = GetParam();
    CTLXCurves loaded;
    const std::vector<uint8_t> first = SaveAndLoad(drawing, loaded, snapshot);
    EXPECT_TRUE(reporter.messages.empty());

    ASSERT_EQ(loaded.GetCount(), 28);
    for (int kind = 1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        const CTLXCurve* c = loaded.GetItem(kind - 1);
        EXPECT_EQ(c->GetKind(), kind);
        EXPECT_EQ(c->GetId(), IdOfKind(kind));
        EXPECT_EQ(c->GetLayer(), 1);
        EXPECT_EQ(c->GetLineWeight(), 10 + kind);
    }
    EXPECT_EQ(loaded.FindById(IdOfKind(3))->GetEraseStamp(), snapshot ? -4 : 0);
    EXPECT_TRUE(loaded.IsInch());
    EXPECT_EQ(std::string(loaded.GetLayers().GetLayer(1).m_name), "Ribs");
    ASSERT_NE(loaded.GetLineTypes().FindByName("Dashed"), nullptr);
    ASSERT_NE(loaded.GetHatchStyles().FindByName("Ansi31"), nullptr);
    ASSERT_NE(loaded.GetTextStyles().FindByName("Titles"), nullptr);
    ASSERT_NE(loaded.GetDimensionStyles().FindByName("Arch"), nullptr);
    ASSERT_NE(BlockTable(loaded).FindByName("Door"), nullptr);
    EXPECT_EQ(loaded.GetItem(24)->GetBlockDef(), BlockTable(loaded).FindByName("Door"));
    EXPECT_EQ(loaded.GetItem(26)->GetXRefCurves(), nullptr);

    // The same kind of file again from what was loaded.
    const std::vector<uint8_t> second =
        snapshot ? SavedToMemory(loaded, true) : SavedToDisk(loaded, "again.kv1");
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second == first);
    EXPECT_EQ(loaded.AddNew()->GetId(), IdOfKind(28) + 1);
}

INSTANTIATE_TEST_SUITE_P(DiskAndUndoMemory, DrawingRoundTripBothFiles, ::testing::Values(false, true));

// The erase stamp goes into every entity record of an undo memory file,
// nested ones included (the block reference holds its attribute).
TEST_F(DrawingRoundTripTest, UndoMemoryRecordsCarryTheEraseStamp)
{
    const std::vector<uint8_t> disk = SavedToDisk(drawing, "drawing.kv1");
    const std::vector<uint8_t> head = {0x74, 0x6C, 0x6B, 0x56, 0x30, 0x2E, 0x30, 0x33, 0x00};
    ASSERT_GE(disk.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), disk.begin()));
    for (int kind = 1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        CTLXCurve& c = *drawing.GetItem(kind - 1);
        CMioMemFile onDisk;
        onDisk.m_bDiskImage = 1;
        ASSERT_EQ(c.Write(onDisk), 1);
        CMioMemFile inMemory;
        ASSERT_EQ(c.Write(inMemory), 1);
        EXPECT_EQ(inMemory.Data().size(), onDisk.Data().size() + (kind == CTLXCurve::kBlock ? 4 : 2));
    }
}

// Circles and ellipses store values derived from their records; reading
// them back moves those by rounding, which must not reach the next save.
// A record changed after the read stores its own values again.
TEST_F(DrawingRoundTripTest, DerivedShapeValuesDoNotDriftFromSaveToSave)
{
    for (const int kind : {CTLXCurve::kCircle, CTLXCurve::kEllipse, CTLXCurve::kEllipticalArc}) {
        SCOPED_TRACE(kind);
        CTLXCurve& original = *drawing.GetItem(kind - 1);
        CMioMemFile first;
        ASSERT_EQ(original.Write(first), 1);
        std::vector<uint8_t> bytes = first.Data();
        for (int cycle = 0; cycle < 5; ++cycle) {
            CTLXCurve read(0);
            CMioMemFile in(bytes);
            ASSERT_EQ(read.Read(in, &drawing, false), 1);
            CMioMemFile out;
            ASSERT_EQ(read.Write(out), 1);
            EXPECT_EQ(out.Data(), first.Data());
            bytes = out.Data();
        }

        CTLXCurve moved(0);
        CMioMemFile in(first.Data());
        ASSERT_EQ(moved.Read(in, &drawing, false), 1);
        moved.Rotate(P(0, 0), 0.5);
        CTLXCurve expected(0);
        expected.CopyFrom(original);
        expected.Rotate(P(0, 0), 0.5);
        CBoundingBox a, b;
        moved.GetExtents(a);
        expected.GetExtents(b);
        EXPECT_NEAR(a.left, b.left, 1e-9);
        CMioMemFile movedBytes;
        ASSERT_EQ(moved.Write(movedBytes), 1);
        CTLXCurve reread(0);
        CMioMemFile back(movedBytes.Data());
        ASSERT_EQ(reread.Read(back, &drawing, false), 1);
        reread.GetExtents(a);
        EXPECT_NEAR(a.left, b.left, 1e-9);
        EXPECT_NEAR(a.right, b.right, 1e-9);
        EXPECT_NEAR(a.top, b.top, 1e-9);
        EXPECT_NEAR(a.bottom, b.bottom, 1e-9);
    }
}

// Every cut of the stream is refused with one message and leaves the target
// drawing as it was, without a curve record left behind.
TEST_F(DrawingRoundTripTest, EveryCutOfTheStreamIsRefusedAndChangesNothing)
{
    for (const bool snapshot : {false, true}) {
        const std::vector<uint8_t> whole = SavedToMemory(drawing, snapshot);
        CTLXCurves target;
        target.GetLayers().AddLayer(CTLXLayer("Mine"));
        target.AddNew()->SetLine(P(0, 0), P(5, 5), CTLXCurve::kLine);
        const std::vector<uint8_t> before = SavedToMemory(target, true);
        const int32_t liveBefore = gk_curve_live_count();
        // All cuts near the start and the end, a dense stride in between.
        for (size_t length = 0; length < whole.size();
             length += (length < 256 || whole.size() - length < 256) ? 1 : 7) {
            SCOPED_TRACE(::testing::Message() << (snapshot ? "memory" : "disk") << " cut at " << length);
            reporter.messages.clear();
            CMioMemFile file(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
            file.m_bDiskImage = snapshot ? 0 : 1;
            EXPECT_FALSE(target.Load(file));
            EXPECT_EQ(reporter.messages.size(), 1u);
            EXPECT_EQ(gk_curve_live_count(), liveBefore);
            if (SavedToMemory(target, true) != before) {
                ADD_FAILURE() << "the target drawing changed";
                return;
            }
        }
    }
}

} // namespace
