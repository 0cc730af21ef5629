#include "drawing/viewtools/TrackingLineLaying.h"

#include "drawing/interact/TrackingMarker.h"

#include <cmath>
#include <numbers>

void LayTrackingLines(CTrackingMarkerArray& lines, const CPoint2D& point, int pointInputMode,
                      double lastSegmentAngle, bool clear)
{
    if (clear)
        lines.RemoveAll();
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    constexpr double kQuarter = std::numbers::pi / 2;
    if (pointInputMode == 2 && std::isfinite(lastSegmentAngle)) {
        lines.AddRay(point, lastSegmentAngle, CTrackingMarker::kTangent);
        lines.AddRay(point, lastSegmentAngle + kQuarter, CTrackingMarker::kPerpendicular);
    }
    lines.AddRay(point, 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(point, kQuarter, CTrackingMarker::kOrtho);
}
