// Polyline repair in place: collinear straight spans merged, out-and-back
// spikes removed, arcs that meet lines at a tangent eased, coincident
// vertices dropped.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveRecordQueries.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/SegmentPolyline.h"

#include "core/NumericHelpers.h"
#include "core/Tolerances.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

double DistanceToLine(double ax, double ay, double bx, double by, double px, double py)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return std::hypot(px - ax, py - ay);
    return std::fabs((px - ax) * dy - (py - ay) * dx) / length;
}

bool Straight(const CLineArc& span)
{
    return !span.IsArc();
}

// A span as the merge reads it, straight from the record's vertices.
struct SpanEnds
{
    double startX, startY, endX, endY;
    bool straight;
};

// The record's spans; empty when it is not a polyline.
std::vector<SpanEnds> ReadSpanEnds(const GK_CURVE* record)
{
    std::vector<SpanEnds> spans;
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    const int32_t n = gk_pline_vertex_total(pline) - 1;
    spans.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int32_t j = 0; j < n; ++j) {
        const GK_ARC* span = gk_pline_span(pline, j);
        if (!span)
            break;
        spans.push_back({span->x0, span->y0, span->x1, span->y1, gk_arc_is_straight(span)});
    }
    return spans;
}

// Whether a vertex lies within the tolerance of the line through the
// origin along (dx, dy), told from its cross product with (dx, dy) by
// squares alone: the margin lies far above their rounding, so "within" is
// what dividing by the length would give. False when in doubt, and for
// squares too small for rounding to stay relative or too large to hold.
class NearLine
{
public:
    NearLine(double dx, double dy, double tolerance)
    {
        constexpr double kMargin = 1e-12;
        constexpr double kSmallest = 1e-280;
        const double squaredLength = dx * dx + dy * dy;
        const double squaredTolerance = tolerance * tolerance;
        if (tolerance > 0.0 && squaredLength >= kSmallest && squaredTolerance >= kSmallest)
            m_bound = squaredTolerance * squaredLength * (1.0 - kMargin);
        if (!(m_bound >= kSmallest && m_bound < HUGE_VAL))
            m_bound = -1.0;
    }

    bool Within(double cross) const { return cross * cross <= m_bound; }

private:
    double m_bound = -1.0;
};

// The last span of the straight run from m, spans shorter than 1e-7 passed
// over; m itself when nothing follows on the line.
int CollinearRunEnd(const std::vector<SpanEnds>& spans, int m, double tolerance)
{
    const SpanEnds& first = spans[static_cast<size_t>(m)];
    int end = m;
    for (int i = m + 1; i < static_cast<int>(spans.size()); ++i) {
        const SpanEnds& span = spans[static_cast<size_t>(i)];
        if (!span.straight)
            break;
        if (IsShorterThan(span.endX - span.startX, span.endY - span.startY, kLengthTolMm))
            continue;
        const double dx = span.endX - first.startX;
        const double dy = span.endY - first.startY;
        const NearLine near(dx, dy, tolerance);
        // Measured only for a vertex the squares leave in doubt.
        double length = -1.0;
        for (int j = m; j < i; ++j) {
            const SpanEnds& inner = spans[static_cast<size_t>(j)];
            const double px = inner.endX - first.startX;
            const double py = inner.endY - first.startY;
            const double cross = px * dy - py * dx;
            if (near.Within(cross))
                continue;
            if (length < 0.0)
                length = std::hypot(dx, dy);
            const double distance = length > 0.0 ? std::fabs(cross) / length : std::hypot(px, py);
            if (distance > tolerance)
                return end;
        }
        end = i;
    }
    return end;
}

