#pragma once

class CColorPalette;
class CDrawContext;
class CHatchPatternTable;
class CLineTypeTable;
class CLineWeightTable;
class CSymbolLibrary;
class IDrawnEntities;
class CTLXCurves;

// While a drawing or a referenced drawing is painted: its curve set's line
// types, hatch patterns and scales in the context. When the scope ends the
// context has back its own of those and of the symbols, palette, line
// weights and listener of drawn entities, which the painter may set in between.
class CDrawingResourcesScope
{
public:
    CDrawingResourcesScope(CDrawContext& context, const CTLXCurves& curves);
    ~CDrawingResourcesScope();
    CDrawingResourcesScope(const CDrawingResourcesScope&) = delete;
    CDrawingResourcesScope& operator=(const CDrawingResourcesScope&) = delete;

private:
    CDrawContext& m_context;
    CSymbolLibrary* m_symbols;
    CLineTypeTable* m_lineTypes;
    CHatchPatternTable* m_hatches;
    CColorPalette* m_palette;
    CLineWeightTable* m_weights;
    double m_lineTypeScale;
    double m_unitFactor;
    double m_magnification;
    IDrawnEntities* m_drawn;
};
