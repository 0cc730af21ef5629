/*
 * Checks the calculator's grammar, error codes, messages and memory by evaluating short texts.
 * Evaluated turns a raised parser exception into an Outcome, so values and errors can be compared
 * in the same way. The two parameterised tables give each text a parser of its own, while the
 * later tests keep one parser over several texts to follow its variables, answers and warning. The
 * last test goes through EvaluateToDouble instead, which reports an error as a message rather than
 * raising it.
 */
#include "cad/CalcParser.h"
#include "cad/CalcParserException.h"

#include "platform/Reporter.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The code an evaluation raises, or 0 with the value.
struct Outcome {
    // On an error the value is 0.0, so a case that expects 0 has to look at the code as well.
    int code = 0;
    double value = 0.0;
    CString message;
};

// The parser comes by reference because variables and answers must last from one call to the next.
// Another type of exception is not caught here and fails the test.
Outcome Evaluated(CVCalcParser& parser, const std::string& text)
{
    try {
        return {0, parser.Evaluate(CString(text)), ""};
    } catch (const CVCalcParserException& error) {
        return {error.GetCode(), 0.0, error.GetMessage()};
    }
}

struct ValueCase {
    const char* text;
    double value;
};

class CalcValues : public testing::TestWithParam<ValueCase> {};

TEST_P(CalcValues, EvaluateTo)
{
    CVCalcParser parser;
    const Outcome outcome = Evaluated(parser, GetParam().text);
    // Checked first, since rows such as "0^2" and "." expect 0, the value a failed evaluation also
    // carries.
    ASSERT_EQ(outcome.code, 0) << GetParam().text << ": " << outcome.message.c_str();
    // The tolerance is relative above 1 and absolute below: 7.2e-10 for 720, but 1e-12 for 0.5.
    EXPECT_NEAR(outcome.value, GetParam().value, 1e-12 * std::max(1.0, std::fabs(GetParam().value))) << GetParam().text;
}

const double pi = 3.141592653589793;

// "^" groups from the right, so 2^3^2 is 2^9 = 512, and a sign binds tighter, so -2^2 is (-2)^2 =
// 4. "%" binds tighter than "^" too: 2^5%3 is 2^(5%3) = 4. An assignment is itself a value: 1+X=3
// stores 3 and gives 4. SIN takes degrees, which is why SIN(PI/2) is converted once more. A ";"
// ends the text.
INSTANTIATE_TEST_SUITE_P(Cases, CalcValues, testing::Values(
    ValueCase{"10-2-3", 5}, ValueCase{"2^3^2", 512}, ValueCase{"-2^2", 4}, ValueCase{"2^-1", 0.5},
    ValueCase{"--2", 2}, ValueCase{"+3", 3}, ValueCase{"-7%2", -1}, ValueCase{"7%2", 1},
    // Chains of "*", "/" and "%" group from the left.
    ValueCase{"8/2*4", 16}, ValueCase{"8/4/2", 1}, ValueCase{"2*3/4", 1.5}, ValueCase{"7%3%2", 1},
    ValueCase{"2^5%3", 4}, ValueCase{"2%3^2", 4},
    ValueCase{"SIN(90)", 1}, ValueCase{"SIN(PI/2)", std::sin(pi / 2 * pi / 180)}, ValueCase{"90°", pi / 2},
    ValueCase{"90\xB0", pi / 2}, ValueCase{"DEG(PI)", 180}, ValueCase{"ACOS(0)", 90}, ValueCase{"ATAN(1)", 45},
    ValueCase{"COS(60)", 0.5}, ValueCase{"RAD(180)", pi}, ValueCase{"ABS(-2.5)", 2.5}, ValueCase{"SQRT(16)", 4},
    ValueCase{"LOG(1000)", 3}, ValueCase{"LN(E)", 1}, ValueCase{"LOGN(8,2)", 3}, ValueCase{"EXP(0)", 1},
    ValueCase{"NCP(5,2)", 10}, ValueCase{"NAP(5,2)", 20}, ValueCase{"5!", 120}, ValueCase{"0!", 1},
    ValueCase{"1!", 1}, ValueCase{"3!!", 720}, ValueCase{"0^2", 0}, ValueCase{"0^0", 1},
    ValueCase{"X=2+3", 5}, ValueCase{"1+X=3", 4}, ValueCase{"SIN(X=30)+X", 30.5}, ValueCase{".5", 0.5},
    ValueCase{".", 0}, ValueCase{"1.", 1}, ValueCase{"  2 * ( 3 + 4 ) ", 14}, ValueCase{"2;garbage", 2},
    ValueCase{"1.5*2", 3}, ValueCase{"0.1+0.2", 0.1 + 0.2}));

