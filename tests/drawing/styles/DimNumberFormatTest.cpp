/*
 * Checks how dimension lengths and angles become text, using two tables of cases that each feed
 * one parameterised test. A case holds the value, the format, the precision and the suppression
 * flags along with the exact text expected. Separate tests cover rounding to a step and extreme
 * values or precisions.
 */
#include "drawing/styles/DimNumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
// A flag set to true suppresses zeros: leading, trailing, zero feet or zero inches.
struct NumberCase {
    const char* label;
    double value;
    int format;
    int precision;
    char separator;
    bool lead, trail, feet, inches;
    const char* expected;
};

class DimNumberFormatCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DimNumberFormatCases, GivesTheText)
{
    const NumberCase& c = GetParam();
    // Copying into std::string makes the comparison go by characters, not by pointer.
    EXPECT_EQ(std::string(FormatDimNumber(c.value, c.format, c.precision, c.separator, c.lead, c.trail, c.feet,
                                          c.inches)),
              c.expected);
}

// Feet formats take the value in inches: 30.5 is 2 feet and 6.5 inches. Trailing suppression works
// only behind the separator, so 10 with no decimals stays 10, while 0.0 with both flags leaves
// nothing at all. A whole number in a fraction format keeps the space before the absent fraction,
// as in "3 ". Exponents have three digits, and an unknown format gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Lengths, DimNumberFormatCases,
    ::testing::Values(
        NumberCase{"Decimal", 12.5, kDimDecimal, 2, '.', false, false, false, false, "12.50"},
        NumberCase{"DecimalTrailing", 12.5, kDimDecimal, 2, '.', false, true, false, false, "12.5"},
        NumberCase{"DecimalLeading", 0.5, kDimDecimal, 2, '.', true, false, false, false, ".50"},
        NumberCase{"DecimalZeroBoth", 0.0, kDimDecimal, 2, '.', true, true, false, false, ""},
        NumberCase{"DecimalP0KeepsTen", 10.0, kDimDecimal, 0, '.', false, true, false, false, "10"},
        NumberCase{"DecimalComma", 3.25, kDimDecimal, 2, ',', false, false, false, false, "3,25"},
        NumberCase{"Scientific", 125.0, kDimScientific, 4, '.', false, false, false, false, "1.2500E+002"},
        NumberCase{"ScientificTrailing", 125.0, kDimScientific, 4, '.', false, true, false, false, "1.25E+002"},
        NumberCase{"ScientificSmall", 0.00125, kDimScientific, 2, ',', false, false, false, false, "1,25E-003"},
        NumberCase{"Engineering", 30.5, kDimEngineering, 1, '.', false, false, false, false, "2'-6.5\""},
        NumberCase{"EngineeringZeroInches", 24.0, kDimEngineering, 1, '.', false, false, false, true, "2'"},
        NumberCase{"EngineeringZeroFeet", 6.5, kDimEngineering, 1, '.', false, false, true, false, "6.5\""},
        NumberCase{"Architectural", 30.5, kDimArchitectural, 4, '.', false, false, false, false, "2'-6 1/2\""},
        NumberCase{"ArchitecturalZeroInchKept", 24.0, kDimArchitectural, 4, '.', false, false, false, false,
                   "2'-0 \""},
        NumberCase{"ArchitecturalZeroInchSuppressed", 24.0, kDimArchitectural, 4, '.', false, false, false, true,
                   "2'"},
        NumberCase{"ArchitecturalQuarter", 0.25, kDimArchitectural, 4, '.', false, false, true, true, "1/4\""},
        NumberCase{"Fractional", 2.5, kDimFractional, 4, '.', false, false, false, false, "2 1/2"},
        NumberCase{"FractionalWhole", 3.0, kDimFractional, 4, '.', false, false, false, false, "3 "},
        NumberCase{"FractionalLeading", 0.5, kDimFractional, 4, '.', true, false, false, false, "1/2"},
        NumberCase{"FractionalNoLeading", 0.5, kDimFractional, 4, '.', false, false, false, false, "0 1/2"},
        NumberCase{"UnknownFormat", 1.0, 7, 2, '.', false, false, false, false, ""}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.label; });

