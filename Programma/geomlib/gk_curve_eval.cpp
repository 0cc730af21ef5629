// Evaluation, closed test, box, projection and length of curve records.
#include "geomlib/gk_curve.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_nurbs_measure.h"
#include "geomlib/gk_nurbs_transform.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"
#include "geomlib/gk_workers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The cast is unchecked: a caller must have tested the tag and seen that data is not null. The
// same holds for the four accessors below.
const GK_LINE* line_of(const GK_CURVE* r)
{
    return static_cast<const GK_LINE*>(r->data);
}

const GK_ARC* arc_of(const GK_CURVE* r)
{
    return static_cast<const GK_ARC*>(r->data);
}

const GK_PLINE* pline_of(const GK_CURVE* r)
{
    return static_cast<const GK_PLINE*>(r->data);
}

const GK_CORNER* corner_of(const GK_CURVE* r)
{
    return static_cast<const GK_CORNER*>(r->data);
}

// Serves the default branch of each switch in this file, so a tag that is not line, arc, polyline
// or corner is read as NURBS data.
const GK_NURBS* nurbs_of(const GK_CURVE* r)
{
    return static_cast<const GK_NURBS*>(r->data);
}

// The integrand of NURBS lengths: the speed |C'|.
void gk_speed_callback(const GK_POINT* derivs, double* out)
{
    // derivs[0] is the point and derivs[1] the first derivative, so the integration has to supply
    // at least one derivative. A derivative of (3, 4) gives a speed of 5.
    out[0] = std::hypot(derivs[1].x, derivs[1].y);
}

// The record's own range with spans that hold their parameters; false when
// a limit lies outside the knots.
bool nurbs_range(const GK_CURVE* record, double t0, double t1, GK_PARAM* a, GK_PARAM* b)
{
    // The record's stored spans are only first guesses. They serve even when t0 and t1 are not the
    // record's own limits, since gk_nurbs_param_span then sets the span that holds each parameter.
    const GK_NURBS* nurbs = nurbs_of(record);
    *a = GK_PARAM{t0, record->start.span};
    *b = GK_PARAM{t1, record->end.span};
    return gk_nurbs_param_span(nurbs, a) && gk_nurbs_param_span(nurbs, b);
}

double nurbs_length(const GK_CURVE* record, double t0, double t1)
{
    // A length is never negative, so -1.0 can stand for both failures: a limit outside the knots
    // and an integration that does not succeed.
    GK_PARAM a;
    GK_PARAM b;
    double length = 0.0;
    if (!nurbs_range(record, t0, t1, &a, &b) ||
        !gk_nurbs_integrate_range(nurbs_of(record), &a, &b, 1, 1, 0.001, gk_speed_callback,
                                  &length))
        return -1.0;
    return length;
}

// Shared by gk_curve_length and gk_curve_length_between. It neither checks for null nor orders t0
// and t1, which is left to those callers.
double length_range(const GK_CURVE* record, double t0, double t1)
{
    switch (record->tag) {
    case GK_TAG_LINE:
        return gk_line_length(line_of(record), t0, t1);
    case GK_TAG_ARC:
        return gk_arc_data_length(arc_of(record), t0, t1);
    case GK_TAG_PLINE:
        return gk_pline_length(pline_of(record), t0, t1);
    case GK_TAG_CORNER:
        return 0.0;
    default:
        return nurbs_length(record, t0, t1);
    }
}

// Any infinity or NaN turns the sum of the values times zero into a NaN:
// one pass without a branch per value.
bool all_finite(const double* values, size_t count)
{
    // For 5 and -3 the products are zeros and the sum stays 0. One infinity gives a NaN, which
    // later additions cannot remove and which equals nothing, so the test fails. This rests on
    // IEEE arithmetic: build options that let the compiler assume there are no NaNs would break
    // it.
    double zero = 0.0;
    for (size_t i = 0; i < count; ++i)
        zero += values[i] * 0.0;
    return gk_exactly_equal(zero, 0.0);
}

