#pragma once

#include <cstdint>

class CDxfDrawing;
class CPatternPath;
class CTextStyle;

// A drawn pattern path as DXF entities of the current block: lines, arcs
// (counter-clockwise, as DXF has them) and circles at their absolute
// places, characters as one-letter TEXTs of the style (none without one).
// Segments without a colour of their own take the colour in force: the
// given one, or that of the last colour change; a colour change with a
// weight sets the line weight (and its thickness in millimetres) of what
// follows. Fill seeds are not written.
void WritePatternPathToDxf(const CPatternPath& path, CDxfDrawing& dxf, int16_t defaultColor,
                           const CTextStyle* style);
