/*
 * Turns an entity and a grip index into tracking markers. Both entry points follow the same path:
 * they leave early without a marker array, a geometry record or a usable index, wrap the array in
 * a CTrackingMarkerSet, try the kinds whose markers depend on their position alone, and then
 * switch on the kind. The dragged case works from the spans or corners that meet at the grip,
 * while the acquired case works from the grip's point, often by way of a centre or the nearest
 * point of a path. Kinds the switches do not name go to the dimension functions.
 */
#include "drawing/interact/EntityTrackingMarkers.h"

#include "drawing/interact/DimensionTrackingMarkers.h"
#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/TrackingMarker.h"
#include "drawing/interact/TrackingMarkerSet.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/PointArray.h"
#include "core/SnapSettings.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

CPoint2D StartOf(const CLineArc& s) { return CPoint2D(s.m_startX, s.m_startY); }
CPoint2D EndOf(const CLineArc& s) { return CPoint2D(s.m_endX, s.m_endY); }
// Angle in radians, between -pi and pi, of the ray between the points; swapping them turns it by
// half a circle, so the argument order matters.
double Direction(const CPoint2D& from, const CPoint2D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The span's circle or extension line, Ortho pairs at both ends, 45-degree
// pairs at both ends or only at the start.
void SpanMarkers(const CLineArc& span, CTrackingMarkerSet& m, bool polarAtEnd)
{
    if (span.IsArc())
        m.Circle(CPoint2D(span.m_centreX, span.m_centreY), span.m_radius);
    else
        m.ExtensionLine(StartOf(span), EndOf(span));
    m.Ortho(StartOf(span));
    m.Ortho(EndOf(span));
    m.Polar45(StartOf(span));
    if (polarAtEnd)
        m.Polar45(EndOf(span));
}

// Grip i is the vertex between spans i - 1 and i, so grip 3 gives the markers of spans 2 and 3.
// The clamp makes grip 0 ask for span 0 in both calls, and a span that GetSegment does not deliver
// is left out.
void PolylineGripMarkers(CTLXCurve& path, int grip, CTrackingMarkerSet& m)
{
    CLineArc span;
    GK_CURVE* record = path.GetGeometry(1);
    if (path.GetSegment(span, std::max(grip - 1, 0), false, record))
        SpanMarkers(span, m, true);
    // From this call the far end of the span gets no 45-degree pair; its start is the grip's own
    // vertex.
    if (path.GetSegment(span, std::max(grip, 0), false, record))
        SpanMarkers(span, m, false);
}

// Grip i of a region: its boundary and the index local to it.
CTLXCurve* RegionBoundaryOfGrip(CTLXCurve& region, int grip, int& local)
{
    // The outline owns one grip more than it has spans, a hole exactly as many as its spans. With
    // 4 outline spans the outline has grips 0 to 4, and a first hole of 3 spans has 5 to 7, so
    // grip 6 is local grip 1 of that hole.
    const int outlineGrips = region.GetSegmentCount(region.GetGeometry(1)) + 1;
    if (grip < outlineGrips) {
        local = grip;
        return &region;
    }
    int first = outlineGrips;
    for (int k = 0; k < region.GetRegionBoundaryCount(); ++k) {
        CTLXCurve* hole = region.GetRegionBoundary(k);
        const int spans = hole->GetSegmentCount(hole->GetGeometry(1));
        if (grip < first + spans) {
            local = grip - first;
            return hole;
        }
        first += spans;
    }
    // No boundary owns a grip past the last hole; local keeps its value and the caller adds no
    // markers.
    return nullptr;
}

// Callers index with a grip of 0 to 3 and with its neighbours modulo 4, so fewer than four
// vertices count as a failure.
bool Corners(CTLXCurve& entity, CPointArray& corners)
{
    return entity.GetVertexArray(corners, entity.GetGeometry(1)) && corners.GetSize() >= 4;
}

// The reference point or centre of a box-like entity, from whichever data it carries; on false, at
// is left unchanged.
bool Placement(CTLXCurve& entity, CPoint2D& at)
{
    if (const auto* raster = entity.GetKindDataAs<CCurveRasterData>()) {
        at = raster->m_reference;
        return true;
    }
    if (const auto* text = entity.GetKindDataAs<CCurveMetafileTextData>()) {
        at = CPoint2D(text->m_centreX, text->m_centreY);
        return true;
    }
    if (const CPrintAreaData* area = entity.GetPrintArea()) {
        at = area->m_centre;
        return true;
    }
    return false;
}

bool InsertionOfText(CTLXCurve& entity, CPoint2D& at)
{
    if (const auto* text = entity.GetKindDataAs<CCurveTextData>()) {
        at = text->m_insertion;
        return true;
    }
    if (const CCurveAttributeData* attribute = entity.GetAttributeData()) {
        at = attribute->m_insertion;
        return true;
    }
    return false;
}

// The point p need not lie on the path, so the markers sit at the path's nearest point and take
// its direction there. For p (3, 1) above a span along the x axis the foot is (3, 0).
void ProjectedMarkers(CTLXCurve& path, const CPoint2D& p, CTrackingMarkerSet& m)
{
    double x = 0.0, y = 0.0, angle = 0.0;
    if (!path.GetNearestPointAndAngle(p.x, p.y, x, y, angle, path.GetGeometry(1)))
        return;
    const CPoint2D foot(x, y);
    m.TangentAndPerpendicular(foot, angle);
    m.OrthoAnd45(foot);
}

// Points, texts, attributes and references offer the same markers dragged
// or acquired: at their position, and the rotation of a reference. False
// for other kinds.
bool AddPlacementMarkers(CTLXCurve& entity, CTrackingMarkerSet& m)
{
    CPoint2D at;
    switch (entity.GetKind()) {
    case CTLXCurve::kPoint:
        entity.GetEndPointRec(0, at, entity.GetGeometry(1));
        // The true asks for the Ortho pair even when ortho is off.
        m.OrthoAnd45(at, true);
        return true;
    case CTLXCurve::kText: case CTLXCurve::kAttribute:
        if (InsertionOfText(entity, at))
            m.OrthoAnd45(at, true);
        // True even when no insertion was found: the kind is dealt with, and the caller must not
        // go on to its switch and the dimension markers.
        return true;
    case CTLXCurve::kBlock: case CTLXCurve::kXRef: {
        double rotation = 0.0;
        at = GetReferenceInsertion(entity, rotation);
        m.TangentAndPerpendicular(at, rotation);
        m.OrthoAnd45(at);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void AddGripTrackingMarkers(CTLXCurve& entity, int grip, CTrackingMarkerArray* markers, bool ortho,
                            const CSnapSettings& settings)
{
    GK_CURVE* record = entity.GetGeometry(1);
    if (!markers || !record || grip < 0)
        return;
    CTrackingMarkerSet m(*markers, ortho, settings);
    if (AddPlacementMarkers(entity, m))
        return;
    switch (entity.GetKind()) {
    case CTLXCurve::kLine: {
        CPoint2D s, e;
        entity.GetEndPointRec(0, s, record);
        entity.GetEndPointRec(1, e, record);
        const double a = Direction(s, e);
        // The end that stays put: grip 0 drags the start, so the tangent and perpendicular rays
        // leave from e.
        const CPoint2D& f = grip == 0 ? e : s;
        m.TangentAndPerpendicular(f, a);
        m.Ortho(s);
        m.Ortho(e);
        m.Polar45(s);
        m.Polar45(e);
        break;
    }
    case CTLXCurve::kArc: {
        CLineArc span;
        if (!entity.GetSegment(span, 0, false, record) || !span.IsArc())
            break;
        m.Circle(CPoint2D(span.m_centreX, span.m_centreY), span.m_radius);
        m.Ortho(StartOf(span));
        m.Ortho(EndOf(span));
        m.Polar45(StartOf(span));
        break;
    }
    case CTLXCurve::kPolyline: case CTLXCurve::kTextPath:
        PolylineGripMarkers(entity, grip, m);
        break;
    case CTLXCurve::kRegion: {
        int local = 0;
        if (CTLXCurve* boundary = RegionBoundaryOfGrip(entity, grip, local))
            PolylineGripMarkers(*boundary, local, m);
        break;
    }
    case CTLXCurve::kMetafileText: case CTLXCurve::kRasterImage: case CTLXCurve::kPrintArea: {
        CPointArray corners;
        if (grip > 3 || !Corners(entity, corners))
            break;
        // The neighbours wrap round the box: grip 0 has corners 1 and 3, grip 3 has corners 0 and
        // 2. The two extension lines are thus the edges that meet at the dragged corner.
        const CPoint2D& corner = *corners.GetAt(grip);
        m.ExtensionLine(corner, *corners.GetAt((grip + 1) % 4));
        m.ExtensionLine(*corners.GetAt((grip + 3) % 4), corner);
        m.OrthoAnd45(corner);
        break;
    }
    default:
        AddDimensionGripMarkers(entity, grip, m);
        break;
    }
}

void AddAcquiredTrackingMarkers(CTLXCurve& entity, int grip, CTrackingMarkerArray* markers, bool ortho,
                                const CSnapSettings& settings)
{
    GK_CURVE* record = entity.GetGeometry(1);
    const CPointArray& grips = entity.GetGripPoints();
    if (!markers || !record || grip < 0 || grip >= grips.GetSize())
        return;
    const CPoint2D p = *grips.GetAt(grip);
    CTrackingMarkerSet m(*markers, ortho, settings);
    if (AddPlacementMarkers(entity, m))
        return;
    switch (entity.GetKind()) {
    case CTLXCurve::kLine: case CTLXCurve::kConstructionLine: case CTLXCurve::kRay: {
        CPoint2D e;
        entity.GetEndPointRec(1, e, record);
        m.TangentAndPerpendicular(p, Direction(e, p));
        m.OrthoAnd45(p);
        break;
    }
    case CTLXCurve::kArc: {
        CLineArc span;
        if (!entity.GetSegment(span, 0, false, record) || !span.IsArc())
            break;
        const CPoint2D c(span.m_centreX, span.m_centreY);
        m.Radial(c, p);
        m.Ortho(c);
        break;
    }
    case CTLXCurve::kCircle: {
        CPoint2D c;
        // Without ortho a circle offers nothing, not even the 45-degree pair.
        if (ortho && entity.GetSegmentCentre(0, c)) {
            m.Ortho(c);
            m.Polar45(c);
        }
        break;
    }
    case CTLXCurve::kPolyline: case CTLXCurve::kTextPath:
        ProjectedMarkers(entity, p, m);
        break;
    case CTLXCurve::kRegion: {
        const int nearest = entity.FindNearestRegionBoundary(p);
        // A negative index stands for the outline, which is the region entity itself; any other
        // value names a hole.
        CTLXCurve* boundary = nearest < 0 ? &entity : entity.GetRegionBoundary(nearest);
        if (boundary)
            ProjectedMarkers(*boundary, p, m);
        break;
    }
    case CTLXCurve::kEllipse: case CTLXCurve::kEllipticalArc: {
        GK_POINT c{};
        double rotation = 0.0;
        if (!gk_ellipse_get(record, &c, nullptr, nullptr, &rotation))
            break;
        const CPoint2D centre(c.x, c.y);
        if (grip == 0) {
            m.Ortho(centre, true);
        } else {
            m.Tangent(centre, rotation);
            m.Ortho(centre);
        }
        break;
    }
    case CTLXCurve::kMetafileText: case CTLXCurve::kRasterImage: case CTLXCurve::kPrintArea: {
        CPoint2D k;
        CPointArray corners;
        if (grip > 5 || !Placement(entity, k))
            break;
        // Grips 0 to 3 add a line from k through the middle of the edge to the next corner:
        // corners (0, 0) and (4, 0) give (2, 0). Grips 0 to 4 add a line through the grip itself,
        // and grip 5 leaves just the pairs at k.
        if (grip <= 3 && Corners(entity, corners)) {
            const CPoint2D& a = *corners.GetAt(grip);
            const CPoint2D& b = *corners.GetAt((grip + 1) % 4);
            m.Radial(k, CPoint2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
        }
        if (grip <= 4)
            m.Radial(k, p);
        m.OrthoAnd45(k);
        break;
    }
    default:
        AddDimensionAcquiredMarkers(entity, grip, m);
        break;
    }
}
