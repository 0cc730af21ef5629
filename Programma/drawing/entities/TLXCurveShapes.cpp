// Ready-made shapes. Each setter empties the entity first, keeping its id
// and display properties.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CornerBlend.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Builds ready-made outlines from a few dimensions. The setters clear the entity, then set the
// kind and append vertices or tangent arcs one after another, each span starting where the last
// ended, so the order of the calls is the shape. Sizes too small for a corner treatment fall back
// to a plain rectangle, and input that gives no shape leaves the entity cleared.
void CTLXCurve::BeginPolyline(double x, double y)
{
    Clear(false, false);
    AppendVertex(x, y);
    m_kind = kPolyline;
}

GK_CURVE* CTLXCurve::CreatePolyline(const GK_POINT& first, int32_t n)
{
    Clear(false, false);
    m_kind = kPolyline;
    // Room is made for the first point and n more; the upper bound keeps n + 1 from overflowing.
    // The returned record stays owned by the entity.
    if (n < 0 || n == INT32_MAX)
        return nullptr;
    m_geometry.reset(gk_pline_new_capacity(&first, n + 1));
    MarkGeometryChanged();
    return m_geometry.get();
}

// With adopt the entity takes ownership and the caller must not free the record; otherwise it
// stores a copy. The record must not be one this entity holds, because the entity is cleared
// first.
void CTLXCurve::SetPolylineGeometry(GK_CURVE* record, bool adopt)
{
    Clear(false, false);
    if (adopt)
        m_geometry.reset(record);
    else
        m_geometry = CopyCurveRecord(record);
    m_kind = kPolyline;
    MarkGeometryChanged();
}

// The points come by value, so they outlast the clearing even if read from this entity. An
// unsuitable kind returns 0 with the entity already emptied.
int CTLXCurve::SetLine(CPoint2D p1, CPoint2D p2, int16_t kind)
{
    Clear(false, false);
    // Only the line kinds take a bare line record.
    if (kind != kLine && kind != kConstructionLine && kind != kRay)
        return 0;
    if (std::hypot(p2.x - p1.x, p2.y - p1.y) >= kLengthTolMm) {
        SetLineRecord(p1.x, p1.y, p2.x, p2.y);
        m_kind = kind;
        return kind;
    }
    // Never a line of no length: a point stands in for it.
    PointRecord point;
    point.x = p1.x;
    point.y = p2.y;
    point.size = 5.0;
    SetPoint(point);
    return 1;
}

namespace {

double SignOf(double value)
{
    return value >= 0.0 ? 1.0 : -1.0;
}

// Five vertices, the last repeating the first so that the outline is closed.
void AppendPlainRectangle(CTLXCurve& entity, double x, double y, double w, double h)
{
    entity.AppendVertex(x, y);
    entity.AppendVertex(x + w, y);
    entity.AppendVertex(x + w, y + h);
    entity.AppendVertex(x, y + h);
    entity.AppendVertex(x, y);
}

} // namespace

int CTLXCurve::SetChamferedRectangle(const CPoint2D& corner, double width, double height,
                                     double firstChamfer, double secondChamfer)
{
    Clear(false, false);
    const double w = width, h = height, x = corner.x, y = corner.y;
    // Written as a negated test so that a NaN size is refused as well.
    if (!(std::fabs(w) >= m_tolerance && std::fabs(h) >= m_tolerance))
        return 0;
    m_kind = kPolyline;
    const double e = firstChamfer, f = secondChamfer;
    const bool fits = std::fabs(w) >= e + f && std::fabs(h) >= e + f && e >= m_tolerance &&
                      f >= m_tolerance;
    if (!fits) {
        AppendPlainRectangle(*this, x, y, w, h);
        return 1;
    }
    // The signs let a negative width or height extend the other way from the corner. From (0, 0)
    // with 100 by 50, e 10 and f 5, the outline runs (10, 0), (95, 0), (100, 10), (100, 45), (90,
    // 50), (5, 50), (0, 40), (0, 5) and back to (10, 0).
    const double sx = SignOf(w), sy = SignOf(h);
    // Every corner is cut back by f along the edge arriving at it and by e
    // along the edge leaving it.
    AppendVertex(x + e * sx, y);
    AppendVertex(x + w - f * sx, y);
    AppendVertex(x + w, y + e * sy);
    AppendVertex(x + w, y + h - f * sy);
    AppendVertex(x + w - e * sx, y + h);
    AppendVertex(x + f * sx, y + h);
    AppendVertex(x, y + h - e * sy);
    AppendVertex(x, y + f * sy);
    AppendVertex(x + e * sx, y);
    return 1;
}

int CTLXCurve::SetRoundedRectangle(const CPoint2D& corner, double width, double height,
                                   double radius)
{
    Clear(false, false);
    const double w = width, h = height, x = corner.x, y = corner.y;
    if (!(std::fabs(w) >= m_tolerance && std::fabs(h) >= m_tolerance))
        return 0;
    m_kind = kPolyline;
    // One drawing unit less than half the shorter side.
    const double r = std::min(radius, std::min(std::fabs(w), std::fabs(h)) / 2.0 - 1.0);
    // On 100 by 50 a radius of 30 is cut to 24. A shorter side of 2 or less leaves no positive
    // radius, which ends in the plain rectangle.
    if (!(std::fabs(w) >= 2.0 * r && std::fabs(h) >= 2.0 * r && r >= m_tolerance)) {
        AppendPlainRectangle(*this, x, y, w, h);
        return 1;
    }
    const double fx = r * SignOf(w), fy = r * SignOf(h);
    AppendVertex(x + fx, y);
    AppendVertex(x + w - fx, y);
    // The arc continues the direction of the span before it, so the straight edge has to be
    // appended first. The limit on r leaves at least 2 units of edge to give that direction.
    AppendTangentArcTo(CPoint2D(x + w, y + fy));
    AppendVertex(x + w, y + h - fy);
    AppendTangentArcTo(CPoint2D(x + w - fx, y + h));
    AppendVertex(x + fx, y + h);
    AppendTangentArcTo(CPoint2D(x, y + h - fy));
    AppendVertex(x, y + fy);
    AppendTangentArcTo(CPoint2D(x + fx, y));
    return 1;
}

int CTLXCurve::SetCornerBlend(const CPoint2D& p1, const CPoint2D& p2, const CPoint2D& p3,
                              const CPoint2D& p4, double firstDistance, double secondDistance)
{
    Clear(false, false);
    CornerBlend blend;
    // On failure the old shape is already gone. On success the blend is a spline through two
    // points, shaped by the tangents at its ends.
    if (!FindCornerBlend(p1, p2, p3, p4, firstDistance, secondDistance, m_tolerance, blend))
        return 0;
    CPointArray points;
    points.AddXY(blend.start.x, blend.start.y);
    points.AddXY(blend.end.x, blend.end.y);
    return SetSplineFit(&points, blend.startTx, blend.startTy, blend.endTx, blend.endTy);
}
