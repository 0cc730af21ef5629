/*
 * Fills a drawing in the order its parts depend on each other: units, tables, layer, block
 * definition, then one entity for each builder in EveryKind, and an erased entity last. Builders
 * that attach a data record set the geometry first; two templates do this for dimensions and texts
 * and hand the record back for further values. A builder is not told its kind number, so its
 * position in the list alone ties it to the id, colour and line weight given afterwards.
 */
#pragma once

// A drawing holding every entity kind and every table, each value away from
// its default: the common input of the whole-drawing stream tests.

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
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/styles/TextStyleArray.h"

#include "BlockTestHelpers.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <functional>
#include <memory>
#include <vector>

namespace every_kind {

inline CPoint2D P(double x, double y) { return CPoint2D(x, y, 1); }

// Returns a raw record that nothing in this header frees: each caller passes it straight to
// SetGeometry. dx shifts x only, so the vertices of Outline(3) run from x = 3 to x = 15.
inline GK_CURVE* Outline(double dx = 0.0)
{
    GK_CURVE* record = gk_pline_new(5, 4);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    const double xy[4][2] = {{0, 0}, {12, 0}, {12, 5}, {0, 5}};
    // The record leaves vertex values to its maker: every bulge is set.
    for (int i = 0; i < 4; ++i) {
        pline->vertices[i].x = xy[i][0] + dx;
        pline->vertices[i].y = xy[i][1];
        pline->vertices[i].bulge = 0.0;
    }
    pline->vertices[0].bulge = 0.25;
    pline->vertices[2].bulge = -0.5;
    // Must follow the last change to the vertices: a bulged span reaches beyond the straight line
    // between its ends, and a box taken before the bulges are set would miss that.
    gk_curve_update_box(record);
    return record;
}

// Only the name varies, so "DimText" and "Titles" differ in nothing else. 0.8f and 0.2f have no
// exact binary form: compare them as float, since the double 0.8 is a different number.
inline CTextStyle SampleTextStyle(const char* name)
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

// The same values go into the drawing's dimension style table and into the style each dimension
// carries. The two arrow codes differ, so an exchange of them shows.
inline CDimStyle SampleDimStyle()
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

// Record's constructor must leave m_style pointing at a style, since the sample is assigned
// through that pointer. The reference r is taken before the move and outlives it, because moving a
// unique_ptr hands over the object without relocating it. It is good only while the entity keeps
// this record; the builders use it at once to fill the remaining fields.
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

// Fits any record type that has these members by name, so plain text, text on a path and
// attributes share it. The returned reference lives as long as in InstallDim.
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

// The cells set have unequal indices, such as [1][0] and [0][1], so code that swaps the two
// indices puts a value in a visibly wrong place. The other cells keep what the constructor gave
// them.
inline void FillFrameText(CDimFrameText& t)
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

// The list is made on the first call and shared by later ones. Entry 0 is kind 1, the line, and
// entry 27 is kind 28, the print area; an entry inserted in the middle shifts the id, colour and
// line weight of all that follow. The kUnused entry has neither geometry nor data and holds the
// place of kind 24. Only the block builder uses the second argument.
inline const std::vector<Builder>& EveryKind()
{
    static const std::vector<Builder> builders = {
        [](CTLXCurve& c, CTLXCurves&) { c.SetLine(P(1, 2), P(30, -4), CTLXCurve::kLine); },
        [](CTLXCurve& c, CTLXCurves&) { c.SetLine(P(1, 2), P(3, 5), CTLXCurve::kConstructionLine); },
        [](CTLXCurve& c, CTLXCurves&) { c.SetLine(P(-1, 2), P(3, 9), CTLXCurve::kRay); },
        [](CTLXCurve& c, CTLXCurves&) {
            // The arc is a polyline of two vertices with one bulged span; the last vertex has
            // bulge 0 because no span leaves it. Assigning whole vertices sets every bulge, so no
            // loop is needed as in Outline.
            GK_CURVE* arc = gk_pline_new(3, 2);
            auto* pline = static_cast<GK_PLINE*>(arc->data);
            pline->vertices[0] = {0, 0, 0.4};
            pline->vertices[1] = {10, 0, 0};
            gk_curve_update_box(arc);
            c.SetGeometry(arc, false, CTLXCurve::kArc);
        },
        [](CTLXCurve& c, CTLXCurves&) {
            // The record made as an arc is taken out of the entity and given back under kCircle:
            // the geometry stays and the kind changes.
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
            // No outline is given: the form is in the corners and the eight values, which run from
            // 1.0 to 8.0 so that each place has a number of its own.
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
            // Adds the entity that GetBoundary(0) fetches below to take the hole; the outer
            // outline is the region entity's own geometry.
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
            // Exactly seven characters with no terminating zero, as an initializer list adds none.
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
            // Comes last because it works from the raster record, which must be in the entity with
            // its size, reference point and rotation by then.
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
            // The literal is split before the 3 because a hex escape takes every hex digit that
            // follows: written together, \xB83 would be read as one escape too large for a char.
            // The two escaped bytes are one UTF-8 letter.
            d.m_lines = {CString("Drill \xC3\xB8" "3"), CString("two places")};
            // The frame text of a leader is optional and empty until emplace makes it, while the
            // frame dimension above holds one as a plain member.
            FillFrameText(d.m_frameText.emplace());
            d.m_textAngle = 0.35;
        },
        [](CTLXCurve& c, CTLXCurves&) { c.SetGeometry(nullptr, false, CTLXCurve::kUnused); },
        [](CTLXCurve& c, CTLXCurves& drawing) {
            // Needs "Door" in the block table of the drawing passed in: BuildEveryKindDrawing adds
            // it before the loop, and any other caller has to do the same.
            const CBlockDef& def = *BlockTable(drawing).FindByName("Door");
            c.SetGeometry(Outline(), false, CTLXCurve::kBlock);
            auto data = std::make_unique<CCurveBlockData>(def, drawing, P(5, 6), 1.0, -2.0, 2.0, 3.0, 0.5);
            // This line goes into the reference's own attribute list, so it is not one of the
            // drawing's 28 entities.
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
            // Goes into the reference's own layer states and not into the drawing's layer table,
            // so the switched-off state belongs to this reference alone.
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
inline int32_t IdOfKind(int kind) { return 10 * kind + 3; }

// Units, one entry in every table, the 28 kinds on layer "Ribs" with
// spaced ids, one restored entity and one erased one.
inline void BuildEveryKindDrawing(CTLXCurves& d)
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
    // The line is filled through this pointer before the pattern is handed to the table, so the
    // table receives it complete.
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
        // These values are set after the builder has run, so nothing it does to the entity can
        // override them. Kind 5, for example, gets id 53, colour 5 and line weight 15.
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
    // 283 + 50 = 333, above every stored id: if this entity counted, the next id would follow 333
    // and not 283.
    erased.SetId(IdOfKind(28) + 50);
    erased.SetEraseStamp(2);
    // Runs last, once all ids and erase stamps are set, because the counter is worked out from
    // them.
    d.ResetNextId();
}

} // namespace every_kind
