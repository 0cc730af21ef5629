/*
 * Arcs, lines and corners are each evaluated, measured, projected onto and transformed through
 * their plain data records. An arc's parameter runs over the arc itself from 0 to 1 and over the
 * rest of its circle from 1 to 2, and much of the arc testing concerns the joins at 1 and at 0 and
 * 2. Most arc checks use the unit half circle from (1, 0) over (0, 1) to (-1, 0), so expected
 * values can be read off the circle. Records without extent, namely an arc of radius zero and a
 * line of no length, must still give usable answers.
 */
#include "geomlib/gk_workers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geomlib/gk_arc.h"
#include "geomlib/gk_bulge.h"
#include "gk_arc_cases.h"

namespace {

using arc_cases::kPi;
using arc_cases::make_arc;
using arc_cases::unit_half_circle;

void expect_point(const GK_POINT& p, double x, double y, double eps = 1e-12)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

// --- Arcs under the circle convention ------------------------------------------------

struct EvalCase {
    double t;
    double x;
    double y;
};

class GkArcDataEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(GkArcDataEval, CircleRunsOverTheComplementBeyondOne)
{
    const GK_ARC circle = unit_half_circle();
    const EvalCase& c = GetParam();
    GK_POINT p;
    ASSERT_TRUE(gk_arc_data_eval(&circle, c.t, &p, nullptr));
    expect_point(p, c.x, c.y);
    // Order 2 fills three entries: the point, then the first and second derivative.
    GK_POINT s[3];
    ASSERT_TRUE(gk_arc_data_sample(&circle, c.t, 2, s));
    expect_point(s[0], c.x, c.y);
}

// Parameters outside 0 to 2 are held at the ends: -0.3 gives the start, and 2.5 gives the end of
// the complement, which is the same point (1, 0).
INSTANTIATE_TEST_SUITE_P(Params, GkArcDataEval,
                         ::testing::Values(EvalCase{-0.3, 1, 0}, EvalCase{0.0, 1, 0},
                                           EvalCase{0.5, 0, 1}, EvalCase{1.0, -1, 0},
                                           EvalCase{1.5, 0, -1}, EvalCase{2.0, 1, 0},
                                           EvalCase{2.5, 1, 0}));

TEST(GkArcData, LengthsOverTheCircle)
{
    const GK_ARC circle = unit_half_circle();
    EXPECT_NEAR(gk_arc_data_length(&circle, 0.0, 2.0), 2 * kPi, 1e-12);
    EXPECT_NEAR(gk_arc_data_length(&circle, 0.0, 1.0), kPi, 1e-12);
    // This range crosses the join at 1: a quarter circle from the arc and another from the
    // complement add up to pi.
    EXPECT_NEAR(gk_arc_data_length(&circle, 0.5, 1.5), kPi, 1e-12);
    // Beyond 1 the complement has its own parameter, t - 1, so 1.5 is its middle. In the same way
    // 1.2 and 1.8 below stand for 0.2 and 0.8, whose half-angle tangents are 0.25 and 4.
    EXPECT_NEAR(gk_arc_data_length(&circle, 1.0, 1.5), kPi / 2, 1e-12);
    // On a half circle tan(angle / 2) = t / (1 - t).
    EXPECT_NEAR(gk_arc_data_length(&circle, 1.2, 1.8), 2 * (std::atan(4.0) - std::atan(0.25)), 1e-12);
    EXPECT_NEAR(gk_arc_data_length(&circle, 0.25, 0.5),
                gk_arc_data_sweep(&circle, 0.25, 0.5), 1e-12);  // radius 1
}

TEST(GkArcData, ProjectionOverRanges)
{
    const GK_ARC circle = unit_half_circle();
    const GK_POINT below{0, -2};
    double t = 0.0;
    GK_POINT foot;
    ASSERT_TRUE(gk_arc_data_project(&circle, 0.0, 2.0, &below, &t, &foot));
    EXPECT_NEAR(t, 1.5, 1e-12);
    expect_point(foot, 0, -1);
    // The foot lies on the complement, outside this range, and the call fails rather than moving
    // to the nearest end.
    EXPECT_FALSE(gk_arc_data_project(&circle, 0.0, 1.0, &below, &t, &foot));

    const GK_POINT centre{0, 0};
    // The whole circle is equally far from its centre, so the middle of the range is returned: 0.5
    // for 0.25 to 0.75, and 1.0 for 0.5 to 1.5.
    ASSERT_TRUE(gk_arc_data_project(&circle, 0.25, 0.75, &centre, &t, &foot));
    EXPECT_EQ(t, 0.5);
    expect_point(foot, 0, 1);
    ASSERT_TRUE(gk_arc_data_project(&circle, 0.5, 1.5, &centre, &t, &foot));
    EXPECT_EQ(t, 1.0);
    expect_point(foot, -1, 0);
}

TEST(GkArcData, ProjectionPicksTheNearerSideOfTheSeam)
{
    const GK_ARC circle = unit_half_circle();
    // Just below the start: the complement (near its end, 2) is nearer.
    const GK_POINT q{1.5, -0.01};
    double t = 0.0;
    ASSERT_TRUE(gk_arc_data_project(&circle, 0.0, 2.0, &q, &t, nullptr));
    EXPECT_GT(t, 1.9);
    const GK_POINT r{1.5, 0.01};
    ASSERT_TRUE(gk_arc_data_project(&circle, 0.0, 2.0, &r, &t, nullptr));
    EXPECT_LT(t, 0.1);
}

TEST(GkArcData, PointWithinReachesTheComplement)
{
    const GK_ARC circle = unit_half_circle();
    const GK_POINT q{0, -1.05};
    double t = 0.0;
    double dist = 0.0;
    // The point is 0.05 outside the circle at (0, -1), but the arc alone gets no closer than its
    // two ends, about 1.45 away.
    EXPECT_FALSE(gk_arc_data_point_within(&circle, 0.0, 1.0, &q, 0.1, &t, &dist));
    ASSERT_TRUE(gk_arc_data_point_within(&circle, 0.0, 2.0, &q, 0.1, &t, &dist));
    EXPECT_NEAR(t, 1.5, 1e-12);
    EXPECT_NEAR(dist, 0.05, 1e-12);
    // At 1.4 the range ends at (-5/13, -12/13), about 0.4 from the point, so a reach of 0.1 does
    // not bridge the gap.
    EXPECT_FALSE(gk_arc_data_point_within(&circle, 0.0, 1.4, &q, 0.1, &t, &dist));
}

TEST(GkArcData, DegenerateArcIsItsCentre)
{
    const GK_POINT c{2, 3};
    GK_ARC dot{};
    // A radius of zero sets the flag, and the arc then stands for the point (2, 3) at every
    // parameter tried.
    gk_circle_data_set(&c, 0.0, &dot);
    ASSERT_EQ(dot.degenerate, 1);
    for (double t : {0.0, 0.3, 1.0, 1.7, 2.0}) {
        GK_POINT p;
        ASSERT_TRUE(gk_arc_data_eval(&dot, t, &p, nullptr));
        expect_point(p, 2, 3);
        GK_POINT s[2];
        ASSERT_TRUE(gk_arc_data_sample(&dot, t, 1, s));
        expect_point(s[0], 2, 3);
        // The point does not move with t, so its derivative is zero.
        expect_point(s[1], 0, 0, 0.0);
    }
    EXPECT_EQ(gk_arc_data_length(&dot, 0.0, 2.0), 0.0);
    EXPECT_EQ(gk_arc_data_radius(&dot), 0.0);
    EXPECT_EQ(gk_arc_data_direction(&dot), 0);
    EXPECT_EQ(gk_arc_data_bulge(&dot), 0.0);
    EXPECT_EQ(gk_arc_data_sweep(&dot, 0.0, 2.0), 0.0);
    double k = 0.0;
    // A point has no curvature, which is reported as a failure and not as a number. The Bezier
    // conversion likewise gives 0.
    EXPECT_FALSE(gk_arc_data_curvature(&dot, &k));
    double out[27];
    EXPECT_EQ(gk_arc_data_to_bezier(&dot, true, out), 0);
    GK_BOX box;
    gk_arc_data_box(&dot, 0.0, 2.0, &box);
    EXPECT_EQ(box.xmin, 2.0);
    EXPECT_EQ(box.ymax, 3.0);

    const GK_POINT q{2.1, 3};
    double t = 0.0;
    double dist = 0.0;
    ASSERT_TRUE(gk_arc_data_point_within(&dot, 0.0, 2.0, &q, 0.2, &t, &dist));
    // Here the parameter is 0.5 although the range from 0 to 2 has its middle at 1, unlike the
    // centre case of a real circle.
    EXPECT_EQ(t, 0.5);
    EXPECT_NEAR(dist, 0.1, 1e-12);
    // The foot of a projection is the point the arc stands for.
    GK_POINT foot;
    ASSERT_TRUE(gk_arc_data_project(&dot, 0.0, 2.0, &q, &t, &foot));
    expect_point(foot, 2, 3);
}

TEST(GkArcData, BoxesOfPartsAndOfTheWholeCircle)
{
    // Starts at (3, 1) and runs over the top to (1, 1), so only the range up to 2 brings in the
    // lower half and a ymin of 0.
    const GK_ARC circle = make_arc(3, 1, 1, 1, 1);  // centre (2, 1), radius 1
    GK_BOX box;
    gk_arc_data_box(&circle, 0.0, 2.0, &box);
    EXPECT_NEAR(box.xmin, 1, 1e-15);
    EXPECT_NEAR(box.ymin, 0, 1e-15);
    EXPECT_NEAR(box.xmax, 3, 1e-15);
    EXPECT_NEAR(box.ymax, 2, 1e-15);
    gk_arc_data_box(&circle, 0.0, 1.0, &box);
    EXPECT_NEAR(box.ymin, 1, 1e-15);
    EXPECT_NEAR(box.ymax, 2, 1e-15);
}

TEST(GkArcData, ComplementKeepsTheFlag)
{
    GK_ARC arc = make_arc(1, 0, 0.5, 0, 1, 1);
    GK_ARC out{};
    ASSERT_EQ(gk_arc_data_complement(&arc, &out), &out);
    EXPECT_EQ(out.degenerate, 1);
    // The bulge is the tangent of a quarter of the angle, so the rest of the circle has the
    // reciprocal: 1 / 0.5 = 2.
    EXPECT_EQ(out.bulge, 2.0);
    const GK_ARC straight = make_arc(0, 0, 0, 1, 0);
    // A bulge of 0 has no reciprocal: a straight piece has no complement, and so no point at 1.5
    // either.
    EXPECT_EQ(gk_arc_data_complement(&straight, &out), nullptr);
    GK_POINT p;
    EXPECT_FALSE(gk_arc_data_eval(&straight, 1.5, &p, nullptr));
    EXPECT_TRUE(gk_arc_data_eval(&straight, 0.5, &p, nullptr));
}

TEST(GkArcData, TransformsKeepTheCircleAndTheFlag)
{
    const GK_ARC arc = make_arc(1, 0, 0.4, 0, 1, 1);
    GK_ARC out{};
    const GK_POINT q{0, 0};
    const GK_POINT n{1, 0};  // mirror across the y axis
    gk_arc_data_mirror(&arc, &q, &n, &out);
    // Mirroring reverses the running sense, which the sign of the bulge records; its size stays
    // the same.
    EXPECT_EQ(out.bulge, -0.4);
    EXPECT_EQ(out.x0, -1.0);
    EXPECT_EQ(out.degenerate, 1);

    const GK_MATRIX stretch{{2, 0, 0, 0, 1, 0}};
    out = arc;
    // The 9 is a marker: unequal scaling would turn the circle into an ellipse, so the call must
    // refuse and leave the output alone.
    out.bulge = 9.0;
    EXPECT_FALSE(gk_arc_data_transform(&arc, &stretch, &out));
    EXPECT_EQ(out.bulge, 9.0);

    const GK_MATRIX flip{{0, 1, 0, 1, 0, 0}};  // swaps x and y: a mirror
    ASSERT_TRUE(gk_arc_data_transform(&arc, &flip, &out));
    EXPECT_EQ(out.bulge, -0.4);
    EXPECT_EQ(out.x0, 0.0);
    EXPECT_EQ(out.y0, 1.0);
    const GK_MATRIX turn{{0, -3, 1, 3, 0, 2}};  // quarter turn, scale 3
    ASSERT_TRUE(gk_arc_data_transform(&arc, &turn, &out));
    // The determinant is 9, positive, so the bulge keeps its sign, and scaling does not change its
    // size.
    EXPECT_EQ(out.bulge, 0.4);

    const GK_POINT v{1, 1};
    // Scales first and then moves: 1 * 2 + 1 = 3.
    gk_arc_data_scale(&arc, 2.0, &v, &out);
    EXPECT_EQ(out.x0, 3.0);
    EXPECT_EQ(out.y1, 3.0);
    // The turn is given as cosine and sine, so 0 and 1 mean a quarter turn, free of the rounding
    // that an angle would bring.
    gk_arc_data_rotate(&arc, &q, 0.0, 1.0, &out);
    expect_point({out.x0, out.y0}, 0, 1);
    gk_arc_data_move(&arc, &v, &out);
    EXPECT_EQ(out.x1, 1.0);
    EXPECT_EQ(out.degenerate, 1);
}

// --- Lines ----------------------------------------------------------------------------

TEST(GkLineData, PointWithinStretchesTheEndsBySlack)
{
    const GK_LINE line{{0, 0}, {10, 0}};
    const GK_POINT q{10.5, 0.1};
    double t = 0.0;
    double dist = 0.0;
    // A slack of 1 on a length of 10 widens the range to -0.1 up to 1.1. The result 1.05 is not
    // pulled back to the end, and the distance is measured to the extended line.
    ASSERT_TRUE(gk_line_point_within(&line, 0.0, 1.0, &q, 1.0, &t, &dist));
    EXPECT_NEAR(t, 1.05, 1e-15);
    EXPECT_NEAR(dist, 0.1, 1e-15);
    const GK_POINT far{11.5, 0.0};
    // This point projects to 1.15, past the widened end.
    EXPECT_FALSE(gk_line_point_within(&line, 0.0, 1.0, &far, 1.0, &t, &dist));
    const GK_POINT off{5, 2};
    EXPECT_FALSE(gk_line_point_within(&line, 0.0, 1.0, &off, 1.0, &t, &dist));
}

TEST(GkLineData, LineOfNoLengthIsItsPoint)
{
    const GK_LINE dot{{1, 1}, {1, 1}};
    const GK_POINT q{1.3, 1.4};
    GK_POINT foot;
    EXPECT_EQ(gk_line_project(&dot, &q, &foot), 0.0);
    expect_point(foot, 1, 1, 0.0);
    double t = -1.0;
    double dist = 0.0;
    // The offset (0.3, 0.4) is 0.5 long, so a reach of 1 succeeds and the later one of 0.4 fails.
    ASSERT_TRUE(gk_line_point_within(&dot, 0.0, 1.0, &q, 1.0, &t, &dist));
    EXPECT_EQ(t, 0.0);
    EXPECT_NEAR(dist, 0.5, 1e-15);
    EXPECT_FALSE(gk_line_point_within(&dot, 0.0, 1.0, &q, 0.4, &t, &dist));
}

TEST(GkLineData, EvaluationSamplingAndMeasures)
{
    const GK_LINE line{{1, 2}, {4, 6}};
    GK_POINT s[4];
    // Lines are not held to 0 to 1: at 2 the point is (1 + 2 * 3, 2 + 2 * 4). The first derivative
    // is (3, 4), and higher ones are zero.
    ASSERT_TRUE(gk_line_sample(&line, 2.0, 3, s));
    expect_point(s[0], 7, 10, 0.0);
    expect_point(s[1], 3, 4, 0.0);
    expect_point(s[2], 0, 0, 0.0);
    expect_point(s[3], 0, 0, 0.0);
    EXPECT_FALSE(gk_line_sample(&line, 0.0, -1, s));
    EXPECT_DOUBLE_EQ(gk_line_length(&line, 0.25, 0.75), 2.5);
    EXPECT_EQ(gk_line_manhattan_length(&line), 7.0);
    EXPECT_EQ(gk_line_manhattan_length(nullptr), 0.0);
    const GK_POINT q{4, 2};
    // The offset (3, 0) dotted with (3, 4) is 9, over the squared length 25.
    EXPECT_NEAR(gk_line_project(&line, &q, nullptr), 0.36, 1e-15);
    GK_BOX box;
    // The range is passed backwards, and the box must still have its minimum and maximum in order.
    gk_line_box(&line, 1.0, 0.0, &box);
    EXPECT_EQ(box.xmin, 1.0);
    EXPECT_EQ(box.ymax, 6.0);
}

TEST(GkLineData, TransformsInPlace)
{
    GK_LINE line{{1, 0}, {2, 0}};
    const GK_POINT c{0, 0};
    // Input and output are the same line, and each step works on the result of the one before. The
    // end point goes from (2, 0) to (0, 2), (1, 5), (1, -5), (3, -2) and (4, -1).
    gk_line_rotate(&line, &c, 0.0, 1.0, &line);
    expect_point(line.start, 0, 1);
    expect_point(line.end, 0, 2);
    const GK_POINT v{1, 1};
    gk_line_scale(&line, 2.0, &v, &line);
    expect_point(line.end, 1, 5, 0.0);
    const GK_POINT n{0, 1};
    gk_line_mirror(&line, &c, &n, &line);
    expect_point(line.end, 1, -5, 1e-15);
    const GK_MATRIX shift{{1, 0, 2, 0, 1, 3}};
    gk_line_transform(&line, &shift, &line);
    expect_point(line.end, 3, -2, 1e-15);
    gk_line_move(&line, &v, &line);
    expect_point(line.end, 4, -1, 1e-15);
}

// --- Corners ------------------------------------------------------------------------------

TEST(GkCornerData, TangentsOnlyAtTheEnds)
{
    const GK_CORNER corner{{1, 1}, {1, 0}, {0, 1}};
    GK_POINT s[3];
    // The record holds the point, then the incoming and the outgoing tangent. Parameter 0 gives
    // the incoming one and 1 the outgoing one.
    ASSERT_TRUE(gk_corner_sample(&corner, 0.0, 2, s));
    expect_point(s[0], 1, 1, 0.0);
    expect_point(s[1], 1, 0, 0.0);
    expect_point(s[2], 0, 0, 0.0);
    ASSERT_TRUE(gk_corner_sample(&corner, 1.0, 1, s));
    expect_point(s[1], 0, 1, 0.0);
    // Between the ends the direction is undefined, so asking for a derivative fails, while the
    // point alone is still given.
    EXPECT_FALSE(gk_corner_sample(&corner, 0.5, 1, s));
    EXPECT_TRUE(gk_corner_sample(&corner, 0.5, 0, s));
    GK_POINT p;
    GK_POINT d;
    EXPECT_FALSE(gk_corner_eval(&corner, 0.5, &p, &d));
    EXPECT_TRUE(gk_corner_eval(&corner, 1.0, &p, &d));
    expect_point(d, 0, 1, 0.0);
    // A null derivative pointer asks for the point only, which is why the same parameter now
    // succeeds.
    EXPECT_TRUE(gk_corner_eval(&corner, 0.5, &p, nullptr));
}

}  // namespace
