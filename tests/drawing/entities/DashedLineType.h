/*
 * Builds a patterned line type by value, computing its pattern length after the last dash point is
 * added.
 */
#pragma once

#include "drawing/entities/LineType.h"

// "Dashed": dashes of 5 and gaps of 2.
inline CLineType DashedLineType()
{
    CLineType dashed("Dashed");
    dashed.m_solid = 0;
    dashed.m_dashPoints.AddXY(0, 0, 0);
    dashed.m_dashPoints.AddXY(5, 0, 1);
    dashed.m_dashPoints.AddXY(2, 0, 0);
    dashed.ComputePatternLength();
    return dashed;
}
