/*
 * Extracts an arc's centre, ends, radius and sense from either an arc record or a polyline's first
 * span, and turns a pair of angles into a signed sweep.
 */
#include "drawing/entities/ArcSpanRecord.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// a - b brought into (0, 2 pi].
double TurnBetween(double a, double b)
{
    // fmod keeps the sign of a - b, so a negative remainder needs one turn added. Zero gets a turn
    // too, which makes equal angles a full circle. Clockwise from 0 to pi/2 gives -pi/2, then 3
    // pi/2, returned as -3 pi/2.
    double d = std::fmod(a - b, kTwoPi);
    if (d <= 0.0)
        d += kTwoPi;
    return d;
}

} // namespace

bool ReadArcSpanRecord(GK_CURVE* record, ArcSpanRecord& out)
{
    if (!record || !gk_curve_start_point(record, &out.start))
        return false;
    int32_t direction = 0;
    if (record->tag == GK_TAG_ARC) {
        if (!gk_arc_get(record, &out.centre, &out.radius, nullptr, nullptr, &direction) ||
            !gk_curve_end_point(record, &out.end))
            return false;
        out.counterClockwise = direction == 1;
        return out.radius > 0.0;
    }
    bool arc = false;
    if (record->tag != GK_TAG_PLINE ||
        !gk_pline_get_span(record, 0, &arc, &out.centre, &out.end, &out.radius, nullptr, nullptr,
                           &direction) ||
        !arc)
        return false;
    out.counterClockwise = direction > 0;
    return out.radius > 0.0;
}

double SweepBetween(double startAngle, double endAngle, bool counterClockwise)
{
    return counterClockwise ? TurnBetween(endAngle, startAngle)
                            : -TurnBetween(startAngle, endAngle);
}
