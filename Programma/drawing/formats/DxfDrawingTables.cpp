// Copying the DXF store's tables into the program's own tables.
#include "drawing/formats/DxfDrawing.h"

#include "drawing/formats/DxfDimStyleFields.h"
#include "drawing/formats/DxfEntityImport.h"

#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/TextStyleArray.h"

#include <cmath>
#include <string>

namespace {

// Dashes and dots are pen down; a gap is a negative length.
constexpr double kGapBelow = -0.00001;
// A width factor this close to 0 counts as not given and becomes 1.
constexpr double kWidthFactorTol = 0.0001;
// Text heights of styles are kept at 1.5 times the DXF fixed height: 2.0 becomes 3.0, and 0 stays
// 0.
constexpr double kFixedHeightFactor = 1.5;

// Calls f for each entry in turn. The one record is overwritten at every step, so f must copy what
// it wants to keep.
template <typename F>
void ForEachRecord(DxfStore* store, int type, F&& f)
{
    auto record = std::make_unique<DxfTableRecord>();
    for (int mode = DXF_FIRST; DxfFindTableEntry(store, type, mode, *record); mode = DXF_NEXT)
        f(*record);
}

std::string NameOf(DxfStore* store, int type, uint32_t handle)
{
    // A record of its own, since callers ask for names while ForEachRecord still uses its record.
    auto record = std::make_unique<DxfTableRecord>();
    record->head.handle = handle;
    return DxfFindTableEntry(store, type, DXF_BY_HANDLE, *record) ? record->head.name : "";
}

}  // namespace

int CDxfDrawing::ImportLayers(const CLineTypeTable& lineTypes, CTLXLayers& layers, bool replace)
{
    if (!m_store)
        return 0;
    if (replace) {
        // Layer "0" is put back at once, so the table is never left empty: entities whose layer is
        // unknown fall back to index 0.
        layers.RemoveAll();
        layers.AddLayer(CTLXLayer("0"));
    }
    ForEachRecord(m_store.get(), DXF_TABLE_LAYER, [&](const DxfTableRecord& r) {
        const DxfLayerRecord& dxf = r.layer;
        // A layer that is already there is not passed over but takes the file's properties. This
        // is also how the "0" added above gets its colour and line type.
        CTLXLayer* layer = layers.FindLayerByName(dxf.name);
        if (!layer) {
            const int index = layers.AddLayer(CTLXLayer(dxf.name));
            layer = layers.GetItem(index);
        }
        if (!layer)
            return;
        layer->m_on = dxf.on;
        layer->m_print = dxf.plot;
        layer->m_color = dxf.color;
        layer->m_lineWeight = dxf.lineWeight;
        // Solid stands unless the name is found in lineTypes, so the line types have to be
        // imported before the layers.
        layer->m_lineType = static_cast<int16_t>(kLineTypeSolid);
        const std::string lineTypeName = NameOf(m_store.get(), DXF_TABLE_LTYPE, dxf.lineType);
        const int index = lineTypeName.empty() ? -1 : lineTypes.Lookup(lineTypeName.c_str());
        if (index >= 0) {
            layer->m_lineType = static_cast<int16_t>(index);
            layer->m_lineTypeName = lineTypeName.c_str();
        }
    });
    return 1;
}

int CDxfDrawing::ImportLineTypes(CLineTypeTable& lineTypes, double& lineTypeScale, bool replace)
{
    if (!m_store)
        return 0;
    // The scale is handed over whether or not the table is replaced.
    lineTypeScale = DxfGetLineTypeScale(m_store.get());
    if (replace)
        lineTypes.RemoveAll();
    ForEachRecord(m_store.get(), DXF_TABLE_LTYPE, [&](const DxfTableRecord& r) {
        const DxfLineTypeRecord& dxf = r.lineType;
        if (lineTypes.Lookup(dxf.name) >= 0)
            return;
        CLineType lineType(dxf.name);
        lineType.m_description = dxf.description;
        lineType.m_solid = dxf.elementCount == 0 ? 1 : 0;
        // The pattern starts at a pen-up origin. Each element then adds a point whose x is its own
        // length, not a running sum: 12, -6, 0, -6 become 12 down, 6 up, 0 down (a dot) and 6 up.
        lineType.m_dashPoints.AddXY(0.0, 0.0, 0);
        for (int i = 0; i < dxf.elementCount && i < kDxfMaxLineTypeElements; ++i) {
            const double element = dxf.elements[i];
            lineType.m_dashPoints.AddXY(std::fabs(element), 0.0, element > kGapBelow ? 1 : 0);
        }
        // Needs all the points, so it comes after the loop.
        lineType.ComputePatternLength();
        lineTypes.Add(lineType);
    });
    return 1;
}

int CDxfDrawing::ImportTextStyles(CTextStyleArray& styles, bool replace)
{
    if (!m_store)
        return 0;
    if (replace)
        styles.RemoveAll();
    ForEachRecord(m_store.get(), DXF_TABLE_STYLE, [&](const DxfTableRecord& r) {
        const DxfTextStyleRecord& dxf = r.textStyle;
        if (styles.Lookup(dxf.name) >= 0)
            return;
        CTextStyle style;
        style.m_name = dxf.name;
        style.m_face = DxfFontFace(dxf.fontFile);
        style.m_height = static_cast<float>(dxf.fixedHeight * kFixedHeightFactor);
        style.m_obliqueAngle = static_cast<float>(DxfRadians(dxf.obliqueAngle));
        style.m_widthFactor = std::fabs(dxf.widthFactor) <= kWidthFactorTol ? 1.0f
                                                                             : static_cast<float>(dxf.widthFactor);
        // Bit 2 mirrors the text left to right and bit 4 turns it upside down; a value of 6 does
        // both.
        style.m_backwards = (dxf.generationFlags & 2) ? 1 : 0;
        style.m_upsideDown = (dxf.generationFlags & 4) ? 1 : 0;
        styles.AddStyle(style);
    });
    return 1;
}

int CDxfDrawing::ImportDimStyles(CDimStyleArray& styles, const CTextStyleArray& textStyles, bool replace)
{
    if (!m_store)
        return 0;
    if (replace)
        styles.RemoveAll();
    ForEachRecord(m_store.get(), DXF_TABLE_DIMSTYLE, [&](const DxfTableRecord& r) {
        const DxfDimStyleRecord& dxf = r.dimStyle;
        if (styles.Lookup(dxf.name) >= 0)
            return;
        auto style = std::make_unique<CDimStyle>();
        style->m_name = dxf.name;
        const std::string textStyleName = NameOf(m_store.get(), DXF_TABLE_STYLE, dxf.textStyle);
        // The text style is copied into the dimension style, so text styles have to be imported
        // first. When the name is not found, the new style's default text style remains.
        if (const CTextStyle* textStyle = textStyles.FindByName(textStyleName.c_str()))
            style->m_textStyle = *textStyle;
        // Every variable is applied over the defaults of a new style, through the same function
        // and list of codes that overrides use.
        for (const int code : kDxfDimOverrideCodes)
            DxfApplyDimVariable(*style, code, dxf.values, dxf.dimLineColor);
        styles.Insert(std::move(style));
    });
    return 1;
}
