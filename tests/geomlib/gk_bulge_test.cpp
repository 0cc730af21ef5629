/*
 * Checks functions that take an arc as two end points and a bulge, the tangent of a quarter of the
 * signed sweep. A table of circles drives one parameterised suite, in which results are compared
 * with centre, radius and angles worked out by plain trigonometry. Parameters 0 to 1 run along the
 * record and 1 to 2 along its complement, the rest of the same circle. After the table come unit
 * half and quarter circles with values worked by hand, boxes compared bit for bit, and records so
 * flat that they count as straight.
 */
#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gk_arc_cases.h"

namespace {

using arc_cases::Circle;
using arc_cases::kPi;
using arc_cases::make_arc;

// The tolerance applies to x and y separately, not to the distance between the points. With eps =
// 0.0 the check demands equal coordinates, which the straight records rely on.
void expect_point(const GK_POINT& p, const GK_POINT& q, double eps)
{
    EXPECT_NEAR(p.x, q.x, eps);
    EXPECT_NEAR(p.y, q.y, eps);
}

// Zero counts as negative here, so the result is 1 or -1 and can be used as a factor without
// wiping out a product.
double sign(double v)
{
    return v > 0.0 ? 1.0 : -1.0;
}

// Cartesian point of a 3-point homogeneous piece at t = 0.5.
GK_POINT piece_middle(const double* h)
{
    // At t = 0.5 the quadratic Bernstein weights are 1/4, 1/2 and 1/4. The x and y slots already
    // carry the weight, so the division by w comes last. Triples (1, 0, 1), (0, 1, 0), (-1, 0, 1)
    // give x = 0, y = 0.5, w = 0.5 and so the point (0, 1), the top of the unit half circle.
    const double x = (h[0] + 2.0 * h[3] + h[6]) / 4.0;
    const double y = (h[1] + 2.0 * h[4] + h[7]) / 4.0;
    const double w = (h[2] + 2.0 * h[5] + h[8]) / 4.0;
    return {x / w, y / w};
}

// --- The table of arcs against plain trigonometry -----------------------------

class GkBulgeArc : public ::testing::TestWithParam<Circle> {};

// Lengths and positions are held to the row's own eps, while angles, which do not grow with the
// circle, are held to a fixed 1e-12.
TEST_P(GkBulgeArc, CentreRadiusLengthAndSweep)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    GK_POINT centre;
    expect_point(*gk_arc_centre(&arc, &centre), c.centre, c.eps());
    EXPECT_NEAR(gk_arc_radius(&arc), c.radius, c.eps());
    EXPECT_NEAR(gk_arc_length(&arc), c.radius * std::fabs(c.sweep), c.eps());
    EXPECT_NEAR(gk_bulge_to_angle(arc.bulge), c.sweep, 1e-12);
    // Curvature carries the sign of the sweep, so its product with the radius is 1 or -1. An error
    // of eps in the radius shifts that product by about eps / radius, hence the divided tolerance.
    EXPECT_NEAR(gk_arc_curvature(&arc) * c.radius, sign(c.sweep), c.eps() / c.radius);
    EXPECT_EQ(gk_arc_direction(&arc), c.sweep > 0 ? 1 : -1);

    EXPECT_NEAR(gk_arc_sweep_between(&arc, 0.0, 1.0), std::fabs(c.sweep), 1e-12);
    // Parameter 2 is back at the start, so 0 to 2 is a whole turn whatever the bulge.
    EXPECT_NEAR(gk_arc_sweep_between(&arc, 0.0, 2.0), 2.0 * kPi, 1e-12);
    // Middle of the record to the middle of its complement: half a turn.
    EXPECT_NEAR(gk_arc_sweep_between(&arc, 0.5, 1.5), kPi, 1e-12);
    // The result is unsigned and covers the complement alone: for a quarter circle of either
    // direction it is 3/2 pi.
    EXPECT_NEAR(gk_arc_sweep_between(&arc, 1.0, 2.0), 2.0 * kPi - std::fabs(c.sweep), 1e-12);
}

