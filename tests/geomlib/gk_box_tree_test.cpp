/*
 * Compares GkBoxTree with exhaustive loops over the same boxes, and gk_hilbert_position with a
 * slower computation of the same curve. The tree is queried for boxes near a box, for pairs within
 * one tree and between two, and through a walk that hands out items with their distance from a
 * point. Query results are appended to the caller's vector, and the indices refer to the vector
 * the tree was built from. A walk may have its reach narrowed before or during the iteration,
 * which lets it skip distant items.
 */
#include "geomlib/gk_box.h"
#include "geomlib/gk_box_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Boxes of random places and sizes, a few of them points and a few the
// same box again (fixed seed).
std::vector<GK_BOX> random_boxes(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(-100.0, 100.0);
    std::exponential_distribution<double> size(0.5);
    std::vector<GK_BOX> boxes;
    for (int i = 0; i < n; ++i) {
        if (i % 17 == 5 && !boxes.empty()) {
            boxes.push_back(boxes.back());
            continue;
        }
        const double x = at(rng), y = at(rng);
        const double w = i % 11 == 3 ? 0.0 : size(rng), h = i % 11 == 3 ? 0.0 : size(rng);
        boxes.push_back({x, y, x + w, y + h});
    }
    return boxes;
}

// With the sides in order, at most one difference per axis is positive, and 0 wins where the point
// lies between them. For the box (0, 0, 1, 1) and the point (4, 5) the gaps are 3 and 4, so the
// distance is 5.
double box_distance(const GK_BOX& b, const GK_POINT& p)
{
    const double dx = std::max({b.xmin - p.x, 0.0, p.x - b.xmax});
    const double dy = std::max({b.ymin - p.y, 0.0, p.y - b.ymax});
    return std::hypot(dx, dy);
}

TEST(GkBoxTree, OverlapQueriesFindWhatTheTestOfEveryBoxFinds)
{
    for (int n : {0, 1, 16, 17, 300, 5000}) {
        SCOPED_TRACE(n);
        const std::vector<GK_BOX> boxes = random_boxes(n, 3);
        const GkBoxTree tree(boxes);
        EXPECT_EQ(tree.size(), n);
        std::vector<GK_BOX> queries = random_boxes(60, 4);
        // Queries that only touch a box, edge on edge.
        for (int i = 0; i < std::min(n, 20); ++i)
            queries.push_back({boxes[i].xmax, boxes[i].ymax, boxes[i].xmax + 1, boxes[i].ymax + 1});
        // The added queries begin exactly at a box's upper corner, so the gap is 0 and the box
        // must be found even at e 0.
        for (const GK_BOX& q : queries) {
            for (double e : {0.0, 0.5, 30.0}) {
                std::vector<int32_t> expected;
                for (int32_t i = 0; i < n; ++i)
                    if (gk_box_overlap_within(&boxes[i], &q, e))
                        expected.push_back(i);
                // This result is compared without sorting, so the query has to give its indices in
                // ascending order.
                std::vector<int32_t> found{-1};  // what was there stays
                tree.overlapping(q, e, found);
                ASSERT_EQ(found.front(), -1);
                found.erase(found.begin());
                EXPECT_EQ(found, expected);
            }
        }
    }
}

TEST(GkBoxTree, PairsAreWhatTheTestOfEveryPairFinds)
{
    for (int n : {0, 1, 16, 17, 300, 2000}) {
        SCOPED_TRACE(n);
        std::vector<GK_BOX> boxes = random_boxes(n, 5);
        if (n > 0)
            boxes.push_back({1.0, 1.0, 0.0, 0.0});  // turned inside out: meets nothing
        const GkBoxTree tree(boxes);
        for (double e : {0.0, 0.5, 30.0}) {
            // The loops below run to tree.size(), which is n + 1 once the extra box has been
            // added, and start j at i so that a box's pair with itself is expected too.
            std::vector<std::pair<int32_t, int32_t>> expected;
            for (int32_t i = 0; i < tree.size(); ++i)
                for (int32_t j = i; j < tree.size(); ++j)
                    if (gk_box_overlap_within(&boxes[i], &boxes[j], e))
                        expected.emplace_back(i, j);
            std::vector<std::pair<int32_t, int32_t>> found;
            tree.overlapping_pairs(e, found);
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << "e " << e;
        }
    }
}

