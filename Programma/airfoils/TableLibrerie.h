#pragma once

#include "airfoils/MioRecordset.h"

class ILibraryCombo;

// The table of imported libraries [Librerie]: [Codice], [Nome] and
// [DataImportazione].
class CTableLibrerie : public CMioRecordset {
public:
    using CMioRecordset::CMioRecordset;

    // Adds "the airfoils of the library N.<code>" with its code for each
    // library of code above 0, by code; false when they could not be read.
    bool FillLibraryCombo(ILibraryCombo& combo);
};
