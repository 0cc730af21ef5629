// Closing open outlines, fixing their closing arc, and turning entities
// into polylines of straight or mixed spans.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PolylineVertices.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

bool IsOutlineKind(int kind)
{
    return kind == CTLXCurve::kPolyline || kind == CTLXCurve::kRegion;
}

// The chords of a flattened arc span, or its end alone.
void AppendFlattenedArc(CTLXCurve& target, const CLineArc& span, double chordTolerance)
{
    // The span goes through a temporary entity so that the flattener gets a curve record to work
    // on. Only chord ends are appended, since the target already holds the start of the arc.
    CTLXCurve arc(-1);
    arc.SetArcRecordFromSegment(span);
    GkCurvePtr flat(FlattenCurveToPolyline(arc.GetGeometry(1), chordTolerance));
    const int32_t spans = flat ? gk_pline_vertex_count(flat.get()) - 1 : 0;
    // Without usable chords the arc becomes one step to its end, which keeps the outline connected
    // to the next span.
    if (spans < 1) {
        target.AppendVertex(span.m_endX, span.m_endY);
        return;
    }
    for (int32_t i = 0; i < spans; ++i) {
        GK_POINT end{};
        if (gk_pline_get_span(flat.get(), i, nullptr, nullptr, &end, nullptr, nullptr, nullptr,
                              nullptr))
            target.AppendVertex(end.x, end.y);
    }
}

} // namespace

// Closes the outline by adding a vertex on the start, so no existing vertex moves, unlike
// CloseByMovingEnd.
void CTLXCurve::ClosePolyline()
{
    GK_POINT start{};
    if (!IsOutlineKind(m_kind) || !m_geometry || IsClosed() ||
        !gk_curve_start_point(m_geometry.get(), &start))
        return;
    AppendVertex(start.x, start.y);
}

void CTLXCurve::CloseByMovingEnd(int moveLast)
{
    if (!IsOutlineKind(m_kind) || !m_geometry || IsClosed())
        return;
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(m_geometry.get());
    if (vertices.size() < 2)
        return;
    // A non-zero moveLast puts the last vertex onto the first, zero the first onto the last. Only
    // x and y are copied, so the moved vertex keeps its bulge.
    GK_VERTEX& moved = moveLast ? vertices.back() : vertices.front();
    const GK_VERTEX& onto = moveLast ? vertices.front() : vertices.back();
    moved.x = onto.x;
    moved.y = onto.y;
    if (SetPolylineVertices(m_geometry.get(), vertices))
        MarkGeometryChanged();
}

void CTLXCurve::SnapClosingVertex()
{
    if (IsOutlineKind(m_kind) && m_geometry && IsClosed() && SnapPolylineEnd(m_geometry.get()))
        MarkGeometryChanged();
}

void CTLXCurve::FixClosingArc()
{
    if (m_kind != kPolyline || !m_geometry || !IsClosed())
        return;
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(m_geometry.get());
    if (vertices.size() < 2)
        return;
    // The closing span starts at the second-last vertex, and a bulge is the tangent of a quarter
    // of the sweep. A bulge of 2 gives a sweep of about 4.43, which is over pi; less 2 pi and
    // divided by 4 that is about -0.46, so the new bulge is -0.5.
    double& bulge = vertices[vertices.size() - 2].bulge;
    const double sweep = 4.0 * std::atan(bulge);
    // The negated comparison also returns here for a NaN sweep.
    if (!(std::fabs(sweep) > kPi))
        return;
    // The other way round the same circle between the same points.
    bulge = std::tan((sweep > 0.0 ? sweep - 2.0 * kPi : sweep + 2.0 * kPi) / 4.0);
    if (SetPolylineVertices(m_geometry.get(), vertices))
        MarkGeometryChanged();
}

// Returns 1 if the entity is a polyline afterwards, including when it was one already. Each return
// of 0 comes before any geometry is freed.
int CTLXCurve::ConvertToPolyline()
{
    switch (m_kind) {
    case kPolyline:
        return 1;
    case kConstructionLine:
    case kRay:
    case kPoint:
        return 0;
    case kLine: {
        CPoint2D start, end;
        if (!GetEndPointRec(0, start) || !GetEndPointRec(1, end))
            return 0;
        FreeGeometry();
        m_kindData.reset();
        AppendVertex(start.x, start.y);
        AppendVertex(end.x, end.y);
        m_kind = kPolyline;
        return 1;
    }
    default:
        break;
    }
    const GK_CURVE* record = GetGeometry(0);
    if (!record || record->tag != GK_TAG_PLINE)
        return 0;
    // The record is borrowed from the entity, so it is copied before FreeGeometry can take it
    // away.
    GkCurvePtr copy = CopyCurveRecord(record);
    if (!copy)
        return 0;
    FreeGeometry();
    m_kindData.reset();
    SetGeometry(copy.release(), false, kPolyline);
    return 1;
}

int CTLXCurve::FlattenArcSpans(double chordTolerance)
{
    CLineArcArray spans;
    if (!m_geometry || m_geometry->tag != GK_TAG_PLINE ||
        GetSegmentList(spans, false, m_geometry.get()) < 1)
        return 0;
    // The outline is rebuilt from the span list, which was filled before the geometry is freed. An
    // entity with no spans has already returned, so the first item exists.
    const CLineArc& first = *spans.GetAt(0);
    FreeGeometry();
    AppendVertex(first.m_startX, first.m_startY);
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& span = *spans.GetAt(i);
        if (span.IsArc())
            AppendFlattenedArc(*this, span, chordTolerance);
        else
            AppendVertex(span.m_endX, span.m_endY);
    }
    return 1;
}

void CTLXCurve::ArcToPolylineKind()
{
    if (m_kind != kArc || !m_geometry)
        return;
    // If no polyline can be made, the entity stays an arc; the kind changes only once a polyline
    // record is in place.
    if (m_geometry->tag != GK_TAG_PLINE) {
        GK_CURVE* polyline = NewPolylineFromCurve(m_geometry.get());
        if (!polyline)
            return;
        m_geometry.reset(polyline);
    }
    m_kind = kPolyline;
    MarkGeometryChanged();
}
