// Points on an entity: feet of projections and perpendiculars, points at a
// parameter, span centres, and keeping a point on the entity.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CircleConstructions.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/LineArc.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <limits>

namespace {

// The candidate nearest to a reference point wins.
class NearestCandidate
{
public:
    // The reference only ranks the candidates. It need not be the point from which the feet are
    // constructed.
    explicit NearestCandidate(const CPoint2D& reference) : m_reference(reference) {}

    // The comparison is strict, so of equally near candidates the first offered stays. With
    // reference (0, 0), offering (3, 4), (0, 2) and (2, 0) keeps (0, 2). A distance that is not a
    // number never wins.
    void Offer(const CPoint2D& p)
    {
        const double d = std::hypot(p.x - m_reference.x, p.y - m_reference.y);
        if (d < m_best) {
            m_best = d;
            m_point = p;
        }
    }
    void OfferAll(const CPointArray& points)
    {
        for (int i = 0; i < points.GetSize(); ++i)
            Offer(*points.GetAt(i));
    }
    // The best distance starts at infinity, so a finite one shows that some candidate was taken.
    // Point is meaningful only then.
    bool Found() const { return m_best < std::numeric_limits<double>::infinity(); }
    const CPoint2D& Point() const { return m_point; }

private:
    CPoint2D m_reference;
    CPoint2D m_point;
    double m_best = std::numeric_limits<double>::infinity();
};

// Where the line through the point and the arc's centre meets the arc.
void OfferRadialFeet(CTLXCurve& arc, const CPoint2D& point, const CPoint2D& centre, double radius,
                     NearestCandidate& best)
{
    // A line through the centre can meet a full circle on both sides: with centre (0, 0), radius 5
    // and point (8, 0), at (5, 0) and (-5, 0). All hits are offered and the reference decides.
    CTLXCurve line(-1);
    line.SetLineThroughPoint(point, centre, radius);
    CPointArray hits;
    line.Intersect(arc, hits, false);
    best.OfferAll(hits);
}

void OfferStraightFoot(const CPoint2D& a, const CPoint2D& b, const CPoint2D& point,
                       NearestCandidate& best)
{
    CTLXCurve line(-1);
    // SetLine gives back the kind it made. Anything but kLine leaves nothing to project on, so the
    // span offers no candidate.
    if (line.SetLine(a, b, CTLXCurve::kLine) != CTLXCurve::kLine)
        return;
    const GK_POINT p{point.x, point.y};
    GK_POINT foot{};
    gk_curve_project_point(line.GetGeometry(1), &p, nullptr, &foot);
    best.Offer(CPoint2D(foot.x, foot.y));
}

// Arcs through every three consecutive vertices of the approximation.
void OfferApproximationFeet(CTLXCurve& entity, const CPoint2D& point, NearestCandidate& best)
{
    CPointArray vertices;
    entity.GetVertexArray(vertices);
    // A closed outline wraps round, so that one arc spans its seam.
    const int n = vertices.GetSize();
    // If A, B, C, D, A repeats its first vertex, B is added and the last arc runs through D, A, B.
    // If only A, B, C, D are stored, A is added and the last arc runs through C, D, A.
    if (n > 1 && entity.IsClosed()) {
        const CPoint2D& first = *vertices.GetAt(0);
        const CPoint2D& last = *vertices.GetAt(n - 1);
        const bool seamVertex = std::hypot(first.x - last.x, first.y - last.y) < kLengthTolMm;
        vertices.Add(*vertices.GetAt(seamVertex ? 1 : 0));
    }
    // Neighbouring arcs overlap by two vertices. With fewer than three vertices the loop does not
    // run and no foot is offered.
    for (int i = 0; i + 2 < vertices.GetSize(); ++i) {
        CTLXCurve arc(-1);
        double radius = 0.0;
        if (!arc.SetArcThroughPoints(*vertices.GetAt(i), *vertices.GetAt(i + 1),
                                     *vertices.GetAt(i + 2), &radius, nullptr, nullptr))
            continue;
        CPoint2D centre;
        if (arc.GetSegmentCentre(0, centre))
            OfferRadialFeet(arc, point, centre, radius, best);
    }
}

void OfferSpanFeet(CTLXCurve& entity, const CPoint2D& point, NearestCandidate& best)
{
    CLineArcArray spans;
    entity.GetSegmentList(spans, false);
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& s = *spans.GetAt(i);
        if (!s.IsArc()) {
            OfferStraightFoot(CPoint2D(s.m_startX, s.m_startY), CPoint2D(s.m_endX, s.m_endY),
                              point, best);
            continue;
        }
        // OfferRadialFeet intersects entities, so the span is made into a temporary arc first.
        // Centre and radius come from the span itself.
        CTLXCurve arc(-1);
        arc.SetArcRecordFromSegment(s);
        OfferRadialFeet(arc, point, CPoint2D(s.m_centreX, s.m_centreY), s.m_radius, best);
    }
}

} // namespace

