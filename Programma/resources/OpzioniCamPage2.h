#pragma once

#include "resources/OptionsPage.h"

// "Mouse Cursor and grips" of the CAM options: cursor, pick box, aperture
// and marker sizes and the toolpath markers' colours, with Reset.
class COpzioniCamPage2 : public COptionsPage {
public:
    COpzioniCamPage2();

    // The Reset button: the markers' size and colours as they first were; the cursor, pick
    // box and aperture stay.
    void ResetToFirstValues();

protected:
    bool OnInitDialog() override;
};
