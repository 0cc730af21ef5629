#include "drawing/entities/TextControlCodes.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct ControlCode
{
    const char* code;
    const char* replacement;  // UTF-8
};

// In this order: "%%%" before the underline codes would turn "%%%u" into
// "%u" rather than an underline switch after a percent sign.
constexpr std::array<ControlCode, 8> kCodes = {{
    {"%%d", "\u00B0"},
    {"%%D", "\u00B0"},
    {"%%p", "\u00B1"},
    {"%%P", "\u00B1"},
    {"%%c", "\u00F8"},
    {"%%C", "\u00F8"},
    {"%%%", "%"},
    {"%%U", "%%u"},
}};

}  // namespace

CString ReplaceTextControlCodes(const CString& text)
{
    // Every code begins with "%%".
    if (text.view().find("%%") == std::string_view::npos)
        return text;
    CString result = text;
    for (const ControlCode& code : kCodes)
        result.Replace(code.code, code.replacement);
    return result;
}

CString RemoveUnderlineCodes(const CString& text)
{
    CString result = text;
    result.Replace("%%u", "");
    return result;
}

bool HasUnderlineCodes(const CString& text)
{
    return text.Find("%%u") >= 0;
}
