#pragma once

class CDrawContext;
class CHatchLine;
class CHatchPattern;
class CHatchSymbol;
class CRegionData;
class CTLXCurve;

// Symbols of a region's hatch, each rendered once into a tile and stamped
// at its places near the region (the caller clips to the region). Places
// stay anchored to the origin of their family or grid, as the hatch lines
// do. Neither draws more than kMostHatchSymbols stamps: denser spacings are
// widened.
constexpr long kMostHatchSymbols = 200000;

// The symbols of the family's line type, along the family's lines.
void DrawHatchLineSymbols(CDrawContext& context, const CTLXCurve& entity, const CRegionData& region,
                          const CHatchPattern& pattern, const CHatchLine& line);
// One grid of symbols in rows, the rows shifted by their skew.
void DrawHatchSymbolGrid(CDrawContext& context, const CTLXCurve& entity, const CRegionData& region,
                         const CHatchPattern& pattern, const CHatchSymbol& grid);