// Gives the foot, the direction of the curve there and its position as span and parameter, which
// PointAtParameter takes back. The outputs are written only after both projection and tangent have
// succeeded, so on 0 the caller's values stand.
int CTLXCurve::ProjectPointEx(double x, double y, double& outX, double& outY, double& angle,
                              int32_t& span, double& param, GK_CURVE* record)
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target)
        return 0;
    const GK_POINT point{x, y};
    GK_PARAM where{};
    GK_POINT foot{};
    if (!gk_curve_project_point(target, &point, &where, &foot))
        return 0;
    GK_POINT tangent{};
    if (!gk_curve_tangent_at(target, &where, &tangent))
        return 0;
    outX = foot.x;
    outY = foot.y;
    // The angle is that of the direction of travel, between -pi and pi: a tangent of (0, -1) gives
    // -pi / 2.
    angle = std::atan2(tangent.y, tangent.x);
    span = where.span;
    param = where.t;
    return 1;
}

// The perpendicular starts at (x1, y1), while (x2, y2) only chooses among several feet. For a
// circle at the origin with radius 5 and a start at (8, 0), a second point (-6, 1) picks (-5, 0)
// over (5, 0). Without a foot the result is 0 and the outputs are untouched.
int CTLXCurve::GetPerpendicularFoot(double x1, double y1, double x2, double y2, double& outX,
                                    double& outY)
{
    const CPoint2D from(x1, y1);
    NearestCandidate best(CPoint2D(x2, y2));
    switch (m_kind) {
    case kPoint:
        return 0;
    case kLine:
        if (GK_CURVE* line = GetGeometry(1)) {
            GK_POINT foot{};
            const GK_POINT p{x1, y1};
            gk_curve_project_point(line, &p, nullptr, &foot);
            best.Offer(CPoint2D(foot.x, foot.y));
        }
        break;
    case kCircle: {
        GK_POINT centre{};
        double radius = 0.0;
        if (m_geometry &&
            gk_arc_get(m_geometry.get(), &centre, &radius, nullptr, nullptr, nullptr))
            OfferRadialFeet(*this, from, CPoint2D(centre.x, centre.y), radius, best);
        break;
    }
    // These kinds are handled through arcs laid over their flattened vertices, so the foot is as
    // close as the approximation and not exact.
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
    case kSmartShape:
        OfferApproximationFeet(*this, from, best);
        break;
    default:
        OfferSpanFeet(*this, from, best);
        break;
    }
    if (!best.Found())
        return 0;
    outX = best.Point().x;
    outY = best.Point().y;
    return 1;
}

// The parameter counts within the given span, so the two belong together. On failure the output
// point keeps its value.
int CTLXCurve::PointAtParameter(CPoint2D& out, double param, int32_t span, GK_CURVE* record)
{
    double x = 0.0;
    double y = 0.0;
    if (!EvaluateAt(GK_PARAM{param, span}, x, y, record))
        return 0;
    out = CPoint2D(x, y);
    return 1;
}

// Only arcs and polylines look at the span index; the other kinds have a single centre and ignore
// it. On 0 the centre is not written.
int CTLXCurve::GetSegmentCentre(int span, CPoint2D& centre) const
{
    switch (m_kind) {
    case kArc:
    case kPolyline: {
        CLineArc segment;
        // A straight span has no centre and gives 0, even in a polyline that has arcs elsewhere.
        if (!GetSegment(segment, span, false, m_geometry.get()) || !segment.IsArc())
            return 0;
        centre = CPoint2D(segment.m_centreX, segment.m_centreY);
        return 1;
    }
    case kCircle:
    case kPoint: {
        GK_POINT c{};
        if (!m_geometry || !gk_arc_get_centre(m_geometry.get(), &c))
            return 0;
        centre = CPoint2D(c.x, c.y);
        return 1;
    }
    case kEllipse:
    case kEllipticalArc: {
        GK_POINT c{};
        if (!m_geometry || !gk_ellipse_get(m_geometry.get(), &c, nullptr, nullptr, nullptr))
            return 0;
        centre = CPoint2D(c.x, c.y);
        return 1;
    }
    case kSmartShape: {
        const CCurveSmartShapeData* shape = GetSmartShapeData();
        if (!shape || shape->m_corners.GetSize() < 4)
            return 0;
        const CPointArray& p = shape->m_corners;
        // The x comes from corners 0 and 1, the y from corners 0 and 3: (0, 0), (10, 0), (10, 4),
        // (0, 4) give (5, 2).
        centre = CPoint2D((p.GetAt(0)->x + p.GetAt(1)->x) / 2.0,
                          (p.GetAt(0)->y + p.GetAt(3)->y) / 2.0);
        return 1;
    }
    default:
        return 0;
    }
}

// The input point is the answer unless it lies off the entity. On a line from (0, 0) to (10, 0),
// the point (4, 0) stays, while (12, 0) with end 1 becomes (10, 0). Infinite kinds have no end to
// fall back on.
void CTLXCurve::ClampToEndPoint(int end, double x, double y, double& outX, double& outY)
{
    outX = x;
    outY = y;
    if (IsInfinite())
        return;
    const GK_CURVE* record = GetGeometry(0);
    const GK_POINT p{x, y};
    if (record && gk_curve_distance_to_point(record, &p, m_tolerance, nullptr, nullptr))
        return;
    CPoint2D endPoint;
    // Any end other than 0 counts as the second one. If the end point can't be had, the input set
    // above remains the result.
    if (GetEndPointRec(end == 0 ? 0 : 1, endPoint)) {
        outX = endPoint.x;
        outY = endPoint.y;
    }
}
