#pragma once

#include "drawing/entities/CurveKindData.h"

#include "platform/CString.h"

#include <cstdint>

// Kind 10: how a point entity is drawn. Style 1 means the label names a
// symbol of the symbol library.
class CCurvePointData : public CCurveKindData
{
public:
    CCurvePointData() = default;
    CCurvePointData(const CCurvePointData&) = default;
    CCurvePointData& operator=(const CCurvePointData&) = default;

    int32_t m_style = 0;
    int32_t m_sizeMode = 0;
    double m_size = 1.0;
    CString m_label;
    double m_rotation = 0.0;
    int32_t m_words[2] = {0, 0};
    // Drawing units of the last paint, for hit tests; not stored. Painting,
    // which reads the point const, records it.
    mutable double m_drawnSize = 0.0;
};