TEST_P(GkBulgeArc, ParameterAtAngleLandsOnThatAngle)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    EXPECT_NEAR(gk_arc_param_at_angle(0.0, arc.bulge), 0.0, 1e-12);
    EXPECT_NEAR(gk_arc_param_at_angle(c.sweep, arc.bulge), 1.0, 1e-12);
    for (double f : {0.1, 0.25, 0.5, 0.8}) {
        // The angle is measured from the start point and carries the sign of the sweep, so a
        // clockwise row passes negative angles. The parameter is not proportional to the angle,
        // which is why the point has to be looked up through this function before it is compared.
        const double t = gk_arc_param_at_angle(f * c.sweep, arc.bulge);
        GK_POINT p;
        ASSERT_TRUE(gk_arc_eval(&arc, t, &p, nullptr));
        expect_point(p, c.at(f * c.sweep), c.eps());
    }
    // The weights are symmetric: t = 0.5 is the middle of the sweep.
    GK_POINT mid;
    gk_arc_eval(&arc, 0.5, &mid, nullptr);
    expect_point(mid, c.at(c.sweep / 2.0), c.eps());
}

// Each derivative order is checked against a central difference of the order below it, so an error
// in one order cannot hide behind the next. Orders 0 and 1 are also tied to gk_arc_eval, which
// anchors the chain.
TEST_P(GkBulgeArc, DerivativesMatchDifferencesAndTangents)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    // The error of a central difference falls with h squared, about 1e-10 here, and rounding adds
    // roughly 1e-16 / h = 1e-11, both relative to the values. That leaves ample room under the
    // 1e-5 allowed below. At t = 0 and t = 1 one of the two samples lies just outside 0 to 1, so
    // sampling has to work there too.
    const double h = 1e-5;
    for (double t : {0.0, 0.3, 0.77, 1.0}) {
        GK_POINT d[4];
        ASSERT_TRUE(gk_arc_sample(&arc, t, 3, d));
        GK_POINT p;
        GK_POINT d1;
        gk_arc_eval(&arc, t, &p, &d1);
        expect_point(d[0], p, 1e-12 * std::fmax(1.0, std::fabs(p.x) + std::fabs(p.y)));
        expect_point(d[1], d1, 1e-9 * std::fmax(1.0, std::fabs(d1.x) + std::fabs(d1.y)));

        GK_POINT lo[4];
        GK_POINT hi[4];
        gk_arc_sample(&arc, t - h, 3, lo);
        gk_arc_sample(&arc, t + h, 3, hi);
        for (int k = 1; k <= 3; ++k) {
            const GK_POINT fd{(hi[k - 1].x - lo[k - 1].x) / (2 * h), (hi[k - 1].y - lo[k - 1].y) / (2 * h)};
            // The floor of 1 keeps the allowance from shrinking to nothing where a derivative is
            // close to zero.
            const double scale = std::fmax(1.0, std::fabs(fd.x) + std::fabs(fd.y));
            EXPECT_NEAR(d[k].x, fd.x, 1e-5 * scale) << "order " << k << " at t = " << t;
            EXPECT_NEAR(d[k].y, fd.y, 1e-5 * scale) << "order " << k << " at t = " << t;
        }
    }
    GK_POINT start;
    GK_POINT d0;
    // Either output of gk_arc_eval may be null; here just the derivative is wanted.
    gk_arc_eval(&arc, 0.0, nullptr, &d0);
    expect_point(*gk_arc_start_tangent(&arc, &start), d0, 1e-12);
    // The end tangent has the start tangent's length and the direction of travel at 1.
    GK_POINT end;
    GK_POINT d_end;
    gk_arc_end_tangent(&arc, &end);
    gk_arc_eval(&arc, 1.0, nullptr, &d_end);
    EXPECT_NEAR(std::hypot(end.x, end.y), std::hypot(start.x, start.y), 1e-12);
    // A zero cross product shows only that the two vectors are parallel. The positive dot product
    // on the next line rules out the opposite direction.
    EXPECT_NEAR(end.x * d_end.y - end.y * d_end.x, 0.0, 1e-9 * std::hypot(d_end.x, d_end.y));
    EXPECT_GT(end.x * d_end.x + end.y * d_end.y, 0.0);
}

