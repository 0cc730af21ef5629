/*
 * Runs MatchWildcard over a table of text and pattern pairs, where a star stands for any run of
 * characters, including none. The suite instantiation at the end feeds the rows one by one to the
 * single parameterised test.
 */
#include "core/Wildcard.h"

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
    const char* text;
    const char* pattern;
    int ignoreCase;
    int matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, Matches)
{
    const WildcardCase& c = GetParam();
    // The result is compared exactly, so a match has to return 1 and not just some nonzero value.
    EXPECT_EQ(MatchWildcard(c.text, c.pattern, c.ignoreCase), c.matches) << c.text << " ~ " << c.pattern;
}

// A pattern has to cover the whole text: "abc" fails on both "abcd" and "xabc". For "a_cut_cut"
// against "*_cut" the star must be able to extend past the first "_cut", since stopping there
// would leave text over.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardTest,
                         ::testing::Values(WildcardCase{"Layer_cut", "*_cut", 0, 1},
                                           WildcardCase{"a_cut_cut", "*_cut", 0, 1},
                                           WildcardCase{"abc", "a*c*", 0, 1},
                                           WildcardCase{"abc", "ABC", 1, 1},
                                           WildcardCase{"abc", "ABC", 0, 0},
                                           WildcardCase{"anything", "***", 0, 1},
                                           WildcardCase{"", "a*", 0, 0},
                                           WildcardCase{"", "", 0, 1},
                                           WildcardCase{"", "*", 0, 1},
                                           WildcardCase{"text", "", 0, 1},
                                           WildcardCase{"abc", "abc", 0, 1},
                                           WildcardCase{"abcd", "abc", 0, 0},
                                           WildcardCase{"xabc", "abc", 0, 0},
                                           WildcardCase{"a_x_b", "a**b", 0, 1},
                                           WildcardCase{"ab", "a*b*c", 0, 0},
                                           WildcardCase{"cut_Layer", "*_cut", 0, 0}));

}  // namespace
