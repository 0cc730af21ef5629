#pragma once

#include "ui/LayerListPickers.h"

#include "platform/CString.h"

class CColorPalette;
class CTLXCurves;
class CWnd;

// The pickers a layer manager opened from a drawing's view offers its list:
// the colour picker on the drawing's palette and the line type manager on
// the drawing and the library folder (its OK puts its tables in force).
// Line weights are chosen in the list's own weight column.
class CLayerListDialogPickers : public ILayerListPickers {
public:
    CLayerListDialogPickers(CTLXCurves& curves, const CColorPalette& palette, const CString& libraryFolder,
                            CWnd* parent);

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
};
