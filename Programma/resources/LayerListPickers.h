#pragma once

#include "ui/LayerListPickers.h"

#include "platform/CString.h"

class CColorPalette;
class CLineWeightTable;
class CTLXCurves;
class CWnd;

// The pickers a layer manager opened from a drawing's view offers its list:
// the colour picker on the drawing's palette and the line type manager on
// the drawing and the library folder (its OK puts its tables in force), and
// the line-weight manager on the drawing's weights, once they are given.
class CLayerListDialogPickers : public ILayerListPickers {
public:
    CLayerListDialogPickers(CTLXCurves& curves, const CColorPalette& palette, const CString& libraryFolder,
                            CWnd* parent);

    // The table the weight picker offers; without one no weight is picked.
    void SetLineWeights(const CLineWeightTable& weights) { m_weights = &weights; }

    bool PickColor(int current, int& chosen) override;
    bool PickLineType(int& chosen) override;
    bool PickLineWeight(int current, int& chosen) override;
    CBitmap DrawLineTypeSample(int index) override;
    CBitmap DrawLineWeightSample(int weight) override;

private:
    CTLXCurves& m_curves;
    const CColorPalette& m_palette;
    CString m_folder;
    CWnd* m_parent;
    const CLineWeightTable* m_weights = nullptr;
};
