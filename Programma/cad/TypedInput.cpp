/*
 * Turns typed tokens into numbers, points, texts or option positions. ParseCoordinate splits its
 * token at a comma or angle sign and hands the pieces to ParseLength and ParseAngle, which
 * evaluate them with the view's calculator. Integer tokens bypass the calculator and use the C
 * library's reading. The only state is the unit factor, which matters just for lengths marked in
 * feet or inches.
 */
#include "cad/TypedInput.h"

#include "cad/CalcParser.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr char kFeetMark = '\'';
constexpr char kInchMark = '"';

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

CString WithoutInchMarks(const CString& text)
{
    std::string kept;
    for (const char c : text.str())
        if (c != kInchMark)
            kept += c;
    return CString(kept);
}

// Judges by the first character alone; a token that starts with a letter, for instance, is left to
// be tried as a command word.
bool StartsCoordinate(char c) { return c == '+' || c == ',' || c == '-' || c == '@' || (c >= '0' && c <= '9'); }

// The C library's decimal reading (leading blanks, a sign, digits; 0 when none), clamped to long.
long LeadingInteger(const CString& token)
{
    return std::strtol(token.c_str(), nullptr, 10);
}

} // namespace

int CTypedInput::Evaluate(const CString& text, double& out) const
{
    return m_calculator.EvaluateToDouble(text, out);
}

// Without a mark the number is taken in drawing units as it stands. With one, both parts become
// millimetres and are divided by the unit factor, which must not be zero: 5'6" is 5 * 304.8 + 6 *
// 25.4 = 1676.4 mm, so 1676.4 at factor 1 and 66 at factor 25.4. An absent part counts as 0.
int CTypedInput::ParseLength(const CString& text, double& out) const
{
    const int feetMark = text.Find(kFeetMark);
    const bool inchMark = text.Find(kInchMark) >= 0;
    if (feetMark < 0 && !inchMark)
        return Evaluate(text, out);
    double feet = 0.0;
    double inches = 0.0;
    const CString inchText = WithoutInchMarks(feetMark < 0 ? text : text.Mid(feetMark + 1));
    if (feetMark >= 0) {
        const CString feetText = Trimmed(text.Left(feetMark));
        if (!feetText.IsEmpty() && !Evaluate(feetText, feet))
            return 0;
    }
    const CString trimmedInches = Trimmed(inchText);
    if (!trimmedInches.IsEmpty() && !Evaluate(trimmedInches, inches))
        return 0;
    out = (feet * 304.8 + inches * 25.4) / m_unitFactor;
    return 1;
}

// Each mark takes the text on its left and leaves the rest to the next one: 30D15'36" gives 30 +
// 15/60 + 36/3600 = 30.26 degrees. A missing mark is skipped, so 15' alone gives 0.25.
int CTypedInput::ParseAngle(const CString& text, double& outDegrees) const
{
    static constexpr char marks[] = {'D', '\'', '"'};
    static constexpr double weights[] = {1.0, 0.016666666666666666, 0.0002777777777777778};
    CString rest = text;
    double degrees = 0.0;
    bool marked = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const int at = rest.Find(marks[i]);
        if (at < 0)
            continue;
        marked = true;
        const CString part = Trimmed(rest.Left(at));
        double value = 0.0;
        if (!part.IsEmpty() && !Evaluate(part, value))
            return 0;
        degrees += value * weights[i];
        rest = rest.Mid(at + 1);
    }
    if (!marked) {
        const CString whole = Trimmed(text);
        if (!whole.IsEmpty() && !Evaluate(whole, degrees))
            return 0;
    }
    outDegrees = degrees;
    return 1;
}

TypedCoordinate CTypedInput::ParseCoordinate(const CString& token, const CPoint2D& reference, CPoint2D& point) const
{
    CString text = Trimmed(token);
    if (text.IsEmpty() || !StartsCoordinate(text[0]))
        return TypedCoordinate::NotCoordinate;
    const bool relative = text[0] == '@';
    if (relative) {
        text = Trimmed(text.Mid(1));
        if (text.IsEmpty())
            return TypedCoordinate::NotCoordinate;
    }
    const int comma = text.Find(',');
    // Either sign can introduce the angle; the one that stands first counts.
    int polar = text.Find('<');
    const int greater = text.Find('>');
    if (polar < 0 || (greater >= 0 && greater < polar))
        polar = greater;

    // A lone distance runs from the reference towards the incoming point, with or without @:
    // reference 0,0, incoming 3,4 and the token 10 give 6,8. When the two points coincide the
    // angle is 0 and the distance runs along +x.
    if (comma < 0 && polar < 0) {
        double distance = 0.0;
        if (!ParseLength(text, distance))
            return TypedCoordinate::Refused;
        const double angle = std::atan2(point.y - reference.y, point.x - reference.x);
        point.x = reference.x + distance * std::cos(angle);
        point.y = reference.y + distance * std::sin(angle);
        return TypedCoordinate::Point;
    }

    double x = 0.0, y = 0.0;
    bool xCounts = false, yCounts = false;
    // A comma decides even when an angle sign is present. Each half counts by itself: one that
    // does not evaluate leaves its coordinate as it came in, or at the reference's for a relative
    // point.
    if (comma >= 0) {
        xCounts = ParseLength(text.Left(comma), x) == 1;
        yCounts = ParseLength(Trimmed(text.Mid(comma + 1)), y) == 1;
    } else {
        double distance = 0.0, degrees = 0.0;
        if (ParseLength(text.Left(polar), distance) && ParseAngle(Trimmed(text.Mid(polar + 1)), degrees)) {
            x = distance * std::cos(degrees * kDegree);
            y = distance * std::sin(degrees * kDegree);
            xCounts = yCounts = true;
        }
    }
    if (relative) {
        point.x = reference.x + (xCounts ? x : 0.0);
        point.y = reference.y + (yCounts ? y : 0.0);
    } else {
        if (xCounts)
            point.x = x;
        if (yCounts)
            point.y = y;
    }
    return TypedCoordinate::Point;
}

int CTypedInput::ParseLengthToken(const CString& token, double& out, double factor) const
{
    double value = 0.0;
    if (!Evaluate(token, value))
        return 0;
    out = value * factor;
    return 1;
}

int CTypedInput::ParseAngleToken(const CString& token, double& out) const
{
    double degrees = 0.0;
    if (!ParseLengthToken(token, degrees, 1.0))
        return 0;
    out = degrees * kDegree;
    return 1;
}

// Only an empty token is refused: 12abc gives 12, and a token without leading digits gives 0. The
// clamp matters where long is wider than int.
int CTypedInput::ParseIntToken(const CString& token, int& out)
{
    if (token.IsEmpty())
        return 0;
    const long value = LeadingInteger(token);
    out = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return 1;
}

int CTypedInput::ParseLongToken(const CString& token, long& out)
{
    if (token.IsEmpty())
        return 0;
    out = LeadingInteger(token);
    return 1;
}

int CTypedInput::ParseTextToken(const CString& token, CString& out)
{
    if (token.IsEmpty())
        return 0;
    out = Trimmed(token);
    return 1;
}

// Only the token's first character is looked up, and out becomes its position: with the letters
// YN, the token NO gives 1.
int CTypedInput::FindOptionLetter(const CString& token, const CString& letters, int& out)
{
    if (token.IsEmpty())
        return 1;
    const int at = letters.Find(token[0]);
    if (at < 0)
        return 0;
    out = at;
    return 1;
}