TEST_P(GkBulgeArc, SubArcIsThePartBetweenTheParameters)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    // The full range must hand back the bulge itself, so cutting nothing off costs no accuracy.
    EXPECT_NEAR(gk_arc_sub_bulge(arc.bulge, 0.0, 1.0), arc.bulge, 1e-15);
    const double a0 = 0.2 * c.sweep;
    const double a1 = 0.7 * c.sweep;
    const double t0 = gk_arc_param_at_angle(a0, arc.bulge);
    const double t1 = gk_arc_param_at_angle(a1, arc.bulge);
    GK_ARC sub;
    ASSERT_EQ(gk_arc_sub(&arc, t0, t1, &sub), &sub);
    expect_point({sub.x0, sub.y0}, c.at(a0), c.eps());
    expect_point({sub.x1, sub.y1}, c.at(a1), c.eps());
    // The part covers 0.7 - 0.2 = half of the sweep, so its bulge is the tangent of an eighth of
    // the full sweep. For a half circle that is tan(pi / 8) = 0.414, not half of the original
    // bulge 1.
    EXPECT_NEAR(sub.bulge, std::tan((a1 - a0) / 4.0), 1e-12 * std::fmax(1.0, std::fabs(sub.bulge)));
    // Reversed parameters give the same part run backwards.
    EXPECT_NEAR(gk_arc_sub_bulge(arc.bulge, t1, t0), -sub.bulge, 1e-15);
}

// The complement runs on from the record's end to its start, turning the same way. Its sweep is a
// full turn less the record's, and tan(pi / 2 - s / 4) = 1 / tan(s / 4), so its bulge is the
// reciprocal. Copied coordinates and the reciprocal are compared exactly.
TEST_P(GkBulgeArc, ComplementCompletesTheCircle)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    GK_ARC other;
    ASSERT_EQ(gk_arc_complement(&arc, &other), &other);
    EXPECT_EQ(other.x0, arc.x1);
    EXPECT_EQ(other.y1, arc.y0);
    EXPECT_EQ(other.bulge, 1.0 / arc.bulge);
    GK_POINT centre;
    expect_point(*gk_arc_centre(&other, &centre), c.centre, c.eps());
    EXPECT_NEAR(gk_arc_radius(&other), c.radius, c.eps());
    EXPECT_NEAR(gk_arc_length(&arc) + gk_arc_length(&other), 2.0 * kPi * c.radius, c.eps());
    EXPECT_NEAR(gk_bulge_to_angle(other.bulge), sign(c.sweep) * 2.0 * kPi - c.sweep, 1e-12);

    // Output and input may be the same record. The ends trade places, so writing one before
    // reading the other would lose a point.
    GK_ARC in_place = arc;
    gk_arc_complement(&in_place, &in_place);
    EXPECT_EQ(in_place.x0, other.x0);
    EXPECT_EQ(in_place.bulge, other.bulge);
    EXPECT_EQ(in_place.y1, other.y1);
}

TEST_P(GkBulgeArc, ProjectionFindsTheFootOnTheRadius)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    for (double f : {0.3, 0.6}) {
        const GK_POINT on = c.at(f * c.sweep);
        // The query point slides along the ray from the centre, once inside the circle and once
        // outside it. Both have the same foot, the point where the ray meets the arc.
        for (double k : {0.5, 1.7}) {
            const GK_POINT q{c.centre.x + k * (on.x - c.centre.x), c.centre.y + k * (on.y - c.centre.y)};
            double t = -1.0;
            GK_POINT foot;
            ASSERT_TRUE(gk_arc_project(&arc, &q, &t, &foot)) << "f = " << f << ", k = " << k;
            // A foot error of eps along the arc moves t by about eps / length.
            const double t_eps = std::fmax(1e-9, 10.0 * c.eps() / (c.radius * std::fabs(c.sweep)));
            EXPECT_NEAR(t, gk_arc_param_at_angle(f * c.sweep, arc.bulge), t_eps);
            expect_point(foot, on, 10.0 * c.eps());
        }
    }
    // The middle of the gap lies on the complement: no foot on the record.
    const GK_POINT gap = c.at(c.sweep + sign(c.sweep) * (2.0 * kPi - std::fabs(c.sweep)) / 2.0);
    double t = 0.0;
    EXPECT_FALSE(gk_arc_project(&arc, &gap, &t, nullptr));
}

