#pragma once

#include "platform/CString.h"

// A language file replaces English texts of the string table: one text per
// line, "id<TAB>text", UTF-8, with \n, \t and \\ standing for a line break,
// a tab and a backslash. Lines that are empty or begin with '#' are passed
// over.
//
// A missing file leaves English in use (false, no message). Damaged lines
// (no number, no tab, an id out of range, an unknown escape) are passed over
// and reported once for the file, with their count and the first one's line
// number; the good lines are used.
bool LoadLanguageStrings(const CString& path);
