#pragma once

#include "ui/ComboBoxSuper.h"

class CColorPalette;
class CTLXLayers;
class ILayerComboView;

// The layer picker of the CAD window's Format bar: each row shows a layer's
// state strip and name; a click on a cell of the shown row's strip toggles
// that state (or picks the colour, or makes the layer current) without
// opening the list.
class CComboBoxLayer : public CComboBoxSuper {
public:
    static constexpr COLORREF kStripMask = 0x800000;
    static constexpr unsigned kLayerManagerText = 63278;

    // The view sets itself each time it refills the combo.
    void SetView(ILayerComboView* view) { m_view = view; }
    ILayerComboView* GetView() const { return m_view; }
    // Selects the row of the current layer of the view's drawing; without a
    // view or such a row the selection stays.
    void SelectCurrentLayer();

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    void ToggleState(int cell, int layerIndex);

    ILayerComboView* m_view = nullptr;
};

// The layer picker of the CAM window's Format bar; it calls the CAM view.
class CComboBoxLayerCam : public CComboBoxLayer {};

// Fills a layer combo: a 160 x 20 state strip and a row "  " + name (value:
// the layer index) for every named layer, a last row "  Layer manager...."
// of value -1, then the current layer's row selected.
void FillLayerCombo(CComboBoxLayer& combo, const CTLXLayers& layers, const CColorPalette& palette);
