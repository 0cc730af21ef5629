/*
 * Holds the pair search of GkEdgeRuns against a plain double loop that asks gk_offset_edge_hits
 * about the pairs of edges one by one. A visitor gathers the pairs the runs give into a set, and a
 * pair found to meet must be in that set; extra pairs are allowed, since they are checked for
 * nearness and not for a meeting. Edges are named by their place in contour order, so the loop and
 * the runs must number them alike.
 */
#include "geomlib/gk_edge_runs.h"

#include "geomlib/gk_box.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing_search.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"

#include "gk_contour_test_util.h"
#include "gk_engine_values_test.h"
#include "gk_rib_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<int32_t, int32_t>;

// The base class sets the tolerances before a test body runs and compares the live edge count in
// TearDown, so a contour made in a test must be released by the end of its body.
class GkEdgeRunsTest : public gk_test::EngineValuesTest {
protected:
    // Serves both to build the runs and to check the boxes: a wider margin in the runs alone would
    // let them give pairs that the box check fails.
    static constexpr double kMargin = 1e-3;

    // The pairs the runs give, checked to come once each, in order, and near.
    static std::set<Pair> visited(const GK_CONTOUR* c)
    {
        const GkEdgeRuns runs(c, kMargin);
        std::set<Pair> pairs;
        EXPECT_TRUE(runs.pairs_across([&](int32_t i, int32_t j) {
            EXPECT_LT(i, j);
            EXPECT_TRUE(pairs.insert({i, j}).second) << i << ", " << j << " twice";
            EXPECT_TRUE(gk_box_overlap_within(&runs.edge(i)->curve->box,
                                              &runs.edge(j)->curve->box, kMargin));
            return true;
        }));
        return pairs;
    }

    // Every pair of edges that meet, neighbours at their joint left out, is
    // among the pairs the runs give. Gives the number of such pairs.
    static int expect_every_meeting(const GK_CONTOUR* c)
    {
        const std::set<Pair> pairs = visited(c);
        std::vector<const GK_EDGE*> edges;
        for (const GK_NODE* n = c->edges->first; n; n = n->next)
            edges.push_back(static_cast<const GK_EDGE*>(n->data));
        const auto count = static_cast<int32_t>(edges.size());
        GK_LIST* hits = gk_list_new();
        int meetings = 0;
        for (int32_t i = 0; i < count; ++i) {
            // Starting at i + 2 leaves out the next edge, which shares a joint with edge i; the
            // test below drops the first and last edges, which meet where the ring closes. With
            // five edges the pairs tried are 0-2, 0-3, 1-3, 1-4 and 2-4.
            for (int32_t j = i + 2; j < count; ++j) {
                if (i == 0 && j == count - 1)
                    continue;
                EXPECT_TRUE(gk_offset_edge_hits(edges[i], edges[j], false, hits));
                if (hits->count > 0) {
                    ++meetings;
                    EXPECT_TRUE(pairs.count({i, j})) << "edges " << i << " and " << j << " meet";
                }
                // The records are freed before the nodes that point to them are dropped, and the
                // list must be empty again for the next pair, as its count tells whether that pair
                // meets.
                gk_list_for_each(hits, gk_intersection_free);
                gk_list_clear(hits);
            }
        }
        gk_list_delete(hits);
        return meetings;
    }
};

std::vector<GK_POINT> random_walk(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> step(-10.0, 10.0);
    std::vector<GK_POINT> pts{{0.0, 0.0}};
    for (int i = 1; i < n; ++i)
        pts.push_back({pts.back().x + step(rng), pts.back().y + step(rng)});
    return pts;
}

std::vector<GK_POINT> spiral(int n)
{
    std::vector<GK_POINT> pts;
    for (int i = 0; i < n; ++i) {
        // With 800 points the angle ends at 39.95, a little over six turns, while the radius grows
        // from 10 to 49.95; the closing edge then cuts back across the turns between.
        const double a = 0.05 * i;
        pts.push_back({(10.0 + a) * std::cos(a), (10.0 + a) * std::sin(a)});
    }
    return pts;
}

}  // namespace

