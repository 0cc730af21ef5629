#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The formatted-text blocks of rich texts in drawings are RTF, as the
// rich-text editor writes it. A block reads into an RtfDocument: paragraphs
// with their alignment, and runs with font face, size (half points), bold,
// italic, underline and colour; tabs and line breaks are kept. Pictures,
// objects, headers and other destinations are skipped. A block cut short ends
// where it stops; groups nested deeper than kMostRtfGroupDepth are read as
// text of the group around them. The document writes back as RTF and as the
// HTML subset of Qt's rich-text documents.
constexpr int kMostRtfGroupDepth = 256;

enum class RtfAlign { Left, Centre, Right, Justify };

struct RtfCharFormat
{
    std::string face;  // UTF-8; empty: none named
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasColor = false;
    uint32_t color = 0;  // 0xBBGGRR
    bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun
{
    RtfCharFormat format;
    std::string text;  // UTF-8, never empty; "\n" a line break, "\t" a tab
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph
{
    RtfAlign align = RtfAlign::Left;
    std::vector<RtfRun> runs;  // adjacent runs differ in format
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument
{
    std::vector<RtfParagraph> paragraphs{1};  // at least one
    // The block held pictures or objects that the document does not carry.
    bool droppedObjects = false;
    bool operator==(const RtfDocument&) const = default;
};

// What kept a block from reading whole; the document still holds what was read.
enum class RtfFault { None, NotRtf, CutShort, TooDeep, BinaryPastEnd };

RtfFault ReadRtf(std::string_view rtf, RtfDocument& document);
// The user's words for a fault.
const char* RtfFaultText(RtfFault fault);
// RTF with a font table and a colour table; every paragraph ends with \par.
// Backslash and braces are escaped, other characters outside printable ASCII
// written as \'xx (Windows-1252) or \uN.
std::string WriteRtf(const RtfDocument& document);
std::string RtfDocumentToHtml(const RtfDocument& document);

// False (html empty) when the bytes do not begin as RTF ("{\rtf").
bool ConvertRtfToHtml(std::string_view rtf, std::string& html);