TEST_P(GkBulgeArc, BoxHoldsEndsAndAxisCrossings)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    std::vector<GK_POINT> extreme{c.at(0.0), c.at(c.sweep)};
    // Quarter-turn angles from -4 pi to 4 pi are tried, which reaches every axis crossing of a
    // sweep under one turn as long as the start angle is within 2 pi of zero.
    for (int q = -8; q <= 8; ++q) {
        const double along = q * kPi / 2 - c.start_angle;  // angle from the start
        // A crossing counts if it lies in the direction of the sweep and short of its end.
        // Starting at angle 0 with sweep pi, only pi / 2 passes and adds the top. The ends are in
        // the list already, so strict comparisons are enough.
        if (along * sign(c.sweep) > 0.0 && std::fabs(along) < std::fabs(c.sweep))
            extreme.push_back(c.at(along));
    }
    GK_BOX expected{extreme[0].x, extreme[0].y, extreme[0].x, extreme[0].y};
    for (const GK_POINT& p : extreme) {
        expected.xmin = std::min(expected.xmin, p.x);
        expected.xmax = std::max(expected.xmax, p.x);
        expected.ymin = std::min(expected.ymin, p.y);
        expected.ymax = std::max(expected.ymax, p.y);
    }
    GK_BOX box;
    gk_arc_box_start(&arc, 0.0, 1.0, &box);
    EXPECT_NEAR(box.xmin, expected.xmin, c.eps());
    EXPECT_NEAR(box.ymin, expected.ymin, c.eps());
    EXPECT_NEAR(box.xmax, expected.xmax, c.eps());
    EXPECT_NEAR(box.ymax, expected.ymax, c.eps());
}

TEST_P(GkBulgeArc, BezierPiecesStayOnTheCircle)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    // Nine points of three numbers each, the most that any call here writes.
    double out[27];
    const int n = gk_arc_to_bezier(&arc, false, out);
    // One quadratic piece serves up to and including half a turn. Beyond that two pieces share
    // their middle point, which makes 5 points rather than 6.
    EXPECT_EQ(n, std::fabs(c.sweep) <= kPi ? 3 : 5);
    EXPECT_EQ(gk_span_to_bezier(&arc, out), n);
    auto check_pieces = [&](int points) {
        // Neighbouring pieces share an end point, so a new piece starts at every second point.
        for (int i = 0; i + 2 < points; i += 2) {
            const GK_POINT m = piece_middle(out + 3 * i);
            EXPECT_NEAR(std::hypot(m.x - c.centre.x, m.y - c.centre.y), c.radius, c.eps());
        }
    };
    check_pieces(n);
    // With the flag set, the whole circle is written: two pieces for the record and two for its
    // complement. Point 4, at out[12], is thus the record's end and point 8, at out[24], is the
    // start again.
    ASSERT_EQ(gk_arc_to_bezier(&arc, true, out), 9);
    check_pieces(9);
    // The record's end is written once and the circle closes on the start.
    EXPECT_EQ(out[12], arc.x1);
    EXPECT_EQ(out[13], arc.y1);
    EXPECT_EQ(out[24], arc.x0);
    EXPECT_EQ(out[25], arc.y0);
}

