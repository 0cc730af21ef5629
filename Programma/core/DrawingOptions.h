#pragma once

// The drawing options (section "Options" of the program INI); only the
// drawing tolerance is kept here so far.
class CDrawingOptions {
public:
    CDrawingOptions() = default;

    // Direct reads and writes of the program INI (ProgramIniPath()).
    void Load();
    bool Save() const;

    double m_TollUnits = 0.02;  // "TollUnits", in drawing units
};
