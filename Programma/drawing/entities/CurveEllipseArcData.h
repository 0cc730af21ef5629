#pragma once

#include "drawing/entities/CurveKindData.h"

// Kind 9: parametric angles of the ellipse, 0 <= start < 2 pi and
// start <= end (end may pass 2 pi).
class CCurveEllipseArcData : public CCurveKindData
{
public:
    CCurveEllipseArcData() = default;
    CCurveEllipseArcData(const CCurveEllipseArcData&) = default;
    CCurveEllipseArcData& operator=(const CCurveEllipseArcData&) = default;

    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
