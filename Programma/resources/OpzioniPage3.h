#pragma once

#include "resources/OptionsPage.h"

// "Snaps" of the CAD and CAM options (the same page on each sheet's form):
// the snap markers' sizes and colours and the snap candidates' lifetimes.
class COpzioniPage3 : public COptionsPage {
public:
    // The CAD form unless the CAM one is asked for.
    explicit COpzioniPage3(bool camForm = false);
};
