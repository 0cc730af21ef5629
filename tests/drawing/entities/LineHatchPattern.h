#pragma once

#include "drawing/entities/HatchPattern.h"

#include <numbers>

// "Lines": one family of continuous lines at the angle and spacing.
inline CHatchPattern LinePattern(double angleDegrees, double spacing)
{
    CHatchPattern pattern;
    pattern.m_name = "Lines";
    CHatchLine* line = pattern.m_lines.AddNew();
    line->m_angle = angleDegrees * std::numbers::pi / 180.0;
    line->m_spacing = spacing;
    return pattern;
}
