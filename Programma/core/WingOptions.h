#pragma once

class CIniFile;

// The wing options (section "OpzioniWing" of the program INI): smallest
// panel sizes, airfoil point counts, spar-web reductions, smallest cut-out
// areas, the building-tab height, tolerances and the 3D preview resolution.
class CWingOptions {
public:
    CWingOptions() { SetDefaults(); }

    void SetDefaults();
    // Direct reads and writes of the program INI (ProgramIniPath()). Load
    // keeps the current value of a missing key, and of a damaged one (a
    // size below 0 or not a number, a point count below 2 or above
    // kMaxPointCount), then corrects the tolerances and point counts.
    void Load();
    bool Save() const;
    void LoadFrom(CIniFile& ini);
    bool SaveTo(CIniFile& ini) const;

    // Points of each guide curve of the wing strips: 25, 50 or 100.
    int GetPreviewResolution() const;
    // The chord errors scaled by the resolution (low doubles, high halves).
    double GetTessellationTolerance() const;
    double GetIslandTessellationTolerance() const;

    double m_PannelloMinimalLengthMM;
    double m_PannelloMinimalChordMM;
    int m_RisoluzionePreview3D;  // 1 low, 2 normal, 3 high
    int m_NumPuntiProfilo;       // even
    int m_NumPuntiInterpAngled;  // even
    double m_SparWebThicknessLessMM;
    double m_SparWebWidthLessMM;
    double m_SparWebWidthMinMM;
    double m_HalfRibShorteningMM;
    double m_AreaMinimaDopoClipMMQ;
    double m_AreaMinimaAlleggAutoMMQ;
    double m_AreaMinimaSingoloAlleggAutoMMQ;
    // Hole regions of a shape get their webs once their area passes this.
    double m_AreaMinimaAlleggPerApplicareSparMMQ;
    double m_AltezzaPropostaBTEasysnapMM;
    double m_TollMM;             // never below kMinTollMM after Load
    double m_TollInch;           // never below kMinTollInch after Load
    double m_TollMMTessellazione;
    double m_TollMMTessellazioneIsole;

    // Counts beyond it are damage and read as the current value.
    static constexpr int kMaxPointCount = 20000;

    static constexpr double kMinTollMM = 0.01;
    static constexpr double kMinTollInch = 0.0005;
};
