#pragma once

#include <cstdint>

// The drawing options (section "Options" of the program INI); the fields are
// named after their keys. Only the keys read so far are kept here. Sizes are
// screen pixels, colours 0x00BBGGRR.
class CDrawingOptions {
public:
    CDrawingOptions() = default;

    // Direct reads and writes of the program INI (ProgramIniPath()).
    void Load();
    bool Save() const;

    int m_GripSizePixel = 4;             // half side of CAD grips
    int m_DimPunto = 3;                  // half size of a point's cross
    double m_TollUnits = 0.02;           // "TollUnits", in drawing units
    int m_MaxNumUndo = 50;               // undo depth of new drawings
    // Margin of a print area that follows the whole drawing, as a fraction
    // of (width + height / 2).
    double m_IncrementoPercZonaStampaTutto = 0.002;
    int m_CAD_BACKUP = 0;                // crash-recovery copies of CAD drawings
    int m_SecondsBetweenBackupsCad = 120;
    int m_ZIPPA_CAD_FILE = 0;            // save CAD drawings compressed
    uint32_t m_CadRGBVertT1 = 0xFF0000;  // grips of type 1
    uint32_t m_CadRGBVertT2 = 0x00FF00;  // type 2
    uint32_t m_CadRGBVertT3 = 0xFF0000;  // type 3 (radius grips)
    int m_MOSTRA_INDICE_VERTICI = 0;     // grip index labels
    int m_ZIPPA_CAM_FILE = 0;
    int m_CAM_BACKUP = 1;
    int m_SecondsBetweenBackupsCam = 120;
    int m_Cam_GripSizePixel = 3;         // half side of CAM markers
    uint32_t m_Cam_RGBVertex = 0xFF0000;
    uint32_t m_Cam_RGBStartPoint = 0x00FF00;
    uint32_t m_Cam_RGBDirTriangle = 0x00FF00;
    uint32_t m_Cam_RGBBridge = 0x00FFFF;
    uint32_t m_Cam_RGBSelBridge = 0x0000FF;
};
