#pragma once

#include "resources/OptionsPage.h"

// "View" of the CAD options: window and command-line colours, the command
// line's font, highlight, reference lines, tooltips, point and text sizes.
class COpzioniPage1 : public COptionsPage {
public:
    COpzioniPage1();
};
