// The edge index answers nearest-point questions exactly as the scan over
// all edges does, including which of several equally near feet it gives.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_edge_index.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_tolerance.h"

#include "gk_contour_test_util.h"
#include "gk_rib_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

struct Answer {
    bool found = false;
    GK_LOCATION location{};
    GK_POINT foot{};
};

Answer nearest(const GK_CONTOUR* c, const GK_POINT& p, bool with_ends)
{
    Answer a;
    a.found = gk_contour_nearest_point(c, &p, with_ends, &a.location, &a.foot);
    return a;
}

void expect_same(const Answer& scan, const Answer& indexed)
{
    ASSERT_EQ(scan.found, indexed.found);
    EXPECT_EQ(scan.location.edge, indexed.location.edge);
    EXPECT_EQ(scan.location.position.t, indexed.location.position.t);
    EXPECT_EQ(scan.foot.x, indexed.foot.x);
    EXPECT_EQ(scan.foot.y, indexed.foot.y);
}

// Points round and inside the contour's box, its vertices and the middles
// of its edges (fixed seed).
std::vector<GK_POINT> probes(const GK_CONTOUR* c)
{
    std::vector<GK_POINT> pts;
    std::mt19937 rng(11);
    const GK_BOX& b = c->box;
    const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
    std::uniform_real_distribution<double> x(b.xmin - 0.2 * w, b.xmax + 0.2 * w);
    std::uniform_real_distribution<double> y(b.ymin - 0.5 * h, b.ymax + 0.5 * h);
    for (int i = 0; i < 400; ++i)
        pts.push_back({x(rng), y(rng)});
    for (GK_NODE* n = c->edges->first; n; n = n->next) {
        const auto* e = static_cast<const GK_EDGE*>(n->data);
        GK_POINT p{};
        if (gk_edge_start_point(e, &p))
            pts.push_back(p);
        if (gk_edge_mid_point(e, &p))
            pts.push_back({p.x + 1e-7, p.y - 2e-7});
    }
    return pts;
}

void expect_index_agrees(const GK_CONTOUR* c)
{
    const std::vector<GK_POINT> pts = probes(c);
    for (bool with_ends : {true, false}) {
        std::vector<Answer> scan;
        for (const GK_POINT& p : pts)
            scan.push_back(nearest(c, p, with_ends));
        const GkEdgeIndexScope index(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << pts[i].x << ", " << pts[i].y << " ends " << with_ends);
            expect_same(scan[i], nearest(c, pts[i], with_ends));
        }
    }
}

// A scope answers its first questions by passes over the boxes, before it
// builds its tree: those agree with the scan too.
TEST(GkEdgeIndex, FirstQuestionsOfAScopeAgreeWithTheScan)
{
    for (double scale : {1e-12, 1e-6}) {
        const GkToleranceScope scope(10.0, scale);
        const gk_test::RibSet rib = gk_test::naca_rib_region(300, 0.05);
        const auto* c = static_cast<const GK_CONTOUR*>(rib->contours->first->data);
        for (const GK_POINT& p : probes(c)) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            const Answer scan = nearest(c, p, true);
            const GkEdgeIndexScope index(c);
            expect_same(scan, nearest(c, p, true));
        }
    }
}

TEST(GkEdgeIndex, RibNearestPointsAgreeWithTheScan)
{
    for (double scale : {1e-12, 1e-6}) {
        const GkToleranceScope scope(10.0, scale);
        for (int per_side : {100, 1000}) {
            SCOPED_TRACE(per_side);
            const gk_test::RibSet rib = gk_test::naca_rib_region(per_side, 0.05);
            expect_index_agrees(static_cast<const GK_CONTOUR*>(rib->contours->first->data));
        }
    }
}

// Every edge of a regular polygon is as near to its centre, and a point on
// a vertex is as near to two edges: the tie rule decides, by edge order.
TEST(GkEdgeIndex, TiesGoWhereTheScanSendsThem)
{
    std::vector<GK_POINT> ring;
    for (int i = 0; i < 64; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 64;
        ring.push_back({10.0 * std::cos(a), 10.0 * std::sin(a)});
    }
    const gk_test::RibSet set = gk_test::polygon_region(ring);
    const auto* c = static_cast<const GK_CONTOUR*>(set->contours->first->data);
    expect_index_agrees(c);
    const Answer scan = nearest(c, {0, 0}, true);
    const GkEdgeIndexScope index(c);
    expect_same(scan, nearest(c, {0, 0}, true));
}

TEST(GkEdgeIndex, OnlyItsOwnContourGoesThroughTheIndex)
{
    const gk_test::RibSet a = gk_test::polygon_region(gk_test::square(0, 0, 10));
    const gk_test::RibSet b = gk_test::polygon_region(gk_test::square(20, 0, 10));
    const auto* ca = static_cast<const GK_CONTOUR*>(a->contours->first->data);
    const auto* cb = static_cast<const GK_CONTOUR*>(b->contours->first->data);
    const GkEdgeIndexScope index(ca);
    const Answer on_b = nearest(cb, {18, 5}, true);
    ASSERT_TRUE(on_b.found);
    EXPECT_EQ(on_b.foot.x, 20.0);
    EXPECT_EQ(on_b.location.edge->owner, cb);
}

}  // namespace
