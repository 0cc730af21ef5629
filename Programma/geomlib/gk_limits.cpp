/*
 * Changes the limits of curve records, finds their midpoints and curvature, makes trimmed copies
 * and samples the ends of a line. Each setter finishes by renewing the box, so box and range stay
 * in step. A trimmed copy is made only after its part has been measured and found long enough, and
 * the new limits go onto the copy, never onto the source.
 */
#include "geomlib/gk_limits.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_workers.h"

#include <cmath>

// --- Limits --------------------------------------------------------------------------------

GK_CURVE* gk_curve_set_start(GK_CURVE* record, const GK_PARAM* param)
{
    record->start = *param;
    gk_curve_update_box(record);
    return record;
}

GK_CURVE* gk_curve_set_end(GK_CURVE* record, const GK_PARAM* param)
{
    record->end = *param;
    gk_curve_update_box(record);
    return record;
}

GK_CURVE* gk_curve_set_limits(GK_CURVE* record, const GK_PARAM* start, const GK_PARAM* end)
{
    // The order is tested only when both limits are given; a caller passing one must know that it
    // fits the one that stays.
    if (!record || (start && end && start->t > end->t))
        return nullptr;
    if (start)
        record->start = *start;
    if (end)
        record->end = *end;
    gk_curve_update_box(record);
    return record;
}

GK_CURVE* gk_curve_set_end_value(GK_CURVE* record, double t)
{
    // The old end span fills the parameter until gk_curve_param_span has handled it for the new t.
    GK_PARAM end{t, record->end.span};
    gk_curve_param_span(record, &end);
    return gk_curve_set_end(record, &end);
}

// --- Midpoints and curvature -------------------------------------------------------------------

GK_PARAM* gk_curve_mid_param(const GK_CURVE* record, GK_PARAM* out)
{
    out->t = (record->start.t + record->end.t) / 2.0;
    // Integer division: spans 1 and 4 give 2. The middle value need not lie in the middle span, so
    // the pair still goes through gk_curve_param_span.
    out->span = (record->start.span + record->end.span) / 2;
    return gk_curve_param_span(record, out);
}

bool gk_curve_mid_point(const GK_CURVE* record, GK_POINT* point)
{
    GK_PARAM mid;
    gk_curve_mid_param(record, &mid);
    return gk_curve_eval(record, &mid, point, nullptr);
}

bool gk_curve_mid_tangent(const GK_CURVE* record, int direction, GK_POINT* point,
                          GK_POINT* tangent)
{
    GK_PARAM mid;
    gk_curve_mid_param(record, &mid);
    if (!gk_curve_eval(record, &mid, point, tangent))
        return false;
    // The tangent is turned only after a successful evaluation, and the point is the same for both
    // directions.
    if (tangent && direction == -1)
        *tangent = GK_POINT{-tangent->x, -tangent->y};
    return true;
}

bool gk_curve_curvature_at(const GK_CURVE* record, const GK_PARAM* param, double* out)
{
    switch (record->tag) {
    case GK_TAG_LINE:
        *out = 0.0;
        return true;
    case GK_TAG_ARC:
        return gk_arc_data_curvature(static_cast<const GK_ARC*>(record->data), out);
    case GK_TAG_PLINE:
        *out = gk_pline_curvature(static_cast<const GK_PLINE*>(record->data), param->t);
        return true;
    // A corner has no curvature to give, and out is left untouched.
    case GK_TAG_CORNER:
        return false;
    // Any tag not named above is read as a spline, so its data must be a GK_NURBS. The local copy
    // keeps the caller's parameter unchanged.
    default: {
        GK_PARAM p = *param;
        return gk_nurbs_curvature_at(static_cast<const GK_NURBS*>(record->data), &p, out);
    }
    }
}

GK_CURVE* gk_curve_sub_copy(const GK_CURVE* record, const GK_PARAM* start, const GK_PARAM* end)
{
    if (!record)
        return nullptr;
    // The null limits are filled in for measuring only; start and end are passed on as given, so
    // the copy keeps its own limit where one is null.
    const GK_PARAM a = start ? *start : record->start;
    const GK_PARAM b = end ? *end : record->end;
    return gk_curve_sub_copy_measured(record, start, end, gk_curve_length_between(record, &a, &b));
}

// A length equal to the tolerance is still too short. With length -1, a part from 0.2 to 0.5 is
// judged by its range of 0.3 against the unit scale.
bool gk_curve_part_too_short(const GK_CURVE* record, const GK_PARAM* start, const GK_PARAM* end,
                             double length)
{
    const GK_PARAM a = start ? *start : record->start;
    const GK_PARAM b = end ? *end : record->end;
    // A curve that cannot be measured yet is judged by its parameter range.
    return length < 0.0 ? std::fabs(b.t - a.t) <= gk_get_unit_scale()
                        : length <= gk_get_tolerance();
}

GK_CURVE* gk_curve_sub_copy_measured(const GK_CURVE* record, const GK_PARAM* start,
                                     const GK_PARAM* end, double length)
{
    if (!record || gk_curve_part_too_short(record, start, end, length))
        return nullptr;
    GK_CURVE* copy = gk_curve_copy(record);
    if (!copy)
        return nullptr;
    if (start)
        gk_curve_set_start(copy, start);
    if (end)
        gk_curve_set_end(copy, end);
    return copy;
}

// --- Sampling ------------------------------------------------------------------------------------

bool gk_line_sample_points(const GK_LINE* line, double from, double to, GK_POINT* points,
                           GK_PARAM* params, int32_t max, int32_t* count, GK_PARAM* resume)
{
    const double scale = gk_get_unit_scale();
    // At the line's own ends the stored point is used instead of an evaluated one, so a sample
    // there equals the end exactly, without rounding.
    auto store = [&](double t, const GK_POINT& exact, bool at_end) {
        if (at_end)
            points[*count] = exact;
        else
            gk_line_eval(line, t, &points[*count], nullptr);
        if (params)
            params[*count] = GK_PARAM{t, 1};
        ++*count;
    };
    // Room is checked before each store. With space for one point, the start is stored, the result
    // is false and resume names `to`.
    if (*count >= max) {
        *resume = GK_PARAM{from, 1};
        return false;
    }
    store(from, line->start, std::fabs(from) <= scale);
    if (*count >= max) {
        *resume = GK_PARAM{to, 1};
        return false;
    }
    store(to, line->end, std::fabs(to - 1.0) <= scale);
    *resume = GK_PARAM{to, 1};
    return true;
}
