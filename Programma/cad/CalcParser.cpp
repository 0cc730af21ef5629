/*
 * Evaluates a typed formula while reading it, by recursive descent with no syntax tree. From
 * loosest to tightest the levels are + and -, * and /, ^, %, the postfix ! and degree sign, then
 * signs, brackets, names and numbers. ParsePrimary fetches its own first token, and each parse
 * method returns with m_token on the first token it has not used; a new level must keep to this.
 * Errors are thrown as exceptions carrying a position. Variables and past answers outlive an
 * expression, while the reading state is reset by SetExpression.
 */
#include "cad/CalcParser.h"

#include "cad/CalcParserException.h"
#include "core/Tolerances.h"
#include "platform/Reporter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Compares characters directly, so the result doesn't depend on the locale, and bytes above 0x7F
// can't cause trouble as they can with std::isspace.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsOperator(char c)
{
    static constexpr std::string_view operators = "!%()*+,-/=^";
    return operators.find(c) != std::string_view::npos;
}

// Infinity counts as whole, since its floor is itself.
bool IsWhole(double value) { return ExactlyEqual(value, std::floor(value)); }

// The character starting at index, whole when it is valid UTF-8, else its byte in hex.
CString CharacterAt(const std::string& text, std::size_t index)
{
    // Bytes 0x80 to 0xC1 can't start a character and get length 0. A start byte whose continuation
    // bytes are missing ends the same way: 0xC3 followed by a blank is shown as \xC3.
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (index + i >= text.size() || (static_cast<unsigned char>(text[index + i]) & 0xC0) != 0x80)
            length = 0;
    }
    if (length == 0 || (lead >= 0xF5))
        return CString::Formatted("\\x%02X", lead);
    return CString(text.substr(index, length));
}

} // namespace

// Limits how deep the parse methods can call one another, so that a long run of opening brackets
// or signs ends in an error and not in an exhausted stack. The depth is raised only after the
// test, because a constructor that throws has no destructor run for it.
CVCalcParser::NestingGuard::NestingGuard(CVCalcParser& parser) : m_parser(parser)
{
    if (m_parser.m_depth >= kMaxNesting)
        throw CMathematicExpressionExpectedException(m_parser.m_position);
    ++m_parser.m_depth;
}

CVCalcParser::CVCalcParser()
{
    SetExpression("");
    InitFunctionNames();
    InitConstants();
    ClearAnswers();
}

// Names listed here are taken as functions before variables are looked at, so none of them can be
// assigned to. Each needs a branch in CallFunction, and an entry in ParseFunction's count if it
// takes other than one argument.
void CVCalcParser::InitFunctionNames()
{
    m_functionNames = {"ABS",  "ACOS",    "ANS", "ASIN", "ATAN", "COS",  "COSH", "DEG", "EXP", "LN",  "LOG",
                       "LOGN", "NAP",     "NCP", "PRODUCT", "RAD", "SIN", "SINH", "SQRT", "SUM", "TAN", "TANH"};
}

void CVCalcParser::InitConstants()
{
    // The constants live among the variables, so reading them needs no special case; ParseName
    // refuses to assign to them.
    m_variables["E"] = m_e;
    m_variables["PI"] = m_pi;
}

void CVCalcParser::SetExpression(const CString& text)
{
    m_text = text;
    m_name.Empty();
    m_warningText.Empty();
    m_number = 0.0;
    m_position = 0;
    m_tokenStart = 0;
    m_depth = 0;
    m_warning = false;
    m_end = false;
    m_token = TOKEN_END;
}

double CVCalcParser::Evaluate(const CString& text)
{
    SetExpression(text);
    const double value = ParseExpression();
    // Parsing stops at the first token it can't use, so leftovers must be caught here: in "2 3"
    // the 3 is still waiting after the value 2 is complete.
    if (m_token != TOKEN_END)
        RaiseTrailingText();
    // Reached only when nothing was thrown, so a failed expression leaves no answer. The newest
    // goes in front and the oldest drops off the back. A variable assigned before a later error
    // keeps its new value.
    m_answers.push_front({text, value});
    if (m_answers.size() > kMaxAnswers)
        m_answers.pop_back();
    return value;
}

// Returns 1 with value set, or 0 with value untouched. An empty text gives 0 without a message;
// other failures show the expression with the error line beneath it.
int CVCalcParser::EvaluateToDouble(const CString& text, double& value)
{
    if (text.IsEmpty())
        return 0;
    CString line;
    try {
        value = Evaluate(text);
        return 1;
    } catch (const CVCalcParserException& error) {
        line = CalcErrorLine(error);
    } catch (const std::exception&) {
        line = "Unknown parser internal error";
    }
    Reporter().ShowMessage(CString(text.str() + "\n\n" + line.str()), MessageKind::Error);
    return 0;
}

