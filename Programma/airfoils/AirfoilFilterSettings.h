#pragma once

#include "platform/CString.h"

// What the filter dialog chooses airfoils by. A value of -1 leaves its
// criterion out; each range is the value plus or minus its tolerance, in
// percent of the chord.
struct CAirfoilFilterSettings {
    enum NameMatch { BeginsWith = 0, Includes = 1 };

    int m_TipoNome = BeginsWith;
    CString m_Testo;          // empty: any name
    // 0 every airfoil, 1 those the user added, 2 the base library, k + 2 the
    // imported library of code k.
    int m_Libreria = 0;
    double m_MaxWidth = -1.0;
    double m_MaxWidthPM = 0.1;
    double m_MaxWidthCorda = -1.0;
    double m_MaxWidthCordaPM = 0.1;
    double m_MaxCamber = -1.0;
    double m_MaxCamberPM = 0.1;
    double m_MaxCamberCorda = -1.0;
    double m_MaxCamberCordaPM = 0.1;
};
