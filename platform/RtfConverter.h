#pragma once

#include <string>
#include <string_view>

// The formatted-text blocks of rich texts in drawings are RTF, as the
// rich-text editor writes it. This turns one into the HTML subset of Qt's
// rich-text documents: paragraphs with their alignment, and runs with font
// face, size (points), bold, italic, underline and colour; tabs and line
// breaks are kept. Pictures, objects, headers and other destinations are
// skipped. A block cut short ends where it stops; groups nested deeper than
// kMostRtfGroupDepth are read as text of the group around them.
constexpr int kMostRtfGroupDepth = 256;

// False (html empty) when the bytes do not begin as RTF ("{\rtf").
bool ConvertRtfToHtml(std::string_view rtf, std::string& html);
