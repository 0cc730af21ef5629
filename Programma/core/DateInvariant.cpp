#include "core/DateInvariant.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days(year(1899) / December / 30);

const std::array<const char*, 12> kMonths = {"january", "february", "march",     "april",   "may",      "june",
                                             "july",    "august",   "september", "october", "november", "december"};

bool IsNumber(const std::string& token) { return !token.empty() && std::isdigit(static_cast<unsigned char>(token[0])); }

// The text split into numbers and words; separators are dropped. Nothing for
// a text with any other character.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string current;
    const auto flush = [&] {
        if (!current.empty())
            tokens.push_back(std::exchange(current, std::string()));
    };
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            if (!current.empty() && (std::isdigit(u) != 0) != IsNumber(current))
                flush();
            current += static_cast<char>(std::tolower(u));
        } else if (std::string_view("/-., ").find(c) != std::string_view::npos) {
            flush();
        } else {
            return {};
        }
    }
    flush();
    return tokens;
}

std::optional<int> Number(const std::string& token)
{
    if (!IsNumber(token) || token.size() > 4)
        return std::nullopt;
    return std::stoi(token);
}

std::optional<int> MonthNumber(const std::string& word)
{
    for (size_t i = 0; i < kMonths.size(); ++i) {
        const std::string name = kMonths[i];
        if (word == name || (word.size() == 3 && name.compare(0, 3, word) == 0))
            return int(i) + 1;
    }
    return std::nullopt;
}

int FullYear(int value, size_t digits)
{
    if (digits > 2)
        return value;
    return value < 30 ? 2000 + value : 1900 + value;
}

CDateValue MakeDate(int y, int m, int d)
{
    const year_month_day date{year(y), month(unsigned(m)), day(unsigned(d))};
    if (y < 100 || y > 9999 || !date.ok())
        return CDateValue{};
    return CDateValue{double((sys_days(date) - kEpoch).count()), true};
}

}  // namespace

CDateValue ParseDateInvariant(const char* text)
{
    const std::vector<std::string> t = Tokens(text ? text : "");
    if (t.size() != 3)
        return CDateValue{};
    if (IsNumber(t[0]) && IsNumber(t[1]) && IsNumber(t[2])) {
        const auto a = Number(t[0]);
        const auto b = Number(t[1]);
        const auto c = Number(t[2]);
        if (!a || !b || !c)
            return CDateValue{};
        if (t[0].size() == 4)
            return MakeDate(*a, *b, *c);
        return MakeDate(FullYear(*c, t[2].size()), *a, *b);
    }
    if (!IsNumber(t[0]) && IsNumber(t[1]) && IsNumber(t[2])) {
        const auto m = MonthNumber(t[0]);
        const auto d = Number(t[1]);
        const auto y = Number(t[2]);
        return m && d && y ? MakeDate(FullYear(*y, t[2].size()), *m, *d) : CDateValue{};
    }
    if (IsNumber(t[0]) && !IsNumber(t[1]) && IsNumber(t[2])) {
        const auto d = Number(t[0]);
        const auto m = MonthNumber(t[1]);
        const auto y = Number(t[2]);
        return m && d && y ? MakeDate(FullYear(*y, t[2].size()), *m, *d) : CDateValue{};
    }
    return CDateValue{};
}

CString FormatDateInvariant(const CDateValue& date)
{
    if (!date.valid || !std::isfinite(date.days))
        return CString();
    const year_month_day ymd{kEpoch + days(static_cast<long>(std::floor(date.days)))};
    return CString::Formatted("%u/%u/%d", unsigned(ymd.month()), unsigned(ymd.day()), int(ymd.year()));
}
