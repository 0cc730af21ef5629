#pragma once

class CColorPalette;
class CTLXLayer;
class CTLXLayers;

// What a layer combo of the Format bar asks of the CAD or CAM view that
// fills it.
class ILayerComboView {
public:
    // The layer table and the colour palette of the view's drawing.
    virtual CTLXLayers& GetComboLayers() = 0;
    virtual const CColorPalette& GetComboPalette() = 0;
    // Refills the layer combo from the layer table (FillLayerCombo).
    virtual void FillLayerCombo() = 0;
    // The view's layer colour picker; then the line-colour combo and the
    // Format bar follow the new state.
    virtual void EditLayerColor(CTLXLayer& layer) = 0;
    // Deselects the entities that may no longer stay selected.
    virtual void ApplySelectionFilter() = 0;
    virtual void SetDrawingModified() = 0;
    virtual void RedrawView() = 0;

protected:
    ~ILayerComboView() = default;
};
