/*
 * Checks the geometry used to prune Bezier pieces: the turning class of a control polygon, the
 * cone of its edge directions, the hull polygon around the piece, and the overlap and coincidence
 * tests between two pieces. Control points are flattened to homogeneous triples, classified once,
 * and the resulting class and cone then go, with the piece's end points, into the size, hull and
 * separation functions. Classification fills the cone, so it has to run before any of those calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geomlib/gk_convex.h"

namespace {

// Homogeneous control points of unit weight.
std::vector<double> poly(std::initializer_list<GK_POINT> pts)
{
    // Three doubles per point, so h.size() / 3 is the point count and point i starts at h[3 * i].
    std::vector<double> h;
    for (const GK_POINT& p : pts) {
        h.push_back(p.x);
        h.push_back(p.y);
        h.push_back(1.0);
    }
    return h;
}

int32_t classify(const std::vector<double>& h, GK_CONE* cone, int32_t entry = 0)
{
    // The class goes both ways through the pointer: the entry value steers the classification and
    // is overwritten by the result.
    int32_t cls = entry;
    gk_bezier_classify(h.data(), int(h.size() / 3), &cls, cone);
    return cls;
}

const double r2 = 1.0 / std::numbers::sqrt2;

}  // namespace

TEST(GkConvex, RightTurningQuadratic)
{
    const auto h = poly({{0, 0}, {1, 1}, {2, 0}});
    GK_CONE cone;
    EXPECT_EQ(classify(h, &cone), GK_CLASS_RIGHT);
    // The cone runs counter-clockwise from a to b. The edges are (1, 1) and then (1, -1), so for a
    // right turn a is the last edge and b the first.
    EXPECT_NEAR(cone.a.x, r2, 1e-12);
    EXPECT_NEAR(cone.a.y, -r2, 1e-12);
    EXPECT_NEAR(cone.b.x, r2, 1e-12);
    EXPECT_NEAR(cone.b.y, r2, 1e-12);
    const GK_POINT s{0, 0}, e{2, 0};
    EXPECT_NEAR(gk_bezier_piece_size(&s, &e, GK_CLASS_RIGHT, &cone), 1.0, 1e-12);
    GK_POINT hull[4];
    ASSERT_EQ(gk_hull_polygon(&s, &e, GK_CLASS_RIGHT, &cone, hull), 3);
    // Start, end, then the point where the end tangents meet; for this right turn that order is
    // counter-clockwise.
    const GK_POINT expected[3] = {{0, 0}, {2, 0}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hull[i].x, expected[i].x, 1e-12);
        EXPECT_NEAR(hull[i].y, expected[i].y, 1e-12);
    }
}

TEST(GkConvex, ClassesOfControlPolygons)
{
    struct Case {
        const char* name;
        std::vector<double> h;
        int32_t cls;
        int hull;  // points of the hull polygon, 0 when not applicable
    };
    // The inflection has edges (1, 1), (1, -2), (1, 1), which turn right and then left. The half
    // turn ends on an edge opposite to its first. The two-edge case turns by about 174 degrees,
    // just short of that, and still counts as left.
    const Case cases[] = {
        {"inflection", poly({{0, 0}, {1, 1}, {2, -1}, {3, 0}}), GK_CLASS_MIXED, 4},
        {"half turn", poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 2, 0},
        {"two edges only", poly({{0, 0}, {1, 0}, {0, 0.1}}), GK_CLASS_LEFT, 3},
        {"left quadratic", poly({{0, 0}, {1, -1}, {2, 0}}), GK_CLASS_LEFT, 3},
    };
    for (const Case& c : cases) {
        GK_CONE cone;
        const int32_t cls = classify(c.h, &cone);
        EXPECT_EQ(cls, c.cls) << c.name;
        const int n = int(c.h.size() / 3);
        const GK_POINT s{c.h[0], c.h[1]}, e{c.h[3 * (n - 1)], c.h[3 * (n - 1) + 1]};
        if (c.hull == 0) {
            // A size of -1 marks a class with no usable cone, so no hull is asked for.
            EXPECT_EQ(gk_bezier_piece_size(&s, &e, cls, &cone), -1.0) << c.name;
            continue;
        }
        GK_POINT hull[4];
        EXPECT_EQ(gk_hull_polygon(&s, &e, cls, &cone, hull), c.hull) << c.name;
    }
}

// Every edge of a classified polygon lies in its cone, and every point of the
// curve lies in the hull polygon: the basis of all pruning.
TEST(GkConvex, HullHoldsTheCurveOfConvexPieces)
{
    const std::vector<std::vector<double>> polys = {
        poly({{0, 0}, {1, 2}, {3, 2.5}, {4, 1}}),
        poly({{0, 0}, {1, 1}, {2, -1}, {3, 0}}),
        poly({{0, 0}, {2, -1}, {4, -1}, {5, 1}, {5, 2}}),
    };
    for (const auto& h : polys) {
        const int n = int(h.size() / 3);
        GK_CONE cone;
        const int32_t cls = classify(h, &cone);
        // Beyond -1..1 the cone and hull checked below do not apply, hence the assertion that
        // stops the test.
        ASSERT_LE(std::abs(cls), 1);
        for (int i = 1; i < n; ++i) {
            const GK_POINT d{h[3 * i] - h[3 * i - 3], h[3 * i + 1] - h[3 * i - 2]};
            EXPECT_TRUE(gk_cone_contains(&cone, &d, 1e-9));
        }
        const GK_POINT s{h[0], h[1]}, e{h[3 * (n - 1)], h[3 * (n - 1) + 1]};
        GK_POINT hull[4];
        const int count = gk_hull_polygon(&s, &e, cls, &cone, hull);
        for (int k = 0; k <= 20; ++k) {
            // de Casteljau on plain points
            std::vector<GK_POINT> p;
            for (int i = 0; i < n; ++i)
                p.push_back({h[3 * i], h[3 * i + 1]});
            // Each pass blends neighbours in place, reading p[i + 1] before it is overwritten;
            // after n - 1 passes p[0] is the curve point at t. Unit weights make the division by
            // weight unnecessary.
            const double t = k / 20.0;
            for (int L = 1; L < n; ++L)
                for (int i = 0; i + L < n; ++i)
                    p[i] = {(1 - t) * p[i].x + t * p[i + 1].x, (1 - t) * p[i].y + t * p[i + 1].y};
            EXPECT_TRUE(gk_point_in_fan(hull, count, &p[0])) << "t " << t;
        }
    }
}

TEST(GkConvex, ClassOfAConvexParentLooksAtTheEndEdgesOnly)
{
    const auto h = poly({{0, 0}, {1, 0}, {2, 1}});
    GK_CONE cone;
    EXPECT_EQ(classify(h, &cone, GK_CLASS_LEFT), GK_CLASS_LEFT);
    // The end edges (1, 0) and (1, 1) turn left, which contradicts an entry class of right, so the
    // result leaves the range -1..1.
    EXPECT_EQ(classify(h, &cone, GK_CLASS_RIGHT), -2);
}

TEST(GkConvex, ConesApartAndTheSame)
{
    // As angles, low spans 0 to 0.2, high 1.2 to 1.4 and wide 0 to 1.3, so only wide reaches into
    // high. The bisector of low is at 0.1.
    const GK_CONE low{{1, 0}, {std::cos(0.2), std::sin(0.2)}};
    const GK_CONE high{{std::cos(1.2), std::sin(1.2)}, {std::cos(1.4), std::sin(1.4)}};
    EXPECT_FALSE(gk_cones_overlap(&low, &high));
    EXPECT_FALSE(gk_cones_overlap(&high, &low));
    EXPECT_TRUE(gk_cones_overlap(&low, &low));
    const GK_CONE wide{{1, 0}, {std::cos(1.3), std::sin(1.3)}};
    EXPECT_TRUE(gk_cones_overlap(&wide, &high));
    GK_POINT bis;
    ASSERT_TRUE(gk_cone_bisector(&low, &bis));
    EXPECT_NEAR(std::atan2(bis.y, bis.x), 0.1, 1e-12);
}

TEST(GkConvex, PointsOnTriangleEdgesCountAsInside)
{
    // The slanted edge is x + y = 2: on_slant sums to exactly 2, outside to 3.
    const GK_POINT a{0, 0}, b{2, 0}, c{0, 2};
    const GK_POINT on_edge{1, 0}, on_slant{1, 1}, inside{0.5, 0.5}, outside{1.5, 1.5};
    EXPECT_TRUE(gk_point_in_triangle(&a, &b, &c, &on_edge));
    EXPECT_TRUE(gk_point_in_triangle(&a, &b, &c, &on_slant));
    EXPECT_TRUE(gk_point_in_triangle(&a, &b, &c, &inside));
    EXPECT_FALSE(gk_point_in_triangle(&a, &b, &c, &outside));
}

TEST(GkConvex, HullOverlapAndSeparation)
{
    const auto ha = poly({{0, 0}, {1, 1}, {2, 0}});
    const auto hb = poly({{0, 3}, {1, 2.2}, {2, 3}});
    const auto hc = poly({{0, 1}, {1, -1}, {2, 1}});
    GK_CONE ca, cb, cc;
    const int32_t ka = classify(ha, &ca), kb = classify(hb, &cb), kc = classify(hc, &cc);
    const GK_POINT a0{0, 0}, a1{2, 0}, b0{0, 3}, b1{2, 3}, c0{0, 1}, c1{2, 1};
    EXPECT_FALSE(gk_hulls_overlap(&a0, &a1, ka, &ca, &b0, &b1, kb, &cb));
    EXPECT_TRUE(gk_hulls_overlap(&a0, &a1, ka, &ca, &c0, &c1, kc, &cc));
    const GK_POINT x{1, 0};
    // The direction is that of the separating line, not of the gap: both hulls cover x from 0 to
    // 2, and the gap lies between y = 1 and y = 2.2.
    EXPECT_TRUE(gk_hulls_separated_along(&a0, &a1, ka, &ca, &b0, &b1, kb, &cb, &x));
    EXPECT_FALSE(gk_hulls_separated_along(&a0, &a1, ka, &ca, &c0, &c1, kc, &cc, &x));
    // A piece inside the other's hull without crossing edges still overlaps.
    const auto hd = poly({{0.8, 0.2}, {1, 0.3}, {1.2, 0.2}});
    GK_CONE cd;
    const int32_t kd = classify(hd, &cd);
    const GK_POINT d0{0.8, 0.2}, d1{1.2, 0.2};
    EXPECT_TRUE(gk_hulls_overlap(&a0, &a1, ka, &ca, &d0, &d1, kd, &cd));
}

TEST(GkConvex, CoincidentSpans)
{
    const auto a = poly({{0, 0}, {1, 1}, {2, 0}});
    const auto rev = poly({{2, 0}, {1, 1}, {0, 0}});
    const auto other = poly({{0, 0}, {1, 2}, {2, 0}});
    // The result is 1 for the same run, -1 for the reversed one and 0 otherwise. The number after
    // each point count belongs to that curve, so equal points with 0.0 and 1.0 do not coincide.
    EXPECT_EQ(gk_bezier_coincident(a.data(), 3, 0.0, a.data(), 3, 0.0), 1);
    EXPECT_EQ(gk_bezier_coincident(a.data(), 3, 0.0, rev.data(), 3, 0.0), -1);
    EXPECT_EQ(gk_bezier_coincident(a.data(), 3, 0.0, other.data(), 3, 0.0), 0);
    EXPECT_EQ(gk_bezier_coincident(a.data(), 3, 0.0, a.data(), 3, 1.0), 0);
}

TEST(GkConvex, ControlPolygonHeight)
{
    // The chord lies on the x axis, so the heights are 2 and 3 and the larger counts, whichever
    // side it is on.
    const GK_POINT p[] = {{0, 0}, {1, 2}, {2, -3}, {4, 0}};
    EXPECT_NEAR(gk_control_polygon_height(p, 4), 3.0, 1e-12);
    const GK_POINT line[] = {{0, 0}, {4, 0}};
    EXPECT_EQ(gk_control_polygon_height(line, 2), 0.0);
    // Start and end coincide, so there is no chord to measure from and the answer is -1.
    const GK_POINT loop[] = {{0, 0}, {1, 1}, {0, 0}};
    EXPECT_EQ(gk_control_polygon_height(loop, 3), -1.0);
}
