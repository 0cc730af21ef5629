#pragma once

#include "resources/OptionsPage.h"

// "Import" of the CAM options: whether regions and polylines taken from a
// CAD drawing become arcs.
class COpzioniCamPage5 : public COptionsPage {
public:
    COpzioniCamPage5();
};
