#include "drawing/interact/PathGripDrag.h"

#include "drawing/interact/GripDrag.h"
#include "drawing/interact/GripSnapshot.h"

#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"

#include <cmath>
#include <vector>

namespace {

double Manhattan(const CPoint2D& a, const CPoint2D& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

// --- Polyline vertices with the bulge of the span each starts -------------

struct Vertices
{
    std::vector<CPoint2D> points;
    std::vector<double> bulges;  // bulges[i]: the span from point i to point i + 1
    int SpanCount() const { return static_cast<int>(points.size()) - 1; }
    bool IsArc(int span) const { return std::fabs(bulges[span]) > 0.0; }
};

bool ReadVertices(CTLXCurve& owner, GK_CURVE* record, Vertices& out)
{
    CLineArcArray spans;
    const int count = owner.GetSegmentList(spans, false, record);
    if (count < 1)
        return false;
    out.points.assign(1, CPoint2D(spans.GetAt(0)->m_startX, spans.GetAt(0)->m_startY));
    out.bulges.clear();
    for (int i = 0; i < count; ++i) {
        const CLineArc& span = *spans.GetAt(i);
        out.points.emplace_back(span.m_endX, span.m_endY);
        out.bulges.push_back(span.IsArc() ? std::tan(span.m_sweep / 4.0) : 0.0);
    }
    out.bulges.push_back(0.0);
    return true;
}

void WriteVertices(CTLXCurve& target, const Vertices& v)
{
    target.BeginPolyline(v.points[0].x, v.points[0].y);
    for (int i = 0; i < v.SpanCount(); ++i)
        target.AppendVertexBulge(v.points[i + 1].x, v.points[i + 1].y, v.bulges[i]);
}

// The middle of the arc (or straight) span from a to b with the bulge: the
// sagitta bulge x half the chord, to the right of the chord for a positive
// (counter-clockwise) bulge.
CPoint2D SpanMiddle(const CPoint2D& a, const CPoint2D& b, double bulge)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double sagitta = bulge / 2.0;
    return CPoint2D((a.x + b.x) / 2.0 + sagitta * dy, (a.y + b.y) / 2.0 - sagitta * dx);
}

// The bulge of the arc from a through m to b; 0 when the three are in line.
double BulgeThrough(const CPoint2D& a, const CPoint2D& m, const CPoint2D& b)
{
    const double ux = a.x - m.x, uy = a.y - m.y;
    const double vx = b.x - m.x, vy = b.y - m.y;
    const double cross = ux * vy - uy * vx;
    if (ExactlyEqual(cross, 0.0))
        return 0.0;
    const double magnitude = (std::hypot(ux, uy) * std::hypot(vx, vy) + ux * vx + uy * vy) / std::fabs(cross);
    const double chordCross = (b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x);
    return chordCross < 0.0 ? magnitude : -magnitude;
}

// Vertex i moves to p; arc spans on either side stay arcs through their
// stored middle points, unless p would fall onto the span's other end.
void MoveVertex(Vertices& v, int i, const CPoint2D& p, double tolerance, CGripDragState* state)
{
    const bool arcBefore = i > 0 && v.IsArc(i - 1);
    const bool arcAfter = i < v.SpanCount() && v.IsArc(i);
    if (!arcBefore && !arcAfter) {
        v.points[i] = p;
        return;
    }
    const CPoint2D old = v.points[i];
    if (arcBefore) {
        const CPoint2D& start = v.points[i - 1];
        const CPoint2D middle = StoredMiddle(state, true, SpanMiddle(start, old, v.bulges[i - 1]));
        const CPoint2D end = Manhattan(p, start) < tolerance ? old : p;
        v.bulges[i - 1] = BulgeThrough(start, middle, end);
        v.points[i] = end;
    }
    if (arcAfter) {
        const CPoint2D& end = v.points[i + 1];
        const CPoint2D middle = StoredMiddle(state, false, SpanMiddle(old, end, v.bulges[i]));
        const CPoint2D start = Manhattan(p, end) < tolerance ? old : p;
        v.bulges[i] = BulgeThrough(start, middle, end);
        v.points[i] = start;
    }
}

// The span's middle handle moved by d: a straight span moves both its
// vertices (neighbouring arcs keep their middle points), an arc span bends
// through the moved middle. False when the span does not react: long
// polylines only bend their arcs.
bool MoveSpanMiddle(Vertices& v, int span, const CPoint2D& d, int threshold, double tolerance,
                    CGripDragState* state)
{
    const int spans = v.SpanCount();
    if (span < 0 || span >= spans)
        return false;
    if (v.IsArc(span)) {
        const CPoint2D& a = v.points[span];
        const CPoint2D& b = v.points[span + 1];
        const CPoint2D old = SpanMiddle(a, b, v.bulges[span]);
        const CPoint2D middle(old.x + d.x, old.y + d.y);
        if (Manhattan(middle, a) >= tolerance && Manhattan(middle, b) >= tolerance)
            v.bulges[span] = BulgeThrough(a, middle, b);
        return true;
    }
    if (spans >= threshold)
        return false;
    const CPoint2D a(v.points[span].x + d.x, v.points[span].y + d.y);
    const CPoint2D b(v.points[span + 1].x + d.x, v.points[span + 1].y + d.y);
    if (span > 0 && v.IsArc(span - 1)) {
        const CPoint2D m = StoredMiddle(state, true, SpanMiddle(v.points[span - 1], v.points[span], v.bulges[span - 1]));
        v.bulges[span - 1] = BulgeThrough(v.points[span - 1], m, a);
    }
    if (span + 1 < spans && v.IsArc(span + 1)) {
        const CPoint2D m = StoredMiddle(state, false, SpanMiddle(v.points[span + 1], v.points[span + 2], v.bulges[span + 1]));
        v.bulges[span + 1] = BulgeThrough(b, m, v.points[span + 2]);
    }
    v.points[span] = a;
    v.points[span + 1] = b;
    return true;
}

// --- Regions ----------------------------------------------------------------

using BoundaryLookup = bool (CTLXCurve::*)(int, CTLXCurve::RegionBoundaryRef&);

// The boundary holding the region's running index, as the lookup finds it:
// which one (-1 the outline), the index within it and its vertices.
bool ReadBoundaryAt(CTLXCurve& region, int index, BoundaryLookup lookup, int& boundary, int& local, Vertices& v)
{
    CTLXCurve::RegionBoundaryRef where;
    if (!(region.*lookup)(index, where))
        return false;
    boundary = where.boundary;
    local = index - where.start;
    CTLXCurve* target = boundary < 0 ? &region : region.GetRegionBoundary(boundary);
    return ReadVertices(*target, target->GetGeometry(1), v);
}

// The edited boundary back into the region; a region that is no longer
// valid is put back.
void StoreBoundary(CTLXCurve& region, int boundary, const Vertices& v, const CGripFeedback& feedback,
                   CGripSnapshot& snapshot)
{
    CTLXCurve rebuilt(-1, region.GetTolerance());
    WriteVertices(rebuilt, v);
    if (boundary < 0)
        region.SetGeometry(rebuilt.GetGeometry(1), true, CTLXCurve::kRegion);
    else
        region.GetRegionBoundary(boundary)->SetPolylineGeometry(rebuilt.GetGeometry(1), false);
    region.UpdateGeometryBox();
    if (!region.ValidateRegion())
        snapshot.Restore(feedback);
}

// A text along a path laid again, with its own content, style and height,
// along the edited path.
void RelayPathText(CTLXCurve& entity, CTLXCurve& before, const Vertices& v)
{
    const auto* text = before.GetKindDataAs<CCurveTextData>();
    if (!text)
        return;
    CTLXCurve path(-1, entity.GetTolerance());
    WriteVertices(path, v);
    entity.SetText14(text->m_text.c_str(), text->m_style.m_height, text->m_alignment, text->m_style, path);
}

// The edited vertices become the polyline or the path of the text; an edit
// that loses a span (when spans is not negative) puts the entity back.
void StorePath(CTLXCurve& entity, const Vertices& v, int spans, const CGripFeedback& feedback,
               CGripSnapshot& snapshot)
{
    if (spans >= 0) {
        CTLXCurve rebuilt(-1, entity.GetTolerance());
        WriteVertices(rebuilt, v);
        if (rebuilt.GetSegmentCount(rebuilt.GetGeometry(1)) < spans) {
            snapshot.Restore(feedback);
            return;
        }
    }
    if (entity.GetKind() == CTLXCurve::kTextPath)
        RelayPathText(entity, snapshot.Before(), v);
    else
        WriteVertices(entity, v);
    snapshot.KeepFlags();
}

} // namespace

