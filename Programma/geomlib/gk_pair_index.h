#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Pairs of indices, one of side 0 and one of side 1, filed both ways: each
// index's partners on the other side come in ascending order.
class GkPairIndex {
public:
    GkPairIndex() = default;
    // n0, n1: how many indices each side has; every pair lies below them.
    GkPairIndex(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t n0, int32_t n1);

    // The partners of index i of one side.
    std::pair<const int32_t*, const int32_t*> of(int side, size_t i) const
    {
        const int32_t* first = partners_[side].data();
        return {first + offsets_[side][i], first + offsets_[side][i + 1]};
    }

private:
    // Sizes one side's offsets and sets offsets[k + 1] to where index k's
    // partners start, ready for filing them one by one.
    void start_offsets(const std::vector<std::pair<int32_t, int32_t>>& pairs, int side, int32_t count);

    std::vector<int32_t> offsets_[2];
    std::vector<int32_t> partners_[2];
};
