/*
 * Finds the snap points that one entity offers near the cursor and hands the best of each type to
 * the candidate array. CollectSnapPoints filters the entity by visibility and two hit tests, then
 * runs the routines whose bits are set in the mask. Each routine gathers points suited to the
 * entity's kind in a local CNearestSnapPoint, and AddWinner passes the survivor on under the
 * entity's id. Perpendicular and tangent points are built from the command's last point, yet
 * compete by distance to the cursor.
 */
#include "drawing/interact/SnapPoints.h"

#include "drawing/interact/EntityGrips.h"
#include "drawing/interact/EntityHitTest.h"
#include "drawing/interact/SnapCandidate.h"

#include "drawing/entities/CircleConstructions.h"
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "core/PointArray.h"
#include "core/Transform2D.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Offer applies its window when it is positive, so a negative value turns it off and leaves just
// the limit built into best.
constexpr double kNoWindow = -1.0;

using Kind = CTLXCurve::Kind;

bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// The query cursor is the reference for the contest with a held candidate. A return of 0 covers
// two cases: no point was found, or the array kept the point it had.
int AddWinner(const CNearestSnapPoint& nearest, int32_t type, CTLXCurve& entity, const CSnapQuery& query,
              CSnapCandidateArray& candidates)
{
    if (!nearest.found)
        return 0;
    return candidates.AddOrUpdate(query.cursor, nearest.point.x, nearest.point.y, type, entity.GetId()) >= 0 ? 1 : 0;
}

// The outline first, then every hole of a region; the entity alone otherwise.
template <typename Visit>
void ForEachBoundary(CTLXCurve& entity, Visit visit)
{
    // Callers hand the outer entity to AddWinner, so a point found on a hole is still reported
    // under the id of the region.
    visit(entity);
    if (entity.GetKind() != CTLXCurve::kRegion)
        return;
    for (int i = 0; i < entity.GetRegionBoundaryCount(); ++i)
        if (CTLXCurve* hole = entity.GetRegionBoundary(i))
            visit(*hole);
}

void OfferEnds(CTLXCurve& entity, GK_CURVE* record, CNearestSnapPoint& nearest)
{
    CPoint2D p;
    if (entity.GetEndPointRec(0, p, record))
        nearest.Offer(p);
    if (entity.GetEndPointRec(1, p, record))
        nearest.Offer(p);
}

void OfferSplinePoints(CTLXCurve& entity, bool endsOnly, CNearestSnapPoint& nearest)
{
    const CCurveSplineData* spline = entity.GetSplineData();
    if (!spline || spline->m_points.IsEmpty())
        return;
    const CPointArray& points = spline->m_points;
    if (endsOnly) {
        nearest.Offer(*points.GetAt(0));
        nearest.Offer(*points.GetAt(points.GetSize() - 1));
        return;
    }
    for (int i = 0; i < points.GetSize(); ++i)
        nearest.Offer(*points.GetAt(i));
}

// The start point, then the end of every span when the record is a polyline.
void OfferVertices(CTLXCurve& entity, CNearestSnapPoint& nearest)
{
    GK_CURVE* record = entity.GetGeometry(1);
    CPoint2D start;
    if (!entity.GetEndPointRec(0, start, record))
        return;
    nearest.Offer(start);
    if (record->tag != GK_TAG_PLINE)
        return;
    // An outline that ends where it starts offers that point twice, which changes nothing because
    // Offer wants a strictly smaller distance. Spans that cannot be read are skipped.
    const int spans = entity.GetSegmentCount(record);
    for (int i = 0; i < spans; ++i) {
        GK_POINT end{};
        if (gk_pline_get_span(record, i, nullptr, nullptr, &end, nullptr, nullptr, nullptr, nullptr))
            nearest.Offer(end.x, end.y);
    }
}

template <typename Visit>
void ForEachSpan(CTLXCurve& entity, bool withMidpoints, Visit visit)
{
    CLineArcArray spans;
    const int count = entity.GetSegmentList(spans, withMidpoints, entity.GetGeometry(1));
    for (int i = 0; i < count; ++i)
        visit(*spans.GetAt(i));
}

