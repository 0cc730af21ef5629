#include "core/CurveHelpers.h"

#include "core/PointArray.h"

#include <cmath>

bool SplitSegmentIntoPoints(const CPoint2D& start, const CPoint2D& end, CPointArray& points, double spacing,
                            int minHalfCount)
{
    if (!(spacing > 0.0) || !std::isfinite(spacing))
        return false;
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y))
        return false;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double halfCount = (std::hypot(dx, dy) / spacing + 1.0) * 0.5;
    if (!(halfCount <= kMaxSegmentPoints / 2) || minHalfCount > kMaxSegmentPoints / 2)
        return false;
    int n = 2 * static_cast<int>(halfCount);
    if (2 * minHalfCount > n)
        n = 2 * minHalfCount;
    if (n == 0)
        return true;

    const double stepX = dx / n;
    const double stepY = dy / n;
    for (int i = 0; i < n; ++i)
        points.AddXY(start.x + stepX * 0.5 + stepX * i, start.y + stepY * 0.5 + stepY * i, 1);
    return true;
}