TEST_P(GkBulgeArc, QueryDescribesTheSpan)
{
    const Circle& c = GetParam();
    const GK_ARC arc = c.record();
    GK_POINT centre;
    GK_POINT end;
    double radius = 0.0;
    double start_angle = 0.0;
    double sweep = 0.0;
    int direction = 0;
    ASSERT_TRUE(gk_arc_query(&arc, &centre, &end, &radius, &start_angle, &sweep, &direction));
    expect_point(centre, c.centre, c.eps());
    EXPECT_EQ(end.x, arc.x1);
    EXPECT_NEAR(radius, c.radius, c.eps());
    // The double fmod brings an angle of either sign into 0 to 2 pi: -2.35536 stays as it is in
    // the inner call, becomes 3.92783 after the addition and is left alone by the outer call.
    const double expected_angle = std::fmod(std::fmod(c.start_angle, 2 * kPi) + 2 * kPi, 2 * kPi);
    // Cosine and sine are compared instead of the angles, because a start angle near zero could
    // come back just under 2 pi and still be right.
    EXPECT_NEAR(std::cos(start_angle), std::cos(expected_angle), 1e-9);
    EXPECT_NEAR(std::sin(start_angle), std::sin(expected_angle), 1e-9);
    EXPECT_GE(start_angle, 0.0);
    EXPECT_LT(start_angle, 2 * kPi);
    EXPECT_NEAR(sweep, c.sweep, 1e-12);
    EXPECT_EQ(direction, c.sweep > 0 ? 1 : -1);
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, GkBulgeArc, ::testing::ValuesIn(arc_cases::kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The unit half circle of the worked examples ---------------------------------

TEST(GkBulgeHalfCircle, WorkedValues)
{
    // From (1, 0) over the top to (-1, 0): bulge 1 is tan(pi / 4), a sweep of pi
    // counter-clockwise.
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    GK_POINT p;
    GK_POINT d;
    gk_arc_eval(&arc, 0.5, &p, nullptr);
    expect_point(p, {0, 1}, 1e-15);
    gk_arc_eval(&arc, 0.0, nullptr, &d);
    expect_point(d, {0, 2}, 1e-15);
    GK_POINT centre;
    expect_point(*gk_arc_centre(&arc, &centre), {0, 0}, 1e-15);
    EXPECT_DOUBLE_EQ(gk_arc_radius(&arc), 1.0);
    EXPECT_DOUBLE_EQ(gk_arc_length(&arc), kPi);
    GK_ARC other;
    ASSERT_TRUE(gk_arc_complement(&arc, &other));
    EXPECT_EQ(other.x0, -1.0);
    EXPECT_EQ(other.bulge, 1.0);
    EXPECT_EQ(other.x1, 1.0);
}

TEST(GkBulgeHalfCircle, ProjectionOutsideAndAtTheCentre)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    const GK_POINT q{2, 1};
    double t = 0.0;
    GK_POINT foot;
    ASSERT_TRUE(gk_arc_project(&arc, &q, &t, &foot));
    // On this half circle the tangent of half the angle equals t / (1 - t). The foot is at 26.57
    // degrees, so the tangent is 0.2361 and t = 0.2361 / 1.2361 = 0.191. A parameter proportional
    // to the angle would be 0.148.
    EXPECT_NEAR(t, 0.19, 0.005);
    expect_point(foot, {std::cos(std::atan2(1.0, 2.0)), std::sin(std::atan2(1.0, 2.0))}, 1e-12);

    const GK_POINT centre{0, 0};
    // Every point of the arc is equally near to the centre, so there is no single foot. The call
    // reports false yet still writes t, and starting from -1 proves that the 0.5 comes from the
    // call.
    t = -1.0;
    EXPECT_FALSE(gk_arc_project(&arc, &centre, &t, nullptr));
    EXPECT_EQ(t, 0.5);
}

TEST(GkBulgeHalfCircle, PointWithinUsesTheCoordinateSum)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    const double r = 1.1;
    const GK_POINT q{r * std::cos(kPi / 4), r * std::sin(kPi / 4)};  // 0.1 off, along the diagonal
    double t = 0.0;
    double dist = 0.0;
    // |dx| + |dy| = 0.1414..: refused at 0.12 even though the distance is 0.1.
    EXPECT_FALSE(gk_arc_point_within(&arc, &q, 0.12, &t, &dist));
    ASSERT_TRUE(gk_arc_point_within(&arc, &q, 0.15, &t, &dist));
    // The coordinate sum only decides acceptance; the distance handed back is the true one.
    EXPECT_NEAR(dist, 0.1, 1e-12);
}

