#include "geomlib/gk_offset_direct_loop.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include "gk_contour_test_util.h"
#include "gk_engine_values_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using gk_test::Contour;
using gk_test::polygon_contour;

constexpr double kPi = std::numbers::pi;

class OffsetDirectLoop : public gk_test::EngineValuesTest {};

// Counter-clockwise regular polygon: a positive offset goes outwards, and
// every corner is convex.
std::vector<GK_POINT> polygon(int n, double radius)
{
    std::vector<GK_POINT> pts;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * kPi * k / n;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

// Whether every edge starts exactly where the one before it ends.
bool joined_exactly(const GK_CONTOUR* c)
{
    const GK_NODE* last = c->edges->last;
    for (const GK_NODE* n = c->edges->first; n; last = n, n = n->next) {
        GK_POINT end{}, start{};
        gk_edge_end_point(static_cast<const GK_EDGE*>(last->data), &end);
        gk_edge_start_point(static_cast<const GK_EDGE*>(n->data), &start);
        if (end.x != start.x || end.y != start.y)
            return false;
    }
    return true;
}

// Whether every edge but the first starts exactly where the one before it ends.
bool joined_exactly_within(const GK_CONTOUR* c)
{
    for (const GK_NODE* n = c->edges->first; n && n->next; n = n->next) {
        GK_POINT end{}, start{};
        gk_edge_end_point(static_cast<const GK_EDGE*>(n->data), &end);
        gk_edge_start_point(static_cast<const GK_EDGE*>(n->next->data), &start);
        if (end.x != start.x || end.y != start.y)
            return false;
    }
    return true;
}

TEST_F(OffsetDirectLoop, ConvexCornersAreRoundedAndShortRoundingsLeftOut)
{
    // A polygon offset outwards covers its area, a band along its sides and
    // a disc in its corners. At 20,000 vertices the rounding arcs of 2 mm
    // are 6e-4 long, shorter than the cleaning length: they are left out,
    // and the sides meet halfway across them, 5e-8 inside the distance.
    struct Case {
        int vertices;
        int edges;
    };
    for (const Case k : {Case{8, 16}, Case{400, 800}, Case{20000, 20000}}) {
        SCOPED_TRACE(std::to_string(k.vertices) + " vertices");
        const std::vector<GK_POINT> pts = polygon(k.vertices, 50.0);
        const Contour C(polygon_contour(pts));
        const Contour loop(gk_offset_direct_loop(C.get(), 2.0));
        ASSERT_TRUE(loop);
        EXPECT_EQ(k.edges, loop->edges->count);
        EXPECT_TRUE(loop->closed);
        EXPECT_TRUE(joined_exactly(loop.get()));
        const double side = 2.0 * 50.0 * std::sin(kPi / k.vertices);
        const double expected =
            gk_test::shoelace(pts) + k.vertices * side * 2.0 + kPi * 2.0 * 2.0;
        EXPECT_NEAR(expected, gk_contour_area(loop.get()), k.vertices < 20000 ? 1e-9 : 1e-4);
    }
}

TEST_F(OffsetDirectLoop, ConcaveCornersOfLinesAreCutWhereTheirOffsetsCross)
{
    // An L of arms 10 long and 4 wide: the offset by 1 cuts its inner
    // corner at (5, 5), where the bands along its sides overlap by a unit
    // square, and rounds the five others by a quarter turn each.
    const Contour C(polygon_contour({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}));
    const Contour loop(gk_offset_direct_loop(C.get(), 1.0));
    ASSERT_TRUE(loop);
    EXPECT_EQ(11, loop->edges->count);
    EXPECT_TRUE(joined_exactly(loop.get()));
    const double area = 64.0 + 40.0 - 1.0 + 5.0 * kPi / 4.0;
    EXPECT_NEAR(area, gk_contour_area(loop.get()), 1e-9);
}

// The largest amount by which points along the loop's edges miss the
// distance d from C.
double worst_distance_error(const GK_CONTOUR* C, const GK_CONTOUR* loop, double d)
{
    double worst = 0.0;
    for (const GK_NODE* n = loop->edges->first; n; n = n->next) {
        const GK_CURVE* c = static_cast<const GK_EDGE*>(n->data)->curve;
        for (int k = 0; k <= 8; ++k) {
            const GK_PARAM at{c->start.t + (c->end.t - c->start.t) * k / 8, 0};
            GK_POINT p{}, foot{};
            if (!gk_curve_point_at(c, &at, &p) ||
                !gk_contour_nearest_point(C, &p, true, nullptr, &foot))
                return HUGE_VAL;
            worst = std::max(worst, std::fabs(std::hypot(p.x - foot.x, p.y - foot.y) - d));
        }
    }
    return worst;
}

TEST_F(OffsetDirectLoop, ConcaveCornersOfArcsAreCutWhereTheirOffsetsCross)
{
    // A heart: a base line and two lobes that dip into a notch at (0, 4.5).
    const GK_POINT pts[] = {{-10, 0}, {10, 0}, {5, 5.5}, {0, 4.5}, {-5, 5.5}};
    GK_LIST* curves = gk_list_new();
    gk_list_append(curves, gk_line_new(&pts[0], &pts[1]));
    gk_list_append(curves, gk_arc_new_3points(&pts[1], &pts[2], &pts[3]));
    gk_list_append(curves, gk_arc_new_3points(&pts[3], &pts[4], &pts[0]));
    const Contour C(gk_test::contour_of_curves(curves));
    for (const double d : {0.1, 0.5}) {
        SCOPED_TRACE("offset by " + std::to_string(d));
        const Contour loop(gk_offset_direct_loop(C.get(), d));
        ASSERT_TRUE(loop);
        // Rounded at the base's two corners, cut at the notch.
        EXPECT_EQ(5, loop->edges->count);
        EXPECT_TRUE(joined_exactly(loop.get()));
        EXPECT_LT(worst_distance_error(C.get(), loop.get(), d), 1e-9);
    }
}

TEST_F(OffsetDirectLoop, WhatOnlyTheTrimCanSettleGivesNoLoop)
{
    struct Case {
        const char* name;
        std::vector<GK_POINT> points;
        bool closed;
        double d;
    };
    const Case cases[] = {
        {"open outline", {{0, 0}, {10, 0}, {10, 10}}, false, 1.0},
        // The inner corner's cut would eat the short edge between two cuts.
        {"notch narrower than the offset",
         {{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5.5, 5}, {4.5, 5}, {4.5, 10}, {0, 10}},
         true,
         1.0},
        // Folds back on itself at (10, 0).
        {"cusp", {{0, 0}, {10, 0}, {5, 0}, {5, 5}}, true, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Contour C(polygon_contour(k.points, k.closed));
        EXPECT_FALSE(Contour(gk_offset_direct_loop(C.get(), k.d)));
    }
}

TEST_F(OffsetDirectLoop, ArcsThatCollapseGiveNoLoop)
{
    // A clockwise circle of radius 5 turns towards a positive offset.
    const GK_POINT centre{0, 0}, east{5, 0}, west{-5, 0};
    GK_LIST* curves = gk_list_new();
    gk_list_append(curves, gk_arc_new_centre_points(&centre, &east, &west, -1));
    gk_list_append(curves, gk_arc_new_centre_points(&centre, &west, &east, -1));
    const Contour C(gk_test::contour_of_curves(curves));
    for (const double d : {4.0, 5.0, 6.0}) {
        SCOPED_TRACE("offset by " + std::to_string(d));
        const Contour loop(gk_offset_direct_loop(C.get(), d));
        ASSERT_EQ(d < 5.0, loop != nullptr);
        if (loop) {
            EXPECT_NEAR(-kPi * (5.0 - d) * (5.0 - d), gk_contour_area(loop.get()), 1e-9);
        }
    }
}

TEST_F(OffsetDirectLoop, ConcaveCornersThatCannotBeCutSplitThePieces)
{
    // A slot 1 wide: offset by 1, the offsets of its floor and walls cross
    // only at the floor's ends, so its two inner corners are left to the
    // trim, which takes the pieces between them.
    const Contour C(polygon_contour(
        {{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5.5, 5}, {4.5, 5}, {4.5, 10}, {0, 10}}));
    const gk_test::ContourList pieces(gk_offset_direct_pieces(C.get(), 1.0));
    ASSERT_TRUE(pieces);
    ASSERT_EQ(3, pieces->count);
    const int32_t edges[] = {4 + 3, 1, 3 + 3};  // sides and their rounding arcs
    int k = 0;
    for (const GK_NODE* n = pieces->first; n; n = n->next, ++k) {
        const auto* piece = static_cast<const GK_CONTOUR*>(n->data);
        EXPECT_FALSE(piece->closed);
        EXPECT_TRUE(joined_exactly_within(piece));
        EXPECT_EQ(edges[k], piece->edges->count);
    }
}

TEST_F(OffsetDirectLoop, ArcsThatCollapseBecomeTheArcBeyondTheirCentre)
{
    const Contour C(gk_test::clockwise_rounded_square());
    const gk_test::ContourList pieces(gk_offset_direct_pieces(C.get(), 6.0));
    ASSERT_TRUE(pieces);
    int beyond = 0;
    for (const GK_NODE* n = pieces->first; n; n = n->next)
        for (const GK_NODE* m = static_cast<const GK_CONTOUR*>(n->data)->edges->first; m;
             m = m->next) {
            const GK_CURVE* c = static_cast<const GK_EDGE*>(m->data)->curve;
            double r = 0.0;
            if (c->tag == GK_TAG_ARC && gk_arc_get_radius(c, &r) && std::fabs(r - 1.0) < 1e-9)
                ++beyond;
        }
    EXPECT_EQ(4, beyond);
}

}  // namespace
