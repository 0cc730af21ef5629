#pragma once

#include "platform/CString.h"

// The system clipboard's text, for pasting typed input.
bool ClipboardHasText();
// Empty when the clipboard holds no text.
CString GetClipboardText();
