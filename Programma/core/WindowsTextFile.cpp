/*
 * Turns the raw Windows-1252 lines into UTF-8 with one entry for each raw line, so an entry's
 * index still gives the line's place.
 */
#include "core/WindowsTextFile.h"

#include "core/FileUtils.h"
#include "platform/TextCodec.h"

std::vector<std::optional<CString>> ReadWindowsTextLines(const char* path)
{
    std::vector<CString> raw = ReadTextFileLines(path);
    std::vector<std::optional<CString>> lines;
    lines.reserve(raw.size());
    for (const CString& line : raw) {
        // The limit counts bytes before conversion, which can lengthen a line.
        if (line.GetLength() > kMaxTextLineLength || line.view().find('\0') != std::string_view::npos)
            lines.emplace_back();
        else
            lines.emplace_back(Cp1252ToUtf8(line.view()));
    }
    return lines;
}

bool IsBlankLine(const CString& line)
{
    return line.view().find_first_not_of(" \t\r\n") == std::string_view::npos;
}
