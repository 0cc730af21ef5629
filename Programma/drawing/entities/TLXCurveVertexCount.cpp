// Removing a vertex from a polyline, spline or region, and adding one at a
// point.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/RegionData.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Distance(const CPoint2D& a, const CPoint2D& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A parameter on a vertex: at the start or at a span's end.
bool IsOnVertex(double param)
{
    const double fraction = param - std::floor(param);
    // The first test also catches a negative parameter: -0.2 has the fraction 0.8 and would
    // otherwise pass as the inside of a span.
    return param < kLengthTolMm || fraction < kLengthTolMm || fraction > 1.0 - kLengthTolMm;
}

// Where a new point goes: between two neighbours, before the first or after the last.
enum class VertexPlace { Span, Start, End };

// Into the projected span unless the nearer end of an open curve lies
// closer to the point than the foot does.
VertexPlace ChoosePlace(bool closed, const CPoint2D& point, const CPoint2D& foot,
                        const CPoint2D& start, const CPoint2D& end)
{
    if (closed)
        return VertexPlace::Span;
    // A tie between the two ends goes to the end. With the point 3 from the end, 8 from the start
    // and 5 from its foot, the result is End; with the foot at 3 or nearer it is Span.
    const bool endNearer = Distance(point, end) <= Distance(point, start);
    const double toEnd = Distance(point, endNearer ? end : start);
    if (toEnd >= Distance(point, foot))
        return VertexPlace::Span;
    return endNearer ? VertexPlace::End : VertexPlace::Start;
}

// A region edit tried on a copy first: the region changes only when the
// copy stays a valid area.
template <typename Edit>
int EditRegionIfValid(CTLXCurve& region, Edit edit)
{
    // The edit runs twice, so it must do the same on the copy as on the region. Validation is
    // asked for only on the copy, and any result but 1 there leaves the region untouched.
    CTLXCurve trial(-1, region.GetTolerance());
    trial.CopyFrom(region);
    return edit(trial, true) == 1 ? edit(region, false) : 0;
}

}  // namespace

int CTLXCurve::CanRemoveVertex()
{
    switch (m_kind) {
    case kPolyline:
        // A single segment cannot lose a vertex, since nothing would be left to draw.
        return GetSegmentCount() > 1 ? 1 : 0;
    case kSpline: {
        const CCurveSplineData* spline = GetSplineData();
        return spline && spline->m_points.GetSize() > 2 ? 1 : 0;
    }
    case kRegion: {
        if (!GetRegionData())
            return 0;
        // This looks for one boundary with a segment to spare, not for the one a vertex index
        // falls in: an outline of 3 segments with a hole of 5 still answers 1. RemoveRegionVertex
        // gets the actual index and validates the result.
        int most = GetSegmentCount();
        for (int i = 0; i < GetRegionBoundaryCount(); ++i) {
            CTLXCurve& hole = *GetRegionBoundary(i);
            most = std::max(most, hole.GetSegmentCount(hole.GetGeometry(1)));
        }
        return most > 3 ? 1 : 0;
    }
    default:
        return 0;
    }
}

int CTLXCurve::RemoveVertex(int index)
{
    if (!CanRemoveVertex())
        return 0;
    if (m_kind == kSpline) {
        // The index counts fit points here, and the point is taken from a copy of the list that
        // RebuildSplineFrom then turns into a new curve.
        CPointArray points(GetSplineData()->m_points);
        if (index < 0 || index >= points.GetSize())
            return 0;
        points.RemoveAt(index);
        if (!RebuildSplineFrom(points))
            return 0;
    } else if (m_kind == kRegion) {
        if (!EditRegionIfValid(*this, [index](CTLXCurve& r, bool validate) {
                return r.RemoveRegionVertex(index, validate);
            }))
            return 0;
    } else {
        std::vector<GK_VERTEX> vertices = GetPolylineVertices(m_geometry.get());
        if (index < 0 || index >= static_cast<int>(vertices.size()))
            return 0;
        vertices.erase(vertices.begin() + index);
        // A bulge belongs to the span that leaves its vertex. When the last vertex is erased, the
        // one before it becomes last and must not keep the arc that led to the erased one.
        vertices.back().bulge = 0.0;
        if (!SetPolylineVertices(m_geometry.get(), vertices))
            return 0;
    }
    // Reached only after a successful edit, so a refused removal keeps the hatch, caches and
    // grips.
    FreeHatchAndCaches();
    ClearGripPoints();
    MarkGeometryChanged();
    return 1;
}

int CTLXCurve::CanAddVertex() const
{
    return m_kind == kPolyline || m_kind == kSpline || m_kind == kRegion ? 1 : 0;
}

