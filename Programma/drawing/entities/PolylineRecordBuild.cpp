/*
 * Grows polyline records one span at a time, from a single starting vertex. A whole curve is
 * appended by closing the gap to its start, then walking its spans and sending each arc through
 * the same routine that flattens tiny arcs into straight vertices. Records are changed in place,
 * and each new span begins where the polyline ends at that moment, so spans have to be added in
 * order.
 */
#include "drawing/entities/PolylineRecordBuild.h"

#include "drawing/entities/CurveRecordQueries.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>

namespace {

GK_POINT ToGk(const CPoint2D& p)
{
    return GK_POINT{p.x, p.y};
}

// Both limits must hold: radius 5 with sweep 0.05 is 0.25 long and counts as small, while radius
// 100 with the same sweep is 5 long and stays an arc.
bool SmallArc(double radius, double sweep)
{
    return std::fabs(radius * sweep) < 1.0 && std::fabs(sweep) < 0.1;
}

} // namespace

void ArcPoints(double cx, double cy, double radius, double startAngle, double sweep,
               CPoint2D& start, CPoint2D& middle, CPoint2D& end)
{
    const double mid = startAngle + sweep / 2.0;
    const double last = startAngle + sweep;
    start = CPoint2D(cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle));
    middle = CPoint2D(cx + radius * std::cos(mid), cy + radius * std::sin(mid));
    end = CPoint2D(cx + radius * std::cos(last), cy + radius * std::sin(last));
}

GK_CURVE* NewPolylineFromPoint(const CPoint2D& point)
{
    const GK_POINT p = ToGk(point);
    return gk_pline_new_at(&p);
}

GK_CURVE* AppendPolylinePoint(GK_CURVE* record, const CPoint2D& point)
{
    const GK_POINT p = ToGk(point);
    return gk_pline_append_point(record, &p);
}

void AppendArcSpanToRecord(GK_CURVE* record, const CPoint2D& start, const CPoint2D& end,
                           double radius, double startAngle, double sweep, int /*direction*/)
{
    if (!record)
        return;
    if (SmallArc(radius, sweep)) {
        AppendPolylinePoint(record, end);
        return;
    }
    // The middle is taken on the circle through start, half-way round.
    const double cx = start.x - radius * std::cos(startAngle);
    // The centre is found by stepping back from start along the start angle, so start and
    // startAngle must describe the same point. The sign of the sweep decides on which side the
    // middle falls.
    const double cy = start.y - radius * std::sin(startAngle);
    const double mid = startAngle + sweep / 2.0;
    const GK_POINT m{cx + radius * std::cos(mid), cy + radius * std::sin(mid)};
    const GK_POINT e = ToGk(end);
    gk_pline_append_vertex_ex(record, &m, &e);
}

void AppendCurveToPolyline(const GK_CURVE* source, GK_CURVE* target)
{
    if (!source || !target)
        return;
    GK_POINT sourceStart{};
    GK_POINT targetEnd{};
    // A polyline of one vertex ends where it starts.
    const bool targetEnds = GetCurveEndPoint(target, targetEnd) ||
                            GetCurveStartPoint(target, targetEnd);
    // The gap is measured as |dx| + |dy|. When either point cannot be found, no bridge is added.
    if (GetCurveStartPoint(source, sourceStart) && targetEnds &&
        std::fabs(sourceStart.x - targetEnd.x) + std::fabs(sourceStart.y - targetEnd.y) >
            gk_get_tolerance())
        gk_pline_append_point(target, &sourceStart);

    if (source->tag == GK_TAG_LINE) {
        GK_POINT end{};
        if (gk_curve_end_point(source, &end))
            gk_pline_append_point(target, &end);
        return;
    }
    if (source->tag != GK_TAG_PLINE)
        return;
    const int32_t spans = gk_pline_vertex_count(source) - 1;
    // The span query returns no start point, so each span's end is carried over as the start of
    // the next.
    GK_POINT spanStart = sourceStart;
    for (int32_t i = 0; i < spans; ++i) {
        bool arc = false;
        GK_POINT centre{}, end{};
        double radius = 0.0, startAngle = 0.0, sweep = 0.0;
        int32_t direction = 0;
        // A span that cannot be read ends the copy; the spans already appended stay in the target.
        if (!gk_pline_get_span(source, i, &arc, &centre, &end, &radius, &startAngle, &sweep,
                               &direction))
            break;
        if (arc)
            AppendArcSpanToRecord(target, CPoint2D(spanStart.x, spanStart.y),
                                  CPoint2D(end.x, end.y), radius, startAngle, sweep, direction);
        else
            gk_pline_append_point(target, &end);
        spanStart = end;
    }
}
