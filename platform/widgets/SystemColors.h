#pragma once

#include "platform/ColorRef.h"

// The desktop's colours of window parts, from the application's style.
enum SystemColor : int {
    COLOR_WINDOW = 5,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
};

// Black for a part the table does not know.
COLORREF GetSysColor(int part);
