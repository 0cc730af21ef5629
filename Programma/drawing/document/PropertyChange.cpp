/*
 * Writes recorded property values onto an entity and reads an entity's present values back into a
 * record. Calling TakeValuesOf on a new record, with the record about to be applied as its
 * pattern, and then ApplyTo on the latter leaves the new record able to put the old values back.
 * The order matters, since ApplyTo overwrites what TakeValuesOf reads.
 */
#include "drawing/document/PropertyChange.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

namespace {

// Only the marker itself means not carried, so 0 and other negative numbers are applied as real
// values.
bool Carries(int16_t value)
{
    return value != CPropertyChange::kUnchanged;
}

// Points into the entity's own data, so ApplyTo can write through it; null for an entity with
// neither text nor attribute data.
CTextStyle* TextStyleOf(CTLXCurve& entity)
{
    if (auto* text = entity.GetKindDataAs<CCurveTextData>())
        return &text->m_style;
    if (auto* attribute = entity.GetKindDataAs<CCurveAttributeData>())
        return &attribute->m_style;
    return nullptr;
}

void ApplyFill(const CPropertyChange& change, CTLXCurve& entity)
{
    auto* region = entity.GetKindDataAs<CRegionData>();
    if (!region)
        return;
    if (Carries(change.m_fillColor))
        region->m_fillColor = change.m_fillColor;
    // Carried values belong in 0..255. The marker has to be tested before the narrowing, which
    // would turn -10 into 246.
    if (Carries(change.m_fillTransparency))
        region->m_fillTransparency = static_cast<uint8_t>(change.m_fillTransparency);
    if (Carries(change.m_hatchStyle))
        region->m_hatchStyle = change.m_hatchStyle;
}

}  // namespace

void CPropertyChange::ApplyTo(CTLXCurve& entity) const
{
    if (Carries(m_layer))
        entity.SetLayer(m_layer);
    if (Carries(m_lineType))
        entity.SetLineType(m_lineType);
    if (Carries(m_lineWeight))
        entity.SetLineWeight(m_lineWeight);
    if (Carries(m_color))
        entity.SetColor(m_color);
    ApplyFill(*this, entity);
    if (m_textStyle)
        if (CTextStyle* style = TextStyleOf(entity))
            *style = *m_textStyle;
    // The entity gets its own copy of the style, so the record keeps its one and can be applied
    // again.
    if (m_dimStyle && entity.IsDimension())
        if (auto* dim = entity.GetKindDataAs<CDimData>())
            dim->m_style = std::make_unique<CDimStyle>(*m_dimStyle);
    // Line type, hatch and styles all feed the cached drawing data.
    entity.FreeHatchAndCaches();
}

// Properties the other record does not carry are left as they stand here, not reset, so start from
// a new record to get exactly the same set.
void CPropertyChange::TakeValuesOf(CTLXCurve& entity, const CPropertyChange& carried)
{
    if (Carries(carried.m_layer))
        m_layer = entity.GetLayer();
    if (Carries(carried.m_lineType))
        m_lineType = entity.GetLineType();
    if (Carries(carried.m_lineWeight))
        m_lineWeight = entity.GetLineWeight();
    if (Carries(carried.m_color))
        m_color = entity.GetColor();
    if (const auto* region = entity.GetKindDataAs<CRegionData>()) {
        if (Carries(carried.m_fillColor))
            m_fillColor = region->m_fillColor;
        if (Carries(carried.m_fillTransparency))
            m_fillTransparency = region->m_fillTransparency;
        if (Carries(carried.m_hatchStyle))
            m_hatchStyle = region->m_hatchStyle;
    }
    if (carried.m_textStyle)
        if (const CTextStyle* style = TextStyleOf(entity))
            m_textStyle = std::make_unique<CTextStyle>(*style);
    if (carried.m_dimStyle && entity.IsDimension())
        if (const auto* dim = entity.GetKindDataAs<CDimData>(); dim && dim->m_style)
            m_dimStyle = std::make_unique<CDimStyle>(*dim->m_style);
}

// Records are held by pointer, so the returned reference survives later additions and ends with
// RemoveAll. An entity added twice gets two records.
CPropertyChange& CPropertyChangeList::AddChange(int32_t entityId)
{
    auto change = std::make_unique<CPropertyChange>();
    change->m_entityId = entityId;
    m_changes.push_back(std::move(change));
    return *m_changes.back();
}

void CPropertyChangeList::AddLayerChange(int32_t entityId, int16_t layer)
{
    AddChange(entityId).m_layer = layer;
}

void CPropertyChangeList::AddColorChange(int32_t entityId, int16_t color)
{
    AddChange(entityId).m_color = color;
}

void CPropertyChangeList::AddFillColorChange(int32_t entityId, int16_t fillColor)
{
    AddChange(entityId).m_fillColor = fillColor;
}

void CPropertyChangeList::AddFillTransparencyChange(int32_t entityId, int16_t transparency)
{
    AddChange(entityId).m_fillTransparency = transparency;
}
