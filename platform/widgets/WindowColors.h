#pragma once

#include "platform/ColorRef.h"

class CWnd;

// A control's own background and text colours while it is enabled; a
// disabled control keeps the system's disabled look.
void SetWindowColors(CWnd& window, COLORREF background, COLORREF text);
// Back to the style's colours.
void ResetWindowColors(CWnd& window);
