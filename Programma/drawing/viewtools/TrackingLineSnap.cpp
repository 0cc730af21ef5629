/*
 * Pulls the cursor point onto the nearest tracking line within twice the pick box, or onto the
 * crossing when exactly two lines are in reach. Each call first puts every line back to the plain
 * colour, then colours the lines it used and names them in the tip. Project and Cross return
 * nothing for degenerate geometry, which drops the line or the crossing from consideration.
 */
#include "drawing/viewtools/TrackingLineSnap.h"

#include "drawing/interact/TrackingMarker.h"

#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"
#include "platform/StringTable.h"

#include <cmath>
#include <mutex>
#include <optional>

namespace {

constexpr int16_t kPlainColor = 251;
constexpr int16_t kMarkedColor = 252;
constexpr unsigned kIntersectionTip = 64030;

void RegisterTexts()
{
    static std::once_flag once;
    static constexpr StringRow kRows[] = {{kIntersectionTip, "Inters: %s/%s"}};
    std::call_once(once, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
}

// The nearest point of the marker to p; none for a line of no direction.
std::optional<CPoint2D> Project(const CTrackingMarker& marker, const CPoint2D& p)
{
    if (marker.shape == CTrackingMarker::kCircleShape) {
        const double dx = p.x - marker.first.x;
        const double dy = p.y - marker.first.y;
        const double d = std::hypot(dx, dy);
        // Written as a negated comparison so that a distance that is not a number is refused too.
        // At the centre there is no direction to project along.
        if (!(d >= kDirectionLengthMm) || !std::isfinite(marker.radius))
            return std::nullopt;
        // The offset from the centre is scaled to the radius: with centre (0,0), radius 5 and p
        // (6,8), d is 10 and the foot is (3,4).
        return CPoint2D(marker.first.x + dx * marker.radius / d, marker.first.y + dy * marker.radius / d);
    }
    const double ux = marker.second.x - marker.first.x;
    const double uy = marker.second.y - marker.first.y;
    const double length2 = ux * ux + uy * uy;
    if (!(length2 >= kDirectionLengthMm * kDirectionLengthMm) || !std::isfinite(length2))
        return std::nullopt;
    // t is not limited to 0..1, so the line goes on beyond both points. From (0,0) to (2,0) with p
    // (3,4), t is 6 / 4 = 1.5 and the foot (3,0).
    const double t = ((p.x - marker.first.x) * ux + (p.y - marker.first.y) * uy) / length2;
    return CPoint2D(marker.first.x + t * ux, marker.first.y + t * uy);
}

double DistanceTo(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The crossing of two unbounded lines; none when parallel or a circle.
std::optional<CPoint2D> Cross(const CTrackingMarker& a, const CTrackingMarker& b)
{
    if (a.shape != CTrackingMarker::kLine || b.shape != CTrackingMarker::kLine)
        return std::nullopt;
    const double ax = a.second.x - a.first.x, ay = a.second.y - a.first.y;
    const double bx = b.second.x - b.first.x, by = b.second.y - b.first.y;
    const double denominator = ax * by - ay * bx;
    const double scale = std::hypot(ax, ay) * std::hypot(bx, by);
    // The cross product divided by both lengths is the sine of the angle between the lines, so the
    // limit does not depend on how far apart the defining points lie. A line of no length gives 0
    // > 0 and is refused as well.
    if (!(std::fabs(denominator) > kAngleTolRad * scale))
        return std::nullopt;
    // For a from (0,0) to (1,0) and b from (3,-1) to (3,1) the denominator is 2 and t is 6 / 2 =
    // 3, which gives (3,0).
    const double t = ((b.first.x - a.first.x) * by - (b.first.y - a.first.y) * bx) / denominator;
    const CPoint2D crossing(a.first.x + t * ax, a.first.y + t * ay);
    if (!std::isfinite(crossing.x) || !std::isfinite(crossing.y))
        return std::nullopt;
    return crossing;
}

void Mark(CTrackingMarker& marker)
{
    marker.GetCurve().SetColor(kMarkedColor);
}

}  // namespace

CTrackingSnap SnapToTrackingLines(CTrackingMarkerArray& lines, CPoint2D& point, double pickBox)
{
    CTrackingSnap result;
    const double reach = 2.0 * pickBox;
    // The loop overwrites point, so distances are measured from this copy; otherwise each line
    // would be compared with an already snapped position.
    const CPoint2D cursor = point;
    double best = reach;
    int nearest = -1;
    std::vector<int> near;
    for (int i = 0; i < lines.GetCount(); ++i) {
        CTrackingMarker& line = lines.GetAt(i);
        // The colour is reset before any check can skip the line, so marks from the last call go
        // even when nothing snaps.
        line.GetCurve().SetColor(kPlainColor);
        if (!std::isfinite(cursor.x) || !std::isfinite(cursor.y) || !(reach > 0.0))
            continue;
        const std::optional<CPoint2D> foot = Project(line, cursor);
        if (!foot)
            continue;
        const double d = DistanceTo(*foot, cursor);
        if (d <= reach)
            near.push_back(i);
        // The strict comparison lets the earlier line win a tie. A line exactly at reach counts as
        // near but does not move the point.
        if (d < best) {
            best = d;
            nearest = i;
            point.x = foot->x;
            point.y = foot->y;
            result.snapped = true;
        }
    }
    // With three or more lines in reach no pair is preferred, and the nearest line alone is used.
    if (near.size() == 2) {
        CTrackingMarker& a = lines.GetAt(near[0]);
        CTrackingMarker& b = lines.GetAt(near[1]);
        Mark(a);
        Mark(b);
        result.marked = near;
        const std::optional<CPoint2D> crossing = Cross(a, b);
        // When the crossing is missing or too far, the point stays on the nearest line's foot from
        // the loop, while both lines remain marked and named in the tip.
        if (crossing && DistanceTo(*crossing, cursor) <= reach) {
            point.x = crossing->x;
            point.y = crossing->y;
            result.snapped = true;
        }
        RegisterTexts();
        result.tip.Format(LoadResString(kIntersectionTip).c_str(), a.GetKindName().c_str(),
                          b.GetKindName().c_str());
    } else if (nearest >= 0) {
        CTrackingMarker& line = lines.GetAt(nearest);
        Mark(line);
        result.marked = {nearest};
        result.tip = line.GetKindName();
    }
    return result;
}
