#pragma once

#include "platform/CString.h"

#include <cstdint>

// How the point entities of a division look: the drawing's current point
// settings, which the view takes from its drawing context.
struct CPointDivisionStyle
{
    int32_t style = 0;
    int32_t sizeMode = 0;
    double size = 1.0;
    CString label;
    double angle = 0.0;        // radians
    bool alignToCurve = true;  // the curve's direction is added to the angle
};
