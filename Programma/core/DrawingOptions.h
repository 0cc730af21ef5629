#pragma once

// The drawing options (section "Options" of the program INI); the fields are
// named after their keys. Only the keys the engine reads are kept here so far.
class CDrawingOptions {
public:
    CDrawingOptions() = default;

    // Direct reads and writes of the program INI (ProgramIniPath()).
    void Load();
    bool Save() const;

    double m_TollUnits = 0.02;  // "TollUnits", in drawing units
    int m_MaxNumUndo = 50;      // undo depth of new drawings
    int m_CAD_BACKUP = 0;       // crash-recovery copies of CAD drawings
    int m_SecondsBetweenBackupsCad = 120;
    int m_CAM_BACKUP = 1;
    int m_SecondsBetweenBackupsCam = 120;
    int m_ZIPPA_CAD_FILE = 0;   // save CAD drawings compressed
    int m_ZIPPA_CAM_FILE = 0;
    // Margin of a print area that follows the whole drawing, as a fraction
    // of (width + height / 2).
    double m_IncrementoPercZonaStampaTutto = 0.002;
};
