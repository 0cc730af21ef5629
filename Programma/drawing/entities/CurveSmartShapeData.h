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
};
