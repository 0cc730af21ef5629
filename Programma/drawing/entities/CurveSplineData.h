#pragma once

#include "drawing/entities/CurveKindData.h"

#include "core/PointArray.h"

#include <cstdint>

class CTLXCurve;

// Kind 7: the points a spline passes through and how it was fitted. Both
// flags 0: an open spline through the points without end tangents.
class CCurveSplineData : public CCurveKindData
{
public:
    CCurveSplineData() = default;
    CCurveSplineData(const CCurveSplineData&) = default;
    CCurveSplineData& operator=(const CCurveSplineData&) = default;

    CPointArray m_points;
    int32_t m_fitWithTangents = 0;
    int32_t m_closed = 0;
    double m_startTangentX = 0.0;
    double m_startTangentY = 0.0;
    double m_endTangentX = 0.0;
    double m_endTangentY = 0.0;

    // The stored part of kind 7: the points, the two flags, the end tangents.
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.m_points)(s.m_fitWithTangents)(s.m_closed);
        io(s.m_startTangentX)(s.m_startTangentY)(s.m_endTangentX)(s.m_endTangentY);
    }
};

// The entity becomes the spline the record describes: fitted with the end
// tangents when the record has them, else through closed points, else open;
// the setter's result.
int SetSplineFromRecord(CTLXCurve& entity, const CCurveSplineData& record);