void OfferArcQuadrants(const CLineArc& span, CNearestSnapPoint& nearest)
{
    if (!span.IsArc())
        return;
    // Tests the directions 0, 90, 180 and 270 degrees. For a start of 0 and a sweep of pi, only
    // the point at 90 degrees is offered: 0 and 180 are the ends, which IsAngleInSweep excludes,
    // and 270 lies outside.
    for (int q = 0; q < 4; ++q) {
        const double angle = q * std::numbers::pi / 2.0;
        if (IsAngleInSweep(span.m_startAngle, span.m_sweep, angle))
            nearest.Offer(span.m_centreX + span.m_radius * std::cos(angle),
                          span.m_centreY + span.m_radius * std::sin(angle));
    }
}

void OfferEllipseQuadrants(CTLXCurve& entity, CNearestSnapPoint& nearest)
{
    CPoint2D c;
    double a = 0.0, b = 0.0, rotation = 0.0;
    if (!GetEllipseAxes(entity, c, a, b, rotation))
        return;
    const auto* arc = entity.GetKind() == CTLXCurve::kEllipticalArc ? entity.GetKindDataAs<CCurveEllipseArcData>()
                                                                    : nullptr;
    const double axes[4] = {a, b, a, b};
    for (int q = 0; q < 4; ++q) {
        const double parameter = q * std::numbers::pi / 2.0;
        // The arc limits are compared in the ellipse's own frame, before the rotation is added. If
        // the arc data is absent, all four points are offered.
        if (arc && !IsAngleInSweep(arc->m_startAngle, arc->m_endAngle - arc->m_startAngle, parameter))
            continue;
        // With centre (0, 0), a = 5, b = 2 and a rotation of 90 degrees, step 0 gives (0, 5) and
        // step 1 gives (-2, 0).
        const double angle = rotation + parameter;
        nearest.Offer(c.x + axes[q] * std::cos(angle), c.y + axes[q] * std::sin(angle));
    }
}

bool DimCentre(CTLXCurve& entity, CPoint2D& centre)
{
    if (const auto* d = entity.GetKindDataAs<CDimArcLengthData>())
        centre = d->m_centre;
    else if (const auto* d = entity.GetKindDataAs<CDimAngularData>())
        centre = d->m_centre;
    else if (const auto* d = entity.GetKindDataAs<CDimRadialData>())
        centre = d->m_centre;
    else
        return false;
    return true;
}

// Tangent points from the last point on every arc span, inside its sweep.
void OfferArcTangents(CTLXCurve& entity, const CSnapQuery& query, CNearestSnapPoint& nearest)
{
    ForEachSpan(entity, false, [&](const CLineArc& span) {
        if (!span.IsArc())
            return;
        CPoint2D t[2];
        if (!TangentPointsFromPoint(query.lastPoint.x, query.lastPoint.y, span.m_centreX, span.m_centreY,
                                    span.m_radius, t[0], t[1]))
            return;
        for (const CPoint2D& p : t) {
            // The tangent points belong to the full circle, so one may fall on the part that the
            // arc lacks; its direction from the centre decides.
            const double angle = std::atan2(p.y - span.m_centreY, p.x - span.m_centreX);
            if (IsAngleInSweep(span.m_startAngle, span.m_sweep, angle))
                nearest.Offer(p);
        }
    });
}

// The counter-clockwise sweep from a to c that passes b, negative when it
// goes the other way.
double SweepThrough(double a, double b, double c)
{
    // Both differences are brought into the range from 0 to 2 pi. For a = 0, b = pi/2 and c = pi,
    // b comes before c and the sweep is pi. With b = 3 pi/2 it comes after, so the result is pi -
    // 2 pi = -pi.
    double toC = std::fmod(c - a, kTwoPi);
    if (toC < 0.0)
        toC += kTwoPi;
    double toB = std::fmod(b - a, kTwoPi);
    if (toB < 0.0)
        toB += kTwoPi;
    return toB < toC ? toC : toC - kTwoPi;
}

