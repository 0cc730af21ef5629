#pragma once

#include "drawing/entities/LayerCategoryRules.h"
#include "platform/CString.h"

#include <cstdint>

// A named filter over layers: a layer belongs to it when any rule matches.
class CLayerCategory {
public:
    virtual ~CLayerCategory() = default;

    // True at the first rule that matches; a category without rules matches nothing.
    bool Matches(const CTLXLayer& layer, int source) const;

    // Stream: version text, name, int32 value, the rule list.
    void Write(CArchive& ar) const;
    // False after the version message; CArchiveException on damage. The
    // category is changed only on success.
    bool Read(CArchive& ar);

    CString m_name;
    int32_t m_value = 0;   // kept and stored; no operation uses it
    CLayerCategoryRules m_rules;
};
