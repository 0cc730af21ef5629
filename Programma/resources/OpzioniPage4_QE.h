#pragma once

#include "resources/OptionsPage.h"

class CTLXCurves;

// "More....." of the CAD options: the right button's choice, the drawing's
// global line pattern length, text reversal on mirroring and vector output
// for printing.
class COpzioniPage4_QE : public COptionsPage {
public:
    // The line pattern length is the drawing's (none: the edit stays empty).
    explicit COpzioniPage4_QE(CTLXCurves* drawing);

    // The least global line pattern length.
    static constexpr double kLeastPatternLength = 0.01;
};
