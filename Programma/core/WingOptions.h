#pragma once

// The wing options (section "OpzioniWing" of the program INI); the
// tolerances, the 3D preview resolution and the web area of lightening
// holes are kept here so far.
class CWingOptions {
public:
    CWingOptions() = default;

    // Direct reads and writes of the program INI (ProgramIniPath()).
    void Load();
    bool Save() const;

    double m_TollMM = 0.02;     // "TollMM", never below kMinTollMM
    double m_TollInch = 0.001;  // "TollInch"
    // "RisoluzionePreview3D": 1 low, 2 normal, 3 high; other values read as normal.
    int m_RisoluzionePreview3D = 2;
    // Chord errors of the 3D preview's outlines and of their holes, mm
    // ("TollMMTessellazione", "TollMMTessellazioneIsole").
    double m_TollMMTessellazione = 0.05;
    double m_TollMMTessellazioneIsole = 0.1;
    // Hole regions of a shape get their webs once their area passes this, mm²
    // ("AreaMinimaAlleggPerApplicareSparMMQ").
    double m_AreaMinimaAlleggPerApplicareSparMMQ = 50.0;

    static constexpr double kMinTollMM = 0.01;
};
