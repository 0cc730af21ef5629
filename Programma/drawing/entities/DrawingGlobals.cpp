/*
 * Defines the program-wide drawing objects, which are constructed in the order written here.
 */
#include "drawing/entities/DrawingGlobals.h"

#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"

CSymbolLibrary g_SymbolLibrary;
CColorPalette g_ColorTable;
CTLXCurves g_SharedCurves;
