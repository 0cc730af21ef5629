// Inserting a vertex into a polyline, keeping a split arc on its circle.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/PolylineVertices.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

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

} // namespace

int CTLXCurve::InsertVertex(const CPoint2D& point, int index, int mode, GK_CURVE* record)
{
    GK_CURVE* target = record ? record : m_geometry.get();
    if (!target || target->tag != GK_TAG_PLINE || !target->data)
        return 0;
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(target);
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
    if (!SetPolylineVertices(target, vertices))
        return 0;
    if (target == m_geometry.get()) {
        FreeApproximation();
        MarkGeometryChanged();
    }
    return 1;
}