CPoint2D StoredMiddle(CGripDragState* state, bool first, const CPoint2D& current)
{
    if (!state)
        return current;
    bool valid = false;
    CPoint2D* stored = first ? state->GetFirstSpanPoint(valid) : state->GetSecondSpanPoint(valid);
    if (!stored)
        return current;
    if (!valid) {
        *stored = current;
        first ? state->MarkFirstSpanPoint() : state->MarkSecondSpanPoint();
    }
    return *stored;
}

bool MovePathVertex(CTLXCurve& entity, int vertex, const CPoint2D& p, const CGripFeedback& feedback,
                    CGripSnapshot& snapshot)
{
    CTLXCurve& before = snapshot.Before();
    Vertices v;
    if (!ReadVertices(before, before.GetGeometry(1), v) || vertex > v.SpanCount())
        return false;
    MoveVertex(v, vertex, p, entity.GetTolerance(), feedback.state);
    StorePath(entity, v, -1, feedback, snapshot);
    return true;
}

void MoveRegionGrip(CTLXCurve& region, int grip, const CPoint2D& p, const CGripFeedback& feedback,
                    CGripSnapshot& snapshot)
{
    int boundary = 0, vertex = 0;
    Vertices v;
    if (!ReadBoundaryAt(region, grip, &CTLXCurve::LocateRegionVertex, boundary, vertex, v))
        return;
    MoveVertex(v, vertex, p, region.GetTolerance(), feedback.state);
    const int last = v.SpanCount();
    if (vertex == 0)
        v.points[last] = v.points[0];
    else if (vertex == last)
        v.points[0] = v.points[last];
    StoreBoundary(region, boundary, v, feedback, snapshot);
}

void MoveRegionSpan(CTLXCurve& region, int span, const CPoint2D& d, int threshold, const CGripFeedback& feedback,
                    CGripSnapshot& snapshot)
{
    int boundary = 0, local = 0;
    Vertices v;
    if (!ReadBoundaryAt(region, span, &CTLXCurve::GetRegionBoundaryInfo, boundary, local, v) ||
        !MoveSpanMiddle(v, local, d, threshold, region.GetTolerance(), feedback.state))
        return;
    const int last = v.SpanCount();
    v.points[local == 0 ? last : 0] = v.points[local == 0 ? 0 : last];
    StoreBoundary(region, boundary, v, feedback, snapshot);
}

void MovePathSpan(CTLXCurve& entity, int span, const CPoint2D& d, int threshold, const CGripFeedback& feedback,
                  CGripSnapshot& snapshot)
{
    Vertices v;
    if (!ReadVertices(entity, entity.GetGeometry(1), v))
        return;
    const int spans = v.SpanCount();
    if (MoveSpanMiddle(v, span, d, threshold, entity.GetTolerance(), feedback.state))
        StorePath(entity, v, spans, feedback, snapshot);
}
