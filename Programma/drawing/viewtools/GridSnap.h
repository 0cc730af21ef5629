#pragma once

#include "core/Point2D.h"

// The snap grid of a view ("GridSizeX", "GridSizeY", "GridOffsetX",
// "GridOffsetY", "GridAngle" in radians).
struct CSnapGrid
{
    double sizeX = 10.0;
    double sizeY = 10.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double angle = 0.0;
};

// The point moved onto the nearest node of the grid turned by its angle
// about its origin. An axis whose spacing is below the length tolerance (or
// not finite) is left as it is, so a zero spacing never divides; false when
// nothing moved or the point is not finite.
bool SnapToGrid(CPoint2D& point, const CSnapGrid& grid);