// Tangent points on the arcs through every three consecutive vertices of
// the approximation; with closeTo, only points that lie on that entity.
void OfferCurveTangents(CTLXCurve& entity, const CSnapQuery& query, CNearestSnapPoint& nearest,
                        CTLXCurve* closeTo)
{
    CPointArray vertices;
    if (!entity.GetVertexArray(vertices, entity.GetGeometry(0)) || vertices.GetSize() < 3)
        return;
    // Repeats the first vertex at the end so that the last triple takes in the closing edge.
    if (entity.IsClosed())
        vertices.Add(*vertices.GetAt(0));
    const double closeness = 2.0 * entity.GetTolerance();
    for (int i = 0; i + 2 < vertices.GetSize(); ++i) {
        const CPoint2D& p1 = *vertices.GetAt(i);
        const CPoint2D& p2 = *vertices.GetAt(i + 1);
        const CPoint2D& p3 = *vertices.GetAt(i + 2);
        CPoint2D c;
        if (!CircleCentreFromThreePoints(p1, p2, p3, c))
            continue;
        const double r = std::hypot(p1.x - c.x, p1.y - c.y);
        CPoint2D t[2];
        if (!TangentPointsFromPoint(query.lastPoint.x, query.lastPoint.y, c.x, c.y, r, t[0], t[1]))
            continue;
        // The arc of a triple runs from p1 through p2 to p3, so the order of the three angles
        // gives its direction; tangent points elsewhere on the circle are dropped.
        const double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
        const double sweep = SweepThrough(a1, std::atan2(p2.y - c.y, p2.x - c.x), std::atan2(p3.y - c.y, p3.x - c.x));
        for (const CPoint2D& p : t) {
            if (!IsAngleInSweep(a1, sweep, std::atan2(p.y - c.y, p.x - c.x)))
                continue;
            double fx = 0.0, fy = 0.0, angle = 0.0;
            // A circle through vertices on both sides of a corner need not follow the outline,
            // hence the check against the entity itself. With a tolerance of 0.05 the point must
            // lie less than 0.1 away. The negated comparison also drops a distance that is not a
            // number.
            if (closeTo && (!closeTo->GetNearestPointAndAngle(p.x, p.y, fx, fy, angle) ||
                            !(std::hypot(fx - p.x, fy - p.y) < closeness)))
                continue;
            nearest.Offer(p);
        }
    }
}

// Construction lines and rays along their whole length, as they are drawn
// and hit.
bool OfferProjection(CTLXCurve& entity, const CPoint2D& cursor, CNearestSnapPoint& nearest)
{
    CPoint2D foot;
    if (entity.IsInfinite())
        return NearestOnInfiniteLine(entity, cursor.x, cursor.y, foot) && nearest.Offer(foot);
    double angle = 0.0;
    return entity.GetNearestPointAndAngle(cursor.x, cursor.y, foot.x, foot.y, angle) && nearest.Offer(foot);
}

} // namespace

bool CNearestSnapPoint::Offer(double x, double y)
{
    // The window is a square, not a circle. With a window of 10, an offset of (9, 9) passes
    // although it is about 12.7 away, while (11, 0) is refused.
    if (window > 0.0 && (std::fabs(x - cursor.x) > window || std::fabs(y - cursor.y) > window))
        return false;
    const double squared = (x - cursor.x) * (x - cursor.x) + (y - cursor.y) * (y - cursor.y);
    // Negated so that a distance that is not a number is refused along with equal and larger ones.
    if (!(squared < best))
        return false;
    best = squared;
    point = CPoint2D(x, y);
    found = true;
    return true;
}

bool IsAngleInSweep(double start, double sweep, double angle)
{
    // A clockwise sweep becomes the same arc run counter-clockwise: start pi/2 with sweep -pi
    // turns into start -pi/2 with sweep pi.
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    start = std::fmod(start, kTwoPi);
    if (start <= 0.0)
        start += kTwoPi;
    const double end = start + sweep;
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0)
        angle += kTwoPi;
    // Start now lies in (0, 2 pi] and angle in [0, 2 pi), so an arc crossing zero ends beyond 2 pi
    // and the angle is tried again one turn later. A start of -pi/2 with sweep pi gives the range
    // 3 pi/2 to 5 pi/2: angle 0 fails the first test and passes the second as 2 pi.
    return (start < angle && angle < end) || (start < angle + kTwoPi && angle + kTwoPi < end);
}