TEST(GkBulgeBezier, PieceCountsBySweep)
{
    const GK_ARC quarter = make_arc(1, 0, std::tan(kPi / 8), 0, 1);
    // Three quarters of a turn from (1, 0) to (0, -1), with a bulge of about 2.414. A bulge over 1
    // means more than half a turn.
    const GK_ARC three_quarters = make_arc(1, 0, std::tan(3 * kPi / 8), 0, -1);
    double out[27];
    EXPECT_EQ(gk_arc_to_bezier(&quarter, false, out), 3);
    EXPECT_EQ(gk_arc_to_bezier(&three_quarters, false, out), 5);
    EXPECT_EQ(gk_arc_to_bezier(&quarter, true, out), 9);
    double direct[9];
    gk_arc_bezier(&quarter, direct);
    gk_arc_to_bezier(&quarter, false, out);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(out[i], direct[i]);
    double middle[3];
    gk_arc_bezier_middle(&quarter, middle);
    EXPECT_EQ(middle[2], direct[5]);
}

TEST(GkBulgeAxisExtremes, HalfCircleTopAndEnds)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    double t[2];
    // Axis 1 asks for the extremes in y and axis 0 for those in x. In x they fall on the two ends
    // of the half circle and are counted although they sit on the border of the range.
    ASSERT_EQ(gk_arc_axis_extremes(&arc, 1, t), 1);
    EXPECT_NEAR(t[0], 0.5, 1e-15);
    ASSERT_EQ(gk_arc_axis_extremes(&arc, 0, t), 2);
    EXPECT_NEAR(t[0], 0.0, 1e-12);
    EXPECT_NEAR(t[1], 1.0, 1e-12);
}

TEST(GkBulgeBox, PartBoxTakesOnlyExtremesInsideThePart)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    GK_BOX box;
    gk_arc_box_start(&arc, 0.0, 0.25, &box);  // below the top: no y extreme inside
    GK_POINT end;
    gk_arc_eval(&arc, 0.25, &end, nullptr);
    // The parameter 0.25 gives the point (0.8, 0.6), so the part's box ends at y = 0.6 and not at
    // the circle's 1.
    EXPECT_DOUBLE_EQ(box.ymax, end.y);
    EXPECT_DOUBLE_EQ(box.xmax, 1.0);
    gk_arc_box_start(&arc, 0.25, 0.75, &box);
    EXPECT_NEAR(box.ymax, 1.0, 1e-15);
}

// The box of a span close to a whole circle is the circle's, to the same
// bits whatever unit scale is in force: a drawing's stored box is computed
// when it is made and again, under the tolerance the file brings, when it is
// read. The rows are the angular dimension's span of 359.95 degrees and spans
// closer to the whole circle, both ways round.
TEST(GkBulgeBox, ANearlyWholeCircleHasTheCircleBoxAtEveryUnitScale)
{
    // Both start angles, -2.35536 and 0.75, put the small gap well away from the four axis
    // crossings, so the extremes of the circle all lie on the span.
    const Circle spans[] = {
        {"Dimension", {9.0, 10.0}, 13.4536, -2.35536, 2.0 * kPi - 8.3e-4},
        {"DimensionCw", {9.0, 10.0}, 13.4536, -2.35536, -(2.0 * kPi - 8.3e-4)},
        {"Closer", {-4.0, 2.0}, 7.5, 0.75, 2.0 * kPi - 1e-6},
        {"CloserCw", {-4.0, 2.0}, 7.5, 0.75, -(2.0 * kPi - 1e-6)},
    };
    for (const Circle& c : spans) {
        SCOPED_TRACE(c.name);
        const GK_ARC arc = c.record();
        std::vector<GK_BOX> boxes;
        for (const double scale : {1e-12, 1e-9, 1e-7, 1e-6, 1e-4}) {
            SCOPED_TRACE(scale);
            const GkToleranceScope scope(scale);
            GK_BOX box;
            gk_arc_box_start(&arc, 0.0, 1.0, &box);
            const double slack = 1e-6 * c.radius;
            EXPECT_NEAR(box.xmin, c.centre.x - c.radius, slack);
            EXPECT_NEAR(box.xmax, c.centre.x + c.radius, slack);
            EXPECT_NEAR(box.ymin, c.centre.y - c.radius, slack);
            EXPECT_NEAR(box.ymax, c.centre.y + c.radius, slack);
            boxes.push_back(box);
            // The box is stored before the comparison, so the first scale is compared with itself
            // and the later ones with it. Comparing bytes also tells -0.0 from 0.0.
            EXPECT_EQ(std::memcmp(&box, &boxes.front(), sizeof box), 0);
        }
    }
}

