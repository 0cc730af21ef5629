#pragma once

#include "core/DrawingOptions.h"
#include "core/WingOptions.h"

// The program's option records: the start-up reads them from the program
// INI; only the user-interface thread touches them.
extern CDrawingOptions g_DrawingOptions;
extern CWingOptions g_WingOptions;
