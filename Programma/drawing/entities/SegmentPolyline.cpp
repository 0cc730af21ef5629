#include "drawing/entities/SegmentPolyline.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"

#include <cmath>

namespace {

// Distance of (px, py) from the line through the segment's start and the
// given end; the distance to the start when they coincide.
double DistanceFromLine(const CLineArc& first, double endX, double endY, double px, double py)
{
    const double dx = endX - first.m_startX;
    const double dy = endY - first.m_startY;
    const double length = std::hypot(dx, dy);
    if (length < kDirectionLengthMm)
        return std::hypot(px - first.m_startX, py - first.m_startY);
    return std::fabs((px - first.m_startX) * dy - (py - first.m_startY) * dx) / length;
}

bool TakeSegments(CTLXCurve& polyline, CLineArcArray& segments)
{
    return polyline.GetKind() == CTLXCurve::kPolyline &&
           polyline.GetSegmentList(segments, false, polyline.GetGeometry(1)) > 3;
}

} // namespace

bool RebuildPolylineFromSegments(CTLXCurve& entity, const CLineArcArray& segments)
{
    if (segments.GetSize() == 0)
        return false;
    const CLineArc& first = *segments.GetAt(0);
    entity.FreeGeometry();
    entity.AppendVertex(first.m_startX, first.m_startY);
    for (int i = 0; i < segments.GetSize(); ++i)
        entity.AppendSegment(*segments.GetAt(i));
    return true;
}

bool MergeCollinearSpans(CTLXCurve& polyline, double tolerance)
{
    CLineArcArray segments;
    if (!TakeSegments(polyline, segments))
        return false;
    CLineArcArray merged;
    bool changed = false;
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CLineArc& next = *segments.GetAt(i);
        CLineArc* last = merged.GetSize() > 0 ? merged.GetAt(merged.GetSize() - 1) : nullptr;
        if (last && !last->IsArc() && !next.IsArc() &&
            DistanceFromLine(*last, next.m_endX, next.m_endY, last->m_endX, last->m_endY) <
                tolerance) {
            last->m_endX = next.m_endX;
            last->m_endY = next.m_endY;
            changed = true;
            continue;
        }
        merged.Add(next);
    }
    return changed && RebuildPolylineFromSegments(polyline, merged);
}

bool RemoveSpikes(CTLXCurve& polyline, double tolerance)
{
    CLineArcArray segments;
    if (!TakeSegments(polyline, segments))
        return false;
    CLineArcArray kept;
    bool changed = false;
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CLineArc& out = *segments.GetAt(i);
        const CLineArc* back = i + 1 < segments.GetSize() ? segments.GetAt(i + 1) : nullptr;
        if (back && !out.IsArc() && !back->IsArc() &&
            std::hypot(back->m_endX - out.m_startX, back->m_endY - out.m_startY) < tolerance) {
            ++i;
            changed = true;
            continue;
        }
        kept.Add(out);
    }
    return changed && RebuildPolylineFromSegments(polyline, kept);
}
