#pragma once

#include "platform/gui/CBitmap.h"

class CDC;
class CDrawContext;
class CPatternPath;
class CSymbol;

// Every routine scales the symbol so that the larger of its extents' width
// and height fits the size, and draws nothing when that extent is no length
// (kLengthTolMm).

// The symbol's origin at a device point, turned by the angle (radians),
// through the context (its own view is put back afterwards).
void DrawSymbolInContext(CDrawContext& context, const CSymbol& symbol, double deviceX, double deviceY,
                         double size, double angle);
// The same on a bare device context, with the red base-point cross when asked.
void DrawSymbolPreview(CDC& dc, const CSymbol& symbol, int x, int y, double size, double angle,
                       bool withCross);
// A white bitmap with the symbol about its centre: the extents widened to
// hold the origin, the largest distance from the origin fitting half the
// width less the margin; then the red base-point cross.
CBitmap CreateSymbolPreview(const CSymbol& symbol, int width, int height, int margin);
// The symbol's curves appended to a path at (x, y), at the size, turned.
void AppendSymbolToPatternPath(const CSymbol& symbol, CPatternPath& path, double x, double y,
                               double size, double angle);
