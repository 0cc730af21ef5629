#pragma once

#include "airfoils/MioRecordset.h"

// The table of named values [Variabili]: [Nome] and [Valore]. The row
// "VersioneDB" holds the library's format version.
class CTableVariabili : public CMioRecordset {
public:
    using CMioRecordset::CMioRecordset;

    // The value of the first row of that name; false, the value empty, when
    // there is none or it cannot be read.
    bool GetValue(const CString& name, CString& value);
};
