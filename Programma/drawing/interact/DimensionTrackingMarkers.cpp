/*
 * Chooses the points, directions and circles offered as tracking guides while a dimension or
 * leader is dragged. Both entry points switch on the entity's kind, fetch its data record and let
 * a helper add markers to the caller's set; the records are only read. One entry point takes the
 * index of a primary grip and the other that of a secondary handle, so the same number stands for
 * different points in the two. These indices follow the order in which the grips are listed, and
 * must change together with it. A kind whose record is missing adds nothing.
 */
#include "drawing/interact/DimensionTrackingMarkers.h"

#include "drawing/interact/TrackingMarkerSet.h"

#include "drawing/entities/DimData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Radians from -pi to pi, and 0 when both points coincide, so a marker still gets a defined
// direction.
double Direction(const CPoint2D& from, const CPoint2D& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

CPoint2D Mid(const CPoint2D& a, const CPoint2D& b)
{
    return CPoint2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The dimension arc's ends with their rays along the two angles, and the
// text position with its rays along the direction from the centre.
void ArcTextMarkers(const CPoint2D& start, double s, const CPoint2D& end, double e, const CPoint2D& centre,
                    const CPoint2D& text, CTrackingMarkerSet& m)
{
    // The angles s and e are the directions from the centre to the arc's ends, so the rays along
    // them continue the radii; the text gets the same treatment with its own direction.
    m.TangentAndPerpendicular(start, s);
    m.TangentAndPerpendicular(end, e);
    m.TangentAndPerpendicular(text, Direction(centre, text));
}

void LinearGripMarkers(const CDimLinearData& d, int grip, CTrackingMarkerSet& m)
{
    // Two directions matter here, that of the dimension line and that between the measured points.
    // A horizontal dimension over (0, 0) and (4, 3) has a = 0 and b = 0.644.
    const double a = Direction(d.m_dimLineStart, d.m_dimLineEnd);
    // Both points get rays in both directions whichever of them is dragged, so one can be lined up
    // with the other. Grips 2 and 3, the dimension-line ends, add no markers.
    if (grip <= 1) {
        const double b = Direction(d.m_defPoint1, d.m_defPoint2);
        for (double angle : {a, b}) {
            m.TangentAndPerpendicular(d.m_defPoint1, angle);
            m.TangentAndPerpendicular(d.m_defPoint2, angle);
        }
        m.Ortho(d.m_defPoint1);
        m.Ortho(d.m_defPoint2);
    } else if (grip == 4) {
        // For the text, the guides run through both ends of the dimension line and the present
        // text point, parallel and square to that line.
        for (const CPoint2D* p : {&d.m_dimLineStart, &d.m_dimLineEnd, &d.m_textPoint})
            m.TangentAndPerpendicular(*p, a);
        for (const CPoint2D* p : {&d.m_dimLineStart, &d.m_dimLineEnd, &d.m_textPoint})
            m.Ortho(*p);
    }
}

void ArcLengthGripMarkers(CTLXCurve& entity, const CDimArcLengthData& d, int grip, CTrackingMarkerSet& m)
{
    const double s = d.m_startAngle, e = d.m_endAngle;
    const CPoint2D l1 = entity.GetArcLengthDimLineStart();
    const CPoint2D l2 = entity.GetArcLengthDimLineEnd();
    switch (grip) {
    // Both ends of the measured arc are marked for either grip, each with the direction of its own
    // radius.
    case 0: case 1: {
        const CPoint2D a = entity.GetArcLengthDimStartPoint();
        const CPoint2D b = entity.GetArcLengthDimEndPoint();
        m.TangentAndPerpendicular(a, s);
        m.TangentAndPerpendicular(b, e);
        m.Ortho(a);
        m.Ortho(b);
        break;
    }
    // Only rays along the two radii are added, without the perpendicular: a drag of the dimension
    // arc changes its distance from the centre and not its angles.
    case 2: case 3:
        m.Tangent(l1, s);
        m.Tangent(l2, e);
        m.Ortho(l1);
        m.Ortho(l2);
        break;
    case 4:
        // The grip lies on the dimension arc between its ends, so a single ray from the centre
        // through that point is enough.
        m.Tangent(d.m_centre, Direction(d.m_centre, entity.GetArcLengthDimMidPoint()));
        break;
    case 5:
        ArcTextMarkers(l1, s, l2, e, d.m_centre, d.m_textPoint, m);
        // The circle has the radius of the dimension arc, so the text can be tracked along the arc
        // and its continuation.
        m.Circle(d.m_centre, d.m_dimArcRadius);
        m.Ortho(l1);
        m.Ortho(l2);
        m.Ortho(d.m_textPoint);
        break;
    default:
        break;
    }
}

void AngularGripMarkers(CTLXCurve& entity, const CDimAngularData& d, int grip, CTrackingMarkerSet& m)
{
    const CPoint2D& c = d.m_centre;
    const double s = d.m_startAngle, e = d.m_endAngle;
    const CPoint2D arcStart = entity.GetAngularDimArcStartPoint();
    const CPoint2D arcEnd = entity.GetAngularDimArcEndPoint();
    switch (grip) {
    case 0: case 1:
        // Each measured line gives a circle through its point and a ray along its angle, so a
        // dragged end can keep its distance from the centre or its direction.
        m.Circle(c, Distance(entity.GetAngularDimFirstPoint(), c));
        m.TangentAndPerpendicular(c, s);
        m.Circle(c, Distance(entity.GetAngularDimSecondPoint(), c));
        m.TangentAndPerpendicular(c, e);
        m.Ortho(c);
        break;
    case 2: case 3:
        // As for arc-length dimensions, moving the dimension arc needs guides along the radii
        // only.
        m.Tangent(arcStart, s);
        m.Tangent(arcEnd, e);
        m.Ortho(arcStart);
        m.Ortho(arcEnd);
        break;
    case 4:
        m.Tangent(c, Direction(c, entity.GetAngularDimArcMidPoint()));
        break;
    case 5:
        ArcTextMarkers(arcStart, s, arcEnd, e, c, d.m_textPosition, m);
        // Lets the text stay on the dimension arc or on the rest of its circle.
        m.Circle(c, d.m_radius);
        m.Ortho(arcStart);
        m.Ortho(arcEnd);
        m.Ortho(d.m_textPosition);
        break;
    default:
        break;
    }
}

void RadialGripMarkers(CTLXCurve& entity, const CDimRadialData& d, int grip, CTrackingMarkerSet& m)
{
    const CPoint2D lineEnd = entity.GetRadialDimLineEnd();
    switch (grip) {
    case 0: case 1: {
        // The point and the circle below are chosen as a pair: the arc point goes with the radius,
        // the line end with the line length. The circle therefore passes through the dragged grip,
        // which can turn about the centre at an unchanged distance.
        const CPoint2D at = grip == 0 ? entity.GetRadialDimArcPoint() : lineEnd;
        m.TangentAndPerpendicular(at, d.m_angle);
        m.Perpendicular(d.m_centre, d.m_angle);
        m.Circle(d.m_centre, grip == 0 ? d.m_radius : d.m_lineLength);
        m.Ortho(at);
        m.Ortho(d.m_centre);
        break;
    }
    case 2:
        // The text is guided from the line end, once along the dimension's angle and once towards
        // the present text position.
        m.TangentAndPerpendicular(lineEnd, d.m_angle);
        m.TangentAndPerpendicular(lineEnd, Direction(lineEnd, d.m_textPosition));
        m.Ortho(lineEnd);
        m.Ortho(d.m_textPosition);
        break;
    default:
        break;
    }
}

void FrameGripMarkers(CTLXCurve& entity, const CDimFrameData& d, int grip, CTrackingMarkerSet& m)
{
    CLineArcArray spans;
    const int count = entity.GetSegmentList(spans, false, entity.GetGeometry(1));
    // Grip 0 is the start of the outline and belongs to no span end, so it gets no markers;
    // neither does an outline without spans.
    if (grip < 1 || count < 1)
        return;
    // Grip k is the end of span k - 1, limited to the last span: with 4 spans, grip 2 reads span 1
    // and grip 6 reads span 3.
    const CLineArc& span = *spans.GetAt(std::min(grip - 1, count - 1));
    const CPoint2D v(span.m_endX, span.m_endY);
    m.TangentAndPerpendicular(v, d.m_angle);
    m.OrthoAnd45(v);
}

// The leader's segments on either side of vertex i, each from its far end.
void LeaderGripMarkers(const CDimLeaderData& d, int grip, CTrackingMarkerSet& m)
{
    const int n = d.m_vertices.GetSize();
    if (grip >= n)
        return;
    const CPoint2D& at = *d.m_vertices.GetAt(grip);
    // An end vertex has one neighbour only. With 3 vertices, grip 0 skips -1 and uses 1, while
    // grip 1 uses both 0 and 2.
    for (int neighbour : {grip - 1, grip + 1}) {
        if (neighbour < 0 || neighbour >= n)
            continue;
        const CPoint2D& q = *d.m_vertices.GetAt(neighbour);
        m.TangentAndPerpendicular(q, Direction(q, at));
        m.OrthoAnd45(q);
    }
    m.OrthoAnd45(at);
}

// The text of an arc-length or angular dimension: its own angle, the arc's
// ends and the direction from the centre.
void ArcTextAcquiredMarkers(const CPoint2D& text, double textAngle, const CPoint2D& start, double s,
                            const CPoint2D& end, double e, const CPoint2D& centre, CTrackingMarkerSet& m)
{
    m.TangentAndPerpendicular(text, textAngle);
    ArcTextMarkers(start, s, end, e, centre, text, m);
    m.Ortho(text);
}

void CentreAcquiredMarkers(const CPoint2D& c, std::initializer_list<double> angles, CTrackingMarkerSet& m)
{
    // Each angle adds its own pair of rays at the centre, while the axis-parallel marker is needed
    // just once.
    for (double angle : angles)
        m.TangentAndPerpendicular(c, angle);
    m.Ortho(c);
}

void LeaderAcquiredMarkers(CTLXCurve& entity, const CDimLeaderData& d, int grip, CTrackingMarkerSet& m)
{
    const int n = d.m_vertices.GetSize();
    if (n < 1)
        return;
    CPoint2D v;
    const CPoint2D* w = nullptr;
    // The index follows the leader's handles: for a straight leader of 4 vertices, 0 to 2 are
    // segment midpoints and 3 is the text. A spline has no segment handles, so its index stands
    // for the text.
    if (d.m_spline || grip >= n - 1) {
        v = entity.GetLeaderEndPoint();
        m.TangentAndPerpendicular(v, d.m_textAngle);
        // With the last vertex but one, the extra rays follow the final segment. A leader of a
        // single vertex leaves w null and gets only the text-angle rays.
        if (n >= 2)
            w = d.m_vertices.GetAt(n - 2);
    } else {
        // Measuring from the midpoint to the segment's start gives the segment's own direction, so
        // the handle can slide along it or square to it.
        v = Mid(*d.m_vertices.GetAt(grip), *d.m_vertices.GetAt(grip + 1));
        w = d.m_vertices.GetAt(grip);
    }
    if (w)
        m.TangentAndPerpendicular(v, Direction(v, *w));
    m.OrthoAnd45(v);
}

} // namespace

void AddDimensionGripMarkers(CTLXCurve& entity, int grip, CTrackingMarkerSet& m)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        if (const auto* d = entity.GetLinearDimData())
            LinearGripMarkers(*d, grip, m);
        break;
    case CTLXCurve::kDimArcAngle:
        if (const auto* d = entity.GetKindDataAs<CDimArcLengthData>())
            ArcLengthGripMarkers(entity, *d, grip, m);
        break;
    case CTLXCurve::kDimOrdinate:
        // Feature point and leader end are both marked for either grip, so each can be lined up
        // with the other.
        if (const auto* d = entity.GetOrdinateDimData(); d && grip <= 1) {
            m.OrthoAnd45(d->m_featurePoint, true);
            m.OrthoAnd45(d->m_leaderEnd, true);
        }
        break;
    case CTLXCurve::kDimAngular:
        if (const auto* d = entity.GetAngularDimData())
            AngularGripMarkers(entity, *d, grip, m);
        break;
    case CTLXCurve::kDimRadial:
        if (const auto* d = entity.GetRadialDimData())
            RadialGripMarkers(entity, *d, grip, m);
        break;
    case CTLXCurve::kDimFrame:
        if (const auto* d = entity.GetKindDataAs<CDimFrameData>())
            FrameGripMarkers(entity, *d, grip, m);
        break;
    case CTLXCurve::kDimLeader:
        if (const auto* d = entity.GetKindDataAs<CDimLeaderData>())
            LeaderGripMarkers(*d, grip, m);
        break;
    default:
        break;
    }
}

