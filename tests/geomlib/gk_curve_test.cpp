/*
 * Checks the curve records themselves: how each kind numbers its parameters and spans, and how
 * records are evaluated, converted, transformed, cut, exploded, projected on and measured. Most
 * tests build a record through a library constructor, hold it in an owning pointer, and compare
 * evaluated points with values worked out by hand. A GK_PARAM pairs a parameter t with the span it
 * lies on, so the span is looked up from t before a record is evaluated or limited. Where two
 * routes must agree exactly, the results are compared byte by byte instead of within a tolerance.
 */
#include "geomlib/gk_curve.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_nurbs.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Deleter for records owned by a test. Transforms that work in place keep the same pointer, so
// ownership holds across them.
struct CurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveFree>;

void expect_near(const GK_POINT& a, const GK_POINT& b, double eps = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Evaluates a record at t. The span is first set to the record's start span and then put right for
// t. The result starts as NaN, so when evaluation fails the caller's comparison fails too.
GK_POINT at(const GK_CURVE* c, double t)
{
    GK_PARAM p{t, c->start.span};
    gk_curve_param_span(c, &p);
    GK_POINT out{NAN, NAN};
    EXPECT_TRUE(gk_curve_point_at(c, &p, &out)) << t;
    return out;
}

const GK_POINT kOrigin{0, 0};

// The unit circle made from angles 0..2 pi, in each form a record can take.
TEST(CircleConventions, HoldForTheArcRecord)
{
    // A full turn cannot be one span, since a bulge is the tangent of a quarter of the sweep and
    // grows without bound towards 360 degrees. It is held as two half circles of bulge 1 with t
    // from 0 to 2, so t = 1.5 lies at 270 degrees, on span 1.
    Curve c(gk_arc_new(&kOrigin, 1, 0, 2 * kPi, 1));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tag, GK_TAG_ARC);
    EXPECT_DOUBLE_EQ(c->start.t, 0.0);
    EXPECT_DOUBLE_EQ(c->end.t, 2.0);
    EXPECT_EQ(c->end.span, 1);
    const auto* arc = static_cast<const GK_ARC*>(c->data);
    EXPECT_DOUBLE_EQ(arc->bulge, 1.0);
    expect_near(at(c.get(), 0), GK_POINT{1, 0});
    expect_near(at(c.get(), 1.5), GK_POINT{0, -1});
    EXPECT_NEAR(gk_curve_length(c.get()), 2 * kPi, 1e-12);
    const GK_PARAM a{0.5, 0}, b{1.5, 1};
    // From t = 0.5 to 1.5 is half of the circle, so the length is pi, and it does not depend on
    // the order of the two parameters.
    EXPECT_NEAR(gk_curve_length_between(c.get(), &a, &b), kPi, 1e-12);
    EXPECT_NEAR(gk_curve_length_between(c.get(), &b, &a), kPi, 1e-12);
    EXPECT_TRUE(gk_curve_is_closed(c.get()));
    EXPECT_NEAR(c->box.xmin, -1, 1e-12);
    EXPECT_NEAR(c->box.ymax, 1, 1e-12);
}

TEST(CircleConventions, SurviveConversionToNurbs)
{
    Curve c(gk_circle_new(&kOrigin, 1));
    Curve n(gk_curve_to_nurbs(c.get()));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->tag, GK_TAG_ELLIPSE);
    // Nine control points hold the full circle. The range stays 0 to 2 and equal t gives equal
    // points, so a parameter found on the arc can be used on the converted curve.
    EXPECT_EQ(static_cast<const GK_NURBS*>(n->data)->n, 9);
    EXPECT_DOUBLE_EQ(n->end.t, 2.0);
    for (double t : {0.0, 0.3, 1.0, 1.5, 1.9})
        expect_near(at(n.get(), t), at(c.get(), t));
}

TEST(CircleConventions, ClockwiseQuarter)
{
    Curve c(gk_arc_new(&kOrigin, 2, 0, kPi / 2, -1));
    ASSERT_TRUE(c);
    const auto* arc = static_cast<const GK_ARC*>(c->data);
    // The sweep is passed as a positive angle and the direction decides the sign of the bulge. A
    // quarter turn clockwise from (2, 0) ends at (0, -2).
    EXPECT_NEAR(arc->bulge, -std::tan(kPi / 8), 1e-15);
    expect_near(at(c.get(), 1), GK_POINT{0, -2});
    EXPECT_EQ(c->end.span, 0);
}

