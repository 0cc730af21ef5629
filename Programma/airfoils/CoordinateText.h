#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>
#include <vector>

// The text of an airfoil coordinate file: its lines (CR LF, LF and CR ends
// alike) and the rules that tell coordinate lines and title lines apart.
// Numbers are read and written without regard to the process locale.
class CCoordinateText {
public:
    explicit CCoordinateText(std::string text);

    int GetCount() const { return static_cast<int>(m_lines.size()); }
    std::string_view GetLine(int index) const { return m_lines[index]; }

    // Two finite numbers split by blanks, a tab, a comma or a semicolon; what
    // follows them after a separator is ignored unless it starts with a number.
    static bool ParseCoordinateLine(std::string_view line, double& x, double& y);
    // Holds a character other than digits, '.', tab, blank and line ends.
    static bool IsTitleLine(std::string_view line);
    // "%<width>.<decimals>f" in the C locale.
    static std::string FormatFixed(double value, int width, int decimals);
    // UTF-8 as it stands, anything else read as Windows-1252.
    static CString ToUtf8(std::string_view bytes);
    // The first count characters of UTF-8 text, never a character cut in two.
    static CString FirstChars(const CString& text, int count);
    // The file name without folder and extension, cut to maxChars characters.
    static CString NameFromPath(const char* path, int maxChars);

private:
    std::string m_text;
    std::vector<std::string_view> m_lines;
};
