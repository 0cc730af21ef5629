#pragma once

#include "drawing/entities/CurveKindData.h"

#include "core/PointArray.h"

#include <cstdint>

// Kind 11: a smart shape, expanded into its outline on demand.
class CCurveSmartShapeData : public CCurveKindData
{
public:
    CCurveSmartShapeData() = default;
    CCurveSmartShapeData(const CCurveSmartShapeData&) = default;
    CCurveSmartShapeData& operator=(const CCurveSmartShapeData&) = default;

    CPointArray m_corners;  // four corner points
    int32_t m_shapeCode = 0;
    double m_values[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int32_t m_trailingWord = 0;

    // The stored part of kind 11: the code, then per corner its point and its
    // first and second blend distance. Reading needs the four corners there.
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_shapeCode);
        for (int i = 0; i < 4; ++i)
            io(*s.m_corners.GetAt(i))(s.m_values[i])(s.m_values[4 + i]);
    }
};
