#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/styles/TextStyle.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>

// Kind 26: a block attribute with its text placement.
class CCurveAttributeData : public CCurveKindData
{
public:
    CCurveAttributeData() = default;
    CCurveAttributeData(const CCurveAttributeData&) = default;
    CCurveAttributeData& operator=(const CCurveAttributeData&) = default;

    // The attribute editor skips an attribute whose third flag byte is 1.
    bool IsFixed() const { return m_flags[2] == 1; }

    CString m_tag;
    CString m_prompt;
    CString m_value;
    uint8_t m_flags[5] = {0, 0, 0, 0, 0};
    int16_t m_valueType = 0;   // 0 text, 1 integer, 2 real, 3 date
    int16_t m_maxLength = 0;
    CPoint2D m_insertion;
    CPoint2D m_second;
    double m_rotation = 0.0;
    double m_width = 0.0;
    int32_t m_alignment = 0;
    CTextStyle m_style;

    // The stored part of kind 26 after the outline.
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_tag)(s.m_prompt)(s.m_value);
        for (auto& flag : s.m_flags)
            io(flag);
        io(s.m_valueType)(s.m_maxLength);
        io(s.m_insertion)(s.m_second)(s.m_rotation)(s.m_width)(s.m_alignment).Embedded(s.m_style);
    }
};