int SnapEndPoints(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    // Without a window, the end of a long line is offered even when the cursor touches the line
    // far from it. Kinds excluded below leave this empty, so AddWinner returns 0 and the array is
    // not touched.
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    const int kind = entity.GetKind();
    if (kind == Kind::kLine)
        OfferEnds(entity, entity.GetGeometry(1), nearest);
    else if (kind == Kind::kSpline)
        OfferSplinePoints(entity, true, nearest);
    else if (!IsOneOf(kind, {Kind::kConstructionLine, Kind::kRay, Kind::kCircle, Kind::kEllipse, Kind::kPoint,
                             Kind::kSmartShape, Kind::kRegion, Kind::kBlock, Kind::kXRef}))
        OfferEnds(entity, nullptr, nearest);
    return AddWinner(nearest, kSnapEndPoint, entity, query, candidates);
}

int SnapVertices(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    // Unlike the end point routine, this one enters regions, outline and holes, and offers all
    // stored points of a spline instead of the first and last.
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    const int kind = entity.GetKind();
    if (kind == Kind::kLine)
        OfferEnds(entity, entity.GetGeometry(1), nearest);
    else if (kind == Kind::kSpline)
        OfferSplinePoints(entity, false, nearest);
    else if (kind == Kind::kRegion)
        ForEachBoundary(entity, [&](CTLXCurve& boundary) { OfferVertices(boundary, nearest); });
    else if (!IsOneOf(kind, {Kind::kConstructionLine, Kind::kRay, Kind::kCircle, Kind::kEllipse,
                             Kind::kEllipticalArc, Kind::kPoint, Kind::kSmartShape, Kind::kBlock, Kind::kXRef}))
        OfferVertices(entity, nearest);
    return AddWinner(nearest, kSnapVertex, entity, query, candidates);
}

int SnapMidPoints(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    if (!IsOneOf(entity.GetKind(), {Kind::kConstructionLine, Kind::kRay, Kind::kCircle, Kind::kEllipse,
                                    Kind::kEllipticalArc, Kind::kPoint, Kind::kSmartShape, Kind::kBlock, Kind::kXRef}))
        ForEachBoundary(entity, [&](CTLXCurve& boundary) {
            // Span midpoints have to be requested in the span walk; the other visitors pass false
            // because they use just the arc values.
            ForEachSpan(boundary, true, [&](const CLineArc& span) { nearest.Offer(span.m_midX, span.m_midY); });
        });
    return AddWinner(nearest, kSnapMidPoint, entity, query, candidates);
}

