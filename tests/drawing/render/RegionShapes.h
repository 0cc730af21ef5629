#pragma once

#include "drawing/entities/TLXCurve.h"

#include <gtest/gtest.h>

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

// A square region from (left, left) of the given side with a square hole of
// its own side from (hole_left, hole_left).
inline void SquareRing(CTLXCurve& region, double left, double side, double hole_left, double hole_side)
{
    CTLXCurve outline(-1), hole(-1);
    Square(outline, left, left, side);
    Square(hole, hole_left, hole_left, hole_side);
    ASSERT_EQ(region.MakeRegionFrom(outline, true, false, 0.0), 1);
    ASSERT_EQ(region.AddRegionHole(hole, true, false, 0.0), 1);
}
