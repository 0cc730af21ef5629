#pragma once

#include "platform/CString.h"

// The user-interface languages by code: 0 Italian, 1 English, 2 German,
// 3 French, 4 Spanish, 5 Portuguese. The language file holds the texts that
// replace the English ones (English has none).
struct LanguageRow {
    int code;
    const char* name;          // as the language dialog and menu show it
    unsigned commandId;        // the menu command that switches to it
    const char* contextHelp;   // context-help folder, under the install folder
    const char* topicList;     // its topic list
    const char* dateFormat;
    const char* suffix;        // "_it" ...; empty for English
    const char* languageFile;  // nullptr for English
    const char* manual;        // the local manual; nullptr: the online one
};

constexpr int kEnglish = 1;
constexpr int kLanguageCount = 6;

// The row of a code; null for a code outside 0..5.
const LanguageRow* FindLanguage(int code);
// The row of a language command; null for another id.
const LanguageRow* FindLanguageCommand(unsigned commandId);

// The help topic ("::/" and the page) of a dialog template or similar
// resource; empty when the resource has none.
CString HelpTopicOf(unsigned resourceId);