// A straight span's box is that of its evaluated ends, to the bit (the sign
// of a zero included): boxes are stored in drawing files.
TEST(GkBulgeBox, StraightSpanBoxIsItsEvaluatedEnds)
{
    const double values[] = {-3.5, -0.0, 0.0, 2.25, 1e-300, -7e12};
    // Comparing with == would accept 0.0 for -0.0, so the bit patterns are compared instead.
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (double x0 : values)
        for (double y0 : values)
            for (double x1 : values)
                for (double y1 : values)
                    for (double t1 : {1.0, 0.5}) {
                        const GK_ARC arc = make_arc(x0, y0, 0.0, x1, y1);
                        GK_BOX box;
                        gk_arc_box_start(&arc, 0.0, t1, &box);
                        GK_POINT a;
                        GK_POINT b;
                        gk_arc_eval(&arc, 0.0, &a, nullptr);
                        gk_arc_eval(&arc, t1, &b, nullptr);
                        GK_BOX expected;
                        // The first point sets the box and the second widens it, in that order.
                        // Where 0.0 meets -0.0 these two functions decide which one is kept, and
                        // the arc's box has to agree.
                        gk_box_set_point(&expected, &a);
                        gk_box_add_point(&expected, &b);
                        const double got[] = {box.xmin, box.ymin, box.xmax, box.ymax};
                        const double want[] = {expected.xmin, expected.ymin, expected.xmax,
                                               expected.ymax};
                        for (int i = 0; i < 4; ++i)
                            EXPECT_EQ(bits(got[i]), bits(want[i]))
                                << x0 << " " << y0 << " " << x1 << " " << y1 << " " << t1;
                    }
}

// --- Straight records ----------------------------------------------------------------

class GkBulgeStraight : public ::testing::TestWithParam<double> {};

TEST_P(GkBulgeStraight, HaveNoCircleButStillALength)
{
    const GK_ARC arc = make_arc(1, 1, GetParam(), 4, 5);
    // A straight record has no circle: the radius is -1, the centre call yields the end point (4,
    // 5), and there is no complement.
    EXPECT_EQ(gk_arc_radius(&arc), -1.0);
    GK_POINT centre;
    expect_point(*gk_arc_centre(&arc, &centre), {4, 5}, 0.0);
    GK_ARC other;
    EXPECT_EQ(gk_arc_complement(&arc, &other), nullptr);
    EXPECT_NEAR(gk_arc_length(&arc), 5.0, 1e-12);
    GK_POINT end{0, 0};
    // The query fails but still fills in the end point, and it accepts null for the outputs that
    // are not wanted.
    EXPECT_FALSE(gk_arc_query(&arc, nullptr, &end, nullptr, nullptr, nullptr, nullptr));
    expect_point(end, {4, 5}, 0.0);
    double out[27];
    // There is no whole circle to write, so asking for one gives 0 points, while the record itself
    // is still one piece.
    EXPECT_EQ(gk_arc_to_bezier(&arc, true, out), 0);
    EXPECT_EQ(gk_arc_to_bezier(&arc, false, out), 3);
    EXPECT_NEAR(gk_arc_sweep_between(&arc, 0.2, 1.7), 0.0, 1e-12);
    // Projection is onto the chord.
    const GK_POINT q{2.5 - 4, 3 + 3};
    double t = 0.0;
    ASSERT_TRUE(gk_arc_project(&arc, &q, &t, nullptr));
    // The point is the chord's middle (2.5, 3) moved by (-4, 3). That is at right angles to the
    // chord's direction (3, 4), since -12 + 12 = 0, so the foot is the middle.
    EXPECT_NEAR(t, 0.5, 1e-12);
}

