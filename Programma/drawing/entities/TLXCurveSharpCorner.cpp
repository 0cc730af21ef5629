#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PolylineVertices.h"

#include "core/BoundingBox.h"

#include <cmath>
#include <numbers>

// The joints after the first span and before the last are not looked at,
// nor those in the leftmost twentieth of the extents (the nose of a rib
// outline, whose spans turn quickly). A turn either way counts.
int CTLXCurve::HasSharpCorner()
{
    constexpr double kSharpTurn = std::numbers::pi / 4.0;
    GkCurvePtr record(NewPolylineFromCurve(GetGeometry(0)));
    CLineArcArray spans;
    const int n = record ? GetSegmentList(spans, false, record.get()) : 0;
    if (n == 0)
        return 1;
    CBoundingBox box;
    GetExtents(box);
    const double x0 = box.left + 0.05 * box.Width();
    for (int i = 1; i + 2 < n; ++i) {
        const CLineArc& before = *spans.GetAt(i);
        if (before.m_endX < x0)
            continue;
        double turn = spans.GetAt(i + 1)->GetStartAngle() - before.GetEndAngle();
        WrapToRange(turn, -std::numbers::pi, std::numbers::pi);
        if (std::fabs(turn) > kSharpTurn)
            return 1;
    }
    return 0;
}
