#pragma once

#include "resources/OptionsPage.h"

// "Mouse Cursor and grips" of the CAD options: cursor, pick box, aperture
// and grip sizes, the grips' colours and index labels.
class COpzioniPage2 : public COptionsPage {
public:
    COpzioniPage2();
};
