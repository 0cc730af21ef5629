/*
 * Finds where an entity meets a vertical line by intersecting it with a temporary line entity.
 */
#include "drawing/entities/CurvePointAtX.h"

#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"

#include <cmath>

int GetCurvePointAtX(double x, CTLXCurve& entity, CPoint2D& point)
{
    // End points are compared within kLengthTolMm before any intersection is tried; when both lie
    // on the line, end 0 wins.
    for (int end : {0, 1}) {
        CPoint2D p;
        if (entity.GetEndPointRec(end, p) && std::fabs(p.x - x) < kLengthTolMm) {
            point = p;
            return 1;
        }
    }
    return IntersectVertical(entity, x, point);
}

int IntersectVertical(CTLXCurve& outline, double x, CPoint2D& point)
{
    CBoundingBox box;
    outline.GetExtents(box);
    CTLXCurve vertical(-1);
    // Extents from y 0 to 50 give a line from -10 to 60; the margin also keeps the line from
    // shrinking to a point when the outline is flat.
    if (vertical.SetLine(CPoint2D(x, box.bottom - 10.0), CPoint2D(x, box.top + 10.0),
                         CTLXCurve::kLine) != CTLXCurve::kLine)
        return 0;
    CPointArray hits;
    outline.Intersect(vertical, hits, false);
    if (hits.IsEmpty())
        return 0;
    point = *hits.GetAt(0);
    return 1;
}

double GetCurveYAtX(CTLXCurve& outline, double x)
{
    CPoint2D point;
    return IntersectVertical(outline, x, point) ? point.y : 0.0;
}