// Across the closure: the first span may start where the last one did.
void MergeAcrossClosure(CLineArcArray& spans, double tolerance)
{
    const int n = spans.GetSize();
    if (n < 3)
        return;
    CLineArc& first = *spans.GetAt(0);
    const CLineArc& last = *spans.GetAt(n - 1);
    const bool closed = std::fabs(first.m_startX - last.m_endX) < kLengthTolMm &&
                        std::fabs(first.m_startY - last.m_endY) < kLengthTolMm;
    if (!closed || !Straight(first) || !Straight(last))
        return;
    if (DistanceToLine(last.m_startX, last.m_startY, first.m_endX, first.m_endY, first.m_startX,
                       first.m_startY) >= tolerance)
        return;
    first.m_startX = last.m_startX;
    first.m_startY = last.m_startY;
    spans.RemoveAndDelete(n - 1);
}

// Gives the record the content of the rebuilt curve's; true when it had one.
bool TakeRebuilt(GK_CURVE* record, CTLXCurve& rebuilt)
{
    GK_CURVE* fresh = rebuilt.GetGeometry(1);
    if (!fresh)
        return false;
    std::swap(record->data, fresh->data);
    std::swap(record->box, fresh->box);
    std::swap(record->start, fresh->start);
    std::swap(record->end, fresh->end);
    return true;
}

// Replaces the record's content by the spans; true when done.
bool RebuildRecord(GK_CURVE* record, const CLineArcArray& spans)
{
    CTLXCurve rebuilt(-1);
    return RebuildPolylineFromSegments(rebuilt, spans) && TakeRebuilt(record, rebuilt);
}

// Replaces the record's content by the straight polyline through the
// vertices, built as vertex by vertex appending builds it.
bool RebuildStraightRecord(GK_CURVE* record, const std::vector<GK_POINT>& vertices)
{
    CTLXCurve rebuilt(-1);
    if (!rebuilt.CreatePolyline(vertices.front(), static_cast<int32_t>(vertices.size())))
        return false;
    GK_POINT last = vertices.front();
    for (size_t i = 1; i < vertices.size(); ++i) {
        const GK_POINT& p = vertices[i];
        if (std::fabs(p.x - last.x) + std::fabs(p.y - last.y) <= gk_get_tolerance())
            continue;
        rebuilt.AppendVertexFast(p.x, p.y);
        last = p;
    }
    rebuilt.UpdateGeometryBox();
    return TakeRebuilt(record, rebuilt);
}

// The merge of a record whose spans are all straight, taken from the
// vertices alone: the start, each run's end, and the closure merged as
// MergeAcrossClosure merges it.
bool MergeStraightRuns(GK_CURVE* record, const std::vector<SpanEnds>& spans,
                       const std::vector<std::pair<int, int>>& runs, double tolerance)
{
    GK_POINT start{};
    if (!GetCurveStartPoint(record, start))
        return false;
    std::vector<GK_POINT> vertices;
    vertices.reserve(runs.size() + 1);
    vertices.push_back(start);
    for (const auto& run : runs) {
        const SpanEnds& end = spans[static_cast<size_t>(run.second)];
        vertices.push_back(GK_POINT{end.endX, end.endY});
    }
    const size_t n = runs.size();
    if (n >= 3) {
        GK_POINT& first = vertices.front();
        const GK_POINT& lastStart = vertices[n - 1];
        const bool closed = std::fabs(first.x - vertices[n].x) < kLengthTolMm &&
                            std::fabs(first.y - vertices[n].y) < kLengthTolMm;
        if (closed && DistanceToLine(lastStart.x, lastStart.y, vertices[1].x, vertices[1].y, first.x,
                                     first.y) < tolerance) {
            first = lastStart;
            vertices.pop_back();
        }
    }
    return RebuildStraightRecord(record, vertices);
}

