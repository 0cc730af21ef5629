/*
 * Exercises box arithmetic, the boxes and limits kept in curve records, and the sampling of a
 * line, on inputs small enough to work out by hand. Many of the calls write through a pointer and
 * report a refusal by null or false, so both outcomes are tested. New curves go straight into an
 * owning pointer, which frees them even when a fatal assertion leaves the test early.
 */
#include "geomlib/gk_box.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_limits.h"
#include "geomlib/gk_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

namespace {

struct CurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using Curve = std::unique_ptr<GK_CURVE, CurveFree>;

struct OverlapCase {
    GK_BOX a;
    GK_BOX b;
    double e;
    bool overlap;
};

TEST(Boxes, OverlapWithinTable)
{
    // A gap equal to e still counts as overlap: 1.5 - 1 = 0.5 passes at 0.5 and fails at 0.4. The
    // third pair overlaps in x but lies 1.2 apart in y, and one axis is enough to part them.
    const std::vector<OverlapCase> cases{
        {{0, 0, 1, 1}, {1.5, 0, 2, 1}, 0.5, true},
        {{0, 0, 1, 1}, {1.5, 0, 2, 1}, 0.4, false},
        {{0, 0, 1, 1}, {0, -3, 1, -1.2}, 0.1, false},
        {{0, 0, 1, 1}, {0.2, 0.2, 0.4, 0.4}, 0.0, true},
        {{0, 0, 1, 1}, {-2, 0, -1, 1}, 1.0, true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(gk_box_overlap_within(&c.a, &c.b, c.e), c.overlap);
        EXPECT_EQ(gk_box_overlap_within(&c.b, &c.a, c.e), c.overlap);
    }
}

TEST(Boxes, GrowthRuleAndArithmetic)
{
    GK_BOX box;
    const std::vector<GK_POINT> pts{{1, 1}, {-1, 3}, {4, -2}, {0, 0}};
    ASSERT_TRUE(gk_box_of_points(pts.data(), 4, &box));
    EXPECT_EQ(box.xmin, -1);
    EXPECT_EQ(box.ymin, -2);
    EXPECT_EQ(box.xmax, 4);
    EXPECT_EQ(box.ymax, 3);
    EXPECT_EQ(gk_box_of_points(pts.data(), 0, &box), nullptr);
    GK_BOX other{-5, 0, 0, 10};
    GK_BOX u;
    // The union goes to a third box while the merge writes into its first argument; both must
    // reach -5, -2, 4 and 10.
    gk_box_union(&box, &other, &u);
    gk_box_merge(&box, &other);
    EXPECT_EQ(box.xmin, -5);
    EXPECT_EQ(box.ymax, 10);
    EXPECT_EQ(u.xmin, box.xmin);
    EXPECT_EQ(u.ymin, box.ymin);
    EXPECT_EQ(u.xmax, box.xmax);
    EXPECT_EQ(u.ymax, box.ymax);
    GK_POINT c;
    // Without a centre the box lies about the origin, and a negative width counts by its size: 4 /
    // 2 = 2 to each side, so xmin is -2.
    gk_box_around(&box, nullptr, -4, 2);
    gk_box_centre(&box, &c);
    EXPECT_EQ(box.xmin, -2);
    EXPECT_EQ(box.ymax, 1);
    EXPECT_EQ(c.x, 0);
}

TEST(Boxes, HomogeneousNeedsEveryWeight)
{
    // Triples of x, y and weight: dividing by the weight gives (1, 1), (3, 0) and (0, 2).
    const std::vector<double> good{2, 2, 2, 3, 0, 1, 0, 6, 3};
    GK_BOX box;
    ASSERT_TRUE(gk_box_of_homogeneous(good.data(), 3, &box));
    EXPECT_DOUBLE_EQ(box.xmin, 0);
    EXPECT_DOUBLE_EQ(box.xmax, 3);
    EXPECT_DOUBLE_EQ(box.ymax, 2);
    // The second weight is 0, so that point cannot be divided out and the whole box is refused.
    const std::vector<double> bad{1, 1, 1, 5, 5, 0, 2, 2, 1};
    EXPECT_EQ(gk_box_of_homogeneous(bad.data(), 3, &box), nullptr);
}

struct RecordBoxCase {
    const char* name;
    Curve (*make)();
    GK_BOX box;
};

TEST(Limits, RecordBoxesTable)
{
    const std::vector<RecordBoxCase> cases{
        {"circle", [] {
             const GK_POINT c{1, 1};
             return Curve(gk_circle_new(&c, 2));
         }, {-1, -1, 3, 3}},
        {"upper half", [] {
             // Both ends lie at y = 0, so a box of the ends alone would miss the top of the arc at
             // 1.
             const GK_POINT a{1, 0}, b{-1, 0};
             return Curve(gk_arc_new_bulge(&a, &b, 1));
         }, {-1, 0, 1, 1}},
        {"line", [] {
             const GK_POINT a{3, -1}, b{-2, 4};
             return Curve(gk_line_new(&a, &b));
         }, {-2, -1, 3, 4}},
        {"ellipse", [] {
             const GK_POINT c{0, 0};
             return Curve(gk_ellipse_new(&c, 2, 1, 0));
         }, {-2, -1, 2, 1}},
    };
    for (const RecordBoxCase& c : cases) {
        Curve r = c.make();
        ASSERT_TRUE(r) << c.name;
        EXPECT_NEAR(r->box.xmin, c.box.xmin, 1e-12) << c.name;
        EXPECT_NEAR(r->box.ymin, c.box.ymin, 1e-12) << c.name;
        EXPECT_NEAR(r->box.xmax, c.box.xmax, 1e-12) << c.name;
        EXPECT_NEAR(r->box.ymax, c.box.ymax, 1e-12) << c.name;
    }
}

TEST(Limits, SetLimitsRefusesAReversedRange)
{
    const GK_POINT a{0, 0}, b{10, 0};
    Curve line(gk_line_new(&a, &b));
    const GK_PARAM s{0.8, 1}, e{0.2, 1};
    // A refusal must leave the old limits in place, hence the check that start.t is still 0. In
    // the right order the same values move the box too: 10 * 0.2 = 2 and 10 * 0.8 = 8.
    EXPECT_EQ(gk_curve_set_limits(line.get(), &s, &e), nullptr);
    EXPECT_DOUBLE_EQ(line->start.t, 0.0);
    ASSERT_TRUE(gk_curve_set_limits(line.get(), &e, &s));
    EXPECT_DOUBLE_EQ(line->box.xmin, 2.0);
    EXPECT_DOUBLE_EQ(line->box.xmax, 8.0);
    gk_curve_set_end_value(line.get(), 0.5);
    EXPECT_EQ(line->end.span, 1);
    EXPECT_DOUBLE_EQ(line->box.xmax, 5.0);
}

TEST(Limits, MidParamAndSubCopy)
{
    const GK_POINT o{0, 0};
    Curve c(gk_circle_new(&o, 1));
    GK_PARAM mid;
    gk_curve_mid_param(c.get(), &mid);
    EXPECT_DOUBLE_EQ(mid.t, 1.0);
    EXPECT_EQ(mid.span, 1);
    GK_POINT p, t;
    ASSERT_TRUE(gk_curve_mid_tangent(c.get(), -1, &p, &t));
    EXPECT_NEAR(p.x, -1, 1e-12);
    EXPECT_GT(t.y, 0.0);  // counter-clockwise at (-1, 0) heads down; reversed it heads up
    double k = 0;
    ASSERT_TRUE(gk_curve_curvature_at(c.get(), &mid, &k));
    EXPECT_NEAR(k, 1.0, 1e-12);

    // Equal ends leave nothing to copy and are refused. The stretch from 0.5 to 1.5 is half of the
    // unit circle, so its length is pi.
    const GK_PARAM a{0.5, 0}, b{0.5, 0};
    EXPECT_EQ(gk_curve_sub_copy(c.get(), &a, &b), nullptr);
    const GK_PARAM e{1.5, 1};
    Curve part(gk_curve_sub_copy(c.get(), &a, &e));
    ASSERT_TRUE(part);
    EXPECT_NEAR(gk_curve_length(part.get()), std::numbers::pi, 1e-12);
}

TEST(Sampling, LineGivesItsEndsAsRoomAllows)
{
    const GK_LINE line{{0, 0}, {4, 2}};
    GK_POINT pts[2];
    GK_PARAM params[2];
    GK_PARAM resume;
    int32_t count = 0;
    EXPECT_FALSE(gk_line_sample_points(&line, 0, 1, pts, params, 1, &count, &resume));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(resume.t, 1.0);
    // The count goes in as the number of places already filled, so it is cleared before the new
    // attempt. Left at 2 further down, it leaves no room, and resume names the start of the range,
    // 0.25.
    count = 0;
    EXPECT_TRUE(gk_line_sample_points(&line, 0, 1, pts, params, 2, &count, &resume));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(pts[1].x, 4.0);
    EXPECT_EQ(params[1].span, 1);
    count = 2;
    EXPECT_FALSE(gk_line_sample_points(&line, 0.25, 1, pts, params, 2, &count, &resume));
    EXPECT_EQ(resume.t, 0.25);
}

}  // namespace