// Arcs whose start angle lies many turns out, as a stored record may give
// it: far out the angle and the angle past the sweep are one value, yet the
// arc keeps its centre and sweep, a zero-radius one its centre as its box.
TEST(CircleConventions, StartAngleManyTurnsOutKeepsTheArc)
{
    const GK_POINT centre{3, 4};
    // One constructor call and the values to be read back. A zero radius is reported with a sweep
    // of 0, whatever sweep was asked for.
    struct Case {
        const char* name;
        double radius;
        double start;
        double sweep;
        int direction;
        double reportedRadius;
        double reportedSweep;
    } cases[] = {
        {"quarter", 2, 1e17, kPi / 2, 1, 2, kPi / 2},
        {"clockwise half", 2, -3e40, kPi, -1, 2, kPi},
        {"zero radius", 0, 9e271, 0, -1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c(gk_arc_new(&centre, k.radius, k.start, k.sweep, k.direction));
        ASSERT_TRUE(c);
        GK_POINT reported{};
        // The radius and sweep start at -1, a value no case expects, so an output left unwritten
        // shows up.
        double radius = -1, start = 0, sweep = -1;
        int32_t direction = 0;
        ASSERT_TRUE(gk_arc_get(c.get(), &reported, &radius, &start, &sweep, &direction));
        expect_near(reported, centre);
        EXPECT_NEAR(radius, k.reportedRadius, 1e-9);
        EXPECT_NEAR(sweep, k.reportedSweep, 1e-9);
        if (k.radius == 0) {
            expect_near(GK_POINT{c->box.xmin, c->box.ymin}, centre);
            expect_near(GK_POINT{c->box.xmax, c->box.ymax}, centre);
        }
    }
}

TEST(CurveRecords, ParameterRangesByTag)
{
    const GK_POINT a{0, 0}, b{2, 0};
    Curve line(gk_line_new(&a, &b));
    // Span numbers depend on the kind of record: a line starts at 1 and ends at 2, though it is a
    // single stretch with t from 0 to 1.
    EXPECT_EQ(line->start.span, 1);
    EXPECT_EQ(line->end.span, 2);
    // Extrapolation beyond the end keeps the tangent.
    GK_PARAM two{2, 1};
    GK_POINT p, t;
    // The tangent is the derivative by t, so it is the whole vector (2, 0) from start to end. At t
    // = 2 the point is twice that vector from the start, (4, 0).
    ASSERT_TRUE(gk_curve_eval(line.get(), &two, &p, &t));
    expect_near(p, GK_POINT{4, 0});
    expect_near(t, GK_POINT{2, 0});
    EXPECT_FALSE(gk_curve_is_closed(line.get()));

    Curve ell(gk_ellipse_new(&kOrigin, 2, 1, 0));
    ASSERT_TRUE(ell);
    EXPECT_EQ(ell->tag, GK_TAG_ELLIPSE);
    // For a curve of degree 2 with nine control points these are knot intervals, the first being 2
    // and the last 8.
    EXPECT_EQ(ell->start.span, 2);
    EXPECT_EQ(ell->end.span, 8);
    expect_near(at(ell.get(), 0.5), GK_POINT{0, 1});
    expect_near(at(ell.get(), 1.0), GK_POINT{-2, 0});
    EXPECT_TRUE(gk_curve_is_closed(ell.get()));

    const std::vector<GK_POINT> pts{{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    Curve pl(gk_pline_new_from(pts.data(), 4));
    // Four vertices make three spans, counted from 0.
    EXPECT_EQ(pl->end.span, 2);
    EXPECT_TRUE(gk_curve_is_closed(pl.get()));
    EXPECT_NEAR(gk_curve_length(pl.get()), 2 + std::sqrt(2.0), 1e-12);

    Curve corner(gk_corner_new(&a, &b, &b));
    GK_PARAM half{0.5, 0};
    // A corner has two directions at one point and none in between, so asking for a tangent
    // halfway fails.
    EXPECT_FALSE(gk_curve_eval(corner.get(), &half, nullptr, &t));
}

// A record's start and end points are its evaluation at its limits, to the
// bit, whether the limits are a line's or an arc's own ends or lie inside,
// and for an arc too small to have a circle.
TEST(CurveRecords, LimitPointsAreTheEvaluationAtTheLimits)
{
    const GK_POINT a{1.5, -2.25}, b{7.125, 3.0}, c{4.0, 9.5};
    // Cuts a record to a range and hands back the same pointer, so a constructor call can be
    // wrapped in place. The limits carry spans, so these are looked up from t first.
    const auto trimmed = [](GK_CURVE* record, double from, double to) {
        GK_PARAM start{from, 0}, end{to, 0};
        gk_curve_param_span(record, &start);
        gk_curve_param_span(record, &end);
        gk_curve_set_limits(record, &start, &end);
        return record;
    };
    const std::vector<GK_POINT> pts{{0, 0}, {1, 0.5}, {1, 1}, {0, 0}};
    // The records are made up front as plain pointers, and each passes to an owner on its turn in
    // the loop.
    const std::pair<const char*, GK_CURVE*> records[] = {
        {"line", gk_line_new(&a, &b)},
        {"part of a line", trimmed(gk_line_new(&a, &b), 0.3, 0.7)},
        {"arc", gk_arc_new_3points(&a, &c, &b)},
        {"part of an arc", trimmed(gk_arc_new_3points(&a, &c, &b), 0.2, 0.9)},
        {"arc without a circle", gk_arc_new(&c, 1e-12, 0.3, 1.0, 1)},
        {"polyline", gk_pline_new_from(pts.data(), 4)},
        {"ellipse", gk_ellipse_new(&kOrigin, 2, 1, 0)},
    };
    for (const auto& [name, raw] : records) {
        SCOPED_TRACE(name);
        const Curve record(raw);
        ASSERT_TRUE(record);
        for (const bool atEnd : {false, true}) {
            // Within this loop the name hides the evaluation helper of the same name above.
            const GK_PARAM& at = atEnd ? record->end : record->start;
            GK_POINT evaluated{NAN, NAN}, limit{NAN, NAN};
            ASSERT_TRUE(gk_curve_eval(record.get(), &at, &evaluated, nullptr));
            ASSERT_TRUE(atEnd ? gk_curve_end_point(record.get(), &limit)
                              : gk_curve_start_point(record.get(), &limit));
            // Comparing bytes also tells 0.0 from -0.0. Both points start as NaN, and the
            // assertions above make sure that both were written.
            EXPECT_EQ(std::memcmp(&limit, &evaluated, sizeof limit), 0) << (atEnd ? "end" : "start");
        }
    }
}

// Each value a record is checked by, set to an infinity or a NaN in turn,
// makes it not finite; lines and arcs are read apart from the other kinds.
TEST(CurveRecords, AnyValueNotFiniteMakesTheRecordNotFinite)
{
    const GK_POINT a{0, 0}, b{2, 0}, c{1, 1};
    const std::vector<GK_POINT> pts{{0, 0}, {1, 0}, {1, 1}};
    Curve line(gk_line_new(&a, &b));
    Curve arc(gk_arc_new_3points(&a, &c, &b));
    Curve corner(gk_corner_new(&a, &b, &c));
    Curve pline(gk_pline_new_from(pts.data(), 3));
    ASSERT_TRUE(line && arc && corner && pline);
    // Joins the values of one kind of data with the six that every record has: its two limits and
    // the four sides of its box.
    const auto slots = [](GK_CURVE* r, std::vector<double*> data) {
        for (double* limit : {&r->start.t, &r->end.t, &r->box.xmin, &r->box.ymin, &r->box.xmax,
                              &r->box.ymax})
            data.push_back(limit);
        return data;
    };
    auto* l = static_cast<GK_LINE*>(line->data);
    auto* k = static_cast<GK_ARC*>(arc->data);
    auto* q = static_cast<GK_CORNER*>(corner->data);
    GK_VERTEX* v = static_cast<GK_PLINE*>(pline->data)->vertices;
    // Pointers into the live records, so that a value can be changed in place and put back. For
    // the corner and the polyline a few coordinates and a bulge stand for the rest.
    const std::vector<std::pair<GK_CURVE*, std::vector<double*>>> cases{
        {line.get(), slots(line.get(), {&l->start.x, &l->start.y, &l->end.x, &l->end.y})},
        {arc.get(), slots(arc.get(), {&k->x0, &k->y0, &k->bulge, &k->x1, &k->y1})},
        {corner.get(), slots(corner.get(), {&q->point.x, &q->incoming.y, &q->outgoing.y})},
        {pline.get(), slots(pline.get(), {&v[0].x, &v[1].bulge, &v[2].y})},
    };
    for (const auto& [record, values] : cases) {
        EXPECT_TRUE(gk_curve_is_finite(record)) << record->tag;
        for (double* value : values)
            for (const double bad : {HUGE_VAL, -HUGE_VAL, double(NAN)}) {
                // One value at a time is spoilt and then restored, so a refusal can be put down to
                // that value. The check after the loop shows that the record was left as it was.
                const double kept = std::exchange(*value, bad);
                EXPECT_FALSE(gk_curve_is_finite(record)) << record->tag << " " << bad;
                *value = kept;
            }
        EXPECT_TRUE(gk_curve_is_finite(record)) << record->tag;
    }
}

TEST(CurveTransform, NonUniformScaleTurnsACircleIntoAnEllipse)
{
    Curve c(gk_circle_new(&kOrigin, 1));
    GK_MATRIX m{{2, 0, 0, 0, 1, 0}};
    // The record is changed in place and its own pointer comes back, so the owner stays valid. Its
    // data does not stay the same: the arc is replaced by a nine-point NURBS, and a pointer to the
    // old arc data must not be kept across the call.
    ASSERT_EQ(gk_curve_transform(c.get(), &m), c.get());
    EXPECT_EQ(c->tag, GK_TAG_ELLIPSE);
    EXPECT_EQ(static_cast<const GK_NURBS*>(c->data)->n, 9);
    EXPECT_DOUBLE_EQ(c->start.t, 0.0);
    EXPECT_DOUBLE_EQ(c->end.t, 2.0);
    // The matrix doubles x and leaves y alone: (1, 0) goes to (2, 0), while (0, 1) and (0, -1)
    // stay. The range 0 to 2 is kept, so each t still means the image of the same point.
    expect_near(at(c.get(), 0), GK_POINT{2, 0});
    expect_near(at(c.get(), 0.5), GK_POINT{0, 1});
    expect_near(at(c.get(), 1.5), GK_POINT{0, -1});
}

TEST(CurveTransform, SimilaritiesKeepArcs)
{
    // The end of the quarter arc is followed through the steps, each starting from the result of
    // the one before: (0, 1), moved by (1, 2) to (1, 3), and scaled by 2 about (1, 2) to (1, 4).
    // The quarter turn about (1, 2) takes the arm (0, 2) to (-2, 0), which gives (-1, 2).
    Curve c(gk_arc_new(&kOrigin, 1, 0, kPi / 2, 1));
    const GK_POINT v{1, 2};
    gk_curve_move(c.get(), &v);
    expect_near(at(c.get(), 1), GK_POINT{1, 3});
    gk_curve_scale(c.get(), &v, 2);
    expect_near(at(c.get(), 1), GK_POINT{1, 4});
    gk_curve_rotate(c.get(), &v, kPi / 2);
    expect_near(at(c.get(), 1), GK_POINT{-1, 2});
    EXPECT_EQ(c->tag, GK_TAG_ARC);
    // Mirror across the x axis: the arc turns the other way.
    ASSERT_TRUE(gk_curve_mirror(c.get(), 0, 0, 1, 0));
    expect_near(at(c.get(), 1), GK_POINT{-1, -2});
    EXPECT_LT(static_cast<const GK_ARC*>(c->data)->bulge, 0.0);
    // Two equal points define no axis, so the result is null. The record is left alone, as the
    // copy made next shows: its end is (-1, -2) moved by (1, 2).
    EXPECT_EQ(gk_curve_mirror(c.get(), 1, 1, 1, 1), nullptr);
    Curve moved(gk_curve_moved_copy(c.get(), &v));
    expect_near(at(moved.get(), 1), GK_POINT{0, 0});
}

TEST(PlineRecords, SpanRecordsKeepTheRange)
{
    const std::vector<GK_POINT> pts{{0, 0}, {1, 0}, {2, 0}};
    Curve pl(gk_pline_new_from(pts.data(), 3));
    GK_PARAM end{1.5, 1};
    // The polyline now ends halfway along its second span. The record made from that span counts
    // from 0 again, so it ends at 0.5.
    gk_curve_set_end(pl.get(), &end);
    Curve last(gk_pline_span_record(pl.get(), 1));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->tag, GK_TAG_LINE);
    EXPECT_DOUBLE_EQ(last->end.t, 0.5);
    EXPECT_EQ(last->end.span, 1);
    // Three vertices make spans 0 and 1, so index 2 is past the last one and gives null.
    EXPECT_EQ(gk_pline_span_record(pl.get(), 2), nullptr);
    GK_LIST* list = gk_pline_explode(pl.get(), nullptr);
    ASSERT_TRUE(list);
    // The shortened span still counts as one.
    EXPECT_EQ(list->count, 2);
    gk_list_free(list, gk_curve_free);
}

// Each span of an exploded polyline, whole or cut by the polyline's range,
// carries the box of its own extent, to the bit.
TEST(PlineRecords, ExplodedSpansCarryTheBoxOfTheirRange)
{
    // The polyline has four spans, so its range is 0 to 4. The last case starts and ends within
    // span 1, which is an arc, so a box taken from the whole arc would be too large.
    struct Range {
        const char* name;
        double start;
        double end;
    };
    const Range ranges[] = {{"whole", 0.0, 4.0},
                            {"cut at both ends", 0.25, 3.5},
                            {"inside one arc", 1.2, 1.7}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        const std::vector<GK_POINT> pts{{0, 0}, {1, 0}};
        Curve pl(gk_pline_new_from(pts.data(), 2));
        const GK_POINT m1{2, 1}, e1{1, 2}, m2{0.5, 3}, e2{-1, 2}, e3{-1, 0};
        // The first point lies on the arc and the second ends it: (1, 0), (2, 1), (1, 2) is a half
        // circle of radius 1 about (1, 1).
        ASSERT_TRUE(gk_pline_append_vertex_ex(pl.get(), &m1, &e1));
        ASSERT_TRUE(gk_pline_append_vertex_ex(pl.get(), &m2, &e2));
        ASSERT_TRUE(gk_pline_append_point(pl.get(), &e3));
        GK_PARAM start{r.start, 0}, end{r.end, 0};
        gk_curve_param_span(pl.get(), &start);
        gk_curve_param_span(pl.get(), &end);
        gk_curve_set_start(pl.get(), &start);
        gk_curve_set_end(pl.get(), &end);
        GK_LIST* spans = gk_pline_explode(pl.get(), nullptr);
        ASSERT_TRUE(spans);
        ASSERT_GT(spans->count, 0);
        for (GK_NODE* n = spans->first; n; n = n->next) {
            const auto* span = static_cast<const GK_CURVE*>(n->data);
            // The copy has its box computed anew, which gives the reference without touching the
            // exploded span.
            Curve fresh(gk_curve_copy(span));
            gk_curve_update_box(fresh.get());
            EXPECT_EQ(std::memcmp(&span->box, &fresh->box, sizeof span->box), 0)
                << span->start.t << ".." << span->end.t;
        }
        gk_list_free(spans, gk_curve_free);
    }
}

TEST(PlineRecords, TangentAppendWithoutASpanChangesNothing)
{
    Curve pl(gk_pline_new_at(&kOrigin));
    const GK_POINT e{1, 1};
    // This append continues the direction in which the last span ends. With a single vertex there
    // is no such span, so it returns null and the range stays at 0.
    EXPECT_EQ(gk_pline_append_vertex_rec(pl.get(), &e), nullptr);
    EXPECT_DOUBLE_EQ(pl->end.t, 0.0);
    ASSERT_TRUE(gk_pline_append_point(pl.get(), &e));
    const GK_POINT f{2, 0};
    ASSERT_TRUE(gk_pline_append_vertex_rec(pl.get(), &f));
    EXPECT_DOUBLE_EQ(pl->end.t, 2.0);
    const GK_POINT m{3, 1}, g{4, 0};
    ASSERT_TRUE(gk_pline_append_vertex_ex(pl.get(), &m, &g));
    expect_near(at(pl.get(), 3), g);
    // Removing a vertex takes its span along, and the end of the range drops from 3 back to 2.
    ASSERT_TRUE(gk_pline_remove_last(pl.get()));
    EXPECT_DOUBLE_EQ(pl->end.t, 2.0);
}

TEST(CurveProjection, ArcAndLine)
{
    Curve c(gk_circle_new(&kOrigin, 1));
    const GK_POINT q{0, -2};
    GK_PARAM p;
    GK_POINT foot;
    // The foot is the lowest point of the circle, at 270 degrees: t = 1.5, in the second half
    // circle.
    ASSERT_TRUE(gk_curve_project_point(c.get(), &q, &p, &foot));
    EXPECT_NEAR(p.t, 1.5, 1e-9);
    EXPECT_EQ(p.span, 1);
    expect_near(foot, GK_POINT{0, -1});
    const GK_POINT a{0, 0}, b{10, 0}, r{10.5, 0.1};
    Curve line(gk_line_new(&a, &b));
    double d = 0;
    // With the flag set to 1 the foot may lie past the end of the line: at x = 10.5 on a line of
    // length 10 it is t = 1.05, and the distance is the height 0.1. Measured to the end point it
    // would be about 0.51.
    ASSERT_TRUE(gk_curve_distance_to_point(line.get(), &r, 1, &p, &d));
    EXPECT_NEAR(p.t, 1.05, 1e-12);
    EXPECT_NEAR(d, 0.1, 1e-12);
}

// The nearest point by the true distance, ends and corners included, for
// every record kind: just inside and just outside the limit 0.5.
TEST(CurveNearestWithin, TrueDistanceToEveryRecordKind)
{
    // Component of a unit vector along the diagonal, so an offset of 0.45 * r in both x and y is a
    // true distance of 0.45.
    const double r = 1.0 / std::sqrt(2.0);
    const GK_POINT a{0, 0}, b{10, 0};
    Curve line(gk_line_new(&a, &b));
    const std::vector<GK_POINT> corners{{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}};
    Curve rectangle(gk_pline_new_from(corners.data(), 5));
    gk_curve_update_box(rectangle.get());
    const std::vector<GK_POINT> hook{{0, 0}, {10, 0}, {10, 10}};
    Curve open(gk_pline_new_from(hook.data(), 3));
    gk_curve_update_box(open.get());
    Curve quarter(gk_arc_new(&kOrigin, 50, 0, kPi / 2, 1));
    Curve circle(gk_circle_new(&kOrigin, 50));
    // A circle of no radius is still a record, and its distance is that to its centre.
    Curve dot(gk_circle_new(&kOrigin, 0));
    Curve ellipse(gk_ellipse_new(&kOrigin, 80, 40, 0));
    const std::vector<GK_POINT> control{{0, 0}, {10, 10}, {20, -10}, {30, 0}};
    Curve spline(gk_spline_new_control(control.data(), 4));
    ASSERT_TRUE(line && rectangle && open && quarter && circle && dot && ellipse && spline);
    const GK_POINT onEllipse{80 * std::cos(0.7), 40 * std::sin(0.7)};
    // The normal of an ellipse is not the direction from its centre. It is (cos / 80, sin / 40) at
    // this angle, and dividing by its length n makes the steps of 0.45 and 0.55 true distances.
    const double nx = std::cos(0.7) / 80, ny = std::sin(0.7) / 40, n = std::hypot(nx, ny);
    struct Case {
        const char* what;
        const GK_CURVE* record;
        GK_POINT q;
        bool within;
    };
    // Many misses lie diagonally: 0.55 * r is about 0.39 in each axis, so the point is still
    // inside the box widened by 0.5. A test on the box alone would accept it, and only the true
    // distance turns it down.
    const Case cases[] = {
        {"line, off its end diagonally", line.get(), {10 + 0.45 * r, 0.45 * r}, true},
        {"line, just outside off its end diagonally", line.get(), {10 + 0.55 * r, 0.55 * r}, false},
        {"line, beyond its start", line.get(), {-0.45, 0}, true},
        {"rectangle, off a corner", rectangle.get(), {40 + 0.28 * r, 20 + 0.28 * r}, true},
        {"rectangle, just outside off a corner", rectangle.get(), {-0.55 * r, 20 + 0.55 * r}, false},
        {"rectangle, inside an edge", rectangle.get(), {20, 19.55}, true},
        {"open polyline, beyond its end", open.get(), {10, 10.45}, true},
        {"open polyline, just outside beyond its end", open.get(), {10, 10.55}, false},
        {"arc, beyond its end", quarter.get(), {-0.45, 50}, true},
        {"arc, just outside beyond its end", quarter.get(), {-0.55, 50}, false},
        {"arc, diagonally outside", quarter.get(), {50.45 * r, 50.45 * r}, true},
        {"circle, diagonally inside", circle.get(), {-49.55 * r, -49.55 * r}, true},
        {"circle, just outside", circle.get(), {-50.55 * r, 50.55 * r}, false},
        {"zero radius, diagonally", dot.get(), {0.45 * r, -0.45 * r}, true},
        {"zero radius, just outside", dot.get(), {0.55 * r, 0.55 * r}, false},
        {"ellipse, outside", ellipse.get(), {onEllipse.x + 0.45 * nx / n, onEllipse.y + 0.45 * ny / n}, true},
        {"ellipse, just outside", ellipse.get(), {onEllipse.x + 0.55 * nx / n, onEllipse.y + 0.55 * ny / n},
         false},
        {"spline, before its start", spline.get(), {-0.45 * r, -0.45 * r}, true},
        {"spline, just outside before its start", spline.get(), {-0.55 * r, -0.55 * r}, false},
    };
    for (const Case& c : cases) {
        GK_PARAM param{};
        double d = -1;
        EXPECT_EQ(gk_curve_nearest_within(c.record, &c.q, 0.5, &param, &d), c.within) << c.what;
        if (c.within) {
            EXPECT_LE(d, 0.5) << c.what;
        }
    }
}

TEST(CurveNearestWithin, ParameterAndSpanOfTheNearestPoint)
{
    const std::vector<GK_POINT> hook{{0, 0}, {10, 0}, {10, 10}};
    Curve open(gk_pline_new_from(hook.data(), 3));
    // Relative to the end (10, 10) this is (0.3, 0.4), so the distance is 0.5 and the parameter
    // stops at the end of the range, 2.0.
    const GK_POINT beyond{10.3, 10.4};
    GK_PARAM param{};
    double d = 0;
    ASSERT_TRUE(gk_curve_nearest_within(open.get(), &beyond, 1, &param, &d));
    EXPECT_DOUBLE_EQ(param.t, 2.0);
    EXPECT_EQ(param.span, 1);  // the end lies on the last span
    EXPECT_NEAR(d, 0.5, 1e-12);
    const GK_POINT across{5, -0.2};
    ASSERT_TRUE(gk_curve_nearest_within(open.get(), &across, 1, &param, &d));
    EXPECT_NEAR(param.t, 0.5, 1e-12);
    EXPECT_EQ(param.span, 0);
    EXPECT_NEAR(d, 0.2, 1e-12);

    const GK_POINT a{0, 0}, b{10, 0};
    Curve line(gk_line_new(&a, &b));
    // Past the end by (3, 4), hence the distance 5. The parameter stays at 1.0 here and does not
    // run on along the extended line.
    const GK_POINT past{13, 4};
    ASSERT_TRUE(gk_curve_nearest_within(line.get(), &past, 10, &param, &d));
    EXPECT_DOUBLE_EQ(param.t, 1.0);
    EXPECT_EQ(param.span, 1);
    EXPECT_DOUBLE_EQ(d, 5.0);
    // The limit itself passes, a zero limit only on the curve, bad input never.
    EXPECT_TRUE(gk_curve_nearest_within(line.get(), &past, 5, nullptr, nullptr));
    const GK_POINT on{4, 0};
    EXPECT_TRUE(gk_curve_nearest_within(line.get(), &on, 0, nullptr, nullptr));
    // The point lies 0.2 below the line, so a zero limit turns it down.
    EXPECT_FALSE(gk_curve_nearest_within(line.get(), &across, 0, nullptr, nullptr));
    EXPECT_FALSE(gk_curve_nearest_within(line.get(), &on, NAN, nullptr, nullptr));
    const GK_POINT nowhere{NAN, 0};
    EXPECT_FALSE(gk_curve_nearest_within(line.get(), &nowhere, 1, nullptr, nullptr));
    EXPECT_FALSE(gk_curve_nearest_within(open.get(), &nowhere, 1, nullptr, nullptr));
}

// The floor answers "is it at least this long" without measuring, so it
// must never exceed the measured length, whatever the direction and range.
TEST(CurveLength, FloorNeverExceedsTheLength)
{
    const GK_POINT a{1.5, -2.25};
    // Steps of 0.05 make 126 directions around the circle. The sizes run from 1e-9 to 3e4, because
    // rounding is what could lift an estimate above the measured value.
    for (double angle = 0.0; angle < 2.0 * kPi; angle += 0.05) {
        for (const double size : {1e-9, 1e-3, 0.7, 3e4}) {
            const GK_POINT b{a.x + size * std::cos(angle), a.y + size * std::sin(angle)};
            Curve line(gk_line_new(&a, &b));
            // The last range runs past both ends of the line, so 2.25 times its own length has to
            // be covered.
            for (const auto& [t0, t1] : {std::pair{0.0, 1.0}, {0.25, 0.5}, {-0.5, 1.75}}) {
                line->start.t = t0;
                line->end.t = t1;
                const double floor = gk_curve_length_floor(line.get());
                EXPECT_LE(floor, gk_curve_length(line.get())) << angle << " " << size;
                // The larger of a line's width and height is at least its length divided by the
                // square root of 2, reached at 45 degrees. The floor may not be weaker than that,
                // apart from a last-digit allowance for rounding.
                EXPECT_GE(floor, gk_curve_length(line.get()) / std::sqrt(2.0) * (1.0 - 1e-15));
            }
        }
    }
    // An arc is at least as long as its box is wide or high.
    for (const double bulge : {0.01, -0.5, 1.0, -3.0}) {
        for (const double size : {1e-9, 1e-3, 0.7, 3e4}) {
            const GK_POINT b{a.x + size, a.y - 0.5 * size};
            Curve arc(gk_arc_new_bulge(&a, &b, bulge));
            // The last range goes beyond the arc's own end, so the estimate must hold on the
            // continued circle as well.
            for (const auto& [t0, t1] : {std::pair{0.0, 1.0}, {0.25, 0.5}, {0.5, 1.5}}) {
                const GK_PARAM from{t0, 0}, to{t1, 0};
                ASSERT_TRUE(gk_curve_set_limits(arc.get(), &from, &to));
                const double floor = gk_curve_length_floor(arc.get());
                EXPECT_LE(floor, gk_curve_length(arc.get())) << bulge << " " << size;
                EXPECT_GT(floor, 0.0);
            }
        }
    }
    Curve circle(gk_circle_new(&kOrigin, 2.0));
    // The box of a circle of radius 2 is 4 wide, well below the length of about 12.57.
    EXPECT_NEAR(gk_curve_length_floor(circle.get()), 4.0, 1e-8);
    Curve reversed(gk_line_new(&a, &kOrigin));
    // A range that runs backwards must give 0, which cannot claim more length than there is.
    reversed->start.t = 1.0;
    reversed->end.t = 0.0;
    EXPECT_EQ(gk_curve_length_floor(reversed.get()), 0.0);
}

// The ceiling answers "can it be longer than this" from the box alone, so
// it must never fall below the measured length: lines and arcs of every
// turn and direction, whole and cut to part of their range.
TEST(CurveLength, CeilingNeverFallsBelowTheLength)
{
    const GK_POINT a{1.5, -2.25};
    for (double angle = 0.0; angle < 2.0 * kPi; angle += 0.05) {
        for (const double size : {1e-9, 1e-3, 0.7, 3e4}) {
            const GK_POINT b{a.x + size * std::cos(angle), a.y + size * std::sin(angle)};
            // A bulge of 0 stands for a line. The others go from an arc that is almost straight,
            // 1e-7, over a half circle, 1.0, to about 286 degrees for 3.0 and about 349 degrees
            // clockwise for -20.0.
            for (const double bulge : {0.0, 1e-7, 0.05, -0.4, 1.0, 3.0, -20.0}) {
                Curve c(bulge == 0.0 ? gk_line_new(&a, &b) : gk_arc_new_bulge(&a, &b, bulge));
                ASSERT_TRUE(c);
                for (const auto& [t0, t1] : {std::pair{0.0, 1.0}, {0.25, 0.5}, {0.9, 1.0}}) {
                    c->start.t = t0;
                    c->end.t = t1;
                    // The limits were written directly and the ceiling is read from the box, so
                    // the box must be refreshed first or it would belong to the previous range.
                    gk_curve_update_box(c.get());
                    EXPECT_GE(gk_curve_length_ceiling(c.get()), gk_curve_length(c.get()))
                        << angle << " " << size << " " << bulge << " " << t0;
                }
            }
        }
    }
    Curve circle(gk_circle_new(&kOrigin, 2.0));
    // The full turn is the hard case: the box is 4 by 4, so width plus height is only 8, while the
    // length is about 12.57.
    EXPECT_GE(gk_curve_length_ceiling(circle.get()), gk_curve_length(circle.get()));
}

}  // namespace
