/*
 * Measures a polyline's area in two parts: the polygon through the span ends, then the circular
 * segment between each arc and its chord, added or taken away. The orientation is settled before
 * the arcs are counted, because it decides the sign of each segment. Polylines far from the origin
 * are measured on a copy moved there.
 */
#include "drawing/entities/CurveSignedArea.h"

#include "drawing/entities/GkCurvePtr.h"

#include "core/Tolerances.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Coordinates this far out lose the area's digits: it is measured near 0.
constexpr double kFarCoordinate = 10000.0;

// One polyline span; centre, radius, sweep and direction are filled in for arcs and stay zero for
// straight spans.
struct Span
{
    GK_POINT start;
    GK_POINT end;
    bool arc;
    GK_POINT centre;
    double radius;
    double sweep;
    int32_t direction;
};

std::vector<Span> SpansOf(const GK_CURVE* record)
{
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    const int32_t count = gk_pline_vertex_count(record) - 1;
    std::vector<Span> spans;
    spans.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        const GK_ARC* span = gk_pline_span(pline, i);
        if (!span)
            break;
        // Stops at the first span that cannot be read and keeps those gathered before it.
        Span s{};
        s.start = GK_POINT{span->x0, span->y0};
        s.end = GK_POINT{span->x1, span->y1};
        s.arc = !gk_arc_is_straight(span);
        if (s.arc && !gk_arc_query(span, &s.centre, nullptr, &s.radius, nullptr, &s.sweep, &s.direction))
            break;
        spans.push_back(s);
    }
    return spans;
}

// Twice the signed area of the triangle from the origin to s and e, clockwise positive: the unit
// square (0,0), (0,1), (1,1), (1,0) sums to 2, area 1.
double Cross(const GK_POINT& s, const GK_POINT& e)
{
    return s.y * e.x - s.x * e.y;
}

// Signed area (clockwise positive) of the straight polygon through the points.
double PolygonArea(const std::vector<GK_POINT>& points)
{
    double sum = 0.0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        sum += Cross(points[i], points[i + 1]);
    if (points.size() > 1)
        sum += Cross(points.back(), points.front());
    return sum / 2.0;
}

// Area between an arc of the radius and unsigned sweep and its chord.
double CircularSegment(double r, double s)
{
    auto part = [r](double angle) {
        return r * r * angle / 2.0 - r * r * std::cos(angle / 2.0) * std::sin(angle / 2.0);
    };
    // Beyond a half circle the segment is the full disc less the small segment on the other side:
    // radius 1 and sweep 3 pi / 2 give 3.142 - 0.285 = 2.856.
    return s < kPi ? part(s) : kPi * r * r - part(2.0 * kPi - s);
}

double SignedAreaNearOrigin(const GK_CURVE* record, bool absolute)
{
    const std::vector<Span> spans = SpansOf(record);
    double sum = 0.0;
    for (const Span& s : spans)
        sum += Cross(s.start, s.end);
    // An open polyline gets the chord back to its start; a closed one already ends there.
    if (!spans.empty() && !gk_curve_is_closed(record))
        sum += Cross(spans.back().end, spans.front().start);
    const double h = sum / 2.0;
    bool clockwise = h > 0.0;
    double area = std::fabs(h);

    if (area < kAreaTolMm2 && !spans.empty()) {
        // Chords that enclose nothing (a circle of two half arcs): the
        // polygon through the arcs' middles tells the orientation.
        std::vector<GK_POINT> points{spans.front().start};
        bool anyArc = false;
        for (const Span& s : spans) {
            if (s.arc) {
                anyArc = true;
                // Start angle plus half the sweep is the arc's middle; the sweep's sign picks the
                // side of the chord.
                const double a = std::atan2(s.start.y - s.centre.y, s.start.x - s.centre.x) +
                                 s.sweep / 2.0;
                points.push_back(GK_POINT{s.centre.x + s.radius * std::cos(a),
                                          s.centre.y + s.radius * std::sin(a)});
            }
            points.push_back(s.end);
        }
        if (anyArc)
            clockwise = PolygonArea(points) > 0.0;
    }
    for (const Span& s : spans) {
        if (!s.arc)
            continue;
        const double g = CircularSegment(s.radius, std::fabs(s.sweep));
        // An arc turning the same way as the outline bulges outward and adds its segment, an
        // opposite one cuts in and subtracts it. Two clockwise half arcs of radius 1 start from
        // area 0 and add pi / 2 each, giving pi.
        const double k = s.direction >= 0 ? 1.0 : -1.0;
        area += clockwise ? -k * g : k * g;
    }
    // Segments that cut in can outweigh the polygon and leave the area negative.
    if (absolute)
        return std::fabs(area);
    return clockwise ? area : -area;
}

} // namespace

double CurveSignedArea(const GK_CURVE* record, bool absolute)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data)
        return 0.0;
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    if (pline->count < 1)
        return 0.0;
    const GK_POINT first{pline->vertices[0].x, pline->vertices[0].y};
    if (std::fabs(first.x) > kFarCoordinate || std::fabs(first.y) > kFarCoordinate) {
        // Moving the first vertex to the origin leaves the area unchanged but keeps the products
        // small: near 1e12 a double resolves only about 1e-4. If the copy fails, the record is
        // measured where it lies.
        const GK_POINT back{-first.x, -first.y};
        GkCurvePtr moved(gk_curve_moved_copy(record, &back));
        if (moved)
            return SignedAreaNearOrigin(moved.get(), absolute);
    }
    return SignedAreaNearOrigin(record, absolute);
}

bool IsCurveClockwise(const GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_PLINE)
        return true;
    // A polyline of zero area, such as a single vertex, counts as not clockwise.
    return CurveSignedArea(record, false) > 0.0;
}