int SnapCenters(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    CPoint2D centre;
    switch (entity.GetKind()) {
    // A line offers its midpoint as centre: (0, 0) to (10, 4) gives (5, 2). If either end cannot
    // be read, nothing is offered.
    case Kind::kLine: {
        CPoint2D a, b;
        GK_CURVE* record = entity.GetGeometry(1);
        if (entity.GetEndPointRec(0, a, record) && entity.GetEndPointRec(1, b, record))
            nearest.Offer((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        break;
    }
    case Kind::kCircle: case Kind::kPoint: case Kind::kEllipse: case Kind::kEllipticalArc: case Kind::kSmartShape:
        if (entity.GetSegmentCentre(0, centre))
            nearest.Offer(centre);
        break;
    case Kind::kArc: case Kind::kPolyline: case Kind::kRegion:
        ForEachBoundary(entity, [&](CTLXCurve& boundary) {
            ForEachSpan(boundary, false, [&](const CLineArc& span) {
                if (span.IsArc())
                    nearest.Offer(span.m_centreX, span.m_centreY);
            });
        });
        break;
    case Kind::kMetafileText:
        if (const auto* text = entity.GetKindDataAs<CCurveMetafileTextData>())
            nearest.Offer(text->m_centreX, text->m_centreY);
        break;
    case Kind::kRasterImage:
        if (const auto* raster = entity.GetKindDataAs<CCurveRasterData>())
            nearest.Offer(raster->m_reference);
        break;
    // Dimensions with a centre are recognised by their data type, not by kind, so they are handled
    // here; entities without such data give nothing.
    default:
        if (DimCentre(entity, centre))
            nearest.Offer(centre);
        break;
    }
    return AddWinner(nearest, kSnapCentre, entity, query, candidates);
}

int SnapQuadrants(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    switch (entity.GetKind()) {
    case Kind::kCircle: {
        CPoint2D c, start;
        if (!entity.GetSegmentCentre(0, c) || !entity.GetEndPointRec(0, start, entity.GetGeometry(1)))
            break;
        // The radius is derived as the distance from centre to start point. Centre (3, 4) and
        // start (6, 8) give 5, hence (8, 4), (3, 9), (-2, 4) and (3, -1).
        const double r = std::hypot(start.x - c.x, start.y - c.y);
        for (const CPoint2D& p : {CPoint2D(c.x + r, c.y), CPoint2D(c.x, c.y + r), CPoint2D(c.x - r, c.y),
                                  CPoint2D(c.x, c.y - r)})
            nearest.Offer(p);
        break;
    }
    case Kind::kEllipse: case Kind::kEllipticalArc:
        OfferEllipseQuadrants(entity, nearest);
        break;
    case Kind::kArc: case Kind::kPolyline: case Kind::kRegion:
        ForEachBoundary(entity, [&](CTLXCurve& boundary) {
            ForEachSpan(boundary, false, [&](const CLineArc& span) { OfferArcQuadrants(span, nearest); });
        });
        break;
    case Kind::kSmartShape: {
        CPointArray grips;
        GetGripPoints(entity, grips, true);
        // Depends on the order in which GetGripPoints fills the array: entries 4 to 7 are taken as
        // the quadrants, and a shorter list offers fewer.
        for (int i = 4; i < grips.GetSize() && i < 8; ++i)
            nearest.Offer(*grips.GetAt(i));
        break;
    }
    default:
        break;
    }
    return AddWinner(nearest, kSnapQuadrant, entity, query, candidates);
}

int SnapPerpendicular(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    if (IsOneOf(entity.GetKind(), {Kind::kBlock, Kind::kXRef}))
        return 0;
    // Without a previous point there is nothing to drop a perpendicular from, so the nearest point
    // on the entity is stored instead, under a type of its own.
    if (query.deferred) {
        SnapNearest(entity, query, candidates, kSnapDeferredPerpendicular);
        return 1;
    }
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    ForEachBoundary(entity, [&](CTLXCurve& boundary) {
        double x = 0.0, y = 0.0;
        if (boundary.GetPerpendicularFoot(query.lastPoint.x, query.lastPoint.y, query.cursor.x, query.cursor.y, x, y))
            nearest.Offer(x, y);
    });
    AddWinner(nearest, kSnapPerpendicular, entity, query, candidates);
    // Returned even if no foot was found, so running this routine is enough to make the result of
    // CollectSnapPoints non-zero.
    return 1;
}

int SnapTangent(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    const int kind = entity.GetKind();
    if (IsOneOf(kind, {Kind::kLine, Kind::kConstructionLine, Kind::kRay, Kind::kPoint, Kind::kBlock, Kind::kXRef}))
        return 0;
    if (query.deferred)
        return SnapNearest(entity, query, candidates, kSnapDeferredTangent);
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    switch (kind) {
    case Kind::kCircle: {
        CPoint2D c, start, t[2];
        if (entity.GetSegmentCentre(0, c) && entity.GetEndPointRec(0, start, entity.GetGeometry(1)) &&
            TangentPointsFromPoint(query.lastPoint.x, query.lastPoint.y, c.x, c.y,
                                   std::hypot(start.x - c.x, start.y - c.y), t[0], t[1])) {
            nearest.Offer(t[0]);
            nearest.Offer(t[1]);
        }
        break;
    }
    case Kind::kArc: case Kind::kPolyline: case Kind::kMetafileText: case Kind::kRasterImage:
        OfferArcTangents(entity, query, nearest);
        break;
    case Kind::kSpline: case Kind::kEllipse: case Kind::kEllipticalArc: case Kind::kSmartShape:
        OfferCurveTangents(entity, query, nearest, nullptr);
        break;
    case Kind::kRegion:
        ForEachBoundary(entity, [&](CTLXCurve& boundary) {
            // Both methods run on each boundary, one on its arc spans and one on circles fitted to
            // its vertices. The boundary is also passed as closeTo, which rejects points on fitted
            // circles that stray from the outline.
            OfferArcTangents(boundary, query, nearest);
            OfferCurveTangents(boundary, query, nearest, &boundary);
        });
        break;
    default:
        break;
    }
    return AddWinner(nearest, kSnapTangent, entity, query, candidates);
}

int SnapNearest(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates, int32_t type)
{
    const int kind = entity.GetKind();
    if (IsOneOf(kind, {Kind::kBlock, Kind::kXRef, Kind::kText, Kind::kTextPath, Kind::kAttribute}))
        return 0;
    // The aperture serves as the window, so the projected point itself must be near the cursor in
    // x and in y. The type passed in also decides the contest in the array: kSnapNearest keeps the
    // closer point, while the two deferred types take the newest.
    CNearestSnapPoint nearest(query.cursor, query.distance);
    if (kind == Kind::kPoint) {
        CPoint2D p;
        if (entity.GetEndPointRec(0, p, entity.GetGeometry(1)))
            nearest.Offer(p);
    } else {
        ForEachBoundary(entity, [&](CTLXCurve& boundary) { OfferProjection(boundary, query.cursor, nearest); });
    }
    return AddWinner(nearest, type, entity, query, candidates);
}

int SnapNodes(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    // The window matters because CollectSnapPoints calls this after a hit test with twice the
    // aperture. With an aperture of 1, a node 1.5 away in x is refused here.
    CNearestSnapPoint nearest(query.cursor, query.distance);
    CPoint2D p;
    if (entity.GetKind() == Kind::kPoint && entity.GetEndPointRec(0, p, entity.GetGeometry(1)))
        nearest.Offer(p);
    return AddWinner(nearest, kSnapNode, entity, query, candidates);
}

int SnapInsertion(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    CNearestSnapPoint nearest(query.cursor, kNoWindow);
    switch (entity.GetKind()) {
    case Kind::kText:
        if (const auto* text = entity.GetKindDataAs<CCurveTextData>())
            nearest.Offer(text->m_insertion);
        break;
    case Kind::kBlock: case Kind::kXRef: {
        double rotation = 0.0;
        nearest.Offer(GetReferenceInsertion(entity, rotation));
        break;
    }
    case Kind::kAttribute:
        if (const auto* attribute = entity.GetAttributeData())
            nearest.Offer(attribute->m_insertion);
        break;
    default:
        break;
    }
    return AddWinner(nearest, kSnapInsertion, entity, query, candidates);
}

int CollectSnapPoints(CTLXCurve& entity, const CSnapQuery& query, CSnapCandidateArray& candidates)
{
    if (!entity.GetGeometry(0) || !(entity.GetFlags() & CTLXCurve::kDrawn) || entity.IsErased())
        return 0;
    const CPoint2D& c = query.cursor;
    // The wider test comes first so that point entities just beyond the aperture still reach
    // SnapNodes; the other routines run after the narrower test below.
    if (!HitTestCurve(entity, c.x, c.y, 2.0 * query.distance, false))
        return 0;
    if (query.mask & kSnapNode)
        SnapNodes(entity, query, candidates);
    if (!HitTestCurve(entity, c.x, c.y, query.distance, false))
        return 0;
    using Routine = int (*)(CTLXCurve&, const CSnapQuery&, CSnapCandidateArray&);
    struct Step { int32_t type; Routine run; };
    // The order settles ties: new candidates are appended in this sequence, and FindNearest keeps
    // the first of equally near ones. On a line with end point and vertex snaps both enabled and
    // an empty array, the end point is reported. Mask bits without a row, such as
    // kSnapIntersection, are ignored here.
    static const Step kSteps[] = {
        {kSnapEndPoint, SnapEndPoints},   {kSnapMidPoint, SnapMidPoints},
        {kSnapCentre, SnapCenters},       {kSnapQuadrant, SnapQuadrants},
        {kSnapPerpendicular, SnapPerpendicular}, {kSnapTangent, SnapTangent},
        {kSnapNearest, [](CTLXCurve& e, const CSnapQuery& q, CSnapCandidateArray& a) {
             return SnapNearest(e, q, a, kSnapNearest);
         }},
        {kSnapInsertion, SnapInsertion}, {kSnapVertex, SnapVertices},
    };
    int found = 0;
    // One routine's success does not stop the loop, so an entity can add a candidate for each
    // enabled type.
    for (const Step& step : kSteps)
        if (query.mask & step.type)
            found |= step.run(entity, query, candidates);
    return found;
}