void CVCalcParser::RaiseTrailingText() const
{
    throw CUnexpectedCharacterException(m_tokenStart, CharacterAt(m_text.str(), static_cast<std::size_t>(m_tokenStart)));
}

void CVCalcParser::GetToken()
{
    const std::string& text = m_text.str();
    const auto size = static_cast<int>(text.size());
    m_token = TOKEN_END;
    if (text.empty() || m_end)
        return;
    while (m_position < size && IsBlank(text[static_cast<std::size_t>(m_position)]))
        ++m_position;
    if (m_position >= size) {
        m_end = true;
        return;
    }
    m_tokenStart = m_position;
    const char c = text[static_cast<std::size_t>(m_position)];
    const auto byte = static_cast<unsigned char>(c);
    // A semicolon or a zero byte ends the expression, and whatever follows is never read.
    if (c == '\0' || c == ';') {
        m_end = true;
        return;
    }
    if (IsOperator(c) || byte == TOKEN_DEGREE) {
        // An operator's token is its own character code, which is why the parse methods can
        // compare m_token with '+' or '('.
        m_token = byte;
        ++m_position;
    } else if (byte == 0xC2 && m_position + 1 < size && static_cast<unsigned char>(text[static_cast<std::size_t>(m_position) + 1]) == TOKEN_DEGREE) {
        m_token = TOKEN_DEGREE;
        m_position += 2;
    } else if (IsDigit(c) || c == '.') {
        ReadNumber();
    } else if (IsLetter(c)) {
        ReadName();
    } else {
        m_end = true;
        throw CUnexpectedCharacterException(m_position + 1, CharacterAt(text, static_cast<std::size_t>(m_position)));
    }
    // The token just read is still handed over; it is the next call that returns TOKEN_END.
    if (m_position >= size)
        m_end = true;
}

// Reads digits and at most one dot. Exponents are not part of a number: "2E3" gives the number 2,
// followed by the name E3.
void CVCalcParser::ReadNumber()
{
    const std::string& text = m_text.str();
    const auto size = static_cast<int>(text.size());
    const int start = m_position;
    bool dot = false;
    for (; m_position < size; ++m_position) {
        const char c = text[static_cast<std::size_t>(m_position)];
        if (c == '.') {
            if (dot)
                throw CDigitExpectedException(m_position);
            dot = true;
        } else if (!IsDigit(c)) {
            break;
        }
    }
    // Locale-free; a lone "." reads 0 as the C library reads it.
    m_number = 0.0;
    std::from_chars(text.data() + start, text.data() + m_position, m_number);
    m_token = TOKEN_NUMBER;
}

void CVCalcParser::ReadName()
{
    const std::string& text = m_text.str();
    const auto size = static_cast<int>(text.size());
    const int start = m_position;
    while (m_position < size && (IsLetter(text[static_cast<std::size_t>(m_position)]) ||
                                 IsDigit(text[static_cast<std::size_t>(m_position)])))
        ++m_position;
    m_name = CString(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(m_position - start)));
    m_token = TOKEN_NAME;
}

double CVCalcParser::ParseExpression()
{
    double value = ParseTerm();
    // The loop groups from the left: 8-3-2 is 5-2, so 3.
    while (m_token == '+' || m_token == '-') {
        const int op = m_token;
        const double right = ParseTerm();
        value = op == '+' ? value + right : value - right;
    }
    // An assignment to a name is used up in ParseName, so an equals sign found here follows
    // something else, as in "2=3".
    if (m_token == '=')
        throw CLiteralAssignationException(m_position);
    return value;
}

double CVCalcParser::ParseTerm()
{
    double value = ParsePower();
    while (m_token == '*' || m_token == '/') {
        const int op = m_token;
        const double right = ParsePower();
        if (op == '*') {
            value *= right;
            continue;
        }
        // Only an exact zero is refused; a very small divisor goes through.
        if (ExactlyEqual(right, 0.0))
            throw CDivisionByZeroException(m_position);
        value /= right;
    }
    return value;
}