// The same for a few values given one by one, summed without a loop.
template <class... Values>
bool finite_values(Values... values)
{
    // The fold has no starting value, so an empty argument list does not compile. limits_and
    // passes six values of its own, which covers a call without data.
    return gk_exactly_equal(((values * 0.0) + ...), 0.0);
}

bool pline_finite(const GK_PLINE* chunk)
{
    // Reads the vertices as one run of doubles, three to a vertex, and leaves out the third value
    // of the last vertex: 4 vertices give 11 values. An empty chunk counts as finite.
    return chunk->count < 1 || all_finite(&chunk->vertices[0].x, 3 * size_t(chunk->count) - 1);
}

// Each case reads its data as consecutive doubles from the first member on. Adding or moving a
// member in one of these structures means changing the start or the count here.
bool data_finite(const GK_CURVE* record)
{
    switch (record->tag) {
    case GK_TAG_LINE:
        return all_finite(&line_of(record)->start.x, 4);
    case GK_TAG_ARC:
        return all_finite(&arc_of(record)->x0, 5);
    case GK_TAG_PLINE: {
        const GK_PLINE* pline = pline_of(record);
        bool finite = pline_finite(pline);
        // A polyline can go on in further chunks listed under cont, which is null when there are
        // none. The walk ends at the first chunk with a bad value.
        for (GK_NODE* n = pline->cont ? pline->cont->first : nullptr; n && finite; n = n->next)
            finite = pline_finite(static_cast<const GK_PLINE*>(n->data));
        return finite;
    }
    case GK_TAG_CORNER:
        return all_finite(&static_cast<const GK_CORNER*>(record->data)->point.x, 6);
    default: {
        const auto* nurbs = static_cast<const GK_NURBS*>(record->data);
        // A control point takes three doubles and the knot vector holds n + order values: with n =
        // 4 and order 4 that makes 12 point values and 8 knots.
        return std::isfinite(nurbs->offset) && all_finite(nurbs->points, 3 * size_t(nurbs->n)) &&
               all_finite(nurbs->knots, size_t(nurbs->n + nurbs->order));
    }
    }
}

}  // namespace

GK_PARAM* gk_param_truncate_span(GK_PARAM* param)
{
    // 2.7 gives span 2 and -0.3 gives span 0. The whole part of t must fit an int32_t, or the
    // conversion is undefined.
    param->span = static_cast<int32_t>(std::trunc(param->t));
    return param;
}

// Unlike the evaluators below, this expects both pointers to be valid. Only the span is set for
// tags other than NURBS; t stays as given.
GK_PARAM* gk_curve_param_span(const GK_CURVE* record, GK_PARAM* param)
{
    switch (record->tag) {
    case GK_TAG_LINE:
        param->span = 1;
        break;
    case GK_TAG_ARC:
    case GK_TAG_PLINE:
        gk_param_truncate_span(param);
        break;
    case GK_TAG_CORNER:
        param->span = 0;
        break;
    default:
        gk_nurbs_param_span(static_cast<const GK_NURBS*>(record->data), param);
        break;
    }
    return param;
}

bool gk_curve_derivs(const GK_CURVE* record, const GK_PARAM* param, int k, GK_POINT* out)
{
    // The caller provides room for k + 1 points in out.
    if (!record || !record->data || !param || !out)
        return false;
    switch (record->tag) {
    case GK_TAG_LINE:
        return gk_line_sample(line_of(record), param->t, k, out);
    case GK_TAG_ARC:
        return gk_arc_data_sample(arc_of(record), param->t, k, out);
    case GK_TAG_PLINE:
        return gk_pline_sample(pline_of(record), param->t, k, out);
    case GK_TAG_CORNER:
        return gk_corner_sample(corner_of(record), param->t, k, out);
    default: {
        // The NURBS worker takes a parameter it may write to, so it gets a copy and the caller's
        // const parameter keeps its span.
        GK_PARAM p = *param;
        return gk_nurbs_sample(nurbs_of(record), &p, k, out);
    }
    }
}

