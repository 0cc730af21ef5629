#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// The positions 0 .. count - 1 ordered by before(a, b), stably. A bottom-up
// merge sort: every index stays within its run whatever the comparison
// answers, so even an order that runs in a circle cannot lead it astray;
// at most count log2 count comparisons.
template <class Before>
std::vector<int> MergeSortOrder(int count, Before before)
{
    std::vector<int> order(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    std::vector<int> merged(order.size());
    const size_t n = order.size();
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t left = 0; left < n; left += 2 * width) {
            const size_t middle = std::min(left + width, n);
            const size_t right = std::min(left + 2 * width, n);
            size_t a = left, b = middle, out = left;
            while (a < middle && b < right)
                merged[out++] = before(order[b], order[a]) ? order[b++] : order[a++];
            while (a < middle)
                merged[out++] = order[a++];
            while (b < right)
                merged[out++] = order[b++];
        }
        std::swap(order, merged);
    }
    return order;
}
