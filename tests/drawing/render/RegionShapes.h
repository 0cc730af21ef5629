#pragma once

#include "drawing/entities/TLXCurve.h"

// A closed square polyline from (left, bottom), counter-clockwise unless
// asked otherwise.
inline void Square(CTLXCurve& entity, double left, double bottom, double side, bool clockwise = false)
{
    entity.BeginPolyline(left, bottom);
    if (clockwise) {
        entity.AppendVertex(left, bottom + side);
        entity.AppendVertex(left + side, bottom + side);
        entity.AppendVertex(left + side, bottom);
    } else {
        entity.AppendVertex(left + side, bottom);
        entity.AppendVertex(left + side, bottom + side);
        entity.AppendVertex(left, bottom + side);
    }
    entity.AppendVertex(left, bottom);
}