struct ErrorCase {
    const char* text;
    int code;
};

class CalcErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CalcErrors, Raise)
{
    // A new parser for each row: "Y" needs the variable undefined, and "ANS(1)" needs an empty
    // list of answers.
    CVCalcParser parser;
    EXPECT_EQ(Evaluated(parser, GetParam().text).code, GetParam().code) << GetParam().text;
}

// Some rows fix which check comes first. "-3!" gives 2005 because the sign is applied before the
// factorial. "SQRT(-1" gives 2007, not the 1003 of a missing bracket, as the argument is judged
// before the bracket is looked for. SUM with two arguments gives 4001, and gets to 9001 only with
// enough of them.
INSTANTIATE_TEST_SUITE_P(Cases, CalcErrors, testing::Values(
    ErrorCase{" ", 1004}, ErrorCase{"2+", 1004}, ErrorCase{"(2", 1003}, ErrorCase{"1.2.3", 1002},
    ErrorCase{"2#3", 1001}, ErrorCase{")", 1004}, ErrorCase{"*2", 1004},
    // Text after the last operand is refused.
    ErrorCase{"2 3", 1001}, ErrorCase{"2)", 1001}, ErrorCase{"1e3", 1001}, ErrorCase{"2X", 1001},
    ErrorCase{"1/0", 2001}, ErrorCase{"1/(2-2)", 2001}, ErrorCase{"7%0", 2001}, ErrorCase{"LOGN(8,0)", 2001},
    ErrorCase{"NAP(-1,2)", 2002}, ErrorCase{"NAP(5,-2)", 2003}, ErrorCase{"NCP(2,5)", 2004},
    ErrorCase{"-3!", 2005}, ErrorCase{"ACOS(2)", 2006}, ErrorCase{"ASIN(-1.5)", 2006},
    ErrorCase{"SQRT(-1", 2007}, ErrorCase{"LN(-1)", 2007}, ErrorCase{"LOGN(8,-2)", 2007},
    ErrorCase{"LOGN(-8,2)", 2007}, ErrorCase{"NCP(5.5,2)", 2008}, ErrorCase{"2.5!", 2008},
    ErrorCase{"sin(30)", 3002}, ErrorCase{"X(2)", 3002}, ErrorCase{"PI(2)", 3002}, ErrorCase{"SIN 30", 3003},
    ErrorCase{"ANS", 3003}, ErrorCase{"LOGN(8)", 4001}, ErrorCase{"SUM(1,2)", 4001}, ErrorCase{"SQRT(4,2)", 4002},
    ErrorCase{"PI=3", 5001}, ErrorCase{"E=1", 5001}, ErrorCase{"3=4", 5002}, ErrorCase{"(2)=3", 5002},
    ErrorCase{"Y", 5003}, ErrorCase{"ANS(1)", 6001}, ErrorCase{"ANS(0)", 6002}, ErrorCase{"ANS(1.5)", 6003},
    ErrorCase{"SUM(1,2,3,4)", 9001}, ErrorCase{"PRODUCT(1,2,3,4)", 9001}));

TEST(CalcParserTest, MessagesNameWhatTheyRefuse)
{
    CVCalcParser parser;
    EXPECT_STREQ(Evaluated(parser, "2#3").message, "Unexpected character '#'");
    EXPECT_STREQ(Evaluated(parser, "2 3").message, "Unexpected character '3'");
    EXPECT_STREQ(Evaluated(parser, "1e3").message, "Unexpected character 'e'");
    // A character of several bytes is named whole, while a byte that is not valid UTF-8, as in the
    // next case, is shown as an escape.
    EXPECT_STREQ(Evaluated(parser, "2€").message, "Unexpected character '€'");
    EXPECT_STREQ(Evaluated(parser, "2\xFF").message, "Unexpected character '\\xFF'");
    EXPECT_STREQ(Evaluated(parser, "Y").message, "Undefined variable 'Y'");
    EXPECT_STREQ(Evaluated(parser, "PI=3").message, "Cannot assign a constant ('PI')");
    EXPECT_STREQ(Evaluated(parser, "SUM(1,2,3,4)").message, "Warning: Function not supported yet ('sum')");
    EXPECT_STREQ(Evaluated(parser, "SIN 30").message, "Illegal use of function name ('SIN')");
}

