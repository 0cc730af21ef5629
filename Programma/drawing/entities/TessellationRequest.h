#pragma once

#include "platform/CString.h"

#include <cstdint>

class CPolyline3DList;

// What CTLXCurve::Tessellate makes of an outline: the walls from z0 to
// z0 + height (height may be negative) and the caps asked for, in the
// target list of a 3D scene group.
struct CTessellationRequest
{
    CPolyline3DList* target = nullptr;
    double z0 = 0.0;
    double height = 0.0;
    int axisMode = 0;            // 0 to 5, see COutlineTessellator::Map
    uint32_t capColor = 0;       // 0x00BBGGRR
    uint32_t wallColor = 0;
    bool bottomCap = false;
    bool topCap = false;
    CString name;                // given with attached to every object made, when not empty
    void* attached = nullptr;
};
