/*
 * Defines the two global option records shared by the program.
 */
#include "core/ProgramOptions.h"

CDrawingOptions g_DrawingOptions;
CWingOptions g_WingOptions;
