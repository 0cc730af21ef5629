#pragma once

class CColorPalette;
class CSymbolLibrary;
class CTLXCurves;

// The program-wide drawing objects, alive for the whole run: the archive of
// the user's "Symbols" folder, the colour palette, and the snap-marker
// shapes that the views draw.
extern CSymbolLibrary g_SymbolLibrary;
extern CColorPalette g_ColorTable;
extern CTLXCurves g_SharedCurves;
