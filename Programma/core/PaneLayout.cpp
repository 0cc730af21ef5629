#include "core/PaneLayout.h"

#include <array>
#include <charconv>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

bool IsHiddenIndex(int value) { return value >= -1 && value <= 1; }

bool IsPaneSize(int value) { return value >= 0 && value <= kMaxPaneSize; }

}  // namespace

std::optional<CPaneLayout> ParsePaneLayout(std::string_view text)
{
    std::array<int, 4> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string_view rest = SkipBlanks(text);
        if (i > 0 && rest.size() == text.size())
            return std::nullopt;  // numbers run together
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), values[i]);
        if (error != std::errc())
            return std::nullopt;
        text = rest.substr(size_t(end - rest.data()));
    }
    if (!SkipBlanks(text).empty())
        return std::nullopt;
    const CPaneLayout layout{values[0], values[1], values[2], values[3]};
    if (!IsHiddenIndex(layout.hiddenColumn) || !IsHiddenIndex(layout.hiddenRow) || !IsPaneSize(layout.size0) ||
        !IsPaneSize(layout.size1))
        return std::nullopt;
    return layout;
}

CString FormatPaneLayout(const CPaneLayout& layout)
{
    std::array<char, 64> buffer{};
    char* at = buffer.data();
    char* const end = buffer.data() + buffer.size();
    for (const int value : {layout.hiddenColumn, layout.size0, layout.hiddenRow, layout.size1}) {
        if (at != buffer.data())
            *at++ = ' ';
        at = std::to_chars(at, end, value).ptr;
    }
    return CString(std::string(buffer.data(), at));
}
