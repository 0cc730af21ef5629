/*
 * Fills the marker array with the rays that later cursor moves can be tracked along, taken from a
 * clicked point, from the entities passing through it, or from the grips a press took. Angles are
 * in radians, and a point that is not finite adds no rays. The click functions build on each
 * other, the ortho rays being laid last, while the grip function starts from an empty array and
 * also reports the point the drag is measured from.
 */
#include "drawing/viewtools/TrackingLineLaying.h"

#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/EntityHitTest.h"
#include "drawing/interact/EntityTrackingMarkers.h"
#include "drawing/interact/GripPicking.h"
#include "drawing/interact/TrackingMarker.h"

#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/CurveTextData.h"

#include "core/PointArray.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kQuarter = std::numbers::pi / 2;
// A point this near an entity lies on it.
constexpr double kOnEntity = 1e-7;
// The turn handle of a framed text or picture follows its centre grip.
constexpr int kTurnHandle = 5;
// Grip indices count from 0, so the centre is the fifth grip and the turn handle the sixth.
constexpr int kCentreHandle = 4;

// The point a secondary grip's handle turns about, when it has one.
bool HandleAnchor(const CTLXCurve& entity, int grip, CPoint2D& anchor)
{
    switch (entity.GetKind()) {
    // The grip index is not looked at for a point or a text: whichever secondary grip was taken,
    // the anchor is the same.
    case CTLXCurve::kPoint: return entity.GetEndPointRec(0, anchor, entity.GetGeometry(1));
    case CTLXCurve::kText:
        if (const auto* text = entity.GetKindDataAs<CCurveTextData>()) {
            anchor = text->m_insertion;
            return true;
        }
        return false;
    case CTLXCurve::kMetafileText: case CTLXCurve::kRasterImage: case CTLXCurve::kPrintArea: {
        const CPointArray& handles = entity.GetGripPoints();
        // The size is checked because the centre grip is read by index; with too few grips there
        // is no anchor.
        if (grip != kTurnHandle || handles.GetSize() <= kCentreHandle)
            return false;
        anchor = *handles.GetAt(kCentreHandle);
        return true;
    }
    default: return false;
    }
}

}  // namespace

void LayOrthoTrackingLines(CTrackingMarkerArray& lines, const CPoint2D& point, bool diagonals)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    lines.AddRay(point, 0.0, CTrackingMarker::kOrtho);
    lines.AddRay(point, kQuarter, CTrackingMarker::kOrtho);
    if (diagonals) {
        // Half a quarter turn is 45 degrees and three halves are 135, so the two diagonals stand
        // at right angles.
        lines.AddRay(point, kQuarter / 2, CTrackingMarker::k45Degrees);
        lines.AddRay(point, 3 * kQuarter / 2, CTrackingMarker::k45Degrees);
    }
}

void LayTrackingLines(CTrackingMarkerArray& lines, const CPoint2D& point, int pointInputMode,
                      double lastSegmentAngle, bool clear, bool diagonals)
{
    // Clearing comes before the check of the point, so a point that is not finite still removes
    // the old lines.
    if (clear)
        lines.RemoveAll();
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    // Without a finite segment angle a measured point gets the ortho lines alone.
    if (pointInputMode == 2 && std::isfinite(lastSegmentAngle)) {
        lines.AddRay(point, lastSegmentAngle, CTrackingMarker::kTangent);
        lines.AddRay(point, lastSegmentAngle + kQuarter, CTrackingMarker::kPerpendicular);
    }
    // Diagonals need input mode 1 as well as the flag; in mode 2 the segment's own directions take
    // their place.
    LayOrthoTrackingLines(lines, point, diagonals && pointInputMode == 1);
}

int LayTangentTrackingLines(CTrackingMarkerArray& lines, CTLXCurves& curves, const CEntitySpatialIndex* index,
                            const CPoint2D& point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    std::vector<int> positions;
    if (index && index->IsBuiltFor(curves)) {
        // The query only narrows the candidates; the hit test below decides with the same
        // tolerance.
        index->QueryNear(point.x, point.y, kOnEntity, positions);
    } else {
        positions.resize(curves.GetCount());
        for (int i = 0; i < curves.GetCount(); ++i)
            positions[i] = i;
    }
    // The result is the growth of the array rather than two for each entity, since a line already
    // held is not laid again. Two collinear segments meeting at the point can so add 2 and not 4.
    const int before = lines.GetCount();
    for (const int i : positions) {
        CTLXCurve* entity = curves.GetItem(i);
        if (!entity || entity->IsErased() || !HitTestCurve(*entity, point.x, point.y, kOnEntity, false))
            continue;
        double x = 0.0, y = 0.0, angle = 0.0, param = 0.0;
        int32_t span = -1;
        // The ray starts at the clicked point, not at its projection; only the angle found there
        // is used, so an entity without a finite one lays nothing.
        if (!entity->ProjectPointEx(point.x, point.y, x, y, angle, span, param) || !std::isfinite(angle))
            continue;
        lines.AddRay(point, angle, CTrackingMarker::kTangent);
        lines.AddRay(point, angle + kQuarter, CTrackingMarker::kPerpendicular);
    }
    return lines.GetCount() - before;
}

CGripTracking LayGripTrackingLines(CTrackingMarkerArray& lines, CTLXCurves& curves, const CGripPairs& grips,
                                   const CGripView& view, bool ortho, const CSnapSettings& settings)
{
    lines.RemoveAll();
    CGripTracking tracking;
    // Ids and indices are parallel arrays; stopping at the shorter one keeps an unequal pair from
    // being read past its end.
    for (size_t k = 0; k < grips.primaryIds.size() && k < grips.primaryIndices.size(); ++k)
        if (CTLXCurve* entity = curves.FindById(grips.primaryIds[k]))
            AddGripTrackingMarkers(*entity, grips.primaryIndices[k], &lines, ortho, settings);
    for (size_t k = 0; k < grips.secondaryIds.size() && k < grips.secondaryIndices.size(); ++k) {
        CTLXCurve* entity = curves.FindById(grips.secondaryIds[k]);
        if (!entity)
            continue;
        // Counted for every secondary grip whose entity is found, even when it offers no anchor.
        ++tracking.secondaryGrips;
        const int grip = grips.secondaryIndices[k];
        // This comes before HandleAnchor, which reads the entity's grip points for framed kinds.
        GetViewGripPoints(*entity, view);
        AddAcquiredTrackingMarkers(*entity, grip, &lines, ortho, settings);
        CPoint2D anchor;
        // The first finite anchor wins: later secondary grips still lay their markers but cannot
        // move the base.
        if (!tracking.baseFromEntity && HandleAnchor(*entity, grip, anchor) && std::isfinite(anchor.x) &&
            std::isfinite(anchor.y)) {
            tracking.baseFromEntity = true;
            tracking.base = anchor;
        }
    }
    return tracking;
}
