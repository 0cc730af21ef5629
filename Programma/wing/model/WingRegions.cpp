#include "wing/model/WingRegions.h"

#include "drawing/entities/LineArc.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The region offset grows a counter-clockwise outline for positive distances.
constexpr double kInwards = -1.0;
// Turns smaller than this (radians) join their spans without an arc.
constexpr double kStraightTurn = 1e-9;
// Turns up to this (radians) join the insets of their spans at the moved
// point: their crossing is too flat to find, and lies within the distance
// times this of that point.
constexpr double kTangentTurn = 1e-7;
// An inset span shorter than this (mm) has vanished.
constexpr double kLeastSpanMm = 1e-6;
// Shrinking lets corners turn back by up to this (radians): the insets of
// their spans then meet beyond the exact offset's arc, at most the distance
// times 1.2e-4 inside it.
constexpr double kFlatReflexTurn = 0.03;
// The most an outline being shrunk may turn back in all (radians), corners
// and hollow arcs together, so that its inset cannot cross itself.
constexpr double kMostReflex = std::numbers::pi / 4.0;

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

// +1 where the arc bulges out of the region, -1 where it is hollow.
double Bulging(const CLineArc& span, double orientation)
{
    return orientation * span.m_sweep < 0.0 ? -1.0 : 1.0;
}

// The region's outline as spans with the turn at the end of each, when the
// outline is convex and turns once round; false otherwise (holes included).
// Nearly convex passes too: corners turning back by up to reflexTurn, and
// hollow arcs when asked for.
bool ConvexOutline(CTLXCurve& region, std::vector<CLineArc>& spans, std::vector<double>& turns,
                   double& orientation, double reflexTurn, bool hollowArcs)
{
    if (region.GetKind() != CTLXCurve::kRegion || region.GetRegionBoundaryCount() != 0)
        return false;
    const GK_CURVE* outline = region.GetGeometry(1);
    const int count = region.GetSegmentCount(outline);
    if (count < 2)
        return false;
    spans.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CLineArc span;
        if (region.GetSegment(span, i, false, outline) && span.GetLength() > 0.0)
            spans.push_back(span);
    }
    const size_t n = spans.size();
    if (n < 2)
        return false;
    // Corners turning back beyond the allowance both ways: not convex,
    // whichever way the outline runs.
    const double reflexLimit = kStraightTurn + reflexTurn;
    bool backLeft = false, backRight = false;
    double total = 0.0;
    turns.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Direction a = EndTangent(spans[i]);
        const Direction b = StartTangent(spans[(i + 1) % n]);
        const double turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
        backLeft = backLeft || turn < -reflexLimit;
        backRight = backRight || turn > reflexLimit;
        if (backLeft && backRight)
            return false;
        turns.push_back(turn);
        total += turn + (spans[i].IsArc() ? spans[i].m_sweep : 0.0);
    }
    orientation = total < 0.0 ? -1.0 : 1.0;
    if (std::fabs(std::fabs(total) - 2.0 * std::numbers::pi) > 1e-6)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (orientation * turns[i] < -kStraightTurn - reflexTurn)
            return false;
        if (spans[i].IsArc() && Bulging(spans[i], orientation) < 0.0 && !hollowArcs)
            return false;
    }
    return true;
}

// The turn from span a to span b, summed over the corners and the arcs of
// the spans between them.
double JoinTurn(const std::vector<CLineArc>& spans, const std::vector<double>& turns, size_t a, size_t b)
{
    const size_t n = spans.size();
    double turn = 0.0;
    for (size_t k = a;; k = (k + 1) % n) {
        turn += turns[k];
        if ((k + 1) % n == b)
            return turn;
        turn += spans[(k + 1) % n].IsArc() ? spans[(k + 1) % n].m_sweep : 0.0;
    }
}

// Where the point on the span moves when the outline grows by the distance.
CPoint2D Grown(const CLineArc& span, double x, double y, const Direction& tangent, double orientation,
               double distance)
{
    if (span.IsArc()) {
        const double scale = (span.m_radius + Bulging(span, orientation) * distance) / span.m_radius;
        return {span.m_centreX + scale * (x - span.m_centreX), span.m_centreY + scale * (y - span.m_centreY)};
    }
    return {x + orientation * distance * tangent.y, y - orientation * distance * tangent.x};
}

// The inset of a span: its line moved in, or its circle's radius reduced
// about the same centre.
struct InsetSpan
{
    bool arc;
    CPoint2D point;  // a point of the line, or the centre
    Direction along; // the line's direction
    double radius;
};

InsetSpan Inset(const CLineArc& span, double orientation, double distance)
{
    if (span.IsArc())
        return {true, {span.m_centreX, span.m_centreY}, {0.0, 0.0},
                span.m_radius - Bulging(span, orientation) * distance};
    const Direction along = StartTangent(span);
    return {false, Grown(span, span.m_startX, span.m_startY, along, orientation, -distance), along, 0.0};
}