TEST(CalcParserTest, VariablesAndAnswersLiveWithTheEvaluator)
{
    CVCalcParser parser;
    EXPECT_EQ(Evaluated(parser, "X=5").value, 5);
    EXPECT_EQ(Evaluated(parser, "X*2").value, 10);
    // Names are case-sensitive: X is set, x is not.
    EXPECT_EQ(Evaluated(parser, "x").code, 5003);
    // An assignment made before an error stays; the failed text adds no answer.
    EXPECT_EQ(Evaluated(parser, "Z=4+1/0").code, 2001);
    // W is assigned before the missing bracket is found and keeps its 4. Z above was never
    // assigned, as its right side failed first.
    EXPECT_EQ(Evaluated(parser, "(W=4)+(1").code, 1003);
    const std::size_t answers = parser.GetAnswers().size();
    EXPECT_EQ(Evaluated(parser, "W=Z").code, 5003);
    EXPECT_EQ(parser.GetAnswers().size(), answers);
    EXPECT_EQ(Evaluated(parser, "W").value, 4);
    EXPECT_EQ(Evaluated(parser, "2+3").value, 5);
    EXPECT_EQ(Evaluated(parser, "7").value, 7);
    // Answers count back from the newest. This call adds its own 7 to the list, so the 5 of "2+3"
    // is then third.
    EXPECT_EQ(Evaluated(parser, "ANS(1)").value, 7);
    EXPECT_EQ(Evaluated(parser, "ANS(3)").value, 5);
    // The five are W, 2+3, 7 and the two ANS calls.
    EXPECT_EQ(parser.GetAnswers().size(), answers + 5);
    CVCalcParser other;
    EXPECT_EQ(Evaluated(other, "ANS(1)").code, 6001);
}

TEST(CalcParserTest, TheNewestThousandAnswersAreKept)
{
    CVCalcParser parser;
    for (int i = 1; i <= 1500; ++i)
        parser.Evaluate(CString(std::to_string(i)));
    ASSERT_EQ(parser.GetAnswers().size(), CVCalcParser::kMaxAnswers);
    EXPECT_EQ(Evaluated(parser, "ANS(1)").value, 1500);
    // After the loop 501 to 1500 are kept. The ANS(1) above added another 1500 and pushed out 501,
    // so the oldest is now 502.
    EXPECT_EQ(Evaluated(parser, "ANS(1000)").value, 502);
    EXPECT_EQ(Evaluated(parser, "ANS(1001)").code, 6001);
}

TEST(CalcParserTest, ZeroToTheZeroWarnsAndTheNextEvaluationForgets)
{
    CVCalcParser parser;
    EXPECT_EQ(Evaluated(parser, "0^0").value, 1);
    EXPECT_TRUE(parser.HasWarning());
    EXPECT_STREQ(parser.GetWarningText(), "Warning: 0^0 replaced by 1");
    // Evaluated just for its effect on the warning.
    Evaluated(parser, "2^2");
    EXPECT_FALSE(parser.HasWarning());
    EXPECT_TRUE(parser.GetWarningText().IsEmpty());
}

