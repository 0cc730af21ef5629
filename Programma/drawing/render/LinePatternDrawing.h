#pragma once

#include <cstdint>

class CDrawContext;
class CLineType;
class CPatternPath;
class CTLXCurve;
struct GK_CURVE;

// Draws the entity through its pattern path, built on first need (and again
// when the pattern scale changed) from its geometry dashed by the line type
// and the line type's symbols placed along it. False when the pattern cannot
// be built (a symbol entry without its symbol, a pattern too dense for the
// entity): the caller then draws the entity plainly.
bool DrawWithLinePattern(CDrawContext& context, const CTLXCurve& entity, const CLineType& lineType);

// A polyline record added to a path span by span, dashed by the line type
// when it has a pattern (the phase running on across the spans), plainly
// otherwise.
void AddDashedRecord(CPatternPath& path, const GK_CURVE* record, const CLineType* lineType, double scale,
                     int16_t color);
