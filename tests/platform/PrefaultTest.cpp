#include "platform/Prefault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Advice that gives pages back (as some madvise advice does) would read
// back zeros here: prefaulting must keep every byte, at any alignment.
TEST(Prefault, KeepsTheBytesOfAnyRange)
{
    constexpr size_t kBytes = size_t{3} << 20;
    std::vector<uint8_t> bytes(kBytes);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    const std::vector<uint8_t> before = bytes;
    for (const size_t offset : {size_t{0}, size_t{1}, size_t{4095}, size_t{4097}})
        PrefaultPages(bytes.data() + offset, kBytes - offset - 3);
    EXPECT_EQ(bytes, before);
    bytes[kBytes - 1] = 7;
    EXPECT_EQ(bytes[kBytes - 1], 7);
}

TEST(Prefault, TakesEmptyAndSubPageRanges)
{
    uint8_t small[16] = {5};
    PrefaultPages(nullptr, 0);
    PrefaultPages(nullptr, 4096);
    PrefaultPages(small, sizeof small);
    EXPECT_EQ(small[0], 5);
}

}  // namespace