TEST(CalcParserTest, FactorialsBeyondADoubleAreInfinite)
{
    // 170! is the largest factorial a double holds, about 7.3e306, so the ratio to tgamma(171) is
    // compared instead of the difference.
    EXPECT_NEAR(CVCalcParser::Factorial(170, 0) / std::tgamma(171.0), 1.0, 1e-12);
    EXPECT_TRUE(std::isinf(CVCalcParser::Factorial(171, 0)));
    // The result must come without counting up to the argument, which would not end in any useful
    // time.
    EXPECT_TRUE(std::isinf(CVCalcParser::Factorial(1e308, 0)));
    EXPECT_TRUE(std::isinf(CVCalcParser::Factorial(std::numeric_limits<double>::infinity(), 0)));
    CVCalcParser parser;
    // Infinity divided by infinity is NaN, so either result is accepted.
    EXPECT_TRUE(std::isinf(Evaluated(parser, "NCP(1000000000,3)").value) || std::isnan(Evaluated(parser, "NCP(1000000000,3)").value));
}

TEST(CalcParserTest, NestingIsBoundedAt256Levels)
{
    CVCalcParser parser;
    // Wraps a 2 in the given number of bracket pairs.
    const auto nested = [](int depth) { return std::string(depth, '(') + "2" + std::string(depth, ')'); };
    EXPECT_EQ(Evaluated(parser, nested(256)).value, 2);
    EXPECT_EQ(Evaluated(parser, nested(257)).code, 1004);
    EXPECT_EQ(Evaluated(parser, nested(100000)).code, 1004);
    // Signs count as levels like brackets. Without a bound, a recursive parser could run out of
    // stack on such a text.
    EXPECT_EQ(Evaluated(parser, std::string(100000, '-') + "2").code, 1004);
    // As "^" groups from the right, each further power nests one level deeper.
    std::string powers = "1";
    for (int i = 0; i < 100000; ++i)
        powers += "^1";
    EXPECT_EQ(Evaluated(parser, powers).code, 1004);
    // Long flat texts are no nesting.
    std::string sum = "1";
    // A "+" chain groups from the left and needs no depth, so 100000 additions must still give
    // 100001.
    for (int i = 0; i < 100000; ++i)
        sum += "+1";
    EXPECT_EQ(Evaluated(parser, sum).value, 100001);
}

TEST(CalcParserTest, NumbersIgnoreTheProcessLocale)
{
    DecimalCommaLocale comma;
    // If the comma locale did not take effect, the checks below would pass without proving
    // anything.
    ASSERT_TRUE(comma.active());
    CVCalcParser parser;
    EXPECT_EQ(Evaluated(parser, "1.5*2").value, 3);
    EXPECT_EQ(Evaluated(parser, "0.25+.5").value, 0.75);
}

TEST(CalcParserTest, EvaluateToDoubleShowsOneMessageAndLeavesTheValue)
{
    struct Case {
        const char* text;
        int result;
        const char* message;
    };
    // Each message holds the text, a blank line, then the kind of error, its code and its
    // description. Empty text returns 0 silently, whereas the single blank in the error table
    // raises 1004.
    const Case cases[] = {
        {"", 0, nullptr},
        {"2*4", 1, nullptr},
        {"2#3", 0, "2#3\n\nSyntax error 1001 : Unexpected character '#'"},
        {"1/0", 0, "1/0\n\nMathematic error 2001 : Division by 0"},
        {"sin(30)", 0, "sin(30)\n\nFunction error 3002 : Implicit multiplication not supported"},
        {"LOGN(8)", 0, "LOGN(8)\n\nParameter error 4001 : Too few parameters. ',' expected"},
        {"PI=3", 0, "PI=3\n\nVariable error 5001 : Cannot assign a constant ('PI')"},
        {"ANS(0)", 0, "ANS(0)\n\nDomain error 6002 : The answer requested was not found"},
        {"SUM(1,2,3,4)", 0, "SUM(1,2,3,4)\n\nParser error 9001 : Warning: Function not supported yet ('sum')"},
    };
    for (const Case& c : cases) {
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        CVCalcParser parser;
        // A mark no case computes: it must survive a failure, and the one successful row replaces
        // it with 8.
        double value = -1;
        EXPECT_EQ(parser.EvaluateToDouble(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.result ? 8 : -1) << c.text;
        if (!c.message) {
            EXPECT_TRUE(reporter.messages.empty()) << c.text;
            continue;
        }
        // Stops the test here if there is no message, before the first one is read.
        ASSERT_EQ(reporter.messages.size(), 1u) << c.text;
        EXPECT_STREQ(reporter.messages[0].text, c.message);
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    }
}

} // namespace
