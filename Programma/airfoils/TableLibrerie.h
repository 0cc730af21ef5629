#pragma once

#include "airfoils/MioRecordset.h"

#include <vector>

class ILibraryCombo;

// The table of imported libraries [Librerie]: [Codice], [Nome] and
// [DataImportazione].
class CTableLibrerie : public CMioRecordset {
public:
    using CMioRecordset::CMioRecordset;

    // Adds "the airfoils of the library N.<code>" with its code for each
    // library of code above 0, by code; false when they could not be read.
    bool FillLibraryCombo(ILibraryCombo& combo);
    // The codes above 0, in the order the combo lists them; false when they
    // could not be read.
    bool ReadCodes(std::vector<int>& codes);

    // The library codes of the combo's three fixed entries after "all
    // airfoils": the user's own airfoils, then the base library.
    static constexpr int kUserAirfoilsCode = -1;
    static constexpr int kBaseLibraryCode = 0;
    static constexpr int kFixedEntries = 3;
};
