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

    double m_GridAngle = 0.0;            // grid rotation, radians; Ortho markers follow it
    int m_PickBoxSizePixel = 4;          // half side of the selection square
    int m_GripSizePixel = 4;             // half side of CAD grips
    int m_AperturSizePixel = 10;         // half side of the object-snap aperture
    int m_AutosnapmarkerSizePixel = 10;  // half side of the object-snap marker
    int m_MagnifyFactor = 1;             // pick and aperture factor while Ctrl is held
    int m_SecondiDiVitaOSnapElements = 2;     // life of a snap candidate, seconds
    int m_SecondiDiVitaOSnapElementsFar = 4;  // life of centres and extended intersections
    int m_AbilitaMultiOSnap = 1;         // 1: one candidate per type and entity; 0: per type
    int m_DimPunto = 3;                  // half size of a point's cross
    // Percentage by which each side of the extents grows for extension snaps.
    int m_PercAumentoIngombroPerIntersezioniEstese = 100;
    // Polylines with at least this many spans show only their arc midpoints
    // as active type-2 grips.
    int m_MaxNumLineePolilineaPerVT2PuntiMezzo = 100;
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
