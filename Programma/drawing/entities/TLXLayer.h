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
