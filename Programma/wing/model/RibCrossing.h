#pragma once

#include "core/Point2D.h"

#include <cstdint>

// What an element's builder found where the element meets a rib: heights,
// angles and points, kept whole for later passes to read.
struct CRibCrossing
{
    int32_t m_Key = -1;  // -1: no crossing held yet
    double m_Values1to4[4] = {0.0, 0.0, 0.0, 0.0};
    CPoint2D m_Point1;
    CPoint2D m_Point2;
    double m_Values5to14[10] = {};
};