bool gk_curve_point_at(const GK_CURVE* record, const GK_PARAM* param, GK_POINT* out)
{
    // Lines, most curves, without the sampler.
    if (record && record->data && param && out && record->tag == GK_TAG_LINE)
        return gk_line_eval(line_of(record), param->t, out, nullptr);
    // A null argument fails the test above and arrives here too, where gk_curve_derivs turns it
    // into false.
    return gk_curve_derivs(record, param, 0, out);
}

bool gk_curve_eval(const GK_CURVE* record, const GK_PARAM* param, GK_POINT* point,
                   GK_POINT* tangent)
{
    if (!record || !record->data || !param)
        return false;
    switch (record->tag) {
    case GK_TAG_LINE:
        return gk_line_eval(line_of(record), param->t, point, tangent);
    case GK_TAG_ARC:
        return gk_arc_data_eval(arc_of(record), param->t, point, tangent);
    case GK_TAG_PLINE:
        return gk_pline_eval(pline_of(record), param->t, point, tangent);
    case GK_TAG_CORNER:
        return gk_corner_eval(corner_of(record), param->t, point, tangent);
    default: {
        // A copy again, for the same reason as in gk_curve_derivs.
        GK_PARAM p = *param;
        return gk_nurbs_eval(nurbs_of(record), &p, point, tangent);
    }
    }
}

bool gk_curve_tangent_at(const GK_CURVE* record, const GK_PARAM* param, GK_POINT* tangent)
{
    return gk_curve_eval(record, param, nullptr, tangent);
}

namespace {

// The point at a limit of the record. Line ends and an arc's own ends (which
// evaluation gives exactly) are read without the dispatch: the ends of edges
// are asked for far more than any other point.
bool limit_point(const GK_CURVE* record, const GK_PARAM& at, GK_POINT* point)
{
    // The callers have already checked record. A null point or null data skips both shortcuts and
    // is left to gk_curve_eval.
    if (point && record->data && record->tag == GK_TAG_LINE) {
        *point = gk_line_point(line_of(record), at.t);
        return true;
    }
    if (point && record->data && record->tag == GK_TAG_ARC && !arc_of(record)->degenerate) {
        const GK_ARC* arc = arc_of(record);
        // The comparison is exact because the stored ends belong to the parameters 0 and 1 alone.
        // An arc trimmed to start at 0.25, or a full circle ending at 2, has to be evaluated.
        if (gk_exactly_equal(at.t, 0.0)) {
            *point = GK_POINT{arc->x0, arc->y0};
            return true;
        }
        if (gk_exactly_equal(at.t, 1.0)) {
            *point = GK_POINT{arc->x1, arc->y1};
            return true;
        }
    }
    return gk_curve_eval(record, &at, point, nullptr);
}

}  // namespace

bool gk_curve_start_eval(const GK_CURVE* record, GK_POINT* point, GK_POINT* tangent)
{
    return record && gk_curve_eval(record, &record->start, point, tangent);
}

bool gk_curve_start_point(const GK_CURVE* record, GK_POINT* point)
{
    // The null test must come first, since record->start is bound to a reference in the call.
    return record && limit_point(record, record->start, point);
}

bool gk_curve_start_tangent(const GK_CURVE* record, GK_POINT* tangent)
{
    return gk_curve_start_eval(record, nullptr, tangent);
}

bool gk_curve_end_eval(const GK_CURVE* record, GK_POINT* point, GK_POINT* tangent)
{
    return record && gk_curve_eval(record, &record->end, point, tangent);
}

bool gk_curve_end_point(const GK_CURVE* record, GK_POINT* point)
{
    return record && limit_point(record, record->end, point);
}

bool gk_curve_end_tangent(const GK_CURVE* record, GK_POINT* tangent)
{
    return gk_curve_end_eval(record, nullptr, tangent);
}

