// Inside and shape tests of closed entities: a ray cast from the point
// counts the crossings; simplicity counts self-crossings.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveRecordIntersect.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>

namespace {

// Slopes of the test rays: never horizontal, unlikely to meet a vertex.
constexpr double kRaySlope = 0.8103727714748784;
// Both factors give the rise of the ray as a share of the box's width plus height, so the true
// slope also depends on where the point lies. For a box of 100 by 50 this one rises about 1.2, the
// other about 121.6.
constexpr double kRecordRaySlope = 0.008103727714748784;

// Has the callback form that gk_list_free takes for releasing the items of a list.
void FreeIntersection(void* record)
{
    gk_intersection_free(static_cast<GK_INTERSECTION*>(record));
}

// Crossings along the ray, sorted and with coinciding ones counted once.
bool OddCrossings(CPointArray& crossings)
{
    // A ray through a vertex can be reported by both spans that meet there. Counting it twice
    // would flip the parity and turn inside into outside.
    crossings.SortByX(true);
    crossings.RemoveNearPoints(kLengthTolMm);
    return crossings.GetSize() % 2 == 1;
}

double DirectionAt(const GK_CURVE* record, double t, int32_t span)
{
    const GK_PARAM param{t, span};
    GK_POINT tangent{};
    if (!gk_curve_tangent_at(record, &param, &tangent))
        return NAN;
    return std::atan2(tangent.y, tangent.x);
}

} // namespace

int CTLXCurve::ContainsPoint(const CPoint2D& point)
{
    CBoundingBox box;
    GetExtents(box);
    // The ray ends one box width plus height beyond the right edge, so its far end is outside the
    // shape and an odd number of crossings means the point is inside.
    const double size = box.Width() + box.Height();
    if (!std::isfinite(size) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    CTLXCurve ray(-1);
    ray.SetLine(point, CPoint2D(box.right + size, point.y + kRaySlope * size), kLine);
    CPointArray crossings;
    Intersect(ray, crossings, false);
    return OddCrossings(crossings) ? 1 : 0;
}

int CTLXCurve::ContainsPointInRecord(const GK_CURVE* record, const CPoint2D& point)
{
    if (!record)
        return 0;
    CBoundingBox extents;
    GetExtents(extents);
    // The ray is sized by the record's own box but starts its overshoot from the entity's right
    // edge, so the record must not reach beyond that far end.
    const double size = (record->box.xmax - record->box.xmin) + (record->box.ymax - record->box.ymin);
    if (!std::isfinite(size) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    CTLXCurve ray(-1);
    ray.SetLine(point, CPoint2D(extents.right + size, point.y + kRecordRaySlope * size), kLine);
    CPointArray crossings;
    IntersectCurveRecords(ray.GetGeometry(1), record, crossings, false);
    return OddCrossings(crossings) ? 1 : 0;
}

int CTLXCurve::ContainsCurve(CTLXCurve& other)
{
    CPoint2D start;
    // One inside point is enough to decide, because without crossings the rest of the other curve
    // cannot leave this one. A mere touch that Intersect reports gives 0 too.
    if (!other.GetEndPointRec(0, start) || !ContainsPoint(start))
        return 0;
    if (other.GetKind() == kPoint)
        return 1;
    CPointArray crossings;
    Intersect(other, crossings, false);
    return crossings.IsEmpty() ? 1 : 0;
}

int CTLXCurve::IsSimpleClosed()
{
    if (m_kind == kRegion || m_kind == kPoint || !m_geometry || !IsClosed())
        return 0;
    GK_LIST* list = gk_list_new();
    if (!list)
        return 0;
    // Only the number of self-intersections matters; the list is freed before the count is judged,
    // and one intersection is still accepted.
    const int32_t count = gk_curve_self_intersect(m_geometry.get(), list);
    gk_list_free(list, FreeIntersection);
    // A failed count says nothing about simplicity.
    return count >= 0 && count <= 1 ? 1 : 0;
}

int CTLXCurve::IsAllStraight(GK_CURVE* record)
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target || target->tag != GK_TAG_PLINE)
        return 0;
    const int32_t spans = gk_pline_vertex_count(target) - 1;
    for (int32_t i = 0; i < spans; ++i) {
        bool arc = false;
        if (gk_pline_get_span(target, i, &arc, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr) &&
            arc)
            return 0;
    }
    return 1;
}

int CTLXCurve::IsSmoothJoint(GK_CURVE* record, int vertex, double angleTolerance)
{
    const GK_CURVE* target = QueryRecord(record);
    if (!target || target->tag != GK_TAG_PLINE)
        return 0;
    const int spans = gk_pline_vertex_count(target) - 1;
    if (vertex < 0 || vertex > spans || spans < 1)
        return 0;
    const bool atEnds = vertex == 0 || vertex == spans;
    if (atEnds && !gk_curve_is_closed(target))
        return 0;
    // Parameters count spans from 0. On a closed record of 4 spans, vertex 0 and vertex 4 are the
    // same joint: it is entered at 4 - 1e-6 on span 3 and left at 1e-6 on span 0.
    const int before = vertex == 0 ? spans : vertex;
    const int after = vertex == spans ? 0 : vertex;
    // Just before and just after the vertex.
    constexpr double kStep = 1e-6;
    const double in = DirectionAt(target, before - kStep, before - 1);
    const double out = DirectionAt(target, after + kStep, after);
    double turn = std::fabs(in - out);
    // A tangent that could not be computed arrives as NaN and makes the joint not smooth.
    if (!std::isfinite(turn))
        return 0;
    // Directions of 3.1 and -3.1 differ by 6.2 but turn by only about 0.08, which is what remains
    // after the full turn is taken off.
    while (turn > std::numbers::pi)  // at most one turn: both lie in [-pi, pi]
        turn -= 2.0 * std::numbers::pi;
    return std::fabs(turn) < angleTolerance ? 1 : 0;
}
