#pragma once

#include "drawing/entities/TLXLayers.h"

#include "core/PtrArray.h"

#include <cstdint>
#include <memory>

class CTLXCurve;

// An owning collection of entities with its layer table. A view shares the
// tables of the collection it was made from (block contents, attribute
// lists) and owns only its entities.
class CTLXCurves
{
public:
    CTLXCurves();
    // A view on the tables of tableOwner (which must outlive it).
    explicit CTLXCurves(CTLXCurves& tableOwner);
    virtual ~CTLXCurves();
    CTLXCurves(const CTLXCurves&) = delete;
    CTLXCurves& operator=(const CTLXCurves&) = delete;

    int GetCount() const { return m_curves.GetSize(); }
    // Null when the index is out of range.
    CTLXCurve* GetItem(int index) const { return m_curves.GetItem(index); }
    // Appends an empty entity with the next id.
    CTLXCurve* AddNew();
    void RemoveAll();

    CTLXLayers& GetLayers() { return *m_layers; }
    const CTLXLayers& GetLayers() const { return *m_layers; }
    // The collection whose tables this one uses (itself unless a view).
    CTLXCurves& GetTableOwner() { return *m_tableOwner; }

    uint32_t GetKindFilter() const { return m_kindFilter; }
    void SetKindFilter(uint32_t mask) { m_kindFilter = mask; }

    // SetSelected on every entity that is not erased and not a print area;
    // selecting only where the layer is editable and the kind passes the
    // filter; deselecting also deselects the CAM bridges. Returns the
    // number of entities.
    int SelectAll(bool select, int mode);

    // Replaces the entities, and the layer table when this collection owns
    // its tables, by copies of the other's. Entities keep their ids.
    void CopyAllFrom(const CTLXCurves& other);

private:
    CPtrArrayEx<CTLXCurve> m_curves;
    std::unique_ptr<CTLXLayers> m_ownLayers;
    CTLXLayers* m_layers;
    CTLXCurves* m_tableOwner;
    int32_t m_nextId = 1;
    uint32_t m_kindFilter = 0xFFFFFFFFu;
};