TEST(GkBoxTree, PairsOfTwoTreesAreWhatTheTestOfEveryPairFinds)
{
    for (const auto& [n, m] : {std::pair{0, 5}, {1, 1}, {16, 300}, {300, 17}, {2000, 1500}}) {
        SCOPED_TRACE(std::to_string(n) + " and " + std::to_string(m));
        const std::vector<GK_BOX> a = random_boxes(n, 6);
        const std::vector<GK_BOX> b = random_boxes(m, 7);
        const GkBoxTree ta(a);
        // The two trees are built with different order settings, yet the pairs must name positions
        // in a and b.
        const GkBoxTree tb(b, GkBoxTree::Order::AsGiven);
        for (double e : {0.0, 0.5, 30.0}) {
            // The indices belong to two separate sets, so (1, 3) and (3, 1) are different pairs
            // and j starts at 0.
            std::vector<std::pair<int32_t, int32_t>> expected;
            for (int32_t i = 0; i < n; ++i)
                for (int32_t j = 0; j < m; ++j)
                    if (gk_box_overlap_within(&a[i], &b[j], e))
                        expected.emplace_back(i, j);
            std::vector<std::pair<int32_t, int32_t>> found{{-1, -1}};  // what was there stays
            ta.overlapping_pairs(tb, e, found);
            ASSERT_EQ(found.front(), std::make_pair(-1, -1));
            found.erase(found.begin());
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << "e " << e;
        }
    }
}

TEST(GkBoxTree, WalkGivesEveryItemOnceWithItsBoxDistance)
{
    for (int n : {0, 1, 40, 2000}) {
        SCOPED_TRACE(n);
        const std::vector<GK_BOX> boxes = random_boxes(n, 5);
        const GkBoxTree tree(boxes);
        for (const GK_POINT p : {GK_POINT{0, 0}, GK_POINT{-150, 20}, GK_POINT{99.5, -99.5}}) {
            // With no reach set, the walk has to run through the whole tree. The flags catch an
            // item given twice and the count one left out; the order of the items is not checked.
            GkBoxTree::Walk walk(tree, p);
            std::vector<bool> seen(static_cast<size_t>(n), false);
            int32_t item = 0;
            double d = 0.0;
            int count = 0;
            while (walk.next(&item, &d)) {
                // These range checks are fatal because a bad index would go on to read outside
                // seen and boxes.
                ASSERT_GE(item, 0);
                ASSERT_LT(item, n);
                EXPECT_FALSE(seen[static_cast<size_t>(item)]);
                seen[static_cast<size_t>(item)] = true;
                EXPECT_DOUBLE_EQ(d, box_distance(boxes[static_cast<size_t>(item)], p));
                ++count;
            }
            EXPECT_EQ(count, n);
        }
    }
}

TEST(GkBoxTree, WalkWithinAReachGivesEveryItemUpToIt)
{
    const std::vector<GK_BOX> boxes = random_boxes(3000, 7);
    const GkBoxTree tree(boxes);
    for (const GK_POINT p : {GK_POINT{0, 0}, GK_POINT{-150, 20}, GK_POINT{40.25, -3}}) {
        // A reach of 0 leaves the boxes that hold or touch the point. At 400 each box is expected:
        // lower corners lie within 100 of the origin on both axes, so even from (-150, 20) none is
        // farther than about 277.
        for (double reach : {0.0, 1.0, 12.5, 400.0}) {
            std::vector<int32_t> expected;
            for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()); ++i)
                if (box_distance(boxes[static_cast<size_t>(i)], p) <= reach)
                    expected.push_back(i);
            GkBoxTree::Walk walk(tree, p);
            // The reach is set twice to show that a later, smaller value takes over: for 12.5 it
            // goes from 26 down to 12.5.
            walk.reach(2.0 * reach + 1.0);
            walk.reach(reach);
            std::vector<int32_t> found;
            int32_t item = 0;
            double d = 0.0;
            // The walk may also give items beyond the reach, so the caller filters by distance;
            // what it must not do is miss or repeat one within it.
            while (walk.next(&item, &d))
                if (d <= reach)
                    found.push_back(item);
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << p.x << ", " << p.y << " within " << reach;
        }
    }
}

// A nearest-item search as the callers run it: the reach follows the nearest
// box given so far, and the nearest box of all is always among those given.
TEST(GkBoxTree, WalkFollowingItsNearestFindsTheNearestBox)
{
    const std::vector<GK_BOX> boxes = random_boxes(3000, 9);
    const GkBoxTree tree(boxes);
    for (const GK_POINT p : {GK_POINT{0, 0}, GK_POINT{-150, 20}, GK_POINT{40.25, -3}}) {
        double nearest = HUGE_VAL;
        for (const GK_BOX& b : boxes)
            nearest = std::min(nearest, box_distance(b, p));
        GkBoxTree::Walk walk(tree, p);
        double best = HUGE_VAL;
        int given = 0;
        int32_t item = 0;
        double d = 0.0;
        while (walk.next(&item, &d)) {
            // The reach only ever shrinks here, since best never rises. It starts at HUGE_VAL, so
            // the first item given sets it.
            best = std::min(best, d);
            walk.reach(best);
            ++given;
        }
        EXPECT_EQ(best, nearest);
        EXPECT_LT(given, 200);  // the reach leaves most of the tree unseen
    }
}

