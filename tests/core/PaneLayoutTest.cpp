/*
 * Checks the text form of a pane layout, four integers separated by blanks, in both directions.
 * Parsing gives either a complete layout or nothing at all, so damaged text can never yield a
 * partly filled one. Formatting must produce text that parses back to an equal layout.
 */
#include "core/PaneLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LayoutCase {
    std::string text;
    // Empty means the text has to be refused.
    std::optional<CPaneLayout> layout;
};

class PaneLayoutRead : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PaneLayoutRead, TakesFourSaneIntegersOrNothing)
{
    EXPECT_EQ(ParsePaneLayout(GetParam().text), GetParam().layout);
}

// The first and third numbers may be -1, 0 or 1; the other two may not be negative, and 32767
// still passes. A plus sign, trailing letters or a fifth number refuse the whole text. The row
// with a NUL passes its length of 14, since the string would otherwise end after "-1 150".
INSTANTIATE_TEST_SUITE_P(Values, PaneLayoutRead,
                         ::testing::Values(LayoutCase{"-1 150 -1 150", CPaneLayout{}},
                                           LayoutCase{"1 200 -1 300", CPaneLayout{1, 200, -1, 300}},
                                           LayoutCase{"  0\t0 1   32767 ", CPaneLayout{0, 0, 1, 32767}},
                                           LayoutCase{"x 999999999 -5", std::nullopt},
                                           LayoutCase{"-1 150 -1", std::nullopt},
                                           LayoutCase{"-1 150 -1 150 7", std::nullopt},
                                           LayoutCase{"-1 150 -1 150x", std::nullopt},
                                           LayoutCase{"2 150 -1 150", std::nullopt},
                                           LayoutCase{"-1 150 -2 150", std::nullopt},
                                           LayoutCase{"-1 999999999 -1 150", std::nullopt},
                                           LayoutCase{"-1 -5 -1 150", std::nullopt},
                                           LayoutCase{"-1 99999999999999999999 -1 1", std::nullopt},
                                           LayoutCase{"--5 1 1 1", std::nullopt},
                                           LayoutCase{"+1 1 1 1", std::nullopt},
                                           LayoutCase{"1,5 1 1 1", std::nullopt},
                                           LayoutCase{std::string("-1 150\0 -1 150", 14), std::nullopt},
                                           LayoutCase{"", std::nullopt}));

TEST(PaneLayoutWrite, WritesWhatItReads)
{
    const CPaneLayout layout{0, 312, -1, 48};
    EXPECT_EQ(FormatPaneLayout(layout), "0 312 -1 48");
    EXPECT_EQ(ParsePaneLayout(FormatPaneLayout(layout).c_str()), layout);
    EXPECT_EQ(FormatPaneLayout(CPaneLayout{}), "-1 150 -1 150");
}

}  // namespace