int CTLXCurve::AddVertexAtPoint(const CPoint2D& point)
{
    // NaN or infinite coordinates are refused before they can reach a projection or a vertex list.
    if (!CanAddVertex() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    int added = 0;
    if (m_kind == kSpline)
        added = AddSplinePoint(point);
    else if (m_kind == kRegion)
        added = AddRegionVertex(point);
    else
        added = AddPolylineVertex(point);
    if (added) {
        FreeHatchAndCaches();
        ClearGripPoints();
    }
    return added;
}

int CTLXCurve::AddPolylineVertex(const CPoint2D& point)
{
    int32_t span = 0;
    double param = 0.0;
    CPoint2D foot;
    const bool projected = ProjectPoint(span, param, point.x, point.y, &foot) != 0;
    if (projected && IsOnVertex(param))
        return 0;
    const bool closed = IsClosed();
    // A closed polyline has no free end to extend, so without a foot there is no place for the
    // vertex.
    if (closed && !projected)
        return 0;
    CPoint2D start, end;
    if (!GetEndPointRec(0, start) || !GetEndPointRec(1, end))
        return 0;
    // Without a foot the nearer end alone decides, and a tie goes to the end.
    const VertexPlace place =
        projected ? ChoosePlace(closed, point, foot, start, end)
                  : (Distance(point, end) <= Distance(point, start) ? VertexPlace::End
                                                                    : VertexPlace::Start);
    switch (place) {
    case VertexPlace::Span:
        // Mode 0 inserts behind the vertex that starts the span: span 2 puts the new vertex at
        // position 3. Modes 1 and -1 append and prepend, and ignore the index.
        return InsertVertex(point, span, 0);
    case VertexPlace::End:
        return InsertVertex(point, 0, 1);
    default:
        return InsertVertex(point, 0, -1);
    }
}

// Into the boundary (the outline on a tie) whose foot lies nearest; a foot
// on a vertex adds nothing.
int CTLXCurve::AddRegionVertex(const CPoint2D& point)
{
    if (!GetRegionData())
        return 0;
    int boundary = -1, span = 0;
    double best = 0.0, bestParam = 0.0;
    bool found = false;
    // Boundary -1 stands for the outline and 0 upwards for the holes, the same numbering that is
    // passed on to MoveRegionVertex.
    for (int k = -1; k < GetRegionBoundaryCount(); ++k) {
        GK_CURVE* record = k < 0 ? m_geometry.get() : GetRegionBoundary(k)->GetGeometry(1);
        int32_t s = 0;
        double param = 0.0;
        CPoint2D foot;
        if (!record || !ProjectPoint(s, param, point.x, point.y, &foot, record))
            continue;
        const double d = Distance(point, foot);
        if (!found || d < best) {
            found = true;
            best = d;
            boundary = k;
            span = s;
            bestParam = param;
        }
    }
    if (!found || IsOnVertex(bestParam))
        return 0;
    return EditRegionIfValid(*this, [&](CTLXCurve& r, bool validate) {
        return r.MoveRegionVertex(point.x, point.y, boundary, span, validate);
    });
}

// The new point goes between the fit points whose feet enclose its own,
// or before the start or after the end as for a polyline.
int CTLXCurve::AddSplinePoint(const CPoint2D& point)
{
    CCurveSplineData* spline = GetSplineData();
    GK_CURVE* record = m_geometry.get();
    if (!spline || !record)
        return 0;
    const GK_POINT p{point.x, point.y};
    GK_PARAM where{};
    GK_POINT f{};
    if (!gk_curve_project_point(record, &p, &where, &f))
        return 0;
    const CPoint2D foot(f.x, f.y);
    CPointArray points(spline->m_points);
    const int count = points.GetSize();
    // The value count means both "no later fit point found yet" and "append".
    int insertAt = count;
    for (int i = 0; i < count; ++i) {
        const CPoint2D& fit = *points.GetAt(i);
        // The loop runs through all fit points even once the place is known, because a foot on any
        // of them must refuse the point.
        if (std::fabs(fit.x - foot.x) + std::fabs(fit.y - foot.y) < m_tolerance)
            return 0;
        const GK_POINT q{fit.x, fit.y};
        GK_PARAM fitWhere{};
        // The first fit point with a larger parameter than the foot fixes the place. Fit points at
        // 0, 0.4 and 1 with the foot at 0.6 give index 2.
        if (insertAt == count && gk_curve_project_point(record, &q, &fitWhere, nullptr) &&
            fitWhere.t > where.t)
            insertAt = i;
    }
    const VertexPlace place =
        ChoosePlace(spline->m_closed != 0, point, foot, *points.GetAt(0), *points.GetAt(count - 1));
    // On a closed spline a foot ahead of the first fit point lies in the closing span, so the
    // point is appended behind the last one instead of becoming the new first.
    if (place == VertexPlace::Start)
        insertAt = 0;
    else if (place == VertexPlace::End || (insertAt == 0 && spline->m_closed))
        insertAt = count;
    points.InsertAt(insertAt, point);
    return RebuildSplineFrom(points);
}

int CTLXCurve::RebuildSplineFrom(const CPointArray& points)
{
    // The closed flag and tangents are copied before the setters run, so the new curve is built
    // the same way as the old one. Closed is tested first and wins over fitted tangents.
    const CCurveSplineData old(*GetSplineData());
    FreeApproximation();
    if (old.m_closed)
        return SetSplineInterpolated(&points);
    if (old.m_fitWithTangents)
        return SetSplineFit(&points, old.m_startTangentX, old.m_startTangentY, old.m_endTangentX,
                            old.m_endTangentY);
    return SetSpline(&points);
}
