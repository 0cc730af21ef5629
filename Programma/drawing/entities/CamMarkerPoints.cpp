/*
 * Gathers the points a CAM display needs for one entity: where its contours start, and tagged
 * markers showing their direction. Both entity-level functions filter by kind, then work on the
 * entity's own geometry record, and after it on the record of each hole when the entity is a
 * region. Points are appended to the array handed in, so what it already holds stays.
 * UpdateDirectionMarkers passes the work as a callback to the entity, which supplies the array.
 */
#include "drawing/entities/CamMarkerPoints.h"

#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/PointArray.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>

namespace {

// One marker per 40 mm, since 1 / 0.025 = 40.
constexpr double kLineMarkersPerMm = 0.025;
constexpr int kMostSpansWithMiddleMarkers = 5;
constexpr int kMarkersOnLongPolylines = 7;

void AddStartPoint(const GK_CURVE* record, CPointArray& startPoints)
{
    GK_POINT start;
    if (record && gk_curve_start_point(record, &start))
        startPoints.AddXY(start.x, start.y);
}

void AddMarker(CPointArray& markers, double x, double y, double tx, double ty)
{
    // The cast cuts toward zero, so a tangent pointing straight up, 1.5708 rad, is stored as 1570.
    // Tags stay within -3141 to 3141.
    markers.AddXYTag(x, y, int32_t(1000.0 * std::atan2(ty, tx)));
}

bool HasStartPoint(int kind)
{
    // Circles are left out: CollectCamStartPoints deals with them before asking, and
    // UpdateDirectionMarkers gives them no markers.
    return kind == CTLXCurve::kLine || kind == CTLXCurve::kArc || kind == CTLXCurve::kPolyline ||
           kind == CTLXCurve::kRegion;
}

// The region's holes, each given to the visitor; none for other kinds.
template <typename Visit>
void ForEachHole(const CTLXCurve& entity, Visit visit)
{
    if (const auto* region = entity.GetKindDataAs<CRegionData>())
        for (int i = 0; i < region->GetBoundaryCount(); ++i)
            if (const CTLXCurve* hole = region->GetBoundary(i))
                visit(*hole);
}

}  // namespace

void CollectCamStartPoints(const CTLXCurve& entity, CPointArray& startPoints)
{
    const int kind = entity.GetKind();
    if (kind == CTLXCurve::kCircle) {
        GK_POINT centre;
        double radius = 0.0;
        if (gk_arc_read(entity.GetGeometry(1), &centre, &radius, nullptr, nullptr, nullptr))
            startPoints.AddXY(centre.x + radius, centre.y);
        return;
    }
    if (!HasStartPoint(kind))
        return;
    AddStartPoint(entity.GetGeometry(1), startPoints);
    ForEachHole(entity, [&](const CTLXCurve& hole) { AddStartPoint(hole.GetGeometry(1), startPoints); });
}

void AddDirectionMarkers(const GK_CURVE* record, double unitFactor, CPointArray& markers)
{
    if (!record)
        return;
    if (record->tag == GK_TAG_LINE) {
        GK_POINT a, b;
        if (!gk_curve_start_point(record, &a) || !gk_curve_end_point(record, &b))
            return;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The lower bound of one keeps a marker on short lines and the division below away from
        // zero. With unitFactor 1, a line of length 100 gives int(2.5) = 2 markers, at t 0.25 and
        // 0.75.
        const int count = int(std::max(1.0, length * unitFactor * kLineMarkersPerMm));
        for (int i = 0; i < count; ++i) {
            const double t = (i + 0.5) / count;
            AddMarker(markers, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), b.x - a.x, b.y - a.y);
        }
        return;
    }
    if (record->tag != GK_TAG_PLINE)
        return;
    // With fewer than two vertices there is no span, and the loop below adds nothing.
    const int spans = gk_pline_vertex_count(record) - 1;
    if (spans <= kMostSpansWithMiddleMarkers) {
        for (int i = 0; i < spans; ++i) {
            GK_PARAM middle{i + 0.5, i};
            GK_POINT p, tangent;
            if (gk_curve_eval(record, &middle, &p, &tangent))
                AddMarker(markers, p.x, p.y, tangent.x, tangent.y);
        }
        return;
    }
    // Every eighth of the way along a long polyline.
    for (int k = 1; k <= kMarkersOnLongPolylines; ++k) {
        // The position counts in spans, and its whole part names the span. For 10 spans, k = 3
        // gives 3.75 in span 3.
        GK_PARAM at{spans * k / 8.0, std::min(spans - 1, spans * k / 8)};
        GK_POINT p, tangent;
        if (gk_curve_eval(record, &at, &p, &tangent))
            AddMarker(markers, p.x, p.y, tangent.x, tangent.y);
    }
}

void UpdateDirectionMarkers(const CTLXCurve& entity, double unitFactor)
{
    if (!HasStartPoint(entity.GetKind()))
        return;
    entity.FillMarkerPoints([&](CPointArray& markers) {
        AddDirectionMarkers(entity.GetGeometry(1), unitFactor, markers);
        ForEachHole(entity, [&](const CTLXCurve& hole) { AddDirectionMarkers(hole.GetGeometry(1), unitFactor, markers); });
    });
}
