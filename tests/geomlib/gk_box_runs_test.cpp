/*
 * Checks the pairs that GkBoxRuns reports against a plain test of each pair. Two generators build
 * boxes along with a list of chain starts closed by the total count, so chain c holds the boxes
 * from first[c] up to first[c + 1]. Boxes and list go to one shared check, which builds the runs
 * once and queries them at several distances. Two tests also look at the number of runs, because a
 * right set of pairs says nothing about how the boxes were grouped.
 */
#include "geomlib/gk_box.h"
#include "geomlib/gk_box_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

GK_BOX box_of(const GK_POINT& a, const GK_POINT& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Chains of segment boxes along random walks: steps that mostly keep their
// way, some of them zero, some turning back (fixed seed).
std::vector<GK_BOX> walk_boxes(int n, int chains, unsigned seed, std::vector<int32_t>* first)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(-50.0, 50.0);
    std::normal_distribution<double> turn(0.0, 0.4);
    std::exponential_distribution<double> length(1.0);
    std::vector<GK_BOX> boxes;
    for (int c = 0; c < chains; ++c) {
        first->push_back(static_cast<int32_t>(boxes.size()));
        GK_POINT p{at(rng), at(rng)};
        double heading = at(rng);
        // Integer division drops the remainder: 1 or 2 boxes over 3 chains give 0 steps each, so
        // first becomes 0, 0, 0, 0 and the chains are empty.
        for (int i = 0; i < n / chains; ++i) {
            heading += i % 23 == 7 ? std::numbers::pi : turn(rng);
            const double l = i % 13 == 4 ? 0.0 : length(rng);
            const GK_POINT q{p.x + l * std::cos(heading), p.y + l * std::sin(heading)};
            boxes.push_back(box_of(p, q));
            if (i % 17 == 9)  // an arc's box, reaching past its ends
                boxes.back().ymax += 0.5;
            p = q;
        }
    }
    first->push_back(static_cast<int32_t>(boxes.size()));
    return boxes;
}

// The boxes of a spiral's segments and of its way back out beside it, 0.1
// apart: long runs whose boxes overlap all along.
std::vector<GK_BOX> spiral_boxes(int n, std::vector<int32_t>* first)
{
    std::vector<GK_BOX> boxes;
    first->push_back(0);
    for (double offset : {0.0, 0.1}) {
        for (int i = 0; i < n / 2; ++i) {
            const double a = 0.05 * i, b = 0.05 * (i + 1);
            const GK_POINT p{(10 + a + offset) * std::cos(a), (10 + a + offset) * std::sin(a)};
            const GK_POINT q{(10 + b + offset) * std::cos(b), (10 + b + offset) * std::sin(b)};
            boxes.push_back(box_of(p, q));
        }
    }
    first->push_back(static_cast<int32_t>(boxes.size()));
    return boxes;
}

// Starting j at i pairs a box with itself and gives other pairs once, smaller index first. The
// pairs come out in ascending order, ready to compare with a sorted result.
Pairs every_pair(const std::vector<GK_BOX>& boxes, double e)
{
    Pairs pairs;
    for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()); ++i)
        for (int32_t j = i; j < static_cast<int32_t>(boxes.size()); ++j)
            if (gk_box_overlap_within(&boxes[i], &boxes[j], e))
                pairs.emplace_back(i, j);
    return pairs;
}

void expect_every_pair(const std::vector<GK_BOX>& boxes, const std::vector<int32_t>& first)
{
    const GkBoxRuns runs(boxes, first);
    for (double e : {0.0, 1e-4, 0.5, 30.0}) {
        Pairs found;
        runs.overlapping_pairs(e, found);
        // Sorting hides the order of discovery but keeps duplicates, so a pair reported twice
        // fails just like one left out.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, every_pair(boxes, e)) << "e " << e;
    }
}

}  // namespace

TEST(GkBoxRuns, PairsAreWhatTheTestOfEveryPairFinds)
{
    for (int chains : {1, 3}) {
        for (int n : {0, 1, 2, 60, 2000}) {
            SCOPED_TRACE(testing::Message() << n << " boxes in " << chains << " chains");
            std::vector<int32_t> first;
            const std::vector<GK_BOX> boxes = walk_boxes(n, chains, 11, &first);
            expect_every_pair(boxes, first);
        }
    }
}

TEST(GkBoxRuns, LongRunsSideBySideGiveEveryPair)
{
    std::vector<int32_t> first;
    // Each of the two passes takes 1500 steps of 0.05 radians, which is 75 radians or nearly 48
    // quarter turns, so about 96 runs are due.
    const std::vector<GK_BOX> boxes = spiral_boxes(3000, &first);
    // A run to each quarter turn.
    EXPECT_LT(GkBoxRuns(boxes, first).run_count(), 100);
    expect_every_pair(boxes, first);
}

TEST(GkBoxRuns, RunsEndWithTheirChain)
{
    // Two chains of one straight run each: the runs do not join across.
    const std::vector<GK_BOX> boxes{{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 4, 4}};
    EXPECT_EQ(GkBoxRuns(boxes, {0, 4}).run_count(), 1);
    EXPECT_EQ(GkBoxRuns(boxes, {0, 2, 4}).run_count(), 2);
    // Boxes 1 and 2 touch at (2, 2) across the chain boundary, and that pair must still be found.
    expect_every_pair(boxes, {0, 2, 4});
}
