#pragma once

#include "platform/CString.h"

#include <optional>
#include <vector>

// The longest line the program's own text files (command lists, aliases,
// scripts) may hold; longer ones are not read.
constexpr int kMaxTextLineLength = 64 * 1024;

// The lines of a Windows-1252 text file as UTF-8, each without its LF or
// CR LF end. A line longer than kMaxTextLineLength bytes or holding a NUL
// byte is given as nullopt. Throws CFileException as ReadTextFileLines does.
std::vector<std::optional<CString>> ReadWindowsTextLines(const char* path);

// Nothing but blanks, tabs, CR and LF: a line that readers pass over silently.
bool IsBlankLine(const CString& line);
