#include "ui/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string_view NumberStart(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

}  // namespace

double ReadLeadingDouble(std::string_view text)
{
    text = NumberStart(text);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0;
}

long ReadLeadingLong(std::string_view text)
{
    text = NumberStart(text);
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

CString FormatFixed(double value, int decimals)
{
    // DBL_MAX has 309 digits before the point.
    char text[340];
    const double shown = std::isfinite(value) ? value : 0;
    const auto result = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed,
                                      std::clamp(decimals, 0, kMaxFieldDecimals));
    return CString(text, int(result.ptr - text));
}

CString FormatLong(long value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return CString(text, int(result.ptr - text));
}