// The curve one level at a time, as it is usually defined.
uint32_t hilbert_by_levels(uint32_t x, uint32_t y)
{
    uint32_t d = 0;
    for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
        const uint32_t rx = (x & s) ? 1u : 0u;
        const uint32_t ry = (y & s) ? 1u : 0u;
        // Quadrants are numbered 0 for (0, 0), 1 for (0, 1), 2 for (1, 1) and 3 for (1, 0), and
        // each one at this level holds s * s cells. The sum over 16 levels peaks at 2^32 - 1,
        // reached at (65535, 0), so it just fits in 32 bits.
        d += s * s * ((3u * rx) ^ ry);
        // The two lower quadrants hold a turned copy of the curve: swapping x and y turns it, and
        // the right one is mirrored first. Without this the pieces would not join end to end.
        if (ry == 0) {
            if (rx == 1) {
                x = s - 1 - (x & (s - 1));
                y = s - 1 - (y & (s - 1));
            }
            std::swap(x, y);
        }
        x &= s - 1;
        y &= s - 1;
    }
    return d;
}

TEST(GkHilbertPosition, WalksEveryCellOnceFromNeighbourToNeighbour)
{
    // Cells of a 256 x 256 grid (every 256th cell of the full one), each taken
    // at a corner and at its far corner.
    for (uint32_t corner : {0u, 255u}) {
        SCOPED_TRACE(corner);
        // There are 65536 slots for 65536 cells, so if no slot is taken twice, none stays at the
        // ~0u that marks it empty.
        std::vector<std::pair<uint32_t, uint32_t>> cell_at(1u << 16, {~0u, ~0u});
        for (uint32_t x = 0; x < 256; ++x) {
            for (uint32_t y = 0; y < 256; ++y) {
                // The low 16 bits of the position tell places within a 256 x 256 cell apart.
                // Shifting them out leaves the cell's own position, which must be the same for
                // either corner.
                const uint32_t d = gk_hilbert_position(x << 8 | corner, y << 8 | corner);
                ASSERT_EQ(cell_at[d >> 16].first, ~0u) << "cell taken twice";
                cell_at[d >> 16] = {x, y};
            }
        }
        EXPECT_EQ(cell_at.front(), (std::pair<uint32_t, uint32_t>{0, 0}));
        for (size_t i = 1; i < cell_at.size(); ++i) {
            const auto [x0, y0] = cell_at[i - 1];
            const auto [x1, y1] = cell_at[i];
            // Neighbours differ by one step along a single axis. The larger value comes first in
            // each subtraction because unsigned differences would wrap below 0.
            ASSERT_EQ((x0 > x1 ? x0 - x1 : x1 - x0) + (y0 > y1 ? y0 - y1 : y1 - y0), 1u) << i;
        }
    }
}

TEST(GkHilbertPosition, AgreesWithTheCurveLevelByLevel)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint32_t> coordinate(0, 65535);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t x = coordinate(rng), y = coordinate(rng);
        ASSERT_EQ(gk_hilbert_position(x, y), hilbert_by_levels(x, y)) << x << ", " << y;
    }
    // Random draws may miss the extremes, so the ends of the range and both sides of the middle
    // are tried outright; between 32767 and 32768 all 16 bits change.
    for (uint32_t x : {0u, 1u, 32767u, 32768u, 65534u, 65535u})
        for (uint32_t y : {0u, 1u, 32767u, 32768u, 65534u, 65535u})
            EXPECT_EQ(gk_hilbert_position(x, y), hilbert_by_levels(x, y)) << x << ", " << y;
}

TEST(GkBoxTree, BoxesAllAtOnePlaceAreAllFound)
{
    // Equal points give the tree an extent of no width or height and nothing to tell its items
    // apart by place.
    const std::vector<GK_BOX> boxes(100, GK_BOX{1, 1, 1, 1});
    const GkBoxTree tree(boxes);
    std::vector<int32_t> found;
    tree.overlapping({1, 1, 1, 1}, 0.0, found);
    EXPECT_EQ(found.size(), 100u);
    found.clear();
    // The gap in x is 1.5 - 1 = 0.5, more than 0.4, so none may be found. The vector is cleared
    // first because the query appends.
    tree.overlapping({1.5, 1, 2, 2}, 0.4, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
