#include "geomlib/gk_pair_index.h"

#include <algorithm>

GkPairIndex::GkPairIndex(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t n0, int32_t n1)
{
    // Filing keeps the order the pairs come in: side 0's partners, once
    // sorted, are read in ascending order of both, so that side 1's come
    // ascending too.
    file(pairs, 0, n0);
    const std::vector<int32_t>& offsets = offsets_[0];
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        std::sort(partners_[0].begin() + offsets[i], partners_[0].begin() + offsets[i + 1]);
    file(read(0), 1, n1);
}

void GkPairIndex::file(const std::vector<std::pair<int32_t, int32_t>>& pairs, int side, int32_t count)
{
    const auto key = [side](const std::pair<int32_t, int32_t>& p) {
        return static_cast<size_t>(side == 0 ? p.first : p.second);
    };
    std::vector<int32_t>& offsets = offsets_[side];
    offsets.assign(static_cast<size_t>(count) + 1, 0);
    for (const auto& p : pairs)
        ++offsets[key(p) + 1];
    for (size_t k = 1; k < offsets.size(); ++k)
        offsets[k] += offsets[k - 1];
    std::vector<int32_t> at(offsets.begin(), offsets.end() - 1);
    partners_[side].resize(pairs.size());
    for (const auto& p : pairs)
        partners_[side][static_cast<size_t>(at[key(p)]++)] = side == 0 ? p.second : p.first;
}

std::vector<std::pair<int32_t, int32_t>> GkPairIndex::read(int side) const
{
    std::vector<std::pair<int32_t, int32_t>> out;
    out.reserve(partners_[side].size());
    const std::vector<int32_t>& offsets = offsets_[side];
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        for (int32_t k = offsets[i]; k < offsets[i + 1]; ++k) {
            const auto own = static_cast<int32_t>(i);
            const int32_t partner = partners_[side][static_cast<size_t>(k)];
            out.emplace_back(side == 0 ? own : partner, side == 0 ? partner : own);
        }
    return out;
}