double DistanceSquared(const CPoint2D& a, const CPoint2D& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Of the two points base +- half * across, the one nearer the guess.
CPoint2D NearerOfPair(const CPoint2D& base, const Direction& across, double half, const CPoint2D& guess)
{
    const CPoint2D plus{base.x + half * across.x, base.y + half * across.y};
    const CPoint2D minus{base.x - half * across.x, base.y - half * across.y};
    return DistanceSquared(plus, guess) <= DistanceSquared(minus, guess) ? plus : minus;
}

// Where a line and a circle cross, the crossing nearer the guess; a
// near-tangent pair gives its touching point.
CPoint2D CrossLineCircle(const InsetSpan& line, const InsetSpan& circle, const CPoint2D& guess)
{
    const double wx = line.point.x - circle.point.x, wy = line.point.y - circle.point.y;
    const double b = wx * line.along.x + wy * line.along.y;
    const double square = b * b - (wx * wx + wy * wy - circle.radius * circle.radius);
    const CPoint2D foot{line.point.x - b * line.along.x, line.point.y - b * line.along.y};
    return NearerOfPair(foot, line.along, std::sqrt(std::max(0.0, square)), guess);
}

// Where two circles cross, the crossing nearer the guess; false for
// concentric circles.
bool CrossCircles(const InsetSpan& a, const InsetSpan& b, const CPoint2D& guess, CPoint2D& crossing)
{
    const double dx = b.point.x - a.point.x, dy = b.point.y - a.point.y;
    const double apart = std::hypot(dx, dy);
    if (apart < kLeastSpanMm)
        return false;
    const Direction towards{dx / apart, dy / apart};
    const double along = (a.radius * a.radius - b.radius * b.radius + apart * apart) / (2.0 * apart);
    const CPoint2D base{a.point.x + along * towards.x, a.point.y + along * towards.y};
    const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    crossing = NearerOfPair(base, {-towards.y, towards.x}, half, guess);
    return true;
}

// Where two lines cross; false when they are parallel.
bool CrossLines(const InsetSpan& a, const InsetSpan& b, CPoint2D& crossing)
{
    const double across = a.along.x * b.along.y - a.along.y * b.along.x;
    if (std::fabs(across) < kTangentTurn)
        return false;
    const double s = ((b.point.x - a.point.x) * b.along.y - (b.point.y - a.point.y) * b.along.x) / across;
    crossing = {a.point.x + s * a.along.x, a.point.y + s * a.along.y};
    return true;
}

// The corner where the insets of a span and the next one kept meet (the
// turn between them summed over any spans dropped between); false when it
// cannot be found.
bool InsetCorner(const CLineArc& span, const CLineArc& next, bool adjacent, double turn, double orientation,
                 double distance, CPoint2D& corner)
{
    const Direction endTangent = EndTangent(span);
    const Direction startTangent = StartTangent(next);
    const CPoint2D from = Grown(span, span.m_endX, span.m_endY, endTangent, orientation, -distance);
    const CPoint2D to = Grown(next, next.m_startX, next.m_startY, startTangent, orientation, -distance);
    const CPoint2D guess{(from.x + to.x) / 2.0, (from.y + to.y) / 2.0};
    if (std::fabs(turn) <= kTangentTurn) {
        corner = guess;
        return true;
    }
    const InsetSpan a = Inset(span, orientation, distance);
    const InsetSpan b = Inset(next, orientation, distance);
    if (!a.arc && !b.arc && !adjacent)
        return CrossLines(a, b, corner);
    if (!a.arc && !b.arc) {
        // Along the bisector, as far as both lines lie the distance in.
        const double share = 1.0 + endTangent.x * startTangent.x + endTangent.y * startTangent.y;
        const double px = span.m_endX, py = span.m_endY;
        corner = {px + (from.x - px + to.x - px) / share, py + (from.y - py + to.y - py) / share};
        return true;
    }
    if (a.arc && b.arc)
        return CrossCircles(a, b, guess, corner);
    corner = a.arc ? CrossLineCircle(b, a, guess) : CrossLineCircle(a, b, guess);
    return true;
}

// The angle from the arc's start to the direction, in the arc's own
// turning sense, in [0, 2 pi).
double AngleIntoArc(const CLineArc& span, double angle)
{
    const double into = span.m_sweep < 0.0 ? span.m_startAngle - angle : angle - span.m_startAngle;
    return std::remainder(into - std::numbers::pi, 2.0 * std::numbers::pi) + std::numbers::pi;
}

// The sweep of the inset arc between its two corners, of the arc's own
// turning sense; zero when the arc has vanished (it may grow by the
// allowance where its neighbours turn back or were dropped).
double InsetSweep(const CLineArc& span, const CPoint2D& start, const CPoint2D& end, double allowance)
{
    const double from = std::atan2(start.y - span.m_centreY, start.x - span.m_centreX);
    const double to = std::atan2(end.y - span.m_centreY, end.x - span.m_centreX);
    const double sweep = AngleIntoArc(span, to) - AngleIntoArc(span, from);
    const double wrapped = sweep < 0.0 ? sweep + 2.0 * std::numbers::pi : sweep;
    if (wrapped > std::fabs(span.m_sweep) + allowance + kTangentTurn)
        return 0.0;
    return span.m_sweep < 0.0 ? -wrapped : wrapped;
}

// True when the point lies at least the distance inside the span dropped
// from the outline: inside its moved line, or within every tangent of its
// arc moved in.
bool LiesInsideDropped(const CLineArc& span, double orientation, double distance, const CPoint2D& point)
{
    if (!span.IsArc()) {
        const Direction along = StartTangent(span);
        const double inwards = orientation * (along.x * (point.y - span.m_startY) - along.y * (point.x - span.m_startX));
        return inwards >= distance - kLeastSpanMm;
    }
    if (Bulging(span, orientation) < 0.0)
        return false;
    const double vx = point.x - span.m_centreX, vy = point.y - span.m_centreY;
    double farthest = std::hypot(vx, vy);
    if (AngleIntoArc(span, std::atan2(vy, vx)) > std::fabs(span.m_sweep)) {
        const double end = span.m_startAngle + span.m_sweep;
        farthest = std::max(vx * std::cos(span.m_startAngle) + vy * std::sin(span.m_startAngle),
                            vx * std::cos(end) + vy * std::sin(end));
    }
    return farthest <= span.m_radius - distance + kLeastSpanMm;
}

// True when the inset span from start to end keeps its direction and a
// length; its bulge is set, and its turn added to reflex if it is hollow.
bool KeepsItsSpan(const CLineArc& span, double orientation, double distance, const CPoint2D& start,
                  const CPoint2D& end, double allowance, double& bulge, double& reflex)
{
    if (span.IsArc()) {
        const double radius = span.m_radius - Bulging(span, orientation) * distance;
        const double sweep = InsetSweep(span, start, end, allowance);
        bulge = std::tan(sweep / 4.0);
        if (Bulging(span, orientation) < 0.0)
            reflex += std::fabs(sweep);
        return radius > kLeastSpanMm && std::fabs(sweep) * radius > kLeastSpanMm;
    }
    const Direction along = StartTangent(span);
    bulge = 0.0;
    return (end.x - start.x) * along.x + (end.y - start.y) * along.y > kLeastSpanMm;
}

void CopyRegionLook(const CTLXCurve& from, CTLXCurve& to)
{
    to.SetLayer(from.GetLayer());
    to.SetColor(from.GetColor());
    to.SetFillColor(from.GetFillColor());
    to.SetFillTransparency(from.GetFillTransparency());
    to.SetHatchStyle(from.GetHatchStyle());
    to.SetHatchAngle(from.GetHatchAngle());
    to.SetHatchScale(from.GetHatchScale());
}

bool AppendRegionThrough(const CTLXCurve& look, CTLXCurve& outline, CTLXCurves& target)
{
    CTLXCurve& region = *target.AddNew();
    if (!region.MakeRegionFromCurve(outline)) {
        target.RemoveLast();
        return false;
    }
    CopyRegionLook(look, region);
    return true;
}

} // namespace

