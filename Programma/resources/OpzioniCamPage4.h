#pragma once

#include "resources/OptionsPage.h"

// "More....." of the CAM options: undo depth, compression, crash-recovery
// backups, the right button's choice and vector output for printing.
class COpzioniCamPage4 : public COptionsPage {
public:
    COpzioniCamPage4();

    static constexpr int kLeastBackupSeconds = 10;
};