TEST_F(GkEdgeRunsTest, EveryMeetingOfEdgesOfAPolygonIsGiven)
{
    // A walk crosses itself all over; a spiral closed back across its turns
    // crosses once per turn; a star crosses nothing.
    struct Case {
        const char* name;
        std::vector<GK_POINT> pts;
        bool crosses;
    };
    for (const Case& k : {Case{"walk", random_walk(300, 7), true}, Case{"spiral", spiral(800), true},
                          Case{"star", gk_test::random_star(500, 3), false}}) {
        SCOPED_TRACE(k.name);
        gk_test::Contour c(gk_test::polygon_contour(k.pts));
        EXPECT_EQ(expect_every_meeting(c.get()) > 0, k.crosses);
    }
}

TEST_F(GkEdgeRunsTest, EveryMeetingOfEdgesOfARibWithArcsIsGiven)
{
    const gk_test::RibSet rib = gk_test::naca_rib_region(150, 0.1);
    const auto* outline = static_cast<const GK_CONTOUR*>(rib->contours->first->data);
    ASSERT_TRUE(GkEdgeRuns::takes(outline));
    EXPECT_EQ(expect_every_meeting(outline), 0);
    // A few runs round the outline: only their meetings are tried.
    EXPECT_LT(visited(outline).size(), 40u);
}

TEST_F(GkEdgeRunsTest, PairsOfAListAreThoseOfOneContourOnlyWhenAskedFor)
{
    // Two walks that cross each other and themselves.
    gk_test::Contour a(gk_test::polygon_contour(random_walk(150, 7), false));
    gk_test::Contour b(gk_test::polygon_contour(random_walk(150, 8), false));
    GK_LIST* list = gk_list_new();
    gk_list_append(list, a.get());
    gk_list_append(list, b.get());
    ASSERT_TRUE(GkEdgeRuns::takes(list));
    // Edge numbers run on through the list, so those below na lie on the first contour and the
    // rest on the second.
    const int32_t na = a->edges->count;
    std::vector<const GK_EDGE*> edges;
    for (const GK_CONTOUR* c : {a.get(), b.get()})
        for (const GK_NODE* n = c->edges->first; n; n = n->next)
            edges.push_back(static_cast<const GK_EDGE*>(n->data));
    for (bool within : {false, true}) {
        SCOPED_TRACE(within);
        std::set<Pair> pairs;
        GkEdgeRuns(list, within, kMargin).pairs_across([&](int32_t i, int32_t j) {
            EXPECT_TRUE(within || (i < na) != (j < na)) << i << ", " << j;
            pairs.insert({i, j});
            return true;
        });
        GK_LIST* hits = gk_list_new();
        int across = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(edges.size()); ++i) {
            for (int32_t j = i + 1; j < static_cast<int32_t>(edges.size()); ++j) {
                const bool apart = (i < na) != (j < na);
                // Pairs on different contours are always tried, even the last edge of a with the
                // first of b, whose numbers are adjacent. Pairs on one contour are tried when
                // within is true, less the neighbours, which share a joint.
                if ((!apart && (!within || j == i + 1)) ||
                    !gk_offset_edge_hits(edges[i], edges[j], false, hits))
                    continue;
                if (hits->count > 0) {
                    across += apart ? 1 : 0;
                    EXPECT_TRUE(pairs.count({i, j})) << "edges " << i << " and " << j << " meet";
                }
                gk_list_for_each(hits, gk_intersection_free);
                gk_list_clear(hits);
            }
        }
        gk_list_delete(hits);
        // If the walks did not cross each other, the checks above could pass without testing a
        // pair across contours.
        EXPECT_GT(across, 0);
    }
    gk_list_delete(list);
}

TEST_F(GkEdgeRunsTest, AVisitThatSaysNoEndsTheSearch)
{
    gk_test::Contour c(gk_test::polygon_contour(random_walk(200, 5)));
    int calls = 0;
    EXPECT_FALSE(GkEdgeRuns(c.get(), kMargin).pairs_across([&](int32_t, int32_t) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
}
