// Length, area and the lengthen command.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/RegionData.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
// Bounds the search for the angles of a lengthened elliptical arc.
constexpr int kMaxEllipseSteps = 100;

// One span of a polyline, enough to append it again.
struct SpanData
{
    GK_POINT start{};
    GK_POINT end{};
    bool arc = false;
    GK_POINT centre{};
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
    int32_t direction = 0;

    double Length() const
    {
        // The sweep is signed, so the absolute value keeps the length of a clockwise arc positive.
        return arc ? std::fabs(radius * sweep) : std::hypot(end.x - start.x, end.y - start.y);
    }
    // The point at the fraction f of the way along.
    GK_POINT At(double f) const
    {
        if (!arc)
            return GK_POINT{start.x + f * (end.x - start.x), start.y + f * (end.y - start.y)};
        const double a = startAngle + f * sweep;
        return GK_POINT{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
};

// An empty result stands for failure: no span, no start point, or a span that cannot be read. A
// partly read polyline is never returned, since rebuilding from it would lose the rest.
std::vector<SpanData> SpansOf(const GK_CURVE* record)
{
    std::vector<SpanData> spans;
    const int32_t count = gk_pline_vertex_count(record) - 1;
    GK_POINT previous{};
    if (count < 1 || !gk_curve_start_point(record, &previous))
        return spans;
    for (int32_t i = 0; i < count; ++i) {
        SpanData s;
        // A span record gives its end but not its start, so the start is carried over from the
        // span before.
        s.start = previous;
        if (!gk_pline_get_span(record, i, &s.arc, &s.centre, &s.end, &s.radius, &s.startAngle,
                               &s.sweep, &s.direction))
            return {};
        spans.push_back(s);
        previous = s.end;
    }
    return spans;
}

// Radius, start angle and signed sweep of a kind-4 geometry: one arc span,
// or an arc record.
bool ArcOf(GK_CURVE* record, GK_POINT& centre, double& radius, double& startAngle, double& sweep)
{
    if (!record)
        return false;
    if (record->tag == GK_TAG_ARC) {
        int32_t direction = 0;
        if (!gk_arc_get(record, &centre, &radius, &startAngle, &sweep, &direction))
            return false;
        // The arc record keeps the sense of travel apart from the sweep. Folding it into the sign
        // lets LengthenArc use one formula for both senses.
        if (direction != 1)
            sweep = -sweep;
        return radius > 0.0;
    }
    bool arc = false;
    return gk_pline_vertex_count(record) == 2 &&
           gk_pline_get_span(record, 0, &arc, &centre, nullptr, &radius, &startAngle, &sweep,
                             nullptr) &&
           arc;
}

int LengthenLine(CTLXCurve& entity, double length, double target, bool atEnd)
{
    const GK_CURVE* line = entity.GetGeometry(1);
    GK_POINT s{}, e{};
    if (!line || !gk_curve_start_point(line, &s) || !gk_curve_end_point(line, &e))
        return 0;
    const double k = target / length;
    if (atEnd)
        e = GK_POINT{s.x + (e.x - s.x) * k, s.y + (e.y - s.y) * k};
    else
        s = GK_POINT{e.x + (s.x - e.x) * k, e.y + (s.y - e.y) * k};
    entity.SetLine(CPoint2D(s.x, s.y), CPoint2D(e.x, e.y), CTLXCurve::kLine);
    return 1;
}

int LengthenArc(CTLXCurve& entity, double length, double target, double delta, bool atEnd)
{
    GK_POINT c{};
    double r = 0.0, a = 0.0, s = 0.0;
    // An arc cannot grow beyond its full circle; with radius 10 a target above about 62.83 is
    // refused.
    if (!ArcOf(entity.GetGeometry(1), c, r, a, s) || kTwoPi * r < target)
        return 0;
    // The change of angle takes the sign of the sweep, so a positive delta widens the arc in
    // either sense. At the start, the angle goes back by d while the sweep gains d, which leaves
    // the far end where it was: (a - d) + (s + d) = a + s.
    const double d = delta / length * s;
    const double startAngle = atEnd ? a : a - d;
    const CPoint2D start(c.x + r * std::cos(startAngle), c.y + r * std::sin(startAngle));
    return entity.SetArcStartCentreSweep(start, CPoint2D(c.x, c.y), s + d, nullptr, nullptr,
                                         nullptr);
}

// Needs at least one span. The spans are copies, so freeing the geometry first does not harm them.
// Apart from the first start point, the line spans are rebuilt from their ends alone.
void RebuildPolyline(CTLXCurve& entity, const std::vector<SpanData>& spans)
{
    entity.FreeGeometry();
    entity.AppendVertex(spans.front().start.x, spans.front().start.y);
    for (const SpanData& s : spans) {
        if (s.arc)
            entity.AppendArcSpan(s.centre.x, s.centre.y, s.radius, s.startAngle, s.sweep,
                                 s.direction, false);
        else
            entity.AppendVertex(s.end.x, s.end.y);
    }
}

// Stretches the first or last span alone; the others go back as they were read. A line span 4 long
// with delta 2 is scaled by 1.5 from its inner end.
int ExtendPolyline(CTLXCurve& entity, double delta, bool atEnd)
{
    std::vector<SpanData> spans = SpansOf(entity.GetGeometry(1));
    if (spans.empty())
        return 0;
    SpanData& s = atEnd ? spans.back() : spans.front();
    const double length = s.Length();
    // A span this short gives no reliable direction, and its length is a divisor below.
    if (length < kLengthTolMm)
        return 0;
    if (s.arc) {
        // The limit is the full circle of this one span, not the length of the whole polyline.
        if (kTwoPi * s.radius < length + delta)
            return 0;
        const double d = delta / length * s.sweep;
        if (!atEnd)
            s.startAngle -= d;
        s.sweep += d;
        // Both points are derived again from the new angles, because RebuildPolyline starts from
        // the first span's start point.
        s.start = s.At(0.0);
        s.end = s.At(1.0);
    } else {
        const double k = (length + delta) / length;
        if (atEnd)
            s.end = GK_POINT{s.start.x + (s.end.x - s.start.x) * k,
                             s.start.y + (s.end.y - s.start.y) * k};
        else
            s.start = GK_POINT{s.end.x + (s.start.x - s.end.x) * k,
                               s.end.y + (s.start.y - s.end.y) * k};
    }
    RebuildPolyline(entity, spans);
    return 1;
}

// Distance is measured from the start of the polyline in both cases; keepStart tells which side of
// that point survives.
int TrimPolyline(CTLXCurve& entity, double distance, bool keepStart)
{
    std::vector<SpanData> spans = SpansOf(entity.GetGeometry(1));
    if (spans.empty())
        return 0;
    // The span holding the point at the distance, and where in it.
    double walked = 0.0;
    size_t k = 0;
    // The loop stops at the last span at the latest, so rounding in the sum cannot run past the
    // end. With spans of 10, 10 and 10 and distance 14, k is 1, walked is 10 and f is 0.4.
    for (; k + 1 < spans.size() && walked + spans[k].Length() < distance; ++k)
        walked += spans[k].Length();
    const double length = spans[k].Length();
    const double f = length > 0.0 ? std::clamp((distance - walked) / length, 0.0, 1.0) : 1.0;

    SpanData& cut = spans[k];
    // The cut point has to be taken before the sweep and start angle change, since At reads both.
    const GK_POINT at = cut.At(f);
    if (keepStart) {
        // Shrinking does not reallocate, so the reference cut stays valid.
        spans.resize(k + 1);
        cut.sweep *= f;
        cut.end = at;
    } else {
        // Erasing moves the elements, so the cut span is reached through front() from here on. Its
        // start angle must advance before the sweep is shortened, as the advance is a part of the
        // old sweep.
        spans.erase(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(k));
        spans.front().startAngle += f * spans.front().sweep;
        spans.front().sweep *= 1.0 - f;
        spans.front().start = at;
    }
    RebuildPolyline(entity, spans);
    return 1;
}

// Length along an ellipse is not proportional to the angle, so the angle is found by repeated
// correction. Returns 0 with the entity as it was when the search fails.
int LengthenEllipticalArc(CTLXCurve& entity, double length, double target, double delta,
                          bool atEnd)
{
    auto* arc = entity.GetKindDataAs<CCurveEllipseArcData>();
    GK_POINT c{};
    double a = 0.0, b = 0.0, rotation = 0.0;
    const GK_CURVE* ellipse = entity.GetGeometry(1);
    if (!arc || !ellipse || !gk_ellipse_get(ellipse, &c, &a, &b, &rotation))
        return 0;
    // The whole ellipse is as far as the arc can grow.
    if (gk_curve_length(ellipse) < target)
        return 0;
    const double q = (a + b) / 4.0;
    double start = arc->m_startAngle;
    double end = arc->m_endAngle;
    // The first guess shares the change out evenly: 20 more on a length of 100 widens the angle
    // range by a fifth.
    double d = (end - start) * delta / length;

    CTLXCurve backup(-1, entity.GetTolerance());
    backup.CopyFrom(entity);
    // The factor q turns the angle step into a length that can be compared with the tolerance. A
    // delta of zero skips the loop and succeeds.
    for (int step = 0; std::fabs(d * q) > 0.1 * entity.GetTolerance(); ++step) {
        if (step == kMaxEllipseSteps) {
            entity.CopyFrom(backup);
            return 0;
        }
        if (atEnd)
            end += d;
        else
            start -= d;
        entity.SetEllipticalArc(c.x, c.y, a, b, rotation, start, end, true, true);
        // Fetched again because SetEllipticalArc has set the entity anew; the next correction
        // starts from the angles it stored.
        arc = entity.GetKindDataAs<CCurveEllipseArcData>();
        start = arc->m_startAngle;
        end = arc->m_endAngle;
        const double reached = entity.GetLength();
        // If 115 is reached for a target of 120, the range grows by another 5/115 of itself. A
        // step may also come out negative and take back an overshoot.
        const double next = reached > 0.0 ? (target - reached) / reached * (end - start) : d;
        // A correction larger than the one before means the search is moving away from the target,
        // so it is given up.
        if (std::fabs(next) > std::fabs(d)) {
            entity.CopyFrom(backup);
            return 0;
        }
        d = next;
    }
    return 1;
}

} // namespace

// Kinds without a length, and data that is missing or cannot be measured, give 0. Texts and
// attributes answer with their stored width, dimensions with their measured value.
double CTLXCurve::GetLength() const
{
    switch (m_kind) {
    case kNone:
    case kConstructionLine:
    case kRay:
    case kPoint:
    case kUnused:
    case kPrintArea:
        return 0.0;
    case kCircle: {
        double radius = 0.0;
        return m_geometry && gk_arc_get_radius(m_geometry.get(), &radius) ? kTwoPi * radius : 0.0;
    }
    case kText:
    case kTextPath:
        if (const auto* text = GetKindDataAs<CCurveTextData>())
            return text->m_width;
        return 0.0;
    case kAttribute:
        if (const CCurveAttributeData* attribute = GetAttributeData())
            return attribute->m_width;
        return 0.0;
    case kDimLinear:
    case kDimArcAngle:
    case kDimOrdinate:
    case kDimAngular:
    case kDimRadial:
        if (const auto* dim = GetKindDataAs<CDimData>())
            return dim->m_measuredValue;
        return 0.0;
    case kDimFrame: {
        // Spans count from zero, so this is the second one of the frame's outline. The span record
        // is a separate object that the owner frees.
        GkCurvePtr span(m_geometry && m_geometry->tag == GK_TAG_PLINE
                            ? gk_pline_span_record(m_geometry.get(), 1)
                            : nullptr);
        const double length = span ? gk_curve_length(span.get()) : 0.0;
        return length > 0.0 ? length : 0.0;
    }
    default: {
        if (m_kind < kNone || m_kind > kPrintArea)
            return 0.0;
        const GK_CURVE* record = GetGeometry(0);
        // The library answers a negative length when it cannot measure.
        const double length = record ? gk_curve_length(record) : 0.0;
        return length > 0.0 ? length : 0.0;
    }
    }
}

// An arc counts as open whatever its sweep; a polyline is asked for its actual state.
bool CTLXCurve::IsOpenCurve()
{
    switch (m_kind) {
    case kLine:
    case kArc:
    case kEllipticalArc:
        return true;
    case kPolyline:
        return !IsClosed();
    default:
        return false;
    }
}

// A negative delta shortens. Returns 1 on success and 0 when the change is refused.
int CTLXCurve::Lengthen(double delta, bool atEnd)
{
    if (!IsOpenCurve())
        return 0;
    const double length = GetLength();
    const double target = length + delta;
    // Written as a negated comparison so that a NaN target is refused too. The second test guards
    // the divisions by length in the helpers.
    if (!(target >= m_tolerance) || length < kLengthTolMm)
        return 0;
    switch (m_kind) {
    case kLine:
        return LengthenLine(*this, length, target, atEnd);
    case kArc:
        return LengthenArc(*this, length, target, delta, atEnd);
    case kPolyline:
        return delta > 0.0 ? ExtendPolyline(*this, delta, atEnd)
                           : TrimPolyline(*this, atEnd ? target : -delta, atEnd);
    case kEllipticalArc:
        return LengthenEllipticalArc(*this, length, target, delta, atEnd);
    default:
        return 0;
    }
}

double CTLXCurve::GetArea()
{
    switch (m_kind) {
    case kArc:
    case kPolyline:
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
    case kSmartShape:
        return CurveSignedArea(GetGeometry(0), true);
    case kCircle: {
        double radius = 0.0;
        return m_geometry && gk_arc_get_radius(m_geometry.get(), &radius) ? kPi * radius * radius
                                                                           : 0.0;
    }
    case kRegion: {
        // Absolute values make the result independent of the direction in which the outline and
        // the holes run. An outline of 100 with two holes of 10 gives 80, provided the holes lie
        // inside it and do not overlap.
        double area = std::fabs(CurveSignedArea(m_geometry.get(), true));
        if (const auto* region = GetKindDataAs<CRegionData>()) {
            for (int i = 0; i < region->GetBoundaryCount(); ++i)
                if (CTLXCurve* boundary = region->GetBoundary(i))
                    area -= std::fabs(CurveSignedArea(boundary->GetGeometry(0), true));
        }
        return area;
    }
    default:
        return 0.0;
    }
}
