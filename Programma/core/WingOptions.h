#pragma once

// The wing options (section "OpzioniWing" of the program INI); only the
// tolerances are kept here so far.
class CWingOptions {
public:
    CWingOptions() = default;

    // Direct reads and writes of the program INI (ProgramIniPath()).
    void Load();
    bool Save() const;

    double m_TollMM = 0.02;     // "TollMM", never below kMinTollMM
    double m_TollInch = 0.001;  // "TollInch"

    static constexpr double kMinTollMM = 0.01;
};
