#pragma once

#include "platform/CString.h"

// The codes a user types for characters a keyboard lacks, replaced when a
// text is set: "%%d" degree, "%%p" plus-minus, "%%c" diameter (either case),
// "%%%" a percent sign; "%%U" becomes "%%u", which stays and switches
// underlining on and off where the text is drawn.
CString ReplaceTextControlCodes(const CString& text);

// The text without its "%%u" codes.
CString RemoveUnderlineCodes(const CString& text);
bool HasUnderlineCodes(const CString& text);
