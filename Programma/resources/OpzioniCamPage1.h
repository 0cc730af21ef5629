#pragma once

#include "resources/OptionsPage.h"

class CColorPalette;

// "View" of the CAM options: window and command-line colours, the material
// block's palette colour and transparency, the command line's font, the
// display toggles, point size and the least region area.
class COpzioniCamPage1 : public COptionsPage {
public:
    // The palette is the view's drawing's (may be null: the block shows black).
    explicit COpzioniCamPage1(const CColorPalette* palette);

protected:
    void FillExtras() override;

private:
    CComboBox* m_transparency = nullptr;
};
