#pragma once

#include "platform/CString.h"

#include <cstddef>

struct StringRow {
    unsigned id;
    const char* text;
};

// The user-interface texts by numeric id. The English table is compiled in
// (StringTableEn.cpp); other subsystems may add rows at start-up.
CString LoadResString(unsigned id);   // empty when unknown
bool HasResString(unsigned id);
// Adds rows (any order); a row replaces an earlier one with the same id. The
// texts must outlive the program (string literals).
void RegisterStrings(const StringRow* rows, size_t n);
// Adds only the rows whose ids the table lacks: a subsystem's own English
// texts, which a loaded translation keeps precedence over.
void RegisterDefaultStrings(const StringRow* rows, size_t n);

// The compiled-in English rows, sorted by id.
const StringRow* EnglishStringRows(size_t& count);
