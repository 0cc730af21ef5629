#include "wing/model/WingRegions.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The region offset grows a counter-clockwise outline for positive distances.
constexpr double kInwards = -1.0;
// Turns smaller than this (radians) join their spans without an arc.
constexpr double kStraightTurn = 1e-9;

struct Direction
{
    double x, y;
};

Direction StartTangent(const CLineArc& span)
{
    if (!span.IsArc()) {
        const double length = std::hypot(span.m_endX - span.m_startX, span.m_endY - span.m_startY);
        return {(span.m_endX - span.m_startX) / length, (span.m_endY - span.m_startY) / length};
    }
    const double turn = span.m_sweep < 0.0 ? -1.0 : 1.0;
    return {-turn * std::sin(span.m_startAngle), turn * std::cos(span.m_startAngle)};
}

Direction EndTangent(const CLineArc& span)
{
    if (!span.IsArc())
        return StartTangent(span);
    const double turn = span.m_sweep < 0.0 ? -1.0 : 1.0;
    const double end = span.m_startAngle + span.m_sweep;
    return {-turn * std::sin(end), turn * std::cos(end)};
}

// The region's outline as spans with the turn at the end of each, when the
// outline is convex and turns once round; false otherwise (holes included).
bool ConvexOutline(CTLXCurve& region, std::vector<CLineArc>& spans, std::vector<double>& turns,
                   double& orientation)
{
    if (region.GetKind() != CTLXCurve::kRegion || region.GetRegionBoundaryCount() != 0)
        return false;
    CLineArcArray segments;
    if (region.GetSegmentList(segments, false, region.GetGeometry(1)) < 2)
        return false;
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CLineArc& span = *segments.GetAt(i);
        if (span.GetLength() > 0.0)
            spans.push_back(span);
    }
    const size_t n = spans.size();
    if (n < 2)
        return false;
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Direction a = EndTangent(spans[i]);
        const Direction b = StartTangent(spans[(i + 1) % n]);
        turns.push_back(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
        total += turns.back() + (spans[i].IsArc() ? spans[i].m_sweep : 0.0);
    }
    orientation = total < 0.0 ? -1.0 : 1.0;
    if (std::fabs(std::fabs(total) - 2.0 * std::numbers::pi) > 1e-6)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (orientation * turns[i] < -kStraightTurn)
            return false;
        if (spans[i].IsArc() && orientation * spans[i].m_sweep <= 0.0)
            return false;
    }
    return true;
}

// Where the point on the span moves when the outline grows by the distance.
CPoint2D Grown(const CLineArc& span, double x, double y, const Direction& tangent, double orientation,
               double distance)
{
    if (span.IsArc()) {
        const double scale = (span.m_radius + distance) / span.m_radius;
        return {span.m_centreX + scale * (x - span.m_centreX), span.m_centreY + scale * (y - span.m_centreY)};
    }
    return {x + orientation * distance * tangent.y, y - orientation * distance * tangent.x};
}

} // namespace

bool AppendGrownConvex(CTLXCurve& region, double distance, CTLXCurves& target)
{
    std::vector<CLineArc> spans;
    std::vector<double> turns;
    double orientation = 1.0;
    if (!ConvexOutline(region, spans, turns, orientation))
        return false;
    CTLXCurve outline(-1, region.GetTolerance());
    const size_t n = spans.size();
    for (size_t i = 0; i < n; ++i) {
        const CLineArc& span = spans[i];
        const CPoint2D start =
            Grown(span, span.m_startX, span.m_startY, StartTangent(span), orientation, distance);
        const CPoint2D end = Grown(span, span.m_endX, span.m_endY, EndTangent(span), orientation, distance);
        if (i == 0)
            outline.BeginPolyline(start.x, start.y);
        outline.AppendVertexBulge(end.x, end.y, span.IsArc() ? std::tan(span.m_sweep / 4.0) : 0.0);
        if (std::fabs(turns[i]) > kStraightTurn) {
            const CLineArc& next = spans[(i + 1) % n];
            const CPoint2D joined =
                Grown(next, next.m_startX, next.m_startY, StartTangent(next), orientation, distance);
            outline.AppendVertexBulge(joined.x, joined.y, std::tan(turns[i] / 4.0));
        }
    }
    outline.ClosePolyline();
    CTLXCurve& grown = *target.AddNew();
    if (!grown.MakeRegionFromCurve(outline)) {
        target.RemoveLast();
        return false;
    }
    grown.SetLayer(region.GetLayer());
    grown.SetColor(region.GetColor());
    grown.SetFillColor(region.GetFillColor());
    grown.SetFillTransparency(region.GetFillTransparency());
    return true;
}

bool AppendRegionOf(CTLXCurve& source, CTLXCurves& target)
{
    if (target.AddNew()->MakeRegionFromCurve(source))
        return true;
    target.RemoveLast();
    return false;
}

bool AppendInset(CTLXCurve& entity, double distance, CTLXCurves& target)
{
    if (entity.GetKind() == CTLXCurve::kRegion)
        return entity.OffsetRegionInto(target, kInwards * distance, 0) != 0;
    if (!entity.IsClosed())
        return false;
    CTLXCurve region(-1, entity.GetTolerance());
    if (!region.MakeRegionFromCurve(entity))
        return false;
    region.OrientRegionBoundaries();
    return region.OffsetRegionInto(target, kInwards * distance, 0) != 0;
}

bool AppendOutset(CTLXCurve& region, double distance, CTLXCurves& target)
{
    return (distance > 0.0 && AppendGrownConvex(region, distance, target)) ||
           AppendInset(region, -distance, target);
}

void AppendInsets(CTLXCurves& list, double distance, CTLXCurves& target)
{
    list.RecalcExtents(false);
    for (int i = 0; i < list.GetCount(); ++i)
        AppendInset(*list.GetItem(i), distance, target);
}

CTLXCurve* LargestRegion(const CTLXCurves& regions)
{
    CTLXCurve* largest = nullptr;
    double largestArea = -1.0;
    for (int i = 0; i < regions.GetCount(); ++i) {
        CTLXCurve* region = regions.GetItem(i);
        const double area = std::fabs(region->GetArea());
        if (area > largestArea) {
            largest = region;
            largestArea = area;
        }
    }
    return largest;
}
