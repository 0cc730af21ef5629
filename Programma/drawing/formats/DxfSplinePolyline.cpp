/*
 * Turns a spline into the points of a polyline. With a consistent knot vector, EvaluateSpans walks
 * the knot spans, asks SamplesOfSpan how finely to cut each, and gets the points from Evaluate;
 * without one, the fit points or the control points are taken as they are. HasKnotVector guards
 * the array indexes and the fixed buffer of Evaluate, so it has to be passed first.
 */
#include "drawing/formats/DxfSplinePolyline.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxDegree = 24;
constexpr int kMaxSamplesPerSpan = 256;
// Knots closer than this are one knot.
constexpr double kKnotTol = 1e-12;

struct Homogeneous {
    double x;
    double y;
    double z;
    double w;
};

// de Boor's evaluation at u inside the span [knots[span], knots[span + 1]).
DxfPoint3 Evaluate(const DxfSplineRecord& s, int span, double u)
{
    const int p = s.degree;
    Homogeneous d[kMaxDegree + 1];
    const bool weighted = s.weightCount == s.controlCount;
    for (int j = 0; j <= p; ++j) {
        const DxfPoint3& c = s.controlPoints[span - p + j];
        const double w = weighted ? s.weights[span - p + j] : 1.0;
        d[j] = {c.x * w, c.y * w, c.z * w, w};
    }
    for (int r = 1; r <= p; ++r) {
        // j runs downwards so that d[j - 1] still holds the value of the round before when d[j] is
        // replaced.
        for (int j = p; j >= r; --j) {
            const double left = s.knots[span - p + j];
            const double right = s.knots[span + 1 + j - r];
            const double a = right - left > kKnotTol ? (u - left) / (right - left) : 0.0;
            d[j] = {(1 - a) * d[j - 1].x + a * d[j].x, (1 - a) * d[j - 1].y + a * d[j].y,
                    (1 - a) * d[j - 1].z + a * d[j].z, (1 - a) * d[j - 1].w + a * d[j].w};
        }
    }
    const double w = std::fabs(d[p].w) > kKnotTol ? d[p].w : 1.0;
    return {d[p].x / w, d[p].y / w, d[p].z / w};
}

double Distance(const DxfPoint3& a, const DxfPoint3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Samples of a span from the length of its part of the control polygon: a
// chord of length c on a curve of radius r deviates by about c^2 / 8r.
int SamplesOfSpan(const DxfSplineRecord& s, int span)
{
    double length = 0.0;
    for (int j = span - s.degree; j < span; ++j)
        length += Distance(s.controlPoints[j], s.controlPoints[j + 1]);
    // A control polygon 7 mm long gives sqrt(7 / 0.08) = 9.35, so 10 samples. A length of 0 gives
    // 0 and is raised to 1, as the caller divides by the result.
    const double samples = std::ceil(std::sqrt(length / (8.0 * kDxfSplineChordTolMm)));
    return static_cast<int>(std::clamp(samples, 1.0, double{kMaxSamplesPerSpan}));
}

bool HasKnotVector(const DxfSplineRecord& s)
{
    // A cubic with 4 control points needs 4 + 3 + 1 = 8 knots.
    return s.degree >= 1 && s.degree <= kMaxDegree && s.controlCount > static_cast<uint32_t>(s.degree) &&
           s.knotCount == s.controlCount + static_cast<uint32_t>(s.degree) + 1;
}

std::vector<DxfPoint3> EvaluateSpans(const DxfSplineRecord& s)
{
    std::vector<DxfPoint3> points;
    const int last = static_cast<int>(s.controlCount) - 1;
    for (int span = s.degree; span <= last; ++span) {
        const double from = s.knots[span];
        const double to = s.knots[span + 1];
        if (to - from <= kKnotTol)
            continue;
        const int samples = SamplesOfSpan(s, span);
        // A span starts where the one before ended, so only the first one writes its start point:
        // two spans of 4 and 3 samples give 5 + 3 = 8 points.
        for (int i = points.empty() ? 0 : 1; i <= samples; ++i)
            points.push_back(Evaluate(s, span, from + (to - from) * i / samples));
    }
    return points;
}

}  // namespace

std::vector<DxfPoint3> DxfSplinePolyline(const DxfSplineRecord& s)
{
    std::vector<DxfPoint3> points;
    if (HasKnotVector(s))
        points = EvaluateSpans(s);
    else if (s.fitCount >= 2)
        points.assign(s.fitPoints, s.fitPoints + s.fitCount);
    else if (s.controlCount >= 2)
        points.assign(s.controlPoints, s.controlPoints + s.controlCount);
    if (points.size() < 2)
        points.clear();
    return points;
}
