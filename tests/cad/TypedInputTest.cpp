/*
 * Feeds typed tokens to CTypedInput and checks the points, lengths, angles, numbers and option
 * letters it reads from them. Numeric parts go through a calculator, so "2*5" is as good as "10",
 * and a part it refuses shows an error through the current reporter. Results come back through
 * reference arguments, which a refused token must leave as they were. For that reason the tests
 * load those arguments with recognisable values first.
 */
#include "cad/TypedInput.h"

#include "cad/CalcParser.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// For a token that yields no point, x and y repeat the start value, which proves the point was not
// touched.
struct CoordinateCase {
    const char* token;
    TypedCoordinate result;
    double x, y;
    // Messages the calculator showed for refused parts.
    std::size_t messages;
};

class TypedCoordinates : public testing::TestWithParam<CoordinateCase> {};

// Reference point (100, 100), cursor (200, 100), a millimetre drawing.
TEST_P(TypedCoordinates, BecomePoints)
{
    const CoordinateCase& c = GetParam();
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CVCalcParser calculator;
    const CTypedInput input(calculator, 1.0);
    // The point goes in holding the cursor and comes out holding the result, so parts left out or
    // refused can fall back on it.
    CPoint2D point(200, 100);
    EXPECT_EQ(input.ParseCoordinate(c.token, CPoint2D(100, 100), point), c.result) << c.token;
    EXPECT_NEAR(point.x, c.x, 1e-9) << c.token;
    EXPECT_NEAR(point.y, c.y, 1e-9) << c.token;
    EXPECT_EQ(reporter.messages.size(), c.messages) << c.token;
}

// Without @ a pair counts from the origin, so "10<90" is (0,10); with @ it counts from the
// reference point, giving (100,110). A lone number is a distance from the reference point towards
// the cursor, here to the right: 25 gives (125,100) and -25 gives (75,100). A missing part keeps
// the cursor's value, as in ",5" to (200,5), but after @ it means no offset, as in "@,5" to
// (100,105).
INSTANTIATE_TEST_SUITE_P(Cases, TypedCoordinates, testing::Values(
    CoordinateCase{"10,20", TypedCoordinate::Point, 10, 20, 0},
    CoordinateCase{" 10 , 20 ", TypedCoordinate::Point, 10, 20, 0},
    CoordinateCase{"@10,0", TypedCoordinate::Point, 110, 100, 0},
    CoordinateCase{"@ 10,0", TypedCoordinate::Point, 110, 100, 0},
    CoordinateCase{"10<90", TypedCoordinate::Point, 0, 10, 0},
    CoordinateCase{"10>90", TypedCoordinate::Point, 0, 10, 0},
    CoordinateCase{"@10<90", TypedCoordinate::Point, 100, 110, 0},
    CoordinateCase{"25", TypedCoordinate::Point, 125, 100, 0},
    CoordinateCase{"@25", TypedCoordinate::Point, 125, 100, 0},
    CoordinateCase{"-25", TypedCoordinate::Point, 75, 100, 0},
    CoordinateCase{",5", TypedCoordinate::Point, 200, 5, 0},
    CoordinateCase{"5,", TypedCoordinate::Point, 5, 100, 0},
    CoordinateCase{"@,5", TypedCoordinate::Point, 100, 105, 0},
    CoordinateCase{"2*5,3+4", TypedCoordinate::Point, 10, 7, 0},
    CoordinateCase{"10<30D30'", TypedCoordinate::Point, 10 * std::cos(30.5 * M_PI / 180), 10 * std::sin(30.5 * M_PI / 180), 0},
    // A part the calculator refuses keeps its start value, its error shown.
    CoordinateCase{"10,2#3", TypedCoordinate::Point, 10, 100, 1},
    CoordinateCase{"1e308,1e308", TypedCoordinate::Point, 200, 100, 2},
    CoordinateCase{"10<2#3", TypedCoordinate::Point, 200, 100, 1},
    // A lone number refused is no point: the cursor is not taken.
    CoordinateCase{"2#3", TypedCoordinate::Refused, 200, 100, 1},
    CoordinateCase{"-", TypedCoordinate::Refused, 200, 100, 1},
    CoordinateCase{".5", TypedCoordinate::NotCoordinate, 200, 100, 0},
    CoordinateCase{"MOVE", TypedCoordinate::NotCoordinate, 200, 100, 0},
    CoordinateCase{"@", TypedCoordinate::NotCoordinate, 200, 100, 0},
    CoordinateCase{"", TypedCoordinate::NotCoordinate, 200, 100, 0}));

