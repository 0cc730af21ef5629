// An entity's spans as line-arc segments, polylines built from segments,
// and walking a polyline by distance.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveRecordQueries.h"
#include "drawing/entities/LineArc.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <cmath>

namespace {

// Translates between geometry records and CLineArc segments, and measures along polylines with
// them. Reading goes through GetSegment, on which GetSegmentList and ArcSegmentFrom3Points build;
// the append routines go the other way. PointAtDistance finds the segment by adding up lengths,
// then hands the point to GetNearestPointAndAngle for the tangent. The query methods resolve their
// record argument through QueryRecord and return 0 when there is nothing to read.
const GK_LINE* LineData(const GK_CURVE* record)
{
    return record->tag == GK_TAG_LINE ? static_cast<const GK_LINE*>(record->data) : nullptr;
}

// Where the polyline's span starts: the record's start, or the end of the
// span before it.
bool SpanStart(const GK_CURVE* record, int index, GK_POINT& start)
{
    if (index == 0)
        return GetCurveStartPoint(record, start);
    // A span is stored by its end point, so the end of the span before serves as the start of this
    // one.
    const GK_ARC* before = gk_pline_span(static_cast<const GK_PLINE*>(record->data), index - 1);
    if (!before)
        return false;
    start = GK_POINT{before->x1, before->y1};
    return true;
}

} // namespace

int CTLXCurve::GetSegment(CLineArc& out, int index, bool withMidpoint, const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target)
        return 0;
    // A line is a single segment, so the index is not looked at for it.
    if (const GK_LINE* line = LineData(target)) {
        out.m_arc = 0;
        out.m_startX = line->start.x;
        out.m_startY = line->start.y;
        out.m_endX = line->end.x;
        out.m_endY = line->end.y;
        if (withMidpoint)
            out.UpdateMidpoint();
        return 1;
    }
    if (target->tag != GK_TAG_PLINE || index < 0 || index >= GetSegmentCount(record))
        return 0;

    GK_POINT start{};
    const bool startRead = SpanStart(target, index, start);
    bool arc = false;
    GK_POINT centre{};
    GK_POINT end{};
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
    int32_t direction = 0;
    const bool spanRead = gk_pline_get_span(target, index, &arc, &centre, &end, &radius,
                                            &startAngle, &sweep, &direction);
    out.m_arc = arc ? 1 : 0;
    out.m_endX = end.x;
    out.m_endY = end.y;
    if (arc) {
        out.m_centreX = centre.x;
        out.m_centreY = centre.y;
        out.m_radius = radius;
        out.m_startAngle = startAngle;
        out.m_sweep = sweep;
    }
    if (startRead) {
        out.m_startX = start.x;
        out.m_startY = start.y;
    }
    if (withMidpoint && spanRead)
        out.UpdateMidpoint();
    else
        out.m_tag = 0;
    return 1;
}

int CTLXCurve::GetSegmentList(CLineArcArray& out, bool withMidpoints, const GK_CURVE* record) const
{
    // Emptied before anything can fail, so on a return of 0 the caller holds no leftovers of an
    // earlier call.
    out.RemoveAll();
    const GK_CURVE* target = QueryRecord(record);
    if (!target)
        return 0;
    // A line has one segment; a polyline one per span.
    const int count = target->tag == GK_TAG_LINE ? 1 : GetSegmentCount(record);
    for (int i = 0; i < count; ++i) {
        CLineArc segment;
        if (GetSegment(segment, i, withMidpoints, record))
            out.Add(segment);
    }
    return out.GetSize();
}

void CTLXCurve::AppendSegmentArc(const CLineArc& segment, bool reversed)
{
    AppendArcSpan(segment.m_centreX, segment.m_centreY, segment.m_radius, segment.m_startAngle,
                  segment.m_sweep, segment.GetDirection(), reversed);
}

// A straight segment adds its end point and nothing else: the polyline must already stand at the
// segment's start, or the new span begins elsewhere.
void CTLXCurve::AppendSegment(const CLineArc& segment)
{
    if (segment.IsArc())
        AppendSegmentArc(segment, false);
    else
        AppendVertex(segment.m_endX, segment.m_endY);
}

void CTLXCurve::SetArcRecordFromSegment(const CLineArc& segment)
{
    SetArcRecord(segment.m_centreX, segment.m_centreY, segment.m_radius, segment.m_startAngle,
                 segment.m_sweep, segment.GetDirection());
}

int ArcSegmentFrom3Points(CLineArc& out, const CPoint2D& start, const CPoint2D& middle,
                          const CPoint2D& end)
{
    // A scratch entity lets the library find the arc: it is appended to an empty polyline and read
    // back as span 0 with its midpoint. If that span is missing or straight, 0 is returned and out
    // is untouched.
    CTLXCurve scratch(0);
    scratch.AppendArc3P(start, middle, end);
    CLineArc segment;
    if (!scratch.GetSegment(segment, 0, true, scratch.GetGeometry(1)) || !segment.IsArc())
        return 0;
    out = segment;
    return 1;
}

// --- Walking by distance -------------------------------------------------------------

int CTLXCurve::GetNearestPointAndAngle(double x, double y, double& outX, double& outY,
                                       double& angle, const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target)
        return 0;
    const GK_POINT point{x, y};
    GK_PARAM param{};
    GK_POINT foot{};
    if (!gk_curve_project_point(target, &point, &param, &foot))
        return 0;
    // Order 1 fills two entries, and the second is the tangent vector from which the angle is
    // taken. The outputs are written only after both library calls succeed.
    GK_POINT derivs[2]{};
    if (!gk_curve_derivs(target, &param, 1, derivs))
        return 0;
    outX = foot.x;
    outY = foot.y;
    angle = std::atan2(derivs[1].y, derivs[1].x);
    return 1;
}

int CTLXCurve::PointAtDistance(double distance, double& x, double& y, double& angle,
                               const GK_CURVE* record) const
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target || target->tag != GK_TAG_PLINE)
        return 0;
    CLineArcArray segments;
    // The resolved target is passed on from here, so lengths, ends and tangents refer to the same
    // record.
    GetSegmentList(segments, false, target);
    double total = 0.0;
    for (int i = 0; i < segments.GetSize(); ++i)
        total += segments.GetAt(i)->GetLength();

    // Distances within the tolerance of an end snap to it, and a negative one counts as the start.
    // This also spares the loop below from missing the end by rounding.
    if (distance < m_tolerance || std::fabs(distance - total) <= m_tolerance) {
        const int which = distance < m_tolerance ? 0 : 1;
        return GetEndPoint(which, x, y, target) && GetEndTangentAngle(which, angle, target) ? 1
                                                                                             : 0;
    }
    double remaining = distance;
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CLineArc& segment = *segments.GetAt(i);
        const double length = segment.GetLength();
        // Strictly greater, so a distance that falls on a joint belongs to the later span. With
        // spans of 10 and 5, distance 12 passes the first, leaves 2 and lands 2 units into the
        // second.
        if (length > remaining) {
            double px = 0.0;
            double py = 0.0;
            if (!segment.PointAtDistance(remaining, px, py))
                return 0;
            return GetNearestPointAndAngle(px, py, x, y, angle, target);
        }
        remaining -= length;
    }
    // Reached when the distance exceeds the total length by more than the tolerance.
    return 0;
}