struct AngleCase {
    const char* label;
    double radians;
    int format;
    int precision;
    bool lead, trail;
    const char* expected;
};

class DimAngleFormatCases : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DimAngleFormatCases, GivesTheText)
{
    const AngleCase& c = GetParam();
    EXPECT_EQ(std::string(FormatDimAngle(c.radians, c.format, c.precision, '.', c.lead, c.trail)), c.expected);
}

// 0.5 radians is 28.648 degrees, or 28 degrees, 38 minutes and 52 seconds. Precision 2 stops at
// the minutes, which are padded to two digits, so 5.1 degrees gives 06. The degree sign is two
// UTF-8 bytes, and the literal is split after it where a digit follows, because a hex escape would
// otherwise swallow that digit.
INSTANTIATE_TEST_SUITE_P(
    Angles, DimAngleFormatCases,
    ::testing::Values(AngleCase{"Degrees", 0.5, kDimDegrees, 2, false, false, "28.65\xC2\xB0"},
                      AngleCase{"RightAngleTrailing", std::numbers::pi / 2, kDimDegrees, 0, false, true,
                                "90\xC2\xB0"},
                      AngleCase{"DegMinSec", 0.5, kDimDegMinSec, 4, false, false, "28\xC2\xB0" "38'52\""},
                      AngleCase{"DegMinPaddedMinutes", 5.1 / 57.29577951308232, kDimDegMinSec, 2, false, false,
                                "5\xC2\xB0" "06'"},
                      AngleCase{"DegMinTrailingDropsZeroMinutes", std::numbers::pi / 2, kDimDegMinSec, 2, false,
                                true, "90\xC2\xB0"},
                      AngleCase{"Grads", std::numbers::pi / 2, kDimGrads, 1, false, false, "100.0g"},
                      AngleCase{"Radians", 0.5, kDimRadians, 3, false, false, "0.500r"},
                      AngleCase{"RadiansLeadTrail", 0.5, kDimRadians, 3, true, true, ".5r"}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.label; });

TEST(DimNumberFormat, RoundToMultipleHalvesDown)
{
    // 12.3 / 0.5 is 24.6; adding 0.499999 and truncating gives 25 steps, or 12.5.
    EXPECT_DOUBLE_EQ(RoundToMultiple(12.3, 0.5), 12.5);
    EXPECT_DOUBLE_EQ(RoundToMultiple(12.25, 0.5), 12.0);   // 24.5 + 0.499999 truncates to 24
    // A step of zero, or one as tiny as 1e-8, leaves the value unrounded, which also avoids
    // dividing by zero.
    EXPECT_DOUBLE_EQ(RoundToMultiple(12.3, 0.0), 12.3);
    EXPECT_DOUBLE_EQ(RoundToMultiple(12.3, 1e-8), 12.3);
}

TEST(DimNumberFormat, HostileValuesAndPrecisionsStayBounded)
{
    // Neither 1e300 nor NaN fits an integer count of feet or fractions. The text is left open
    // here; the calls just must not throw.
    EXPECT_NO_THROW(FormatDimNumber(1e300, kDimArchitectural, 4, '.', false, false, false, false));
    EXPECT_NO_THROW(FormatDimNumber(std::nan(""), kDimFractional, 4, '.', false, false, false, false));
    // A negative precision acts as 0, so no separator appears.
    EXPECT_EQ(std::string(FormatDimNumber(1.0, kDimDecimal, -3, '.', false, false, false, false)), "1");
    // The precision is capped at kMaxDimPrecision; the other two characters are the 1 and the
    // separator.
    EXPECT_EQ(FormatDimNumber(1.0, kDimDecimal, 32000, '.', false, false, false, false).GetLength(),
              2 + kMaxDimPrecision);
    // An oversized fraction precision still gives the reduced fraction.
    EXPECT_EQ(std::string(FormatDimNumber(0.5, kDimFractional, 500, '.', true, false, false, false)), "1/2");
}

} // namespace
