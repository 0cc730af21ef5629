// Lines and sectors laid out from a centre, an angle or a direction.

#include "drawing/entities/TLXCurve.h"

#include <cmath>

// The line is twice halfLength long and starts on the side the angle points to: centre (10, 0),
// angle 0 and halfLength 5 give (15, 0) to (5, 0).
void CTLXCurve::SetLineCentred(double cx, double cy, double angle, double halfLength)
{
    const double dx = halfLength * std::cos(angle);
    const double dy = halfLength * std::sin(angle);
    SetLine(CPoint2D(cx + dx, cy + dy), CPoint2D(cx - dx, cy - dy), kLine);
}

void CTLXCurve::SetLineByAngle(const CPoint2D& start, double angle, double length)
{
    SetLine(start, CPoint2D(start.x + length * std::cos(angle), start.y + length * std::sin(angle)),
            kLine);
}

void CTLXCurve::SetLineThroughPoint(const CPoint2D& point, const CPoint2D& toward, double extra)
{
    const double dx = toward.x - point.x;
    const double dy = toward.y - point.y;
    const double length = std::hypot(dx, dy);
    // No direction: the line degenerates to the point.
    const double ux = length > 0.0 ? dx / length : 0.0;
    const double uy = length > 0.0 ? dy / length : 0.0;
    // The sum of the two offsets is never less than the distance, so with extra at zero or more
    // the line reaches toward. From (0, 0) toward (3, 4) with extra 1, reach is 17 and the ends
    // are (10.2, 13.6) and (-10.2, -13.6).
    const double reach = std::fabs(dx) + std::fabs(dy) + 10.0 * extra;
    SetLine(CPoint2D(point.x + reach * ux, point.y + reach * uy),
            CPoint2D(point.x - reach * ux, point.y - reach * uy), kLine);
}

void CTLXCurve::SetSector(double cx, double cy, double radius, double startAngle, double sweep)
{
    BeginPolyline(cx, cy);
    AppendVertex(cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle));
    AppendArcSpan(cx, cy, radius, startAngle, sweep, sweep > 0.0 ? 1 : -1, false);
    AppendVertex(cx, cy);
}
