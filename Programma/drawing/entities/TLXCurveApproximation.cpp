// The polyline through which unbounded and curved kinds are processed.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveFlatten.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds a two-point polyline along the unit vector from the line's start towards its end. A
// construction line reaches half to both sides of start, a ray only forward from it. For start (0,
// 0) and end (3, 4), u is (0.6, 0.8), so a ray ends at (0.6 half, 0.8 half). The line's own end
// sets just the direction.
GK_CURVE* ApproximateInfiniteLine(const GK_CURVE* record, bool ray)
{
    if (record->tag != GK_TAG_LINE || !record->data)
        return nullptr;
    const auto* line = static_cast<const GK_LINE*>(record->data);
    const double dx = line->end.x - line->start.x;
    const double dy = line->end.y - line->start.y;
    const double length = std::hypot(dx, dy);
    // Written as a negated test so that NaN is refused along with a zero length, since u divides
    // by length below.
    if (!(length > 0.0))
        return nullptr;
    const double half = 2.0 * gk_get_tolerance_factor();
    const GK_POINT u{dx / length, dy / length};
    const double back = ray ? 0.0 : half;
    const GK_POINT points[2] = {{line->start.x - back * u.x, line->start.y - back * u.y},
                                {line->start.x + half * u.x, line->start.y + half * u.y}};
    GK_CURVE* polyline = gk_pline_new_from(points, 2);
    if (polyline)
        gk_curve_update_box(polyline);
    return polyline;
}

GK_CURVE* ApproximateEllipticalArc(const GK_CURVE* record, double start, double end, double tolerance)
{
    GK_POINT centre{};
    double a = 0.0, b = 0.0, angle = 0.0;
    if (!gk_ellipse_get(record, &centre, &a, &b, &angle))
        return nullptr;
    const double mean = (a + b) / 2.0;
    // Angle whose chord strays from a circle of the mean radius by tolerance: radius 10 and
    // tolerance 0.1 give 2 acos(0.99), about 0.283. The inner clamp keeps acos in its domain when
    // tolerance exceeds the diameter.
    double step = mean > 0.0 ? 2.0 * std::acos(std::clamp(1.0 - tolerance / mean, -1.0, 1.0))
                             : 0.3925;
    step = std::clamp(step, 0.0628, 0.3925);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    auto pointAt = [&](double t) {
        const double x = a * std::cos(t);
        const double y = b * std::sin(t);
        return GK_POINT{centre.x + c * x - s * y, centre.y + s * x + c * y};
    };
    const GK_POINT first = pointAt(start);
    GK_CURVE* polyline = gk_pline_new_at(&first);
    if (!polyline)
        return nullptr;
    // The step's lower limit bounds the count (at most about 100 per turn).
    for (double t = start + step; t < end; t += step) {
        const GK_POINT p = pointAt(t);
        gk_pline_append_point(polyline, &p);
    }
    // The loop stops short of end, so the exact end point is added here and the last piece may be
    // shorter than step.
    const GK_POINT last = pointAt(end);
    gk_pline_append_point(polyline, &last);
    gk_curve_update_box(polyline);
    return polyline;
}

} // namespace

GK_CURVE* CTLXCurve::BuildApproximation(const GK_CURVE* record) const
{
    if (!record)
        record = m_geometry.get();
    if (!record)
        return nullptr;
    switch (m_kind) {
    case kConstructionLine:
        return ApproximateInfiniteLine(record, false);
    case kRay:
        return ApproximateInfiniteLine(record, true);
    case kEllipticalArc:
        // The record holds the whole ellipse; which part is drawn is known only from the angles in
        // the kind data.
        if (const auto* arc = GetKindDataAs<CCurveEllipseArcData>())
            return ApproximateEllipticalArc(record, arc->m_startAngle, arc->m_endAngle, m_tolerance);
        return nullptr;
    default:
        return FlattenCurveToPolyline(record, m_tolerance);
    }
}
