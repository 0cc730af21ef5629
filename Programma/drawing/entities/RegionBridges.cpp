/*
 * Adds, picks and moves the bridges kept in a region's CAM data. Each operation first fetches the
 * bridge list, which is null for other kinds of entity or without CAM data. Adding and moving then
 * project the clicked point onto the nearest boundary, and change the list only once that has
 * succeeded.
 */
#include "drawing/entities/RegionBridges.h"

#include "drawing/entities/BridgeList.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/TLXCurve.h"

namespace {

CBridgeList* RegionBridges(CTLXCurve& entity)
{
    if (entity.GetKind() != CTLXCurve::kRegion)
        return nullptr;
    CCurveCamData* cam = entity.GetCamData(false);
    return cam ? &cam->m_bridges : nullptr;
}

// The point on the boundary nearest to the click, and that boundary's index.
bool PlaceOnBoundary(CTLXCurve& region, const CPoint2D& point, CPoint2D& onBoundary, int32_t& boundary)
{
    boundary = region.FindNearestRegionBoundary(point);
    // A negative index stands for the outline, which is the region's own geometry; other indexes
    // name a hole.
    CTLXCurve* target = boundary < 0 ? &region : region.GetRegionBoundary(boundary);
    double x = 0.0, y = 0.0, angle = 0.0;
    if (!target || !target->GetNearestPointAndAngle(point.x, point.y, x, y, angle, target->GetGeometry(1)))
        return false;
    onBoundary = CPoint2D(x, y, 1);
    return true;
}

} // namespace

int AddRegionBridge(CTLXCurve& region, const CPoint2D& point, double length, double height)
{
    CBridgeList* bridges = RegionBridges(region);
    CPoint2D position;
    int32_t boundary = -1;
    // The order matters: the list is tested first, and a point that cannot be placed returns
    // before AddBridge, leaving the list and its height as they were.
    if (!bridges || !PlaceOnBoundary(region, point, position, boundary))
        return 0;
    bridges->AddBridge(position, length, height, boundary);
    return 1;
}

int PickRegionBridge(CTLXCurve& region, const CPoint2D& point, double maxDistance, bool select, bool toggle)
{
    CBridgeList* bridges = RegionBridges(region);
    if (!bridges)
        return -1;
    const int index = bridges->PickNearest(point, maxDistance);
    // Toggle counts only together with select; without select the pick just reports the index.
    if (index >= 0 && select)
        bridges->SelectBridge(index, toggle);
    return index;
}

int MoveRegionBridge(CTLXCurve& region, const CPoint2D& point, int index)
{
    CBridgeList* bridges = RegionBridges(region);
    CPoint2D position;
    int32_t boundary = -1;
    if (!bridges || index < 0 || index >= bridges->GetCount() || !PlaceOnBoundary(region, point, position, boundary))
        return 0;
    bridges->MoveBridge(index, position, boundary);
    return 1;
}
