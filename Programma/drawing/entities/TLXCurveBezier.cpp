// Bezier control polygons (rational ones too) flattened into a polyline.

#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kMaxDegree = 8;
// Halving depth after which a piece counts as flat whatever its shape.
constexpr int kMaxDepth = 8;

// Distance of p from the line a-b, as the sum of the coordinate differences
// to its foot (the distance to a when a and b coincide).
double OffLine(const CPoint2D& a, const CPoint2D& b, const CPoint2D& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double fx = a.x, fy = a.y;
    if (len2 > 0.0) {
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        fx += t * dx;
        fy += t * dy;
    }
    return std::fabs(p.x - fx) + std::fabs(p.y - fy);
}

CPoint2D Midpoint(const CPoint2D& a, const CPoint2D& b)
{
    return CPoint2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The 2n + 1 control points of the two halves of P0..Pn, split at the middle;
// the first row of the construction uses the weights.
std::vector<CPoint2D> SplitInHalves(const std::vector<CPoint2D>& points,
                                    const std::vector<double>& weights)
{
    const size_t n = points.size() - 1;
    std::vector<CPoint2D> left{points.front()};
    std::vector<CPoint2D> right{points.back()};
    std::vector<CPoint2D> row = points;
    for (size_t level = 1; level <= n; ++level) {
        std::vector<CPoint2D> next;
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            const double wa = level == 1 ? weights[i] : 1.0;
            const double wb = level == 1 ? weights[i + 1] : 1.0;
            const double w = wa + wb;
            // Weights that cancel out give no point: the plain midpoint stands in.
            next.push_back(std::fabs(w) > kWeightSumTol
                               ? CPoint2D((row[i].x * wa + row[i + 1].x * wb) / w,
                                          (row[i].y * wa + row[i + 1].y * wb) / w)
                               : Midpoint(row[i], row[i + 1]));
        }
        left.push_back(next.front());
        right.push_back(next.back());
        row = std::move(next);
    }
    std::vector<CPoint2D> halves(left);
    for (size_t i = right.size() - 1; i-- > 0;)
        halves.push_back(right[i]);
    return halves;
}

// Appends the flattened segment to the entity's polyline.
void FlattenSegment(CTLXCurve& entity, const std::vector<CPoint2D>& points,
                    const std::vector<double>& weights, int depth)
{
    entity.AppendPoint(points.front());
    ++depth;
    const size_t n = points.size() - 1;
    const std::vector<CPoint2D> halves = SplitInHalves(points, weights);
    bool flat = true;
    if (depth < kMaxDepth) {
        for (size_t i = 1; i + 1 < halves.size() && flat; ++i)
            flat = OffLine(halves.front(), halves.back(), halves[i]) <= entity.GetTolerance();
    }
    if (!flat) {
        const std::vector<double> plain(n + 1, 1.0);
        FlattenSegment(entity, {halves.begin(), halves.begin() + n + 1}, plain, depth);
        entity.AppendPoint(halves[n]);
        FlattenSegment(entity, {halves.begin() + n, halves.end()}, plain, depth);
    }
    entity.AppendPoint(points.back());
}

} // namespace

int CTLXCurve::SetBezierPolyline(const CPointArray& points, const double* weights,
                                 int weightCount, int degree, int flags)
{
    Clear(false, false);
    std::vector<CPoint2D> polygon;
    for (int i = 0; i < points.GetSize(); ++i)
        polygon.push_back(*points.GetAt(i));
    if (degree < 1 || degree > kMaxDegree || static_cast<int>(polygon.size()) < degree + 1)
        return 0;
    m_kind = kPolyline;

    if (!(flags & 4)) {
        // Made piecewise: a midpoint joins every pair of pieces.
        // (A pair past the end, which degree 1 would reach, is left alone.)
        for (size_t b = degree - 1; degree + b - 1 < polygon.size() && b + 1 < polygon.size();
             b += degree + 1)
            polygon.insert(polygon.begin() + b + 1, Midpoint(polygon[b], polygon[b + 1]));
    }
    const size_t count = polygon.size();
    for (size_t start = 0; start + degree < count; start += degree) {
        std::vector<CPoint2D> segment(polygon.begin() + start, polygon.begin() + start + degree + 1);
        std::vector<double> w(degree + 1, 1.0);
        for (int i = 0; i <= degree; ++i)
            if (weights && static_cast<int>(start) + i < weightCount)
                w[i] = weights[start + i];
        FlattenSegment(*this, segment, w, 0);
    }
    if (!m_geometry) {
        m_kind = kNone;
        return 0;
    }
    return 1;
}
