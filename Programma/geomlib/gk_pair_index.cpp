#include "geomlib/gk_pair_index.h"

#include <algorithm>

GkPairIndex::GkPairIndex(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t n0, int32_t n1)
{
    // Side 0's partners, once sorted, are filed for side 1 in ascending
    // order of both, so that side 1's come ascending too.
    std::vector<int32_t>& offsets = offsets_[0];
    start_offsets(pairs, 0, n0);
    partners_[0].resize(pairs.size());
    for (const auto& [i, j] : pairs)
        partners_[0][static_cast<size_t>(offsets[static_cast<size_t>(i) + 1]++)] = j;
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        if (offsets[i + 1] - offsets[i] > 1)
            std::sort(partners_[0].begin() + offsets[i], partners_[0].begin() + offsets[i + 1]);
    std::vector<int32_t>& back = offsets_[1];
    start_offsets(pairs, 1, n1);
    partners_[1].resize(pairs.size());
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        for (int32_t k = offsets[i]; k < offsets[i + 1]; ++k) {
            const auto j = static_cast<size_t>(partners_[0][static_cast<size_t>(k)]);
            partners_[1][static_cast<size_t>(back[j + 1]++)] = static_cast<int32_t>(i);
        }
}

void GkPairIndex::start_offsets(const std::vector<std::pair<int32_t, int32_t>>& pairs, int side,
                                int32_t count)
{
    // Index k's count goes two places on, so that after the running sum
    // offsets[k + 1] is where k's partners start: filing each one there
    // moves it on to where they end, which is what offsets[k + 1] means.
    std::vector<int32_t>& offsets = offsets_[side];
    offsets.assign(static_cast<size_t>(count) + 1, 0);
    for (const auto& p : pairs) {
        const auto k = static_cast<size_t>(side == 0 ? p.first : p.second) + 2;
        if (k < offsets.size())
            ++offsets[k];
    }
    for (size_t k = 2; k < offsets.size(); ++k)
        offsets[k] += offsets[k - 1];
}
