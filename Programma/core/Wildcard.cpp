#include "core/Wildcard.h"

#include <cctype>
#include <string_view>

namespace {

char Fold(char c, bool ignoreCase)
{
    return ignoreCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
}

}  // namespace

int MatchWildcard(const char* textPtr, const char* patternPtr, int ignoreCase)
{
    const std::string_view text(textPtr ? textPtr : "");
    const std::string_view pattern(patternPtr ? patternPtr : "");
    if (pattern.find_first_not_of('*') == std::string_view::npos)
        return 1;
    if (text.empty())
        return 0;
    size_t t = 0;
    size_t p = 0;
    size_t starP = std::string_view::npos;  // pattern position after the last '*'
    size_t starT = 0;                       // text position that '*' resumes from
    // Each step advances t or p, or moves starT on: bounded by text x pattern length.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starT = t;
        } else if (p < pattern.size() && Fold(pattern[p], ignoreCase) == Fold(text[t], ignoreCase)) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP;
            t = ++starT;
        } else {
            return 0;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size() ? 1 : 0;
}
