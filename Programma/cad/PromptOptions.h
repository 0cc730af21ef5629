#pragma once

#include "platform/CString.h"

#include <vector>

// One option of a prompt: its label and the keys that answer it.
struct CPromptOption {
    CString label;
    CString keys;
};

// The options a prompt line lists between '[' and the following ']',
// separated by '/': at most ten; the keys of each are its upper-case
// letters in order ("ON/OFF/Aspect" gives ON, OFF and A). None without
// brackets.
std::vector<CPromptOption> PromptOptionsOf(const CString& line);
