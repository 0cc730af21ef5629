#pragma once

#include "platform/CString.h"
#include "platform/gui/CRect.h"

#include <vector>

class CWnd;

// Lays a drop-down list of the texts over a rectangle of the screen (a list
// cell), open, the current text chosen, and waits modally: true with the
// text picked, false (text unchanged) when the list closes without a pick.
bool PickFromDropDown(CWnd* owner, const CRect& screenRect, const std::vector<CString>& texts, CString& text);