bool gk_curve_is_closed(const GK_CURVE* record)
{
    if (!record)
        return false;
    const double scale = gk_get_unit_scale();
    // A range of practically no length counts as closed whatever the tag, so this must precede the
    // line test, which would answer false.
    if (std::fabs(record->end.t - record->start.t) <= scale)
        return true;
    if (record->tag == GK_TAG_LINE)
        return false;
    // A full turn is the range 0..2, so an arc is closed only when it covers all of that, give or
    // take the unit scale. Its end points are not compared.
    if (record->tag == GK_TAG_ARC)
        return record->start.t <= scale && record->end.t >= 2.0 - scale;
    GK_POINT a;
    GK_POINT b;
    if (!gk_curve_start_point(record, &a) || !gk_curve_end_point(record, &b))
        return false;
    const double tol = gk_get_tolerance();
    // The tolerance applies to each axis by itself, so ends that differ by the full tolerance in
    // both x and y still count as meeting.
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

bool gk_curve_is_finite(const GK_CURVE* record)
{
    if (!record || !record->data)
        return false;
    // Adds the data values, if there are some, to the range and box in a single sum. Spans are
    // integers and need no test.
    const auto limits_and = [record](auto... data) {
        return finite_values(record->start.t, record->end.t, record->box.xmin, record->box.ymin,
                             record->box.xmax, record->box.ymax, data...);
    };
    // Lines and arcs, asked of most, take their few values in the same sum.
    if (record->tag == GK_TAG_LINE) {
        const GK_LINE* l = line_of(record);
        return limits_and(l->start.x, l->start.y, l->end.x, l->end.y);
    }
    if (record->tag == GK_TAG_ARC) {
        const GK_ARC* a = arc_of(record);
        return limits_and(a->x0, a->y0, a->bulge, a->x1, a->y1);
    }
    // The other tags have data of varying size, so the six fixed values are tested first and the
    // data is walked only when they pass.
    return limits_and() && data_finite(record);
}

// Has to be called after a change to the data or the limits, because gk_curve_length_ceiling and
// gk_curve_length_floor trust the stored box.
void gk_curve_update_box(GK_CURVE* record)
{
    if (!record || !record->data)
        return;
    const double t0 = record->start.t;
    const double t1 = record->end.t;
    switch (record->tag) {
    case GK_TAG_LINE:
        gk_line_box(line_of(record), t0, t1, &record->box);
        break;
    case GK_TAG_ARC:
        gk_arc_data_box(arc_of(record), t0, t1, &record->box);
        break;
    case GK_TAG_PLINE:
        gk_pline_box(pline_of(record), t0, t1, &record->box);
        break;
    case GK_TAG_CORNER:
        gk_box_set_point(&record->box, &corner_of(record)->point);
        break;
    default:
        // No limits are passed here, so trimming a NURBS record does not narrow its box, whereas
        // lines, arcs and polylines are boxed between t0 and t1.
        gk_nurbs_box(nurbs_of(record), &record->box);
        break;
    }
}

bool gk_curve_project_point(const GK_CURVE* record, const GK_POINT* point, GK_PARAM* param,
                            GK_POINT* foot)
{
    if (!record || !record->data || !point)
        return false;
    const double t0 = record->start.t;
    const double t1 = record->end.t;
    const double scale = gk_get_unit_scale();
    GK_POINT f{0.0, 0.0};
    double t = 0.0;
    bool ok = false;
    switch (record->tag) {
    case GK_TAG_LINE:
        t = gk_line_project(line_of(record), point, &f);
        // The foot may lie beyond the ends. For a line, param and foot are filled in even when the
        // result is false, so a caller can still use the foot on the extended line; arcs and
        // polylines leave both untouched on failure.
        ok = t >= t0 - scale && t <= t1 + scale;
        if (param)
            *param = GK_PARAM{t, 1};
        if (foot)
            *foot = f;
        return ok;
    case GK_TAG_ARC:
        ok = gk_arc_data_project(arc_of(record), t0, t1, point, &t, &f);
        break;
    case GK_TAG_PLINE:
        ok = gk_pline_project(pline_of(record), t0, t1, point, &t, &f);
        break;
    case GK_TAG_CORNER:
        return false;
    default: {
        GK_PARAM a;
        GK_PARAM b;
        // Both limits need valid spans before the search can start. The worker then writes param
        // and foot itself.
        return nurbs_range(record, t0, t1, &a, &b) &&
               gk_nurbs_project_range(nurbs_of(record), &a, &b, point, param, foot);
    }
    }
    if (!ok)
        return false;
    if (param) {
        *param = GK_PARAM{t, 0};
        // Arc and polyline workers return only t, so the span is derived from it: t = 2.7 lies on
        // span 2.
        gk_param_truncate_span(param);
    }
    if (foot)
        *foot = f;
    return true;
}

bool gk_curve_distance_to_point(const GK_CURVE* record, const GK_POINT* point, double max,
                                GK_PARAM* param, double* distance)
{
    if (!record || !record->data || !point)
        return false;
    const double t0 = record->start.t;
    const double t1 = record->end.t;
    double t = 0.0;
    bool ok = false;
    switch (record->tag) {
    case GK_TAG_LINE:
        ok = gk_line_point_within(line_of(record), t0, t1, point, max, &t, distance);
        // Lines use span 1, as in gk_curve_param_span. The parameter is written only when the
        // point is close enough.
        if (ok && param)
            *param = GK_PARAM{t, 1};
        return ok;
    case GK_TAG_ARC:
        ok = gk_arc_data_point_within(arc_of(record), t0, t1, point, max, &t, distance);
        break;
    case GK_TAG_PLINE:
        ok = gk_pline_point_within(pline_of(record), t0, t1, point, max, &t, distance);
        break;
    case GK_TAG_CORNER:
        return false;
    default: {
        GK_PARAM a;
        GK_PARAM b;
        const GK_NURBS* nurbs = nurbs_of(record);
        // The worker is given the stored offset along with points and knots, so the distance
        // refers to the offset curve and not to its base.
        return nurbs_range(record, t0, t1, &a, &b) &&
               gk_nurbs_point_within(nurbs->points, nurbs->order, nurbs->knots, nurbs->offset,
                                     &a, &b, point, max, param, distance);
    }
    }
    if (ok && param) {
        *param = GK_PARAM{t, 0};
        gk_param_truncate_span(param);
    }
    return ok;
}

namespace {

// The curve locator measures |dx| + |dy|, never more than this times the
// true distance.
constexpr double kManhattanOverDistance = 1.4142135623730951;

bool nurbs_nearest_within(const GK_CURVE* record, const GK_POINT* point, double max,
                          GK_PARAM* param, double* distance)
{
    GK_PARAM a;
    GK_PARAM b;
    if (!nurbs_range(record, record->start.t, record->end.t, &a, &b))
        return false;
    const GK_NURBS* nurbs = nurbs_of(record);
    GK_PARAM best_param{};
    double best = HUGE_VAL;
    // The strict comparison keeps the first of equally near candidates. They are offered in the
    // order start, interior, end, so on a closed curve whose joint is nearest the start parameter
    // is returned.
    const auto offer = [&](const GK_PARAM& at, double d) {
        if (d < best) {
            best = d;
            best_param = at;
        }
    };
    GK_POINT end;
    if (gk_curve_point_at(record, &a, &end))
        offer(a, gk_point_distance(&end, point));
    GK_PARAM at;
    double d = 0.0;
    // The limit is widened because the locator's measure can exceed the true distance. A point off
    // by (3, 4) is 5 away but measures 7; with max = 5 the widened limit is about 7.07, so it is
    // still found.
    if (gk_nurbs_point_within(nurbs->points, nurbs->order, nurbs->knots, nurbs->offset, &a, &b,
                              point, kManhattanOverDistance * max, &at, &d))
        offer(at, d);
    if (gk_curve_point_at(record, &b, &end))
        offer(b, gk_point_distance(&end, point));
    // The widened search can let in candidates beyond max, so the best one is held against max
    // itself. With no candidate at all, best is still infinite and fails a finite max.
    if (!(best <= max))
        return false;
    if (param)
        *param = best_param;
    if (distance)
        *distance = best;
    return true;
}

}  // namespace

bool gk_curve_nearest_within(const GK_CURVE* record, const GK_POINT* point, double max,
                             GK_PARAM* param, double* distance)
{
    // Written as a negation so that a NaN max is refused along with negative ones. A max of 0 is
    // valid.
    if (!record || !record->data || !point || !(max >= 0.0))
        return false;
    const double t0 = record->start.t;
    const double t1 = record->end.t;
    double t = 0.0;
    bool ok = false;
    switch (record->tag) {
    case GK_TAG_LINE:
        ok = gk_line_nearest_within(line_of(record), t0, t1, point, max, &t, distance);
        if (ok && param)
            *param = GK_PARAM{t, 1};
        return ok;
    case GK_TAG_ARC:
        ok = gk_arc_data_nearest_within(arc_of(record), t0, t1, point, max, &t, distance);
        break;
    case GK_TAG_PLINE:
        ok = gk_pline_nearest_within(pline_of(record), t0, t1, point, max, &t, distance);
        break;
    case GK_TAG_CORNER:
        return false;
    default:
        return nurbs_nearest_within(record, point, max, param, distance);
    }
    if (ok && param) {
        *param = GK_PARAM{t, 0};
        // Truncation puts t = 3 on span 3, but a polyline with range 0..3 has spans 0 to 2, so the
        // step below lowers it to 2. An end at 2.5 already has span 2 and keeps it, and an empty
        // range is left alone.
        gk_param_truncate_span(param);
        // The end of a polyline lies on its last span.
        if (record->tag == GK_TAG_PLINE && t >= t1 && t > t0 && param->span >= t)
            --param->span;
    }
    return ok;
}

double gk_curve_length(const GK_CURVE* record)
{
    if (!record || !record->data)
        return -1.0;
    // The limits are passed on as stored, without the ordering that gk_curve_length_between does.
    return length_range(record, record->start.t, record->end.t);
}

double gk_curve_length_ceiling(const GK_CURVE* record)
{
    if (!record || !record->data)
        return HUGE_VAL;
    // Uses the stored box as it is, so the bound holds only while the box is up to date.
    const double w = record->box.xmax - record->box.xmin;
    const double h = record->box.ymax - record->box.ymin;
    // Room for the rounding of the length's own sum.
    const double slack = 1.0 + GK_ROUNDING_SLACK;
    // A line over a box of 3 by 4 is 5 long, and the bound is 7 plus the slack.
    if (record->tag == GK_TAG_LINE)
        return (w + h) * slack;
    // A full circle of radius 1 has a box of 2 by 2, giving a bound of 8 for a length of about
    // 6.28.
    if (record->tag == GK_TAG_ARC && !static_cast<const GK_ARC*>(record->data)->degenerate)
        return 2.0 * (w + h) * slack;
    return HUGE_VAL;
}

double gk_curve_length_between(const GK_CURVE* record, const GK_PARAM* a, const GK_PARAM* b)
{
    if (!record || !record->data)
        return -1.0;
    // Only t is read from the given parameters; their spans are ignored, and they are not clamped
    // to the record's range.
    double t0 = a ? a->t : record->start.t;
    double t1 = b ? b->t : record->end.t;
    // Parameters 0.8 and 0.2 measure the stretch 0.2..0.8. The swap comes after the defaults are
    // filled in, so it also covers one given parameter lying beyond the record's other limit.
    if (t0 > t1)
        std::swap(t0, t1);
    return length_range(record, t0, t1);
}