void AddDimensionAcquiredMarkers(CTLXCurve& entity, int grip, CTrackingMarkerSet& m)
{
    switch (entity.GetKind()) {
    case CTLXCurve::kDimLinear:
        // A linear dimension has one secondary handle, the text angle, so the index is not looked
        // at.
        if (const auto* d = entity.GetLinearDimData()) {
            m.TangentAndPerpendicular(d->m_textPoint, Direction(d->m_dimLineStart, d->m_dimLineEnd));
            m.OrthoAnd45(d->m_textPoint);
        }
        break;
    case CTLXCurve::kDimArcAngle:
        // Handle 0 is the text angle and handle 1 the centre, in the order in which the secondary
        // grips are listed.
        if (const auto* d = entity.GetKindDataAs<CDimArcLengthData>(); d && grip == 0)
            ArcTextAcquiredMarkers(d->m_textPoint, d->m_textAngle, entity.GetArcLengthDimLineStart(),
                                   d->m_startAngle, entity.GetArcLengthDimLineEnd(), d->m_endAngle, d->m_centre, m);
        else if (d && grip == 1)
            CentreAcquiredMarkers(d->m_centre, {d->m_startAngle, d->m_endAngle}, m);
        break;
    case CTLXCurve::kDimOrdinate:
        if (const auto* d = entity.GetOrdinateDimData(); d && grip == 0) {
            m.TangentAndPerpendicular(d->m_leaderEnd, d->m_textAngle);
            m.OrthoAnd45(d->m_leaderEnd);
        } else if (d && grip == 1) {
            m.OrthoAnd45(d->m_datumPoint, true);
        }
        break;
    case CTLXCurve::kDimAngular:
        // The centre of an angular dimension also gets the bisector: with arc angles 0 and pi/2
        // the third pair of rays lies at pi/4.
        if (const auto* d = entity.GetAngularDimData(); d && grip == 0)
            ArcTextAcquiredMarkers(d->m_textPosition, d->m_textAngle, entity.GetAngularDimArcStartPoint(),
                                   d->m_startAngle, entity.GetAngularDimArcEndPoint(), d->m_endAngle, d->m_centre, m);
        else if (d && grip == 1)
            CentreAcquiredMarkers(d->m_centre, {d->m_startAngle, d->m_endAngle, (d->m_startAngle + d->m_endAngle) / 2.0},
                                  m);
        break;
    case CTLXCurve::kDimRadial:
        // The text gets three directions: its own angle, the dimension's angle, and the one that
        // joins it to the line end.
        if (const auto* d = entity.GetRadialDimData(); d && grip == 0) {
            const CPoint2D lineEnd = entity.GetRadialDimLineEnd();
            m.TangentAndPerpendicular(d->m_textPosition, d->m_textAngle);
            m.TangentAndPerpendicular(d->m_textPosition, d->m_angle);
            m.TangentAndPerpendicular(lineEnd, Direction(lineEnd, d->m_textPosition));
            m.OrthoAnd45(d->m_textPosition);
        } else if (d && grip == 1) {
            m.TangentAndPerpendicular(d->m_centre, d->m_angle);
            m.OrthoAnd45(d->m_centre);
        }
        break;
    case CTLXCurve::kDimFrame:
        // The frame's one handle turns it about its anchor, so the guides start at the anchor and
        // the index is not needed.
        if (const auto* d = entity.GetKindDataAs<CDimFrameData>()) {
            m.TangentAndPerpendicular(d->m_anchor, d->m_angle);
            m.OrthoAnd45(d->m_anchor);
        }
        break;
    case CTLXCurve::kDimLeader:
        if (const auto* d = entity.GetKindDataAs<CDimLeaderData>())
            LeaderAcquiredMarkers(entity, *d, grip, m);
        break;
    default:
        break;
    }
}
