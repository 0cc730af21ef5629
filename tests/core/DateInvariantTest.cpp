/*
 * Runs a table of date texts through the parser and then the formatter, month first, and checks
 * the day counts behind them.
 */
#include "core/DateInvariant.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* text;
    const char* formatted;  // empty: not a date
};

class DateInvariantTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateInvariantTest, ReadsUnitedStatesDates)
{
    const DateCase& c = GetParam();
    const CDateValue date = ParseDateInvariant(c.text);
    // The empty expected text also says that the date must be invalid, so an invalid date has to
    // format as empty text.
    EXPECT_EQ(date.valid, *c.formatted != '\0') << c.text;
    EXPECT_EQ(FormatDateInvariant(date), c.formatted) << c.text;
}

// Two-digit years split between 29, read as 2029, and 30, read as 1930. 31/12/2005 is refused
// rather than tried day first.
INSTANTIATE_TEST_SUITE_P(Texts, DateInvariantTest,
                         ::testing::Values(DateCase{"12/31/2005", "12/31/2005"}, DateCase{"1-2-2003", "1/2/2003"},
                                           DateCase{"2005-12-31", "12/31/2005"},
                                           DateCase{"December 31, 2005", "12/31/2005"},
                                           DateCase{"31 dec 2005", "12/31/2005"}, DateCase{"2/29/2004", "2/29/2004"},
                                           DateCase{"3/4/29", "3/4/2029"}, DateCase{"3/4/30", "3/4/1930"},
                                           DateCase{"2/29/2005", ""}, DateCase{"13/1/2005", ""},
                                           DateCase{"31/12/2005", ""}, DateCase{"not a date", ""},
                                           DateCase{"", ""}, DateCase{"12/31", ""}, DateCase{"12/31/2005 12:00", ""},
                                           DateCase{"Smarch 3, 2005", ""}));

TEST(DateInvariant, DayCountStartsAtTheEndOf1899)
{
    // Day 1 is 12/31/1899, and 2191 days after 36526 comes 38717, which is 12/31/2005.
    EXPECT_DOUBLE_EQ(ParseDateInvariant("12/31/1899").days, 1.0);
    EXPECT_DOUBLE_EQ(ParseDateInvariant("1/1/2000").days, 36526.0);
    EXPECT_EQ(FormatDateInvariant(CDateValue{38717.0, true}), "12/31/2005");
}

}  // namespace
