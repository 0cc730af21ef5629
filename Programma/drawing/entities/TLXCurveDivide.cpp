// Dividing an entity into equal parts: points, or point entities placed on
// it.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PointDivisionStyle.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Tolerances.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
// More points than any drawing can use: refused rather than allocated.
constexpr int kMaxDivisions = 1000000;

// A position on the entity with an angle for turning a symbol. CirclePoints stores the polar angle
// here, so aligned symbols on a circle follow the radius, on other kinds the course of the curve.
struct PlacedPoint
{
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;  // direction of travel there
};

// The spans of the entity's processing geometry in polyline form.
class CSpanWalk
{
public:
    // Without a polyline form the walk stays empty with length zero. Callers must test IsEmpty()
    // before asking for points, since the end accessors read a span without checking.
    explicit CSpanWalk(CTLXCurve& curve)
    {
        GkCurvePtr record(NewPolylineFromCurve(curve.GetGeometry(0)));
        if (record)
            curve.GetSegmentList(m_spans, false, record.get());
        for (int i = 0; i < m_spans.GetSize(); ++i)
            m_length += m_spans.GetAt(i)->GetLength();
    }
    bool IsEmpty() const { return m_spans.GetSize() == 0; }
    double Length() const { return m_length; }

    PlacedPoint Start() const { return AtEnd(*m_spans.GetAt(0), false); }
    PlacedPoint End() const { return AtEnd(*m_spans.GetAt(m_spans.GetSize() - 1), true); }

    // The points at the distances, which must not decrease; each walk goes
    // on from where the last one stopped.
    std::vector<PlacedPoint> At(const std::vector<double>& distances) const
    {
        std::vector<PlacedPoint> out;
        out.reserve(distances.size());
        int span = 0;
        double before = 0.0;
        for (double d : distances) {
            // With spans of 10 and 5, a distance of 12 moves on to the second span and 2 along it.
            // A distance of exactly 10 stays at the end of the first, so a corner takes the
            // direction of the span before it. The last span is never left.
            while (span + 1 < m_spans.GetSize() && d > before + m_spans.GetAt(span)->GetLength()) {
                before += m_spans.GetAt(span)->GetLength();
                ++span;
            }
            out.push_back(Along(*m_spans.GetAt(span), d - before));
        }
        return out;
    }

private:
    static double Direction(const CLineArc& s, double x, double y)
    {
        if (!s.IsArc())
            return std::atan2(s.m_endY - s.m_startY, s.m_endX - s.m_startX);
        // The tangent of an arc stands a quarter turn from the radius, on the side the arc runs
        // to: with direction 1, radius angle 0 gives pi / 2.
        return std::atan2(y - s.m_centreY, x - s.m_centreX) + s.GetDirection() * kHalfPi;
    }
    static PlacedPoint AtEnd(const CLineArc& s, bool end)
    {
        const double x = end ? s.m_endX : s.m_startX;
        const double y = end ? s.m_endY : s.m_startY;
        return {x, y, Direction(s, x, y)};
    }
    static PlacedPoint Along(const CLineArc& s, double d)
    {
        const double length = s.GetLength();
        // Written as a negation so that a NaN also lands here. Distances past the length, as
        // rounding can produce, are held to the end of the span.
        if (!(d < length))
            return AtEnd(s, true);
        double x = 0.0, y = 0.0;
        if (!(d > 0.0) || !s.PointAtDistance(d, x, y))
            return AtEnd(s, false);
        return {x, y, Direction(s, x, y)};
    }

    CLineArcArray m_spans;
    double m_length = 0.0;
};

bool IsDividedKind(int kind)
{
    // Construction lines and rays are refused, as are both text kinds. The two comparisons depend
    // on the numbering of the kinds, so a kind added after kRasterImage is refused until this test
    // is changed.
    return kind != CTLXCurve::kConstructionLine && kind != CTLXCurve::kRay &&
           kind != CTLXCurve::kText && kind != CTLXCurve::kTextPath &&
           kind <= CTLXCurve::kRasterImage && kind > CTLXCurve::kNone;
}

// The points at the angles k 2 pi / n, k = 1..n, each with its polar
// angle; empty when the entity has no circle.
std::vector<PlacedPoint> CirclePoints(CTLXCurve& circle, int n)
{
    CPoint2D centre;
    double radius = 0.0;
    std::vector<PlacedPoint> points;
    if (!circle.GetSegmentCentre(0, centre) || !gk_arc_get_radius(circle.GetGeometry(1), &radius))
        return points;
    // Counting from 1 puts the last point at the full turn, the angle 0: n = 4 gives 90, 180, 270
    // and 360 degrees.
    for (int k = 1; k <= n; ++k) {
        const double a = kTwoPi * k / n;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a),
                          std::atan2(std::sin(a), std::cos(a))});
    }
    return points;
}

