#pragma once

#include <cstdint>

// The current drawing values that new and copied entities take when the
// caller draws with them (the drawing context's colour, line type, line
// weight, line-type scale and hatch style).
struct CCurveProperties
{
    int16_t color = -1;
    int16_t lineType = -1;
    int16_t lineWeight = -1;
    float lineTypeScale = 1.0f;
    int16_t hatchStyle = -1;
};
