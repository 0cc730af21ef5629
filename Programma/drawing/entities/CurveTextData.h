#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/styles/TextStyle.h"

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstddef>
#include <cstdint>

class CSlotPool;

// Kinds 13 and 14: a single-line text. The style's height is the text
// height.
class CCurveTextData : public CCurveKindData
{
public:
    CCurveTextData() = default;
    CCurveTextData(const CCurveTextData&) = default;
    CCurveTextData& operator=(const CCurveTextData&) = default;
    // Texts come by the ten thousand in an imported drawing: their records
    // come from blocks of many, as entities do.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size);
    // The pool those blocks belong to (for batches, see CEntityBatch).
    static CSlotPool& Slots();

    CString m_text;
    CPoint2D m_insertion;
    CPoint2D m_second;      // aligned and fitted texts
    double m_rotation = 0.0;
    double m_width = 0.0;   // text box width of aligned and fitted texts
    int32_t m_alignment = 0;  // 0-15
    CTextStyle m_style;

    // The stored part of kinds 13 and 14 after the outline.
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_text)(s.m_insertion)(s.m_second)(s.m_rotation)(s.m_width)(s.m_alignment).Embedded(s.m_style);
    }
};