void AddRun(CPointArray& out, const CPoint2D& from, const CPoint2D& to, int n)
{
    for (int k = 0; k < n; ++k) {
        const double f = static_cast<double>(k) / (n - 1);
        out.AddXY(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
    }
}

}  // namespace

// Here count is the number of points, ends included, whereas DivideIntoPointEntities takes the
// number of parts. Points are appended to out, and the result is either 0 or the full count.
int CTLXCurve::DivideIntoPoints(CPointArray& out, int count)
{
    const int n = count;
    if (n < 2 || n > kMaxDivisions || !GetGeometry(0) || !IsDividedKind(m_kind))
        return 0;
    CPoint2D start, end;
    if (!GetEndPointRec(0, start) || !GetEndPointRec(1, end))
        return 0;
    const double length = GetLength();
    if (!std::isfinite(length))
        return 0;
    // Very short entities are not walked. They get points along the chord or, when an end lies
    // outside the extents, n copies of the centre of the box, so the promised count still holds.
    if (length < 1.0) {
        CBoundingBox box;
        GetExtents(box);
        if (box.ContainsPoint(start.x, start.y) && box.ContainsPoint(end.x, end.y)) {
            AddRun(out, start, end, n);
        } else {
            CPoint2D centre;
            box.GetCenter(centre);
            for (int k = 0; k < n; ++k)
                out.AddXY(centre.x, centre.y);
        }
        return n;
    }
    switch (m_kind) {
    case kLine:
        AddRun(out, start, end, n);
        return n;
    case kCircle: {
        const std::vector<PlacedPoint> points = CirclePoints(*this, n);
        for (const PlacedPoint& p : points)
            out.AddXY(p.x, p.y);
        return points.empty() ? 0 : n;
    }
    case kPoint:
        AddRun(out, start, start, n);
        return n;
    default:
        break;
    }
    const CSpanWalk walk(*this);
    // No spans to walk: the start is repeated so that the caller still gets n points.
    if (walk.IsEmpty()) {
        AddRun(out, start, start, n);
        return n;
    }
    // A length of 12 and n = 4 give a spacing of 4 and the distances 0, 4 and 8. The fourth point
    // is read from the end of the last span, so rounding in the walked sum cannot shift it.
    const double spacing = walk.Length() / (n - 1);
    std::vector<double> distances;
    for (int k = 0; k + 1 < n; ++k)
        distances.push_back(spacing * k);
    for (const PlacedPoint& p : walk.At(distances))
        out.AddXY(p.x, p.y);
    const PlacedPoint last = walk.End();
    out.AddXY(last.x, last.y);
    return n;
}

// Places point entities at the divisions between count equal parts and returns how many were
// added. An open curve gets count - 1, since its ends are left bare, so one part yields 0 just as
// a refusal does.
int CTLXCurve::DivideIntoPointEntities(CTLXCurves& target, int count,
                                       const CPointDivisionStyle& style)
{
    const int n = count;
    if (n < 1 || n > kMaxDivisions || !GetGeometry(0))
        return 0;
    std::vector<PlacedPoint> points;
    switch (m_kind) {
    case kLine: {
        CPoint2D start, end;
        if (!GetEndPointRec(0, start) || !GetEndPointRec(1, end))
            return 0;
        const double direction = std::atan2(end.y - start.y, end.x - start.x);
        // Interior points only: n = 4 on a line from 0 to 8 gives 2, 4 and 6.
        for (int k = 1; k < n; ++k) {
            const double f = static_cast<double>(k) / n;
            points.push_back({start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f,
                              direction});
        }
        break;
    }
    case kCircle:
        points = CirclePoints(*this, n);
        break;
    case kArc:
    case kPolyline:
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
    case kSmartShape:
    case kRegion:
    case kMetafileText:
    case kRasterImage: {
        const CSpanWalk walk(*this);
        const double step = walk.IsEmpty() ? 0.0 : walk.Length() / n;
        // Refuses parts shorter than the length tolerance, which also covers an empty walk, whose
        // step is 0.
        if (!(step >= kLengthTolMm))
            return 0;
        // On a closed curve the seam is a division too. With length 10 and n = 4 it joins 2.5, 5
        // and 7.5, making four points, and comes first in the list.
        if (IsClosed())
            points.push_back(walk.End());
        std::vector<double> distances;
        for (int k = 1; k < n; ++k)
            distances.push_back(step * k);
        const std::vector<PlacedPoint> along = walk.At(distances);
        points.insert(points.end(), along.begin(), along.end());
        break;
    }
    default:
        return 0;
    }
    for (const PlacedPoint& p : points) {
        PointRecord record;
        record.x = p.x;
        record.y = p.y;
        record.style = style.style;
        record.sizeMode = style.sizeMode;
        record.size = style.size;
        record.label = style.label;
        // The curve's angle is added to the style's own angle, not put in its place.
        record.rotation = style.angle + (style.alignToCurve ? p.angle : 0.0);
        target.AddNew()->SetPoint(record);
    }
    return static_cast<int>(points.size());
}
