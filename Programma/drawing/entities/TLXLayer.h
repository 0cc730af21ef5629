#pragma once

#include "platform/CString.h"

#include <cstdint>

// One layer of a collection's layer table. An empty name marks a deleted
// layer (or, in the table's embedded default record, no layer).
class CTLXLayer
{
public:
    explicit CTLXLayer(const char* name = "") : m_name(name) {}
    virtual ~CTLXLayer() = default;
    CTLXLayer(const CTLXLayer&) = default;
    CTLXLayer& operator=(const CTLXLayer&) = default;

    // Entities may be picked and selected: on and select both set.
    int IsEditable() const { return m_on && m_select; }
    int IsSelectable() const { return m_on && m_select; }
    int IsSnappable() const { return m_on && m_snap; }

    // Switching selection or snapping on also shows the layer.
    void SetSelectable(int32_t value)
    {
        m_select = value;
        if (value == 1)
            m_on = 1;
    }
    void SetSnappable(int32_t value)
    {
        m_snap = value;
        if (value == 1)
            m_on = 1;
    }
    void SetOn(int32_t value) { m_on = value; }
    void SetAdd(int32_t value) { m_add = value; }
    void SetLock(int32_t value) { m_lock = value; }
    void SetPrint(int32_t value) { m_print = value; }

    CString m_name;
    int32_t m_on = 1;
    int32_t m_add = 1;     // new and copied entities are accepted
    int32_t m_lock = 0;
    int32_t m_select = 1;
    int32_t m_snap = 1;
    int32_t m_print = 1;
    int32_t m_color = 7;
    int16_t m_lineType = -3;   // -3: solid line
    int16_t m_lineWeight = 0;
    int32_t m_id = 0;
    CString m_note;
    CString m_externalFile;    // not stored
    CString m_lineTypeName;
    int32_t m_useCount = 0;    // not stored
};