bool AppendShrunkConvex(CTLXCurve& region, double distance, CTLXCurves& target)
{
    std::vector<CLineArc> spans;
    std::vector<double> turns;
    double orientation = 1.0;
    if (distance <= 0.0 || !ConvexOutline(region, spans, turns, orientation, kFlatReflexTurn, true))
        return false;
    const size_t n = spans.size();
    double reflex = 0.0;
    for (double turn : turns)
        reflex += std::max(0.0, -orientation * turn);
    // Spans whose insets vanish are dropped one at a time and their
    // neighbours joined, until every span kept keeps a length.
    std::vector<size_t> kept(n);
    for (size_t i = 0; i < n; ++i)
        kept[i] = i;
    std::vector<CPoint2D> corners(n);
    std::vector<double> joinTurns(n, 0.0), bulges;
    // The corner after the j-th span kept, from it to the next one kept.
    auto join = [&](size_t j) {
        const size_t a = kept[j], b = kept[(j + 1) % kept.size()];
        joinTurns[j] = JoinTurn(spans, turns, a, b);
        return InsetCorner(spans[a], spans[b], (a + 1) % n == b, joinTurns[j], orientation, distance, corners[j]);
    };
    for (size_t j = 0; j < n; ++j) {
        if (!join(j))
            return false;
    }
    for (;;) {
        const size_t m = kept.size();
        bulges.assign(m, 0.0);
        double hollow = 0.0;
        size_t vanished = m;
        for (size_t j = 0; j < m && vanished == m; ++j) {
            const size_t before = (j + m - 1) % m;
            const double allowance = std::fabs(joinTurns[before]) + std::fabs(joinTurns[j]);
            if (!KeepsItsSpan(spans[kept[j]], orientation, distance, corners[before], corners[j],
                              std::min(allowance, 2.0 * kFlatReflexTurn + allowance * (m < n)), bulges[j], hollow))
                vanished = j;
        }
        if (vanished == m) {
            reflex += hollow;
            break;
        }
        // Only the two corners round the span dropped become one.
        const auto at = static_cast<std::ptrdiff_t>(vanished);
        kept.erase(kept.begin() + at);
        corners.erase(corners.begin() + at);
        joinTurns.erase(joinTurns.begin() + at);
        if (kept.size() < 2 || !join(vanished == 0 ? kept.size() - 1 : vanished - 1))
            return false;
    }
    if (reflex > kMostReflex)
        return false;
    // A dropped span must not reach past the corner that replaced it.
    const size_t m = kept.size();
    for (size_t j = 0; j < m; ++j) {
        for (size_t k = (kept[j] + 1) % n; k != kept[(j + 1) % m]; k = (k + 1) % n) {
            if (!LiesInsideDropped(spans[k], orientation, distance, corners[j]))
                return false;
        }
    }
    CTLXCurve outline(-1, region.GetTolerance());
    outline.BeginPolyline(corners[m - 1].x, corners[m - 1].y);
    for (size_t j = 0; j < m; ++j)
        outline.AppendVertexBulge(corners[j].x, corners[j].y, bulges[j]);
    outline.ClosePolyline();
    return AppendRegionThrough(region, outline, target);
}

