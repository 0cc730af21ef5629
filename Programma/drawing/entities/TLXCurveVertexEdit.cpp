// Inserting a vertex into a polyline, keeping a split arc on its circle.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/GkCurvePtr.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Every vertex of the polyline with the bulge of the span it starts (0 for
// the last); empty when a span cannot be read.
std::vector<GK_VERTEX> FlatVertices(const GK_CURVE* record)
{
    const int32_t n = gk_pline_vertex_count(record);
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    std::vector<GK_VERTEX> vertices;
    vertices.reserve(n);
    for (int32_t j = 0; j + 1 < n; ++j) {
        GK_POINT start{}, end{};
        double bulge = 0.0;
        if (!gk_pline_span_points(pline, j, &start, &end, &bulge))
            return {};
        vertices.push_back(GK_VERTEX{start.x, start.y, bulge});
        if (j + 2 == n)
            vertices.push_back(GK_VERTEX{end.x, end.y, 0.0});
    }
    if (n == 1)
        vertices.push_back(GK_VERTEX{pline->vertices[0].x, pline->vertices[0].y, 0.0});
    return vertices;
}

// Where the point divides the arc of span j: 0 at its start, 1 at its end,
// measured by angle. A point off the arc goes to the nearer end.
double ArcFraction(const GK_CURVE* record, int32_t j, const CPoint2D& point)
{
    bool arc = false;
    GK_POINT centre{};
    double startAngle = 0.0, sweep = 0.0;
    if (!gk_pline_get_span(record, j, &arc, &centre, nullptr, nullptr, &startAngle, &sweep,
                           nullptr) ||
        !arc || ExactlyEqual(sweep, 0.0))
        return 0.5;
    const double sign = sweep > 0.0 ? 1.0 : -1.0;
    double turn = sign * (std::atan2(point.y - centre.y, point.x - centre.x) - startAngle);
    turn = std::fmod(turn, kTwoPi);
    if (turn < 0.0)
        turn += kTwoPi;
    const double span = std::fabs(sweep);
    if (turn <= span)
        return turn / span;
    return turn - span < kTwoPi - turn ? 1.0 : 0.0;
}

// The record takes the vertices as its only chunk, over its whole range.
bool ReplaceVertices(GK_CURVE* record, const std::vector<GK_VERTEX>& vertices)
{
    const auto count = static_cast<int32_t>(vertices.size());
    GkCurvePtr fresh(gk_pline_new(count, count));
    if (!fresh)
        return false;
    auto* pline = static_cast<GK_PLINE*>(fresh->data);
    for (int32_t i = 0; i < count; ++i) {
        pline->vertices[i].x = vertices[i].x;
        pline->vertices[i].y = vertices[i].y;
        // The last vertex of a chunk has no bulge slot.
        if (i + 1 < count)
            pline->vertices[i].bulge = vertices[i].bulge;
    }
    std::swap(record->data, fresh->data);
    record->start = fresh->start;
    record->end = fresh->end;
    return true;
}

} // namespace

int CTLXCurve::InsertVertex(const CPoint2D& point, int index, int mode, GK_CURVE* record)
{
    GK_CURVE* target = record ? record : m_geometry.get();
    if (!target || target->tag != GK_TAG_PLINE || !target->data)
        return 0;
    std::vector<GK_VERTEX> vertices = FlatVertices(target);
    const auto n = static_cast<int>(vertices.size());
    if (n < 1)
        return 0;
    int p = n;  // at the end
    if (mode == -1)
        p = 0;
    else if (mode == 0)
        p = index + 1;
    if (p < 0 || p > n)
        return 0;

    vertices.insert(vertices.begin() + p, GK_VERTEX{point.x, point.y, 0.0});
    if (p > 0 && p < n) {
        // The new vertex splits span p - 1; an arc keeps its circle on both sides.
        const double bulge = vertices[p - 1].bulge;
        if (std::fabs(bulge) >= kBulgeTol) {
            const double r = ArcFraction(target, p - 1, point);
            const double sweep = 4.0 * std::atan(bulge);
            vertices[p - 1].bulge = std::tan(r * sweep / 4.0);
            vertices[p].bulge = std::tan((1.0 - r) * sweep / 4.0);
        }
    }
    if (!ReplaceVertices(target, vertices))
        return 0;
    gk_curve_update_box(target);
    if (target == m_geometry.get()) {
        FreeApproximation();
        MarkGeometryChanged();
    }
    return 1;
}