double CVCalcParser::ParsePower()
{
    const double base = ParseModulo();
    if (m_token != '^')
        return base;
    NestingGuard guard(*this);
    // Calling itself for the exponent groups powers from the right: 2^3^2 is 2^9 = 512, not 64.
    // The guard is needed because each further ^ adds a level of calls.
    const double exponent = ParsePower();
    if (ExactlyEqual(base, 0.0) && ExactlyEqual(exponent, 0.0)) {
        m_warningText = "Warning: 0^0 replaced by 1";
        m_warning = true;
        return 1.0;
    }
    return std::pow(base, exponent);
}

double CVCalcParser::ParseModulo()
{
    double value = ParsePostfix();
    // Binds tighter than ^ and *, so 2*7%4 is 2*3 = 6. The result takes the sign of the left
    // operand, as std::fmod does: -7%3 is -1.
    while (m_token == '%') {
        const double divisor = ParsePostfix();
        if (ExactlyEqual(divisor, 0.0))
            throw CDivisionByZeroException(m_position);
        value = std::fmod(value, divisor);
    }
    return value;
}

double CVCalcParser::ParsePostfix()
{
    double value = ParsePrimary();
    // Loops so that postfix signs can follow one another: 3!! is 6! = 720. The degree sign turns
    // its operand into radians, so 180 with the sign gives pi.
    for (;;) {
        if (m_token == TOKEN_DEGREE) {
            GetToken();
            value = value * m_pi / 180.0;
        } else if (m_token == '!') {
            // Kept before GetToken moves on, so that an error from Factorial points just behind
            // the exclamation mark.
            const int position = m_position;
            GetToken();
            value = Factorial(value, position);
        } else {
            return value;
        }
    }
}

double CVCalcParser::ParsePrimary()
{
    GetToken();
    switch (m_token) {
    case TOKEN_NUMBER: {
        const double value = m_number;
        GetToken();
        return value;
    }
    case '(': {
        NestingGuard guard(*this);
        const double value = ParseExpression();
        if (m_token != ')')
            throw CClosingParenthesisExpectedException(m_position);
        GetToken();
        return value;
    }
    case '+': {
        NestingGuard guard(*this);
        return ParsePrimary();
    }
    case '-': {
        NestingGuard guard(*this);
        // The sign belongs to the primary and so applies before any postfix, % or ^: -2^2 is
        // (-2)^2 = 4.
        return -ParsePrimary();
    }
    case TOKEN_NAME:
        return ParseName();
    default:
        throw CMathematicExpressionExpectedException(m_position);
    }
}

double CVCalcParser::ParseName()
{
    const std::string word = m_name.str();
    if (std::find(m_functionNames.begin(), m_functionNames.end(), word) != m_functionNames.end())
        return ParseFunction(word);
    GetToken();
    // A name directly before a bracket is not read as a product, so "A(3)" is an error and has to
    // be typed "A*(3)".
    if (m_token == '(')
        throw CImplicitMultiplicationException(m_position);
    if (m_token == '=') {
        if (word == "PI" || word == "E")
            throw CConstantAssignationException(m_position, CString(word));
        NestingGuard guard(*this);
        // The value is a whole expression, so everything to the right belongs to the assignment,
        // and the assignment itself yields that value: 1+A=2*3 stores 6 in A and returns 7.
        const double value = ParseExpression();
        m_variables[word] = value;
        return value;
    }
    const auto found = m_variables.find(word);
    if (found == m_variables.end())
        throw CUndefinedVariableException(m_position, CString(word));
    return found->second;
}

double CVCalcParser::ParseFunction(const std::string& word)
{
    GetToken();
    if (m_token != '(')
        throw CIllegalUseOfFonctionNameException(m_position, CString(word));
    NestingGuard guard(*this);
    const std::size_t count = word == "LOGN" || word == "NAP" || word == "NCP"   ? 2
                              : word == "SUM" || word == "PRODUCT"               ? 4
                                                                                 : 1;
    // The function is worked out before the closing bracket is checked, so an argument out of
    // range is reported ahead of a surplus argument or a missing bracket.
    const double value = CallFunction(word, ParseArguments(count));
    if (m_token == ',')
        throw CTooManyParametersException(m_position);
    if (m_token != ')')
        throw CClosingParenthesisExpectedException(m_position);
    GetToken();
    return value;
}

std::vector<double> CVCalcParser::ParseArguments(std::size_t count)
{
    std::vector<double> args;
    for (std::size_t i = 0; i < count; ++i) {
        // After the first argument the current token must be a comma; the ParseExpression call
        // then steps past it by fetching its own first token.
        if (i > 0 && m_token != ',')
            throw CTooFewParametersException(m_position);
        args.push_back(ParseExpression());
    }
    return args;
}

