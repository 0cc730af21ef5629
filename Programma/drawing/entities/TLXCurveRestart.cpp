// A closed polyline restarted at a point of its own.

#include "drawing/entities/TLXCurve.h"

#include <cmath>

int CTLXCurve::SetStartAtNearestPoint(const CPoint2D& point)
{
    if (m_kind != kPolyline || !IsClosed())
        return 0;
    int32_t span = 0;
    double param = 0.0;
    CPoint2D foot;
    CPoint2D start;
    if (!ProjectPoint(span, param, point.x, point.y, &foot) || !GetEndPointRec(0, start))
        return 0;
    if (std::hypot(foot.x - start.x, foot.y - start.y) < GetTolerance())
        return 1;
    // The part from the foot to the closing vertex, then the part up to it.
    CTLXCurve head(-1, GetTolerance());
    CTLXCurve tail(-1, GetTolerance());
    head.CopyFrom(*this);
    tail.CopyFrom(*this);
    if (!head.CutStartAt(span, param) || !tail.CutEndAt(span, param) ||
        !head.AppendJoined(tail, false, false))
        return 0;
    SetGeometry(head.GetGeometry(1), true, kPolyline);
    SnapClosingVertex();
    return 1;
}
