/*
 * Breaks a text at its line ends, then each of those lines between words by measured width, and
 * draws the result line by line. Measuring uses the font selected in the DC, so the caller selects
 * it before wrapping or drawing.
 */
#include "ui/LabelText.h"

#include "platform/gui/CDC.h"

#include <algorithm>
#include <string>

namespace {

// Each word carries its leading blank, so joining words restores the spacing: "ab cd" is read as
// "ab" and " cd". If the two do not fit together, the lines are "ab" and "cd".
void WrapLine(CDC& dc, std::string_view line, int width, std::vector<CString>& lines)
{
    std::string current;
    size_t at = 0;
    while (at < line.size()) {
        const size_t wordEnd = std::min(line.find(' ', at + 1), line.size());
        const std::string_view word = line.substr(at, wordEnd - at);
        const std::string tried = current + std::string(word);
        // An empty current takes the word whatever its width; without that test a word that is too
        // wide would put an empty line before itself.
        if (!current.empty() && dc.GetTextExtent(tried.c_str(), int(tried.size())).cx > width) {
            lines.emplace_back(current);
            current = std::string(word.substr(word.find_first_not_of(' ') == std::string_view::npos
                                                  ? word.size()
                                                  : word.find_first_not_of(' ')));
        } else {
            current = tried;
        }
        at = wordEnd;
    }
    // Runs for an empty line too, which keeps blank lines in the label.
    lines.emplace_back(current);
}

}  // namespace

std::vector<CString> WrapLabelText(CDC& dc, const CString& text, int width)
{
    std::vector<CString> lines;
    std::string_view rest = text.view();
    while (true) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        WrapLine(dc, line, width, lines);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return lines;
}

void DrawLabelText(CDC& dc, const CString& text, const CRect& rect, LabelAlign align)
{
    TEXTMETRIC metrics;
    dc.GetTextMetrics(metrics);
    const int lineHeight = std::max(1, int(metrics.tmHeight + metrics.tmExternalLeading));
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    int y = rect.top;
    for (const CString& line : WrapLabelText(dc, text, rect.Width())) {
        if (y >= rect.bottom)
            break;
        const int width = dc.GetTextExtent(line.c_str(), line.GetLength()).cx;
        const int x = align == LabelAlign::centre  ? rect.left + (rect.Width() - width) / 2
                      : align == LabelAlign::right ? rect.right - width
                                                   : rect.left;
        dc.TextOut(x, y, line.c_str(), line.GetLength());
        y += lineHeight;
    }
    dc.RestoreDC(saved);
}
