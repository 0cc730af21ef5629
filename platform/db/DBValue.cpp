/*
 * Converts a stored value to the type a caller asks for and reports failure by returning false.
 * Text is parsed and printed with from_chars and to_chars, which ignore the locale, so the decimal
 * sign is a point everywhere. On false the out argument may already have been written and must not
 * be used.
 */
#include "platform/db/DBValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

template <class T>
bool ParseWhole(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12abc" parses as 12 without an error but stops before the end.
    return error == std::errc() && stop == end;
}

bool FitsInt(double value)
{
    // NaN fails because it does not equal itself; the infinities fail the range.
    return std::trunc(value) == value && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

template <class T>
std::string Print(T value)
{
    char buffer[32];
    const auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, stop);
}

}  // namespace

bool CDBValue::ToInt(int& out) const
{
    double real = 0;
    switch (GetKind()) {
    case Kind::Null:
        return false;
    case Kind::Integer:
        if (Integer() < std::numeric_limits<int>::min() || Integer() > std::numeric_limits<int>::max())
            return false;
        out = int(Integer());
        return true;
    case Kind::Real:
        real = Real();
        break;
    case Kind::Text:
        // The integer parse of "4.0" stops at the point, so the text is read again as a real and
        // gives 4; "4.5" is then refused by FitsInt.
        if (ParseWhole(Text(), out))
            return true;
        // Drivers print an integral real as "3.0".
        if (!ParseWhole(Text(), real))
            return false;
        break;
    }
    if (!FitsInt(real))
        return false;
    out = int(real);
    return true;
}

bool CDBValue::ToDouble(double& out) const
{
    switch (GetKind()) {
    case Kind::Null:
        return false;
    case Kind::Integer:
        out = double(Integer());
        return true;
    case Kind::Real:
        out = Real();
        return true;
    case Kind::Text:
        return ParseWhole(Text(), out);
    }
    return false;
}

bool CDBValue::ToText(std::string& out) const
{
    switch (GetKind()) {
    case Kind::Null:
        return false;
    case Kind::Integer:
        out = Print(Integer());
        return true;
    case Kind::Real:
        out = Print(Real());
        return true;
    case Kind::Text:
        out = Text();
        return true;
    }
    return false;
}

std::string Describe(const CDBValue& value)
{
    std::string text;
    if (!value.ToText(text))
        return "NULL";
    return value.GetKind() == CDBValue::Kind::Text ? "'" + text + "'" : text;
}
