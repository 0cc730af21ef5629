#pragma once

#include "drawing/entities/TLXLayer.h"

#include "core/PtrArray.h"

#include <cstdint>
#include <map>
#include <string>

// The layer table of an entity collection, in creation order. Indices held
// by entities stay valid for the table's life: deleted layers keep their
// slot with an empty name.
class CTLXLayers
{
public:
    // One layer named "0", current.
    CTLXLayers();
    virtual ~CTLXLayers() = default;
    CTLXLayers(const CTLXLayers&) = delete;
    CTLXLayers& operator=(const CTLXLayers&) = delete;

    int GetCount() const { return m_layers.GetSize(); }
    // A negative index gives the embedded default record; an index at or past
    // the end gives the first layer (a layer "0" is added to an empty table).
    CTLXLayer& GetLayer(int index);

    int16_t GetCurrentIndex() const { return static_cast<int16_t>(m_current); }
    CTLXLayer* GetCurrentLayer() const { return m_layers.GetItem(m_current); }
    void SetCurrent(int index) { m_current = index; }

    // Index of the layer of that name (case-insensitive), found set; -1 and
    // found cleared when absent.
    int FindIndexByName(const char* name, bool& found) const;
    // A new copy of the record with the next id, or, when a layer of the same
    // name exists, that layer updated from the record (its id kept).
    int AddLayer(const CTLXLayer& layer);

    void RemoveAll();
    // Replaces every layer by copies of the other table's.
    void CopyFrom(const CTLXLayers& other);

private:
    static std::string NameKey(const char* name);

    CPtrArrayEx<CTLXLayer> m_layers;
    std::map<std::string, int> m_nameIndex;  // upper-cased name -> index
    int m_current = 0;
    int32_t m_lastId = 0;
    CTLXLayer m_default;
};
