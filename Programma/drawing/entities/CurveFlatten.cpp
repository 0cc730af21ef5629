#include "drawing/entities/CurveFlatten.h"

#include "drawing/entities/GkCurvePtr.h"

#include "geomlib/gk_curve.h"

#include <cmath>

namespace {

constexpr int kPointsPerStep = 10;
// Bounds the walk on a record whose sampler stops advancing.
constexpr int kMaxSteps = 100000;

void AddPoint(GkCurvePtr& polyline, GK_POINT& previous, const GK_POINT& point)
{
    if (!polyline) {
        polyline.reset(gk_pline_new_at(&point));
        previous = point;
        return;
    }
    if (std::hypot(point.x - previous.x, point.y - previous.y) < 1e-7)
        return;
    if (gk_pline_append_point(polyline.get(), &point))
        previous = point;
}

} // namespace

GK_CURVE* FlattenCurveToPolyline(const GK_CURVE* record, double chordTolerance)
{
    if (!record)
        return nullptr;
    GkCurvePtr polyline;
    GK_POINT previous{};
    GK_POINT start{};
    if (gk_curve_start_point(record, &start))
        AddPoint(polyline, previous, start);

    GK_PARAM cursor{};
    gk_curve_start_param(record, nullptr, &cursor, true);
    for (int step = 0; step < kMaxSteps; ++step) {
        GK_POINT points[kPointsPerStep];
        GK_PARAM params[kPointsPerStep];
        int32_t count = 0;
        const bool done = gk_curve_sample(record, nullptr, &cursor, chordTolerance, true, points,
                                          params, kPointsPerStep, &count);
        for (int32_t i = 0; i < count; ++i)
            AddPoint(polyline, previous, points[i]);
        if (done || count == 0)
            break;
    }
    if (polyline)
        gk_curve_update_box(polyline.get());
    return polyline.release();
}