bool MergeCollinearInRecord(CTLXCurve& owner, GK_CURVE* record, double tolerance)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data)
        return false;
    const std::vector<SpanEnds> spans = ReadSpanEnds(record);
    const int before = static_cast<int>(spans.size());
    if (before <= 3)
        return false;
    // Runs first, so that a polyline with nothing to merge costs no segments.
    std::vector<std::pair<int, int>> runs;
    runs.reserve(static_cast<size_t>(before));
    for (int m = 0; m < before;) {
        const int end = spans[static_cast<size_t>(m)].straight ? CollinearRunEnd(spans, m, tolerance) : m;
        runs.emplace_back(m, end);
        m = end + 1;
    }
    if (static_cast<int>(runs.size()) == before)
        return false;
    if (std::all_of(spans.begin(), spans.end(), [](const SpanEnds& span) { return span.straight; }))
        return MergeStraightRuns(record, spans, runs, tolerance);
    CLineArcArray merged;
    for (const auto& [m, end] : runs) {
        CLineArc span;
        if (!owner.GetSegment(span, m, true, record))
            return false;
        span.m_endX = spans[static_cast<size_t>(end)].endX;
        span.m_endY = spans[static_cast<size_t>(end)].endY;
        merged.Add(span);
    }
    MergeAcrossClosure(merged, tolerance);
    return RebuildRecord(record, merged);
}

// Two straight spans, one after the other, going out and back.
bool IsSpike(bool outStraight, double startX, double startY, bool backStraight, double endX, double endY,
             double tolerance)
{
    return outStraight && backStraight && IsShorterThan(endX - startX, endY - startY, tolerance);
}

// True unless no span and the next one (the last and the first) make a
// spike, read straight from the record's spans as its segments give them,
// so that a polyline without a spike costs no segments; true also when a
// span cannot be read.
bool MayHoldSpike(const GK_CURVE* record, double tolerance)
{
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    const int32_t n = gk_pline_vertex_count(record) - 1;
    GK_POINT start{};
    if (!GetCurveStartPoint(record, start))
        return true;
    std::vector<const GK_ARC*> spans(static_cast<size_t>(std::max(n, 0)));
    for (int32_t i = 0; i < n; ++i) {
        spans[static_cast<size_t>(i)] = gk_pline_span(pline, i);
        if (!spans[static_cast<size_t>(i)])
            return true;
    }
    for (int32_t i = 0; i < n; ++i) {
        const GK_ARC& out = *spans[static_cast<size_t>(i)];
        const GK_ARC& back = *spans[static_cast<size_t>(i + 1 < n ? i + 1 : 0)];
        if (i > 0)
            start = GK_POINT{spans[static_cast<size_t>(i - 1)]->x1, spans[static_cast<size_t>(i - 1)]->y1};
        if (IsSpike(gk_arc_is_straight(&out), start.x, start.y, gk_arc_is_straight(&back), back.x1, back.y1,
                    tolerance))
            return true;
    }
    return false;
}

bool RemoveSpikesInRecord(CTLXCurve& owner, GK_CURVE* record, double tolerance)
{
    CLineArcArray spans;
    if (!record || record->tag != GK_TAG_PLINE || gk_pline_vertex_count(record) <= 4 ||
        !MayHoldSpike(record, tolerance) || owner.GetSegmentList(spans, false, record) <= 3)
        return false;
    const int before = spans.GetSize();
    for (int i = 0; i < spans.GetSize() && spans.GetSize() >= 2;) {
        const int b = i + 1 < spans.GetSize() ? i + 1 : 0;
        const CLineArc& out = *spans.GetAt(i);
        const CLineArc& back = *spans.GetAt(b);
        if (IsSpike(Straight(out), out.m_startX, out.m_startY, Straight(back), back.m_endX, back.m_endY,
                    tolerance)) {
            spans.RemoveAndDelete(std::max(i, b));
            spans.RemoveAndDelete(std::min(i, b));
            i = std::max(i - 2, 0);
            continue;
        }
        ++i;
    }
    return spans.GetSize() < before && RebuildRecord(record, spans);
}

double SpanBulge(const GK_CURVE* record, int span)
{
    double bulge = 0.0;
    gk_pline_span_points(static_cast<const GK_PLINE*>(record->data), span, nullptr, nullptr,
                         &bulge);
    return bulge;
}

