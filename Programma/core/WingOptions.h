#pragma once

// The wing options (section "OpzioniWing" of the program INI): tolerances,
// the 3D preview resolution, the sizes the wing editors accept and the
// smallest areas the rib cutters keep.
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
    // Points per airfoil side of the rib sections ("NumPuntiProfilo").
    int m_NumPuntiProfilo = 250;
    // The smallest panel length and chord a planform edit accepts, mm
    // ("PannelloMinimalLengthMM", "PannelloMinimalChordMM").
    double m_PannelloMinimalLengthMM = 10.0;
    double m_PannelloMinimalChordMM = 10.0;
    // Leg height of the building tabs' easy-snap window ("AltezzaPropostaBTEasysnapMM").
    double m_AltezzaPropostaBTEasysnapMM = 8.0;
    // Points along an angled rib ("NumPuntiInterpAngled").
    int m_NumPuntiInterpAngled = 200;
    // Rib pieces smaller than this after a cut are dropped, mm² ("AreaMinimaDopoClipMMQ").
    double m_AreaMinimaDopoClipMMQ = 25.0;
    // The smallest automatic hole area, in all and per hole, mm²
    // ("AreaMinimaAlleggAutoMMQ", "AreaMinimaSingoloAlleggAutoMMQ").
    double m_AreaMinimaAlleggAutoMMQ = 25.0;
    double m_AreaMinimaSingoloAlleggAutoMMQ = 10.0;

    // Points per curve of the 3D strips: 25 low, 50 normal, 100 otherwise.
    int GetPreviewResolution() const;

    // Counts beyond it are damage and read as the default.
    static constexpr int kMaxPointCount = 20000;

    static constexpr double kMinTollMM = 0.01;
};