double CVCalcParser::CallFunction(const std::string& word, const std::vector<double>& args)
{
    const double x = args[0];
    const double toRadians = m_pi / 180.0;
    // Despite its name it lets zero through, so SQRT(0) gives 0.
    const auto positive = [this](double v) {
        if (v < 0.0)
            throw CMathParameterMustBePositiveException(m_position);
    };
    const auto unit = [this](double v) {
        if (v < -1.0 || v > 1.0)
            throw CParameterOutOfRangeException(m_position);
    };
    // Counts ordered choices of p out of n as n! / (n-p)!: NAP(5,2) is 120 / 6 = 20. NCP divides
    // that by p! and gets 10. Requiring n >= p keeps n-p from going negative in Factorial.
    const auto arrangement = [this, &args] {
        const double n = args[0], p = args[1];
        if (n < 0.0)
            throw CNMustBePositiveException(m_position);
        if (p < 0.0)
            throw CPMustBePositiveException(m_position);
        if (!IsWhole(n) || !IsWhole(p))
            throw CMathParameterMustBeAnIntegerException(m_position);
        if (n < p)
            throw CPMustBeSmallerThanNException(m_position);
        return Factorial(n, m_position) / Factorial(n - p, m_position);
    };
    if (word == "ABS") return std::fabs(x);
    // The comma operator runs the range check first and then returns the value after it. Inverse
    // functions answer in degrees, and SIN, COS and TAN take degrees; the hyperbolic ones convert
    // nothing.
    if (word == "ACOS") return unit(x), std::acos(x) / toRadians;
    if (word == "ANS") return GetAnswer(x);
    if (word == "ASIN") return unit(x), std::asin(x) / toRadians;
    if (word == "ATAN") return std::atan(x) / toRadians;
    if (word == "COS") return std::cos(x * toRadians);
    if (word == "COSH") return std::cosh(x);
    if (word == "DEG") return x / toRadians;
    if (word == "EXP") return std::exp(x);
    if (word == "LN") return positive(x), std::log(x);
    if (word == "LOG") return positive(x), std::log10(x);
    if (word == "LOGN") {
        positive(x);
        // The second argument is the base: LOGN(8,2) is 3. A zero base is caught first, as the
        // sign check below would let it through.
        if (ExactlyEqual(args[1], 0.0))
            throw CDivisionByZeroException(m_position);
        positive(args[1]);
        return std::log(x) / std::log(args[1]);
    }
    if (word == "NAP") return arrangement();
    if (word == "NCP") return arrangement() / Factorial(args[1], m_position);
    if (word == "RAD") return x * toRadians;
    if (word == "SIN") return std::sin(x * toRadians);
    if (word == "SINH") return std::sinh(x);
    if (word == "SQRT") return positive(x), std::sqrt(x);
    if (word == "TAN") return std::tan(x * toRadians);
    if (word == "TANH") return std::tanh(x);
    if (word == "SUM" || word == "PRODUCT") {
        std::string lower = word;
        // This shift is right for the letters A to Z only, which is all these two names contain.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(c - 'A' + 'a'); });
        throw CFunctionNotSupportedException(m_position, CString(lower));
    }
    throw CUnknownFunctionCalledException(m_position, CString(word));
}

double CVCalcParser::GetAnswer(double n) const
{
    // Answers are counted from 1, newest first, so ANS(1) is the latest result. The expression
    // being evaluated is not stored yet and can't refer to itself.
    const double index = n - 1.0;
    if (index < 0.0)
        throw CDomParameterMustBePositiveException(m_position);
    if (!IsWhole(index))
        throw CDomParameterMustBeAnIntegerException(m_position);
    if (index >= static_cast<double>(m_answers.size()))
        throw CAnswerRequestedNotFoundException(m_position);
    return m_answers[static_cast<std::size_t>(index)].value;
}

double CVCalcParser::Factorial(double value, int position)
{
    if (value < 0.0)
        throw CFactorialDefForPositiveIntsException(position);
    if (!IsWhole(value))
        throw CMathParameterMustBeAnIntegerException(position);
    // 171! and above are beyond a double.
    if (value > 170.0)
        return std::numeric_limits<double>::infinity();
    double result = 1.0;
    // For 0 and 1 the loop doesn't run and the result stays 1; for 5 it multiplies 5, 4, 3 and 2
    // to 120.
    for (double k = value; k >= 2.0; k -= 1.0)
        result *= k;
    return result;
}