// The length the easing measures a bulge against: the record's first span,
// or the mean side of its box when that span cannot be read.
double EasingLength(CTLXCurve& owner, GK_CURVE* record)
{
    CLineArc first;
    if (owner.GetSegment(first, 0, false, record))
        return first.GetLength();
    gk_curve_update_box(record);
    return (record->box.xmax - record->box.xmin + record->box.ymax - record->box.ymin) / 2.0;
}

// Runs the record operation on a region's outline and every hole.
template <typename Operation>
int OnRegionBoundaries(CTLXCurve& region, Operation operation)
{
    if (region.GetKind() != CTLXCurve::kRegion)
        return 0;
    bool changed = operation(region, region.GetGeometry(1));
    if (auto* data = region.GetKindDataAs<CRegionData>())
        for (int i = 0; i < data->GetBoundaryCount(); ++i)
            if (CTLXCurve* boundary = data->GetBoundary(i))
                if (operation(*boundary, boundary->GetGeometry(1))) {
                    boundary->InvalidateCaches();
                    changed = true;
                }
    if (changed)
        region.InvalidateCaches();
    return changed ? 1 : 0;
}

} // namespace

int CTLXCurve::MergeCollinearSpans(double tolerance)
{
    if (!MergeCollinearInRecord(*this, m_geometry.get(), tolerance))
        return 0;
    InvalidateCaches();
    return 1;
}

int CTLXCurve::MergeCollinearSpansInRegion(double tolerance)
{
    return OnRegionBoundaries(*this, [tolerance](CTLXCurve& owner, GK_CURVE* record) {
        return MergeCollinearInRecord(owner, record, tolerance);
    });
}

int CTLXCurve::RemoveSpikes(double tolerance)
{
    if (!RemoveSpikesInRecord(*this, m_geometry.get(), tolerance))
        return 0;
    InvalidateCaches();
    return 1;
}

int CTLXCurve::RemoveSpikesInRegion(double tolerance)
{
    return OnRegionBoundaries(*this, [tolerance](CTLXCurve& owner, GK_CURVE* record) {
        return RemoveSpikesInRecord(owner, record, tolerance);
    });
}

int CTLXCurve::EaseTangentArcs(double angleTolerance, GK_CURVE* record)
{
    GK_CURVE* target = record ? record : m_geometry.get();
    if (!target || target->tag != GK_TAG_PLINE || gk_pline_vertex_count(target) <= 3)
        return 0;
    auto* pline = static_cast<GK_PLINE*>(target->data);
    const int spans = gk_pline_vertex_count(target) - 1;
    const double length = EasingLength(*this, target);
    bool changed = false;
    for (int j = 0; j < spans; ++j) {
        const double bulge = SpanBulge(target, j);
        if (std::fabs(bulge) <= kBulgeTol)
            continue;
        const int next = j + 1 < spans ? j + 1 : 0;
        const int previous = j > 0 ? j - 1 : spans - 1;
        if (std::fabs(SpanBulge(target, next)) > kBulgeTol &&
            std::fabs(SpanBulge(target, previous)) > kBulgeTol)
            continue;
        if (!IsSmoothJoint(target, j, angleTolerance) &&
            !IsSmoothJoint(target, j + 1, angleTolerance))
            continue;
        // Never more than 1 %: the joint becomes a slight corner.
        const double factor = std::max(1.0 - m_tolerance / std::fabs(length * bulge), 0.99);
        if (gk_pline_set_span_bulge(pline, j, bulge * factor))
            changed = true;
    }
    if (!changed)
        return 0;
    gk_curve_update_box(target);
    if (target == m_geometry.get())
        InvalidateCaches();
    return 1;
}

int CTLXCurve::CollapseToPoint()
{
    if (m_kind != kPolyline || !m_geometry || !RemoveDuplicateVertices(m_geometry.get()))
        return 0;
    InvalidateCaches();
    if (gk_pline_vertex_count(m_geometry.get()) == 1) {
        GK_POINT p{};
        gk_curve_start_point(m_geometry.get(), &p);
        PointRecord point;
        point.x = p.x;
        point.y = p.y;
        point.size = 5.0;
        SetPoint(point);
    }
    return 1;
}
