#include "drawing/viewtools/GridSnap.h"

#include "core/Tolerances.h"

#include <cmath>

namespace {

bool UsableSpacing(double size)
{
    return std::isfinite(size) && std::fabs(size) >= kLengthTolMm;
}

// The coordinate rounded to the nearest multiple of size; as it is when the
// spacing is unusable or the multiple is out of range.
double RoundTo(double value, double size)
{
    if (!UsableSpacing(size))
        return value;
    const double rounded = std::round(value / size) * size;
    return std::isfinite(rounded) ? rounded : value;
}

}  // namespace

bool SnapToGrid(CPoint2D& point, const CSnapGrid& grid)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(grid.offsetX) ||
        !std::isfinite(grid.offsetY) || (!UsableSpacing(grid.sizeX) && !UsableSpacing(grid.sizeY)))
        return false;
    const double angle = std::isfinite(grid.angle) ? grid.angle : 0.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = point.x - grid.offsetX;
    const double dy = point.y - grid.offsetY;
    // Into the grid's own axes, rounded there, and back.
    const double u = RoundTo(dx * c + dy * s, grid.sizeX);
    const double v = RoundTo(-dx * s + dy * c, grid.sizeY);
    const double x = grid.offsetX + u * c - v * s;
    const double y = grid.offsetY + u * s + v * c;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    point.x = x;
    point.y = y;
    return true;
}