bool AppendGrownConvex(CTLXCurve& region, double distance, CTLXCurves& target)
{
    std::vector<CLineArc> spans;
    std::vector<double> turns;
    double orientation = 1.0;
    if (!ConvexOutline(region, spans, turns, orientation, kFlatReflexTurn, false))
        return false;
    const size_t n = spans.size();
    // Where a corner turns back the grown spans overlap: they end where
    // they cross, as the exact offset has it.
    std::vector<CPoint2D> starts(n), ends(n);
    double reflex = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const CLineArc& span = spans[i];
        starts[i] = Grown(span, span.m_startX, span.m_startY, StartTangent(span), orientation, distance);
        ends[i] = Grown(span, span.m_endX, span.m_endY, EndTangent(span), orientation, distance);
    }
    std::vector<bool> crossed(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (orientation * turns[i] >= -kStraightTurn)
            continue;
        CPoint2D corner;
        if (!InsetCorner(spans[i], spans[(i + 1) % n], true, turns[i], orientation, -distance, corner))
            return false;
        ends[i] = starts[(i + 1) % n] = corner;
        crossed[i] = true;
        reflex -= orientation * turns[i];
    }
    if (reflex > kMostReflex)
        return false;
    CTLXCurve outline(-1, region.GetTolerance());
    outline.BeginPolyline(starts[0].x, starts[0].y);
    for (size_t i = 0; i < n; ++i) {
        const CLineArc& span = spans[i];
        double bulge = span.IsArc() ? std::tan(span.m_sweep / 4.0) : 0.0;
        const bool trimmed = crossed[i] || crossed[(i + n - 1) % n];
        double hollow = 0.0;
        if (trimmed && !KeepsItsSpan(span, orientation, -distance, starts[i], ends[i], 0.0, bulge, hollow))
            return false;
        outline.AppendVertexBulge(ends[i].x, ends[i].y, bulge);
        if (!crossed[i] && std::fabs(turns[i]) > kStraightTurn) {
            const CPoint2D& joined = starts[(i + 1) % n];
            outline.AppendVertexBulge(joined.x, joined.y, std::tan(turns[i] / 4.0));
        }
    }
    outline.ClosePolyline();
    return AppendRegionThrough(region, outline, target);
}

namespace {

bool AppendInsetRegion(CTLXCurve& region, double distance, CTLXCurves& target)
{
    return (distance > 0.0 && AppendShrunkConvex(region, distance, target)) ||
           region.OffsetRegionInto(target, kInwards * distance, 0) != 0;
}

} // namespace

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
        return AppendInsetRegion(entity, distance, target);
    if (!entity.IsClosed())
        return false;
    CTLXCurve region(-1, entity.GetTolerance());
    if (!region.MakeRegionFromCurve(entity))
        return false;
    region.OrientRegionBoundaries();
    return AppendInsetRegion(region, distance, target);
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