// Tiny bulges of either sign count as straight just like zero. The next test shows that 3e-8 is
// still treated as an arc.
INSTANTIATE_TEST_SUITE_P(Bulges, GkBulgeStraight, ::testing::Values(0.0, 1e-14, -2e-13));

TEST(GkBulgeNearStraight, LengthExceedsTheChordByTheSeriesTerm)
{
    for (double b : {1e-4, -1e-6, 3e-8}) {
        const GK_ARC arc = make_arc(0, 0, b, 3, 4);
        const double theta = 4.0 * std::atan(b);
        // Arc over chord is 1 + theta^2 / 24 plus smaller terms. For b = 1e-4, theta is 4e-4 and
        // the excess 5 * 6.7e-9 = 3.3e-8, far above the 1e-13 allowed, so returning the bare chord
        // would fail.
        EXPECT_NEAR(gk_arc_length(&arc), 5.0 * (1.0 + theta * theta / 24.0), 1e-13) << b;
        EXPECT_NEAR(gk_arc_radius(&arc) * 2.0 * std::sin(std::fabs(theta) / 2.0), 5.0, 1e-9) << b;
    }
}

TEST(GkBulgeParams, BlendRunsFromStartToEnd)
{
    EXPECT_DOUBLE_EQ(gk_arc_param_blend(0.7, 0.0, 0.2, 0.9), 0.2);
    EXPECT_DOUBLE_EQ(gk_arc_param_blend(0.7, 1.0, 0.2, 0.9), 0.9);
    // With bulge 0 the blend is linear: 0.2 + 0.25 * (0.6 - 0.2) = 0.3.
    EXPECT_DOUBLE_EQ(gk_arc_param_blend(0.0, 0.25, 0.2, 0.6), 0.3);
    const double mid = gk_arc_param_blend(2.0, 0.5, 0.1, 0.9);
    EXPECT_NEAR(mid, 0.5, 1e-15);  // symmetric parameters, symmetric weights
}

TEST(GkBulgeParams, ReverseAndPointsCopyValues)
{
    GK_ARC arc = make_arc(1, 2, 0.3, 4, 6);
    // Reversing in place has to swap the ends without losing one, and the bulge changes sign
    // because the same curve is now run the other way.
    gk_arc_reverse(&arc, &arc);
    EXPECT_EQ(arc.x0, 4);
    EXPECT_EQ(arc.y0, 6);
    EXPECT_EQ(arc.bulge, -0.3);
    EXPECT_EQ(arc.x1, 1);
    GK_POINT s;
    GK_POINT e;
    double b = 0.0;
    EXPECT_EQ(gk_arc_points(&arc, &s, &e, &b), &arc);
    EXPECT_EQ(s.x, 4);
    EXPECT_EQ(e.y, 2);
    EXPECT_EQ(b, -0.3);
}

TEST(GkBulgeParams, SampleRefusesNegativeOrder)
{
    const GK_ARC arc = make_arc(1, 0, 1, -1, 0);
    // The 7s would reveal a write. A negative order must be refused before anything reaches the
    // output.
    GK_POINT out[1] = {{7, 7}};
    EXPECT_FALSE(gk_arc_sample(&arc, 0.5, -1, out));
    EXPECT_EQ(out[0].x, 7);
}

}  // namespace
