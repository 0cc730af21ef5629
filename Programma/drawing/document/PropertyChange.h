#pragma once

#include "drawing/entities/DimStyle.h"
#include "drawing/styles/TextStyle.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTLXCurve;

// One entity's property values as they were before a property command
// changed them, or the values the command applied. kUnchanged (and a null
// style) marks a property the record does not carry.
struct CPropertyChange
{
    static constexpr int16_t kUnchanged = -10;

    int32_t m_entityId = -1;
    int16_t m_layer = kUnchanged;
    int16_t m_lineType = kUnchanged;
    int16_t m_lineWeight = kUnchanged;
    int16_t m_color = kUnchanged;
    int16_t m_fillColor = kUnchanged;
    int16_t m_fillTransparency = kUnchanged;
    int16_t m_hatchStyle = kUnchanged;
    std::unique_ptr<CTextStyle> m_textStyle;
    std::unique_ptr<CDimStyle> m_dimStyle;

    // Every carried value onto the entity: the text style only to an entity
    // with text, the dimension style only to a dimension.
    void ApplyTo(CTLXCurve& entity) const;
    // The entity's present values of the properties the other record carries.
    void TakeValuesOf(CTLXCurve& entity, const CPropertyChange& carried);
};

// The previous values of a property command, in the order recorded.
class CPropertyChangeList
{
public:
    // A record for the entity with every field unchanged, for the command to fill.
    CPropertyChange& AddChange(int32_t entityId);
    void AddLayerChange(int32_t entityId, int16_t layer);
    void AddColorChange(int32_t entityId, int16_t color);
    void AddFillColorChange(int32_t entityId, int16_t fillColor);
    void AddFillTransparencyChange(int32_t entityId, int16_t transparency);

    bool IsEmpty() const { return m_changes.empty(); }
    int GetCount() const { return static_cast<int>(m_changes.size()); }
    // Oldest first.
    const std::vector<std::unique_ptr<CPropertyChange>>& GetChanges() const { return m_changes; }
    void RemoveAll() { m_changes.clear(); }

private:
    std::vector<std::unique_ptr<CPropertyChange>> m_changes;
};
