/*
 * Builds an index from a shuffled list of distinct pairs and compares the partners it lists, from
 * either side, with those found by scanning the whole set of pairs.
 */
#include "geomlib/gk_pair_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<int32_t> Partners(const GkPairIndex& index, int side, size_t i)
{
    const auto [first, last] = index.of(side, i);
    return {first, last};
}

// Pairs come in any order; each index of either side lists exactly its
// partners, ascending, and an index without pairs lists none.
TEST(GkPairIndex, EachSideListsItsPartnersAscending)
{
    constexpr int32_t n0 = 40, n1 = 25;
    std::mt19937 random(7);
    std::set<std::pair<int32_t, int32_t>> wanted;
    // The set drops duplicates, so the loop runs until 300 different pairs exist out of 39 * 25 =
    // 975 possible ones. The modulus n0 - 1 keeps index 39 of side 0 without a pair.
    while (wanted.size() < 300)
        wanted.emplace(int32_t(random() % (n0 - 1)), int32_t(random() % n1));
    std::vector<std::pair<int32_t, int32_t>> pairs(wanted.begin(), wanted.end());
    std::shuffle(pairs.begin(), pairs.end(), random);

    const GkPairIndex index(pairs, n0, n1);
    for (int32_t i = 0; i < n0; ++i) {
        std::vector<int32_t> expected;
        // The set is ordered by first and then second member, so the partners collected here
        // already ascend.
        for (const auto& [a, b] : wanted)
            if (a == i)
                expected.push_back(b);
        EXPECT_EQ(Partners(index, 0, size_t(i)), expected) << i;
    }
    for (int32_t j = 0; j < n1; ++j) {
        std::vector<int32_t> expected;
        for (const auto& [a, b] : wanted)
            if (b == j)
                expected.push_back(a);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Partners(index, 1, size_t(j)), expected) << j;
    }
    EXPECT_TRUE(Partners(index, 0, size_t(n0 - 1)).empty());
}

}  // namespace