TEST(TypedInputTest, LengthsInFeetAndInches)
{
    struct Case {
        const char* text;
        double unitFactor;
        double length;
    };
    // The factor is the millimetres in one drawing unit. In an inch drawing 1'6" is 12 + 6 = 18,
    // and in a millimetre one 2' is 24 * 25.4 = 609.6. The closing inch mark may be left out, so
    // 1'2+4 is 12 + 6. A number without marks is already in drawing units and stays 40.
    const Case cases[] = {
        {"1'6\"", 25.4, 18},  {"1'", 25.4, 12},  {"6\"", 25.4, 6},  {"1\"", 1.0, 25.4},
        {"2'", 1.0, 609.6},   {"'6\"", 25.4, 6}, {"\"", 25.4, 0},   {"1'2+4", 25.4, 18},
        {"40", 25.4, 40},
    };
    CVCalcParser calculator;
    for (const Case& c : cases) {
        const CTypedInput input(calculator, c.unitFactor);
        // A start value of -1 shows that a result of 0 was really written.
        double out = -1;
        EXPECT_EQ(input.ParseLength(c.text, out), 1) << c.text;
        EXPECT_NEAR(out, c.length, 1e-9) << c.text;
    }
}

TEST(TypedInputTest, AnglesInDegreesMinutesAndSeconds)
{
    struct Case {
        const char* text;
        double degrees;
    };
    // Minutes count as sixtieths and seconds as 3600ths: 10 + 30/60 + 36/3600 = 10.51. An empty
    // text is a valid angle of 0 here, unlike for ParseAngleToken below.
    const Case cases[] = {{"30D30'", 30.5}, {"30D", 30}, {"10D30'36\"", 10.51}, {"45", 45}, {"", 0}, {"90-45", 45}};
    CVCalcParser calculator;
    const CTypedInput input(calculator, 1.0);
    for (const Case& c : cases) {
        double out = -1;
        EXPECT_EQ(input.ParseAngle(c.text, out), 1) << c.text;
        EXPECT_NEAR(out, c.degrees, 1e-12) << c.text;
    }
}

TEST(TypedInputTest, RefusedTokensLeaveTheirTargetsAlone)
{
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    CVCalcParser calculator;
    const CTypedInput input(calculator, 25.4);
    double length = 7, angle = 7;
    EXPECT_EQ(input.ParseLengthToken("2#3", length, 25.4), 0);
    EXPECT_EQ(input.ParseLength("1'2#", length), 0);
    EXPECT_EQ(input.ParseLength("x'6\"", length), 0);
    EXPECT_EQ(input.ParseAngle("1#D", angle), 0);
    EXPECT_EQ(input.ParseAngleToken("", angle), 0);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(angle, 7);
    // Five calls were refused with four messages, so a refusal can be silent.
    EXPECT_EQ(reporter.messages.size(), 4u);
    // The last argument scales the result, 2 * 25.4 = 50.8.
    EXPECT_EQ(input.ParseLengthToken("2", length, 25.4), 1);
    EXPECT_EQ(length, 50.8);
    // ParseAngleToken delivers radians, whereas ParseAngle delivers degrees.
    EXPECT_EQ(input.ParseAngleToken("180", angle), 1);
    EXPECT_NEAR(angle, M_PI, 1e-15);
}

TEST(TypedInputTest, IntegersTextsAndOptionLetters)
{
    int i = 5;
    long l = 5;
    EXPECT_EQ(CTypedInput::ParseIntToken("", i), 0);
    EXPECT_EQ(i, 5);
    // Leading digits count and the rest is ignored; a text without digits reads as 0 and still
    // succeeds, and a number too large is held at INT_MAX. Only the empty token is refused.
    EXPECT_EQ(CTypedInput::ParseIntToken(" 42abc", i), 1);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(CTypedInput::ParseIntToken("abc", i), 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(CTypedInput::ParseIntToken("99999999999999999999", i), 1);
    EXPECT_EQ(i, INT_MAX);
    EXPECT_EQ(CTypedInput::ParseLongToken("-7", l), 1);
    EXPECT_EQ(l, -7);
    CString text = "x";
    EXPECT_EQ(CTypedInput::ParseTextToken("", text), 0);
    EXPECT_EQ(CTypedInput::ParseTextToken("  a b  ", text), 1);
    EXPECT_STREQ(text, "a b");
    int option = 3;
    // An empty token succeeds and keeps the option it was given, which lets a caller pass in the
    // default.
    EXPECT_EQ(CTypedInput::FindOptionLetter("", "YN", option), 1);
    EXPECT_EQ(option, 3);
    // The result is the position in the letter list: N stands at 1 in "YN". Lower case does not
    // match, so tokens must be raised beforehand.
    EXPECT_EQ(CTypedInput::FindOptionLetter("No", "YN", option), 1);
    EXPECT_EQ(option, 1);
    EXPECT_EQ(CTypedInput::FindOptionLetter("n", "YN", option), 0);
    EXPECT_EQ(option, 1);
}

} // namespace
