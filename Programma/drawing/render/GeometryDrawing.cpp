#include "drawing/render/GeometryDrawing.h"

#include "core/ViewTransform.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/gui/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLargestStep = 0.3925;           // radians
constexpr double kFewestRadiansPerChord = 0.001;  // of the sweep: at most 1000 chords

}  // namespace

void DrawArcSpan(CDC& dc, const CViewTransform& view, double cx, double cy, double radius,
                 double startAngle, double sweep, int32_t direction, bool moveFirst)
{
    const double pixels = std::max(1.0, std::fabs(radius * view.scaleX));
    double step = std::min(2.0 * std::acos(1.0 - 0.5 / pixels), kLargestStep);
    const double span = std::fabs(sweep);
    step = std::max(step, kFewestRadiansPerChord * span);
    const double turn = direction < 0 ? -1.0 : 1.0;
    auto point = [&](double angle) {
        return CPoint{view.ToDeviceX(cx + radius * std::cos(angle)),
                      view.ToDeviceY(cy + radius * std::sin(angle))};
    };
    if (moveFirst)
        dc.MoveTo(point(startAngle));
    else
        dc.LineTo(point(startAngle));
    for (double done = step; done < span; done += step)
        dc.LineTo(point(startAngle + turn * done));
    dc.LineTo(point(startAngle + turn * span));
}

void DrawGeometry(CDC& dc, const CViewTransform& view, const GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_PLINE)
        return;
    GK_POINT start;
    if (!gk_curve_start_point(record, &start))
        return;
    dc.MoveTo(view.ToDeviceX(start.x), view.ToDeviceY(start.y));
    const int32_t spans = gk_pline_vertex_count(record) - 1;
    for (int32_t i = 0; i < spans; ++i) {
        bool arc = false;
        GK_POINT centre, end;
        double radius = 0.0, angle = 0.0, sweep = 0.0;
        int32_t direction = 1;
        if (!gk_pline_get_span(record, i, &arc, &centre, &end, &radius, &angle, &sweep, &direction))
            return;
        if (arc)
            DrawArcSpan(dc, view, centre.x, centre.y, radius, angle, sweep, direction, false);
        else
            dc.LineTo(view.ToDeviceX(end.x), view.ToDeviceY(end.y));
    }
}
